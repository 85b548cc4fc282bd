// What the melody and image item files share: reading a record's values
// (folder, files, texts, options) from its element and writing them back as
// lines. Values are read onto one side of the record; names are matched
// exactly; a child "named X" is the first child of that name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/xresrecord.h"
#include "platform/types.h"

#include "model/core/xresbase.h"
#include "model/solution/xkeptentries.h"

struct XmlNode;

namespace media_io {

// The records of an item file that did not load (an ID given twice), each
// kept as its markup and written back after the loaded record it followed
// in its list (the list's name is the group).
using KeptRecords = XKeptEntries<std::string>;

// Keeps a record element as read (its lines ending CR LF, as the model
// files' do) after the record `after` of `list`; false when it cannot be read.
bool KeepRecord(KeptRecords& kept, const std::wstring& list, const std::wstring& after, XmlNode* element);

// One list's records in their order, each written by `write`, with the
// kept records of that list at their places.
template <class Record, class Write>
void AppendWithKept(std::string& text, const KeptRecords& kept, const std::wstring& list,
                    const std::vector<const Record*>& records, Write write) {
  kept.Merge(
      list, records.size(), [&](std::size_t i) { return records[i]->GetID(); },
      [&](std::size_t i) { write(*records[i]); }, [&](const std::string& markup) { text += "\t\t" + markup + "\r\n"; });
}

// The blank warning of a path or file name (message kind 5), when the text
// holds a blank.
void PostBlankWarning(CXResBase& node, bool path, const std::wstring& text, const std::wstring& id);

// The files of a "file_list" element: each "file" child joined to the
// folder; the first that applies becomes "file" while that is empty.
VKT_RESULT ReadFileList(CXResBase& node, CXResRecord& record, Side side, XmlNode* element, const std::wstring& folder);
// The "option" children of a "compile_option" element.
VKT_RESULT ReadCompileOptions(CXResRecord& record, Side side, XmlNode* element);
// Everything of a record element after its ID: "path" (upper-cased folder,
// "path" stored empty), "rd_flag" when asked, the single "file" or the
// "file_list", "text_id", "description", "ec" ("false" when missing) and the
// compile options. VKT_ERR_UNSUCCESSFUL for an unreadable path or file text,
// a failing file list, or neither "file" nor "file_list".
VKT_RESULT ReadValues(CXResBase& node, CXResRecord& record, Side side, XmlNode* element, const std::wstring& id,
                      bool withRdFlag);

// What a record element lacks that ReadValues and the ID read require ("A
// <record> has no <id>.", "Its record X has neither <file> nor
// <file_list>."), for the load failure line; empty when it lacks neither.
std::wstring RecordLacks(XmlNode* element);

// The text of an element value (ID, texts): XML characters escaped, every
// character above 127 as a reference.
std::string ValueText(const std::wstring& text);
// File names, conditions and options: the attribute escape (quotes too).
std::string FileText(const std::wstring& text);
// The "text_id", "description" and "ec" lines of a side (empty elements
// without values) and, with `withRdFlag`, a "rd_flag" line when it is set.
void AppendValueLines(std::string& text, const CXResRecord& record, Side mode, bool withValues, bool withRdFlag);
// "\t\t\t<file_list>" ... "\t\t\t</file_list>" of a side.
void AppendFileList(std::string& text, const CXResRecord& record, Side mode);
// "\t\t\t<compile_option>" ... with the side's options when asked.
void AppendOptions(std::string& text, const CXResRecord& record, Side mode, bool withOptions);
// True when the compile options of both sides of the record hold for the
// build (a record that takes part in it).
bool CompileOptionsHold(const CXResRecord& record);
// The fixed empty record of a placeholder ID in a customize file (the
// melody form has an empty "path" line).
void AppendPlaceholder(std::string& text, const std::wstring& id, bool withPath);

// The project of an item: its node path without the last two parts, looked
// up in the item's own tree first, then in the open solution.
CXResBase* FindItemProject(const CXResBase& item);
// The absolute folder "<project relative folder of the side>\<folder>" of an
// item (base or delta side), resolved against its file context; false when
// the project is missing or the relative folder is a drive form. `project`
// names another project than the item's own (the boot pictures lie in the
// global project's folders).
bool ItemMediaFolder(const CXResBase& item, Side side, const wchar_t* folder, std::wstring& out,
                     CXResBase* project = nullptr);
// The item's media folder for a mode as GetMediaFolder answers it (active:
// delta when the item has a delta file, else base): success with `out`
// emptied for a mode that names no side, VKT_ERR_UNSUCCESSFUL with `out`
// untouched when ItemMediaFolder fails.
VKT_RESULT ItemMediaFolderOfMode(const CXResBase& item, Side mode, const wchar_t* folder, std::wstring& out,
                                 CXResBase* project = nullptr);

// The media file of a record for a mode (base, delta, or active: delta when the
// item has a delta file and the file exists there, else base). Success when
// it exists; `out` is emptied on every failure but a missing file (then it
// holds the computed path). An empty "file" counts as missing. With
// `refuseEscape`, names with ".." parts or an absolute form are refused.
VKT_RESULT ItemMediaFile(const CXResBase& item, const CXResRecord& record, Side mode, const wchar_t* folder,
                         bool refuseEscape, std::wstring& out, CXResBase* project = nullptr);
// Every file the record names on `side` (its "file" and each file of its
// list), absolute in that side's media folder `folder`, with the record's ID.
void NamedMediaFiles(const std::wstring& folder, const CXResRecord& record, Side side, std::vector<XNamedFile>& out);
// The stored form ("a\\b.mid") of a file below a folder; false for a file
// outside it or one reached through "." or ".." parts.
bool RelativeToFolder(const std::wstring& folder, const std::wstring& file, std::wstring& relative);

// ----- shared item helpers ----------------------------------------------------------------------------

// The text of the child named `name`; false when there is none or its text
// cannot be read.
bool ChildText(XmlNode* element, const std::wstring& name, std::wstring& text);
// True when the element has child nodes; `listed` tells whether they could
// be taken at all.
bool HasChildNodes(XmlNode* element, bool& listed);
// The single-record and list replies: the bytes needed go into the header.
VKT_RESULT ReplyTooSmall(void* reply, std::uint32_t replySize, std::uint64_t needed);
// The heap block of a reply record's options (the receiver frees it): one
// WCHAR[1024] per option, a block also for none.
WCHAR (*OptionBlock(const std::vector<std::wstring>& options, std::uint32_t& count))[1024];
// Copies a media file below an export folder: folders made, target
// replaced; a missing source or a copy onto itself does nothing.
void CopyMedia(const std::wstring& source, const std::wstring& target);
// CopyMedia to `folder` + the stored relative name ("a\\b.bmp"); a name
// with ".." parts or an absolute form would leave the folder and is not
// copied.
void CopyMediaBelow(const std::wstring& source, const std::wstring& folder, const std::wstring& relative);
// "<export root>/project/<folder>/<title of the file>.xml", its folder made.
std::wstring ExportFile(const std::wstring& exportRoot, const wchar_t* folder, const std::wstring& currentFile);
// The new base file and node path of an item renamed to `newName`: the file
// keeps its folder and takes "<name>.xml", the node path its last part.
void RenamedPaths(const std::wstring& baseFile, const std::wstring& fullName, const std::wstring& newName,
                  std::wstring& newFile, std::wstring& newFullName);

// A CSV value: quoted (quotes doubled) when it holds ",", a quote or a line break.
std::string CsvValue(const std::wstring& text);
// One size-report row per record that takes part (enabled, conditions hold,
// in a customer group only delta records): group, project, the kind
// (",!!!melody,", ",image,"), ID, the size of "<ID>.cus" in the folder (0
// when missing); each size is added to the running total.
template <typename Records, typename IsDelta>
void ReportCusSizes(CXResBase& item, const Records& records, std::ostream& stream, const std::wstring& cusFolder,
                    const char* kind, IsDelta isDelta);

// The hits of an item and (below depth 0) of its records, the records'
// reports prefixed with the item's node path.
template <typename Records>
int SearchItem(CXResBase& item, Records& records, const std::wstring& pattern, XSearch::IXSearchOutput* output,
               bool matchCase, bool wholeWord, int depth);

}  // namespace media_io

