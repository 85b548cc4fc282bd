// CXIMECate: the IME build (engine data, the IME data file, the vendor
// header), its clean and the writing language of the first engine.
#include "model/font/ximecate.h"

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_ini.h"
#include "libcommon/comm_paths.h"
#include "libcommon/langcode.h"
#include "libcommon/wformat.h"
#include "model/core/xcontext_folder.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The enable flag of an engine: the first entry "<name>:<flag>" gives it; "Y"
// without one.
std::wstring flagOf(const std::vector<std::wstring>& list, const std::wstring& name) {
  for (const std::wstring& entry : list) {
    const std::size_t colon = entry.find(L':');
    // Takes one character after the first colon: "abc:N" gives "N" for abc, and "abc:" gives an
    // empty flag, which _WriteCus treats as enabled. Entries without a colon are passed over.
    if (colon != std::wstring::npos && entry.substr(0, colon) == name) return entry.substr(colon + 1, 1);
  }
  return L"Y";
}

}  // namespace

CXIMECate::CXIMECate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXItemListCateOf(VKT_CATE_IME, XListKind{L"ime", L"CXIMECate", false},
                       XEngineCateKind{L"IME", L"IME_NAME", L"IME.cus", &_VKT_BUILD_CONTEXT::imeCusName}, fullName,
                       ownerContext) {}

// Cuts at the first colon, as flagOf does, so both see the same name: "abc:N" gives "abc". Without
// a colon find returns npos and substr keeps the whole entry.
std::wstring CXIMECate::EntryName(const std::wstring& entry) const { return entry.substr(0, entry.find(L':')); }

// GenHeader and CleanCus both take the name from here, so a clean finds the file that a build
// wrote. Without a parent context the title part is empty.
std::wstring CXIMECate::HeaderName() const {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring title = context ? plat::fromField(context->baseTitle, 260) : std::wstring();
  return title + L"_ime_vendor.h";
}

bool CXIMECate::GetFirstItemLangCode(std::wstring& code) const {
  // An empty category leaves `code` as it was.
  if (m_children.empty()) return false;
  if (const auto* item = dynamic_cast<const CXIMEItem*>(m_children.front()))
    LangCode_getCodeByName(item->GetLangType(), code);
  return true;
}

// ----- build -----------------------------------------------------------------------------------------

VKT_RESULT CXIMECate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::wstring& languageCode,
                               const std::vector<std::wstring>* names) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::tm start = XLocalNow();
  // Vendors that share a code only cause warnings; the build stops here only if the user cancels
  // at one of them.
  if (WarnVendorsOfOneCode() == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  // In TW3 mode no vendor header is generated, and the build goes straight to the data.
  if (!CXSolution::IsTW3Mode()) {
    const VKT_RESULT r = GenHeader(context);
    if (VKT_FAILED(r)) return r;
  }
  const VKT_RESULT r = GenCus(context, languageCode, names ? *names : std::vector<std::wstring>{});
  if (VKT_FAILED(r)) return r;
  XLogTimeSpan(L"CXIMECate::BuildAll", L"Build", start, XLocalNow());
  // Tells the caller whether something was rebuilt; every other success becomes plain VKT_SUCCESS.
  return r == VKT_SUCCESS_REBUILT ? VKT_SUCCESS_REBUILT : VKT_SUCCESS;
}

