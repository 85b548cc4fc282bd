/*
 * Keeps the records of one view-definition or theme item in memory while they are edited, and
 * carries the edits to disk and to the model. LoadRecords fills the list from the model; each
 * later edit alters a record at once and appends an entry to a change list, while edited file
 * texts wait in the records. Save writes the texts first, then sends the change list to the item,
 * and for a theme also to the customer items that follow it. A retry after a partly failed save
 * depends on the state kept for it: which item took the list and which customers still wait.
 * Record pointers from the lookups hold just until the list next grows, shrinks or is reordered.
 * Free functions at the end cover folder lookup, watching files for outside changes, compile
 * option edits and building a single record.
 */
#include "ui/logic/source_record_doc.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <deque>

#include "client/client_calls_solution.h"
#include "libcommon/comm_paths.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/added_record_changes.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/workers.h"

namespace vkt::ui {

namespace {

// The fields the view-definition and theme records share.
template <class Info>
SourceDocRecord sourceRecordOf(const Info& info) {
  // The numbers are the capacities of the fixed character fields. Parent and compile options are
  // not part of these structures, so the loaders add them afterwards.
  SourceDocRecord r;
  r.id = plat::fromField(info.id, 256);
  r.baseFile = plat::fromField(info.baseFile, 512);
  r.baseHeader = plat::fromField(info.baseHeader, 512);
  r.deltaFile = plat::fromField(info.deltaFile, 512);
  r.deltaHeader = plat::fromField(info.deltaHeader, 512);
  r.insertAfter = plat::fromField(info.insertAfter, 256);
  r.disabled = info.disabled != 0;
  return r;
}

// Takes its argument by value and changes that copy. ListRecords uses it on both the filter and
// the IDs, which makes its search ignore case.
std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// The pieces of a node path ("\Solution\G\P\theme\item" gives Solution, G, P,
// theme, item).
std::vector<std::wstring> partsOf(const std::wstring& path) {
  // Empty pieces are skipped, so the leading backslash yields nothing and "Solution" is piece 0.
  // The loop also runs with start equal to the length: for "a\" the second round takes an empty
  // rest at position 2, finds no further separator and stops.
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find(L'\\', start);
    const std::wstring part = path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return parts;
}

// Records keep their paths in the spelling they were given; the conversion is made at the moment
// of a disk call.
std::wstring diskPath(const std::wstring& file) { return plat::toNativeSeparators(file); }

// A record's file text from disk; a missing file reads as nothing.
std::optional<std::string> readDisk(const std::wstring& file) {
  // An empty file comes back as an empty string, while no name, no regular file or a failed read
  // comes back as no value. StoreText and WriteTexts rely on that difference: empty text equals an
  // empty file but not a missing one.
  if (file.empty()) return std::nullopt;
  std::string bytes;
  if (!plat::isRegularFile(diskPath(file))) return std::nullopt;
  if (!plat::readFile(diskPath(file), bytes)) return std::nullopt;
  return bytes;
}

// Any side other than Base yields the delta file, so LoadText and StoreText rule out the other
// values before they call this.
const std::wstring& fileOfSide(const SourceDocRecord& r, Side side) {
  return side == Side::Base ? r.baseFile : r.deltaFile;
}

// Replaces what the target held and moves the strings, leaving the source deque with emptied
// elements.
void copyOptions(std::deque<std::wstring>&& from, std::vector<std::wstring>& to) {
  to.assign(std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

// ---- modes ----------------------------------------------------------------------------------------

void CSourceRecordDoc::ReadModes() {
  // The side comes from the node path, the studio mode from the ini setting. A theme is never in
  // studio mode, and setting text that does not begin with a number converts to 0, which leaves
  // the mode off.
  ReadModeFromNodePath();
  pavo_ = !IsTheme() &&
          std::wcstol(readVktIni(L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", 260).c_str(), nullptr, 10) > 0;
}

void CSourceRecordDoc::ReadModeFromNodePath() {
  // The second piece decides. "\Solution\default\P\theme\T" is Base, "\Solution\G\P\theme\T" is
  // Delta, and a path with fewer than two pieces counts as Base.
  const std::vector<std::wstring> parts = partsOf(nodePath_);
  const bool base = parts.size() < 2 || plat::equalsNoCase(parts[1], L"system") ||
                    plat::equalsNoCase(parts[1], L"default");
  projectMode_ = base ? Side::Base : Side::Delta;
}

// ---- records --------------------------------------------------------------------------------------

const SourceDocRecord* CSourceRecordDoc::Find(const std::wstring& id) const {
  // The match is exact in case. The pointer leads into the record vector, so an insertion, a
  // removal or a move of records can make it invalid; look the ID up again after such a step.
  const std::size_t at = indexOf(id, false);
  return at == records_.size() ? nullptr : &records_[at];
}

SourceDocRecord* CSourceRecordDoc::find(const std::wstring& id) {
  const std::size_t at = indexOf(id, false);
  return at == records_.size() ? nullptr : &records_[at];
}

// "Not found" is reported as the size of the list, which callers must test before indexing. The
// search is linear and the first match wins.
std::size_t CSourceRecordDoc::indexOf(const std::wstring& id, bool ignoreCase) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (ignoreCase ? plat::equalsNoCase(records_[i].id, id) : records_[i].id == id) return i;
  }
  return records_.size();
}

// Inserts before the first record whose ID is greater, comparing by character value, so B goes
// between A and C. Nothing is sorted again: where a move has broken the order, the place is still
// the one before the first greater ID.
void CSourceRecordDoc::placeSorted(SourceDocRecord record) {
  auto at = std::find_if(records_.begin(), records_.end(),
                         [&](const SourceDocRecord& r) { return r.id.compare(record.id) > 0; });
  records_.insert(at, std::move(record));
}

// The folders come first, so they are known before any value is checked. Records are appended to
// the list, so ClearRecords must run before a reload, and a false result can leave behind those
// read before the failure.
bool CSourceRecordDoc::LoadRecords(CXResBase* root) {
  learnValueFolders(root);
  return IsTheme() ? loadTheme(root) : loadVdd(root);
}

// The folders the model stores a record's picked files relative to: a theme
// item's files and headers below its project's base folder (either side); a
// view-definition item's files below the global project's "vdf" resource
// folder of the side, its headers below its project's folder of the side.
void CSourceRecordDoc::learnValueFolders(CXResBase* root) {
  // Index 0 is the base side and index 1 the delta side. All folders are emptied up front so that
  // an early return cannot leave those of an earlier node; ValueFault makes no folder check where
  // the folder is empty.
  for (auto& folders : valueFolders_) folders = {};
  for (auto& folder : mediaFolders_) folder.clear();
  customerFolder_.clear();
  const std::vector<std::wstring> parts = partsOf(nodePath_);
  if (root == nullptr || parts.size() < 3) return;
  // The project is named by the first three pieces: "\Solution\G\P\theme\T" gives "\Solution\G\P".
  const std::wstring project = L"\\" + parts[0] + L"\\" + parts[1] + L"\\" + parts[2];
  _VKT_FILE_CONTEXT context{};
  if (Project_getContext(root, context, project) != VKT_SUCCESS) return;
  const std::wstring base = plat::toNativeSeparators(plat::fromField(context.baseFolder, 1024));
  const std::wstring delta = plat::toNativeSeparators(plat::fromField(context.deltaFolder, 1024));
  if (IsTheme()) {
    SetValueFolders(Side::Base, base, base);
    SetValueFolders(Side::Delta, base, base);
    // A customer project's build searches its own folder before its base
    // project's, so a customization may take its files from there too.
    if (projectMode_ == Side::Delta) SetCustomerFolder(delta);
    return;
  }
  for (const Side side : {Side::Base, Side::Delta}) {
    std::wstring vdf;
    // The call asks for the folder with its "/vdf/" ending. When it can't be worked out, the
    // side's file folder stays empty while its header folder is still set.
    if (!GlobalResourceFolder(root, side, true, vdf)) vdf.clear();
    SetValueFolders(side, vdf, side == Side::Base ? base : delta);
    // The item joins the global project's resource folder of the side to
    // its own project's folder of that side: a customer project's copies
    // of the base project's view definitions lie below its own folder.
    const std::wstring& own = side == Side::Base ? base : delta;
    std::wstring relative, media;
    // A side without a folder of its own, or without a readable resource path, keeps an empty
    // media folder; the other side is still worked out.
    if (own.empty() || VKT_FAILED(Project_getResBaseDirectory(root, side, relative, 260))) continue;
    // An empty relative path means the resources lie directly in the project's folder, so there is
    // nothing to join.
    if (relative.empty()) {
      media = own;
    } else if (!commMakeAbsolutePathW(own, relative, media, 512)) {
      continue;
    }
    mediaFolders_[side == Side::Delta ? 1 : 0] = plat::toNativeSeparators(media);
  }
}

void CSourceRecordDoc::SetValueFolders(Side side, const std::wstring& fileFolder, const std::wstring& headerFolder) {
  // The pair is in the order files, headers; ValueFault picks its first or second part by the kind
  // of change.
  valueFolders_[side == Side::Delta ? 1 : 0] = {fileFolder, headerFolder};
}

void CSourceRecordDoc::SetCustomerFolder(const std::wstring& folder) { customerFolder_ = folder; }

std::wstring CSourceRecordDoc::ValueFault(int kind, Side side, const std::wstring& value) const {
  // An empty result means the value is accepted, any other result is the message to show. An ID is
  // tested as a single name, because it becomes a file name in the output folder.
  if (kind == SRC_CHANGE_RENAME) {
    if (XStaysInFolder(value, XPathPart::kName)) return {};
    return vkt::wformat(
        L"The ID \"%s\" is refused: %s.\n\nAn ID names one generated file in the item's output "
        L"folder and must not lead out of it; nothing was changed.",
        value, XNodeNameFault(value));
  }
  // Compile options and move targets name no file and pass without a check.
  if (kind != SRC_CHANGE_FILE && kind != SRC_CHANGE_HEADER) return {};
  const auto& folders = valueFolders_[side == Side::Delta ? 1 : 0];
  const std::wstring& folder = kind == SRC_CHANGE_FILE ? folders.first : folders.second;
  // An empty value takes the file or header away from the record, so there is no place to test.
  if (value.empty() || folder.empty()) return {};
  // The name the model would store: what the item checks when it loads.
  const auto inside = [&](const std::wstring& within) {
    // The value is turned into a path relative to the folder and that result is tested, so an
    // absolute value is judged by where it lies. A value that can't be made relative counts as
    // outside.
    std::wstring stored;
    return !within.empty() && commMakeRelativePathW(within, value, stored, kCommPathChars) &&
           XStaysInFolder(stored, XPathPart::kBelow);
  };
  // The customer folder widens the choice for the delta side alone; a base value must lie in the
  // side's first folder whatever the customer folder is.
  if (inside(folder) || (side == Side::Delta && inside(customerFolder_))) return {};
  const bool both = side == Side::Delta && !customerFolder_.empty();
  return vkt::wformat(
      L"The %s \"%s\" is outside the folder\n\n%s%s\n\nA record's files must stay inside %s "
      L"(the item would refuse the record when it is opened again); nothing was changed.",
      kind == SRC_CHANGE_FILE ? L"file" : L"header file", value, folder,
      both ? L"\n\nand outside the customer project's folder\n\n" + customerFolder_ : std::wstring(),
      both ? L"one of them" : L"that folder");
}

std::wstring CSourceRecordDoc::NewRecordFault(Side side, const std::wstring& id, const std::wstring& file,
                                              const std::wstring& header) const {
  // Checked in the order ID, file, header, and the first fault found is the one reported.
  // ValueFault does each test, so a new record obeys the same rules as a later change to it.
  for (const auto& [kind, value] :
       {std::pair{SRC_CHANGE_RENAME, &id}, std::pair{SRC_CHANGE_FILE, &file}, std::pair{SRC_CHANGE_HEADER, &header}}) {
    // A header taken over from the base record lies in the base project's folder and would fail
    // the delta side's test, so it is left out.
    if (kind == SRC_CHANGE_HEADER && keepsBaseHeader(side, id, header)) continue;
    if (std::wstring fault = ValueFault(kind, side, *value); !fault.empty()) return fault;
  }
  return {};
}

bool CSourceRecordDoc::keepsBaseHeader(Side side, const std::wstring& id, const std::wstring& header) const {
  // True just for a view definition whose delta header has exactly the spelling of the existing
  // record's base header. AddRecord uses the same answer to leave out the header entry, so the
  // check and the change list agree.
  const SourceDocRecord* r = Find(id);
  return !IsTheme() && side == Side::Delta && r != nullptr && !header.empty() && r->baseHeader == header;
}

const std::wstring& CSourceRecordDoc::MediaFolder(Side side) const {
  // Empty when learnValueFolders set none for the side, which is also the case for a theme.
  return mediaFolders_[side == Side::Delta ? 1 : 0];
}

bool CSourceRecordDoc::loadVdd(CXResBase* root) {
  std::vector<std::wstring> ids;
  if (VDDItem_getList(root, nodePath_, ids) != VKT_SUCCESS) return false;
  for (const std::wstring& id : ids) {
    _VKT_VDD_RECORD info{};
    // The ID is the key of the query: it has to be in the structure before the call that fills the
    // other fields.
    plat::copyToField(info.id, 256, id);
    if (VDDItem_getRecord(root, nodePath_, info) != VKT_SUCCESS) return false;
    SourceDocRecord r = sourceRecordOf(info);
    std::deque<std::wstring> base, delta;
    // Compile options are kept per side and come through a separate call for each; a failure of
    // either one ends the whole load.
    if (VDDItem_getRecordCO(root, nodePath_, Side::Base, r.id, base) != VKT_SUCCESS ||
        VDDItem_getRecordCO(root, nodePath_, Side::Delta, r.id, delta) != VKT_SUCCESS) {
      return false;
    }
    copyOptions(std::move(base), r.baseOptions);
    copyOptions(std::move(delta), r.deltaOptions);
    // The local record is copied into the list and then handed on. addDorletRecords appends to the
    // same vector, so the local copy stays usable even when the vector reallocates.
    records_.push_back(r);
    if (pavo_) addDorletRecords(r);
  }
  return true;
}

bool CSourceRecordDoc::loadTheme(CXResBase* root) {
  std::vector<std::wstring> themes;
  if (VKT_FAILED(ThemeItem_getThemeList(root, nodePath_, themes))) return false;
  for (const std::wstring& theme : themes) {
    std::vector<std::wstring> ids;
    if (VKT_FAILED(ThemeItem_getRecordList(root, nodePath_, theme, ids))) return false;
    for (const std::wstring& id : ids) {
      _VKT_THEME_RECORD info{};
      plat::copyToField(info.id, 256, id);
      if (VKT_FAILED(ThemeItem_getRecord(root, nodePath_, theme, info))) return false;
      SourceDocRecord r = sourceRecordOf(info);
      // The theme's name becomes the record's parent, which ListRecords later puts before the ID
      // as a folder.
      r.parent = theme;
      std::deque<std::wstring> base, delta;
      if (VKT_FAILED(ThemeItem_getRecordCO(root, nodePath_, Side::Base, theme, r.id, base)) ||
          VKT_FAILED(ThemeItem_getRecordCO(root, nodePath_, Side::Delta, theme, r.id, delta))) {
        return false;
      }
      copyOptions(std::move(base), r.baseOptions);
      copyOptions(std::move(delta), r.deltaOptions);
      records_.push_back(std::move(r));
    }
  }
  return true;
}

bool CSourceRecordDoc::GetModelRecord(CXResBase* root, const std::wstring& itemPath, const std::wstring& id,
                                      SourceDocRecord& out, std::vector<std::wstring>& options) {
  // Reads one record of the theme "default" straight from the model, for any item path, without
  // touching this document's own list. The options are appended to what the caller passed, base
  // before delta. A false result can leave the output partly filled.
  _VKT_THEME_RECORD info{};
  plat::copyToField(info.id, 256, id);
  if (VKT_FAILED(ThemeItem_getRecord(root, itemPath, L"default", info))) return false;
  out.id = id;
  out.baseFile = plat::fromField(info.baseFile, 512);
  out.baseHeader = plat::fromField(info.baseHeader, 512);
  out.deltaFile = plat::fromField(info.deltaFile, 512);
  out.deltaHeader = plat::fromField(info.deltaHeader, 512);
  std::deque<std::wstring> base, delta;
  if (VKT_FAILED(ThemeItem_getRecordCO(root, itemPath, Side::Base, L"default", id, base)) ||
      VKT_FAILED(ThemeItem_getRecordCO(root, itemPath, Side::Delta, L"default", id, delta))) {
    return false;
  }
  options.insert(options.end(), base.begin(), base.end());
  options.insert(options.end(), delta.begin(), delta.end());
  return true;
}

// The change list and the save state stay as they are; just the records go, and with them every
// pointer from Find.
void CSourceRecordDoc::ClearRecords() { records_.clear(); }

int CSourceRecordDoc::GetRecordState(const std::wstring& id) const {
  // The order of the tests matters. A disabled record keeps its base file, so without the early
  // test it would pass for a plain base record. With base file a and delta file b the state is
  // delta on base, with b alone it is pure delta, and with neither it is unknown.
  const SourceDocRecord* r = Find(id);
  if (r == nullptr) return SRC_STATE_UNKNOWN;
  if (r->disabled) return SRC_STATE_DISABLED;
  if (!r->deltaFile.empty() && !r->baseFile.empty()) return SRC_STATE_DELTA_ON_BASE;
  if (!r->deltaFile.empty()) return SRC_STATE_PURE_DELTA;
  if (!r->baseFile.empty()) return SRC_STATE_BASE;
  return SRC_STATE_UNKNOWN;
}

std::optional<Side> CSourceRecordDoc::GetTextSide(const std::wstring& id) const {
  const SourceDocRecord* r = Find(id);
  if (r == nullptr) return std::nullopt;
  // A disabled record counts as delta although switching it off emptied its delta file: being off
  // is a customization.
  if (!r->deltaFile.empty() || r->disabled) return Side::Delta;
  return Side::Base;
}

bool CSourceRecordDoc::IsRecordModified(const std::wstring& id) const {
  const SourceDocRecord* r = Find(id);
  return r != nullptr && r->modified;
}

bool CSourceRecordDoc::GetRecord(const std::wstring& id, SourceDocRecord& out) const {
  const SourceDocRecord* r = Find(id);
  if (r == nullptr) return false;
  // The caller gets a copy, which stays valid when the list changes later, unlike the pointer from
  // Find.
  out = *r;
  return true;
}

bool CSourceRecordDoc::GetRecordCOs(const std::wstring& id, Side side, std::vector<std::wstring>& out) const {
  const SourceDocRecord* r = Find(id);
  if (r == nullptr || (side != Side::Base && side != Side::Delta)) return false;
  const auto& list = side == Side::Base ? r->baseOptions : r->deltaOptions;
  // Appends to the caller's list, so asking for both sides in turn gathers all the options in one
  // list.
  out.insert(out.end(), list.begin(), list.end());
  return true;
}

std::wstring CSourceRecordDoc::IdOfEntry(const std::wstring& name) {
  // Undoes the naming of ListRecords: "default\button" gives "button", and a name without a
  // backslash is already the ID.
  const std::size_t slash = name.rfind(L'\\');
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

bool CSourceRecordDoc::ListRecords(Side kind, const std::wstring& filter, std::vector<SourceListEntry>& out) const {
  if (kind == Side::Both) return false;
  // The filter "*" is a special word for modified records. Other text matches anywhere in the ID
  // whatever its case, and an empty filter lets every record through.
  const std::wstring wanted = upper(filter);
  for (const SourceDocRecord& r : records_) {
    if (filter == L"*") {
      if (!r.modified) continue;
    } else if (!filter.empty() && upper(r.id).find(wanted) == std::wstring::npos) {
      continue;
    }
    int state = GetRecordState(r.id);
    // The base list leaves out records that exist just on the delta side and shows the rest in the
    // base state, even when they are disabled or customized. The delta list drops plain base
    // records but keeps disabled ones; the active list drops the disabled ones.
    if (kind == Side::Base) {
      if (state == SRC_STATE_PURE_DELTA) continue;
      state = SRC_STATE_BASE;
    } else if (kind == Side::Delta && state == SRC_STATE_BASE) {
      continue;
    } else if (kind == Side::Active && state == SRC_STATE_DISABLED) {
      continue;
    }
    // A studio project's code files show in a folder named after it; theme
    // records in a folder per theme.
    const std::wstring name = r.parent.empty() ? r.id : r.parent + L"\\" + r.id;
    out.push_back({name, state});
  }
  return true;
}

// ---- changes --------------------------------------------------------------------------------------

bool CSourceRecordDoc::fits(const std::wstring& value, bool isValue) const {
  // The limits keep a text within the field it is copied to when the change list is sent, since
  // that copy cuts what is too long. The length is counted in UTF-16 units, which can be more than
  // the number of wide characters where those are larger.
  const std::size_t limit = isValue && IsTheme() ? kThemeEntryValue : kSourceEntryText;
  return plat::utf16Length(value) <= limit;
}

// What the two strings mean depends on the action. For most entries the first is the record's ID
// and the second the new value; for an add entry the first is the neighbour or the theme and the
// second is the new ID.
void CSourceRecordDoc::addEntry(std::uint32_t action, const std::wstring& s1, const std::wstring& s2,
                                std::optional<Side> side) {
  changes_.push_back({action, s1, s2, side});
  // A new edit goes to every item again on the next save.
  pendingCustomers_.clear();
  ownItemTookList_ = false;
}

std::wstring ThemeCustomizeAddRefusal(const std::wstring& id) {
  return vkt::wformat(
      L"The record %s cannot be added on the customize side: a theme customize file can only change records of "
      L"its base file. Add the record in the base project; nothing was changed.",
      id);
}

bool CSourceRecordDoc::AddRecord(const std::wstring& anchor, Side side, const SourceDocRecord& info,
                                 std::wstring* error) {
  // Adds either a new record or, when the ID exists and the side is Delta, a customization of that
  // record. All refusals come before the first change. Some of them return false without filling
  // the error text, so callers can't count on a message.
  if (side != Side::Base && side != Side::Delta) return false;
  if (baseIsReadOnly(side)) return false;
  // The save would be refused for it, and every later save with it.
  if (IsTheme() && side == Side::Delta && Find(info.id) == nullptr) {
    if (error != nullptr) *error = ThemeCustomizeAddRefusal(info.id);
    return false;
  }
  if (!fits(info.id, false) || !fits(anchor, false)) return false;
  // Just the files of the requested side are used; those the caller filled in for the other side
  // are ignored.
  const std::wstring file = side == Side::Base ? info.baseFile : info.deltaFile;
  const std::wstring header = side == Side::Base ? info.baseHeader : info.deltaHeader;
  if (!fits(file, true) || !fits(header, true)) return false;
  if (std::wstring fault = NewRecordFault(side, info.id, file, header); !fault.empty()) {
    if (error != nullptr) *error = std::move(fault);
    return false;
  }
  const bool keeps = keepsBaseHeader(side, info.id, header);
  SourceDocRecord* existing = find(info.id);
  // An ID that is already in the list can't be added on the base side, even when its record exists
  // on the delta side alone.
  if (side == Side::Base && existing != nullptr) return false;
  if (existing != nullptr) {
    // A delta over a base record: the record takes its delta files. The
    // model learns of it through the file and header entries.
    existing->deltaFile = file;
    existing->deltaHeader = header;
    if (pavo_) removeDorletRecords(anchor);
    existing->modified = true;
    // These copies are needed for the entries below: addDorletRecords appends to the record vector
    // and can move the record that the pointer leads to.
    const std::wstring id = existing->id;
    const std::wstring insertAfter = existing->insertAfter;
    if (pavo_) addDorletRecords(*existing);
    addEntry(SRC_ACT_FILE, id, file, Side::Delta);
    // A view definition's customize side without a header of its own
    // takes the base record's, which lies in the base project's folder.
    if (!keeps) addEntry(SRC_ACT_HEADER, id, header, Side::Delta);
    // A position the record already had is sent again along with its new delta files.
    if (!insertAfter.empty()) addEntry(SRC_ACT_MOVE, id, insertAfter, Side::Delta);
    return true;
  }
  SourceDocRecord r;
  r.id = info.id;
  if (side == Side::Base) {
    r.baseFile = file;
    r.baseHeader = header;
  } else {
    r.deltaFile = file;
    r.deltaHeader = header;
    r.insertAfter = anchor;
  }
  if (IsTheme()) r.parent = theme_;
  r.modified = true;
  // The local record is copied in, so its ID can still be used to find the place it was given.
  placeSorted(r);
  const std::size_t at = indexOf(r.id, false);
  // A theme entry carries the theme's name instead of a neighbour; the place in the list decides
  // just between before and after.
  if (IsTheme()) {
    addEntry(at == 0 ? SRC_ACT_ADD_BEFORE : SRC_ACT_ADD_AFTER, theme_, r.id, side);
  } else {
    // The neighbours the model knows: a studio project's code files live
    // only here.
    std::wstring before, after;
    // Looks backwards for the nearest record without a parent. The condition tests before it
    // decrements, so at position 0 the loop ends at once instead of wrapping around.
    for (std::size_t i = at; i-- > 0;) {
      if (records_[i].parent.empty()) {
        before = records_[i].id;
        break;
      }
    }
    for (std::size_t i = at + 1; i < records_.size(); ++i) {
      if (records_[i].parent.empty()) {
        after = records_[i].id;
        break;
      }
    }
    // With A and C in the list, a new B is sent as "after A". A new first record is sent as
    // "before" its successor, and in an empty list as "before" an empty name.
    if (before.empty()) {
      addEntry(SRC_ACT_ADD_BEFORE, after, r.id, side);
    } else {
      addEntry(SRC_ACT_ADD_AFTER, before, r.id, side);
    }
  }
  if (pavo_) addDorletRecords(*find(r.id));
  // The add entry names just the record, so its file and header follow as entries of their own.
  // They must come after it, because they refer to an ID the model learns from the add. Their
  // values passed the same checks above.
  ChangeRecord(r.id, side, SRC_CHANGE_FILE, file, true);
  ChangeRecord(r.id, side, SRC_CHANGE_HEADER, header, true);
  // The move is left out when the anchor is not in the list, compared without case. The record
  // then stays at its sorted place.
  if (side == Side::Delta && !anchor.empty() && indexOf(anchor, true) != records_.size()) {
    ChangeRecord(r.id, side, SRC_CHANGE_MOVE, anchor, true);
  }
  return true;
}

bool CSourceRecordDoc::DeleteRecord(const std::wstring& id, Side side) {
  if (baseIsReadOnly(side)) return false;
  const std::size_t at = indexOf(id, false);
  if (at == records_.size()) return false;
  // A base deletion takes out the whole record, with any delta side it has. A delta deletion
  // removes a pure delta record but strips a customized one back to its base; a plain base or
  // disabled record has nothing to delete there and is refused.
  if (side == Side::Base) {
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(at));
  } else if (side == Side::Delta) {
    const int state = GetRecordState(id);
    if (state == SRC_STATE_DELTA_ON_BASE) {
      SourceDocRecord& r = records_[at];
      r.deltaFile.clear();
      r.deltaHeader.clear();
      r.insertAfter.clear();
      r.deltaOptions.clear();
      // The cached text belonged to the delta file. Dropping it makes the next LoadText read from
      // disk, and the zero time stops MonitorPass from watching the old file.
      r.text.reset();
      r.fileTime = 0;
    } else if (state == SRC_STATE_PURE_DELTA) {
      records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      return false;
    }
  } else {
    return false;
  }
  // The code file records came from the project file in use before the deletion. If the record
  // remains, they are made again from the project file it falls back to.
  if (pavo_) {
    removeDorletRecords(id);
    if (const SourceDocRecord* still = Find(id)) addDorletRecords(*still);
  }
  // When the record's own add is still waiting in the change list, taking that back replaces the
  // delete entry.
  if (!dropAddedRecord(id, side)) addEntry(SRC_ACT_DELETE, id, {}, side);
  return true;
}

bool CSourceRecordDoc::dropAddedRecord(const std::wstring& id, Side side) {
  // Hands the change list to the shared routine, with accessors telling it where an entry keeps
  // its strings and side, and with the number of entries already sent. False tells DeleteRecord to
  // make an ordinary delete entry.
  const ChangeActionCodes codes{SRC_ACT_ADD_BEFORE, SRC_ACT_ADD_AFTER, SRC_ACT_DELETE,
                                SRC_ACT_RENAME,     SRC_ACT_MOVE,      !IsTheme()};
  if (!DropAddedRecord(
          changes_, codes, [](SourceChange& c) -> std::wstring& { return c.s1; },
          [](SourceChange& c) -> std::wstring& { return c.s2; }, [](const SourceChange& c) { return c.side; }, id, side,
          sentEntries_))
    return false;
  // The list changed: every item takes it again on the next save.
  pendingCustomers_.clear();
  ownItemTookList_ = false;
  return true;
}

bool CSourceRecordDoc::DisableBase(const std::wstring& id) { return setBaseDisabled(id, true); }

bool CSourceRecordDoc::EnableBase(const std::wstring& id) { return setBaseDisabled(id, false); }

// Switching a base record off or on again drops the delta side's own values.
bool CSourceRecordDoc::setBaseDisabled(const std::wstring& id, bool disabled) {
  SourceDocRecord* r = find(id);
  if (r == nullptr) return false;
  // The base file and both option lists stay, so switching the record on again brings it back as a
  // plain base record. The entry goes out without a side.
  r->text.reset();
  r->deltaFile.clear();
  r->deltaHeader.clear();
  r->insertAfter.clear();
  r->disabled = disabled;
  r->modified = true;
  addEntry(disabled ? SRC_ACT_DISABLE : SRC_ACT_ENABLE, id, {}, std::nullopt);
  return true;
}

bool CSourceRecordDoc::ChangeRecord(const std::wstring& id, Side side, int kind, const std::wstring& value, bool,
                                    std::wstring* error) {
  if (baseIsReadOnly(side)) return false;
  SourceDocRecord* r = find(id);
  if (r == nullptr) return false;
  // A new ID and a move target are names with the general length limit; the other kinds are
  // values, for which a theme has a limit of its own.
  const bool isValue = kind != SRC_CHANGE_RENAME && kind != SRC_CHANGE_MOVE;
  if (!fits(value, isValue)) {
    if (error != nullptr) {
      *error = vkt::wformat(L"The text is too long (at most %d characters):\n\n%s",
                            static_cast<int>(isValue && IsTheme() ? kThemeEntryValue : kSourceEntryText), value);
    }
    return false;
  }
  // Length and folder are checked before anything is altered, so a refusal here leaves both the
  // record and the change list as they were.
  if (std::wstring fault = ValueFault(kind, side, value); !fault.empty()) {
    if (error != nullptr) *error = std::move(fault);
    return false;
  }
  // The entry must name the record by the ID the model still knows. Renaming A to B and then
  // setting file f gives the entries (rename, A, B) and (file, B, f).
  const std::wstring oldId = r->id;
  std::uint32_t action = 0;
  switch (kind) {
    case SRC_CHANGE_RENAME: {
      // Another record's ID (an exact match of an other record) is refused.
      const std::size_t other = indexOf(value, false);
      // Finding the record itself is no clash, so renaming it to its present ID passes.
      if (other != records_.size() && &records_[other] != r) {
        if (error != nullptr) *error = L"ID existed!";
        return false;
      }
      // The record is taken out and placed anew so that it stands where its new ID sorts. That
      // moves other records as well, so the pointer is looked up again below.
      const std::size_t at = indexOf(id, false);
      SourceDocRecord moved = std::move(records_[at]);
      records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(at));
      moved.id = value;
      placeSorted(std::move(moved));
      if (pavo_) {
        // Code file records refer to their project by its ID. Their parent has to follow the
        // rename, or removeDorletRecords would no longer find them.
        for (SourceDocRecord& d : records_) {
          if (d.parent == oldId && !IsTheme()) d.parent = value;
        }
      }
      r = find(value);
      action = SRC_ACT_RENAME;
      break;
    }
    case SRC_CHANGE_FILE:
    case SRC_CHANGE_HEADER: {
      // Picks the one field of four that the kind and side name, so that both kinds share the code
      // below.
      std::wstring& field = kind == SRC_CHANGE_FILE ? (side == Side::Base ? r->baseFile : r->deltaFile)
                                                    : (side == Side::Base ? r->baseHeader : r->deltaHeader);
      field = value;
      // The state is read after the field has changed. A base record that gets its first delta
      // file already counts as delta on base here and keeps its cached text; in the other states
      // the text belonged to the old file and goes.
      if (kind == SRC_CHANGE_FILE && GetRecordState(id) != SRC_STATE_DELTA_ON_BASE) {
        r->text.reset();
        r->fileTime = 0;
      }
      // The entry is made in every state, so the model also learns of the
      // delta files of a record customised over its base.
      action = kind == SRC_CHANGE_FILE ? SRC_ACT_FILE : SRC_ACT_HEADER;
      break;
    }
    case SRC_CHANGE_ADD_OPTION:
      (side == Side::Base ? r->baseOptions : r->deltaOptions).push_back(value);
      action = SRC_ACT_ADD_OPTION;
      break;
    case SRC_CHANGE_REMOVE_OPTION: {
      auto& list = side == Side::Base ? r->baseOptions : r->deltaOptions;
      // Just the first equal option is removed. An option that isn't in the list still makes an
      // entry for the model.
      auto it = std::find(list.begin(), list.end(), value);
      if (it != list.end()) list.erase(it);
      action = SRC_ACT_REMOVE_OPTION;
      break;
    }
    case SRC_CHANGE_MOVE: {
      // The record is taken out before the target is looked up, so the target's index fits the
      // shortened list. Moving A after C in A, B, C, D leaves B, C, D with C at 1; A goes in at 2,
      // giving B, C, A, D. An unknown target sends the record to the end.
      const std::size_t at = indexOf(id, true);
      SourceDocRecord moved = std::move(records_[at]);
      records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(at));
      const std::size_t target = indexOf(value, true);
      // The found record's own spelling of the ID is stored, since the lookup ignored case.
      if (side == Side::Delta && target != records_.size()) moved.insertAfter = records_[target].id;
      const std::wstring movedId = moved.id;
      records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(target == records_.size() ? target : target + 1),
                      std::move(moved));
      r = find(movedId);
      action = SRC_ACT_MOVE;
      break;
    }
    default:
      // An unknown kind leaves before the record is marked or an entry is made.
      return false;
  }
  r->modified = true;
  addEntry(action, oldId, value, side);
  return true;
}

// ---- texts ----------------------------------------------------------------------------------------

std::wstring CSourceRecordDoc::WatchedFile(const SourceDocRecord& r) const {
  // The choice follows the project's side, not the record's state, as WriteTexts does: the watched
  // file is the one a save would write.
  return projectMode_ == Side::Base ? r.baseFile : r.deltaFile;
}

bool CSourceRecordDoc::LoadText(const std::wstring& id, Side side, std::string& out, bool fromDisk) {
  out.clear();
  SourceDocRecord* r = find(id);
  if (r == nullptr || (side != Side::Base && side != Side::Delta)) return false;
  // An unsaved edit takes precedence over the file. Reading from disk on request bypasses the
  // cached text but leaves it in place.
  if (!fromDisk && r->text) {
    out = *r->text;
    return true;
  }
  // A studio project file has no text of its own here.
  if (pavo_ && r->parent.empty() && !IsTheme()) return false;
  const std::wstring& file = fileOfSide(*r, side);
  if (file.empty()) return false;
  // A missing or empty file reads as empty text, so a new record's text can
  // be typed and saved.
  if (std::optional<std::string> bytes = readDisk(file)) out = std::move(*bytes);
  // A base file viewed from a customer project is not the one saved there, so its time is not
  // noted. A time other than zero is what puts a record under the watch of MonitorPass.
  if (projectMode_ == Side::Base || side == Side::Delta) {
    if (std::optional<std::int64_t> t = plat::modificationTime(diskPath(file))) r->fileTime = *t;
  }
  return true;
}

bool CSourceRecordDoc::StoreText(const std::wstring& id, Side side, const std::string& text) {
  SourceDocRecord* r = find(id);
  if (r == nullptr || (side != Side::Base && side != Side::Delta)) return false;
  const std::wstring& file = fileOfSide(*r, side);
  const std::optional<std::string> disk = readDisk(file);
  // Text equal to the file is no edit, so the cache is emptied and the watch ends. A missing file
  // never counts as equal, so even empty text is kept and the file gets created by the next save.
  if (disk && *disk == text) {
    r->text.reset();
    r->fileTime = 0;
    return true;
  }
  r->text = text;
  // Remembers the state of the file the edit is based on, so that MonitorPass can notice a change
  // made outside meanwhile.
  if (std::optional<std::int64_t> t = plat::modificationTime(diskPath(file))) r->fileTime = *t;
  return true;
}

bool CSourceRecordDoc::WriteTexts(std::wstring* failedFile) {
  bool ok = true;
  for (SourceDocRecord& r : records_) {
    if (!r.text) continue;
    const std::wstring& file = fileOfSide(r, projectMode_);
    // Text without a file to go to stays cached and is not counted as a failure.
    if (file.empty()) continue;
    const std::optional<std::string> disk = readDisk(file);
    // A file that already holds the text is not written again, which keeps its modification time.
    if (disk && *disk == *r.text) {
      r.text.reset();
      r.fileTime = 0;
      continue;
    }
    if (!plat::writeFileAtomic(diskPath(file), *r.text)) {
      // The edit stays cached for the next save.
      if (ok && failedFile != nullptr) *failedFile = file;
      ok = false;
      continue;
    }
    r.text.reset();
    r.fileTime = 0;
  }
  return ok;
}

void CSourceRecordDoc::DropTexts() {
  for (SourceDocRecord& r : records_) {
    // Just the records with cached text are reset; one that was merely read keeps its time and
    // stays watched.
    if (!r.text) continue;
    r.text.reset();
    r.fileTime = 0;
  }
}

// ---- save -----------------------------------------------------------------------------------------

namespace {

// The change list as sync entries: the action, the ID, the value in the
// entry's `value` field (cut to it) and the side in text3's first unit.
template <typename Sync, std::size_t N>
std::vector<Sync> syncEntries(const std::vector<SourceChange>& changes, WCHAR (Sync::*value)[N]) {
  // The member pointer selects the field for the value, which differs between the theme and
  // view-definition structures, and its array length is deduced as the limit of the copy.
  std::vector<Sync> list(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    list[i] = {};
    list[i].action = changes[i].action;
    plat::copyToField(list[i].id, 256, changes[i].s1);
    plat::copyToField(list[i].*value, N, changes[i].s2);
    // The unit holds the side as a number, not as a character; an entry without a side goes
    // through the same conversion.
    list[i].text3[0] = static_cast<WCHAR>(SideNumber(changes[i].side));
  }
  return list;
}

}  // namespace

bool CSourceRecordDoc::sendChanges(CXResBase* root, const std::wstring& path, bool check) {
  // Another item than the document's own is a customer item following what
  // this base item took (or, first, saying whether it would).
  const std::uint32_t follows = path == nodePath_ ? 0 : check ? VKT_SYNC_FOLLOWS_BASE_CHECK : VKT_SYNC_FOLLOWS_BASE;
  // The whole change list goes out in one call, so the item gets the entries in the order of the
  // edits. The check request has no effect for the document's own item, whose flag is 0.
  if (IsTheme()) {
    return !VKT_FAILED(
        ThemeItem_syncRecord(root, path, theme_, syncEntries(changes_, &_VKT_THEME_SYNCINFO::value), follows));
  }
  return VDDItem_syncRecord(root, path, syncEntries(changes_, &_VKT_VDD_SYNCINFO::text1), follows) == VKT_SUCCESS;
}

void CSourceRecordDoc::ClearMarks() {
  for (SourceDocRecord& r : records_) r.modified = false;
}

std::optional<std::vector<std::wstring>> CSourceRecordDoc::customerThemeItems(CXResBase* root) const {
  std::vector<std::wstring> paths;
  const std::vector<std::wstring> parts = partsOf(nodePath_);
  // An empty list means that no item follows this one, while no value means that the groups could
  // not be read. Items under "system" have no followers here, although they count as base too.
  if (projectMode_ != Side::Base || parts.size() < 5 || !plat::equalsNoCase(parts[1], L"default")) return paths;
  std::vector<std::wstring> groups;
  if (VKT_FAILED(Solution_getChildrenName_Customer(root, groups))) return std::nullopt;
  for (const std::wstring& group : groups) {
    // The group replaces the second piece: for "\Solution\default\P\theme\T" and group G the path
    // is "\Solution\G\P\theme\T". Groups without such an item are passed over.
    const std::wstring path = L"\\Solution\\" + group + L"\\" + parts[2] + L"\\theme\\" + parts[4];
    _VKT_NODE_INFO info{};
    if (ThemeItem_getInfo(root, path, info)) paths.push_back(path);
  }
  return paths;
}

void CSourceRecordDoc::NoteMadeCopies(const std::vector<MadeCopy>& copies,
                                      const std::vector<plat::CreationJournal::Entry>& made) {
  // Two lists serve two purposes: the copies tell how to make the files again, the journal entries
  // tell which files and folders may be taken back.
  madeCopies_.insert(madeCopies_.end(), copies.begin(), copies.end());
  madeEntries_.insert(madeEntries_.end(), made.begin(), made.end());
}

void CSourceRecordDoc::TakeBackMadeCopies() {
  // Only what is still as it was made goes: a copy written again since
  // (its text edited and saved) stays.
  plat::removeCreated(madeEntries_);
  // The list of copies stays, which lets remakeCopies restore the files when the save is tried
  // again.
  madeEntries_.clear();
}

bool CSourceRecordDoc::remakeCopies(std::wstring* error) {
  // Remaining journal entries mean that the files have not been taken back, so nothing needs
  // making.
  if (madeCopies_.empty() || !madeEntries_.empty()) return true;
  plat::CreationJournal journal;
  for (const MadeCopy& copy : madeCopies_) {
    // A target that exists is left as it is and never overwritten; the copy call is told not to
    // replace a file either.
    if (plat::exists(copy.target)) continue;
    if (!plat::createDirectories(copy.target.substr(0, copy.target.rfind(L'/'))) ||
        !plat::copyFile(copy.source, copy.target, false)) {
      // A failure takes back what this pass made, so the next try starts from the same state.
      journal.takeBack();
      if (error != nullptr) *error = vkt::wformat(L"Can not copy the file to:\n\n%s", copy.target);
      return false;
    }
  }
  madeEntries_ = journal.handOver();
  return true;
}

bool CSourceRecordDoc::Save(CXResBase* root, std::wstring* error) {
  // When the own item took the list in an earlier save and a customer item failed, the question is
  // not put again: the work goes on with the customers still waiting.
  if (IsTheme() && !ownItemTookList_) {
    // Each customer item says whether it would follow before anything of
    // the base item is written: a refusal leaves every file as it was.
    const std::optional<std::vector<std::wstring>> customers = customerThemeItems(root);
    if (!customers) {
      if (error != nullptr) *error = L"Can not read the customer groups of the solution.";
      return false;
    }
    for (const std::wstring& path : *customers)
      if (!sendChanges(root, path, true)) {
        if (error != nullptr) error->clear();
        return false;
      }
  }
  std::wstring failed;
  // The texts go to disk before the model gets the list, and they stay written if a later step
  // fails. The modified marks are cleared at the very end, so a failed save still shows its
  // records as changed.
  if (!WriteTexts(&failed)) {
    if (error != nullptr) *error = vkt::wformat(L"Can not write the file:\n\n%s", failed);
    return false;
  }
  if (!remakeCopies(error)) return false;
  // A change list the model refused leaves no copy it would have named.
  const auto refused = [&] {
    TakeBackMadeCopies();
    if (error != nullptr) error->clear();
    return false;
  };
  if (IsTheme()) {
    if (!ownItemTookList_) {
      if (!sendChanges(root, nodePath_)) return refused();
      if (VKT_FAILED(ThemeItem_save(root, nodePath_))) {
        if (error != nullptr) error->clear();
        return false;
      }
      ownItemTookList_ = true;
      madeCopies_.clear();
      madeEntries_.clear();
      // Marks how much of the list the item has taken. Deleting a record needs this to tell an add
      // the model knows from one that is still waiting here.
      sentEntries_ = changes_.size();
      const std::optional<std::vector<std::wstring>> customers = customerThemeItems(root);
      if (!customers) {
        ownItemTookList_ = false;
        if (error != nullptr) *error = L"Can not read the customer groups of the solution.";
        return false;
      }
      pendingCustomers_ = *customers;
    }
    // On failure the flag and the waiting customers remain, so the next Save resumes with them. A
    // new edit in between resets both through addEntry, and the list then goes to every item
    // again.
    if (!syncCustomers(root, error)) return false;
    ownItemTookList_ = false;
  } else {
    if (!sendChanges(root, nodePath_)) return refused();
    // The model holds the list now: the copies are its records' files.
    madeCopies_.clear();
    madeEntries_.clear();
    // Cleared before the model's own save: if that fails, the next try must not send entries the
    // model already holds.
    changes_.clear();
    if (VDDItem_save(root, nodePath_) != VKT_SUCCESS) {
      if (error != nullptr) error->clear();
      return false;
    }
  }
  changes_.clear();
  sentEntries_ = 0;
  ClearMarks();
  return true;
}

bool CSourceRecordDoc::syncCustomers(CXResBase* root, std::wstring* error) {
  _VKT_NODE_INFO own{};
  // The files can be compared just when both node infos were read; otherwise the customer item is
  // treated as having a file of its own.
  const bool ownKnown = ThemeItem_getInfo(root, nodePath_, own);
  while (!pendingCustomers_.empty()) {
    const std::wstring path = pendingCustomers_.front();
    // A customer item of a project without a theme file of its own reads
    // this very file: the model loaded it again when the save wrote the
    // file, so it holds the changes already.
    _VKT_NODE_INFO info{};
    const bool sharesFile = ThemeItem_getInfo(root, path, info) && ownKnown && client::sameNodeFile(own, info);
    if (!sharesFile && (!sendChanges(root, path) || VKT_FAILED(ThemeItem_save(root, path)))) {
      const std::wstring line = client::reportCustomerNotWritten(own, info, path);
      if (error != nullptr) *error = line;
      return false;
    }
    // An item leaves the queue after it succeeded, so a failed one stays at the front and is the
    // first to be tried next time.
    pendingCustomers_.erase(pendingCustomers_.begin());
    if (onCustomerSynced) onCustomerSynced(path, changes_);
  }
  return true;
}

// ---- studio projects ------------------------------------------------------------------------------

int CSourceRecordDoc::ParsePavoProject(const std::wstring& file, std::vector<std::wstring>& out) {
  // Returns -1 when there is no file name or the document can't be loaded, and 0 otherwise, even
  // when no code file was found. The paths are appended to the caller's list.
  if (file.empty()) return -1;
  XmlDoc* doc = Solution_loadXmlFile(diskPath(file), 0, nullptr);
  if (doc == nullptr) return -1;
  XmlNodeList* list = nullptr;
  long count = 0;
  if (XmlDom_selectNodesQuiet(doc, L"/*/ItemGroup/Compile", &list, &count)) {
    const std::wstring native = diskPath(file);
    const std::size_t slash = native.rfind(L'/');
    // Includes are relative to the project file, so its folder is put before them: "src\x.cs" in
    // "/p/a.proj" becomes "/p/src/x.cs". A bare file name stands for the current folder.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring(L".") : native.substr(0, slash);
    for (long i = 0; i < count; ++i) {
      XmlNode* node = nullptr;
      if (!XmlDom_getListItem(list, i, &node)) continue;
      std::wstring include, subType;
      XmlNode* sub = nullptr;
      // Taken are just the entries marked with the sub type "Code", whatever its case, and with a
      // relative path; the others are passed over.
      const bool isCode = XmlDom_findChildByName(node, L"SubType", &sub) && XmlDom_getText(sub, subType) &&
                          plat::equalsNoCase(subType, L"Code");
      XmlDom_releaseNode(&sub);
      if (XmlDom_getAttribute(node, L"Include", include) && !include.empty() && isCode &&
          !plat::isAbsolutePath(plat::toNativeSeparators(include))) {
        out.push_back(plat::resolvePath(folder + L"/" + plat::toNativeSeparators(include)));
      }
      XmlDom_releaseNode(&node);
    }
    XmlDom_releaseList(&list);
  }
  XmlDom_releaseDoc(&doc);
  return 0;
}

void CSourceRecordDoc::addDorletRecords(const SourceDocRecord& record) {
  if (IsTheme()) return;
  // A customer project uses the record's delta project file when there is one and the base file
  // otherwise; a base project reads the base file.
  const std::wstring project = projectMode_ != Side::Base && !record.deltaFile.empty() ? record.deltaFile : record.baseFile;
  std::vector<std::wstring> files;
  if (ParsePavoProject(project, files) != 0) return;
  // Copied before the loop: the record passed in can be an element of the very vector that grows
  // below, and a reference to it would not survive a reallocation.
  const std::wstring parent = record.id;
  for (const std::wstring& f : files) {
    // The title is the file name up to its first dot, so "/p/src/main.view.cs" under record V gets
    // the ID "[V]_main".
    std::wstring title = f.substr(f.find_last_of(L"/\\") == std::wstring::npos ? 0 : f.find_last_of(L"/\\") + 1);
    title = title.substr(0, title.find(L'.'));
    SourceDocRecord d;
    d.id = L"[" + parent + L"]_" + title;
    d.parent = parent;
    d.baseFile = f;
    // Appended at the end, not sorted in. AddRecord passes over these records when it looks for a
    // neighbour to name to the model.
    records_.push_back(std::move(d));
  }
}

void CSourceRecordDoc::removeDorletRecords(const std::wstring& parent) {
  // Ordinary view-definition records have an empty parent, so without this test an empty argument
  // would remove them all.
  if (parent.empty()) return;
  records_.erase(std::remove_if(records_.begin(), records_.end(),
                                [&](const SourceDocRecord& r) { return r.parent == parent; }),
                 records_.end());
}

bool GlobalResourceFolder(CXResBase* root, std::optional<Side> side, bool vdf, std::wstring& folder, Side* usedSide) {
  _VKT_FILE_CONTEXT context{};
  if (root == nullptr || Project_getContext(root, context) != VKT_SUCCESS) return false;
  const std::wstring delta = plat::fromField(context.deltaFolder, 1024);
  // Without a requested side the delta side is taken if the global project has a delta folder,
  // else the base side. The choice is reported through usedSide, and the outputs stay untouched on
  // every failure.
  const Side kind = side.value_or(delta.empty() ? Side::Base : Side::Delta);
  std::wstring relative;
  if (VKT_FAILED(Project_getResBaseDirectory(root, kind, relative, 512))) return false;
  std::wstring absolute;
  if (!commMakeAbsolutePathW(kind == Side::Base ? plat::fromField(context.baseFolder, 1024) : delta, relative, absolute,
                             1024)) {
    return false;
  }
  // Trailing slashes are cut first so that the join gives exactly one: "/g/res/" becomes "/g/res"
  // and then "/g/res/vdf/". Without the vdf part the result has no slash at its end.
  folder = plat::toNativeSeparators(absolute);
  while (!folder.empty() && folder.back() == L'/') folder.pop_back();
  if (vdf) folder += L"/vdf/";
  if (usedSide != nullptr) *usedSide = kind;
  return true;
}

std::wstring RsPickerStartFolder(CXResBase* root) {
  _VKT_FILE_CONTEXT context{};
  if (root == nullptr || Project_getContext(root, context) != VKT_SUCCESS) return {};
  const std::wstring base = plat::toNativeSeparators(plat::fromField(context.baseFolder, 1024));
  const std::wstring mark = L"/proj/sc";
  const std::size_t at = base.find(mark);
  // A base folder outside such a tree has no start folder (a cut at a fixed
  // length would name some unrelated folder).
  if (at == std::wstring::npos) return {};
  // The cut is right after the mark: "/d/proj/sc/a/b" gives "/d/proj/sc". Just this tree is tested
  // for existence, not the subfolder that is added to it.
  const std::wstring tree = base.substr(0, at + mark.size());
  return plat::isDirectory(tree) ? tree + L"/application/mmi/app" : std::wstring();
}

bool IsInFolderNoCase(const std::wstring& folder, const std::wstring& path) {
  // Both sides get the same separators and the same case before the comparison, which is a plain
  // prefix test on characters. An empty folder therefore matches every path.
  const std::wstring f = plat::foldCase(plat::toNativeSeparators(folder));
  const std::wstring p = plat::foldCase(plat::toNativeSeparators(path));
  return p.size() >= f.size() && p.compare(0, f.size(), f) == 0;
}

bool EndsWithNoCase(const std::wstring& path, const std::wstring& suffix) {
  // This test also keeps the subtraction below from wrapping around. An empty suffix matches every
  // path.
  if (path.size() < suffix.size()) return false;
  return plat::equalsNoCase(path.substr(path.size() - suffix.size()), suffix);
}

// ---- monitor --------------------------------------------------------------------------------------

std::wstring MonitorQuestion(const std::wstring& id, const std::wstring& file) {
  return vkt::wformat(L"ID: %s\n%s has been modified.\n\nDo you want to reload this file?", id, file);
}

// One round over the watched records, asking about each file whose time differs from the noted
// one. A file whose time can't be read raises no question and stays watched.
void MonitorPass(CSourceRecordDoc& doc, const MonitorHooks& hooks) {
  // The IDs first: answering a question may change the records.
  std::vector<std::wstring> ids;
  for (const SourceDocRecord& r : doc.Records()) {
    if (r.fileTime != 0) ids.push_back(r.id);
  }
  for (const std::wstring& id : ids) {
    const SourceDocRecord* r = doc.Find(id);
    // An earlier answer in this round may have removed the record or ended its watch.
    if (r == nullptr || r->fileTime == 0) continue;
    const std::wstring file = doc.WatchedFile(*r);
    const std::optional<std::int64_t> t = hooks.stat(file);
    if (!t || *t == r->fileTime) continue;
    // Cleared before the question, so that one change is asked about once, even if another round
    // starts while the question is open. After a "no" the record is unwatched until its text is
    // loaded or stored again.
    const_cast<SourceDocRecord*>(r)->fileTime = 0;
    if (!hooks.ask(id, file)) continue;
    // Looked up again because records may have changed during the question. Without the cached
    // text, the next LoadText reads the new content from disk.
    if (const SourceDocRecord* again = doc.Find(id)) const_cast<SourceDocRecord*>(again)->text.reset();
    if (hooks.reload) hooks.reload(id);
  }
}

// ---- compile options ------------------------------------------------------------------------------

namespace {

MultiCOLookup sourceLookup(const CSourceRecordDoc& doc) {
  // The function holds a reference to the document and must not outlive it. An unknown ID returns
  // false and leaves the output as it was.
  return [&doc](const std::wstring& id, MultiCORecordOptions& out) {
    const SourceDocRecord* r = doc.Find(id);
    if (r == nullptr) return false;
    out.base = r->baseOptions;
    out.delta = r->deltaOptions;
    return true;
  };
}

}  // namespace

void BuildMultiEditUnits(const CSourceRecordDoc& doc, const std::vector<std::wstring>& projectOptions,
                         const std::deque<std::wstring>& ids,
                         const std::function<std::wstring(const std::wstring&)>& comment, MultiCOUnitMap& units) {
  // Uses the same mode and lookup as MultiEditChanges, so the units shown and the changes worked
  // out from them rest on the same option lists.
  BuildMultiCOUnits(MultiCOModeOf(doc.GetProjectMode()), projectOptions, ids, sourceLookup(doc), comment, units, false);
}

std::vector<MultiEditChange> MultiEditChanges(const CSourceRecordDoc& doc, const MultiCOUnitMap& units,
                                              const std::deque<std::wstring>& ids, bool keepOriginal) {
  std::vector<MultiEditChange> out;
  for (const MultiCOChange& c :
       MultiCOChanges(MultiCOModeOf(doc.GetProjectMode()), units, ids, keepOriginal, sourceLookup(doc))) {
    // Just a list is returned; the document stays unchanged. Each entry carries a change kind that
    // ChangeRecord accepts, with the option as its value.
    out.push_back({c.id, c.add ? SRC_CHANGE_ADD_OPTION : SRC_CHANGE_REMOVE_OPTION, c.option});
  }
  return out;
}

// ---- build one ------------------------------------------------------------------------------------

void FillBuildOneContext(_VKT_BUILD_CONTEXT& context, const std::wstring& vdfCusName, const std::wstring& id) {
  // Everything is zeroed first, so each field not set below is 0 or an empty text. The order
  // matters, as clearing later would wipe the values.
  std::memset(&context, 0, sizeof context);
  context.buildFlag = 1;
  context.link = 1;
  plat::copyToField(context.vdfCusName, 512, vdfCusName);
  plat::copyToField(context.oneResourceId, 256, id);
}

const BuildOneTexts& BuildOneTextsOf(SourceDocKind kind) {
  // The texts are built once and live until the program ends, so the returned reference stays
  // valid for the worker thread.
  static const BuildOneTexts vdd{L"Build one VDD...", L"====== Generate one VDD ======\r\n",
                                 L"Generate one VDD failed !\r\n", L"Generate one VDD succeeded !\r\n"};
  static const BuildOneTexts theme{L"Build one Theme...", L"====== Generate one Theme ======\r\n",
                                   L"Generate one Theme failed !\r\n", L"Generate one Theme succeeded !\r\n"};
  return kind == SourceDocKind::Theme ? theme : vdd;
}

int BuildOneWorker(ProgressThreadParam* p, SourceDocKind kind, const _VKT_BUILD_CONTEXT& context) {
  const BuildOneTexts& texts = BuildOneTextsOf(kind);
  auto line = [p](const wchar_t* text) {
    // The message window is optional: without it the lines are dropped and the work goes on.
    if (p->message != nullptr) p->message->postAppend(text, true);
  };
  line(texts.banner);
  line(L"Generating ...\r\n");
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  if (kind == SourceDocKind::Vdd) {
    // The callback leads to this thread's parameter block, so it is set just for the time of the
    // build and cleared right after, whatever the result.
    RegisterUICallback(p);
    result = Project_BuildOneVDF(Solution_rootNode(GetSolutionHandle()), context);
    Client_clearUICallback();
  }
  const bool ok = !VKT_FAILED(result);
  line(ok ? texts.succeeded : texts.failed);
  // Posted after the closing line and for success and failure alike, so that a waiting progress
  // window gets its end signal.
  if (p->progress != nullptr) p->progress->postDone(1);
  return ok ? 0 : -1;
}

}  // namespace vkt::ui
