// CXSourceCate: the category file of the theme and VDD kinds (base and
// customize form), loading its items, the five writers, the exports and the
// category commands.
#include "model/solution/xsourcecate.h"
#include "model/core/vkt_command_words.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xlist_values.h"
#include "model/core/xmodel_xml.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "model/solution/xsourcexml.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Units of a text of the command records (its terminator included).
constexpr std::size_t kTextUnits = 1024;

// The element is written even for an empty list, so the three lists have a fixed place in the
// file. Each text passes through ToModelText before it is put between the tags.
void appendList(std::string& text, const char* element, const std::vector<std::wstring>& items) {
  text += std::string("\t<") + element + ">\r\n";
  for (const std::wstring& item : items) text += "\t\t<item>" + CXResBase::ToModelText(item) + "</item>\r\n";
  text += std::string("\t</") + element + ">\r\n";
}

}  // namespace

CXSourceCate::CXSourceCate(std::uint32_t cateType, const XListKind& kind, const wchar_t* fullName,
                           _VKT_FILE_CONTEXT* ownerContext)
    : CXListCate(cateType, kind, fullName, ownerContext) {}

CXSourceCate::~CXSourceCate() = default;

// ----- loading ---------------------------------------------------------------------------------

VKT_RESULT CXSourceCate::Load(const std::wstring& file) { return CXResBase::Load(file); }

// Opens the category file and fills the three lists, leaving the item nodes to the caller. The
// document and node list live in the caller's holders because _LoadEntries still walks the nodes
// after this returns. On failure the result is false and pending holds the message to post.
bool CXSourceCate::_ReadLists(const std::wstring& file, bool delta, XmlDocHolder& doc, XmlListHolder& items,
                              long& count, std::wstring& pending) {
  std::wstring reason;
  doc.doc = XLoadModelFile(plat::resolvePath(file), 1, &reason, ReadTexts());
  if (!doc.doc) {
    // Three wordings: the base form, the customize form of a theme category, and the delta form of
    // the other kind. The reason is cut to 1023 units to bound the message.
    pending = vkt::wformat(!delta    ? L"[Error] Load category file %s fail!\r\n%s"
                           : IsTheme() ? L"[Error] Load customize category file %s fail!\r\n%s"
                                       : L"[Error] Load delta category file %s fail!\r\n%s",
                           file, plat::cutUtf16(reason, 1023));
    return false;
  }
  // Reached only once the document has loaded, so a file that cannot be read leaves the recorded
  // path and the lists as they were. The base form appends to the lists and the customize form
  // starts them afresh, so the base must be loaded first for the customize values to be the ones
  // that remain.
  if (delta) {
    SetDeltaFile(file);
    // The customize lists replace the base lists.
    m_incPaths.clear();
    m_incFiles.clear();
    m_clOptions.clear();
  } else {
    SetBaseFile(file);
  }
  const std::wstring root = std::wstring(L"/") + RootElement() + L"/xdata/";
  XSourceAppendTexts(doc.doc, root + L"incpath_list/item", m_incPaths);
  XSourceAppendTexts(doc.doc, root + L"incfile_list/item", m_incFiles);
  XSourceAppendTexts(doc.doc, root + L"cloption_list/item", m_clOptions);
  if (XmlDom_selectNodes(reinterpret_cast<XmlNode*>(doc.doc), root + L"item_list/item", &items.list, &count))
    return true;
  pending = delta ? L"[Error]: Get item list fail! Invalid Delta Category file!\r\n"
                  : L"[Error]: Get item list fail! Invalid Category file!\r\n";
  return false;
}

VKT_RESULT CXSourceCate::_LoadBase(const std::wstring& file) { return _LoadForm(false, file); }
VKT_RESULT CXSourceCate::_LoadDelta(const std::wstring& file) { return _LoadForm(true, file); }

// Common path of both forms: read the lists, then create the items, then post whatever message
// either step left in pending.
VKT_RESULT CXSourceCate::_LoadForm(bool delta, const std::wstring& file) {
  VKT_LOG(VKT_LOG_DEBUG, delta ? L"CXSourceCate::_LoadDelta" : L"CXSourceCate::_LoadBase", L"Load %s", file);
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  std::wstring pending;
  // Declared before the node list on purpose of lifetime: locals are destroyed in reverse order,
  // so the list goes before the document it was selected from.
  XmlDocHolder doc;
  XmlListHolder items;
  long count = 0;
  if (_ReadLists(file, delta, doc, items, count, pending))
    result = _LoadEntries(delta ? kCustomizeSide : kBaseSide, items.list, count, XSourceFolderOf(file), pending);
  // The message is posted even when loading succeeded, since _LoadEntries may add to it. If
  // posting returns false, the result becomes a cancel and overrides whatever the loading
  // returned.
  if (!pending.empty() && !_PostLoadError(pending)) result = VKT_ERR_USER_CANCEL;
  return result;
}

