// CXLangItem: the item .cus file, the strings of one language as the phone
// reads them:
//
//   0       2    language code (the item's code text read as hexadecimal)
//   2       2N   offset of each entry's string, in 16-bit units from the
//                start of the string area
//   2 + 2N  2U   the strings, UTF-16LE, each ended by a 0 unit
//
// The no-translation item's entry 0 is the empty string, so entry e of
// either kind is label number e minus its list's start. N and the offsets
// are 16-bit: an item that outgrows them is refused with a build error text.
#include "libcommon/comm_files.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/core/xcontext_folder.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate.h"
#include "model/lang/xlangitem.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

const std::wstring kItemCusStringTable = L"String Table";

// The longest string the data form keeps, in UTF-16 units.
constexpr std::size_t kMaxDataUnits = 32780;

VKT_RESULT failBuild(const std::wstring& text) {
  CXResBase::SetBuildErrorText(text.c_str());
  VKT_LOG(VKT_LOG_DEBUG, L"CXLangItem", L"%s", text);
  return VKT_ERR_UNSUCCESSFUL;
}

// The leading hexadecimal number of a code text ("0x0409", "409", "en"):
// blanks, an optional "0x", then digits up to the first other character.
std::uint32_t leadingHex(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) i += 2;
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    std::uint32_t digit;
    if (c >= L'0' && c <= L'9') digit = static_cast<std::uint32_t>(c - L'0');
    else if (c >= L'a' && c <= L'f') digit = static_cast<std::uint32_t>(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F') digit = static_cast<std::uint32_t>(c - L'A' + 10);
    else break;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

// ----- strings in their data form --------------------------------------------------------

namespace {

// The data form of UTF-16 units: the two characters "\n" of a text stand
// for a line feed on the phone.
void appendDataUnits(std::u16string_view data, std::u16string& result) {
  result.reserve(data.size() + 1);
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == u'\\' && i + 1 < data.size() && data[i + 1] == u'n') {
      result.push_back(u'\n');
      ++i;
    } else {
      result.push_back(data[i]);
    }
  }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

VKT_RESULT CXLangItem::_getDataString(const std::wstring& text, std::size_t& units, std::u16string* out) {
  const std::wstring plain = LangText_isEscaped(text) ? LangText_decode(text) : text;
  const std::u16string data = plat::toUtf16(plat::cutUtf16(plain, kMaxDataUnits));
  std::u16string result;
  appendDataUnits(data, result);
  units = result.size() + 1;
  if (out) *out = std::move(result);
  return VKT_SUCCESS;
}

void CXLangItem::_getPackedDataString(std::string_view packed, std::size_t& units, std::u16string& out) {
  // What _getDataString makes of the escape text, read from its bytes (the
  // length, then each unit high byte first): the units up to the first 0
  // unit or the end of whole units, a lone surrogate as U+FFFD, cut to the
  // longest string the data form keeps without splitting a pair.
  const std::string_view bytes = CLabelRecord::payloadOf(packed);
  std::u16string data;
  data.reserve(bytes.size() / 2);
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
    if (unit == 0) break;
    data.push_back(unit);
  }
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (isHighSurrogate(data[i]) && i + 1 < data.size() && isLowSurrogate(data[i + 1])) {
      ++i;
    } else if (isHighSurrogate(data[i]) || isLowSurrogate(data[i])) {
      data[i] = u'\uFFFD';
    }
  }
  if (data.size() > kMaxDataUnits) {
    std::size_t keep = kMaxDataUnits;
    if (isHighSurrogate(data[keep - 1]) && isLowSurrogate(data[keep])) --keep;
    data.resize(keep);
  }
  out.clear();
  appendDataUnits(data, out);
  units = out.size() + 1;
}

VKT_RESULT CXLangItem::_getEscapedDataString(const std::wstring& text, std::size_t& units, std::u16string* out) {
  if (!LangText_isEscaped(text)) return VKT_ERR_UNSUCCESSFUL;
  return _getDataString(text, units, out);
}

