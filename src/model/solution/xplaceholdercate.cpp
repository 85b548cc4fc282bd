// CXPlaceholderCate: the temporary stand-in of the category kinds whose
// subsystem is not built yet (see the header). It keeps the category's file
// and node, and touches neither the file nor any output.
#include "model/solution/xplaceholdercate.h"

#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "platform/text.h"

CXPlaceholderCate::CXPlaceholderCate(std::uint32_t cateType, const wchar_t* fullName,
                                     _VKT_FILE_CONTEXT* ownerContext)
    : CXCategory(cateType, fullName, ownerContext) {}

CXPlaceholderCate::~CXPlaceholderCate() = default;

std::wstring XCateUnexportableText(std::uint32_t type) {
  const wchar_t* name = XCateTypeName(type);
  return vkt::wformat(L"[Error]: The %s category is not supported by this version; it cannot be exported.",
                      std::wstring(name ? name : L"unknown"));
}

std::wstring CXPlaceholderCate::UnsupportedText() const { return XCateUnexportableText(GetCateType()); }

VKT_RESULT CXPlaceholderCate::refuseExport() {
  const VKT_RESULT answer = OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, UnsupportedText(), true);
  return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_NOT_SUPPORTED;
}

// The file must parse; a file with an "xdelta" part under its root is the
// customize file, any other the base file.
VKT_RESULT CXPlaceholderCate::_CheckFileType(const std::wstring& file) {
  XmlDocHolder probe;
  probe.doc = _LoadProbeDocument(file);
  if (!probe.doc) return VKT_ERR_LOAD_FILE;
  return XmlHasNode(probe.doc, L"/*/xdelta") ? VKT_SUCCESS_NO : VKT_SUCCESS_YES;
}

VKT_RESULT CXPlaceholderCate::Load(const std::wstring& file) { return CXResBase::Load(file); }

VKT_RESULT CXPlaceholderCate::_LoadBase(const std::wstring& file) {
  SetBaseFile(file);
  VKT_LOG(VKT_LOG_DEBUG, L"CXPlaceholderCate::_LoadBase", L"Kept category file %ws (type %d)", file,
          static_cast<int>(GetCateType()));
  return VKT_SUCCESS;
}

VKT_RESULT CXPlaceholderCate::_LoadDelta(const std::wstring& file) {
  SetDeltaFile(file);
  VKT_LOG(VKT_LOG_DEBUG, L"CXPlaceholderCate::_LoadDelta", L"Kept customize category file %ws (type %d)", file,
          static_cast<int>(GetCateType()));
  return VKT_SUCCESS;
}

// Nothing is ever written: the file belongs to the subsystem of the kind.
VKT_RESULT CXPlaceholderCate::Save(const wchar_t*) { return VKT_SUCCESS; }
VKT_RESULT CXPlaceholderCate::SaveAll() { return VKT_SUCCESS; }
VKT_RESULT CXPlaceholderCate::_SaveBase(const std::wstring&) { return VKT_SUCCESS; }
VKT_RESULT CXPlaceholderCate::_SaveDelta(const std::wstring&) { return VKT_SUCCESS; }
// It has no items to delete.
VKT_RESULT CXPlaceholderCate::_DeleteItemCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) {
  return VKT_ERR_NOT_SUPPORTED;
}

// Builds build nothing and let the project build go on; the message pane
// says so, and the link leaves the kind's block out.
VKT_RESULT CXPlaceholderCate::notBuilt() {
  const wchar_t* name = XCateTypeName(GetCateType());
  const VKT_RESULT answer = OutputMessage(
      VKT_MSG_BUILD, VKT_SEVERITY_INFO,
      vkt::wformat(L"[Info]: The %s category is not built by this version; its data is left out of the link.",
                   std::wstring(name ? name : L"unknown")),
      true);
  return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_SUCCESS;
}
VKT_RESULT CXPlaceholderCate::BuildAll(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return notBuilt(); }
VKT_RESULT CXPlaceholderCate::BuildAll(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*,
                                       const std::wstring&) {
  return notBuilt();
}
VKT_RESULT CXPlaceholderCate::BuildAll(_VKT_BUILD_CONTEXT*, const std::wstring&,
                                       const std::vector<std::wstring>*) {
  return notBuilt();
}
VKT_RESULT CXPlaceholderCate::BuildAll(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*, CXCategory*) {
  return notBuilt();
}
VKT_RESULT CXPlaceholderCate::BuildWPB(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  return VKT_SUCCESS;
}
VKT_RESULT CXPlaceholderCate::BuildOneVDF(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  return notBuilt();
}
VKT_RESULT CXPlaceholderCate::_BuildTextIDMap() { return VKT_SUCCESS; }
VKT_RESULT CXPlaceholderCate::CleanCus(_VKT_BUILD_CONTEXT*) { return VKT_SUCCESS; }

bool CXPlaceholderCate::CreateEmptyDelta(const std::wstring&) { return false; }
VKT_RESULT CXPlaceholderCate::ExportDelta(const std::wstring&) { return refuseExport(); }
VKT_RESULT CXPlaceholderCate::ExportBase(const std::wstring&) { return refuseExport(); }
VKT_RESULT CXPlaceholderCate::ExportTW3Delta(const std::wstring&) { return refuseExport(); }
VKT_RESULT CXPlaceholderCate::ExportTranlationVersion(const std::wstring&, const std::wstring&) {
  return refuseExport();
}
VKT_RESULT CXPlaceholderCate::ExportTW3HFile(const std::wstring&) { return refuseExport(); }
VKT_RESULT CXPlaceholderCate::ConvertToNextPhase(const std::wstring&) { return refuseExport(); }