#include <ostream>

#include "model/core/comm_compile.h"
#include "model/core/xrecordlogger.h"
#include "platform/fs.h"

template <typename Records, typename IsDelta>
void media_io::ReportCusSizes(CXResBase& item, const Records& records, std::ostream& stream,
                              const std::wstring& cusFolder, const char* kind, IsDelta isDelta) {
  const std::string project = CsvValue(CXResBase::GetPathPart(item.GetFullName(), 2));
  const std::string group = CsvValue(CXResBase::GetPathPart(item.GetFullName(), 1));
  const bool customer = item.IsCustomizeGroup();
  for (const auto* record : records) {
    if (record->IsDisabled() || !CompileOptionsHold(*record)) continue;
    if (customer && !isDelta(*record)) continue;
    const std::wstring id = record->GetID();
    const auto size = plat::fileSize(plat::toNativeSeparators(cusFolder) + L"/" + id + L".cus");
    const std::uint64_t bytes = size ? *size : 0;
    stream << group << "," << project << kind << CsvValue(id) << "," << bytes << std::endl;
    CXResBase::_AddCusSize(static_cast<std::int64_t>(bytes));
  }
}

template <typename Records>
int media_io::SearchItem(CXResBase& item, Records& records, const std::wstring& pattern,
                         XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord, int depth) {
  int total = item.CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
  if (depth == 0) return total;
  XSearch::CRecordLogger logger(output, item.GetFullName());
  for (auto* record : records) total += record->Search(pattern, output ? &logger : nullptr, matchCase, wholeWord, depth - 1);
  return total;
}