VKT_RESULT CXLangItem::_buildData(std::vector<std::uint16_t>* offsets, std::u16string* area, std::size_t& units,
                                  bool activeValues) {
  units = 0;
  const Side side = activeValues ? Side::Active : (HasDeltaFile() ? Side::Delta : Side::Base);
  std::uint64_t offset = 0;
  auto entry = [&](const std::u16string* text, std::size_t length) -> bool {
    if (offset > 0xFFFF) return false;
    if (offsets) offsets->push_back(static_cast<std::uint16_t>(offset));
    if (area && text) {
      area->append(*text);
      area->push_back(u'\0');
    }
    offset += length;
    return true;
  };
  auto tooLarge = [&]() {
    std::wstring title;
    GetFileTitle(title);
    return failBuild(vkt::wformat(L"[%s]: [%s] The strings outgrow the 16-bit offsets of the item data.",
                                  kItemCusStringTable, title));
  };

  if (GetLangType() == VKT_LANG_TYPE_NT) {
    const std::u16string empty;
    entry(&empty, 1);
  }
  CXLangCate* category = dynamic_cast<CXLangCate*>(GetParent());
  if (!category && !m_records.empty()) {
    std::wstring parent = m_fullName;
    if (const std::size_t cut = parent.rfind(L'\\'); cut != std::wstring::npos) parent.resize(cut);
    category = dynamic_cast<CXLangCate*>(CXSolution::GetLangCate(parent.c_str()));
  }
  const bool customerGroup = IsCustomizeGroup();
  std::vector<std::wstring> options;
  std::wstring id;
  for (const CLabelRecord* record : m_records) {
    id = record->GetID();
    if (!category) return VKT_ERR_UNSUCCESSFUL;

    // One look-up of the label in the category (NT list first) per string.
    const CLabelData* label = category->GetNTLabels().GetLabel(id);
    if (!label) label = category->GetCommonLabels().GetLabel(id);
    bool included = false;
    if (!label || !label->IsDisabled()) {
      options.clear();
      if (label) label->GetCompileOptionList(Side::Both, options);
      included = commCheckCompileOptions(options);
    }
    if (included && customerGroup && !record->HasDelta() && !activeValues) included = false;

    if (included) {
      std::u16string text;
      std::size_t length = 0;
      const std::string_view packed = record->packedString(side);
      if (!packed.empty() && CLabelRecord::formOf(packed) == CLabelRecord::Packed::kEscape) {
        // Nearly every string: its data form straight from the packed bytes.
        _getPackedDataString(packed, length, text);
      } else {
        std::wstring value;
        record->GetAttribute(side, L"string", value, true);
        _getDataString(value, length, &text);
      }
      if (!entry(&text, length)) return tooLarge();
    } else if (IsNullRes()) {
      const std::u16string empty;
      if (!entry(&empty, 1)) return tooLarge();
    } else if (!entry(nullptr, 0)) {
      return tooLarge();
    }
  }
  units = static_cast<std::size_t>(offset);
  return VKT_SUCCESS;
}

VKT_RESULT CXLangItem::_getDataSize(std::size_t& bytes, bool activeValues) {
  std::size_t units = 0;
  const VKT_RESULT r = _buildData(nullptr, nullptr, units, activeValues);
  bytes = 2 * units;
  return r;
}

VKT_RESULT CXLangItem::_fillData(std::u16string& area, std::vector<std::uint16_t>& offsets, bool activeValues) {
  area.clear();
  offsets.clear();
  std::size_t units = 0;
  return _buildData(&offsets, &area, units, activeValues);
}

