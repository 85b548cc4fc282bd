/*
 * Matches the pack files of the theme-pack folder with the packs the solution uses, and edits
 * both. FillPacks builds the lists that the other methods search, so it has to run before them.
 * Show loads one pack into pack_ and names it in shown_; while shown_ is empty, CheckTheme and
 * ChooseActiveTheme do nothing and the theme lists are empty. Delete and Rename change the file
 * before the solution's list, so a file step that fails leaves that list alone, and both refill
 * the lists after a success.
 */
#include "ui/logic/theme_pack_logic.h"

#include <algorithm>
#include <map>

#include "client/client.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vkt::ui {

namespace {

const wchar_t kPackReadOnly[] = L"The Theme Pack file is read-only and the changes will not update.";
const wchar_t kSolutionReadOnly[] = L"The solution file is read-only and the changes will not update.";
const wchar_t kIni[] = L".ini";

bool sameNoCase(const std::wstring& a, const std::wstring& b) { return plat::foldCase(a) == plat::foldCase(b); }

bool lessNoCase(const std::wstring& a, const std::wstring& b) {
  const std::wstring fa = plat::foldCase(a), fb = plat::foldCase(b);
  // Names that differ only in case fall back to the exact comparison, so their order does not
  // depend on the order in which they were listed.
  return fa != fb ? fa < fb : a < b;
}

// A name without its last four characters (".ini"); empty when shorter.
std::wstring withoutExtension(const std::wstring& file) {
  return file.size() < 4 ? std::wstring() : file.substr(0, file.size() - 4);
}

// The one pair that the solution calls take: the callers pass "true" as the key when the file is
// the solution's active pack and "false" otherwise.
std::map<std::wstring, std::wstring> packEntry(const std::wstring& flag, const std::wstring& file) {
  return {{flag, file}};
}

}  // namespace

bool isThemePackFileName(const std::wstring& fileName) {
  // More than four characters means that a file named just ".ini" is no pack, and it keeps the
  // start of the substr from wrapping below zero.
  return fileName.size() > 4 && sameNoCase(fileName.substr(fileName.size() - 4), kIni);
}

ThemePackLogic::ThemePackLogic(CXResBase* root, SettingsPrompt prompt) : root_(root), prompt_(std::move(prompt)) {}

void ThemePackLogic::FillPacks() {
  folder_.clear();
  packs_.clear();
  activePacks_.clear();
  // Clearing after a failure keeps anything the call may have written from being used as a folder.
  // With an empty folder_ the listing is skipped and both lists end up empty.
  if (VKT_FAILED(Solution_GetThemePackDirectory(root_, folder_))) folder_.clear();
  std::vector<plat::DirEntry> entries;
  if (!folder_.empty() && plat::listDirectory(folder_, entries)) {
    for (const auto& e : entries) {
      if (!e.isDirectory && isThemePackFileName(e.name)) packs_.push_back({withoutExtension(e.name), false, true});
    }
  }
  std::sort(packs_.begin(), packs_.end(), [](const Entry& a, const Entry& b) { return lessNoCase(a.name, b.name); });
  std::vector<std::wstring> used;
  if (VKT_FAILED(Solution_GetThemePacks(root_, used))) used.clear();
  // A used pack whose file is not in the folder checks no entry and stays out of activePacks_. The
  // solution's spelling is the one kept: "Blue.ini" in the solution and "blue.ini" on disk check
  // the entry "blue" and add "Blue" to activePacks_.
  for (const std::wstring& file : used) {
    const std::wstring name = withoutExtension(file);
    for (Entry& e : packs_) {
      if (!name.empty() && sameNoCase(e.name, name)) {
        e.checked = true;
        activePacks_.push_back(name);
        break;
      }
    }
  }
  std::sort(activePacks_.begin(), activePacks_.end(), lessNoCase);
}

std::wstring ThemePackLogic::solutionActivePack() const {
  std::wstring active;
  if (VKT_FAILED(Solution_GetActiveThemePack(root_, active))) active.clear();
  return active;
}

std::wstring ThemePackLogic::SelectedActivePack() const {
  const std::wstring active = solutionActivePack();
  // Only used packs that have a file are searched, so an active pack whose file is gone gives an
  // empty name, just as no active pack does.
  for (const std::wstring& name : activePacks_) {
    if (name + kIni == active) return name;
  }
  return {};
}

bool ThemePackLogic::hasPack(const std::wstring& name) const {
  return std::any_of(packs_.begin(), packs_.end(), [&](const Entry& e) { return sameNoCase(e.name, name); });
}