// ----- writing ---------------------------------------------------------------------------------

std::string CXSourceCate::BuildFileText(bool delta, const CXResBase* leftOut) const {
  std::string text;
  _AppendThe1stLine(text);
  // The reader builds its query from the same RootElement, so what is written here is found again
  // on loading.
  const std::string root = plat::toUtf8(RootElement());
  text += "<" + root + ">\r\n";
  text += "<xheader>\r\n</xheader>\r\n";
  if (delta) text += "<xdelta>\r\n</xdelta>\r\n";
  text += "<xdata>\r\n";
  // Both forms write the same three members. With a customize file loaded, these hold its values
  // and no longer those of the base file.
  appendList(text, "incpath_list", m_incPaths);
  appendList(text, "incfile_list", m_incFiles);
  appendList(text, "cloption_list", m_clOptions);
  text += "\t<item_list>\r\n";
  _AppendItemList(text, delta ? kCustomizeSide : kBaseSide, "\t\t", leftOut);
  text += "\t</item_list>\r\n";
  text += "</xdata>\r\n";
  text += "</" + root + ">\r\n";
  return text;
}

VKT_RESULT CXSourceCate::_WriteForm(bool delta, const std::wstring& statusFile, const std::wstring& target,
                                    bool always) {
  // Comes before any text is built, so a user who cancels here leaves the target untouched. The
  // status names the category's own file even when the target is a different one.
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, statusFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  const std::string text = BuildFileText(delta);
  // In place and unchanged since it was loaded or written, the file is left
  // as it is (the customer project's copy of the base project's file).
  if (!always) return _SaveFileText(delta, target, text);
  // A forced write has no file of its own to fall back on, so the caller must name the target.
  if (target.empty()) return VKT_ERR_UNSUCCESSFUL;
  return _WriteFile(plat::toNativeSeparators(target), text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXSourceCate::Save(const wchar_t* file) {
  // Having a customize file decides the form: such a category is saved as the customize form and
  // its base file is not written. A null path becomes an empty target, which stands for saving in
  // place.
  if (HasDeltaFile()) return _SaveDelta(file ? std::wstring(file) : std::wstring());
  return _SaveBase(file ? std::wstring(file) : std::wstring());
}

VKT_RESULT CXSourceCate::_SaveBase(const std::wstring& file) { return _WriteForm(false, m_baseFile, file, false); }
VKT_RESULT CXSourceCate::_SaveDelta(const std::wstring& file) { return _WriteForm(true, m_deltaFile, file, false); }
// Differs from _SaveBase in the last argument alone: the base form is written even if nothing has
// changed.
VKT_RESULT CXSourceCate::_SaveActive(const std::wstring& file) { return _WriteForm(false, m_baseFile, file, true); }
VKT_RESULT CXSourceCate::_SaveTW3Delta(const std::wstring& file) {
  return _WriteForm(true, m_deltaFile, file, true);
}

VKT_RESULT CXSourceCate::ExportDelta(const std::wstring& file) {
  // View definitions never take part in a delta export.
  if (!IsTheme()) return VKT_ERR_UNSUCCESSFUL;
  return _WriteForm(true, m_deltaFile, file, true);
}

// Both folder exports share one routine, and the flag picks the form: false for base, true for
// customize.
VKT_RESULT CXSourceCate::ExportBase(const std::wstring& folder) { return _ExportWithItems(folder, false); }
VKT_RESULT CXSourceCate::ExportTW3Delta(const std::wstring& folder) { return _ExportWithItems(folder, true); }

// ----- commands ----------------------------------------------------------------------------------

XNodeCommands<CXSourceCate> CXSourceCate::Commands() {
  using C = CXSourceCate;
  using Call = XCommandCall;
  // Static, so that the row functions below can use it without capturing. A lambda with a capture
  // would not convert to the plain function pointer that the command table holds.
  static const auto getList = [](const std::vector<std::wstring>& list, const Call& c) {
    return CXSourceItem::_WriteTextList(c.reply, c.size, list);
  };
  // The list takes the values whole, or none of them: a value the category
  // file could not be read back with is refused by name.
  static const auto setList = [](C& node, std::vector<std::wstring>& list, const wchar_t* name, const Call& c) {
    // The new values are gathered apart from the list and moved in only after the check, so a
    // refused command leaves the old list complete. An argument count of zero or an absent block
    // gives an empty set, which is how a client clears a list.
    std::vector<std::wstring> values;
    const auto* records = static_cast<const _VKT_STRING_RECORD*>(vktGetArgPointer(*c.request));
    for (std::uint32_t i = 0; records && i < c.request->argCount; ++i)
      values.push_back(plat::fromField(records[i].text, kTextUnits));
    if (XRefuseListValues(node, name, values, kVktSettingValueUnits, kTextUnits)) return VKT_ERR_UNSUCCESSFUL;
    list = std::move(values);
    return VKT_SUCCESS;
  };
  // Each row ties an operation to the kind of change it makes and its handler; some add a phrase
  // for the action. The kind must match what the handler really changes, because CommandChange
  // answers from it without running the command.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_OP_SOURCECATE_CHILD_INFO, XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_OP_SOURCECATE_NEW_ITEM, XChange::kBaseOnly, &XForwardCommand<C, &C::_newItem>, L"add an item"},
      {VKT_OP_SOURCECATE_SAVE, XChange::kSave, &XForwardCommand<C, &C::_save>},
      {VKT_OP_SOURCECATE_DELETE, XChange::kDelete, &XForwardCommand<C, &C::_DeleteItemCMD>},
      {VKT_OP_SOURCECATE_BUILD_ALL, XChange::kNothing,
       [](C& c, const Call& call) {
         // Must come before BuildAll, so that a refused build starts nothing. The context is then
         // copied out of the raw argument bytes, which need not be aligned for the structure.
         if (const VKT_RESULT refused = c.RefuseBuildOverUnloaded(); refused != VKT_SUCCESS) return refused;
         _VKT_BUILD_CONTEXT context;
         std::memcpy(&context, call.request->args, sizeof(context));
         return c.BuildAll(&context, nullptr);
       }},
      {VKT_OP_SOURCECATE_GET_INC_PATHS, XChange::kNothing,
       [](C& c, const Call& call) { return getList(c.m_incPaths, call); }},
      {VKT_OP_SOURCECATE_SET_INC_PATHS, XChange::kCustomize,
       [](C& c, const Call& call) { return setList(c, c.m_incPaths, L"include paths", call); }},
      {VKT_OP_SOURCECATE_GET_INC_FILES, XChange::kNothing,
       [](C& c, const Call& call) { return getList(c.m_incFiles, call); }},
      {VKT_OP_SOURCECATE_SET_INC_FILES, XChange::kCustomize,
       [](C& c, const Call& call) { return setList(c, c.m_incFiles, L"include files", call); }},
      {VKT_OP_SOURCECATE_GET_CL_OPTIONS, XChange::kNothing,
       [](C& c, const Call& call) { return getList(c.m_clOptions, call); }},
      {VKT_OP_SOURCECATE_SET_CL_OPTIONS, XChange::kCustomize,
       [](C& c, const Call& call) { return setList(c, c.m_clOptions, L"compiler options", call); }},
      {VKT_OP_SOURCECATE_MOVE, XChange::kBaseOnly, &XForwardCommand<C, &C::_MoveItemCMD>, L"move an item"},
      {VKT_OP_SOURCECATE_CLEAN_CUS, XChange::kNothing,
       [](C& c, const Call& call) {
         _VKT_BUILD_CONTEXT context;
         std::memcpy(&context, call.request->args, sizeof(context));
         // Folders the caller left empty are the project's, as its own clean
         // fills them: an empty one would clean at the file-system root or the
         // working folder.
         if (const auto* project = dynamic_cast<const CXProject*>(c.GetParent())) project->FillOutputFolders(context);
         return c.CleanCus(&context);
       }},
      {VKT_OP_SOURCECATE_RENAME, XChange::kBaseOnly, &XForwardCommand<C, &C::_renameItem>, L"rename an item"},
  };
  return kRows;
}

VKT_RESULT CXSourceCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXSourceCate::_ExcueteCMD");
}
std::optional<XCommandInfo> CXSourceCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXListCate>(*this, op);
}
std::vector<std::uint32_t> CXSourceCate::CommandOps() const { return XCommandOps<CXListCate>(*this); }

