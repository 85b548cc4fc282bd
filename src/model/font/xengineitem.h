// CXEngineItem: the engine-data generator shared by the IME, handwriting and
// DRU font items. An item names vendor C source files (the source list) and,
// per file, the data arrays to take (the data map). The build turns every
// array into a piece (u16 index, u32 size, the array's bytes) by writing a
// small C program that includes the sources, compiling it for the 32-bit
// target layout and running it through a generated sh script, then joins
// the pieces in data-list order into the item data file "<item>.bin" of the
// CUS work folder. The special array name "NULL" is a 6-byte placeholder.
//
// A kind's facts are its row (XEngineKind): its folder word, kind label, the
// exit code of its program when the piece cannot be created, whether it
// reads the selection list and whether its sources lie below its `path`.
#pragma once

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "model/core/vkt_command_words.h"
#include "model/font/engine_record_io.h"
#include "model/font/vkt_font_records.h"
#include "model/solution/xitemlistitem.h"
#include "platform/text.h"

struct XmlDoc;

// What tells the engine kinds apart.
struct XEngineKind {
  const wchar_t* folder;  // the item and source folder word: "ime", "handwriting", "drufont"
  const wchar_t* label;   // "IME", "Handwriting", "DRU Font"
  int programFailCode;    // 3 (IME, DRU font) or 1 (handwriting)
  bool readsSelection;    // IME and DRU font
  bool sourcesBelowPath;  // the sources lie below the item's `path` (not for the DRU font item)
  const wchar_t* loadFailFormat;  // the load message of an item file that does not parse (file, reason)
};

class CXEngineItem : public CXItemListItem {
 public:
  CXEngineItem(std::uint32_t cateType, const XEngineKind& kind, const wchar_t* fullName,
               _VKT_FILE_CONTEXT* parentContext);
  ~CXEngineItem() override;

  // Opens the item file and reads the kind's elements (_ReadItem).
  VKT_RESULT Load(const std::wstring& file) override;
  // Takes the kind's new-item record (_TakeNewRecord) and writes the file.
  VKT_RESULT Create(const std::wstring& file, const void* record) override;

  // ----- what a kind says -------------------------------------------------------------------
  const wchar_t* ItemFolder() const override { return m_kind.folder; }
  const wchar_t* FolderWord() const { return m_kind.folder; }
  const wchar_t* KindLabel() const { return m_kind.label; }
  int ProgramFailCode() const { return m_kind.programFailCode; }
  bool ReadsSelection() const { return m_kind.readsSelection; }
  // The item's `path` text below its folder (empty for the DRU font item).
  std::wstring SourcePath() const { return m_kind.sourcesBelowPath ? m_path : std::wstring(); }
  bool IsDataKind() const override { return true; }

