// CXItemListCate: the category file, loading and saving the item list, the
// export, new items by command and the fixed answers of the frame.
#include "model/solution/xitemlistcate.h"

#include <cstring>
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xitemlistitem.h"
#include "platform/fs.h"
#include "platform/text.h"

CXItemListCate::CXItemListCate(std::uint32_t cateType, const XListKind& kind, const wchar_t* fullName,
                               _VKT_FILE_CONTEXT* ownerContext)
    : XListFrameStages(cateType, kind, fullName, ownerContext) {}

CXItemListCate::~CXItemListCate() = default;

VKT_RESULT CXItemListCate::_LoadExtra(XmlDoc*, std::wstring&) { return VKT_SUCCESS; }
VKT_RESULT CXItemListCate::_AppendExtra(std::string&) { return VKT_SUCCESS; }

std::wstring CXItemListCate::CategoryFolder() const { return commFolderOfW(m_baseFile); }

std::wstring CXItemListCate::ItemFile(const std::wstring& text) const { return _ItemFileOf(CategoryFolder(), text); }

std::vector<std::wstring> CXItemListCate::_ChildNames() const {
  std::vector<std::wstring> names;
  GetChildNameList(names);
  return names;
}

std::wstring CXItemListCate::_Title() const {
  std::wstring title;
  GetFileTitle(title);
  return title;
}

// ----- Load ------------------------------------------------------------------------------------

