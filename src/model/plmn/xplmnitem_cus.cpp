// CXPLMNItem: the operator table "<item>.cus" (entry count, one 8-byte index
// record per entry, the data records), its size line and the report
// "plmn.html".
//
// Data record of an entry: the English long and short names (a length byte
// counting UTF-16 units, then that many bytes of the UTF-8 text), then two
// local-name sets: a 0 byte for an unused set, else the language id byte
// and the long and short local names (a unit-count byte, then the UTF-16LE
// units of the decoded escape text, "\n" read as a line feed).
#include <cstring>
#include <sstream>

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "libcommon/langcode.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/plmn/xplmnitem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The index offsets are 16 bits wide.
constexpr std::size_t kMaxRecordOffset = 0xFFFF;

// The field size comes from the array type, which bounds the read without a separate length to
// keep in step.
template <std::size_t N>
std::wstring plmnCusField(const WCHAR (&f)[N]) {
  return plat::fromField(f, N);
}

// The UTF-16 units of a local name in escape text.
std::u16string decodedLocalName(const std::wstring& escaped) {
  std::wstring text;
  commDecodeEscapeStringW(escaped, text);
  std::wstring out;
  out.reserve(text.size());
  // Works on the decoded text and joins a backslash and a following "n" into one line feed: the
  // four characters A, \, n, B become three. A backslash at the very end has no partner and is
  // copied as it is.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
      out += L'\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  // The size of the result is in 16-bit units, which is what the length byte counts; a character
  // outside the basic plane takes two.
  return plat::toUtf16(out);
}

// An English name: the length byte counts UTF-16 units and that many bytes
// of the narrow text are stored.
std::string englishName(const std::wstring& text) {
  const std::size_t units = plat::utf16Length(text);
  std::string narrow = plat::toUtf8(text);
  // Brings the bytes to the number _getDataSize reserved for the name. UTF-8 needs at least one
  // byte per UTF-16 unit, so this can shorten the text but does not pad it; an ASCII name keeps
  // its length.
  narrow.resize(units);
  return narrow;
}

// The language code alone decides. Names in a set without a code are neither checked nor written
// to the table.
bool isUsed(const _VKT_PLMN_LOCALINFO& set) { return set.code_iso639[0] != 0; }


// Gives an MCC or MNC as the 16-bit value of the index. "01" and "1" both give 1, and of a larger
// number only the low 16 bits stay: 65537 gives 1.
std::uint16_t decimal16(const std::wstring& text) {
  return static_cast<std::uint16_t>(commLeadingDecimalW(text) & 0xFFFF);
}

// Escaping comes first because it works on the wide text; the result is UTF-8 bytes for the page.
std::string plmnCusHtmlCell(const std::wstring& text) {
  std::wstring escaped;
  XmlDom_escapeW(escaped, text, 1);
  return plat::toUtf8(escaped);
}

}  // namespace

// The context must not be null, since it is read unchecked; GenCus and CleanCus test it before
// they call. The file follows the item's name.
std::wstring CXPLMNItem::TableFile(const _VKT_BUILD_CONTEXT* context) const {
  return plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512)) + L"/" + GetName() + L".cus";
}

VKT_RESULT CXPLMNItem::_FailBuild(const std::wstring& text) {
  return _BuildError(L"CXPLMNItem", text);
}

// ----- build ---------------------------------------------------------------------------------------

