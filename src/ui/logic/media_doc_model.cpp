// The melody and image documents without windows: records, change list,
// record-tab lists and the save.
#include "ui/logic/media_doc_model.h"

#include <algorithm>
#include <cwchar>

#include "client/client.h"
#include "client/client_comm.h"
#include "libcommon/str_util.h"
#include "platform/text.h"
#include "ui/logic/added_record_changes.h"
#include "ui/logic/ui_client.h"

namespace vkt::ui {

namespace {

std::wstring mediaCut(const std::wstring& text, std::size_t chars) { return text.substr(0, std::min(text.size(), chars)); }

// The client's sync records are filled through one shared layout: a 32-bit action followed at once
// by four WCHAR[256] texts. Both record types passed in must keep exactly that order and those
// sizes, because the fields are reached by offset and not by name.
template <typename Sync>
std::vector<Sync> toSync(const MediaChangeList& changes) {
  std::vector<Sync> out(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    Sync& s = out[i];
    s = {};
    s.action = changes[i].action;
    auto* fields = reinterpret_cast<WCHAR(*)[256]>(reinterpret_cast<std::uint8_t*>(&s) + sizeof(std::uint32_t));
    plat::copyToField(fields[0], 256, changes[i].t1);
    plat::copyToField(fields[1], 256, changes[i].t2);
    plat::copyToField(fields[2], 256, changes[i].t3);
    plat::copyToField(fields[3], 256, changes[i].t4);
  }
  return out;
}

// With `b` given, the two option lists are joined and checked as one, so a delta's options are
// judged together with those of its base.
bool isCompileOk(const std::deque<std::wstring>& a, const std::deque<std::wstring>* b = nullptr) {
  std::vector<std::wstring> all(a.begin(), a.end());
  if (b != nullptr) all.insert(all.end(), b->begin(), b->end());
  return commCheckCompileOptions(all);
}

// The client calls of a kind, over records in the common form.
struct MediaCalls {
  // `kind` picks the melody or the image call in each method, so the document code below needs no
  // second branch for the client calls.
  MediaKind kind;
  CXResBase* root;