VKT_RESULT CXLangItem::_MakeCusData(const _VKT_BUILD_CONTEXT& context, std::string& data) {
  std::wstring title;
  GetFileTitle(title);
  const bool activeValues = vktActiveValuesFlag(context) != 0;
  const std::size_t entries = m_records.size() + (GetLangType() == VKT_LANG_TYPE_NT ? 1 : 0);
  if (entries > 0xFFFF)
    return failBuild(vkt::wformat(L"[%s]: [%s] %d labels do not fit the item data, which holds at most 65535.",
                                  kItemCusStringTable, title, static_cast<int>(entries)));
  std::u16string area;
  std::vector<std::uint16_t> offsets;
  const VKT_RESULT r = _fillData(area, offsets, activeValues);
  if (r != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXLangItem::Link()", L"[%s]: [%s] Fill Item cus data failed.", kItemCusStringTable, title);
    return VKT_ERR_UNSUCCESSFUL;
  }
  data.clear();
  data.reserve(2 + 2 * offsets.size() + 2 * area.size());
  auto put16 = [&](std::uint32_t v) {
    data.push_back(static_cast<char>(v & 0xFF));
    data.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  put16(leadingHex(GetLangCode()));
  for (std::uint16_t offset : offsets) put16(offset);
  for (char16_t unit : area) put16(unit);
  return VKT_SUCCESS;
}

// ----- build and clean -------------------------------------------------------------------

VKT_RESULT CXLangItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  CusPlan plan;
  PlanCus(context, plan);
  const bool written = plan.write && commWriteCusToFile(plan.target, plan.data.data(), plan.data.size()) == VKT_SUCCESS;
  return EndCus(plan, written);
}

void CXLangItem::PlanCus(_VKT_BUILD_CONTEXT* context, CusPlan& plan) {
  _PlanCusTarget(context, plan);
  if (plan.target.empty()) return;
  plan.result = _MakeCusData(*context, plan.data);
  _PlanCusCompare(plan);
}

void CXLangItem::_PlanCusTarget(_VKT_BUILD_CONTEXT* context, CusPlan& plan) {
  if (!context) {
    plan.result = VKT_ERR_UNSUCCESSFUL;
    return;
  }
  std::wstring title;
  GetFileTitle(title);
  const std::wstring section = XContextFolder(context->projectCusFolder);
  if (section.empty()) {
    plan.result = failBuild(vkt::wformat(L"[%s]: [%s] Null file name for link.", kItemCusStringTable, title));
    return;
  }
  const std::wstring target = section + L"/" + GetItemName() + L".cus";

  std::vector<std::wstring> files;
  if (HasDeltaFile()) files.push_back(m_deltaFile);
  files.push_back(m_baseFile);
  std::wstring missing;
  if (FileIsExist(files, missing) != VKT_SUCCESS) {
    plan.result = failBuild(vkt::wformat(L"[%s]: [%s] %s file not exist.", kItemCusStringTable, title, missing));
    return;
  }
  plan.target = target;

  // Out of date by the files' times, as every build decides. The data also
  // depend on the category (label order, disabled labels, options) and on
  // the build's active-values flag, so unchanged files still compare the
  // bytes they would write with the file's.
  const std::int64_t targetTime = commGetFileMTimeW(target);
  plan.changed = IsModifiedSince(targetTime, context);
  if (!plan.changed)
    if (CXResBase* category = GetParent())
      plan.changed = commGetFileMTimeW(category->GetFilePath(Side::Base)) > targetTime ||
                     (category->HasDeltaFile() && commGetFileMTimeW(category->GetFilePath(Side::Delta)) > targetTime);
}

void CXLangItem::_PlanCusCompare(CusPlan& plan) {
  if (plan.result != VKT_SUCCESS) return;
  if (plan.changed) {
    plan.write = true;
    return;
  }
  std::string old;
  if (!plat::readFile(plan.target, old) || old != plan.data) plan.changed = plan.write = true;
}

VKT_RESULT CXLangItem::EndCus(const CusPlan& plan, bool written) {
  if (plan.target.empty()) return plan.result;
  VKT_RESULT result = plan.result;
  if (plan.write && !written) {
    std::wstring title;
    GetFileTitle(title);
    result = failBuild(vkt::wformat(L"[%s]: [%s] Can't write %s file.", kItemCusStringTable, title, plan.target));
  }
  if (result == VKT_ERR_UNSUCCESSFUL) {
    plat::removeFile(plan.target);
    return result;
  }
  if (plan.changed && result == VKT_SUCCESS) {
    result = VKT_SUCCESS_REBUILT;
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, plan.target + L"\r\n", true);
  }
  return result;
}

VKT_RESULT CXLangItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  const std::wstring section = XContextFolder(context->projectCusFolder);
  if (!section.empty()) plat::removeFile(section + L"/" + GetItemName() + L".cus");
  return VKT_SUCCESS;
}
