/*
 * Manages language packs, the .ini files that each pick string tables, fonts, IMEs and handwriting
 * items from the solution. Opening the manager reads the pack folder and builds a catalogue from
 * the solution's global categories, which is loaded into a tree of check marks grouped by
 * language. Showing a pack ticks its entries in that tree, so the catalogue has to be built first;
 * a click in the tree then goes through a callback that can refuse it, and the manager's handler
 * edits the shown pack and saves its file at once. The shown pack's name gates the edits: while it
 * is empty they do nothing. A separate function takes a deleted string table out of the pack files
 * without needing a manager.
 */
#include "ui/logic/lang_pack_logic.h"

#include <algorithm>
#include <cwctype>

#include "client/client.h"
#include "libcommon/langcode.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/grid_logic.h"

namespace vkt::ui {

namespace {

// The cut comes before the upper-casing, and each unit maps to one unit, so the result never
// exceeds 255. Language nodes, table choices and sort rows all hold this form, which is why they
// can be compared with each other directly.
std::wstring upper255(const std::wstring& text) {
  std::wstring out = plat::cutUtf16(text, 255);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

bool sameNoCase(const std::wstring& a, const std::wstring& b) { return plat::foldCase(a) == plat::foldCase(b); }

bool lessNoCase(const std::wstring& a, const std::wstring& b) { return plat::foldCase(a) < plat::foldCase(b); }

// The sort is stable, so names that differ only in case keep the order they came in.
void sortNoCase(std::vector<std::wstring>& v) { std::stable_sort(v.begin(), v.end(), lessNoCase); }

// Entry kinds are the leaves of the tree, the nodes whose own check mark counts. Languages and
// groups get their state from their children.
bool isEntryKind(int kind) { return kind == LPM_STRING_TABLE || kind == LPM_FONT || kind == LPM_IME || kind == LPM_HW; }

template <typename List>
std::vector<std::wstring> toVector(const List& list) {
  return std::vector<std::wstring>(list.begin(), list.end());
}

// The pack names (file names without ".ini") of a pack folder, in listing order.
std::vector<std::wstring> packNamesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  std::vector<plat::DirEntry> entries;
  if (!plat::listDirectory(folder, entries)) return names;
  for (const auto& e : entries) {
    // The length test comes first because substr would throw on a name shorter than four
    // characters; it also drops a file called just ".ini". "Abc.INI" yields "Abc".
    if (e.isDirectory || e.name.size() <= 4 || !sameNoCase(e.name.substr(e.name.size() - 4), L".ini")) continue;
    names.push_back(e.name.substr(0, e.name.size() - 4));
  }
  return names;
}

}  // namespace

// Undoes the type suffix that buildCatalogue puts on font entries: "Arial (TTF) " becomes "Arial".
// A text without " (" is returned unchanged.
std::wstring lpmEntryName(const std::wstring& text) {
  const std::size_t at = text.find(L" (");
  return at == std::wstring::npos ? text : text.substr(0, at);
}

// ===== the pack tree ===========================================================================

LpmTree::LpmTree() { Clear(); }

// Frees the whole old tree, so node pointers taken earlier, from Nodes() for instance, must not be
// used afterwards.
void LpmTree::Clear() {
  root_ = std::make_unique<Node>();
  root_->text = L"Item";
}

// Returns the child with this text, ignoring case, or inserts one before the first child that
// sorts after it, which keeps the children ordered. A child that is found keeps its own kind and
// spelling. Children are held by unique_ptr, so the returned pointer stays valid when the vector
// grows.
LpmTree::Node* LpmTree::findOrInsert(Node* parent, const std::wstring& text, int kind) {
  auto& kids = parent->children;
  for (auto& c : kids) {
    if (sameNoCase(c->text, text)) return c.get();
  }
  auto node = std::make_unique<Node>();
  node->kind = kind;
  node->text = text;
  node->parent = parent;
  const auto at = std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return lessNoCase(text, c->text); });
  return kids.insert(at, std::move(node))->get();
}