VKT_RESULT CXPLMNItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring table = TableFile(context);
  // Runs before the time check, so the warnings also appear on a build that leaves the table as it
  // is.
  if (WarnRowsOfOneOperator() == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  // Plain success means the table was already current; VKT_SUCCESS_REBUILT below means it was
  // written, which lets a caller tell the two apart.
  if (!IsModifiedSince(commGetFileMTimeW(table), context)) return VKT_SUCCESS;
  VKT_RESULT result = Link(context, table, nullptr);
  std::wstring text;
  std::uint32_t severity = VKT_SEVERITY_STATUS;
  if (result == VKT_ERR_UNSUCCESSFUL) {
    text = vkt::wformat(L"[%s]:%s, link file failed.", std::wstring(VKT_PLMN_LABEL), table);
    VKT_LOG(VKT_LOG_DEBUG, L"CXPLMNItem::GenCus", L"%s", text);
    // Removes a table left by an earlier build, which would otherwise remain in the folder
    // although it does not match the present entries.
    plat::removeFile(table);
    severity = VKT_SEVERITY_ERROR;
  } else {
    result = VKT_SUCCESS_REBUILT;
    text = vkt::wformat(L": Generate cus file %s.", table);
  }
  // A cancel answer outranks the build result, even when the table has just been written.
  if (OutputMessage(VKT_MSG_BUILD, severity, text + L"\r\n", true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return result;
}

VKT_RESULT CXPLMNItem::WarnRowsOfOneOperator() {
  // The index key of a row, as _fillData writes it.
  auto key = [](const _VKT_PLMN_ITEMINFO& e) {
    // Compares the numbers, not the texts, so rows with MNC "01" and "1" under one MCC are
    // reported although they look different.
    return std::pair(decimal16(plmnCusField(e.mcc)), decimal16(plmnCusField(e.mnc)));
  };
  auto row = [](const _VKT_PLMN_ITEMINFO& e) {
    return vkt::wformat(L"MCC: %s, MNC: %s (%s)", plmnCusField(e.mcc), plmnCusField(e.mnc), plmnCusField(e.ename_long));
  };
  // Starting at 1 means an empty table or a single row needs no special case.
  for (std::size_t later = 1; later < m_entries.size(); ++later) {
    for (std::size_t first = 0; first < later; ++first) {
      if (key(m_entries[first]) != key(m_entries[later])) continue;
      const std::wstring text = vkt::wformat(L"[Warning]: [%s]:%s => %s and %s are one operator.",
                                             std::wstring(VKT_PLMN_LABEL), _Title(), row(m_entries[first]),
                                             row(m_entries[later]));
      if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, text, true) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
      // Each later row is paired with the earliest match only. With the same key in rows 0, 2 and
      // 5 the warnings name 0 and 2, then 0 and 5, but not 2 and 5.
      break;
    }
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXPLMNItem::Link(_VKT_BUILD_CONTEXT*, const std::wstring& target, const std::vector<std::wstring>*) {
  const std::wstring label = VKT_PLMN_LABEL;
  const std::wstring title = _Title();
  if (target.empty()) return _FailBuild(vkt::wformat(L"[%s]:%s, null file name for link.", label, title));
  std::size_t dataSize = 0;
  // The first of two passes: it checks the names and fixes the buffer size. It has to come before
  // _fillData, which writes without checking bounds.
  if (_getDataSize(dataSize) != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXPLMNItem::Link", L"[%s]:%s, get data failed.", label, title);
    return VKT_ERR_UNSUCCESSFUL;
  }
  const std::size_t n = m_entries.size();
  // Count, index and data lie one after the other. Two entries with 30 data bytes give 4 + 16 + 30
  // = 50 bytes, with the data starting at byte 20. No entries leave just the 4-byte count.
  std::vector<std::uint8_t> buffer(4 + 8 * n + dataSize, 0);
  const std::uint32_t count = static_cast<std::uint32_t>(n);
  // Stored low byte first by shifting, so the result does not depend on the byte order of the
  // machine.
  for (int i = 0; i < 4; ++i) buffer[i] = static_cast<std::uint8_t>((count >> (8 * i)) & 0xFF);
  if (_fillData(buffer.data() + 4 + 8 * n, buffer.data() + 4) != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXPLMNItem::Link", L"[%s]:%s, fill cus data failed", label, title);
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (commWriteCusToFile(target, buffer.data(), buffer.size()) != VKT_SUCCESS)
    return _FailBuild(vkt::wformat(L"[%s]:%s, can't write file %s.", label, title, target));
  return VKT_SUCCESS;
}

// Has to count exactly the bytes _fillData writes; a change to the record layout must be made in
// both. `size` is set only on success.
VKT_RESULT CXPLMNItem::_getDataSize(std::size_t& size) {
  const std::wstring label = VKT_PLMN_LABEL;
  std::size_t total = 0;
  // `total` is the start offset of this entry here. The last record may run past the limit as long
  // as it starts within it: a start at 65535 passes, one at 65536 is refused.
  for (const _VKT_PLMN_ITEMINFO& e : m_entries) {
    // Each record must start at an offset the 16-bit index can hold.
    if (total > kMaxRecordOffset)
      return _FailBuild(vkt::wformat(
          L"[%s]:%s => MCC: %s, MNC: %s: The operator data is over 65535 bytes; the entry cannot be addressed.",
          label, _Title(), plmnCusField(e.mcc), plmnCusField(e.mnc)));
    // Long name "ABC" and short name "AB" take 1 + 3 + 1 + 2 = 7 bytes. With one used set whose
    // names have 2 and 1 units (1 + 5 + 3 = 9) and one unused set (1), the record is 17 bytes.
    total += 1 + plat::utf16Length(plmnCusField(e.ename_long)) + 1 + plat::utf16Length(plmnCusField(e.ename_short));
    for (const _VKT_PLMN_LOCALINFO& set : e.local_info) {
      // Counted for every set: it is the language id of a used set or the 0 of an unused one.
      total += 1;
      if (!isUsed(set)) continue;
      for (const std::wstring& name : {plmnCusField(set.lname_long), plmnCusField(set.lname_short)}) {
        if (!commIsEscapeStringW(name)) {
          if (name.empty())
            return _FailBuild(vkt::wformat(L"[%s]:%s => MCC: %s, MNC: %s: Not support non-unicode null string.",
                                           label, _Title(), plmnCusField(e.mcc), plmnCusField(e.mnc)));
          return _FailBuild(vkt::wformat(L"[%s]:%s => MCC: %s, MNC: %s: Not support non-unicode string %s.", label,
                                         _Title(), plmnCusField(e.mcc), plmnCusField(e.mnc), name));
        }
        // The length is a single byte, so at most 255 units are stored: a name of 300 units takes
        // 1 + 510 bytes. _fillData cuts at the same point.
        total += 1 + 2 * std::min<std::size_t>(decodedLocalName(name).size(), 255);
      }
    }
  }
  size = total;
  return VKT_SUCCESS;
}

VKT_RESULT CXPLMNItem::_fillData(std::uint8_t* data, std::uint8_t* index) {
  std::size_t offset = 0;
  for (const _VKT_PLMN_ITEMINFO& e : m_entries) {
    commPutLe16(index, decimal16(plmnCusField(e.mcc)));
    commPutLe16(index + 2, decimal16(plmnCusField(e.mnc)));
    // The offset counts from the start of the data area, not of the file. In a table of two
    // entries a record at offset 17 lies at file byte 4 + 16 + 17 = 37. The cast loses nothing
    // because _getDataSize has already refused larger offsets.
    commPutLe16(index + 4, static_cast<std::uint16_t>(offset));
    commPutLe16(index + 6, 0);
    index += 8;
    std::uint8_t* at = data + offset;
    for (const std::wstring& name : {plmnCusField(e.ename_long), plmnCusField(e.ename_short)}) {
      const std::string bytes = englishName(name);
      *at++ = static_cast<std::uint8_t>(bytes.size());
      std::memcpy(at, bytes.data(), bytes.size());
      at += bytes.size();
    }
    for (const _VKT_PLMN_LOCALINFO& set : e.local_info) {
      if (!isUsed(set)) {
        *at++ = 0;
        continue;
      }
      std::uint32_t id = 0;
      // The language code is read as hexadecimal and its low byte stored. A code that does not
      // parse stops the whole table, and Link returns before writing the file.
      if (!commHexToIntW(plmnCusField(set.code_iso639), id)) return VKT_ERR_UNSUCCESSFUL;
      *at++ = static_cast<std::uint8_t>(id & 0xFF);
      for (const std::wstring& name : {plmnCusField(set.lname_long), plmnCusField(set.lname_short)}) {
        std::u16string units = decodedLocalName(name);
        if (units.size() > 255) units.resize(255);
        *at++ = static_cast<std::uint8_t>(units.size());
        for (char16_t u : units) {
          commPutLe16(at, static_cast<std::uint16_t>(u));
          at += 2;
        }
      }
    }
    // The bytes written so far are where the next record starts, so records follow each other
    // without gaps.
    offset = static_cast<std::size_t>(at - data);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXPLMNItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  // A null context leaves nothing to remove and still counts as success.
  if (context) plat::removeFile(plat::resolvePath(TableFile(context)));
  return VKT_SUCCESS;
}

// ----- reports ---------------------------------------------------------------------------------------

VKT_RESULT CXPLMNItem::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  return _ReportItemCusSize(stream, cusFolder, "plmn");
}

VKT_RESULT CXPLMNItem::GenReport(std::wstring& outFile) {
  std::string html =
      "<html>\n<head>\n<title>PLMN Table</title>\n</head>\n<body>\n<h2>PLMN Table</h2>\n"
      "<table border=\"1\" width=\"99%\">\n<tr>\n";
  // These headings and the cells of each row below are two separate lists; a column added or moved
  // in one must be changed in the other too.
  for (const char* head : {"Country", "MCC", "MNC", "Language ID", "English Long Name", "English Short Name",
                           "Local Long Name", "Local Short Name"})
    html += std::string("<td><div align=\"center\"><h3>") + head + "</h3></div></td>\n";
  html += "</tr>\n";
  // A name that is not escape text is shown as stored, so the report can still list an entry that
  // Link would refuse.
  auto localCell = [](const std::wstring& name) {
    if (!commIsEscapeStringW(name)) return plmnCusHtmlCell(name);
    std::wstring text;
    commDecodeEscapeStringW(name, text);
    return plmnCusHtmlCell(text);
  };
  for (const _VKT_PLMN_ITEMINFO& e : m_entries) {
    std::wstring language;
    // The report shows only the first of the two local name sets; the language and both local name
    // cells come from it.
    const std::wstring code = plmnCusField(e.local_info[0].code_iso639);
    // An empty code skips the lookup, and a failed lookup clears the text, so the language cell is
    // blank in both cases.
    if (!code.empty() && LangCode_getCodeByName(code, language) != VKT_SUCCESS) language.clear();
    html += "<tr>\n";
    for (const std::string& cell :
         {plmnCusHtmlCell(plmnCusField(e.country_init)), plmnCusHtmlCell(plmnCusField(e.mcc)), plmnCusHtmlCell(plmnCusField(e.mnc)), plmnCusHtmlCell(language),
          plmnCusHtmlCell(plmnCusField(e.ename_long)), plmnCusHtmlCell(plmnCusField(e.ename_short)), localCell(plmnCusField(e.local_info[0].lname_long)),
          localCell(plmnCusField(e.local_info[0].lname_short))})
      html += "<td>" + cell + "</td>\n";
    html += "</tr>\n";
  }
  html += "</table>\n</body>\n</html>\n";
  return _WriteReportPage(L"plmn.html", html, outFile);
}
