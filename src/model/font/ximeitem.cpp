// CXIMEItem: the item file, creation and the get and set commands.
#include "model/font/ximeitem.h"

#include <cstring>
#include <memory>

#include "libcommon/xmldom.h"
#include "model/font/engine_record_io.h"
#include "platform/text.h"

namespace {

template <std::size_t N>
std::wstring imeItemField(const WCHAR (&f)[N]) {
  return plat::fromField(f, N);
}

}  // namespace

CXIMEItem::CXIMEItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXEngineItem(VKT_CATE_IME, XEngineKind{L"ime", L"IME", 3, true, true}, fullName, parentContext) {}

CXIMEItem::~CXIMEItem() = default;

VKT_RESULT CXIMEItem::Load(const std::wstring& file) {
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  XmlDoc* doc = _OpenItemFile(file, L"[Error] Load item file %s fail!\r\n%s", result);
  if (!doc) return result;
  const bool ok = _LoadSourceList(doc, L"/xime/xdata/source_list/source") &&
                  _ReadMember(doc, L"/xime/xdata/path", m_path) && _ReadMember(doc, L"/xime/xdata/vendor", m_vendor) &&
                  _ReadMember(doc, L"/xime/xdata/description", m_description) &&
                  _ReadMember(doc, L"/xime/xdata/lang_type", m_langType);
  XmlDom_releaseDoc(&doc);
  return ok ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

std::string CXIMEItem::BuildFileText() const {
  std::string text = "<xime>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n";
  text += "\t\t<vendor>" + ToModelText(m_vendor) + "</vendor>\r\n";
  text += "\t\t<lang_type>" + ToModelText(m_langType) + "</lang_type>\r\n";
  text += "\t\t<description>" + ToModelText(m_description) + "</description>\r\n";
  text += "\t\t<path>" + ToModelText(m_path) + "</path>\r\n";
  _AppendSourceList(text);
  text += "\t</xdata>\r\n</xime>";
  return text;
}

VKT_RESULT CXIMEItem::Create(const std::wstring& file, const void* record) {
  if (!record) return VKT_ERR_UNSUCCESSFUL;
  const auto r = XEngineRecordFrom<_VKT_IME_ITEMDATA>(record);
  if (!_CreateFrom(file, r->displayName, r->sources, r->sourceCount)) return VKT_ERR_UNSUCCESSFUL;
  m_path = imeItemField(r->folder);
  m_vendor = imeItemField(r->vendor);
  m_description = imeItemField(r->description);
  m_langType = imeItemField(r->lang_type);
  return Save(file.c_str());
}

VKT_RESULT CXIMEItem::_getDataCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return XReplyEngineRecord<_VKT_IME_ITEMDATA>(reply, replySize, [&](_VKT_IME_ITEMDATA& r) {
    std::wstring folder;
    if (!_GetItemSourceFolder(folder)) return false;
    plat::copyToField(r.vendor, 256, m_vendor);
    plat::copyToField(r.lang_type, 256, m_langType);
    plat::copyToField(r.description, 1024, m_description);
    plat::copyToField(r.folder, 1024, folder);
    _FillSourceFields(r);
    return true;
  });
}

VKT_RESULT CXIMEItem::_setDataCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto r = XEngineRecordFrom<_VKT_IME_ITEMDATA>(request->args);
  m_description = imeItemField(r->description);
  _TakeSourceArrays(r->sources, r->sourceCount, r->pairs, r->pairCount);
  return VKT_SUCCESS;
}
