// CXItemListItem: export, save and reload commands and the fixed answers of
// the items of the item-list categories.
#include "model/solution/xitemlistitem.h"

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xshared_file.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"

// Gives the items of list categories their shared file work: opening and checking the item's XML,
// exporting, saving and reloading it, and writing report pages. In _LoadBaseDocument,
// _OpenItemDocument posts, parses and checks the root, then the file becomes the base file and the
// kind's reader takes the document. ExportBase leaves the writing to the kind's _SaveActive, and
// _ReloadCMD runs Load on the present base file. A cancel answered to the message that opens a
// load ends it before the file is read.
CXItemListItem::CXItemListItem(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : XListFrameStages(VKT_LEVEL_ITEM, cateType, fullName, parentContext, 0) {}

CXItemListItem::~CXItemListItem() = default;

VKT_RESULT CXItemListItem::Create(const std::wstring&, const void*) { return VKT_ERR_UNSUCCESSFUL; }

VKT_RESULT CXItemListItem::ExportBase(const std::wstring& exportFolder) {
  std::wstring title;
  GetFileTitle(title);
  const std::wstring target =
      plat::toNativeSeparators(exportFolder) + L"/project/" + ItemFolder() + L"/" + title + L".xml";
  commCreateDirectoryW(target);
  return _SaveActive(target, exportFolder);
}

VKT_RESULT CXItemListItem::_SaveCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return Save(nullptr); }

VKT_RESULT CXItemListItem::_ReloadCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) {
  // A copy, because Load takes the name by reference and may set the base file while it still uses
  // that name.
  const std::wstring file = m_baseFile;
  const VKT_RESULT result = Load(file);
  // What the item holds now is what its file says.
  if (result == VKT_SUCCESS) XSharedFile::KeepAsLoaded(*this);
  return result;
}

VKT_RESULT CXItemListItem::_OpenItemDocument(const std::wstring& file, const wchar_t* where, XmlDoc** doc) {
  VKT_LOG(VKT_LOG_DEBUG, where, L"Load %s", file);
  *doc = nullptr;
  if (OutputMessage(VKT_MSG_LOAD, 0, plat::cutUtf16(file, VKT_MESSAGE_UNITS), true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  std::wstring reason;
  *doc = XLoadModelFile(plat::resolvePath(file), 1, &reason, ReadTexts());
  if (*doc && !_HasItemRoot(*doc, file)) {
    // Released here because callers release the document only after VKT_SUCCESS.
    XmlDom_releaseDoc(doc);
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (*doc) return VKT_SUCCESS;
  // The load has failed either way; the answer to the message only decides which code the caller
  // gets.
  return _PostItemLoadError(vkt::wformat(L"[Error] Load item file %s fail!\r\n%s", file, reason), true)
             ? VKT_ERR_UNSUCCESSFUL
             : VKT_ERR_USER_CANCEL;
}

VKT_RESULT CXItemListItem::_ReportItemCusSize(std::ostream& stream, const std::wstring& cusFolder,
                                              const char* kindWord) {
  const std::uint64_t size = _CountCusFile(plat::toNativeSeparators(cusFolder) + L"/" + GetName() + L".cus");
  // With the kind word "menu", an item "Main" and a file of 2048 bytes, the line ends in
  // "menu,Main,2048".
  stream << WStringToString(GetPathPart(m_fullName, 1)) << "," << WStringToString(GetPathPart(m_fullName, 2)) << ","
         << kindWord << "," << WStringToString(GetName()) << "," << size << "\n";
  return VKT_SUCCESS;
}

std::wstring CXItemListItem::_Title() const {
  std::wstring title;
  GetFileTitle(title);
  return title;
}

VKT_RESULT CXItemListItem::_LoadBaseDocument(const std::wstring& file, const wchar_t* where,
                                             const std::function<VKT_RESULT(XmlDoc*)>& read) {
  XmlDoc* doc = nullptr;
  const VKT_RESULT opened = _OpenItemDocument(file, where, &doc);
  if (opened != VKT_SUCCESS) return opened;
  // Set only once the file has parsed with the right root, so a file that fails there leaves the
  // former base file in place. It stays set when `read` fails.
  SetBaseFile(file);
  const VKT_RESULT result = read(doc);
  // Runs whatever `read` answered, so `read` must copy what it needs and keep no pointer into the
  // document.
  XmlDom_releaseDoc(&doc);
  return result;
}

bool CXItemListItem::_HasItemRoot(XmlDoc* doc, const std::wstring& file) {
  return _CheckRootElement(doc, file, XCateRootOf(GetCateType(), XCateFile::Item));
}

bool CXItemListItem::_FitsField(const std::wstring& text, std::size_t units, const wchar_t* name,
                                std::wstring& problem) {
  // Counted in UTF-16 units, not in wchar_t, which can be wider: a character above U+FFFF takes
  // two.
  const std::size_t held = plat::toUtf16(text).size();
  // A text that fills the field exactly passes, with no room counted for a closing null: for 32
  // units, 32 fit and 33 are refused.
  if (held <= units) return true;
  problem = vkt::wformat(L"its %s holds %d characters; the field holds at most %d", std::wstring(name),
                         static_cast<int>(held), static_cast<int>(units));
  return false;
}

bool CXItemListItem::_PostItemLoadError(const std::wstring& text, bool addLineEnd) {
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, VKT_MESSAGE_UNITS), addLineEnd) !=
         VKT_ERR_USER_CANCEL;
}

VKT_RESULT CXItemListItem::_WriteReportPage(const wchar_t* name, const std::string& html, std::wstring& outFile) {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring folder = context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : L"";
  // The path is handed out before anything is written, so the caller has it on failure too.
  outFile = folder + L"/" + name;
  const std::string bytes = "\xFF\xFE" + plat::toUtf16LEBytes(plat::fromUtf8(html));
  commCreateDirectoryW(outFile);
  if (plat::writeFileAtomic(outFile, bytes)) return VKT_SUCCESS;
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + outFile + L" fail!\r\n", true) ==
      VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXItemListItem::CleanCus(_VKT_BUILD_CONTEXT*) { return VKT_SUCCESS; }