VKT_RESULT CXSourceCate::_newItem(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  // The four texts come as a block the client owns, its address at +544.
  const auto* texts = static_cast<const WCHAR*>(vktGetArgPointer(*request));
  if (!texts) return VKT_ERR_UNSUCCESSFUL;
  // The block holds four fields of 1024 units in a row, so id, source and header start at units
  // 1024, 2048 and 3072. The cuts leave room for a terminator in fields of 260 and 256 units.
  const std::wstring name = plat::cutUtf16(plat::fromField(texts, kTextUnits), 259);
  const std::wstring id = plat::cutUtf16(plat::fromField(texts + kTextUnits, kTextUnits), 255);
  const std::wstring source = plat::cutUtf16(plat::fromField(texts + 2 * kTextUnits, kTextUnits), 259);
  const std::wstring header = plat::cutUtf16(plat::fromField(texts + 3 * kTextUnits, kTextUnits), 259);
  // The name is checked before it becomes part of a file path and before anything is created.
  if (_RefuseChildName(L"Create", name)) return VKT_ERR_UNSUCCESSFUL;
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring base = context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : L"";
  CXResBase* global = CXSolution::GetProject(nullptr);
  const std::wstring file =
      base + L"/" + (global ? global->GetName() : std::wstring()) + L"/" + ItemFolder() + L"/" + name + L".xml";
  // A stray file of the item's name is not written over: named, as why.
  if (const auto found = plat::findExisting(file)) return _RefuseFound(m_fullName + L"\\" + name, {*found});
  // The item stays owned here until New succeeds; only then does release hand it to the child
  // list. If New fails, the object is destroyed on return and the category keeps its old children.
  std::unique_ptr<CXSourceItem> item(_CreateItemObject(m_fullName + L"\\" + name));
  const VKT_RESULT result = item ? item->New(file, id, source, header) : VKT_ERR_UNSUCCESSFUL;
  if (result == VKT_SUCCESS) {
    AddChild(item.release(), name);
  } else {
    VKT_LOG(VKT_LOG_DEBUG, L"CXSourceCate::_newItem", L"New item failed, file: %ws", name);
  }
  return result;
}