bool ThemePackLogic::isChecked(const std::wstring& pack) const {
  return std::any_of(packs_.begin(), packs_.end(), [&](const Entry& e) { return e.name == pack && e.checked; });
}

void ThemePackLogic::saveSolution() {
  if (VKT_FAILED(Base_save(root_, L"\\Solution"))) prompt_(kSolutionReadOnly, L"", false);
}

void ThemePackLogic::savePack() {
  if (!pack_.Save()) prompt_(kPackReadOnly, L"", false);
}

bool ThemePackLogic::Show(const std::wstring& pack) {
  // Both are reset before anything can fail, so after a false return the theme methods find an
  // empty shown_ and cannot write into the pack shown before.
  shown_.clear();
  pack_ = CXThemePack();
  if (pack.empty()) return false;
  const std::wstring file = PackFile(pack);
  // PackFile appends a lower-case ".ini" while FillPacks accepts the extension in any case, so the
  // path to load is the one findExisting answers, not the one built here.
  const std::optional<std::wstring> found = plat::findExisting(file);
  if (!found || !pack_.Load(*found)) {
    // The file went away since the list was filled: nothing of another pack
    // stays on show.
    prompt_(vkt::wformat(L"Can not read the Theme Pack file %s.", file), L"Error", false);
    return false;
  }
  shown_ = pack;
  if (pack_.GetThemes().empty()) {
    pack_.AddTheme(L"default");
    pack_.SetActive(L"default");
    savePack();
  }
  return true;
}

std::vector<ThemePackLogic::Entry> ThemePackLogic::Themes() const {
  std::vector<Entry> themes;
  if (shown_.empty()) return themes;
  std::vector<std::wstring> groups;
  if (VKT_FAILED(Solution_getChildrenName(root_, groups))) return themes;
  const std::vector<std::wstring> held = pack_.GetThemes();
  for (const std::wstring& g : groups) {
    if (sameNoCase(g, L"system")) continue;
    const bool checked =
        std::any_of(held.begin(), held.end(), [&](const std::wstring& t) { return sameNoCase(t, g); });
    // Only a "default" that the pack holds is disabled, matching the removal that CheckTheme
    // refuses. A "default" that is not held stays enabled, so it can still be checked.
    themes.push_back({g, checked, !(checked && sameNoCase(g, L"default"))});
  }
  std::sort(themes.begin(), themes.end(), [](const Entry& a, const Entry& b) { return lessNoCase(a.name, b.name); });
  return themes;
}

std::vector<std::wstring> ThemePackLogic::ActiveThemes() const {
  std::vector<std::wstring> themes;
  if (shown_.empty()) return themes;
  for (const std::wstring& t : pack_.GetThemes()) {
    if (t != L"system") themes.push_back(plat::cutUtf16(t, 255));
  }
  std::sort(themes.begin(), themes.end(), lessNoCase);
  return themes;
}

void ThemePackLogic::CheckPack(const std::wstring& pack, bool checked) {
  // Loading comes first: a pack whose file cannot be read leaves the solution's list untouched,
  // and a pack that loads becomes the shown one.
  if (!Show(pack)) return;
  const std::wstring active = solutionActivePack();
  if (checked) {
    if (VKT_SUCCEEDED(Solution_AddThemePack(root_, packEntry(L"false", pack + kIni)))) {
      activePacks_.push_back(pack);
      std::sort(activePacks_.begin(), activePacks_.end(), lessNoCase);
    }
  } else {
    // The solution's own spelling of the file, so a list entry written in
    // other letter case is found.
    std::wstring file = pack + kIni;
    std::vector<std::wstring> used;
    if (VKT_SUCCEEDED(Solution_GetThemePacks(root_, used))) {
      for (const std::wstring& u : used) {
        if (sameNoCase(withoutExtension(u), pack)) file = u;
      }
    }
    // The flag compares the solution's own spelling with the active pack as read before this call,
    // so it tells the state from before the removal.
    Solution_DeleteThemePack(root_, packEntry(file == active ? L"true" : L"false", file));
    std::erase_if(activePacks_, [&](const std::wstring& n) { return sameNoCase(n, pack); });
  }
  for (Entry& e : packs_) {
    if (e.name == pack) e.checked = checked;
  }
  saveSolution();
}

void ThemePackLogic::CheckTheme(const std::wstring& theme, bool checked) {
  if (shown_.empty()) return;
  if (checked) {
    pack_.AddTheme(theme);
  } else {
    if (sameNoCase(theme, L"default") && pack_.HasTheme(theme)) return;  // "default" stays in a pack
    // The active mark moves to "default" before the removal, so that the pack is not saved still
    // naming the removed theme as active.
    if (pack_.IsActive(theme)) pack_.SetActive(L"default");
    pack_.RemoveTheme(theme);
  }
  savePack();
}

