// The media categories' files: the type probe, loading the item list and the
// items, the writers, the exports, the empty customize set and new items.
#include "model/media/xmediacate.h"

#include <algorithm>

#include "libcommon/client_state.h"
#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xml_holders.h"
#include "model/core/xmodel_xml.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// A path's file name without folder and without everything from its last ".".
std::wstring titleOf(std::wstring path) { return commGetBaseNameW(path); }

}  // namespace

// The creator decides the concrete class of the items, which lets one category class serve several
// media kinds. It is kept because both loading (_MakeItem) and CreateItem call it.
CXMediaCate::CXMediaCate(std::uint32_t cateType, const Kind& kind, const wchar_t* fullName,
                         _VKT_FILE_CONTEXT* ownerContext, ItemCreator creator)
    : CXListCate(cateType, XListKind{kind.itemFolder, kind.className, true, kind.boot}, fullName, ownerContext),
      m_kind(kind),
      m_creator(std::move(creator)) {}

CXMediaCate::~CXMediaCate() = default;

// An item is listed by its file's title alone: an active path ending in "logo.xml" gives the entry
// "logo".
std::wstring CXMediaCate::_EntryOf(const CXResBase& child) const {
  return titleOf(child.GetFilePath(Side::Active));
}

// Cuts at the last dot only, so "logo.v2.xml" becomes "logo.v2"; an entry without a dot is the
// node name as it stands.
std::wstring CXMediaCate::_NodeNameOf(const std::wstring& entry) const {
  const std::size_t dot = entry.rfind(L'.');
  return dot == std::wstring::npos ? entry : entry.substr(0, dot);
}

// The parent is set before the item is handed back, so the caller gets it already linked to this
// category. A null from the creator is passed on.
CXResBase* CXMediaCate::_MakeItem(const std::wstring& fullName, const std::wstring&) {
  CXResBase* item = m_creator(fullName.c_str(), GetParentContext());
  if (item) item->SetParent(this);
  return item;
}

// ----- loading ------------------------------------------------------------------------------------

VKT_RESULT CXMediaCate::_LoadBase(const std::wstring& file) { return _LoadFile(false, file); }
VKT_RESULT CXMediaCate::_LoadDelta(const std::wstring& file) { return _LoadFile(true, file); }

// Serves both files; delta selects the root element, the side the entries go to and the message
// texts. Problems are gathered in message and posted at one place at the end, except for a wrong
// root element, which the check reports itself.
VKT_RESULT CXMediaCate::_LoadFile(bool delta, const std::wstring& file) {
  const std::wstring function = std::wstring(m_kind.className) + (delta ? L"::_LoadDelta()" : L"::_LoadBase()");
  VKT_LOG(VKT_LOG_DEBUG, function.c_str(), L"Load %s", file);
  // Starts as a failure, and only the reading of the entries can replace it with another outcome,
  // so every earlier exit path counts as failed.
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  std::wstring message;
  bool flagged = false;
  XmlDocHolder doc;
  std::wstring reason;
  doc.doc = XLoadModelFile(file, 1, &reason, ReadTexts());
  if (!doc.doc) {
    const wchar_t* text = !delta ? L"[Error] Load category file %s fail!\r\n%s"
                          : m_kind.boot ? L"[Error] Load delta category file %s fail!\r\n%s"
                                        : L"[Error] Load customize category file %s fail!\r\n%s";
    message = vkt::wformat(text, file, plat::cutUtf16(reason, 1023));
    flagged = true;
  } else if (!_CheckRootElement(doc.doc, file,
                                XCateRootOf(GetCateType(), delta ? XCateFile::CustomizeCategory : XCateFile::Category))) {
    // Posted by the check; a file of another kind is never read as a list.
  } else {
    // The path is recorded only once the root element fits, so a file of another kind does not
    // become this category's file. It stays recorded even if the item list then cannot be read.
    if (delta)
      SetDeltaFile(file);
    else
      SetBaseFile(file);
    XmlListHolder list;
    long count = 0;
    if (!XmlDom_selectNodes(doc.doc, L"/" + std::wstring(RootElement()) + L"/xdata/item_list/item", &list.list,
                            &count)) {
      message = !delta ? L"[Error]: Get item list fail! Invalid Category file!\r\n"
                : GetCateType() == VKT_CATE_MELODY
                    ? L"[Error]: Get customize item list fail! Invalid Delta Category file!\r\n"
                    : L"[Error]: Get item list fail! Invalid Delta Category file!\r\n";
      flagged = true;
    } else {
      // Entries can leave a message whatever result they return, so the text alone decides whether
      // something is posted.
      result = _LoadEntries(delta ? kCustomizeSide : kBaseSide, list.list, count, commFolderOfW(file), message);
      flagged = !message.empty();
    }
  }
  // A false answer from the post turns the outcome into a cancel, even when the entries themselves
  // were read successfully.
  if (flagged && !message.empty() && !_PostLoadError(message)) result = VKT_ERR_USER_CANCEL;
  return result;
}

// ----- writers ------------------------------------------------------------------------------------

std::string CXMediaCate::_BuildText(bool delta, const CXResBase* leftOut) const {
  std::string text;
  // The same root name opens and closes the document, so the two tags cannot differ.
  const std::string root = plat::toUtf8(RootElement());
  _AppendDataHead(text, root, delta);
  text += "\t<item_list>\r\n";
  _AppendItemList(text, delta ? kCustomizeSide : kBaseSide, "\t\t", leftOut);
  text += "\t</item_list>\r\n</xdata>\r\n</" + root + ">\r\n";
  return text;
}

