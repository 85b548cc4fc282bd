// CXIMEItem: the item file, creation and the get and set commands.
#include "model/font/ximeitem.h"

#include <cstring>
#include <memory>

#include "libcommon/xmldom.h"
#include "libcommon/comm_record_fields.h"
#include "model/font/engine_record_io.h"
#include "platform/text.h"

namespace {

using vkt_record_fields::field;

}  // namespace

CXIMEItem::CXIMEItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXEngineItem(VKT_CATE_IME, XEngineKind{L"ime", L"IME", 3, true, true, L"[Error] Load item file %s fail!\r\n%s"},
                   fullName, parentContext) {}

// The chain stops at the first reader that returns false, so members further down keep the values
// they had. The paths must match the element names that _AppendMembers writes.
bool CXIMEItem::_ReadItem(XmlDoc* doc) {
  return _LoadSourceList(doc, L"/xime/xdata/source_list/source") && _ReadMember(doc, L"/xime/xdata/path", m_path) &&
         _ReadMember(doc, L"/xime/xdata/vendor", m_vendor) &&
         _ReadMember(doc, L"/xime/xdata/description", m_description) &&
         _ReadMember(doc, L"/xime/xdata/lang_type", m_langType);
}

// Writes the four elements that _ReadItem looks up below /xime/xdata. Their order may differ from
// the reading order, since each is found by its path.
void CXIMEItem::_AppendMembers(std::string& text) const {
  text += "\t\t<vendor>" + ToModelText(m_vendor) + "</vendor>\r\n";
  text += "\t\t<lang_type>" + ToModelText(m_langType) + "</lang_type>\r\n";
  text += "\t\t<description>" + ToModelText(m_description) + "</description>\r\n";
  text += "\t\t<path>" + ToModelText(m_path) + "</path>\r\n";
}

// The language type is taken only after _CreateVendorEngine succeeds; a refused record leaves
// m_langType as it was.
bool CXIMEItem::_TakeNewRecord(const std::wstring& file, const void* record) {
  const auto r = XEngineRecordFrom<_VKT_IME_ITEMDATA>(record);
  if (!_CreateVendorEngine(file, *r)) return false;
  m_langType = field(r->lang_type);
  return true;
}

// The reply carries the folder handed to the callback, not m_path itself. Each number is the
// capacity of the record field in characters.
VKT_RESULT CXIMEItem::_getDataCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return _ReplyItemData<_VKT_IME_ITEMDATA>(reply, replySize, [&](_VKT_IME_ITEMDATA& r, const std::wstring& folder) {
    plat::copyToField(r.vendor, 256, m_vendor);
    plat::copyToField(r.lang_type, 256, m_langType);
    plat::copyToField(r.description, 1024, m_description);
    plat::copyToField(r.folder, 1024, folder);
  });
}

// Only the description is taken over. Vendor, language type and folder in the record are ignored,
// so this command cannot turn the item into another engine.
VKT_RESULT CXIMEItem::_setDataCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  return _TakeItemData<_VKT_IME_ITEMDATA>(request, [&](const _VKT_IME_ITEMDATA& r) {
    m_description = field(r.description);
  });
}
