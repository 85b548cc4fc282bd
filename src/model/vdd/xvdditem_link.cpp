// CXVDDItem: the generated header "vdf_data.h" (the view IDs with their
// compile-option guards and the count of included records), the item data
// file the project links, and the item's lines of the .cus size report.
//
// Item data file (little-endian 32-bit integers): N, the number of included
// records; N offsets of their data from the start of the data area; the
// record data files back to back, in the order of the sorted ID list.
#include <algorithm>

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/core/xcompileoption.h"
#include "model/solution/xsourceitem_build.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

using xsource::outFolder;
using xsource::attribute;

// Names both the working copy in the output folder and the final header in the data folder. The
// template's file-name placeholder is filled from a literal of its own in GenHeader, so a new name
// has to be set in both places.
constexpr const wchar_t* kHeaderName = L"vdf_data.h";

// An option made of names joined by "&&" only (blanks allowed).
bool isPlainOption(const std::wstring& option) {
  // Any "!", "|" or parenthesis sends the option to the expression printer in _GuardOf; "A" and
  // "A&&B" pass as plain.
  return option.find_first_of(L"!|()") == std::wstring::npos;
}

}  // namespace

// The one test of whether a record is part of this build: enabled, and its options from both sides
// pass. GenHeader's count and both passes of Link use it, which keeps the number in the header
// equal to the number of linked records.
bool CXVDDItem::_IsIncluded(const CXResRecord& record) {
  if (record.IsDisabled()) return false;
  std::vector<std::wstring> options;
  record.GetCompileOptionList(Side::Both, options);
  return commCheckCompileOptions(options);
}

// Turns one side's option list into a preprocessor condition that holds when at least one option
// does. An empty list gives an empty string, which GenHeader takes as "no guard".
std::wstring CXVDDItem::_GuardOf(const std::vector<std::wstring>& options) {
  std::wstring guard;
  for (const std::wstring& option : options) {
    std::wstring term;
    if (!isPlainOption(option)) {
      // "!", "||" and parentheses would give a broken defined(); the
      // expression printer writes them as the preprocessor reads them.
      term = CXCompileOption().GetCondition(option);
      // An expression the printer gives nothing for becomes 0, a term that is false, so the guard
      // stays valid to the preprocessor.
      term = term.empty() ? L"0" : L"(" + term + L")";
    } else if (option.find(L"&&") == std::wstring::npos) {
      term = L"defined(" + option + L")";
    } else {
      std::wstring replaced = option;
      // "A&&B" becomes "A) && defined(B" here and "(defined(A) && defined(B))" with the outer
      // text. The replacement is 13 characters long and holds an "&&" itself; searching on from at
      // + 13 skips it, otherwise the loop would find it again without end.
      for (std::size_t at = replaced.find(L"&&"); at != std::wstring::npos; at = replaced.find(L"&&", at + 13))
        replaced.replace(at, 2, L") && defined(");
      term = L"(defined(" + replaced + L"))";
    }
    guard += (guard.empty() ? L"" : L" || ") + term;
  }
  return guard;
}