// Adds to what the tree already holds; buildCatalogue clears it first. A font entry "Arial (TTF) "
// for language "enu" ends up under ENU, then 2.Font. The digits in the group names fix their
// order, since siblings are sorted by text.
void LpmTree::Load(const std::vector<LpmEntry>& entries) {
  static const struct {
    int kind;
    int groupKind;
    const wchar_t* group;
  } kGroups[] = {{LPM_FONT, LPM_FONT_GROUP, L"2.Font"},
                 {LPM_IME, LPM_IME_GROUP, L"3.IME"},
                 {LPM_HW, LPM_HW_GROUP, L"4.Handwriting"}};
  for (const LpmEntry& e : entries) {
    // For a string table the item is itself the language, and the "1.String Table" node is the
    // entry that gets ticked. It has no children, unlike the other three groups.
    if (e.kind == LPM_STRING_TABLE) {
      findOrInsert(findOrInsert(root_.get(), upper255(e.item), LPM_LANGUAGE), L"1.String Table", LPM_STRING_TABLE);
      continue;
    }
    for (const auto& g : kGroups) {
      if (g.kind != e.kind) continue;
      Node* language = findOrInsert(root_.get(), upper255(e.language), LPM_LANGUAGE);
      findOrInsert(findOrInsert(language, g.group, g.groupKind), plat::cutUtf16(e.item, 255), e.kind);
    }
  }
}

// Works upwards from the leaves. With two fonts of which one is ticked, any is true and all is
// false, so the group is Partly; one Partly child settles the answer without looking further. A
// node without children counts as Unchecked.
LpmTree::State LpmTree::StateOf(const Node& node) {
  if (isEntryKind(node.kind)) return node.checked ? Checked : Unchecked;
  bool any = false, all = true, seen = false;
  for (const auto& c : node.children) {
    const State s = StateOf(*c);
    if (s == Partly) return Partly;
    seen = true;
    any = any || s == Checked;
    all = all && s == Checked;
  }
  if (!seen || !any) return Unchecked;
  return all ? Checked : Partly;
}

void LpmTree::ResetChecks() {
  std::vector<Node*> stack{root_.get()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->checked = false;
    for (auto& c : n->children) stack.push_back(c.get());
  }
}

