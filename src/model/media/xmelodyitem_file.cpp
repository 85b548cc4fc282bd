// The melody item's file writers (base, customize, active and TW3 shapes of
// the "xmelody" file), its exports with their media copies, and its search.
//
// Every value is escaped, so "<" or "&" in a description never makes a file
// unloadable; plain values keep the bytes earlier versions wrote. File names,
// conditions and options use the attribute escape (quotes too), as always.
#include <algorithm>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/xmldom.h"
#include "model/media/media_record_io.h"
#include "model/media/xmelodyitem.h"
#include "platform/fs.h"
#include "platform/text.h"

using media_io::AppendFileList;
using media_io::AppendOptions;
using media_io::FileText;
using media_io::ValueText;

// Turns the item's records into the text of an "xmelody" file and, for two of the shapes, copies
// their media files along the way. _BuildText writes the head, then one record list each for
// common, install and theme melodies through _AppendList, then the closing tags. The shape decides
// which records are listed, from which side their values come and whether media is copied. Sorting
// has to come before the first list, because the base and active shapes walk m_records directly,
// while the other two sort their own ID lists.
std::string CXMelodyItem::_BuildText(Shape shape, const std::wstring& exportRoot) {
  std::string text;
  _AppendDataHead(text, "xmelody", shape == Shape::kDelta || shape == Shape::kTW3);
  if (m_sortResource) SortRecords();
  for (std::int32_t type : {XMELODY_TYPE_COMMON, XMELODY_TYPE_INSTALL, XMELODY_TYPE_THEME})
    _AppendList(shape, type, exportRoot, text);
  text += "</xdata>\r\n</xmelody>\r\n";
  return text;
}

