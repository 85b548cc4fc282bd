// CXHandwritingCate: the handwriting build.
#include "model/font/xhandwritingcate.h"

#include "platform/fs.h"
#include "platform/text.h"

namespace {

void put8(std::string& out, std::uint32_t v) { out.push_back(static_cast<char>(v & 0xFF)); }

}  // namespace

CXHandwritingCate::CXHandwritingCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXEngineCate(VKT_CATE_HANDWRITING, XListKind{L"handwriting", L"CXHandwritingCate", false}, fullName, ownerContext) {}

CXHandwritingCate::~CXHandwritingCate() = default;

CXItemListItem* CXHandwritingCate::_CreateItemObject(const std::wstring& fullName, const std::wstring&) {
  return new CXHandwritingItem(fullName.c_str(), GetParentContext());
}

std::wstring CXHandwritingCate::ContextCusName(const _VKT_BUILD_CONTEXT* context) const {
  return plat::fromField(context->hwCusName, 512);
}

VKT_RESULT CXHandwritingCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  const std::tm start = XLocalNow();
  const VKT_RESULT r = GenCus(context, names);
  if (VKT_FAILED(r)) return r;
  XLogTimeSpan(L"CXHandwritingCate::BuildAll", L"Build", start, XLocalNow());
  return r == VKT_SUCCESS_REBUILT ? VKT_SUCCESS_REBUILT : VKT_SUCCESS;
}

VKT_RESULT CXHandwritingCate::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  if (_StatusLine(context) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  const std::vector<std::wstring> list = names ? *names : std::vector<std::wstring>{};
  for (const std::wstring& entry : list) {
    CXEngineItem* item = _Item(entry);
    if (!item) return VKT_ERR_UNSUCCESSFUL;
    const VKT_RESULT r = item->GenCus(context, &list);
    if (VKT_FAILED(r)) return r;
  }
  return _WriteCus(context, list);
}

VKT_RESULT CXHandwritingCate::_WriteCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>& names) {
  const auto groups = _GroupByVendor(names);
  std::string data;
  put8(data, static_cast<std::uint32_t>(groups.size()));
  put8(data, groups.empty() ? 0 : XReadHexCode(groups.begin()->first));
  std::string area;
  std::uint32_t index = 0;
  for (const auto& [code, list] : groups) {
    for (const std::wstring& name : list) {
      CXEngineItem* item = _Item(name);
      std::string bytes;
      const std::wstring bin = item ? item->ItemDataFile(context) : std::wstring();
      if (!item || !plat::readFile(plat::resolvePath(bin), bytes)) {
        if (const std::wstring file = DataFile(context); !file.empty()) plat::removeFile(plat::resolvePath(file));
        if (item)
          OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS,
                        plat::findExisting(bin) ? L"Open file " + bin + L" fail!" : L"Cannot find file " + bin, true);
        return VKT_ERR_UNSUCCESSFUL;
      }
      std::vector<std::wstring> arrays;
      const std::uint32_t count = static_cast<std::uint32_t>(item->_GetAllDataList(arrays));
      const std::uint32_t offset = static_cast<std::uint32_t>(area.size());
      put8(data, index++);
      put8(data, XReadHexCode(code));
      put8(data, count);
      put8(data, count >> 8);
      for (int shift = 0; shift < 32; shift += 8) put8(data, offset >> shift);
      area += bytes;
    }
  }
  return _WriteCusFile(context, data + area);
}
