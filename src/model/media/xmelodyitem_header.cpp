// The melody item's numbers: the ID lines of <title>_melody_data.h, the
// device paths of install melodies, and the item's reports.
//
// Header numbers and device paths are counted differently on purpose: the
// header counts the records that have an ID line (with NULL_RES every
// record), a device path counts the enabled records before it whatever their
// conditions say. Firmware and the settings values read both, so both keep
// their rule.
#include <fstream>

#include "libcommon/comm_ascii.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/core/xcompileoption.h"
#include "model/core/xcontext_folder.h"
#include "model/lang/xlangitem.h"
#include "model/media/media_record_io.h"
#include "model/media/xmelodyitem.h"
#include "platform/fs.h"
#include "platform/text.h"

// Works out the numbers by which melodies are known outside the project and writes them to the C
// header and the reports. GenHeader fills a template: for each list it takes the IDs from
// _GetResIDListByCompileOption, has _GenIDDefine make each ID line, and asks GetMelodyURL for the
// device path of install melodies. The numbers depend on the order of m_records, so any sorting
// comes first. The finished text goes to the section folder and from there to the data folder if
// it differs. The HTML report reads the enabled records directly and does no numbering.
std::int32_t CXMelodyItem::GetStartNumber(std::int32_t listType) const {
  const std::wstring name = ListName(listType);
  return name.empty() ? 0 : GetStartNumber(name);
}

