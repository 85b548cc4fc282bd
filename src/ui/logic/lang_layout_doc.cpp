// The layout document, its save and the layout template images.
#include "ui/logic/lang_layout_doc.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "client/client.h"
#include "libcommon/comm_files.h"
#include "libcommon/imagekit.h"
#include "libcommon/lang_id.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/lang_editor_registry.h"

namespace vkt::ui {

namespace {

// Counts wchar_t units, not bytes. Text at or under the limit comes back whole, so with a limit of
// 255 a 300-character name keeps its first 255.
std::wstring cutText(const std::wstring& text, std::size_t chars) { return text.size() > chars ? text.substr(0, chars) : text; }

// Refuses only Side::Both. Side::Active passes, so a caller still has to resolve it to the base or
// the delta part.
bool validLayer(Side layer) { return layer != Side::Both; }

}  // namespace

Side LayoutEditModeOf(CXSolutionRoot* root) {
  auto context = std::make_unique<_VKT_FILE_CONTEXT>();
  *context = {};
  if (Project_getContext(Solution_rootNode(root), *context) != VKT_SUCCESS) return Side::Base;
  return context->deltaFolder[0] != 0 ? Side::Delta : Side::Base;
}

// ---- loading ------------------------------------------------------------------------------------

bool CXLangLayoutDocModel::OnLoadDocument(CXSolutionRoot* root, const std::wstring& nodePath) {
  // Load reads root_ and nodePath_, so both are set before it runs. The change list is emptied
  // whether or not the load worked, and the load's result is what the caller gets.
  root_ = root;
  nodePath_ = nodePath;
  editMode_ = LayoutEditModeOf(root);
  const bool loaded = Load();
  ClearChangeList();
  return loaded;
}

bool CXLangLayoutDocModel::Load() {
  CXResBase* node = Solution_rootNode(root_);
  // Shared by the two ID reads, which differ only in the client call. The IDs are copied into the
  // document's own strings before the label list is freed.
  const auto readIds = [&](auto call, std::vector<std::wstring>& ids) {
    std::vector<_VKT_LANG_LABELINFO> labels;
    if (call(node, nodePath_, labels) != VKT_SUCCESS) return;
    for (const _VKT_LANG_LABELINFO& l : labels) ids.push_back(plat::fromField(l.id, 256));
    LangCate_freeLabelList(labels);
  };
  readIds(LangCate_getLabelCommonAll, commonIds_);
  readIds(LangCate_getLabelNTAll, ntIds_);

  std::deque<_VKT_LANGLAYOUT_RECORD> records;
  if (LangCate_getLayoutRecords(node, nodePath_, records) != VKT_SUCCESS) {
    LangCate_freeLayoutRecords(records);
    return false;
  }
  for (const _VKT_LANGLAYOUT_RECORD& r : records) {
    auto layout = std::make_unique<CUILayout>();
    layout->name = plat::fromField(r.name, 256);
    layout->baseFont = plat::fromField(r.baseFont, 256);
    layout->deltaFont = plat::fromField(r.deltaFont, 256);
    // The pointer test sits in the loop condition, so a record with a row count but no width array
    // simply gets no rows. Widths are kept as decimal text, the form the row queries and edits
    // work with.
    for (std::uint32_t i = 0; i < r.baseRowCount && r.baseRowWidths != nullptr; ++i)
      layout->baseRows.push_back(std::to_wstring(r.baseRowWidths[i]));
    for (std::uint32_t i = 0; i < r.deltaRowCount && r.deltaRowWidths != nullptr; ++i)
      layout->deltaRows.push_back(std::to_wstring(r.deltaRowWidths[i]));
    // A name the model lists twice keeps its first entry: every name has one layout.
    if (layouts_.count(layout->name) != 0) continue;
    // names_ carries the order and layouts_ the data. Both must hold exactly the same names,
    // because GetLayoutNames uses what find returns for a listed name without a null check.
    names_.push_back(layout->name);
    // std::move is only a cast here. The pointer is handed over inside the assignment, after the
    // key has been read from layout->name.
    layouts_[layout->name] = std::move(layout);
  }
  LangCate_freeLayoutRecords(records);
  return true;
}

// Empties both halves of the layout store together. The string IDs, the change list and the
// modified flag are left as they are.
void CXLangLayoutDocModel::Clear() {
  layouts_.clear();
  names_.clear();
}

// ---- queries ------------------------------------------------------------------------------------

CUILayout* CXLangLayoutDocModel::find(const std::wstring& name) const {
  // The pointer is not owned by the caller. It stays good until the layout is deleted or the
  // document cleared, and a rename keeps it because the map node is moved rather than rebuilt.
  auto it = layouts_.find(name);
  return it == layouts_.end() ? nullptr : it->second.get();
}

bool CXLangLayoutDocModel::HasBase(const std::wstring& name) const {
  const CUILayout* l = find(name);
  return l != nullptr && l->HasBase();
}

bool CXLangLayoutDocModel::HasDelta(const std::wstring& name) const {
  const CUILayout* l = find(name);
  return l != nullptr && l->HasDelta();
}

std::optional<Side> CXLangLayoutDocModel::GetEditLayer(const std::wstring& name) const {
  const CUILayout* l = find(name);
  if (l == nullptr) return std::nullopt;
  return l->HasDelta() ? Side::Delta : Side::Base;
}

// A part exists when it has a font or at least one row. A base font plus one delta row gives
// LAYOUT_STATE_DELTA_ON_BASE, and a layout with nothing but a name reports LAYOUT_STATE_NONE, just
// like a missing one.
int CXLangLayoutDocModel::GetLayoutState(const std::wstring& name) const {
  const CUILayout* l = find(name);
  if (l == nullptr) return LAYOUT_STATE_NONE;
  if (l->HasBase()) return l->HasDelta() ? LAYOUT_STATE_DELTA_ON_BASE : LAYOUT_STATE_BASE;
  return l->HasDelta() ? LAYOUT_STATE_PURE_DELTA : LAYOUT_STATE_NONE;
}

std::size_t CXLangLayoutDocModel::GetLayoutNames(Side layer, std::vector<std::wstring>& out) const {
  out.clear();
  for (const std::wstring& name : names_) {
    const CUILayout* l = find(name);
    // Active takes every name, even a layout with neither part. Side::Both matches no case and
    // yields an empty list.
    if (layer == Side::Active || (layer == Side::Base && l->HasBase()) || (layer == Side::Delta && l->HasDelta()))
      out.push_back(name);
  }
  return out.size();
}

std::vector<LayoutStatusRow> CXLangLayoutDocModel::BuildStatusList(Side layer) const {
  std::vector<std::wstring> names;
  GetLayoutNames(layer, names);
  std::vector<LayoutStatusRow> out;
  for (const std::wstring& name : names) {
    // The state is looked up with the full name and only the shown name is cut. A row of the base
    // list reports the base state even when the layout also has a delta part.
    out.push_back({cutText(name, kLayoutChangeChars), layer == Side::Base ? LAYOUT_STATE_BASE : GetLayoutState(name)});
  }
  return out;
}

bool CXLangLayoutDocModel::GetFont(Side layer, const std::wstring& name, std::wstring& out) const {
  const CUILayout* l = find(name);
  if (l == nullptr || !validLayer(layer)) return false;
  // The active layer is chosen per layout, not per field. With base font "A", no delta font and
  // one delta row, the active font is the empty delta font and not "A". ModifyLayout picks the
  // font to change by the same rule.
  const bool delta = layer == Side::Delta || (layer == Side::Active && l->HasDelta());
  out = delta ? l->deltaFont : l->baseFont;
  return true;
}

// The rows a query of the layer reads (edit false) or a row edit changes
// (edit true: the active layer means the delta rows when there are any).
std::vector<std::wstring>* CXLangLayoutDocModel::rowsOf(Side layer, const std::wstring& name) const {
  CUILayout* l = find(name);
  if (l == nullptr || !validLayer(layer)) return nullptr;
  // The row queries and the row edits all resolve the layer here, so an index read with GetRow
  // names the same row in SetRow or DeleteRow when the layer is the same and no edit came between.
  if (layer == Side::Base) return &l->baseRows;
  if (layer == Side::Delta) return &l->deltaRows;
  return l->HasDelta() ? &l->deltaRows : &l->baseRows;
}

std::size_t CXLangLayoutDocModel::GetRowCount(Side layer, const std::wstring& name) const {
  const std::vector<std::wstring>* rows = rowsOf(layer, name);
  return rows == nullptr ? 0 : rows->size();
}

bool CXLangLayoutDocModel::GetRow(Side layer, const std::wstring& name, std::size_t index, std::wstring& out) const {
  const std::vector<std::wstring>* rows = rowsOf(layer, name);
  if (rows == nullptr || index >= rows->size()) return false;
  out = (*rows)[index];
  return true;
}

std::size_t CXLangLayoutDocModel::GetFontTypeList(std::deque<std::wstring>& out) const {
  std::deque<std::wstring> types;
  if (!FontCate_GetFontTypeList(Solution_rootNode(root_), {}, types)) return 0;
  // Appends to what the caller already has in out, while the return value counts only the types
  // added by this call. On a failed read out is untouched and the count is 0.
  out.insert(out.end(), types.begin(), types.end());
  return types.size();
}

// ---- edits --------------------------------------------------------------------------------------

void CXLangLayoutDocModel::record(std::uint32_t action, Side layer, const std::wstring& id, const std::wstring& text,
                                  const std::wstring& text2) {
  // The document keeps the full strings and only the record is cut. The limit of 255 is one below
  // the 256-character fields that SyncToModel fills.
  AppendChange(LayoutChange{action, layer, cutText(id, kLayoutChangeChars), cutText(text, kLayoutChangeChars),
                            cutText(text2, kLayoutChangeChars)});
}

bool CXLangLayoutDocModel::AddLayout(Side layer, const LayoutData& data) {
  // Active and Both are refused, since a new part has to belong to one definite layer.
  if (layer != Side::Base && layer != Side::Delta) return false;
  const std::wstring name = cutText(data.name, kLayoutFieldChars);
  const std::wstring font = cutText(data.fontType, kLayoutFieldChars);
  if (name.empty()) return false;
  if (CUILayout* l = find(name)) {
    // A name that is already there can only take a delta font on top of a base part. Adding a base
    // to it, or a delta to a layout without a base part, is refused before anything changes.
    if (layer == Side::Base || !l->HasBase()) return false;
    l->deltaFont = font;
  } else {
    auto layout = std::make_unique<CUILayout>();
    layout->name = name;
    (layer == Side::Base ? layout->baseFont : layout->deltaFont) = font;
    names_.push_back(name);
    // Sorts the whole list by character value, not just the new name's place, so the order the
    // model delivered is gone after the first new layout.
    std::sort(names_.begin(), names_.end());
    layouts_[name] = std::move(layout);
  }
  record(LANG_ACT_LAYOUT_ADD, layer, name, font);
  return true;
}

bool CXLangLayoutDocModel::DeleteLayout(Side layer, const std::wstring& name) {
  CUILayout* l = find(name);
  if (l == nullptr || (layer != Side::Base && layer != Side::Delta)) return false;
  // The base part cannot go while a delta part stands on it; the delta has to be deleted first.
  if (layer == Side::Base && l->HasDelta()) return false;
  if (layer == Side::Delta && !l->HasDelta()) return false;
  // For a layout with both parts, deleting the delta clears its font and rows and leaves the base.
  // A pure delta layout has nothing left after that, so it is removed from names_ and layouts_
  // altogether.
  const bool partOnly = layer == Side::Delta && l->HasBase();
  if (partOnly) {
    l->deltaFont.clear();
    l->deltaRows.clear();
  } else {
    names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
    layouts_.erase(name);
  }
  record(LANG_ACT_LAYOUT_DELETE, layer, name, {});
  // record has just appended the entry, so back() is this delete. Nothing may be recorded between
  // the two lines, or the flag would land on another change.
  changes_.back().partOnly = partOnly;
  return true;
}

bool CXLangLayoutDocModel::ModifyLayout(const std::wstring& name, Side layer, int what, const std::wstring& text) {
  CUILayout* l = find(name);
  if (l == nullptr) return false;
  // A rename concerns the layout as a whole, so the layer is not checked here and only travels
  // along in the change record.
  if (what == 1) {
    auto it = std::find(names_.begin(), names_.end(), name);
    // A taken or empty name would merge two layouts or lose one.
    if (it == names_.end() || text.empty() || find(text) != nullptr) return false;
    // The old name is still needed as the map key, for the string IDs and for the record after the
    // list entry has been overwritten.
    const std::wstring oldName = name;
    *it = text;
    // Moving the map node to the new key keeps the same CUILayout object with its fonts and rows.
    // The new name was checked to be free above, so the insert cannot collide.
    auto node = layouts_.extract(oldName);
    node.key() = text;
    node.mapped()->name = text;
    layouts_.insert(std::move(node));
    renameLayoutInLabels(oldName, text);
    record(LANG_ACT_LAYOUT_RENAME, layer, oldName, text);
    return true;
  }
  if (what == 2) {
    if (!validLayer(layer)) return false;
    const bool delta = layer == Side::Delta || (layer == Side::Active && l->HasDelta());
    (delta ? l->deltaFont : l->baseFont) = text;
    // The record carries the layer as the caller gave it, so an Active edit is recorded as Active
    // even where it changed the delta font.
    record(LANG_ACT_LAYOUT_FONT, layer, name, text);
    return true;
  }
  return false;
}

bool CXLangLayoutDocModel::InsertRow(Side layer, const std::wstring& name, std::size_t index, const std::wstring& value,
                                     bool before) {
  std::vector<std::wstring>* rows = rowsOf(layer, name);
  if (rows == nullptr) return false;
  // An empty list has no last row: appending after "row -1" lands at 0.
  const std::size_t position = before ? index : index + 1;
  // A position equal to the size appends. With three rows, inserting after index 2 gives 3 and is
  // accepted, while after index 3 gives 4 and is refused. An index of -1 is the largest size_t,
  // and adding 1 wraps it to 0.
  if (position > rows->size()) return false;
  rows->insert(rows->begin() + static_cast<std::ptrdiff_t>(position), value);
  record(LANG_ACT_LAYOUT_APPEND_ROW, layer, name, value);
  return true;
}

bool CXLangLayoutDocModel::SetRow(Side layer, const std::wstring& name, std::size_t index, const std::wstring& value) {
  std::vector<std::wstring>* rows = rowsOf(layer, name);
  if (rows == nullptr || index >= rows->size()) return false;
  (*rows)[index] = value;
  // The zero-based index travels as decimal text and the value in text2: setting row 2 to 120
  // records "2" and "120".
  record(LANG_ACT_LAYOUT_SET_ROW, layer, name, std::to_wstring(index), value);
  return true;
}

bool CXLangLayoutDocModel::DeleteRow(Side layer, std::size_t index, const std::wstring& name) {
  std::vector<std::wstring>* rows = rowsOf(layer, name);
  if (rows == nullptr || index >= rows->size()) return false;
  // Removing the last delta row of a layout without a delta font ends its delta part, so Active
  // reads and edits go to the base rows from then on.
  rows->erase(rows->begin() + static_cast<std::ptrdiff_t>(index));
  // The index counts the rows as they stood before this delete. Deleting the first two rows one by
  // one records 0 twice, so the records only make sense in their order.
  record(LANG_ACT_LAYOUT_DELETE_ROW, layer, name, std::to_wstring(index));
  return true;
}

// The IDs that name the layout as their whole segment follow its rename
// (TXT_MAIN_OK, not TXT_MAINMENU_OK).
void CXLangLayoutDocModel::renameLayoutInLabels(const std::wstring& oldName, const std::wstring& newName) {
  // Keeps the document's own ID copies in step, so that LayoutConfirmText finds the strings under
  // the new name. The IDs get no change records of their own.
  for (std::vector<std::wstring>* ids : {&commonIds_, &ntIds_}) {
    for (std::wstring& id : *ids) {
      if (LangId_hasSegment(id, oldName)) id = LangId_replaceSegment(id, oldName, newName);
    }
  }
}

// ---- change list and save -----------------------------------------------------------------------

void CXLangLayoutDocModel::AppendChange(const LayoutChange& change) {
  changes_.push_back(change);
  // The list now holds something the model has not received, so the next SyncToModel has to send
  // it.
  synced_ = false;
  modified_ = true;
}

void CXLangLayoutDocModel::ClearChangeList() {
  changes_.clear();
  synced_ = false;
}

bool CXLangLayoutDocModel::SyncToModel() {
  CXResBase* node = Solution_rootNode(root_);
  // Sending the records and saving the category are separate steps. With no records, or with
  // records already sent, only the save runs.
  if (!changes_.empty() && !synced_) {
    std::deque<_VKT_LANG_SYNCINFO> list(changes_.size());
    for (std::size_t i = 0; i < changes_.size(); ++i) {
      _VKT_LANG_SYNCINFO& s = list[i];
      // Clears every field first, so those not set below go out as zero.
      s = {};
      s.action = changes_[i].action;
      s.layoutSide = static_cast<std::uint32_t>(SideNumber(changes_[i].layer));
      plat::copyToField(s.id, 256, changes_[i].id);
      plat::copyToField(s.text, 256, changes_[i].text);
      plat::copyToField(s.text2, 256, changes_[i].text2);
      s.labelSide[0] = static_cast<WCHAR>(SideNumber(changes_[i].layer));
    }
    if (LangCate_syncLangLayout(node, nodePath_, list) != VKT_SUCCESS) return false;
    // Set before the save is tried. If LangCate_saveAll then fails, a retry does not send the same
    // adds and deletes a second time.
    synced_ = true;
    // The workspace marks the category node after an OK that changed the solution.
    Solution_setModified(1);
  }
  return LangCate_saveAll(node, nodePath_) == VKT_SUCCESS;
}

void CXLangLayoutDocModel::PushChangesToEditors() const {
  LangChangeList list;
  for (const LayoutChange& c : changes_) {
    if (c.partOnly) continue;
    // Only the action, ID, text and layer are passed on, and text2 is dropped. Of the layout
    // actions, LangApplyToDoc acts on delete and rename alone and ignores the others.
    list.push_back(LangChange{c.action, c.id, c.text, c.layer});
  }
  // Editors() returns a copy, so an editor that activates itself while taking the changes does not
  // disturb this loop. Both lists are the same because a layout serves the common and the
  // no-translation strings alike.
  for (ILangEditor* editor : LangEditorRegistry::Editors()) {
    if (plat::equalsNoCase(editor->EditorInfo().category, nodePath_)) editor->ApplyChanges(list, list);
  }
}

bool CXLangLayoutDocModel::OnSaveDocument() {
  if (!modified_) return true;
  if (!SyncToModel()) return false;
  // The push reads changes_, so it has to come before ClearChangeList.
  PushChangesToEditors();
  modified_ = false;
  ClearChangeList();
  return true;
}

std::wstring LayoutConfirmText(const CXLangLayoutDocModel& doc, const std::wstring& layout) {
  const auto collect = [&layout](const std::vector<std::wstring>& ids, std::wstring& listed) {
    int count = 0;
    for (const std::wstring& id : ids) {
      if (LangLayoutOf(id) != layout) continue;
      // Counting goes on after the tenth ID, so the message gives the full number while the list
      // stays short.
      if (++count <= 10) listed += id + L"\n";
    }
    if (count >= 10) listed += L"......\n";
    return count;
  };
  std::wstring commonIds, ntIds;
  const int common = collect(doc.GetCommonLabelIDs(), commonIds);
  const int nt = collect(doc.GetNTLabelIDs(), ntIds);
  if (common == 0 && nt == 0) return {};
  // The arguments follow the format string, which puts the no-translation table before the common
  // one, the reverse of the order in which they were collected.
  return vkt::wformat(
      L"Layout: %s\n\n%d items in [No Translation] String Table.\n%s\n%d items in [Common] String Table.\n%s\n\n"
      L"Are you sure to modify them all?\n",
      layout, nt, ntIds, common, commonIds);
}

std::wstring LayoutMenuPopup(int listMode) {
  if (listMode == REC_MODE_BASE) return L"LAYOUT_BASE";
  if (listMode == REC_MODE_ACTIVE) return L"LAYOUT_DELTA_ACTIVE";
  return {};
}

std::vector<RecordMenuEntry> BuildLayoutMenu(const std::wstring& popup, int state) {
  static const std::map<std::wstring, std::vector<RecordMenuEntry>> kMenu250 = {
      {L"LAYOUT_BASE", {{ID_DELTALIST_ADD, L"Add", true, {}}, {ID_DELTALIST_DELETE, L"Delete", true, {}}}},
      {L"LAYOUT_DELTA_ACTIVE",
       {{ID_DELTALIST_ADD_DELTA_ON_BASE, L"Add Delta (On Base)", true, {}},
        {ID_DELTALIST_ADD_DELTA_PURE, L"Add Delta (Pure)", true, {}},
        {ID_DELTALIST_DELETE, L"Delete Delta", true, {}}}},
  };
  auto it = kMenu250.find(popup);
  if (it == kMenu250.end()) return {};
  // Works on a copy, because the enabled flags set below belong to this one click and must not
  // change the shared static table.
  std::vector<RecordMenuEntry> entries = it->second;
  if (state == REC_IMAGE_ROOT) {
    // The list's root names no layout: it offers only what adds one, so an
    // empty list can take its first layout.
    for (RecordMenuEntry& e : entries)
      e.enabled = e.command == ID_DELTALIST_ADD || e.command == ID_DELTALIST_ADD_DELTA_PURE;
  } else if (popup == L"LAYOUT_DELTA_ACTIVE") {
    // On a layout in the base state, "Add Delta (On Base)" is enabled and "Delete Delta" is not;
    // with a delta part it is the other way round. "Add Delta (Pure)" stays enabled in both cases.
    const bool withDelta = state == LAYOUT_STATE_DELTA_ON_BASE || state == LAYOUT_STATE_PURE_DELTA;
    for (RecordMenuEntry& e : entries) {
      if (e.command == ID_DELTALIST_ADD_DELTA_ON_BASE) e.enabled = !withDelta;
      if (e.command == ID_DELTALIST_DELETE) e.enabled = withDelta;
    }
  }
  return entries;
}

// ---- template images ----------------------------------------------------------------------------

std::wstring LayoutTemplateDir() { return commGetTemplateDirW(); }

std::wstring LayoutTemplatePath(const std::wstring& layout) {
  return LayoutTemplateDir() + L"/" + layout + L".gif";
}

namespace {

// Why a file could not be read: ENOENT, EACCES or 0 (another reason).
int readFailure(const std::wstring& file) {
  // Runs after the read has failed and looks at the file as it is now. Existence is tested first
  // so that a missing file is told apart from one without read permission.
  if (!plat::exists(file)) return ENOENT;
  if (::access(plat::narrowPath(file).c_str(), R_OK) != 0 && errno == EACCES) return EACCES;
  return 0;
}

// Why a file could not be written.
int writeFailure(const std::wstring& file) {
  const std::filesystem::path folder = std::filesystem::path(plat::narrowPath(file)).parent_path();
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return ENOENT;
  // An existing file is tested itself; for a new one the folder decides, since that is where the
  // file has to be created.
  const std::string target = plat::exists(file) ? plat::narrowPath(file) : folder.string();
  if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) return EACCES;
  return 0;
}

}  // namespace