// Lists the tree in display order, each parent before its children, without the root. Children are
// pushed in reverse because the stack hands back the last one first.
std::vector<const LpmTree::Node*> LpmTree::Nodes() const {
  std::vector<const Node*> out;
  std::vector<const Node*> stack;
  for (auto it = root_->children.rbegin(); it != root_->children.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    out.push_back(n);
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

void LpmTree::setEntry(Node* entry, bool checked) { entry->checked = checked; }

// The result says whether the catalogue has the table at all, not whether its mark changed. Show
// relies on false to spot pack entries the project no longer has.
bool LpmTree::CheckStringTable(const std::wstring& language, bool checked) {
  bool found = false;
  for (auto& lang : root_->children) {
    if (!sameNoCase(lang->text, language)) continue;
    for (auto& c : lang->children) {
      if (c->kind == LPM_STRING_TABLE) {
        setEntry(c.get(), checked);
        found = true;
      }
    }
  }
  return found;
}

// Goes through every language, since the same item is listed once under each language it supports
// and those copies must agree. A match on the skipped node still counts as found, though its mark
// is left alone.
bool LpmTree::checkEntries(int groupKind, const Node* skip, const std::wstring& name, bool wholeText, bool checked) {
  bool found = false;
  for (auto& lang : root_->children) {
    for (auto& group : lang->children) {
      if (group->kind != groupKind) continue;
      for (auto& entry : group->children) {
        const std::wstring key = wholeText ? entry->text : lpmEntryName(entry->text);
        if (!sameNoCase(key, name)) continue;
        found = true;
        if (entry.get() != skip) setEntry(entry.get(), checked);
      }
    }
  }
  return found;
}

// Font entries carry their types in the text, so only the part before " (" is compared and the
// caller passes the bare font name. IME and handwriting entries are compared by their whole text.
bool LpmTree::CheckFont(const Node* skip, const std::wstring& name, bool checked) {
  return checkEntries(LPM_FONT_GROUP, skip, name, false, checked);
}
bool LpmTree::CheckIME(const Node* skip, const std::wstring& name, bool checked) {
  return checkEntries(LPM_IME_GROUP, skip, name, true, checked);
}
bool LpmTree::CheckHandwriting(const Node* skip, const std::wstring& name, bool checked) {
  return checkEntries(LPM_HW_GROUP, skip, name, true, checked);
}

void LpmTree::Click(const Node* node, const Sender& send) {
  if (node == nullptr || node->kind == 0 || node->kind == LPM_LANGUAGE) return;
  // Only a fully unticked node gets ticked; a Partly one is cleared. Clicking a group with one of
  // two fonts ticked therefore unticks both.
  const bool checked = StateOf(*node) == Unchecked;
  // One entry: its namesakes follow it, then the manager hears of it; an
  // entry the manager refused keeps its old state, namesakes too.
  const auto one = [&](const Node* entry) {
    // Must be read before the namesakes change, because the entry is one of them and this is the
    // state to go back to after a refusal.
    const bool was = entry->checked;
    if (entry->kind == LPM_STRING_TABLE) {
      // The entry's own text is just the group title, so the parent's text, the language, is what
      // gets sent. The mark is set only after the callback accepts.
      const bool ok = send(entry->parent->text, LPM_STRING_TABLE, checked);
      if (ok) const_cast<Node*>(entry)->checked = checked;
      return ok;
    }
    const std::wstring name = lpmEntryName(entry->text);
    const auto namesakes = [&](bool state) {
      if (entry->kind == LPM_FONT) CheckFont(nullptr, name, state);
      if (entry->kind == LPM_IME) CheckIME(nullptr, name, state);
      if (entry->kind == LPM_HW) CheckHandwriting(nullptr, name, state);
    };
    // Passing nullptr as the skipped node means the clicked entry is changed along with its copies
    // under other languages.
    namesakes(checked);
    const bool ok = send(entry->text, entry->kind, checked);
    if (!ok) namesakes(was);
    return ok;
  };
  if (isEntryKind(node->kind)) {
    one(node);
    return;
  }
  // A group click stops at the first refused entry. Entries handled before it keep their new
  // state, because each was accepted on its own.
  for (const auto& entry : node->children) {
    if (!one(entry.get())) break;
  }
}

// ===== the manager ==============================================================================

LangPackLogic::LangPackLogic(CXResBase* root, std::uint32_t packKind, SettingsPrompt prompt)
    : root_(root), kind_(packKind), prompt_(std::move(prompt)) {}

std::wstring LangPackLogic::Caption() const {
  return kind_ == VKT_CATE_DRUFONT ? L"Language Pack Manager (DRUFont)" : L"Language Pack Manager";
}

// The solution is switched to this manager's kind of pack before FillPacks asks it which packs are
// enabled.
void LangPackLogic::Open() {
  Solution_switchLangPack(root_, kind_ == VKT_CATE_DRUFONT ? L"dru" : L"langpack");
  FillPacks();
  buildCatalogue();
}

void LangPackLogic::FillPacks() {
  packs_.clear();
  std::wstring base;
  // A model that names no folder gives an empty list (and Add stays off).
  if (VKT_FAILED(Solution_getLangPackDir(root_, Side::Active, base)) || base.empty()) {
    folder_.clear();
    return;
  }
  folder_ = kind_ == VKT_CATE_DRUFONT ? base + L"/dru" : base;
  for (const std::wstring& name : packNamesIn(folder_)) packs_.push_back({name, false});
  std::stable_sort(packs_.begin(), packs_.end(), [](const Pack& a, const Pack& b) { return lessNoCase(a.name, b.name); });
  if (packs_.empty()) return;
  std::vector<std::wstring> enabled;
  // If the enabled list cannot be read, the packs are still listed, all shown as disabled.
  if (VKT_FAILED(Solution_getLangPackList(root_, enabled))) return;
  for (const std::wstring& name : enabled) {
    // An enabled name without a pack file in the folder matches nothing here and is ignored.
    for (Pack& p : packs_) {
      if (sameNoCase(p.name, name)) {
        p.enabled = true;
        break;
      }
    }
  }
}

// Tells the solution and then mirrors the request in packs_. The name is compared exactly, so pass
// it as packs_ spells it.
void LangPackLogic::SetEnabled(const std::wstring& name, bool enabled) {
  if (enabled) {
    Solution_enableLangPack(root_, name);
  } else {
    Solution_disableLangPack(root_, name);
  }
  for (Pack& p : packs_) {
    if (p.name == name) p.enabled = enabled;
  }
}

void LangPackLogic::SetAllEnabled(bool enabled) {
  // Iterates over a copy, because SetEnabled writes to packs_ during the loop.
  for (const Pack& p : std::vector<Pack>(packs_)) SetEnabled(p.name, enabled);
}

// Creates a pack under the first free number and returns its name: with LangPack0000 and
// LangPack0001 present it makes LangPack0002. Four digits is only the minimum width, so 10000
// simply gets five. An empty result means no pack was added, either because there is no folder,
// the file could not be written or no number was free.
std::wstring LangPackLogic::Add() {
  if (folder_.empty()) return {};
  for (int n = 0; n < 1000000; ++n) {
    const std::wstring name = vkt::wformat(L"LangPack%04d", n);
    const std::wstring file = PackFile(name);
    if (plat::findExisting(file)) continue;
    plat::createDirectories(folder_);
    CXLangPack pack;
    // Save takes no path, so Load is called even though the file does not exist yet, and its
    // result is not looked at.
    pack.Load(file);
    pack.SetCusFile(name);
    if (!pack.Save()) {
      prompt_(L"Cannot write language pack file:" + file, L"", false);
      return {};
    }
    // Reading the folder again puts the new pack at its sorted place in packs_.
    FillPacks();
    return name;
  }
  return {};
}

// Returns nullopt when nothing was deleted (unknown name, user said no, or the deletion failed),
// an empty string when the last pack went, and otherwise the name of the pack to show next.
std::optional<std::wstring> LangPackLogic::Delete(const std::wstring& name) {
  const auto at = std::find_if(packs_.begin(), packs_.end(), [&](const Pack& p) { return p.name == name; });
  if (at == packs_.end()) return std::nullopt;
  if (!prompt_(vkt::wformat(L"Delete %s, are you sure?", name), L"Confirm", true)) return std::nullopt;
  // The position is kept as a number because FillPacks clears packs_, which invalidates the
  // iterator.
  const std::size_t index = static_cast<std::size_t>(at - packs_.begin());
  if (VKT_FAILED(Solution_deleteLangPack(root_, name))) {
    prompt_(vkt::wformat(L"Delete language pack %s failed.", name), L"Error", false);
    return std::nullopt;
  }
  FillPacks();
  if (packs_.empty()) return std::wstring();
  // The pack that moved into the gap is chosen, or the new last one. Deleting index 2 of three
  // leaves two packs, and min(2, 1) picks index 1.
  return packs_[std::min(index, packs_.size() - 1)].name;
}

// Returns true when the dialog may close. Each pack is read back from its file, which works
// because edits are saved as they are made. A pack with ttf fonts must have, for each of its
// string tables, at least one of them that lists that language. With tables ENU and JPN and a
// single ttf font for ENU, the check stops at JPN with a warning.
bool LangPackLogic::OK() {
  for (const Pack& p : packs_) {
    CXLangPack pack;
    pack.Load(PackFile(p.name));
    std::vector<std::wstring> tables, fonts;
    pack.GetStringTableList(tables);
    pack.GetFontList(fonts);
    std::vector<std::wstring> ttf;
    for (const std::wstring& f : fonts) {
      if (trueType_.count(f) != 0) ttf.push_back(f);
    }
    // Packs without a known ttf font are not checked. In DRUFont mode that is every pack, since
    // buildCatalogue leaves trueType_ empty there.
    if (ttf.empty()) continue;
    for (const std::wstring& table : tables) {
      const bool served = std::any_of(ttf.begin(), ttf.end(), [&](const std::wstring& f) {
        const auto it = fontLanguages_.find(f);
        return it != fontLanguages_.end() && std::find(it->second.begin(), it->second.end(), table) != it->second.end();
      });
      if (!served) {
        prompt_(vkt::wformat(L"Language Pack (%s) does not have font to support %s language.", p.name, table),
                L"Warning", false);
        return false;
      }
    }
  }
  if (Base_save(root_, L"\\Solution") != VKT_SUCCESS) {
    // When saving fails, the user's answer decides whether the manager closes anyway.
    return prompt_(L"Can not save project\nExit language pack manager?", L"Warning", true);
  }
  return true;
}

// Collects everything a pack could contain and loads it into the tree. complete_ starts true and
// drops to false when one of the queries that decide which entries exist fails; Show then keeps
// pack entries it cannot find instead of removing them.
void LangPackLogic::buildCatalogue() {
  catalogue_.clear();
  trueType_.clear();
  fontLanguages_.clear();
  complete_ = true;
  tree_.Clear();
  std::vector<std::wstring> languages;
  if (VKT_FAILED(LangCate_getLangCommon(root_, Path_getGlobalCategory(VKT_CATE_LANG), languages))) {
    // The tree is empty at this point, so without this flag Show would take every entry of a pack
    // for missing.
    complete_ = false;
    return;
  }
  for (const std::wstring& l : languages) catalogue_.push_back({LPM_STRING_TABLE, l, {}});
  // Each item of a global category by name; a list that cannot be read
  // leaves the catalogue incomplete.
  const auto eachItem = [&](int kind, bool (*getNames)(CXResBase*, std::wstring_view, std::deque<std::wstring>&),
                            const auto& take) {
    const std::wstring cate = Path_getGlobalCategory(kind);
    std::deque<std::wstring> names;
    if (!getNames(root_, cate, names)) complete_ = false;
    for (const std::wstring& n : names) take(cate + L"\\" + n, n);
  };
  if (kind_ == VKT_CATE_DRUFONT) {
    eachItem(VKT_CATE_DRUFONT, DRUFontCate_getChildrenName, [&](const std::wstring& item, const std::wstring& n) {
      _VKT_DRUFONT_ITEMINFO info;
      if (VKT_FAILED(DRUFontItem_getData(root_, item, info))) complete_ = false;
      catalogue_.push_back({LPM_FONT, n, info.language});
    });
  } else {
    eachItem(VKT_CATE_FONT, FontCate_getChildrenName, [&](const std::wstring& item, const std::wstring& n) {
      std::deque<std::wstring> langs, types;
      std::wstring file;
      if (!FontItem_GetFontLang(root_, item, langs)) complete_ = false;
      // The types and the file only shape the entry's text and the TrueType
      // set; the languages decide which entries exist.
      FontCate_GetSupportFontType(root_, item, types);
      FontItem_getFontFullPath(root_, item, file);
      const std::size_t dot = file.rfind(L'.');
      // The file extension, in any case, decides whether a font joins the set that OK checks. A
      // path without a dot is skipped, as substr would throw on npos.
      if (dot != std::wstring::npos && sameNoCase(file.substr(dot), L".ttf")) trueType_.insert(n);
      fontLanguages_[n] = toVector(langs);
      // Builds texts such as "Arial (TTF,BMP) ", with the trailing space. lpmEntryName has to be
      // able to cut the name out again, so the " (" must stay.
      std::wstring text = n + L" (";
      for (std::size_t i = 0; i < types.size(); ++i) text += (i ? L"," : L"") + types[i];
      text += L") ";
      // One entry per language: a font for two languages appears twice in the tree, and one
      // without languages does not appear.
      for (const std::wstring& l : langs) catalogue_.push_back({LPM_FONT, text, l});
    });
  }
  eachItem(VKT_CATE_IME, IMECate_getChildrenName, [&](const std::wstring&, const std::wstring& n) {
    catalogue_.push_back({LPM_IME, n, imeLanguage(n)});
  });
  eachItem(VKT_CATE_HANDWRITING, HandwritingCate_getChildrenName, [&](const std::wstring& item, const std::wstring& n) {
    _VKT_HANDWRITING_ITEMINFO info;
    if (VKT_FAILED(HandwritingItem_getData(root_, item, info))) complete_ = false;
    for (const std::wstring& l : info.languages) catalogue_.push_back({LPM_HW, n, l});
  });
  tree_.Load(catalogue_);
}

std::wstring LangPackLogic::imeLanguage(const std::wstring& ime) const {
  _VKT_IME_ITEMINFO info;
  if (VKT_FAILED(IMEItem_getData(root_, Path_getGlobalCategory(VKT_CATE_IME) + L"\\" + ime, info))) return {};
  // An IME whose language has no code is listed under an empty language.
  std::wstring code;
  if (VKT_FAILED(LangCode_getCodeByName(info.lang_type, code))) code.clear();
  return code;
}

bool LangPackLogic::save() { return pack_.Save(); }

// Clears all state that belongs to the shown pack but leaves the pack list and the catalogue
// alone. Once shown_ is empty, the editing methods return without touching a file.
void LangPackLogic::Hide() {
  shown_.clear();
  pack_ = CXLangPack();
  tree_.ResetChecks();
  tableChoices_.clear();
  languageChoices_.clear();
  sortRows_.clear();
  tableSelection_.clear();
  languageSelection_.clear();
}

void LangPackLogic::Show(const std::wstring& name) {
  // Ticks and choices of the previous pack have to go first, since the code below only adds ticks.
  Hide();
  if (name.empty()) return;
  shown_ = name;
  pack_.Load(PackFile(name));
  // One row per remaining entry kind, holding how to list, tick and remove its entries, so that a
  // single loop handles fonts, IMEs and handwriting.
  struct Kind {
    std::vector<std::wstring> (*list)(const CXLangPack&);
    bool (LpmTree::*check)(const LpmTree::Node*, const std::wstring&, bool);
    bool (CXLangPack::*remove)(const std::wstring&);
    const wchar_t* missing;
  };
  std::vector<std::wstring> tables;
  pack_.GetStringTableList(tables);
  for (const std::wstring& t : tables) {
    // The call on the left both ticks the entry and reports whether it exists, so it has to stay
    // in front of the complete_ test; swapped, an incomplete catalogue would leave the pack's
    // tables unticked.
    if (tree_.CheckStringTable(t, true) || !complete_) continue;
    prompt_(vkt::wformat(L"No the string table (%s) in this project\nAuto remove the item in language pack", t),
            L"Warning", false);
    pack_.RemoveStringTable(t);
    save();
  }
  const Kind kinds[] = {
      {[](const CXLangPack& p) { std::vector<std::wstring> v; p.GetFontList(v); return v; }, &LpmTree::CheckFont,
       &CXLangPack::RemoveFont, L"No the font (%s) in this project\nAuto remove the item in language pack"},
      {[](const CXLangPack& p) { std::vector<std::wstring> v; p.GetIMEList(v); return v; }, &LpmTree::CheckIME,
       &CXLangPack::RemoveIME, L"No the IME (%s) in this project\nAuto remove the item in language pack"},
      {[](const CXLangPack& p) { std::vector<std::wstring> v; p.GetHandwritingList(v); return v; },
       &LpmTree::CheckHandwriting, &CXLangPack::RemoveHandwriting,
       L"No the handwriting (%s) in this project\nAuto remove the item in language pack"},
  };
  for (const Kind& k : kinds) {
    // The list function returns its own vector, so removing entries from pack_ inside the loop
    // does not disturb the iteration.
    for (const std::wstring& entry : k.list(pack_)) {
      // Entries are removed only when every catalogue query succeeded: a
      // failed query must not cost the pack its entries.
      if ((tree_.*k.check)(nullptr, entry, true) || !complete_) continue;
      prompt_(vkt::wformat(k.missing, entry), L"Warning", false);
      (pack_.*k.remove)(entry);
      save();
    }
  }
  fillStringTables();
  const std::wstring table = pack_.GetDefaultStringTable();
  // Comes after fillStringTables because the default is looked up in tableChoices_. If it is not
  // there, the selection stays empty, as Hide left it.
  selectStringTable(&table);
  fillWritingLanguages();
  const std::wstring language = pack_.GetDefaultWritingLanguage();
  selectWritingLanguage(&language);
  std::vector<std::wstring> order;
  pack_.GetStringTableList(order);
  // These rows keep the pack's own order, which MoveStringTable edits, while tableChoices_ is
  // sorted by name.
  for (const std::wstring& t : order) sortRows_.push_back(upper255(t));
}

void LangPackLogic::fillStringTables() {
  tableChoices_.clear();
  std::vector<std::wstring> tables;
  pack_.GetStringTableList(tables);
  for (const std::wstring& t : tables) tableChoices_.push_back(upper255(t));
  sortNoCase(tableChoices_);
}

// The choices are derived from the pack's IMEs, so they must be rebuilt whenever that list
// changes. Two IMEs of one language give one choice, and an IME without a code adds an empty one.
void LangPackLogic::fillWritingLanguages() {
  languageChoices_.clear();
  std::vector<std::wstring> imes;
  pack_.GetIMEList(imes);
  for (const std::wstring& ime : imes) {
    const std::wstring code = imeLanguage(ime);
    if (std::none_of(languageChoices_.begin(), languageChoices_.end(),
                     [&](const std::wstring& c) { return sameNoCase(c, code); })) {
      languageChoices_.push_back(code);
    }
  }
  sortNoCase(languageChoices_);
}

namespace {

// The choice a default selection takes: the one equal to `wanted` cut to 255
// units and ignoring case, or the first choice when nothing is wanted; false
// (the selection kept) when no choice equals it.
bool pickLangPackChoice(const std::vector<std::wstring>& choices, const std::wstring* wanted, std::wstring& selection) {
  if (wanted != nullptr) {
    const std::wstring key = upper255(*wanted);
    const auto it =
        std::find_if(choices.begin(), choices.end(), [&](const std::wstring& c) { return upper255(c) == key; });
    if (it == choices.end()) return false;
    selection = *it;
  } else {
    // With nothing wanted the pick always succeeds, and an empty list gives an empty selection.
    selection = choices.empty() ? std::wstring() : choices.front();
  }
  return true;
}

}  // namespace

// Sets the default table from the current choices; nullptr asks for the first one. When the name
// is not among them, neither the selection nor the pack changes.
bool LangPackLogic::selectStringTable(const std::wstring* name) {
  if (!pickLangPackChoice(tableChoices_, name, tableSelection_)) return false;
  pack_.SetDefaultStringTable(tableSelection_);
  save();
  return true;
}

bool LangPackLogic::selectWritingLanguage(const std::wstring* code) {
  if (!pickLangPackChoice(languageChoices_, code, languageSelection_)) return false;
  pack_.SetDefaultWritingLanguage(languageSelection_);
  save();
  return true;
}

// Applies one tick to the shown pack and saves it. The parameters match what the tree's Click
// sends, and returning false makes Click put the old marks back, as happens when no pack is shown
// or the file cannot be written.
bool LangPackLogic::OnEntryChecked(const std::wstring& text, int kind, bool checked) {
  if (shown_.empty()) return false;
  const std::wstring name = lpmEntryName(text);
  switch (kind) {
    case LPM_STRING_TABLE:
      if (checked) {
        pack_.AddStringTable(name);
        const std::wstring upper = upper255(name);
        tableChoices_.push_back(upper);
        sortNoCase(tableChoices_);
        // The first table added to a pack without any becomes its default.
        if (tableChoices_.size() == 1) {
          tableSelection_ = upper;
          pack_.SetDefaultStringTable(upper);
        }
        sortRows_.push_back(upper);
      } else {
        pack_.RemoveStringTable(name);
        const std::wstring upper = upper255(name);
        if (auto it = std::find(tableChoices_.begin(), tableChoices_.end(), upper); it != tableChoices_.end()) {
          tableChoices_.erase(it);
        }
        // With no table left the default is emptied here, before the test below compares the
        // removed name with it.
        if (tableChoices_.empty()) {
          tableSelection_.clear();
          pack_.SetDefaultStringTable(L"");
        }
        if (auto it = std::find(sortRows_.begin(), sortRows_.end(), upper); it != sortRows_.end()) sortRows_.erase(it);
        // If the removed table was the default, the first remaining choice takes over: with DEU
        // and ENU and default ENU, unticking ENU makes DEU the default.
        if (sameNoCase(plat::cutUtf16(name, 255), plat::cutUtf16(pack_.GetDefaultStringTable(), 255))) {
          selectStringTable(nullptr);
        }
      }
      break;
    case LPM_FONT:
      if (checked) {
        pack_.AddFont(name);
      } else {
        pack_.RemoveFont(name);
      }
      break;
    case LPM_IME: {
      if (checked) {
        pack_.AddIME(name);
      } else {
        pack_.RemoveIME(name);
      }
      fillWritingLanguages();
      const std::wstring language = pack_.GetDefaultWritingLanguage();
      // Keeps the current writing language while some IME still provides it. Otherwise the first
      // choice is taken, or an empty one when no IME is left.
      if (!selectWritingLanguage(&language)) selectWritingLanguage(nullptr);
      break;
    }
    case LPM_HW:
      if (checked) {
        const std::wstring cate = Path_getGlobalCategory(VKT_CATE_HANDWRITING);
        _VKT_HANDWRITING_ITEMINFO added;
        HandwritingItem_getData(root_, cate + L"\\" + name, added);
        std::vector<std::wstring> held;
        // Read before the new item is added, so that the item is not reported as clashing with
        // itself.
        pack_.GetHandwritingList(held);
        std::wstring same;
        for (const std::wstring& h : held) {
          _VKT_HANDWRITING_ITEMINFO info;
          if (VKT_SUCCEEDED(HandwritingItem_getData(root_, cate + L"\\" + h, info)) && info.vendor == added.vendor) {
            same += h + L"\n";
          }
        }
        // This is only a warning; the item is added all the same. With A and B held from the same
        // vendor and C being added, the message lists A, B and C.
        if (!same.empty()) {
          prompt_(L"ZEL loader only allows one handwriting item from the same vendor. Please pick ONE of them:\n" +
                      same + name,
                  L"Warning", false);
        }
        pack_.AddHandwriting(name);
      } else {
        pack_.RemoveHandwriting(name);
      }
      break;
    // A kind the pack does not store is accepted without writing the file.
    default: return true;
  }
  if (!save()) {
    if (checked) {
      prompt_(L"Write file fail! This change cannot be updated to language pack file: " + pack_.GetFileName() +
                  L"\r\nPlease check if the file is read-only.",
              L"", false);
    } else {
      prompt_(L"Cannot write language pack file:" + pack_.GetFileName(), L"", false);
    }
    return false;
  }
  return true;
}

// Takes the name as given, without looking it up as selectStringTable does, so callers should pass
// one of the offered choices.
void LangPackLogic::ChooseStringTable(const std::wstring& name) {
  if (shown_.empty()) return;
  tableSelection_ = name;
  pack_.SetDefaultStringTable(name);
  save();
}

void LangPackLogic::ChooseWritingLanguage(const std::wstring& code) {
  if (shown_.empty()) return;
  languageSelection_ = code;
  pack_.SetDefaultWritingLanguage(code);
  save();
}

// The order before the move is kept for comparison, so that a drag that changes nothing does not
// rewrite the file. Otherwise the rows, in their upper-case form, become the pack's table list.
void LangPackLogic::MoveStringTable(int dragged, int target) {
  if (shown_.empty()) return;
  const std::vector<std::wstring> before = sortRows_;
  moveDraggedRow(sortRows_, dragged, target);
  if (sortRows_ == before) return;
  pack_.SetStringTableList(sortRows_);
  save();
}

void LangPackLogic::SetCusFile(const std::wstring& text) {
  if (shown_.empty()) return;
  pack_.SetCusFile(text);
  save();
}

// ===== a deleted string table ==================================================================

std::vector<std::wstring> RemoveStringTableFromPacks(CXResBase* root, const std::wstring& table) {
  // Collects the pack files that could not be saved. An empty result also covers the case where
  // the solution names no pack folder.
  std::vector<std::wstring> failed;
  std::wstring base;
  if (VKT_FAILED(Solution_getLangPackDir(root, Side::Active, base)) || base.empty()) return failed;
  // Covers both the normal packs and the DRUFont ones. A folder that cannot be listed yields no
  // names and is passed over.
  for (const std::wstring& folder : {base, base + L"/dru"}) {
    for (const std::wstring& name : packNamesIn(folder)) {
      const std::wstring file = folder + L"/" + name + L".ini";
      CXLangPack pack;
      if (!pack.Load(file)) continue;
      std::vector<std::wstring> tables;
      pack.GetStringTableList(tables);
      std::vector<std::wstring> kept;
      for (const std::wstring& t : tables)
        if (!sameNoCase(t, table)) kept.push_back(t);
      // Tested separately from the list, because the default may still name the table when the
      // list no longer does.
      const bool wasDefault = sameNoCase(pack.GetDefaultStringTable(), table);
      // Packs that never mentioned the table are not written again.
      if (kept.size() == tables.size() && !wasDefault) continue;
      pack.SetStringTableList(kept);
      // The first remaining table becomes the default. Removing "enu" from ENU, DEU with default
      // ENU leaves DEU as both list and default; if nothing remains, the default is emptied.
      if (wasDefault) pack.SetDefaultStringTable(kept.empty() ? std::wstring() : kept.front());
      if (!pack.Save()) failed.push_back(file);
    }
  }
  return failed;
}

}  // namespace vkt::ui
