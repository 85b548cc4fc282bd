// CXDRUFontItem: the item file, creation and the get and set commands.
#include "model/font/xdrufontitem.h"

#include <cstring>
#include <memory>

#include "libcommon/xmldom.h"
#include "libcommon/comm_record_fields.h"
#include "model/font/engine_record_io.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

using vkt_record_fields::field;

// The part of `path` below `folder` (which ends with "/"); empty when the
// path does not lie below it.
std::wstring below(const std::wstring& folder, const std::wstring& path) {
  if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return {};
  return path.substr(folder.size());
}

}  // namespace

CXDRUFontItem::CXDRUFontItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXEngineItem(VKT_CATE_DRUFONT,
                   XEngineKind{L"drufont", L"DRU Font", 3, true, false, L"[Error] Load item file %s fail!\r\n%s"},
                   fullName, parentContext) {}

bool CXDRUFontItem::_ReadItem(XmlDoc* doc) {
  std::vector<std::wstring> languages;
  const bool ok = _ReadTextList(doc, L"/xdrufont/xdata/lang_list/lang", languages);
  m_languages.insert(languages.begin(), languages.end());
  return ok && _LoadSourceList(doc, L"/xdrufont/xdata/source_list/source") &&
         _ReadMember(doc, L"/xdrufont/xdata/width", m_width) && _ReadMember(doc, L"/xdrufont/xdata/height", m_height);
}

void CXDRUFontItem::_AppendMembers(std::string& text) const {
  text += "\t\t<lang_list>\r\n";
  for (const std::wstring& language : m_languages) text += "\t\t\t<lang>" + ToModelText(language) + "</lang>\r\n";
  text += "\t\t</lang_list>\r\n";
  text += "\t\t<width>" + ToModelText(m_width) + "</width>\r\n";
  text += "\t\t<height>" + ToModelText(m_height) + "</height>\r\n";
}

bool CXDRUFontItem::_TakeNewRecord(const std::wstring& file, const void* record) {
  const auto r = XEngineRecordFrom<_VKT_DRUFONT_ITEMDATA>(record);
  std::wstring folder;
  const WCHAR(*sources)[1024] = r->sources;
  if (!_GetItemSourceFolder(folder) || !sources || r->sourceCount == 0) return false;
  // The stored name is the first source below the source folder; a source
  // elsewhere has no name there and is refused. Both sides are compared as
  // given and as the file system finds them.
  const std::wstring first = plat::toNativeSeparators(plat::fromField(sources[0], 1024));
  std::wstring name = below(folder, first);
  if (name.empty()) name = below(plat::resolvePath(folder.substr(0, folder.size() - 1)) + L"/", plat::resolvePath(first));
  if (name.empty()) return false;
  WCHAR stored[1][1024] = {};
  plat::copyToField(stored[0], 1024, name);
  if (!_CreateFrom(file, r->name, stored, 1)) return false;
  if (const std::wstring language = field(r->language); !language.empty()) m_languages.insert(language);
  m_width = field(r->width);
  m_height = field(r->height);
  return true;
}

VKT_RESULT CXDRUFontItem::_getDataCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  using Record = _VKT_DRUFONT_ITEMDATA;
  return _ReplyItemData<Record>(reply, replySize, [&](Record& r, const std::wstring& folder) {
    plat::copyToField(r.folder, 512, folder);
    plat::copyToField(r.language, 256, m_languages.empty() ? std::wstring() : *m_languages.begin());
    plat::copyToField(r.width, 256, m_width);
    plat::copyToField(r.height, 256, m_height);
  });
}

VKT_RESULT CXDRUFontItem::_setDataCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  return _TakeItemData<_VKT_DRUFONT_ITEMDATA>(request, [&](const _VKT_DRUFONT_ITEMDATA& r) {
    m_width = field(r.width);
    m_height = field(r.height);
  });
}