TemplateResult ConvertLayoutTemplate(const std::wstring& source, const std::wstring& target) {
  std::string bytes;
  if (!plat::readFile(source, bytes)) return {TemplateStep::OpenSource, readFailure(source)};
  VktImage gif;
  if (!gif.Decode(bytes.data(), bytes.size(), VKT_IMAGE_FORMAT_GIF)) return {TemplateStep::DecodeSource, 0};
  std::vector<VktImage> frames;
  std::vector<int> delays;
  for (std::uint32_t i = 0; i < gif.GetFrameCount(); ++i) {
    VktImage frame;
    // Resample runs only on a frame that was read. One bad frame ends the conversion, and the
    // target has not been touched by then.
    if (!gif.GetFrame(i, frame) || !frame.Resample(kTemplateSide, kTemplateSide, VKT_RESAMPLE_NEAREST)) {
      return {TemplateStep::DecodeFrame, 0};
    }
    frames.push_back(std::move(frame));
    // Frames and delays grow together, so entry i of one belongs to entry i of the other when they
    // are encoded.
    delays.push_back(gif.GetFrameDelay(i));
  }
  std::string out;
  if (!VktImage::EncodeGifFrames(frames, delays, out)) return {TemplateStep::EncodeTarget, 0};
  // The first and only write, reached once all frames are encoded. Any failure here is reported as
  // OpenTarget, with error 0 when neither a missing folder nor a permission explains it.
  if (!plat::writeFileAtomic(target, out)) return {TemplateStep::OpenTarget, writeFailure(target)};
  return {};
}

