/*
 * Loads IME, handwriting and DRU-font items from the model into editor documents, saves them back,
 * and creates new items for the dialogs. Each Load reads into local variables and hands the record
 * to the document only once every read has succeeded, so a failed load leaves the document as it
 * was. Edits then change the held copy, and Save sends the whole record to the model before asking
 * the item to write its file. The Create functions work apart from the documents: they check the
 * input, fill a zeroed record, pass it to the model and return either a refusal or the new node
 * and file.
 */
#include "ui/logic/engine_item_docs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "client/client.h"
#include "libcommon/comm_ini.h"
#include "libcommon/langcode.h"
#include "platform/text.h"

namespace vkt::ui {

namespace {

bool success(VKT_RESULT r) { return r == VKT_SUCCESS; }

bool hasNoCase(const std::deque<std::wstring>& list, const std::wstring& name) {
  return std::any_of(list.begin(), list.end(), [&](const std::wstring& n) { return plat::equalsNoCase(n, name); });
}

// The source list and the data-array pairs the new-item records carry: one
// source file, no pairs.
struct OneSource {
  // One row of 1024 characters, so that `name` decays to the pointer to rows that the records'
  // source and language fields take. The record only points at this buffer, so the object must
  // stay alive until the model call has returned.
  WCHAR name[1][1024] = {};
  explicit OneSource(const std::wstring& file) { plat::copyToField(name[0], 1024, file); }
};

// Clears every byte, so a field that a Create function does not set reaches the model as zero.
// This suits only plain C records; a type with a constructor or a std::wstring member must not be
// cleared this way.
template <typename Record>
std::unique_ptr<Record> zeroed() {
  auto r = std::make_unique<Record>();
  std::memset(r.get(), 0, sizeof *r);
  return r;
}

}  // namespace

bool RenameShownVendor(std::wstring& shown, const std::wstring& oldName, const std::wstring& newName) {
  if (!plat::equalsNoCase(shown, oldName)) return false;
  shown = newName;
  return true;
}

// The test after the loop looks at the name, not at the match, so a vendor that is found but has
// an empty name also gets the "invalid" text.
std::wstring VendorNameOf(const std::vector<_VKT_VENDOR_INFO>& vendors, const std::wstring& code,
                          const std::wstring& kind) {
  std::wstring name;
  for (const _VKT_VENDOR_INFO& v : vendors) {
    if (plat::equalsNoCase(plat::fromField(v.code, 32), code)) {
      name = plat::fromField(v.name, 1024);
      break;
    }
  }
  if (name.empty()) name = L"(" + kind + L" Vendor code is invalid [" + code + L"]).";
  return name;
}

// The way back from the shown name to the recorded code. An unknown name gives an empty string,
// not an error, and the Create functions copy that into the record as it is.
std::wstring VendorCodeOf(const std::vector<_VKT_VENDOR_INFO>& vendors, const std::wstring& name) {
  for (const _VKT_VENDOR_INFO& v : vendors) {
    if (plat::equalsNoCase(plat::fromField(v.name, 1024), name)) return plat::fromField(v.code, 32);
  }
  return {};
}

// ----- IME -------------------------------------------------------------------------------------------

bool ImeItemDoc::Load(CXSolutionRoot* root, const std::wstring& node) {
  _VKT_IME_ITEMINFO info;
  std::vector<_VKT_VENDOR_INFO> vendors;
  if (!readRecord(root, node, IMEItem_getData, IMECate_GetVendorItem, info, vendors)) return false;
  // The record keeps the language by name while the editor shows its ID, so the name is converted
  // here; CreateImeItem converts the other way. An unknown name fails the load.
  std::wstring language;
  if (!success(LangCode_getCodeByName(info.lang_type, language))) return false;
  std::wstring display;
  // A missing display name does not fail the load. The empty test covers a call that succeeds but
  // yields no text.
  if (!commGetLangDisplayStringW(language, display) || display.empty()) display = L"(No display name available.)";
  languageId_ = language;
  displayName_ = display;
  // Must come last: it looks up the vendor from `info` and then moves the record into the
  // document.
  adoptWithVendor(node, std::move(info), vendors, L"IME");
  return true;
}

// saveRecord clears the modified mark only after both calls succeed, so a save that failed at
// either step is tried again in full the next time.
bool ImeItemDoc::Save(CXSolutionRoot* root) { return saveRecord(root, IMEItem_setData, IMEItem_Save); }

// ----- handwriting -----------------------------------------------------------------------------------

bool HandwritingItemDoc::Load(CXSolutionRoot* root, const std::wstring& node) {
  _VKT_HANDWRITING_ITEMINFO info;
  std::vector<_VKT_VENDOR_INFO> vendors;
  if (!readRecord(root, node, HandwritingItem_getData, HandwritingCate_GetVendorItem, info, vendors)) return false;
  // The languages are adopted in the record's order; they are sorted at the first GetLanguageList,
  // AddLanguages or RemoveLanguage.
  adoptWithVendor(node, std::move(info), vendors, L"Handwriting");
  return true;
}

bool HandwritingItemDoc::Save(CXSolutionRoot* root) {
  return saveRecord(root, HandwritingItem_setData, HandwritingItem_Save);
}

// This order is case-sensitive ("Z" comes before "a"), while lookups ignore case. A binary search
// on the sorted list would therefore miss entries, and the lookups scan the whole list.
void HandwritingItemDoc::sortLanguages() { std::sort(info_.languages.begin(), info_.languages.end()); }

// Sorts the held list itself, which is why the method is not const, but does not call touch(), so
// showing the list is not an edit. The caller gets a copy.
std::deque<std::wstring> HandwritingItemDoc::GetLanguageList() {
  sortLanguages();
  return info_.languages;
}

bool HandwritingItemDoc::AddLanguages(const std::vector<std::wstring>& codes) {
  bool added = false;
  for (const std::wstring& code : codes) {
    // The test runs against the growing list, so a code repeated within `codes` is added once.
    // With "a" present, adding "B", "A", "b" appends only "B", and the sorted list is "B", "a".
    if (hasNoCase(info_.languages, code)) continue;
    info_.languages.push_back(code);
    added = true;
  }
  sortLanguages();
  if (added) touch();
  return added;
}

bool HandwritingItemDoc::RemoveLanguage(const std::wstring& id) {
  auto& list = info_.languages;
  auto it = std::find_if(list.begin(), list.end(), [&](const std::wstring& n) { return plat::equalsNoCase(n, id); });
  // Remembered before the erase, which invalidates `it`. Only a real removal calls touch(); the
  // result is true either way.
  const bool removed = it != list.end();
  if (removed) list.erase(it);
  sortLanguages();
  if (removed) touch();
  return true;
}

// `present` takes the table's spelling, and a language missing from the table shows up in neither
// list. Table "A", "B" with an item holding "b", "C" gives the candidates "A", "B" and the present
// entry "B".
LanguageOffer OfferLanguages(const std::vector<std::wstring>& table, const std::deque<std::wstring>& have) {
  LanguageOffer offer;
  offer.candidates = table;
  for (const std::wstring& code : table) {
    if (hasNoCase(have, code)) offer.present.push_back(code);
  }
  return offer;
}

// ----- DRU font --------------------------------------------------------------------------------------

bool DruFontItemDoc::Load(CXSolutionRoot* root, const std::wstring& node) {
  _VKT_DRUFONT_ITEMINFO info;
  // No vendor list is read here, so the record goes straight to adopt() and the parent category is
  // not needed.
  if (!success(DRUFontItem_getData(Solution_rootNode(root), node, info))) return false;
  adopt(node, std::move(info));
  return true;
}

bool DruFontItemDoc::Save(CXSolutionRoot* root) { return saveRecord(root, DRUFontItem_setData, DRUFontItem_Save); }

// ----- new items -------------------------------------------------------------------------------------

std::wstring GlobalEngineFolder(CXSolutionRoot* root, const std::wstring& word) {
  _VKT_NODE_INFO info{};
  // This result is judged by range: 0xE0000000 and above ends in an empty folder, lower values go
  // on. The other calls are compared with VKT_SUCCESS.
  if (Project_getInfo(Solution_rootNode(root), info) >= 0xE0000000u) return {};
  std::wstring folder;
  if (!success(Base_getFolder(Solution_rootNode(root), plat::fromField(info.fullName, 260), folder)) || folder.empty()) return {};
  // Drops one trailing "/" so the join has a single one: "/w/global/" with "drufont" gives
  // "/w/global/drufont". The empty test above has to come first, as back() needs a character.
  if (folder.back() == L'/') folder.pop_back();
  return folder + L"/" + word;
}

namespace {

// The ID and duplicate checks shared by the IME and handwriting dialogs.
NewItemRefusal checkNewId(const std::wstring& id, const std::deque<std::wstring>* names, const std::wstring& kind,
                          bool fileChosen) {
  // The order decides which message the user sees: a missing ID comes before unreadable names,
  // then a duplicate, and the missing file last.
  if (id.empty()) return {true, L"Please give your new " + kind + L" item an ID!", L"Information"};
  if (names == nullptr) return {true, {}, {}};  // the names could not be read: no message
  if (hasNoCase(*names, id)) return {true, L"Duplicate " + kind + L" ID!", L"Information"};
  if (!fileChosen) return {true, L"Please assign a file to your new " + kind + L" item!", L"Information"};
  return {};
}

}  // namespace

NewItemRefusal CreateImeItem(CXSolutionRoot* root, const NewEngineItem& item,
                             const std::vector<_VKT_VENDOR_INFO>& vendors, std::wstring& node, std::wstring& file) {
  const std::wstring category = Path_getGlobalCategory(VKT_CATE_IME);
  std::deque<std::wstring> names;
  // With an empty ID the names are not read at all; `read` is then true, and checkNewId refuses at
  // its first test with the ID message.
  const bool read = item.id.empty() || IMECate_getChildrenName(Solution_rootNode(root), category, names);
  if (NewItemRefusal r = checkNewId(item.id, read ? &names : nullptr, L"IME", item.fileChosen); r) return r;
  std::wstring langCode;
  if (!success(LangCode_getNameByCode(item.language, langCode))) return {true, L"Invalid Language ID!", L"Error"};
  auto record = zeroed<_VKT_IME_ITEMDATA>();
  plat::copyToField(record->name, 260, item.id);
  // A new item shows its ID as its display name.
  plat::copyToField(record->displayName, 260, item.id);
  plat::copyToField(record->vendor, 256, VendorCodeOf(vendors, item.vendorName));
  plat::copyToField(record->lang_type, 256, langCode);
  plat::copyToField(record->folder, 1024, item.subFolder);
  OneSource source(item.file);
  record->sources = source.name;
  record->sourceCount = 1;
  // The model refused the record, not the user's input; the final false gives this box no owner,
  // unlike the refusals above.
  if (!IMECate_NewItem(Solution_rootNode(root), category, *record)) return {true, L"Create new IME error: " + item.id, L"Error", false};
  node = category + L"\\" + item.id;
  // Cleared so that no older path of the caller's remains. The result of the path call is not
  // tested, because the item already exists and a refusal would be wrong by now.
  file.clear();
  IMEItem_getFilePath(Solution_rootNode(root), node, file);
  return {};
}

NewItemRefusal CreateHandwritingItem(CXSolutionRoot* root, const NewEngineItem& item,
                                     const std::vector<_VKT_VENDOR_INFO>& vendors, std::wstring& node,
                                     std::wstring& file) {
  const std::wstring category = Path_getGlobalCategory(VKT_CATE_HANDWRITING);
  std::deque<std::wstring> names;
  const bool read = item.id.empty() || HandwritingCate_getChildrenName(Solution_rootNode(root), category, names);
  if (NewItemRefusal r = checkNewId(item.id, read ? &names : nullptr, L"Handwriting", item.fileChosen); r) {
    return r;
  }
  auto record = zeroed<_VKT_HANDWRITING_ITEMDATA>();
  plat::copyToField(record->name, 260, item.id);
  plat::copyToField(record->displayName, 260, item.id);
  plat::copyToField(record->vendor, 256, VendorCodeOf(vendors, item.vendorName));
  plat::copyToField(record->folder, 1024, item.subFolder);
  // The record takes a list of languages, so the one chosen goes in as a list of one, in the same
  // buffer type as the source. The ID is stored unconverted, unlike the IME's language.
  OneSource language(item.language);
  record->languages = language.name;
  record->languageCount = 1;
  OneSource source(item.file);
  record->sources = source.name;
  record->sourceCount = 1;
  if (!HandwritingCate_NewItem(Solution_rootNode(root), category, *record)) {
    return {true, L"Create new Handwriting error: " + item.id, L"Error", false};
  }
  node = category + L"\\" + item.id;
  file.clear();
  HandwritingItem_getFilePath(Solution_rootNode(root), node, file);
  return {};
}

bool DruFontIdExists(CXSolutionRoot* root, const std::wstring& id) {
  const std::wstring category = Path_getGlobalCategory(VKT_CATE_DRUFONT);
  // A match on the shown name settles the question before the item names are read.
  if (DRUFontCate_existedItemDisplayName(Solution_rootNode(root), category, id)) return true;
  // The item names (the file stems) in any case: a new file must not take
  // the name of another item's file on a case-insensitive disk either.
  std::deque<std::wstring> names;
  DRUFontCate_getChildrenName(Solution_rootNode(root), category, names);
  return hasNoCase(names, id);
}

NewItemRefusal CreateDruFontItem(CXSolutionRoot* root, const NewEngineItem& item, int width, int height,
                                 std::wstring& node, std::wstring& file) {
  // The file is tested before the ID here, and by its path rather than by fileChosen. Empty and
  // taken IDs share one message. The folder rule is not tested here but in CheckDruFontFile.
  if (item.file.empty()) return {true, L"Invalid file name!", L"Error message", false};
  const std::wstring category = Path_getGlobalCategory(VKT_CATE_DRUFONT);
  if (item.id.empty() || DruFontIdExists(root, item.id)) return {true, L"Invalid ID!", L"Message"};
  auto record = zeroed<_VKT_DRUFONT_ITEMDATA>();
  plat::copyToField(record->name, 260, item.id);
  plat::copyToField(record->width, 256, HexByteText(width));
  plat::copyToField(record->height, 256, HexByteText(height));
  plat::copyToField(record->language, 256, item.language);
  OneSource source(item.file);
  record->sources = source.name;
  record->sourceCount = 1;
  if (!DRUFontCate_NewItem(Solution_rootNode(root), category, *record)) return {true, L"Create new drufont error.", L"Error", false};
  node = category + L"\\" + item.id;
  file.clear();
  DRUFontItem_getFilePath(Solution_rootNode(root), node, file);
  return {};
}

NewItemRefusal CheckDruFontFile(CXSolutionRoot* root, const std::wstring& chosen) {
  // If the global folder cannot be read, `folder` is empty and every file is refused with the same
  // warning. `sub` and `name` only receive the split; its result is what counts.
  const std::wstring folder = GlobalEngineFolder(root, L"drufont");
  std::wstring sub, name;
  if (folder.empty() || !SplitNewItemSource(folder, chosen, false, sub, name)) {
    return {true, InvalidFolderText(folder), L"Warning"};
  }
  return {};
}

std::wstring HexByteText(int value) {
  wchar_t text[16];
  // Two digits are the minimum, not the limit: 5 gives "0x05", 24 gives "0x18" and 256 gives
  // "0x100". A negative value becomes a large unsigned one, which still fits the buffer.
  std::swprintf(text, 16, L"0x%02x", static_cast<unsigned>(value));
  return text;
}

std::wstring IdOfFontFile(const std::wstring& path) {
  // This looks for a "." anywhere in the path, folders included. "/a/font" gives an empty ID,
  // "/a.b/font" gives "font", and "/a/f.x.ttf" gives "f.x".
  if (path.find(L'.') == std::wstring::npos) return {};
  const std::size_t slash = path.find_last_of(L"/\\");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

int PreselectedLanguage(const std::vector<std::wstring>& languages) {
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (plat::equalsNoCase(languages[i], L"ENGLISH")) return static_cast<int>(i);
  }
  // -1 stands for no selection when the list is empty.
  return languages.empty() ? -1 : 0;
}

}  // namespace vkt::ui
