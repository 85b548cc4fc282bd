// The language pack manager without a window. A language pack is an INI file
// (CXLangPack) of the solution's language-pack folder ("dru" below it for the
// DRU-font packs) that names string tables, fonts, IMEs and handwriting
// engines of the global project, a default string table, a default writing
// language and a .cus file name; the solution keeps the packs it enables.
// Every change of a pack is written to its file at once; OK checks that each
// pack's TrueType fonts serve its string tables and saves the solution.
//
// LpmTree is the catalogue as the pack tree shows it: languages, each with
// "1.String Table", "2.Font", "3.IME" and "4.Handwriting" and their entries,
// children sorted without regard to case, check states kept per entry.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "libcommon/xlangpack.h"
#include "ui/logic/prj_setting_logic.h"

class CXResBase;

namespace vkt::ui {

// The kinds of the pack tree's items.
enum LpmKind : int {
  LPM_LANGUAGE = 1,
  LPM_STRING_TABLE = 2,
  LPM_FONT_GROUP = 3,
  LPM_FONT = 4,
  LPM_IME_GROUP = 5,
  LPM_IME = 6,
  LPM_HW_GROUP = 7,
  LPM_HW = 8,
};

// One catalogue entry: a string table (item is the language), a font, an
// IME or a handwriting engine with the language it belongs to.
struct LpmEntry {
  int kind = 0;
  std::wstring item;
  std::wstring language;
};

// The name of an entry's text: up to its first " (" (a font's types).
std::wstring lpmEntryName(const std::wstring& text);

class LpmTree {
 public:
  enum State { Unchecked = 0, Checked = 1, Partly = 2 };
  struct Node {
    int kind = 0;
    std::wstring text;
    bool checked = false;  // entries (kinds 2, 4, 6, 8) only
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
  };

  LpmTree();
  void Clear();
  // Adds the entries by kind (others ignored); languages are upper-cased.
  void Load(const std::vector<LpmEntry>& entries);
  const Node& Root() const { return *root_; }
  // A group's state from its entries; an entry's own.
  static State StateOf(const Node& node);
  // Every entry unchecked.
  void ResetChecks();
  // Sets the state of the matching entries; answers whether any matched.
  bool CheckStringTable(const std::wstring& language, bool checked);
  bool CheckFont(const Node* skip, const std::wstring& name, bool checked);
  bool CheckIME(const Node* skip, const std::wstring& name, bool checked);
  bool CheckHandwriting(const Node* skip, const std::wstring& name, bool checked);
  // Every node in depth-first order (root excluded).
  std::vector<const Node*> Nodes() const;

  // A click on the check box of `node`: the state it asks for (checked from
  // unchecked, unchecked from checked or partly checked), the namesakes set,
  // and `send(text, kind, checked)` for each entry in order; a group stops at
  // the first entry whose send answers false. Entries whose send answered
  // false, and those never sent, keep their state; the others take the new one.
  using Sender = std::function<bool(const std::wstring& text, int kind, bool checked)>;
  void Click(const Node* node, const Sender& send);

 private:
  Node* findOrInsert(Node* parent, const std::wstring& text, int kind);
  bool checkEntries(int groupKind, const Node* skip, const std::wstring& name, bool wholeText, bool checked);
  void setEntry(Node* entry, bool checked);

  std::unique_ptr<Node> root_;
};

class LangPackLogic {
 public:
  struct Pack {
    std::wstring name;
    bool enabled = false;
  };
  // `packKind` VKT_CATE_FONT (regular packs) or VKT_CATE_DRUFONT.
  LangPackLogic(CXResBase* root, std::uint32_t packKind, SettingsPrompt prompt);

  std::wstring Caption() const;
  // Tells the model the pack kind, fills the pack list and the catalogue.
  void Open();
  void FillPacks();
  const std::vector<Pack>& Packs() const { return packs_; }
  std::wstring Folder() const { return folder_; }
  std::wstring PackFile(const std::wstring& name) const { return folder_ + L"/" + name + L".ini"; }

  void SetEnabled(const std::wstring& name, bool enabled);
  void SetAllEnabled(bool enabled);
  // The first free "LangPack%04d", made with its own name as CUS file name.
  std::wstring Add();
  // After the question; the entry to select afterwards (empty for none),
  // none when nothing was deleted.
  std::optional<std::wstring> Delete(const std::wstring& name);
  // The font check of every pack, then the solution's save; true closes.
  bool OK();

  // ----- the edit zone: the shown pack --------------------------------------------------
  // Loads the pack and shows it: the tree's checks, with the entries the
  // catalogue lacks removed (only when every catalogue query succeeded),
  // the defaults selected, the sort rows.
  void Show(const std::wstring& name);
  // Nothing shown (no pack selected).
  void Hide();
  const std::wstring& Shown() const { return shown_; }
  const CXLangPack& LoadedPack() const { return pack_; }
  LpmTree& Tree() { return tree_; }
  const std::vector<LpmEntry>& Catalogue() const { return catalogue_; }
  bool CatalogueComplete() const { return complete_; }

  // The drop-down lists (sorted) and their selections (empty: none).
  const std::vector<std::wstring>& StringTableChoices() const { return tableChoices_; }
  const std::wstring& SelectedStringTable() const { return tableSelection_; }
  const std::vector<std::wstring>& WritingLanguageChoices() const { return languageChoices_; }
  const std::wstring& SelectedWritingLanguage() const { return languageSelection_; }
  const std::vector<std::wstring>& SortRows() const { return sortRows_; }

  // An entry checked or unchecked in the tree: false when the pack could not
  // be saved (the message shown).
  bool OnEntryChecked(const std::wstring& text, int kind, bool checked);
  void ChooseStringTable(const std::wstring& name);
  void ChooseWritingLanguage(const std::wstring& code);
  void MoveStringTable(int dragged, int target);
  void SetCusFile(const std::wstring& text);
  // The TrueType fonts of the catalogue and the languages each font serves.
  const std::set<std::wstring>& TrueTypeFonts() const { return trueType_; }

 private:
  void buildCatalogue();
  void fillStringTables();
  void fillWritingLanguages();
  bool selectStringTable(const std::wstring* name);
  bool selectWritingLanguage(const std::wstring* code);
  std::wstring imeLanguage(const std::wstring& ime) const;
  bool save();

  CXResBase* root_;
  std::uint32_t kind_;
  SettingsPrompt prompt_;
  std::wstring folder_;
  std::vector<Pack> packs_;
  std::vector<LpmEntry> catalogue_;
  bool complete_ = true;
  std::set<std::wstring> trueType_;
  std::map<std::wstring, std::vector<std::wstring>> fontLanguages_;
  LpmTree tree_;
  std::wstring shown_;
  CXLangPack pack_;
  std::vector<std::wstring> tableChoices_, languageChoices_, sortRows_;
  std::wstring tableSelection_, languageSelection_;
};

// After the global project's string table `table` was deleted: takes it out
// of every language pack (regular and DRU font) of the solution that lists
// it, so no later build asks for a table that is gone. A pack whose default
// string table it was takes its first remaining table (none when none is
// left). Answers the pack files that could not be written; each of them
// stays as it was.
std::vector<std::wstring> RemoveStringTableFromPacks(CXResBase* root, const std::wstring& table);

}  // namespace vkt::ui