// Works in two stages: the header is built in the output folder when it is missing or older than
// an item file, then copied to the data folder if the contents differ. An unchanged final header
// is therefore not rewritten.
VKT_RESULT CXVDDItem::GenHeader(_VKT_BUILD_CONTEXT* context) {
  static const wchar_t* const kFunction = L"CXVDDItem::GenHeader()";
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring dataFolder = plat::toNativeSeparators(plat::fromField(context->dataFolder, 512));
  const std::wstring finalHeader = dataFolder + L"/" + kHeaderName;
  const std::wstring working = outFolder(*context) + L"/" + kHeaderName;
  const std::wstring templateFile = commGetTemplateDirW() + L"/vdf_data_H.tmp";
  // The trailing slash makes the folder itself part of the path to create; elsewhere the same
  // function is given a file name and makes the folders above it.
  commCreateDirectoryW(dataFolder + L"/");
  commCreateDirectoryW(outFolder(*context) + L"/");
  VKT_LOG(VKT_LOG_DEBUG, kFunction, L"strOutFullFileName=%ws, strOutCodeTmpFile=%ws, strHeaderTemplateFile=%ws",
          finalHeader, working, templateFile);

  bool regenerate = !plat::isRegularFile(working);
  for (const Side kind : {Side::Base, Side::Delta}) {
    if (kind == Side::Delta && !HasDeltaFile()) continue;
    const std::wstring file = GetFilePath(kind);
    // An item file counts when it is found on disk and newer than the working header. The delta
    // file is considered just when the item has one.
    if (!file.empty() && plat::findExisting(file) && commIsFileNewerW(file, working)) regenerate = true;
  }
  if (regenerate) {
    std::string text;
    if (!commReadTemplateHeaderW(templateFile, text)) {
      std::wstring title;
      GetFileTitle(title);
      const std::wstring message =
          vkt::wformat(L"[%s]: [%s]: Load template file %s failed!", L"VDF", title, templateFile);
      SetBuildErrorText(message.c_str());
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", message);
      return VKT_ERR_UNSUCCESSFUL;
    }
    // Sorts the member list itself, not a copy. Link writes its offset table in the order of
    // m_order as well, so an ID's place in the header and its place in the data file depend on
    // both using one order.
    std::sort(m_order.begin(), m_order.end());
    std::wstring enumeration;
    unsigned count = 0;
    for (const std::wstring& id : m_order) {
      const CXVDDRecord* record = GetRecord(id);
      if (!record || record->IsDisabled()) continue;
      // The map key and the stored ID must agree, since the ID goes into the header as an
      // identifier and Link names the data file after it. The mismatch returns before the working
      // file is written.
      if (attribute(*record, L"id") != id) return VKT_ERR_UNSUCCESSFUL;
      // One side's options give the guard of its list; with both sides each
      // must hold, as the test of the build has it.
      std::vector<std::wstring> base;
      std::vector<std::wstring> delta;
      record->GetCompileOptionList(Side::Base, base);
      if (HasDeltaFile()) record->GetCompileOptionList(Side::Delta, delta);
      // With base options A and B and delta option C the condition is "(defined(A) || defined(B))
      // && (defined(C))". With options on one side alone, that side's guard is used as it is.
      std::wstring condition;
      if (!base.empty() && !delta.empty())
        condition = L"(" + _GuardOf(base) + L") && (" + _GuardOf(delta) + L")";
      else
        condition = _GuardOf(base.empty() ? delta : base);
      const std::wstring guard = condition.empty() ? std::wstring() : plat::cutUtf16(L"#if " + condition, 1023);
      if (!guard.empty()) enumeration += guard + L"\r\n";
      enumeration += id + L", \r\n";
      if (!guard.empty()) enumeration += L"#endif\r\n";
      // The enumeration lists every enabled record, with guards for the preprocessor to decide on,
      // while the count takes just the records whose options pass now.
      if (_IsIncluded(*record)) ++count;
    }
    commReplaceStringA(text, "####VKT_VDD_DATA_NUM####", std::to_string(count), true);
    commReplaceStringA(text, "####VKT_VDD_DATA_FILEENNM####", plat::toUtf8(enumeration), true);
    commReplaceStringA(text, "####HEADER_FILE_NAME####", "vdf_data.h", true);
    commReplaceStringA(text, "####VKT_VERSION####", "0.5.6.9a", true);
    commReplaceStringA(text, "####VKT_FILE_GENTIME####", "", true);
    _WriteFile(working, text, true);  // a failure is posted by the writer
  }
  // Runs even if nothing was regenerated, so a final header that differs from the working copy is
  // replaced. The message is posted after a successful write, and a cancel answered to it ends the
  // build step.
  if (plat::isRegularFile(working) && commIsFileDifferentW(finalHeader, working)) {
    std::string bytes;
    if (plat::readFile(working, bytes) && plat::writeFileAtomic(finalHeader, bytes) &&
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, finalHeader + L"\r\n", true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  return VKT_SUCCESS;
}

// Joins the .cus files of the included records from the output folder into one data file, so those
// files must have been built before. The first pass adds up sizes and the count, the second reads
// the bytes and fills the offset table.
VKT_RESULT CXVDDItem::Link(_VKT_BUILD_CONTEXT* context, const std::wstring& file) {
  static const wchar_t* const kFunction = L"CXVDDItem::Link()";
  std::wstring title;
  GetFileTitle(title);
  auto fail = [&](const std::wstring& text) {
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", text);
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text + L"\r\n", true);
    return VKT_ERR_UNSUCCESSFUL;
  };
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  if (file.empty()) {
    const std::wstring message = vkt::wformat(L"[%s]: [%s]: Null file name for link.", L"VDF", title);
    SetBuildErrorText(message.c_str());
    return VKT_ERR_UNSUCCESSFUL;
  }
  // Sizes from the record map; the copy walks the ID list, so an ID listed
  // twice overruns the size and is reported as a mismatch.
  std::uint64_t total = 0;
  std::uint32_t count = 0;
  for (const auto& [id, record] : m_records) {
    if (!_IsIncluded(*record)) continue;
    const std::wstring cus = outFolder(*context) + L"/" + attribute(*record, L"id") + L".cus";
    // A missing file and one whose size cannot be read both end up as no size and fail the link. A
    // file of zero bytes is accepted.
    const auto size = plat::isRegularFile(cus) ? plat::fileSize(cus) : std::nullopt;
    if (!size) return fail(vkt::wformat(L"[%s]: [%s]: File %s not exist.", L"VDF", id, cus));
    total += *size;
    ++count;
  }
  // The table is sized once, before any offset is known: three included records need 4 + 4 * 3 =
  // 16 bytes, the count first.
  std::string table(4 + 4 * static_cast<std::size_t>(count), '\0');
  commPutLe32(table, 0, count);
  std::string data;
  std::size_t entry = 0;
  for (const std::wstring& id : m_order) {
    const CXVDDRecord* record = GetRecord(id);
    // Each listed ID needs a record with the same stored ID, even one that the next test would
    // leave out of the build.
    if (!record || attribute(*record, L"id") != id)
      return fail(vkt::wformat(L"[%s]:%s, fill cus data fail while linking.", L"VDF", title));
    if (!_IsIncluded(*record)) continue;
    std::string bytes;
    const std::wstring cus = outFolder(*context) + L"/" + id + L".cus";
    if (!plat::readFile(cus, bytes)) {
      const std::wstring message = vkt::wformat(L"[%s]: [%s]: Read file %s failed.", L"VDF", id, cus);
      SetBuildErrorText(message.c_str());
      return VKT_ERR_UNSUCCESSFUL;
    }
    // Tested before the write, so that the offset lands inside the table sized from count and the
    // data does not grow past the sizes measured in the first pass. It also catches a file that
    // grew between the two passes.
    if (data.size() + bytes.size() > total || entry >= count) {
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                    vkt::wformat(L"[%s]:%s, cus data length miss match while linkiing.", L"VDF", title) + L"\r\n", true);
      return VKT_ERR_UNSUCCESSFUL;
    }
    // The offset is the data length before this record is added. Files of 100, 40 and 60 bytes get
    // 0, 100 and 140, counted from the end of the table and not from the start of the file.
    commPutLe32(table, 4 + 4 * entry++, static_cast<std::uint32_t>(data.size()));
    data += bytes;
  }
  const std::string whole = table + data;
  if (commWriteCusToFile(file, whole.data(), whole.size()) != VKT_SUCCESS)
    return fail(vkt::wformat(L"[%s]:%s, write category cus file %s failed.", L"VDF", title, file));
  return VKT_SUCCESS_REBUILT;
}

