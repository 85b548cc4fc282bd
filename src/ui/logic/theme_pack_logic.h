// The theme pack manager without a window. A theme pack is an INI file of the
// solution's theme-pack folder (CXThemePack) that lists themes and names one
// of them active; the solution uses a set of packs, one of them active. Every
// change is written at once: a pack's file when its contents change, the
// solution file (Base_save of "\Solution") when its packs change. Pack files
// are found by ".ini" without regard to case; nothing changes a file's
// permission bits.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "libcommon/xthemepack.h"
#include "ui/logic/prj_setting_logic.h"

class CXResBase;

namespace vkt::ui {

// True for a file name that ends with ".ini" in any case.
bool isThemePackFileName(const std::wstring& fileName);

class ThemePackLogic {
 public:
  struct Entry {
    std::wstring name;
    bool checked = false;
    bool enabled = true;
  };
  // Asks for a pack name (the input dialog "Theme Pack File Name"); none on
  // Cancel.
  using NameAsker = std::function<std::optional<std::wstring>()>;

  ThemePackLogic(CXResBase* root, SettingsPrompt prompt);

  // Reads the folder and the solution's packs (at opening and after Add,
  // Delete and Rename).
  void FillPacks();
  // The pack files without ".ini", sorted without regard to case; checked
  // when the solution uses the pack.
  const std::vector<Entry>& Packs() const { return packs_; }
  // The used packs as the solution spells them, sorted.
  const std::vector<std::wstring>& ActivePacks() const { return activePacks_; }
  // The entry of ActivePacks() that is the solution's active pack; empty for none.
  std::wstring SelectedActivePack() const;

  // Loads the pack (an entry of Packs()) into the shown pack; a pack without
  // themes gets "default", active, saved at once. False (lists empty) when
  // the name is empty or its file cannot be read.
  bool Show(const std::wstring& pack);
  const std::wstring& ShownPack() const { return shown_; }
  // The solution's groups but "system", sorted; checked when the shown pack
  // holds them; a held "default" cannot be unchecked.
  std::vector<Entry> Themes() const;
  // The shown pack's themes but "system", each cut to 255 characters, sorted.
  std::vector<std::wstring> ActiveThemes() const;
  std::wstring ActiveTheme() const { return pack_.GetActive(); }

  void CheckPack(const std::wstring& pack, bool checked);
  void CheckTheme(const std::wstring& theme, bool checked);
  void ChooseActivePack(const std::wstring& pack);
  void ChooseActiveTheme(const std::wstring& theme);
  // Add: asks until the name is new (and may become a file name); answers the
  // new pack's name, none when nothing was made.
  std::optional<std::wstring> Add(const NameAsker& ask);
  // Delete after the question; answers the entry to select afterwards (empty
  // for none), none when nothing was deleted.
  std::optional<std::wstring> Delete(const std::wstring& pack);
  // Rename: the new name, none when nothing changed.
  std::optional<std::wstring> Rename(const std::wstring& pack, const NameAsker& ask);
  // Close: the reminder when packs exist but none is active.
  void Close();

  std::wstring Folder() const { return folder_; }
  std::wstring PackFile(const std::wstring& pack) const { return folder_ + L"/" + pack + L".ini"; }

 private:
  std::optional<std::wstring> askNewName(const NameAsker& ask) const;
  bool hasPack(const std::wstring& name) const;
  bool isChecked(const std::wstring& pack) const;
  std::wstring solutionActivePack() const;
  void saveSolution();
  void savePack();

  CXResBase* root_;
  SettingsPrompt prompt_;
  std::wstring folder_;
  std::vector<Entry> packs_;
  std::vector<std::wstring> activePacks_;
  std::wstring shown_;
  CXThemePack pack_;
};

}  // namespace vkt::ui
