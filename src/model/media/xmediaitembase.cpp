/*
 * Takes a media item's file through type probe, load, rename and export, and leaves the content to
 * the derived kinds through _LoadFile and _ExportText. The probe keeps the document it parsed.
 * _OpenItemFile takes that over when it is asked for the same path and otherwise parses the file
 * itself. Both export forms run through one writer and differ in the source file named and the
 * text asked for. A stop by the user comes back as VKT_ERR_USER_CANCEL, apart from an ordinary
 * failure.
 */
#include "model/media/xmediaitembase.h"

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xml_holders.h"
#include "model/core/xmodel_xml.h"
#include "model/media/media_record_io.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"

CXMediaItemBase::CXMediaItemBase(std::uint32_t kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext,
                                 const wchar_t* exportFolder)
    : CXResBase(5, kind, fullName, parentContext, 0),
      m_rootElement(XCateRootOf(kind, XCateFile::Item)),
      m_exportFolder(exportFolder) {}

CXMediaItemBase::~CXMediaItemBase() = default;

VKT_RESULT CXMediaItemBase::_Post(std::uint32_t severity, const std::wstring& text) {
  return OutputMessage(VKT_MSG_LOAD, severity, plat::cutUtf16(text, 16383), true) == VKT_ERR_USER_CANCEL
             ? VKT_ERR_USER_CANCEL
             : VKT_SUCCESS;
}

VKT_RESULT CXMediaItemBase::_LoadFailed(const std::wstring& text) {
  return _Post(VKT_SEVERITY_ERROR, text) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
}

bool CXMediaItemBase::_ReadRecordCus(const std::wstring& path, const wchar_t* subject, const wchar_t* function,
                                     std::string& bytes) {
  if (plat::readFile(path, bytes)) return true;
  const std::wstring text = vkt::wformat(L"[%s]:%s, can't open file %s.", subject, GetName(), path);
  VKT_LOG(VKT_LOG_DEBUG, function, L"%s", text);
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text + L"\r\n", true);
  return false;
}

VKT_RESULT CXMediaItemBase::_OpenItemFile(const wchar_t* function, bool delta, const std::wstring& file,
                                          const wchar_t* const (&failText)[2], XmlDocHolder& doc) {
  VKT_LOG(VKT_LOG_DEBUG, function, L"Load %s", file);
  if (_Post(0, file) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  std::wstring reason;
  // The swap hands the parsed document over without a copy and leaves it with one owner. A probe
  // of another path is not used.
  if (m_probed && m_probedFile == file) std::swap(doc.doc, m_probed->doc);
  // Dropped whether used or not, so a later reload parses the file afresh instead of getting an
  // old document.
  m_probed.reset();
  if (!doc.doc) doc.doc = XLoadModelFile(file, 1, &reason, ReadTexts());
  if (!doc.doc) return _LoadFailed(vkt::wformat(failText[delta ? 1 : 0], file, plat::cutUtf16(reason, 1023)));
  // The path is taken only after a successful parse, so a failed load leaves the item's earlier
  // path as it was.
  if (delta)
    SetDeltaFile(file);
  else
    SetBaseFile(file);
  return VKT_SUCCESS;
}

VKT_RESULT CXMediaItemBase::_CheckFileType(const std::wstring& file) {
  if (!m_probed) m_probed = std::make_unique<XmlDocHolder>();
  // The probe writes its document into this same slot, so the one from an earlier probe has to be
  // released first.
  XmlDom_releaseDoc(&m_probed->doc);
  m_probedFile = file;
  return _ProbeDeltaForm(file, m_rootElement, &m_probed->doc);
}

VKT_RESULT CXMediaItemBase::Rename(const std::wstring& newName) {
  if (!XIsValidNodeName(newName) || m_baseFile.empty()) return VKT_ERR_UNSUCCESSFUL;
  std::wstring newFile, newFullName;
  media_io::RenamedPaths(m_baseFile, m_fullName, newName, newFile, newFullName);
  std::wstring why;
  // The file moves before the item's path, node name and display name change, so a refused move
  // leaves the item as it was.
  if (!plat::renameNoReplace(m_baseFile, newFile, &why)) {
    OutputMessage(
        VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
        L"[Error]: Rename fail! The file " + m_baseFile + L" could not be renamed to " + newFile + L": " + why, true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  SetBaseFile(newFile);
  m_fullName = newFullName;
  SetDisplayName(newName);
  return Save(nullptr);
}

VKT_RESULT CXMediaItemBase::_WriteExportForm(bool tw3, const std::wstring& file, const std::wstring& exportRoot) {
  // The status line names the item file the form comes from.
  const std::wstring& source = tw3 ? m_deltaFile : m_baseFile;
  // Posted before _ExportText runs, since that call already copies pictures and sounds. A cancel
  // here leaves nothing behind.
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, plat::cutUtf16(source, 16383), true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return _WriteFile(file, _ExportText(tw3, exportRoot), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXMediaItemBase::_SaveActive(const std::wstring& file, const std::wstring& exportRoot) {
  return _WriteExportForm(false, file, exportRoot);
}

VKT_RESULT CXMediaItemBase::_SaveTW3Delta(const std::wstring& file, const std::wstring& exportRoot) {
  return _WriteExportForm(true, file, exportRoot);
}

VKT_RESULT CXMediaItemBase::ExportBase(const std::wstring& exportRoot) {
  // The target path comes from the active side's file, in the TW3 export below too. The write goes
  // through a virtual method, so a kind that overrides it changes this export as well.
  return _SaveActive(media_io::ExportFile(exportRoot, m_exportFolder.c_str(), GetFilePath(Side::Active)), exportRoot);
}

VKT_RESULT CXMediaItemBase::ExportTW3Delta(const std::wstring& exportRoot) {
  return _SaveTW3Delta(media_io::ExportFile(exportRoot, m_exportFolder.c_str(), GetFilePath(Side::Active)), exportRoot);
}