VKT_RESULT CXSourceCate::_save(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return Save(nullptr); }

VKT_RESULT CXSourceCate::_renameItem(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring oldName = plat::fromField(vktArgText(*request), kTextUnits);
  // The second name starts a full field after the first, at unit 1024, however short the first one
  // is.
  const std::wstring newName = plat::fromField(vktArgText(*request) + kTextUnits, kTextUnits);
  auto* item = dynamic_cast<CXSourceItem*>(GetChildByName(oldName));
  if (!item || _RefuseChildName(L"Rename", newName)) return VKT_ERR_UNSUCCESSFUL;
  // A rename to the identical name is let through, as the lookup would find the item itself and
  // refuse it.
  if (newName != oldName && (GetChildByName(newName) || _IsKept(newName))) return VKT_ERR_UNSUCCESSFUL;
  if (RefuseItemRename(oldName)) return VKT_ERR_UNSUCCESSFUL;
  // Path and name are taken before Rename changes them, because UndoRename needs both if the
  // category file cannot be saved.
  const std::wstring oldFile = item->GetFilePath(Side::Base);
  const std::wstring oldItemName = item->GetName();
  const VKT_RESULT renamed = item->Rename(newName);
  if (renamed != VKT_SUCCESS) return renamed;
  // Erase before insert: when both names are equal, the opposite order would remove the entry just
  // written. The map keeps the same item pointer throughout, so ownership does not move.
  m_childMap.erase(oldName);
  m_childMap[newName] = item;
  // The map must already hold the new name when the category file is written. A failed save undoes
  // both steps, first the item's own rename and then the map entry, so memory, item file and
  // category file are meant to agree again.
  if (VKT_FAILED(Save(nullptr))) {
    // The category file still names the old item: put the item back under it.
    item->UndoRename(oldItemName, oldFile);
    m_childMap.erase(newName);
    m_childMap[oldName] = item;
    return VKT_ERR_UNSUCCESSFUL;
  }
  // Runs last, once the save has succeeded, since the undo above does not cover the customer
  // views.
  RenameCustomerViews(oldName, *item);
  return VKT_SUCCESS;
}