// With store set, the text goes through _SaveFileText as the category's own file; otherwise it is
// an export to any path through _WriteFile. The user can cancel at the status message, which comes
// before the text is built, so a cancelled write leaves the target as it was.
VKT_RESULT CXMediaCate::_Write(bool delta, bool store, const std::wstring& file) {
  const std::wstring& status = (store ? delta : delta) ? m_deltaFile : m_baseFile;
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, plat::cutUtf16(status, 16383), true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  const std::string text = _BuildText(delta);
  if (store) return _SaveFileText(delta, file, text);
  return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// A boot-image category file is never written (no editor changes it).
VKT_RESULT CXMediaCate::Save(const wchar_t* file) { return m_kind.boot ? VKT_SUCCESS : CXResBase::Save(file); }
// The boot kind reports success without writing, so a save that includes it is not stopped by it.
VKT_RESULT CXMediaCate::_SaveBase(const std::wstring& file) {
  return m_kind.boot ? VKT_SUCCESS : _Write(false, true, file);
}
VKT_RESULT CXMediaCate::_SaveDelta(const std::wstring& file) {
  return m_kind.boot ? VKT_SUCCESS : _Write(true, true, file);
}
// Unlike the saves, this refuses the boot kind with an error, because a caller that asked for a
// file would otherwise take it as written. CreateEmptyDelta calls _Write directly for that reason.
VKT_RESULT CXMediaCate::ExportDelta(const std::wstring& file) {
  return m_kind.boot ? VKT_ERR_UNSUCCESSFUL : _Write(true, false, file);
}
// The exports write every kind's category file, the boot kind's too: the
// exported project lists the category and would not open without it.
VKT_RESULT CXMediaCate::_SaveActive(const std::wstring& file) { return _Write(false, false, file); }
VKT_RESULT CXMediaCate::_SaveTW3Delta(const std::wstring& file) { return _Write(true, false, file); }

// Saves the category file first and then the items in list order, stopping at the first failure.
// Nothing is rolled back: if the second of three items fails, the category file and the first item
// are already saved and the third is not.
VKT_RESULT CXMediaCate::SaveAll() {
  if (m_kind.boot) return VKT_SUCCESS;
  VKT_RESULT result = Save(nullptr);
  if (VKT_FAILED(result)) return result;
  for (CXResBase* child : m_children) {
    result = child->Save(nullptr);
    if (VKT_FAILED(result)) return result;
  }
  return result;
}

// ----- exports and new files ------------------------------------------------------------------------

VKT_RESULT CXMediaCate::ExportBase(const std::wstring& folder) { return _ExportWithItems(folder, false); }
VKT_RESULT CXMediaCate::ExportTW3Delta(const std::wstring& folder) { return _ExportWithItems(folder, true); }

bool CXMediaCate::CreateEmptyDelta(const std::wstring& file) {
  // The new customer project's files lie beside its customize category
  // file, where its loader looks for them; the boot kind's too, though no
  // save of its own writes them (ExportDelta refuses it).
  const std::wstring folder = commFolderOfW(plat::toNativeSeparators(file)) + L"/" + m_kind.itemFolder;
  for (CXResBase* child : m_children) {
    // Without a category path there is no folder to derive, so no item files are made.
    if (file.empty()) continue;
    plat::createDirectories(folder);
    // The file name is the same title that _EntryOf lists, which is how an entry and its item file
    // match. The outcome for an item is not tested; only the category file's own write decides the
    // return value.
    child->CreateEmptyDelta(folder + L"/" + titleOf(child->GetFilePath(Side::Active)) + L".xml");
  }
  if (VKT_FAILED(_Write(true, false, file))) return false;
  OutputMessage(
      VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
      vkt::wformat(m_kind.boot ? L": Create delta category %s file.\r\n" : L": Create customize category %s file.\r\n",
                   file),
      true);
  return true;
}

// Returns null for the boot kind, an invalid name, a name already taken, a missing context or a
// failed write. The item joins the category only after its file exists, and the category's own
// file is not written here.
CXResBase* CXMediaCate::CreateItem(const std::wstring& name, const std::wstring&) {
  if (m_kind.boot || !XIsValidNodeName(name) || GetChildByName(name)) return nullptr;
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!context) return nullptr;
  CXResBase* item = m_creator((GetFullName() + L"\\" + name).c_str(), GetParentContext());
  if (!item) return nullptr;
  item->SetParent(this);
  const std::wstring file = _NewItemFile(plat::fromField(context->baseFolder, 1024) + L"/project", name);
  // Until AddChild the item belongs to this function alone, so a failed write has to delete it.
  if (VKT_FAILED(item->_SaveBase(file))) {
    delete item;
    return nullptr;
  }
  std::wstring media;
  // The folder is optional: an item that is no media item, or that names no media folder, is still
  // added.
  if (auto* mediaItem = dynamic_cast<IXMediaItem*>(item);
      mediaItem && mediaItem->GetMediaFolder(Side::Active, media) == VKT_SUCCESS)
    plat::createDirectories(media);
  AddChild(item, name);
  return item;
}