// Writes one comma-separated line for each enabled record. Compile options are not tested here, so
// a record left out of the build is listed too.
VKT_RESULT CXVDDItem::GenReportCusSize(std::ostream& stream, const std::wstring& folder) {
  for (const std::wstring& id : m_order) {
    const CXVDDRecord* record = GetRecord(id);
    if (!record || record->IsDisabled()) continue;
    // Stays 0 if the .cus file is missing or its size cannot be read; the line is still written
    // and nothing is added to the total.
    std::uint64_t size = 0;
    if (const auto found = plat::findExisting(plat::toNativeSeparators(folder) + L"/" + id + L".cus"))
      if (plat::isRegularFile(*found))
        if (const auto bytes = plat::fileSize(*found)) size = *bytes;
    stream << WStringToString(GetPathPart(m_fullName, 1)) << "," << WStringToString(GetPathPart(m_fullName, 2))
           << ",vdf," << WStringToString(id) << "," << size << "\n";
    _AddCusSize(static_cast<std::int64_t>(size));
  }
  return VKT_SUCCESS;
}

// Builds the whole HTML page in memory and writes it in one step. The customer's folder is
// preferred over the base folder; outFile is set before the write, so the caller has the name even
// on failure.
VKT_RESULT CXVDDItem::GenReport(std::wstring& outFile) {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring delta = context ? plat::fromField(context->deltaFolder, 1024) : std::wstring();
  const std::wstring folder =
      plat::toNativeSeparators(!delta.empty() ? delta : (context ? plat::fromField(context->baseFolder, 1024) : L""));
  outFile = folder + L"/vdd.html";
  // Every line ends in CR LF, as the report always had them.
  std::wstring page = L"<html>\r\n<head>\r\n<title>VDF</title>\r\n</head>\r\n<body>\r\n<h2>VDF</h2>\r\n"
                      L"<table border=\"1\" width=\"99%\">\r\n<tr>\r\n";
  for (const wchar_t* heading : {L"ID", L"VDF File", L"Header File"})
    page += std::wstring(L"<td><div align=\"center\"><h3>") + heading + L"</h3></div></td>\r\n";
  page += L"</tr>\r\n";
  // A cell names the file and links it where it is: the source in the
  // media folder, the header (a build output) once it has been written.
  auto link = [&](const std::wstring& path, const std::wstring& file) {
    std::wstring absolute;
    // If no absolute path can be made, the cell shows the stored path and file name joined as they
    // are.
    if (!commMakeAbsolutePathW(folder, path + L"\\" + file, absolute, 512)) absolute = path + L"\\" + file;
    absolute = plat::toNativeSeparators(absolute);
    return L"<td>" + commReportLinkW(absolute, absolute) + L"</td>\r\n";
  };
  for (const std::wstring& id : m_order) {
    const CXVDDRecord* record = GetRecord(id);
    if (!record || record->IsDisabled()) continue;
    page += L"<tr>\r\n<td>" + commHtmlEscapeW(id) + L"</td>\r\n";
    // The resolved media file is preferred; the stored path and file, taken relative to the
    // report's folder, stand in when it cannot be resolved.
    if (std::wstring source; GetMediaFullFileName(Side::Active, id, source) == VKT_SUCCESS)
      page += L"<td>" + commReportLinkW(source, source) + L"</td>\r\n";
    else
      page += link(attribute(*record, L"path"), attribute(*record, L"file"));
    page += link(attribute(*record, L"hpath"), attribute(*record, L"hfile"));
    page += L"</tr>\r\n";
  }
  page += L"</table>\r\n</body>\r\n</html>\r\n";
  // Without a parent context the folder is empty, and the report fails here rather than being
  // written to "/vdd.html".
  if (folder.empty() || !plat::writeFileAtomic(outFile, plat::toUtf8(page))) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L"[%s]: Create file %s fail.\r\n", L"VDF", outFile),
                  true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}