VKT_RESULT CXItemListCate::Load(const std::wstring& file) {
  const wchar_t* where = L"CXItemListCate::Load";
  VKT_LOG(VKT_LOG_DEBUG, where, L"Load %s", file);
  const std::tm start = XLocalNow();
  if (OutputMessage(VKT_MSG_LOAD, 0, plat::cutUtf16(file, VKT_MESSAGE_UNITS), true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;

  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  std::wstring pending;  // a message posted at the end
  std::wstring reason;
  XmlDoc* doc = XLoadModelFile(plat::resolvePath(file), 1, &reason, ReadTexts());
  auto finish = [&]() {
    if (!pending.empty() && !_PostLoadError(pending)) result = VKT_ERR_USER_CANCEL;
    XmlDom_releaseDoc(&doc);
    XLogTimeSpan(where, L"Load", start, XLocalNow());
    return result;
  };
  if (!doc) {
    pending = vkt::wformat(L"[Error] Load category file %s fail!\r\n%s", file, reason);
    return finish();
  }
  // A file of another kind would load as an empty list that the next save
  // writes back in this kind's form.
  if (!_CheckRootElement(doc, file, RootElement())) return finish();
  SetBaseFile(file);
  std::wstring extra;
  if (_LoadExtra(doc, extra) != VKT_SUCCESS) {
    pending = vkt::wformat(L"[Error] Load category file %s fail!\r\n%s", file, extra);
    return finish();
  }

  XmlNodeList* list = nullptr;
  long count = 0;
  if (!XmlDom_selectNodes(reinterpret_cast<XmlNode*>(doc),
                          std::wstring(L"/") + RootElement() + L"/xdata/item_list/item", &list, &count)) {
    if (!QuietItemListFailure()) pending = L"[Error]: Get item list fail! Invalid Category file!\r\n";
    return finish();
  }
  result = _LoadEntries(kBaseSide, list, count, CategoryFolder(), pending);
  XmlDom_releaseList(&list);
  return finish();
}

// ----- Save ------------------------------------------------------------------------------------

bool CXItemListCate::BuildFileText(std::string& text, VKT_RESULT& result) {
  text.clear();
  const std::string root = plat::toUtf8(RootElement());
  const bool indented = FileLayout() == Layout::kIndented;
  const std::string t1 = indented ? "\t" : "";
  const std::string t2 = indented ? "\t\t" : "";
  const std::string t3 = indented ? "\t\t\t" : "";
  if (FileLayout() == Layout::kFlatWithFirstLine) {
    _AppendThe1stLine(text);
    _AppendComment(text);
  }
  text += "<" + root + ">\r\n";
  text += t1 + "<xheader>\r\n" + t1 + "</xheader>\r\n";
  text += t1 + "<xdata>\r\n";
  result = _AppendExtra(text);
  if (result != VKT_SUCCESS) return false;
  text += t2 + "<item_list>\r\n";
  _AppendItemList(text, kBaseSide, t3);
  text += t2 + "</item_list>\r\n";
  text += t1 + "</xdata>\r\n";
  text += "</" + root + ">\r\n";
  return true;
}

VKT_RESULT CXItemListCate::Save(const wchar_t* file) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  std::string text;
  VKT_RESULT result = VKT_SUCCESS;
  if (!BuildFileText(text, result)) return result;
  // An empty name keeps the current file (an empty base file would make the
  // category unsavable).
  const std::wstring name = file ? std::wstring(file) : std::wstring();
  return _SaveFileText(false, name, text);
}

VKT_RESULT CXItemListCate::_SaveActive(const std::wstring& target) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  std::string text;
  VKT_RESULT result = VKT_SUCCESS;
  if (!BuildFileText(text, result)) return result;
  return _WriteFile(target, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXItemListCate::ExportBase(const std::wstring& exportFolder) {
  return _ExportWithItems(exportFolder, false);
}

// ----- commands ------------------------------------------------------------------------------------

VKT_RESULT CXItemListCate::_NewItemCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::size_t recordSize = NewItemRecordSize();
  if (!request || recordSize == 0) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = plat::fromField(vktArgText(*request), recordSize / 2);
  if (_RefuseChildName(L"Create", name)) return VKT_ERR_UNSUCCESSFUL;
  // A second item of one name would overwrite the first one's file.
  if (HasChildName(name)) return VKT_ERR_EXISTS;
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring base = context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : L"";
  // The file lies where Load looks for it, beside the category file (the
  // project's "project" folder when the category file is there).
  const std::wstring folder = HasBaseFile() && !CategoryFolder().empty() ? CategoryFolder() : base + L"/project";
  std::unique_ptr<CXItemListItem> item(_CreateItemObject(m_fullName + L"\\" + name, name));
  // An item that refuses to be made takes back what was written for it (its
  // file, the item folder, a copied source); so does the solution's close
  // without a save of the category file that lists it. A file found where
  // it makes one (a stray item file of its name) is not written over.
  plat::CreationJournal created(plat::CreationJournal::Replacing::kRefused);
  const VKT_RESULT made = item ? item->Create(_NewItemFile(folder, name), request->args) : VKT_ERR_UNSUCCESSFUL;
  if (const VKT_RESULT found = _RefuseFound(m_fullName + L"\\" + name, created.refused());
      VKT_FAILED(found) || made != VKT_SUCCESS) {
    created.takeBack();
    return VKT_FAILED(found) ? found : VKT_ERR_UNSUCCESSFUL;
  }
  CXItemListItem* added = item.release();
  AddChild(added, name);
  _NoteNewChild(*added, created);
  return VKT_SUCCESS;
}

VKT_RESULT CXItemListCate::_BuildAllCMD(_VKT_CMD_REQUEST* request) {
  if (const VKT_RESULT refused = RefuseBuildOverUnloaded(); refused != VKT_SUCCESS) return refused;
  // Copied out of the argument area so it is aligned.
  auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::memcpy(context.get(), request->args, sizeof(_VKT_BUILD_CONTEXT));
  const VKT_RESULT r = BuildAll(context.get(), nullptr);
  std::memcpy(request->args, context.get(), sizeof(_VKT_BUILD_CONTEXT));
  return r;
}

VKT_RESULT CXItemListCate::_GetItemNodesCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return _getChildNodeInfoCMD(request, reply, replySize);
}

VKT_RESULT CXItemListCate::_PublishHeader(std::string& text, const std::wstring& work, const std::wstring& target,
                                          bool wait) {
  commReplaceStringA(text, "####VKT_VERSION####", "0.5.6.9a", false);
  commReplaceStringA(text, "####VKT_FILE_GENTIME####", "", false);
  commCreateDirectoryW(work);
  _WriteFile(work, text, true);
  if (plat::findExisting(work) && (!plat::findExisting(target) || commIsFileDifferentW(target, work))) {
    std::string bytes;
    if (plat::readFile(plat::resolvePath(work), bytes) && plat::writeFileAtomic(target, bytes) &&
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, target + L"\r\n", wait) == VKT_ERR_USER_CANCEL)
      return VKT_SUCCESS_REBUILT;
  }
  return VKT_SUCCESS;
}