// Appends one list, and writes its opening and closing tags even when no record belongs to it.
// exportRoot matters only to the active and TW3 shapes, which copy media below it.
void CXMelodyItem::_AppendList(Shape shape, std::int32_t listType, const std::wstring& exportRoot, std::string& text) {
  const std::wstring name = ListName(listType);
  text += "\t<record_list type=\"" + plat::toUtf8(name) + "\" start=\"" +
          std::to_string(GetStartNumber(name)) + "\">\r\n";
  const Side side = HasDeltaFile() ? Side::Delta : Side::Base;
  const std::wstring resRoot = exportRoot + L"_Res/melody/";
  // Membership goes by the Active type even where base or customize values are written, so a
  // record lands in just one list of a file.
  auto inList = [&](const CXMelodyRecord& record) { return record.GetType(Side::Active) == listType; };

  switch (shape) {
    case Shape::kBase: {
      std::vector<const CXMelodyRecord*> records;
      for (const CXMelodyRecord* record : m_records)
        if (inList(*record) && record->HasBase()) records.push_back(record);
      media_io::AppendWithKept(text, m_keptRecords[0], name, records, [&](const CXMelodyRecord& record) {
        text += "\t\t<record>\r\n";
        text += "\t\t\t<id>" + ValueText(record.Attribute(side, L"id")) + "</id>\r\n";
        AppendFileList(text, record, side);
        media_io::AppendValueLines(text, record, side, true, false);
        AppendOptions(text, record, side, true);
        text += "\t\t</record>\r\n";
      });
      break;
    }
    case Shape::kDelta: {
      std::vector<std::wstring> ids;
      _getRecordList(Side::Delta, ids);
      // Indexed by the list type, so type 2 asks for the dummy IDs with "_INSTALL"; the empty text
      // at 0 only keeps the index straight.
      static const wchar_t* const kSuffix[] = {L"", L"_COMMON", L"_INSTALL", L"_THEME"};
      commGetDummyIDList(kSuffix[listType], 2, ids);
      if (m_sortResource) std::sort(ids.begin(), ids.end(), XUtf16Less);
      _AppendDeltaList(text, name, ids, [&](const std::wstring& id) {
        // An ID without a record gets a placeholder if it is a dummy ID and is dropped otherwise.
        const CXMelodyRecord* record = GetRecord(id);
        if (!record) {
          if (commIsDummyID(id)) media_io::AppendPlaceholder(text, id, true);
          return;
        }
        // An enabled record is written only if it has customize values, as the base file already
        // holds the rest. A disabled one is always written, since its flag is itself the
        // customization.
        if (!inList(*record) || (!record->IsDisabled() && !record->HasDelta())) return;
        if (record->IsDisabled())
          text += "\t\t<record flag=\"disable\">\r\n";
        else
          text += "\t\t<record flag=\"delta\" insert_after=\"" + ToModelAttribute(record->GetInsertAfter()) + "\">\r\n";
        text += "\t\t\t<id>" + ValueText(record->Attribute(side, L"id")) + "</id>\r\n";
        AppendFileList(text, *record, side);
        media_io::AppendValueLines(text, *record, side, record->HasDelta(), false);
        AppendOptions(text, *record, side, record->HasDelta());
        text += "\t\t</record>\r\n";
      });
      break;
    }
    case Shape::kActive:
      for (const CXMelodyRecord* record : m_records) {
        if (!inList(*record) || record->IsDisabled()) continue;
        const std::wstring id = record->Attribute(Side::Active, L"id");
        const std::wstring file = record->Attribute(Side::Active, L"file");
        // Each record takes its own copy below a folder of its ID, and the
        // exported record names it there, so the exported project finds it.
        const std::wstring stored = id + L"\\" + file;
        text += "\t\t<record>\r\n";
        text += "\t\t\t<id>" + ValueText(id) + "</id>\r\n";
        text += "\t\t\t\t\t\t<file>" + FileText(stored) + "</file>\r\n";
        std::wstring source;
        // A media file that cannot be found only skips the copy; the record is still written.
        if (!file.empty() && GetMediaFullFileName(Side::Active, record->GetID(), source) == VKT_SUCCESS)
          media_io::CopyMedia(source, resRoot + stored);
        media_io::AppendValueLines(text, *record, Side::Active, true, false);
        AppendOptions(text, *record, Side::Active, true);
        text += "\t\t</record>\r\n";
      }
      break;
    case Shape::kTW3: {
      std::vector<std::wstring> ids;
      // The order comes from the ID list rather than from m_records, and the Active side is listed
      // although the records are flagged as customize records.
      _getRecordList(Side::Active, ids);
      if (m_sortResource) std::sort(ids.begin(), ids.end(), XUtf16Less);
      for (const std::wstring& id : ids) {
        const CXMelodyRecord* record = GetRecord(id);
        if (!record || !inList(*record) || record->IsDisabled()) continue;
        // One rule with the build's TW3 test: "true" without regard to case.
        if (!plat::equalsNoCase(record->Attribute(Side::Active, L"ec"), L"true")) continue;
        const std::wstring path = record->Attribute(Side::Active, L"path");
        const std::wstring file = record->Attribute(Side::Active, L"file");
        text += "\t\t<record flag=\"delta\" insert_after=\"" + ToModelAttribute(record->GetInsertAfter()) + "\">\r\n";
        text += "\t\t\t<id>" + ValueText(record->Attribute(Side::Active, L"id")) + "</id>\r\n";
        text += "\t\t\t\t\t\t<file>" + FileText(file) + "</file>\r\n";
        std::wstring source;
        // The copy keeps the record's own path, so path "x" and file "a.mid" go to x/a.mid below
        // the resource folder, and an empty path puts the file straight into it.
        if (!file.empty() && GetMediaFullFileName(Side::Active, id, source) == VKT_SUCCESS)
          media_io::CopyMedia(source, resRoot + (path.empty() ? file : path + L"/" + file));
        media_io::AppendValueLines(text, *record, Side::Active, true, false);
        AppendOptions(text, *record, Side::Active, false);
        text += "\t\t</record>\r\n";
      }
      break;
    }
  }
  text += "\t</record_list>\r\n";
}

// The customize shape copies no media, which is why an empty export root will do here.
VKT_RESULT CXMelodyItem::ExportDelta(const std::wstring& target) {
  return _WriteFile(target, _BuildText(Shape::kDelta, {}), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