  // ----- the generator --------------------------------------------------------------------------
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* selection) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // One piece per data-list entry; `pieces` gets each piece's path or "NULL".
  VKT_RESULT _GenDataBin(const std::vector<std::wstring>& sources, const std::vector<std::wstring>& dataList,
                         const std::wstring& workFolder, std::vector<std::wstring>& pieces);
  // Joins the pieces into the item data file; entry k carries the index k.
  VKT_RESULT _MergeDataBin(const std::wstring& file, const std::vector<std::wstring>& pieces);
  // Absolute paths of the source list; false when the source folder is unknown.
  bool _GetSourceFileList(std::vector<std::wstring>& out);
  // The source list's files.
  void ListNamedFiles(bool base, bool customize, std::vector<XNamedFile>& out) override;
  bool _GetDataListOfSource(const std::wstring& source, std::vector<std::wstring>& out) const;
  // Every array name, source files in key order; answers the list's size.
  std::size_t _GetAllDataList(std::vector<std::wstring>& out) const;
  // The data list: the arrays of every source in source-list order.
  std::vector<std::wstring> DataList() const;

  std::wstring ItemDataFile(const _VKT_BUILD_CONTEXT* context) const;
  std::wstring WorkFolder(const _VKT_BUILD_CONTEXT* context) const;  // ends with "/"
  // The folder the source names are relative to; false when unknown.
  virtual bool SourceFolder(std::wstring& folder);

  std::vector<std::wstring>& Sources() { return m_sources; }
  std::map<std::wstring, std::vector<std::wstring>>& DataMap() { return m_dataMap; }

 public:
  // ----- what the IME and handwriting items share (xengineitem_file.cpp) ----------------------
  const std::wstring& GetVendor() const { return m_vendor; }
  const std::wstring& GetDescription() const { return m_description; }
  const std::wstring& GetPath() const { return m_path; }
  // Empties the source list and the data map.
  VKT_RESULT _cleanSourceCode();
  VKT_RESULT ExportTranlationVersion(const std::wstring& folder, const std::wstring& exportName);
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  VKT_RESULT _SaveActive(const std::wstring& target, const std::wstring& exportFolder) override;
  // The whole item file text: the kind's elements (_AppendMembers), then
  // the source list, in the kind's root element.
  std::string BuildFileText() const;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXEngineItem> Commands();
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;

 protected:
  // The item's command words are (CommandType() << 16) | code: the item
  // level and the kind's category type.
  std::uint32_t CommandType() const { return vktItemWord(GetCateType(), 0) >> 16; }
  virtual VKT_RESULT _getDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) = 0;
  virtual VKT_RESULT _setDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) = 0;
  // The folder the export copies the sources from (ending without "/"); false
  // when it cannot be made.
  virtual bool _ExportSourceFolder(std::wstring& folder);
  // The kind's search of its own texts after the common ones.
  virtual int _SearchMore(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                          bool wholeWord);
  // The texts searched with the label "Description = ", in order.
  virtual std::vector<const std::wstring*> _SearchedTexts() const = 0;

  // Load steps 1 to 4: message, parse, base file; null (with `result`) on failure.
  XmlDoc* _OpenItemFile(const std::wstring& file, const wchar_t* failFormat, VKT_RESULT& result);
  // The kind's part of Load: its members from the parsed item file; false
  // when one is missing or unreadable.
  virtual bool _ReadItem(XmlDoc* doc) = 0;
  // The kind's elements of the item file (each line "\t\t<...>...\r\n").
  virtual void _AppendMembers(std::string& text) const = 0;
  // The kind's part of Create: its members from the new-item record (not
  // null); false refuses the record and nothing is written.
  virtual bool _TakeNewRecord(const std::wstring& file, const void* record) = 0;
  // Reads the source elements at `xpath` into the source list and data map.
  bool _LoadSourceList(XmlDoc* doc, const std::wstring& xpath);
  // Adds the texts of the elements at `xpath` (none when there are none) to
  // `out`; false at the first empty or unreadable one.
  bool _ReadTextList(XmlDoc* doc, const std::wstring& xpath, std::vector<std::wstring>& out);
  // Reads the text of the element at `xpath` into `member`; false when missing.
  bool _ReadMember(XmlDoc* doc, const std::wstring& xpath, std::wstring& member);
  // "\t\t<source_list>" ... "\t\t</source_list>" in source-list order.
  void _AppendSourceList(std::string& text) const;
  // The absolute source folder of the get commands, ending with "/".
  bool _GetItemSourceFolder(std::wstring& folder);
  // New reply arrays of the source list and of the pairs (source, array).
  void _FillSourceArrays(WCHAR (*&sources)[1024], std::uint32_t& sourceCount, _VKT_DATAARRAY_PAIR*& pairs,
                         std::uint32_t& pairCount) const;
  // The same into a packed reply record (IME or handwriting): its pointer
  // fields cannot be bound to references, so they are filled through locals.
  template <class Record>
  void _FillSourceFields(Record& r) const {
    WCHAR(*sources)[1024] = nullptr;
    _VKT_DATAARRAY_PAIR* pairs = nullptr;
    std::uint32_t sourceCount = 0, pairCount = 0;
    _FillSourceArrays(sources, sourceCount, pairs, pairCount);
    r.sources = sources;
    r.sourceCount = sourceCount;
    r.pairs = pairs;
    r.pairCount = pairCount;
  }
  // The get-data reply of the kind's `Record`: the source folder (none
  // fails the reply), the kind's fields (`fill(record, folder)`), then the
  // source and pair arrays.
  template <class Record, class Fill>
  VKT_RESULT _ReplyItemData(void* reply, std::uint32_t replySize, Fill&& fill) {
    return XReplyEngineRecord<Record>(reply, replySize, [&](Record& r) {
      std::wstring folder;
      if (!_GetItemSourceFolder(folder)) return false;
      fill(r, folder);
      _FillSourceFields(r);
      return true;
    });
  }
  // The set-data request of the kind's `Record`: the kind's fields
  // (`take(record)`), then the source list and data map from its arrays
  // (they stay the sender's; the lists are copied from them).
  template <class Record, class Take>
  VKT_RESULT _TakeItemData(const _VKT_CMD_REQUEST* request, Take&& take) {
    if (!request) return VKT_ERR_UNSUCCESSFUL;
    const auto r = XEngineRecordFrom<Record>(request->args);
    take(*r);
    _TakeSourceArrays(r->sources, r->sourceCount, r->pairs, r->pairCount);
    return VKT_SUCCESS;
  }
  // Create of the IME and handwriting records: display name, base file,
  // sources, then the source folder, vendor and description.
  template <class Record>
  bool _CreateVendorEngine(const std::wstring& file, const Record& r) {
    if (!_CreateFrom(file, r.displayName, r.sources, r.sourceCount)) return false;
    m_path = plat::fromField(r.folder, std::size(r.folder));
    m_vendor = plat::fromField(r.vendor, std::size(r.vendor));
    m_description = plat::fromField(r.description, std::size(r.description));
    return true;
  }
  // Rebuilds the source list and the data map from a request's arrays.
  void _TakeSourceArrays(const WCHAR (*sources)[1024], std::uint32_t sourceCount, const _VKT_DATAARRAY_PAIR* pairs,
                         std::uint32_t pairCount);
  // The common part of Create: display name, base file and the first source.
  bool _CreateFrom(const std::wstring& file, const WCHAR* displayName, const WCHAR (*sources)[1024],
                   std::uint32_t sourceCount);

  std::wstring m_vendor;
  std::wstring m_description;
  std::wstring m_path;

  VKT_RESULT _Fail(const std::wstring& text);
  // The generated program and script texts: the program includes the
  // sources by their paths, or, when a path cannot stand in an #include
  // line, the script names them to the compiler, which puts them before the
  // program's text.
  std::string _ProgramText(const std::vector<std::wstring>& sources, const std::wstring& array, int index) const;
  std::string _ScriptText(const std::wstring& workFolder, const std::vector<std::wstring>& sources,
                          const std::wstring& array) const;

  std::vector<std::wstring> m_sources;
  std::map<std::wstring, std::vector<std::wstring>> m_dataMap;
  // What the file lacks where the last _ReadItem stopped, for its failure
  // line (the readers above set it).
  std::wstring m_lacking;

 private:
  XEngineKind m_kind;
};
