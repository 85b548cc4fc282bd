// CXItemListItem: the item side of the item-list frame (xitemlistcate.h).
// An item is a level-5 node with one XML file of its own in its category's
// item folder. The frame holds the export into an export folder, the save
// and reload commands and the operations that only answer a code; a kind
// adds its file, its commands and its builds.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>

#include "model/core/xcommand_rows.h"
#include "model/core/xlog_time.h"
#include "model/core/xresbase.h"
#include "model/solution/xlistframe_stages.h"

struct XmlDoc;

class CXItemListItem : public XListFrameStages<CXResBase> {
 public:
  CXItemListItem(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);
  ~CXItemListItem() override;

  // The item folder of the kind ("plmn", "menu", ...).
  virtual const wchar_t* ItemFolder() const = 0;
  // Writes the item's file text to `target`; the base file stays.
  virtual VKT_RESULT _SaveActive(const std::wstring& target, const std::wstring& exportFolder) = 0;
  // Makes a new item from the kind's new-item record and writes its file;
  // the kinds without new-item commands answer VKT_ERR_UNSUCCESSFUL.
  virtual VKT_RESULT Create(const std::wstring& file, const void* record);

  // export folder + "/project/" + item folder + "/" + title + ".xml".
  VKT_RESULT ExportBase(const std::wstring& exportFolder) override;
  // Save with no file name.
  VKT_RESULT _SaveCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Load of the item's own base file.
  VKT_RESULT _ReloadCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // The first steps of a kind's Load: the log line "Load %s" (function text
  // `where`), the file posted (a cancel answers VKT_ERR_USER_CANCEL) and
  // parsed keeping white space. A file that does not parse posts "[Error]
  // Load item file %s fail!" with the reason and answers
  // VKT_ERR_UNSUCCESSFUL (VKT_ERR_USER_CANCEL on a cancel answer). On
  // VKT_SUCCESS the caller releases `doc`.
  VKT_RESULT _OpenItemDocument(const std::wstring& file, const wchar_t* where, XmlDoc** doc);
  // The Load of the kinds whose file becomes the base file once it parses:
  // _OpenItemDocument, the base file set, the kind's `read` of the document
  // (its answer is Load's), the document released.
  VKT_RESULT _LoadBaseDocument(const std::wstring& file, const wchar_t* where,
                               const std::function<VKT_RESULT(XmlDoc*)>& read);
  // Posts a load message (channel 0, severity 3); false on a cancel answer.
  bool _PostItemLoadError(const std::wstring& text, bool addLineEnd);
  // True when a value read from the file fits a field of `units` characters;
  // else the reason ("its <name> holds N characters; the field holds at most
  // M") in `problem`. A value that does not fit is refused, never cut, so a
  // save cannot shorten it.
  static bool _FitsField(const std::wstring& text, std::size_t units, const wchar_t* name, std::wstring& problem);
  // True when the document's root is the kind's item root (the kind table's);
  // else posts the load failure naming the file and both elements.
  bool _HasItemRoot(XmlDoc* doc, const std::wstring& file);
  // A report page `name` in the base folder of the parent context: the path
  // into `outFile`, then the UTF-8 text written as UTF-16LE with its
  // byte-order mark. "Write file ... fail!" and VKT_ERR_UNSUCCESSFUL (or
  // the cancel) when it cannot be written.
  VKT_RESULT _WriteReportPage(const wchar_t* name, const std::string& html, std::wstring& outFile);
  // The cussize.txt line of a kind whose item builds "<name>.cus" in the
  // CUS folder: group, project, `kindWord`, name and the file's size (0
  // when missing), the size added to the project's count.
  VKT_RESULT _ReportItemCusSize(std::ostream& stream, const std::wstring& cusFolder, const char* kindWord);

  // Nothing to clean: VKT_SUCCESS.
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;

 protected:
  // The item's file title, for build messages.
  std::wstring _Title() const;
};