void ThemePackLogic::ChooseActivePack(const std::wstring& pack) {
  Solution_SetActiveThemePack(root_, pack + kIni);
  saveSolution();
}

void ThemePackLogic::ChooseActiveTheme(const std::wstring& theme) {
  if (shown_.empty()) return;
  pack_.SetActive(theme);
  savePack();
}

// Repeats until the name passes both tests or the user cancels. The second test reads packs_ as
// last filled and ignores case, so renaming "blue" to "Blue" is refused as an existing name.
std::optional<std::wstring> ThemePackLogic::askNewName(const NameAsker& ask) const {
  for (;;) {
    const std::optional<std::wstring> name = ask();
    if (!name) return std::nullopt;
    if (!XIsValidNodeName(*name)) {
      prompt_(L"Invalid characters in Theme Pack File Name.", L"", false);
      continue;
    }
    if (hasPack(*name)) {
      prompt_(L"The file name is exist.", L"", false);
      continue;
    }
    return name;
  }
}

std::optional<std::wstring> ThemePackLogic::Add(const NameAsker& ask) {
  const std::optional<std::wstring> name = askNewName(ask);
  if (!name) return std::nullopt;
  const std::wstring file = folder_ + L"/" + *name + kIni;
  // The folder is made first because the copy needs it to exist. The new file does not enter the
  // solution's list here; it becomes used through CheckPack.
  plat::createDirectories(folder_);
  const bool copied = plat::copyFile(commGetTemplateDirW() + L"/theme_pack.tmp", file, true);
  // The refill comes before the test of the copy, so the list shows what the folder holds after a
  // failed copy too.
  FillPacks();
  if (!copied) return std::nullopt;
  return name;
}

std::optional<std::wstring> ThemePackLogic::Delete(const std::wstring& pack) {
  const auto at = std::find_if(packs_.begin(), packs_.end(), [&](const Entry& e) { return e.name == pack; });
  if (at == packs_.end()) return std::nullopt;
  if (!prompt_(vkt::wformat(L"Delete Theme Pack file %s?", pack), L"Confirm", true)) return std::nullopt;
  // The place is kept as a number because FillPacks rebuilds packs_ and makes `at` invalid; for
  // the same reason at->checked is read before the refill.
  const std::size_t index = static_cast<std::size_t>(at - packs_.begin());
  const std::optional<std::wstring> file = plat::findExisting(PackFile(pack));
  if (!file || !plat::removeFile(*file)) {
    prompt_(vkt::wformat(L"Delete Theme Pack %s fail. Please remove read-only attribute!", pack), L"Error", false);
    return std::nullopt;
  }
  if (at->checked) {
    const std::wstring active = solutionActivePack();
    Solution_DeleteThemePack(root_, packEntry(pack + kIni == active ? L"true" : L"false", pack + kIni));
    saveSolution();
  }
  FillPacks();
  if (packs_.empty()) return std::wstring();
  // The entry that moved into the freed place is selected, or the last one when the end was
  // deleted. With a, b, c, deleting a (index 0) gives b, and deleting c (index 2) gives min(2, 1)
  // = 1, again b.
  return packs_[std::min(index, packs_.size() - 1)].name;
}

std::optional<std::wstring> ThemePackLogic::Rename(const std::wstring& pack, const NameAsker& ask) {
  const std::optional<std::wstring> name = askNewName(ask);
  if (!name) return std::nullopt;
  const std::optional<std::wstring> from = plat::findExisting(PackFile(pack));
  // A move that fails leaves everything as it was, the solution's list too.
  if (!from || plat::isReadOnly(*from) || !plat::renameNoReplace(*from, folder_ + L"/" + *name + kIni)) {
    prompt_(kPackReadOnly, L"", false);
    return std::nullopt;
  }
  // packs_ still holds the old name at this point, so the lookup must come before FillPacks. The
  // new name is added with the same flag the old one is removed with, which carries the active
  // state over.
  if (isChecked(pack)) {
    const std::wstring active = solutionActivePack();
    const bool wasActive = withoutExtension(active) == pack && !active.empty();
    Solution_DeleteThemePack(root_, packEntry(wasActive ? L"true" : L"false", pack + kIni));
    Solution_AddThemePack(root_, packEntry(wasActive ? L"true" : L"false", *name + kIni));
    saveSolution();
  }
  FillPacks();
  return name;
}

void ThemePackLogic::Close() {
  if (!packs_.empty() && SelectedActivePack().empty()) {
    prompt_(L"No active theme pack is selected, Set default theme as active", L"", false);
  }
}

}  // namespace vkt::ui