VKT_RESULT CXIMECate::WarnVendorsOfOneCode() {
  const std::vector<std::wstring>& ids = m_vendors.Ids();
  // Compares each vendor with those before it, so a pair is looked at once. With fewer than two
  // vendors the loop does not run.
  for (std::size_t later = 1; later < ids.size(); ++later) {
    const std::wstring code = m_vendors.CodeOf(ids[later]);
    for (std::size_t first = 0; first < later; ++first) {
      const std::wstring other = m_vendors.CodeOf(ids[first]);
      // The data file holds the low byte of the code read as hexadecimal.
      if ((XReadHexCode(other) & 0xFF) != (XReadHexCode(code) & 0xFF)) continue;
      const std::wstring text =
          vkt::wformat(L"[Warning]: [%s]: [%s] The vendors %s (code %s) and %s (code %s) have one code.", L"IME",
                       _Title(), ids[first], other, ids[later], code);
      if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, text, true) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
      // One warning per later vendor is enough: three vendors with one code give two warnings,
      // both naming the first vendor.
      break;
    }
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXIMECate::GenHeader(_VKT_BUILD_CONTEXT* context) {
  const std::wstring name = HeaderName();
  const std::wstring headerFolder = XContextFolder(context->dataFolder);
  // The header is also published to this folder, so it is created before anything is written.
  commCreateDirectoryW(headerFolder + L"/");
  const std::wstring templateFile = commGetTemplateDirW() + L"/ime_vendor_H.tmp";
  std::string text;
  if (!commReadTemplateHeaderW(templateFile, text))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Load template file %s failed!", L"IME", _Title(), templateFile));
  std::string ids;
  // Each id is followed by a comma and a line end, the last one included: A and B give "A, " and
  // "B, " on two lines.
  for (const std::wstring& id : m_vendors.Ids()) ids += plat::toUtf8(plat::cutUtf16(id, 1023)) + ", \r\n";
  // The markers must match the template letter for letter, including the odd spelling in the next
  // one. The blank at the end of this one belongs to the marker and is replaced with it.
  commReplaceStringA(text, "####VKT_IME_VENDOR_DATA_NUM#### ", std::to_string(m_vendors.Size()), false);
  commReplaceStringA(text, "####VKT_IME_VENDOR_DATA_FILEENNM####", ids, false);
  commReplaceStringA(text, "####HEADER_FILE_NAME####", "ime_vendor.h", false);
  // The text goes to two places, the project's folder and the data folder; CleanCus removes both
  // copies.
  return _PublishHeader(text, XContextFolder(context->projectCusFolder) + L"/" + name, headerFolder + L"/" + name,
                        true);
}

VKT_RESULT CXIMECate::GenCus(_VKT_BUILD_CONTEXT* context, const std::wstring& languageCode,
                             const std::vector<std::wstring>& names) {
  if (_StatusLine(context) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  for (const std::wstring& entry : names) {
    CXEngineItem* item = _ListedItem(entry);
    if (!item) return VKT_ERR_UNSUCCESSFUL;
    // Each engine gets the whole list with its flags. The flag is not tested here, so an engine
    // marked "N" is generated as well and is left out only in _WriteCus.
    const VKT_RESULT r = item->GenCus(context, &names);
    if (r == VKT_ERR_UNSUCCESSFUL || r == VKT_ERR_USER_CANCEL) return r;
  }
  return _WriteCus(context, languageCode, names);
}

VKT_RESULT CXIMECate::_WriteCus(_VKT_BUILD_CONTEXT* context, const std::wstring& languageCode,
                                const std::vector<std::wstring>& names) {
  // The file is built in this order: vendor count and first vendor code, one entry per vendor, one
  // entry per engine, then the engines' data. Both loops over `groups` must run in the same order,
  // because the vendor entries count the engines that come before theirs.
  const auto groups = _GroupByVendor(names);
  std::string data;
  _PutByte(data, static_cast<std::uint32_t>(groups.size()));
  // With no engines the file is two zero bytes. This returns before the language lookup, so an
  // unknown `languageCode` does not matter here.
  if (groups.empty()) {
    _PutByte(data, 0);
    return _WriteCusFile(context, data);
  }
  _PutByte(data, XReadHexCode(groups.begin()->first));
  auto fail = [&]() {
    // Nothing of a failed build stays as the data file.
    if (const std::wstring file = DataFile(context); !file.empty()) plat::removeFile(plat::resolvePath(file));
    return VKT_ERR_UNSUCCESSFUL;
  };
  std::wstring writingValue;
  if (LangCode_getNameByCode(languageCode, writingValue) != VKT_SUCCESS) return fail();
  // The looked-up value is read as hexadecimal and cut to the 16 bits of its field. Every vendor
  // entry carries this same value.
  const std::uint32_t writing = XReadHexCode(writingValue) & 0xFFFF;
  // `before` counts the engines of the vendors already written: groups of 2, 3 and 1 engines get
  // 0, 2 and 5.
  std::uint32_t vendorIndex = 0, before = 0;
  for (const auto& [code, list] : groups) {
    _PutByte(data, vendorIndex++);
    _PutByte(data, XReadHexCode(code));
    commAppendLe16(data, writing);
    commAppendLe16(data, static_cast<std::uint32_t>(list.size()));
    commAppendLe16(data, before);
    commAppendLe32(data, 10 * before);
    before += static_cast<std::uint32_t>(list.size());
  }
  std::string area;
  for (const auto& [code, list] : groups) {
    // Restarts at 0 for each vendor, so it gives an engine's place within its vendor and not in
    // the whole file.
    std::uint32_t index = 0;
    for (const std::wstring& name : list) {
      auto* item = dynamic_cast<CXIMEItem*>(_Item(name));
      if (!item) return fail();
      commAppendLe16(data, index++);
      // Only the low byte of the language is kept, though the field has 16 bits: 0x0804 is written
      // as 0x0004.
      commAppendLe16(data, XReadHexCode(item->GetLangType()) & 0xFF);
      std::wstring languageName;
      if (LangCode_getCodeByName(item->GetLangType(), languageName) != VKT_SUCCESS) return fail();
      std::wstring display;
      // A language without a display string does not fail the build; its name is written as empty,
      // with a length of 1 for the terminator.
      if (!commGetLangDisplayStringW(languageName, display)) display.clear();
      const std::u16string wide = plat::toUtf16(plat::cutUtf16(display, 259));
      // The length counts UTF-16 units with the terminating zero: "abc" gives 4, then three units
      // and the 0. Engine entries therefore differ in size.
      commAppendLe16(data, static_cast<std::uint32_t>(wide.size() + 1));
      for (char16_t unit : wide) commAppendLe16(data, unit);
      commAppendLe16(data, 0);
      // A disabled engine keeps its entry, with an array count of 0 and no data. Its data file is
      // not opened, so a missing one does not fail the build.
      const bool enabled = flagOf(names, name) != L"N";
      std::vector<std::wstring> arrays;
      commAppendLe16(data, enabled ? static_cast<std::uint32_t>(item->_GetAllDataList(arrays)) : 0);
      // The offset is the area's size before this engine's data is added, so it counts from the
      // start of the area and not of the file.
      commAppendLe32(data, static_cast<std::uint32_t>(area.size()));
      if (enabled) {
        std::string bytes;
        if (!plat::readFile(plat::resolvePath(item->ItemDataFile(context)), bytes)) return fail();
        area += bytes;
      }
    }
  }
  return _WriteCusFile(context, data + area);
}

VKT_RESULT CXIMECate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  // Without a context there are no folders to clean, which counts as success.
  if (!context) return VKT_SUCCESS;
  CXEngineCate::CleanCus(context);
  // Both copies of the header are removed in any mode, also in TW3 mode, where BuildAll writes
  // none.
  plat::removeFile(plat::resolvePath(XContextFolder(context->dataFolder) + L"/" + HeaderName()));
  plat::removeFile(plat::resolvePath(XContextFolder(context->projectCusFolder) + L"/" + HeaderName()));
  return VKT_SUCCESS;
}