std::wstring TemplateFailureText(const TemplateResult& r, const std::wstring& source, const std::wstring& target,
                                 bool editor) {
  const auto openSource = [&] {
    if (r.error == EACCES) return L"Permission denied! Cannot open file " + source;
    if (r.error == ENOENT) return L"Cannot find file " + source;
    return L"Open file " + source + L" fail!";
  };
  switch (r.step) {
    case TemplateStep::Ok: return {};
    case TemplateStep::OpenSource: return openSource();
    case TemplateStep::DecodeSource: return L"Decode file " + source + L" fail!";
    // The manager gets an empty text for a bad frame, so an empty message does not mean success;
    // TemplateResult::ok() tells that.
    case TemplateStep::DecodeFrame: return editor ? L"Decode file " + source + L" fail!" : std::wstring();
    case TemplateStep::OpenTarget:
      if (r.error == EACCES)
        return (editor ? L"Permission denied! Cannot write file " : L"Permission denied! Cannot open file ") + target;
      if (r.error == ENOENT) return (editor ? L"Cannot find file " : L"No such file or directory: ") + target;
      return L"Write file " + target + L" fail!";
    case TemplateStep::EncodeTarget: return L"Encode file " + target + L" fail!";
  }
  return {};
}

}  // namespace vkt::ui
