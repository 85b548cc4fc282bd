// CXHandwritingCate: the handwriting build.
#include "model/font/xhandwritingcate.h"

#include "libcommon/comm_bytes.h"
#include "platform/fs.h"
#include "platform/text.h"

// Builds the handwriting data in two passes over the listed engines. BuildAll times the work and
// calls GenCus, which first lets each listed engine generate its own data file and then calls
// _WriteCus to join those files into one. The order matters, since _WriteCus reads what the
// engines have just generated. An error in either pass ends the build and is returned to the
// caller.
CXHandwritingCate::CXHandwritingCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXItemListCateOf(VKT_CATE_HANDWRITING, XListKind{L"handwriting", L"CXHandwritingCate", false},
                       XEngineCateKind{L"Handwriting", L"HW_NAME", L"HANDWRITING.cus", &_VKT_BUILD_CONTEXT::hwCusName},
                       fullName, ownerContext) {}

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
  // A null `names` counts as an empty list: no engine is generated, and _WriteCus writes just its
  // two leading zero bytes.
  const std::vector<std::wstring> list = names ? *names : std::vector<std::wstring>{};
  for (const std::wstring& entry : list) {
    CXEngineItem* item = _ListedItem(entry);
    if (!item) return VKT_ERR_UNSUCCESSFUL;
    const VKT_RESULT r = item->GenCus(context, &list);
    if (VKT_FAILED(r)) return r;
  }
  return _WriteCus(context, list);
}

VKT_RESULT CXHandwritingCate::_WriteCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>& names) {
  const auto groups = _GroupByVendor(names);
  std::string data;
  _PutByte(data, static_cast<std::uint32_t>(groups.size()));
  _PutByte(data, groups.empty() ? 0 : XReadHexCode(groups.begin()->first));
  // Engine data is collected apart from the entries, because it follows the last entry in the
  // file. Offsets count from the start of this area: engines of 100 and 50 bytes get the offsets 0
  // and 100.
  std::string area;
  std::uint32_t index = 0;
  for (const auto& [code, list] : groups) {
    for (const std::wstring& name : list) {
      CXEngineItem* item = _Item(name);
      std::string bytes;
      const std::wstring bin = item ? item->ItemDataFile(context) : std::wstring();
      if (!item || !plat::readFile(plat::resolvePath(bin), bytes)) {
        // A failed build removes the previous data file too, so old data can't pass for the result
        // of this build.
        if (const std::wstring file = DataFile(context); !file.empty()) plat::removeFile(plat::resolvePath(file));
        if (item)
          OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS,
                        plat::findExisting(bin) ? L"Open file " + bin + L" fail!" : L"Cannot find file " + bin, true);
        return VKT_ERR_UNSUCCESSFUL;
      }
      std::vector<std::wstring> arrays;
      const std::uint32_t count = static_cast<std::uint32_t>(item->_GetAllDataList(arrays));
      const std::uint32_t offset = static_cast<std::uint32_t>(area.size());
      // The index runs on across vendors: two engines of one vendor and one of the next get 0, 1
      // and 2.
      _PutByte(data, index++);
      _PutByte(data, XReadHexCode(code));
      commAppendLe16(data, count);
      commAppendLe32(data, offset);
      area += bytes;
    }
  }
  return _WriteCusFile(context, data + area);
}