  VKT_RESULT names(const std::wstring& path, std::vector<std::wstring>& ids) const {
    return kind == MediaKind::Melody ? MelodyItem_getRecordList(root, path, ids) : ImageItem_getRecordList(root, path, ids);
  }
  // Records that arrived are appended to `out` whatever the result code says; the caller has to
  // test the code before it uses them.
  VKT_RESULT all(const std::wstring& path, Side mode, std::vector<MediaRecordData>& out) const {
    if (kind == MediaKind::Melody) {
      std::deque<std::unique_ptr<CVKTMelodyRecord>> records;
      const VKT_RESULT r = MelodyItem_getRecordAll(root, path, mode, records);
      for (const auto& rec : records) out.push_back(MediaDataOf(*rec));
      return r;
    }
    std::deque<std::unique_ptr<CVKTImageRecord>> records;
    const VKT_RESULT r = ImageItem_getRecordAll(root, path, mode, records);
    for (const auto& rec : records) out.push_back(MediaDataOf(*rec));
    return r;
  }
  // `out` is written only when the call succeeds, so after a failure it still holds what the
  // caller put there.
  VKT_RESULT one(const std::wstring& path, const std::wstring& id, Side mode, MediaRecordData& out) const {
    if (kind == MediaKind::Melody) {
      CVKTMelodyRecord rec;
      const VKT_RESULT r = MelodyItem_getRecord(root, path, id, mode, &rec);
      if (!VKT_FAILED(r)) out = MediaDataOf(rec);
      return r;
    }
    CVKTImageRecord rec;
    const VKT_RESULT r = ImageItem_getRecord(root, path, id, mode, &rec);
    if (!VKT_FAILED(r)) out = MediaDataOf(rec);
    return r;
  }
  VKT_RESULT sync(const std::wstring& path, const MediaChangeList& changes, std::uint32_t follow) const {
    return kind == MediaKind::Melody ? MelodyItem_syncRecord(root, path, ToMelodySyncList(changes), follow)
                                     : ImageItem_syncRecord(root, path, ToImageSyncList(changes), follow);
  }
  VKT_RESULT save(const std::wstring& path) const {
    return kind == MediaKind::Melody ? MelodyItem_save(root, path) : ImageItem_save(root, path);
  }
  bool info(const std::wstring& path, _VKT_NODE_INFO& out) const {
    return kind == MediaKind::Melody ? MelodyItem_getInfo(root, path, out) : ImageItem_getInfo(root, path, out);
  }
  bool exists(const std::wstring& path) const {
    _VKT_NODE_INFO out{};
    return info(path, out);
  }
};

// A client record's values into one half of a document record (the type
// and type name are the caller's: their rules differ by use).
void takeHalf(const MediaRecordData& d, MediaHalf& h) {
  // Only the MediaHalf part of `d` is taken. The half's own type and type name are put back into
  // the copy first, because the final move would otherwise overwrite them.
  MediaHalf taken = d;
  taken.type = h.type;
  taken.typeName = std::move(h.typeName);
  h = std::move(taken);
}

MediaCalls callsOf(MediaKind kind, CXSolutionRoot* root) { return {kind, Solution_rootNode(root)}; }

// The text fields a record half keeps cut to their length, and the change
// each sends.
struct MediaTextField {
  int field;
  std::wstring MediaHalf::*member;
  std::size_t chars;
  std::uint32_t action;
};
// UpdateRecord's default branch looks a field up here, so a further plain text field needs just a
// row: the member it sets, the longest text kept and the action sent. Fields with side effects
// have their own case there.
const MediaTextField kMediaTextFields[] = {
    {MEDIA_FIELD_FILE, &MediaHalf::file, 511, SYNC_SET_FILE},
    {MEDIA_FIELD_TEXT_ID, &MediaHalf::textId, 255, SYNC_SET_TEXT_ID},
    {MEDIA_FIELD_DESCRIPTION, &MediaHalf::description, 1023, SYNC_SET_DESCRIPTION},
    {MEDIA_FIELD_CONVERT_FORMAT, &MediaHalf::convertFormat, 255, SYNC_SET_CONVERT_FORMAT},
};

bool readLabels(CXResBase* node, const std::wstring& category, std::vector<_VKT_LANG_LABELINFO>& labels) {
  // Both queries run before the results are combined, so a failure of the first does not keep the
  // second from being tried.
  const bool nt = LangCate_getLabelNTAll(node, category, labels) == VKT_SUCCESS;
  const bool common = LangCate_getLabelCommonAll(node, category, labels) == VKT_SUCCESS;
  return nt && common;
}

}  // namespace

// ---- helpers ----------------------------------------------------------------------------------------

namespace {
// Covers the members that both client record types have; what only images carry is added by the
// image overload of MediaDataOf.
template <typename ClientRecord>
MediaRecordData sharedDataOf(const ClientRecord& r) {
  MediaRecordData d;
  d.id = r.id;
  d.disabled = r.disabled;
  d.file = r.file;
  d.textId = r.text_id;
  d.description = r.description;
  d.compileOptions = r.compileOptions;
  d.type = static_cast<int>(r.type);
  d.clientMode = r.ec;
  return d;
}
}  // namespace

MediaRecordData MediaDataOf(const CVKTMelodyRecord& r) { return sharedDataOf(r); }

MediaRecordData MediaDataOf(const CVKTImageRecord& r) {
  MediaRecordData d = sharedDataOf(r);
  d.typeName = r.typeName;
  d.convertFormat = r.rd_flag;
  return d;
}

std::vector<_VKT_MELODY_SYNCINFO> ToMelodySyncList(const MediaChangeList& changes) {
  return toSync<_VKT_MELODY_SYNCINFO>(changes);
}

std::vector<_VKT_IMAGE_SYNCINFO> ToImageSyncList(const MediaChangeList& changes) {
  return toSync<_VKT_IMAGE_SYNCINFO>(changes);
}

// Answers the folders between the first folder named `word` and the file name, each followed by a
// backslash. With the word "melody", "res/melody/intro/a.mid" gives "intro\". The comparison is
// case-sensitive, and the answer is empty when no folder matches or the file lies directly in the
// matching one.
std::wstring MediaSubFolderOf(const std::wstring& file, const std::wstring& word) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : file) {
    if (c == L'/' || c == L'\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // `part` is now the file name; `parts` the folders.
  auto at = std::find(parts.begin(), parts.end(), word);
  if (at == parts.end()) return {};
  std::wstring out;
  // The pre-increment steps over the matching folder itself, so only the folders below it are
  // joined.
  for (++at; at != parts.end(); ++at) out += *at + L"\\";
  return out;
}

// Collects label ids from the global language category and from the item's project. A failed read
// counts only for the side whose check flag is set. A checked global failure returns before
// anything is added to `ids`, while a checked project failure still adds what was read and answers
// false.
bool MediaLabelIds(CXSolutionRoot* root, const std::wstring& itemNodePath, bool checkGlobal, bool checkProject,
                   std::vector<std::wstring>& ids) {
  CXResBase* node = Solution_rootNode(root);
  std::vector<_VKT_LANG_LABELINFO> labels;
  const std::wstring global = Path_getGlobalCategory(VKT_CATE_LANG);
  bool ok = readLabels(node, global, labels);
  if (!ok && checkGlobal) {
    LangCate_freeLabelList(labels);
    return false;
  }
  // An unchecked global failure is forgotten here, so from now on the answer depends on the
  // project's labels alone.
  ok = true;
  const std::wstring project = commGetStrippedPath(itemNodePath, 2) + L"\\lang";
  // When the project's category is the global one it has been read already, and a second read is
  // skipped.
  if (project != global) ok = readLabels(node, project, labels) || !checkProject;
  LangCate_freeLabelList(labels);
  for (const _VKT_LANG_LABELINFO& label : labels) ids.push_back(plat::fromField(label.id, 256));
  return ok;
}

// ---- the document -----------------------------------------------------------------------------------

CXMediaDocModel::CXMediaDocModel(MediaKind kind) : kind_(kind) {}

// The registry holds plain pointers, so a document has to leave it before it dies; SyncOpenViews
// would otherwise call into a destroyed object.
CXMediaDocModel::~CXMediaDocModel() { MediaDocRegistry::Remove(this); }

// Sets the path and the item kind that loading and saving depend on, so it comes before
// LoadRecords. It reads no records itself.
void CXMediaDocModel::Open(const std::wstring& nodePath) {
  nodePath_ = nodePath;
  itemKind_ = commIsBaseGroupPath(nodePath) ? kMediaItemBase : kMediaItemCustomer;
  MediaDocRegistry::Add(this);
}

// Serves both as the category part of a node path (customerItems) and as the folder looked for in
// a record's file path (GetRecordList).
const wchar_t* CXMediaDocModel::word() const { return kind_ == MediaKind::Melody ? L"melody" : L"image"; }

// The upper bound of the fields UpdateRecord accepts for this kind. It relies on the numeric order
// of the MEDIA_FIELD values, so a field added in between changes what is accepted.
int CXMediaDocModel::lastField() const {
  return kind_ == MediaKind::Melody ? MEDIA_FIELD_MOVE : MEDIA_FIELD_CONVERT_FORMAT;
}

// The index holds plain pointers to records owned by `records_`. They stay valid while the list is
// reordered because only the unique_ptrs move, but removing or renaming a record must update the
// index as well.
CXMediaDocModel::Record* CXMediaDocModel::find(const std::wstring& id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}

const VKT_MEDIA_DOCRECORD* CXMediaDocModel::FindRecord(const std::wstring& id) const { return find(id); }

std::vector<std::wstring> CXMediaDocModel::Ids() const {
  std::vector<std::wstring> out;
  for (const auto& r : records_) out.push_back(r->ID);
  return out;
}

// Compares addresses, not ids. With nullptr it finds the slot whose record was just moved out,
// which is how UpdateRecord removes the emptied slot.
std::deque<std::unique_ptr<VKT_MEDIA_DOCRECORD>>::iterator CXMediaDocModel::position(const Record* r) {
  return std::find_if(records_.begin(), records_.end(), [&](const auto& p) { return p.get() == r; });
}

// Inserts before the first record with a greater id, so "B" goes between "A" and "C". It reads the
// id of the records it passes, so no emptied slot may be in the list when it is called.
void CXMediaDocModel::insertOrdered(std::unique_ptr<Record> r) {
  auto where = std::find_if(records_.begin(), records_.end(), [&](const auto& p) { return p->ID > r->ID; });
  records_.insert(where, std::move(r));
}

void CXMediaDocModel::append(std::uint32_t action, const std::wstring& t1, const std::wstring& t2,
                             std::optional<Side> mode) {
  // The entry carries the side's number as text; none for a change of no side.
  changes_.push_back({action, t1, t2, {}, mode ? std::to_wstring(SideNumber(*mode)) : std::wstring()});
  // Every change marks the document (the views need not remember to).
  if (!modified_) SetModified(true);
}

void CXMediaDocModel::SetModified(bool modified) {
  modified_ = modified;
  if (onModified) onModified(modified);
}

bool CXMediaDocModel::readStartCodes(CXSolutionRoot* root) {
  startCodes_.clear();
  return !VKT_FAILED(ImageItem_getStartCodeList(Solution_rootNode(root), nodePath_, startCodes_));
}

// Rebuilds the records from the client's model; the change list and the modified flag are not
// touched. If the name query fails the old records are still there, but a failure in a later query
// leaves the document with none.
bool CXMediaDocModel::LoadRecords(CXSolutionRoot* root) {
  const MediaCalls calls = callsOf(kind_, root);
  // Image answers pass on any success code, melody answers only on VKT_SUCCESS.
  auto failed = [&](VKT_RESULT r) { return kind_ == MediaKind::Image ? VKT_FAILED(r) : r != VKT_SUCCESS; };
  if (kind_ == MediaKind::Image && !readStartCodes(root)) return false;
  std::vector<std::wstring> names;
  if (failed(calls.names(nodePath_, names))) return false;
  records_.clear();
  index_.clear();
  std::vector<MediaRecordData> base, delta;
  if (failed(calls.all(nodePath_, Side::Base, base))) return false;
  if (itemKind_ == kMediaItemCustomer && failed(calls.all(nodePath_, Side::Delta, delta))) return false;
  // The maps point into `base` and `delta`, so neither vector may grow from here on. If an id
  // occurs twice, its first record is kept.
  std::map<std::wstring, const MediaRecordData*> baseById, deltaById;
  for (const MediaRecordData& d : base) baseById.emplace(d.id, &d);
  for (const MediaRecordData& d : delta) deltaById.emplace(d.id, &d);
  // One side's values into its half; the type and its name serve both halves.
  const auto takeSide = [](Record& r, const MediaRecordData& d, MediaHalf& half) {
    takeHalf(d, half);
    r.base.type = r.delta.type = d.type;
    r.base.typeName = r.delta.typeName = d.typeName;
  };
  // The order of `names` becomes the order of the document. For each name the base side is taken
  // first and the delta second, so where both exist the delta decides the disabled flag, the type
  // and the type name.
  for (const std::wstring& name : names) {
    auto r = std::make_unique<Record>();
    // The stored id is cut to 255 characters, but the lookups below use the full name as the
    // client gave it.
    r->ID = mediaCut(name, 255);
    if (auto it = baseById.find(name); it != baseById.end()) {
      r->disabled = it->second->disabled;
      takeSide(*r, *it->second, r->base);
    }
    if (auto it = deltaById.find(name); it != deltaById.end()) {
      r->disabled = it->second->disabled;
      takeSide(*r, *it->second, r->delta);
    }
    // The item's queries leave out a base record its customer project
    // switched off; such a name is the disabled base record, so the editor can
    // show it as such and offer enabling it again. Its base half (type,
    // file) is the default project's record, so it stays in its type folder.
    if (itemKind_ == kMediaItemCustomer && baseById.count(name) == 0 && deltaById.count(name) == 0) {
      r->disabled = 1;
      MediaRecordData b;
      if (!VKT_FAILED(calls.one(defaultItemPath(), name, Side::Base, b))) takeSide(*r, b, r->base);
    }
    Record* raw = r.get();
    records_.push_back(std::move(r));
    index_[raw->ID] = raw;
  }
  return true;
}

// Swaps the group part of the node path for "default" and keeps project, category and item:
// "\Solution\G\P\melody\I" becomes "\Solution\default\P\melody\I".
std::wstring CXMediaDocModel::defaultItemPath() const {
  std::wstring project, category, item;
  commGetPathPartW(nodePath_, 3, project);
  commGetPathPartW(nodePath_, 4, category);
  commGetPathPartW(nodePath_, 5, item);
  return L"\\Solution\\default\\" + project + L"\\" + category + L"\\" + item;
}

// Leaves the change list and the modified flag alone, so changes not yet saved are still pending
// afterwards.
bool CXMediaDocModel::ClearRecords() {
  records_.clear();
  index_.clear();
  startCodes_.clear();
  return true;
}

// Builds one path-like name per listed record, from type folder, subfolder and id, along with the
// state to show. A melody "M1" of type 2 whose file lies in "melody/intro" becomes "2.
// Predefine\intro\M1". Entries are appended to `out`, and Side::Both is refused.
bool CXMediaDocModel::GetRecordList(CXSolutionRoot* root, std::vector<DeltaListRecord>& out, Side mode,
                                    const std::optional<std::wstring>& filter) {
  if (mode == Side::Both) return false;
  if (kind_ == MediaKind::Image && !readStartCodes(root)) return false;
  for (const auto& p : records_) {
    const Record& r = *p;
    if (filter) {
      // The filter "*" selects the modified records; other text has to occur somewhere in the id,
      // with case respected.
      if (*filter == L"*") {
        if (!r.modified) continue;
      } else if (r.ID.find(*filter) == std::wstring::npos) {
        continue;
      }
    }
    std::wstring folder;
    if (kind_ == MediaKind::Melody) {
      static const wchar_t* const kFolders[] = {L"1. System", L"2. Predefine", L"3. Theme"};
      // A type outside 1 to 3 leaves the folder empty, and the entry then starts with the
      // backslash added below.
      if (r.delta.type >= 1 && r.delta.type <= 3) folder = kFolders[r.delta.type - 1];
    } else {
      for (const auto& [name, code] : startCodes_) {
        if (name == r.base.typeName) {
          folder = std::to_wstring(code) + L". " + name;
          break;
        }
      }
    }
    folder += L"\\";
    const int state = GetRecordState(r.ID);
    // The base list leaves out pure deltas, the delta list leaves out records that exist only as
    // base, and the active list leaves out disabled ones.
    if ((mode == Side::Base && state == MEDIA_STATE_PURE_DELTA) || (mode == Side::Delta && state == MEDIA_STATE_BASE) ||
        (mode == Side::Active && state == MEDIA_STATE_DISABLED_BASE)) {
      continue;
    }
    std::wstring source;
    std::uint32_t entryState = 0;
    if (mode == Side::Base || (mode == Side::Active && state == MEDIA_STATE_BASE)) {
      source = r.base.file;
      entryState = isCompileOk(r.base.compileOptions) ? MEDIA_STATE_BASE : MEDIA_STATE_BASE_OFF;
    } else {
      // Disabling clears the delta's file, so a disabled record in the delta list takes its
      // subfolder from the base file instead.
      source = mode == Side::Delta && state == MEDIA_STATE_DISABLED_BASE ? r.base.file : r.delta.file;
      entryState = isCompileOk(r.base.compileOptions, &r.delta.compileOptions) ? MEDIA_STATE_DELTA_ON_BASE
                                                                                 : MEDIA_STATE_DELTA_OFF;
    }
    out.push_back({folder + MediaSubFolderOf(source, word()) + r.ID, entryState});
  }
  return true;
}

// Blanks each entry but keeps the length of the list.
bool CXMediaDocModel::FreeRecordList(std::vector<DeltaListRecord>& list) const {
  for (DeltaListRecord& entry : list) entry = {};
  return true;
}

// Copies the document's own values, changes not yet saved included. Compile options are appended
// to those already in `out`, so pass a new record to get just this one's options.
bool CXMediaDocModel::GetRecord(const std::wstring& id, VKT_MEDIA_DOCRECORD& out) const {
  const Record* r = find(id);
  if (r == nullptr) return false;
  out.ID = r->ID;
  out.disabled = r->disabled;
  auto copyHalf = [](const MediaHalf& from, MediaHalf& to) {
    to.file = from.file;
    to.type = from.type;
    to.textId = from.textId;
    to.description = from.description;
    to.clientMode = from.clientMode;
    to.convertFormat = from.convertFormat;
    to.compileOptions.insert(to.compileOptions.end(), from.compileOptions.begin(), from.compileOptions.end());
  };
  copyHalf(r->base, out.base);
  copyHalf(r->delta, out.delta);
  out.base.typeName = r->base.typeName;
  return true;
}

// Asks the client's model for the item at `itemPath` and bypasses the document's records. Whether
// a delta is read depends on the kind of this document, not on that path.
bool CXMediaDocModel::ReadModelRecord(CXSolutionRoot* root, const std::wstring& itemPath, const std::wstring& id,
                                      VKT_MEDIA_DOCRECORD& out) const {
  const MediaCalls calls = callsOf(kind_, root);
  MediaRecordData base, delta;
  if (VKT_FAILED(calls.one(itemPath, id, Side::Base, base))) return false;
  if (itemKind_ == kMediaItemCustomer && VKT_FAILED(calls.one(itemPath, id, Side::Delta, delta))) return false;
  // Reset only after both queries have succeeded, so a failure leaves `out` as it was.
  out = {};
  out.ID = id;
  out.disabled = base.disabled;
  takeHalf(base, out.base);
  out.base.type = base.type;
  out.base.typeName = base.typeName;
  if (itemKind_ == kMediaItemCustomer) {
    // For a customer item the delta's flag replaces the base's, the same precedence as in
    // LoadRecords.
    out.disabled = delta.disabled;
    takeHalf(delta, out.delta);
    out.delta.type = delta.type;
  }
  return true;
}

// A base record must be new, while a delta may be new or laid over an existing record. The record
// is stored first, then an add entry gives its place, and UpdateRecord queues one entry per field.
// A delta over an existing record gets no add entry, just the field entries.
bool CXMediaDocModel::AddRecord(Side mode, const MediaRecordData& data) {
  const std::wstring id = mediaCut(data.id, 255);
  Record* existing = find(id);
  bool fresh = false;
  if (mode == Side::Base) {
    if (existing != nullptr) return false;
    auto r = std::make_unique<Record>();
    r->ID = id;
    r->base.file = mediaCut(data.file, 511);
    r->base.type = data.type;
    r->base.textId = mediaCut(data.textId, 255);
    r->base.description = mediaCut(data.description, 1023);
    r->base.clientMode = data.clientMode;
    // GetRecordList picks the melody folder by the delta's type, so a base record needs it set
    // here too.
    r->delta.type = data.type;
    if (kind_ == MediaKind::Image) {
      r->base.typeName = mediaCut(data.typeName, 255);
      r->base.convertFormat = mediaCut(data.convertFormat, 255);
    }
    insertOrdered(std::move(r));
    fresh = true;
  } else if (mode == Side::Delta) {
    if (existing == nullptr) {
      auto r = std::make_unique<Record>();
      r->ID = id;
      r->base.type = data.type;
      // A pure delta is listed under its type folder at once, as the item
      // files it under the type it was added with.
      if (kind_ == MediaKind::Image) r->base.typeName = mediaCut(data.typeName, 255);
      existing = r.get();
      insertOrdered(std::move(r));
      fresh = true;
    }
    // GetRecordState tests this flag first, so without the reset the new delta would go on showing
    // as a disabled base.
    existing->disabled = 0;
    existing->delta.file = mediaCut(data.file, 511);
    existing->delta.type = data.type;
    existing->delta.textId = mediaCut(data.textId, 255);
    existing->delta.description = mediaCut(data.description, 1023);
    existing->delta.clientMode = data.clientMode;
    if (kind_ == MediaKind::Image) existing->delta.convertFormat = mediaCut(data.convertFormat, 255);
  } else {
    return false;
  }
  auto at = std::find_if(records_.begin(), records_.end(), [&](const auto& p) { return p->ID == id; });
  Record* record = at->get();
  if (fresh) {
    index_[id] = record;
    // Positions are sent relative to a neighbour. "B" added after "A" queues ADD_AFTER with "A"
    // and "B". As the new first record it queues ADD_BEFORE with the following id and "B", the
    // former being empty when "B" is the only record.
    if (at == records_.begin()) {
      auto next = std::next(at);
      append(SYNC_ADD_BEFORE, next == records_.end() ? std::wstring() : (*next)->ID, id, mode);
    } else {
      append(SYNC_ADD_AFTER, (*std::prev(at))->ID, id, mode);
    }
  }
  record->modified = 1;
  UpdateRecord(id, mode, MEDIA_FIELD_FILE, data.file);
  // Has to come before the text id: setting the type can empty the text id, and the next call then
  // puts the wanted one back.
  UpdateRecord(id, mode, MEDIA_FIELD_TYPE, kind_ == MediaKind::Melody ? std::to_wstring(data.type) : data.typeName);
  UpdateRecord(id, mode, MEDIA_FIELD_TEXT_ID, data.textId);
  UpdateRecord(id, mode, MEDIA_FIELD_DESCRIPTION, data.description);
  if (kind_ == MediaKind::Image) UpdateRecord(id, mode, MEDIA_FIELD_CONVERT_FORMAT, data.convertFormat);
  UpdateRecord(id, mode, MEDIA_FIELD_CLIENT_MODE, data.clientMode != 0 ? kMediaClientModeOn : L"");
  return true;
}

// `options` tells a removal, which drops the compile options too, from a switch on or off, which
// keeps them. The type falls back to the base's so that the record stays in a type folder.
void CXMediaDocModel::clearDelta(Record& r, bool options) {
  r.delta.file.clear();
  r.delta.textId.clear();
  r.delta.description.clear();
  r.delta.type = r.base.type;
  if (options) r.delta.compileOptions.clear();
}

// Removing the base side drops the whole record, with its delta. Removing the delta side only
// clears that half when a base exists and drops the record when it was a pure delta; in other
// states it is refused and nothing changes.
bool CXMediaDocModel::RemoveRecord(const std::wstring& id, Side mode) {
  Record* r = find(id);
  if (r == nullptr) return false;
  // The pointer `r` is dead once this has run, so the code after it works with `id` alone.
  auto drop = [&] {
    index_.erase(id);
    records_.erase(position(r));
  };
  if (mode == Side::Base) {
    drop();
  } else if (mode == Side::Delta) {
    const int state = GetRecordState(id);
    if (state == MEDIA_STATE_DELTA_ON_BASE) {
      clearDelta(*r, true);
      if (kind_ == MediaKind::Image) {
        r->delta.typeName.clear();
        r->delta.convertFormat.clear();
      }
    } else if (state == MEDIA_STATE_PURE_DELTA) {
      drop();
    } else {
      return false;
    }
  } else {
    return false;
  }
  // When the pending entries of the added record could be dropped, no remove entry is queued.
  // Nothing went through append then, so the document is marked as modified here.
  if (dropAddedRecord(id, mode)) {
    if (!modified_) SetModified(true);
  } else {
    append(SYNC_REMOVE, id, {}, mode);
  }
  return true;
}

bool CXMediaDocModel::dropAddedRecord(const std::wstring& id, Side mode) {
  // The entries an item took are in the model now: they stay.
  std::size_t sent = 0;
  // Takes the furthest count of all items: if the own item took 4 entries and a customer item 2,
  // the first 4 must not be dropped.
  for (const auto& [path, count] : synced_) sent = std::max(sent, count);
  const ChangeActionCodes codes{SYNC_ADD_BEFORE, SYNC_ADD_AFTER, SYNC_REMOVE, SYNC_SET_ID, SYNC_MOVE_AFTER, true};
  return DropAddedRecord(
      changes_, codes, [](MediaChange& c) -> std::wstring& { return c.t1; },
      [](MediaChange& c) -> std::wstring& { return c.t2; },
      [](const MediaChange& c) { return SideFromNumber(std::wcstol(c.t4.c_str(), nullptr, 10)); }, id, mode, sent);
}

// Applies one change to a half and queues one entry for it; a side other than Base means the delta
// half. Every path that returns false does so before it changes or queues anything.
bool CXMediaDocModel::UpdateRecord(const std::wstring& id, Side mode, int field, const std::wstring& value) {
  Record* r = find(id);
  if (r == nullptr || field < MEDIA_FIELD_ID || field > lastField()) return false;
  MediaHalf& half = mode == Side::Base ? r->base : r->delta;
  std::uint32_t action = 0;
  std::wstring t1 = id;
  std::wstring t2 = value;
  Record* touched = r;
  switch (field) {
    case MEDIA_FIELD_ID: {
      // Ids are the keys of the index, so a name already in use is refused, the record's own
      // current id included.
      if (index_.count(value) != 0) return false;
      auto owned = std::move(*position(r));
      // Moving the pointer out left an empty slot, which has to go before insertOrdered runs
      // because that reads the id of the records it passes. The renamed record may land at another
      // place in the list.
      records_.erase(position(nullptr));
      index_.erase(id);
      owned->ID = value;
      index_[value] = owned.get();
      insertOrdered(std::move(owned));
      action = SYNC_SET_ID;
      break;
    }
    case MEDIA_FIELD_TYPE:
      if (kind_ == MediaKind::Melody) {
        const int type = static_cast<int>(std::wcstol(value.c_str(), nullptr, 10));
        // The nested call queues its own entry, so clearing the text id goes out ahead of the type
        // change.
        if (type == MEDIA_TYPE_SYSTEM || type == MEDIA_TYPE_THEME) UpdateRecord(id, mode, MEDIA_FIELD_TEXT_ID, {});
        half.type = type;
      } else if (r->base.typeName != kImageInstallType) {
        UpdateRecord(id, mode, MEDIA_FIELD_TEXT_ID, {});
      }
      action = SYNC_SET_TYPE;
      break;
    case MEDIA_FIELD_CLIENT_MODE:
      // Any non-empty value means on; the entry then carries kMediaClientModeOn and not the text
      // passed in.
      half.clientMode = value.empty() ? 0 : 1;
      t2 = value.empty() ? L"" : kMediaClientModeOn;
      action = SYNC_SET_CLIENT_MODE;
      break;
    case MEDIA_FIELD_ADD_OPTION:
      half.compileOptions.push_back(value);
      action = SYNC_ADD_OPTION;
      break;
    case MEDIA_FIELD_REMOVE_OPTION: {
      auto it = std::find(half.compileOptions.begin(), half.compileOptions.end(), value);
      // An option the half does not have changes nothing here, but the entry is still queued. Of
      // duplicates, only the first is removed.
      if (it != half.compileOptions.end()) half.compileOptions.erase(it);
      action = SYNC_REMOVE_OPTION;
      break;
    }
    case MEDIA_FIELD_MOVE: {
      // An anchor that names no other record moves nothing: the record must
      // never leave the list.
      auto anchor = std::find_if(records_.begin(), records_.end(),
                                 [&](const auto& p) { return p.get() != r && plat::equalsNoCase(p->ID, value); });
      if (anchor == records_.end()) return false;
      // Kept as a record pointer because erasing from the deque below invalidates the iterator.
      // The anchor's position is then looked up again: moving "A" behind "C" in A, B, C gives B,
      // C, A.
      const Record* anchorRecord = anchor->get();
      auto owned = std::move(*position(r));
      records_.erase(position(nullptr));
      records_.insert(std::next(position(anchorRecord)), std::move(owned));
      action = SYNC_MOVE_AFTER;
      break;
    }
    default: {
      const auto row = std::find_if(std::begin(kMediaTextFields), std::end(kMediaTextFields),
                                    [&](const MediaTextField& f) { return f.field == field; });
      if (row == std::end(kMediaTextFields)) return false;
      half.*(row->member) = mediaCut(value, row->chars);
      action = row->action;
      break;
    }
  }
  touched->modified = 1;
  append(action, t1, t2, mode);
  return true;
}

bool CXMediaDocModel::EnableRecord(const std::wstring& id) { return switchBase(id, false); }

bool CXMediaDocModel::DisableRecord(const std::wstring& id) { return switchBase(id, true); }

// Switching either way clears the delta's texts but keeps its compile options, so a record
// switched on again starts from its base. The entry names no side.
bool CXMediaDocModel::switchBase(const std::wstring& id, bool disable) {
  Record* r = find(id);
  if (r == nullptr) return false;
  r->disabled = disable ? 1 : 0;
  clearDelta(*r, false);
  r->modified = 1;
  append(disable ? SYNC_DISABLE : SYNC_ENABLE, id, {}, std::nullopt);
  return true;
}

int CXMediaDocModel::IsRecordModified(const std::wstring& id) const {
  const Record* r = find(id);
  return r == nullptr ? 0 : r->modified;
}

// A disabled record counts as delta although its delta file is empty.
std::optional<Side> CXMediaDocModel::GetRecordMode(const std::wstring& id) const {
  const Record* r = find(id);
  if (r == nullptr) return std::nullopt;
  return !r->delta.file.empty() || r->disabled != 0 ? Side::Delta : Side::Base;
}

// Whether a half exists is judged by its file alone: a record with a base file and only a
// description in its delta is still MEDIA_STATE_BASE. The disabled flag goes before both files.
int CXMediaDocModel::GetRecordState(const std::wstring& id) const {
  const Record* r = find(id);
  if (r == nullptr) return MEDIA_STATE_NONE;
  if (r->disabled != 0) return MEDIA_STATE_DISABLED_BASE;
  const bool delta = !r->delta.file.empty();
  const bool base = !r->base.file.empty();
  if (delta && base) return MEDIA_STATE_DELTA_ON_BASE;
  if (delta) return MEDIA_STATE_PURE_DELTA;
  if (base) return MEDIA_STATE_BASE;
  return MEDIA_STATE_NONE;
}

bool CXMediaDocModel::GetLabelList(CXSolutionRoot* root, std::vector<std::wstring>& ids) const {
  return MediaLabelIds(root, nodePath_, true, true, ids);
}

// Appends to `out`, and only after the query has succeeded.
bool CXMediaDocModel::GetOptionMakList(CXSolutionRoot* root, std::list<std::wstring>& out) const {
  std::vector<std::wstring> list;
  if (Project_getOptionMakList(Solution_rootNode(root), list, Path_getSystemGlobal()) != VKT_SUCCESS) return false;
  out.insert(out.end(), list.begin(), list.end());
  return true;
}

bool CXMediaDocModel::GetCOInputComment(CXSolutionRoot* root, const std::wstring& option, std::wstring& out) const {
  return Project_getCOInputComment(Solution_rootNode(root), option, out) == VKT_SUCCESS;
}

// ---- the save ---------------------------------------------------------------------------------------

bool CXMediaDocModel::sendTo(CXSolutionRoot* root, const std::wstring& path, bool check) {
  std::size_t& done = synced_[path];
  if (done >= changes_.size()) return true;
  const MediaChangeList rest(changes_.begin() + static_cast<std::ptrdiff_t>(done), changes_.end());
  // Another item than the document's own is a customer item following what
  // this base item took (or, first, saying whether it would).
  const std::uint32_t follow = path == nodePath_ ? 0 : check ? VKT_SYNC_FOLLOWS_BASE_CHECK : VKT_SYNC_FOLLOWS_BASE;
  if (callsOf(kind_, root).sync(path, rest, follow) != VKT_SUCCESS) return false;
  if (!check) done = changes_.size();
  return true;
}

// Runs in stages that can be resumed: ask the customer items, send to the own item, write it, then
// bring the customer items and open documents up to date. A failure keeps the change list, the
// counts and `ownSaved_`, so the next Save goes on where this one stopped.
bool CXMediaDocModel::Save(CXSolutionRoot* root) {
  if (!modified_) return true;
  std::wstring group, project;
  commGetPathPartW(nodePath_, 2, group);
  commGetPathPartW(nodePath_, 3, project);
  // Only a base item of the "default" group passes its changes on to customer items.
  const bool replays = itemKind_ == kMediaItemBase && plat::equalsNoCase(group, L"default");
  const std::size_t before = synced_[nodePath_];
  if (replays && before < changes_.size()) {
    // Each customer item says whether it would follow before the own item
    // takes anything: a refusal leaves every file as it was.
    for (const std::wstring& path : customerItems(root, project))
      if (!sendTo(root, path, true)) return false;
  }
  // Nothing is left to send when a repeated save has no new changes, or when removing an added
  // record emptied the list. In the second case the file is still written below.
  if (before < changes_.size()) {
    if (!sendTo(root, nodePath_)) return false;
    // The item has taken new changes, so a write done by an earlier attempt no longer counts.
    ownSaved_ = false;
    // Records whose file was set are read back from the item, so the document shows what it
    // stored. Starting at `before` skips entries handled by an earlier attempt.
    for (std::size_t i = before; i < changes_.size(); ++i) {
      if (changes_[i].action != SYNC_SET_FILE) continue;
      if (const std::optional<Side> side = SideFromNumber(std::wcstol(changes_[i].t4.c_str(), nullptr, 10)))
        RefreshRecords(root, {changes_[i].t1}, *side);
    }
  }
  if (!ownSaved_) {
    if (callsOf(kind_, root).save(nodePath_) != VKT_SUCCESS) return false;
    ownSaved_ = true;
  }
  if (replays && !SyncCustomerItems(root, project)) return false;
  for (auto& r : records_) r->modified = 0;
  changes_.clear();
  // The counts index the change list and have to be reset along with it; an old count of 5 would
  // make the next save skip its first five changes.
  synced_.clear();
  ownSaved_ = false;
  if (onSaved) onSaved();
  SetModified(false);
  return true;
}

// Ids the document does not have are skipped. A failed read stops the loop, and the records before
// it stay refreshed.
bool CXMediaDocModel::RefreshRecords(CXSolutionRoot* root, const std::vector<std::wstring>& ids, Side mode) {
  if (mode != Side::Base && mode != Side::Delta) return false;
  const MediaCalls calls = callsOf(kind_, root);
  for (const std::wstring& id : ids) {
    Record* r = find(id);
    if (r == nullptr) continue;
    MediaRecordData d;
    if (VKT_FAILED(calls.one(nodePath_, id, mode, d))) return false;
    r->modified = 0;
    r->disabled = d.disabled;
    // The document keeps its own type and type name; only the other values come from the client.
    takeHalf(d, mode == Side::Base ? r->base : r->delta);
  }
  return true;
}

// Lists the items of the same project and name in each customer group, leaving out groups that
// have no such item. If the groups cannot be read the list is empty.
std::vector<std::wstring> CXMediaDocModel::customerItems(CXSolutionRoot* root, const std::wstring& project) const {
  std::vector<std::wstring> paths;
  std::vector<std::wstring> groups;
  if (VKT_FAILED(Solution_getChildrenName_Customer(Solution_rootNode(root), groups))) return paths;
  std::wstring item;
  commGetPathPartW(nodePath_, 5, item);
  const MediaCalls calls = callsOf(kind_, root);
  _VKT_NODE_INFO own{};
  const bool ownKnown = calls.info(nodePath_, own);
  for (const std::wstring& group : groups) {
    const std::wstring path = L"\\Solution\\" + group + L"\\" + project + L"\\" + word() + L"\\" + item;
    _VKT_NODE_INFO info{};
    if (!calls.info(path, info)) continue;
    // An item of a project without an item file of its own reads this very
    // file: the model loads it again when the save writes the file.
    if (ownKnown && client::sameNodeFile(own, info)) continue;
    paths.push_back(path);
  }
  return paths;
}

// Items that already took all changes return from sendTo at once, so after a failure this can
// simply run again.
bool CXMediaDocModel::SyncCustomerItems(CXSolutionRoot* root, const std::wstring& project) {
  if (itemKind_ != kMediaItemBase) return false;
  for (const std::wstring& path : customerItems(root, project))
    if (!sendTo(root, path)) return false;
  std::wstring item;
  commGetPathPartW(nodePath_, 5, item);
  return SyncOpenViews(root, project, item);
}

// Updates the other open documents of the same kind, project and item, whatever their group. A
// document with onSyncRecords gets the whole change list, which is why Save clears it only
// afterwards; one without reloads its records. The first failure ends the loop.
bool CXMediaDocModel::SyncOpenViews(CXSolutionRoot* root, const std::wstring& project, const std::wstring& item) {
  for (CXMediaDocModel* other : MediaDocRegistry::Documents()) {
    if (other == this || other->kind_ != kind_) continue;
    std::wstring otherProject, otherItem;
    commGetPathPartW(other->nodePath_, 3, otherProject);
    commGetPathPartW(other->nodePath_, 5, otherItem);
    if (otherProject != project || otherItem != item) continue;
    const bool ok = other->onSyncRecords ? other->onSyncRecords(changes_)
                                         : other->ClearRecords() && other->LoadRecords(root);
    if (!ok) return false;
  }
  return true;
}

// ---- the open documents -----------------------------------------------------------------------------

namespace {
// A function-local static exists from the first call on, so documents can register without
// depending on the order in which globals are initialised.
std::vector<CXMediaDocModel*>& openDocs() {
  static std::vector<CXMediaDocModel*> docs;
  return docs;
}
}  // namespace

void MediaDocRegistry::Add(CXMediaDocModel* doc) {
  // Opening a document a second time must not list it twice, or it would be synchronised twice.
  if (std::find(openDocs().begin(), openDocs().end(), doc) == openDocs().end()) openDocs().push_back(doc);
}

void MediaDocRegistry::Remove(CXMediaDocModel* doc) { std::erase(openDocs(), doc); }

// Answers a copy, so a caller's loop is not disturbed when a document is opened or closed
// meanwhile.
std::vector<CXMediaDocModel*> MediaDocRegistry::Documents() { return openDocs(); }

}  // namespace vkt::ui