// Makes the enum line for one record. Success with an empty line means that its conditions do not
// hold and it gets no number; VKT_ERR_LOAD_FILE means an option has no condition, which GenHeader
// turns into a message naming the options.
VKT_RESULT CXMelodyItem::_GenIDDefine(Side mode, const CXMelodyRecord& record, std::int64_t number,
                                      std::string& line) const {
  line.clear();
  std::wstring id;
  if (!record.GetAttribute(mode, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring prefix = commUpperAscii(L"(AP_ID_" + GetPathPart(m_fullName, 2));
  std::vector<std::wstring> options;
  record.GetCompileOptionList(Side::Both, options);
  // Decides whether the condition lines are live or commented out. A disabled record counts as
  // active here; GenHeader's ID list brings one along only with m_nullRes.
  const bool active = record.IsDisabled() || commCheckCompileOptions(options);
  if (!active && !m_nullRes) return VKT_SUCCESS;
  std::wstring text;
  if (!options.empty()) {
    // Only non-empty conditions are joined, so no " || " is left dangling.
    const CXCompileOption parser;
    std::wstring conditions;
    for (const std::wstring& option : options) {
      if (option.empty()) continue;
      const std::wstring condition = parser.GetCondition(option);
      if (condition.empty()) return VKT_ERR_LOAD_FILE;
      if (!conditions.empty()) conditions += L" || ";
      conditions += condition;
    }
    // Options with the conditions A and B give "#if A || B". When they do not hold under
    // m_nullRes, the directives go into comments and the ID line between them stays in force, so
    // the record keeps its number.
    text += active ? L"#if " + conditions + L"\r\n" : L"/* #if " + conditions + L" */\r\n";
  }
  // For number 5 the value ends in "(FORMAT_MELODY << 12) + 5". The number has the low 12 bits to
  // itself, so it must stay below 4096 or it runs into the format part.
  text += id + L"=" + prefix + L" << 16) + (FORMAT_MELODY << 12) + " + std::to_wstring(number) + L", \r\n";
  if (!options.empty()) text += active ? L"#endif\r\n" : L"/* #endif */\r\n";
  line = plat::toUtf8(text);
  return VKT_SUCCESS;
}

// Needs a context; the language list is not used. Returns VKT_ERR_USER_CANCEL only from the
// message about the copied header.
VKT_RESULT CXMelodyItem::GenHeader(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring dataHeader = XContextFolder(context->dataFolder) + L"/" + _HeaderName();
  const std::wstring sectionHeader = _SectionFolder(*context) + L"/" + _HeaderName();
  plat::createDirectories(XContextFolder(context->dataFolder));
  plat::createDirectories(_SectionFolder(*context));
  auto fail = [&](const std::wstring& text) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text, true);
    return VKT_ERR_UNSUCCESSFUL;
  };
  std::string text;
  const std::wstring templateFile = commGetTemplateDirW() + L"/melody_data_H.tmp";
  if (!commReadTemplateHeaderW(templateFile, text))
    return fail(vkt::wformat(L"[Melody]: [%s]: Read template file %s fail.\r\n", GetName(), templateFile));
  // Must come before the numbering, which follows the order of the records.
  if (m_sortResource) SortRecords();

  std::string idLines;
  std::string installLines;
  for (std::int32_t type : {XMELODY_TYPE_COMMON, XMELODY_TYPE_INSTALL, XMELODY_TYPE_THEME}) {
    const std::int64_t start = GetStartNumber(type);
    std::vector<std::wstring> ids;
    _GetResIDListByCompileOption(Side::Active, type, ids);
    std::int64_t position = 0;
    for (const std::wstring& id : ids) {
      const CXMelodyRecord* record = GetRecord(id);
      if (!record) return VKT_ERR_UNSUCCESSFUL;
      std::string line;
      // Common melodies start one higher because entry 0 of the linked table is the built-in empty
      // record. With a start number of 0 the first common melody gets 1, its entry in the table;
      // install and theme begin at their start number itself.
      const VKT_RESULT made = _GenIDDefine(Side::Active, *record, start + position + (type == 1 ? 1 : 0), line);
      if (made == VKT_ERR_LOAD_FILE) {
        std::vector<std::wstring> options;
        record->GetCompileOptionList(Side::Both, options);
        std::wstring joined;
        for (const auto& o : options) joined += (joined.empty() ? L"" : L", ") + o;
        return fail(vkt::wformat(L"[Melody]: [%s]: Invalid compile option %s of %s.\r\n", GetName(), joined, id));
      }
      if (made != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
      // The position moves on only for a record that has a line, so records left out make no gap.
      if (!line.empty() || m_nullRes) {
        idLines += line;
        ++position;
      }
      if (type == XMELODY_TYPE_INSTALL) {
        std::wstring url;
        GetMelodyURL(id, url);
        // Gives a line such as #define RING_PATH L"ad:/SOUND/7.mid", with the number taken from
        // GetMelodyURL and not from the ID line above.
        installLines += plat::toUtf8(L"#define " + id + L"_PATH L\"" + url + L"\"") + "\n";
      }
    }
  }
  // The last ID line's comma becomes a blank (the enum's last entry).
  const std::size_t lastComma = idLines.rfind(", \r\n");
  if (lastComma != std::string::npos) idLines[lastComma] = ' ';

  commReplaceStringA(text, "####VKT_LOC_MELODY_INSTALL_BASE####", std::to_string(GetStartNumber(2)), false);
  commReplaceStringA(text, "####VKT_LOC_MELODY_THEME_BASE####", std::to_string(GetStartNumber(3)), false);
  // The ID lines of all three lists go into this one place, and the two placeholders that follow
  // are emptied so that no ID is defined twice.
  commReplaceStringA(text, "####VKT_NORMALFILEENNM####", idLines, false);
  commReplaceStringA(text, "####VKT_INSTALLFILEENNM####", "", false);
  commReplaceStringA(text, "####VKT_THEMEFILEENNM####", "", false);
  commReplaceStringA(text, "####VKT_INSTALLFILEDEFINE####", installLines, false);
  commReplaceStringA(text, "####HEADER_FILE_NAME####", "melody_data.h", false);
  commReplaceStringA(text, "####VKT_VERSION####", "0.5.6.9a", false);
  commReplaceStringA(text, "####VKT_FILE_GENTIME####", " ", false);
  const std::wstring title = m_parentContext ? plat::fromField(m_parentContext->baseTitle, 260) : std::wstring();
  commReplaceStringA(text, "###AP###", plat::toUtf8(commUpperAscii(title)), true);

  if (!_WriteFile(sectionHeader, text, true)) return VKT_ERR_UNSUCCESSFUL;
  // Copying only a changed header leaves the data folder's file untouched otherwise, so its time
  // does not make the sources that include it look out of date.
  if (plat::exists(sectionHeader) && commIsFileDifferentW(dataHeader, sectionHeader)) {
    plat::copyFile(sectionHeader, dataHeader, true);
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, dataHeader + L"\r\n", true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  return VKT_SUCCESS;
}

// Counts through m_records with one counter per type until the ID turns up, and returns the length
// of the path. An ID that is not found, or is disabled, gives 0 and an empty path.
std::size_t CXMelodyItem::GetMelodyURL(const std::wstring& id, std::wstring& out) const {
  out.clear();
  // Indexed by type, so slot 0 is unused. With an install start of 5 and two enabled install
  // melodies before it, a record gets 7.
  std::int64_t running[4] = {0, GetStartNumber(1), GetStartNumber(2), GetStartNumber(3)};
  for (const CXMelodyRecord* record : m_records) {
    if (record->IsDisabled()) continue;
    const std::int32_t type = record->GetType(Side::Active);
    // A type outside 1 to 3 has no counter, so the search ends there, even if the wanted ID comes
    // later.
    if (type < 1 || type > 3) return 0;
    std::wstring recordId;
    record->GetAttribute(Side::Active, L"id", recordId);
    if (recordId == id) {
      std::uint16_t kind = 0;
      record->GetMediaType(nullptr, kind);
      const wchar_t* ext = GetMediaFileExt(kind);
      out = vkt::wformat(L"ad:/SOUND/%d.%s", running[type], ext ? ext : L"");
      return out.size();
    }
    ++running[type];
  }
  return 0;
}

// Writes melody.html to the customize folder, or to the base folder when that is empty, and hands
// the path back in outFile, also when the report fails.
VKT_RESULT CXMelodyItem::GenReport(std::wstring& outFile) {
  const std::wstring delta = m_parentContext ? plat::fromField(m_parentContext->deltaFolder, 1024) : std::wstring();
  const std::wstring folder =
      !delta.empty() ? delta : (m_parentContext ? plat::fromField(m_parentContext->baseFolder, 1024) : std::wstring());
  outFile = plat::toNativeSeparators(folder) + L"/melody.html";
  std::string page = "<html>\n<head>\n<title>Melody</title>\n</head>\n<body>\n<h2>Melody</h2>\n";
  page += "<table border=\"1\" width=\"99%\">\n<tr>\n";
  for (const char* heading : {"Type", "ID", "File", "Text ID"})
    page += std::string("<td><div align=\"center\"><h3>") + heading + "</h3></div></td>\n";
  page += "</tr>\n";
  VKT_RESULT result = VKT_SUCCESS;
  for (const CXMelodyRecord* record : m_records) {
    if (record->IsDisabled()) continue;
    std::wstring id, file, textId, media;
    record->GetAttribute(Side::Active, L"id", id);
    // A missing media file ends the table at this record. The rows so far are still written,
    // without the closing tags, and the failure is returned.
    if (GetMediaFullFileName(Side::Active, id, media) != VKT_SUCCESS) {
      result = VKT_ERR_UNSUCCESSFUL;
      break;
    }
    record->GetAttribute(Side::Active, L"file", file);
    record->GetAttribute(Side::Active, L"text_id", textId);
    const std::int32_t type = record->GetType(Side::Active);
    page += "<tr>\n";
    // Any type other than 2 and 3 is shown as common.
    page += type == 3 ? "<td>Theme</td>\n" : type == 2 ? "<td>Install</td>\n" : "<td>Common</td>\n";
    page += plat::toUtf8(CXLangItem::HtmlCell(id));
    // The file name is text from the record and is escaped, so "<" or "&" in it cannot break the
    // row.
    page += plat::toUtf8(L"<td><a href=\"" + commFileUrlW(media) + L"\">" +
                         CXLangItem::HtmlEscape(file) + L"</a></td>\n");
    page += plat::toUtf8(CXLangItem::HtmlCell(textId));
    page += "</tr>\n";
  }
  if (result == VKT_SUCCESS) page += "</table>\n</body>\n</html>\n";
  if (!plat::writeFileAtomic(outFile, page)) return VKT_ERR_UNSUCCESSFUL;
  return result;
}

// The shared report does the work; the callback lets it ask this item which records are
// customized. The result is always success.
VKT_RESULT CXMelodyItem::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  media_io::ReportCusSizes(*this, m_records, stream, cusFolder, ",!!!melody,",
                           [this](const CXMelodyRecord& record) { return IsDeltaRecord(record); });
  return VKT_SUCCESS;
}
