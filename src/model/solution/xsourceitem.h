// CXSourceItem: what the theme item and the VDD item share. Both keep
// records that name a source file ("path", "file") and a header ("hpath",
// "hfile") with compile options, in an XML file of their own; both are made
// only by loading (New refuses), renamed by their category, and handed the
// category's include lists before a build.
//
// The class holds the rename, the reading and writing of one record's value
// lines, the list replies of the commands and the stand-ins of the builds
// that are not there yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "model/core/xresbase.h"
#include "model/core/xresrecord.h"
#include "model/core/xunread.h"
#include "model/solution/xkeptentries.h"
#include "model/solution/xrelatedfiles.h"

class CXSourceCate;

struct XmlNode;

class CXSourceItem : public CXResBase {
 public:
  CXSourceItem(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);
  ~CXSourceItem() override;

  // Items are never made by command: VKT_ERR_UNSUCCESSFUL, nothing created.
  virtual VKT_RESULT New(const std::wstring& file, const std::wstring& id, const std::wstring& source,
                         const std::wstring& header);
  // Renames the base item file (never over an existing file), the node and
  // its display name, then saves the item. VKT_ERR_UNSUCCESSFUL with nothing
  // changed when the file cannot take the new name.
  VKT_RESULT Rename(const std::wstring& newName);
  // Undoes a Rename whose category could not be saved: the file and the
  // names go back (no save).
  bool UndoRename(const std::wstring& oldName, const std::wstring& oldFile);

  // The lists the category hands over before a build.
  std::vector<std::wstring>& IncludePaths() { return m_incPaths; }
  std::vector<std::wstring>& IncludeFiles() { return m_incFiles; }
  std::vector<std::wstring>& CompilerOptions() { return m_clOptions; }
  // Each replaces its list; VKT_SUCCESS. The include paths begin with the
  // global project's data output folder, where the generated headers lie.
  VKT_RESULT SetIncludeFile(const std::vector<std::wstring>& files);
  VKT_RESULT SetComplierOpt(const std::vector<std::wstring>& options);
  VKT_RESULT SetIncudePath(const std::vector<std::wstring>& paths);
  // The theme category's global lists; the VDD kind keeps none.
  virtual VKT_RESULT SetGlobalIncludeFile(const std::vector<std::wstring>&) { return VKT_SUCCESS; }
  virtual VKT_RESULT SetGlobalIncudePath(const std::vector<std::wstring>&) { return VKT_SUCCESS; }

  // The file stages of both kinds: the type probe of the kind's item root,
  // and the base and customize loads through the kind's reader.
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override { return _ReadFile(file, false); }
  VKT_RESULT _LoadDelta(const std::wstring& file) override { return _ReadFile(file, true); }
  // A record kept unloaded in either file refuses the item's build.
  bool HasUnloadedParts() const override { return !m_keptRecords.Empty(); }
  // The records kept as read: of the customize file those of its "delta"
  // lists, the others of the base file.
  void ListUnread(XUnread& into) const override;

  // ----- related files of one start file (XRelatedFiles, item form) ---------------------
  // "." include paths count from the parent context's customize folder when
  // the item has a customize file, else from its base folder.
  VKT_RESULT _CollectRelativeFileList(const std::wstring& key, const std::wstring& startFile,
                                      std::vector<std::wstring>& out, std::wstring* notRead = nullptr);
  VKT_RESULT ParserFile(const std::wstring& file, XRelatedFileMap& map);
  VKT_RESULT _SearchAndCheckFilePath(const std::wstring& name, std::wstring& out);
  static VKT_RESULT _extractIncludeFile(const char* line, std::size_t length, std::wstring& name);
  // The folder that relative record folders count from: the parent
  // context's customize folder when the item has a customize file, else its
  // base folder (native form).
  std::wstring _ItemFolder() const;
  // The folders the compile of `record` searches for the folder values
  // `names` ("hpath", "path"), each resolved into at most `units` - 1 units
  // (a value that does not resolve gives none): all of them from the item
  // folder, in order, then, for an item with a customize file, those from
  // the base folder that are not named yet. A customer project the studio
  // makes has no copies of its base project's sources and headers, which
  // stay where the base project keeps them; its own copies come first.
  std::vector<std::wstring> _RecordFolders(const CXResRecord& record, std::initializer_list<const wchar_t*> names,
                                           std::size_t units) const;
  // The record's header file ("hfile" in the "hpath" folder, 260 units) as
  // its build reads it: from the item folder, or, for an item with a
  // customize file whose folder does not hold it, from the base folder when
  // that one does.
  std::wstring _RecordHeaderFile(const CXResRecord& record) const;
  // The parent context's base folder (native form) when the item has a
  // customize file; empty otherwise.
  std::wstring _CustomizedBaseFolder() const;

  // [PAVOSTUDIO] ENABLE_PAVOSTUIDO_BUILD of VKT.INI read as a decimal number above 0.
  static bool _IsPAVOStudioBuildEnabled();
  // The start of an item build's comparison list: the related files of the
  // category (a failed collection is logged and answered), then the item's
  // base and customize files, each logged for `function`, then, unless
  // `withSources` is false, the source file of every active record.
  VKT_RESULT _StartCompareList(CXSourceCate& category, _VKT_BUILD_CONTEXT* context, const wchar_t* function,
                               std::vector<std::wstring>& related, bool withSources = true);
  // The rebuild decision a theme or VDD item build starts with: when a file of
  // `related` is newer than `itemData`, what the last build made is removed
  // (`cleanAll`, or with `oneRecord` only `oneCusFile`) and the answer is true:
  // the records are built again and the item is linked. `oneWord` and
  // `oneFlag` name the one-record build in the log lines of `function`.
  bool _StartRebuild(const std::vector<std::wstring>& related, const std::wstring& itemData, bool oneRecord,
                     const std::wstring& oneCusFile, const std::function<void()>& cleanAll, const wchar_t* function,
                     const wchar_t* oneWord, const wchar_t* oneFlag);
  // The record loop's check of one ID: false, logged for `function`, when
  // the ID has no record, when the record's "id" is another, or when a
  // one-record build asks for another ID. `kindWord` names the kind in the log.
  bool _IsRecordToBuild(const CXResRecord* record, const std::wstring& id, bool oneRecord, const std::wstring& oneId,
                        const wchar_t* function, const wchar_t* kindWord) const;
  // The same for the item's own category, `found` from the item's parent
  // path: when it is none, `missing` is logged and the answer is
  // VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _StartOwnCompareList(CXResBase* (*found)(const wchar_t*), const wchar_t* missing,
                                  _VKT_BUILD_CONTEXT* context, const wchar_t* function,
                                  std::vector<std::wstring>& related, bool withSources = true);
  // The end of an item build that linked `itemData` (`linked` is the link's
  // answer): a failure answers as it is; a new link says so in the pane.
  VKT_RESULT _AfterLink(VKT_RESULT linked, const std::wstring& itemData);
  // Posts an information (severity 2) or error (3) line of the build, cut to
  // the pane's 16,383 units; the answer of the post.
  VKT_RESULT _PostBuild(std::uint32_t severity, const std::wstring& text);
  // Posts an error line of the load, cut the same way; false on a cancel answer.
  bool _PostLoadError(const std::wstring& text);
  // Logs the text for `function` and posts it as an error line of the build:
  // VKT_ERR_USER_CANCEL when the post was cancelled, else VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _BuildFailed(const wchar_t* function, const std::wstring& text);
  // The records' IDs and source files, as each kind keeps them.
  virtual VKT_RESULT GetRecordIDList(Side mode, std::vector<std::wstring>& list) const = 0;
  virtual VKT_RESULT GetMediaFullFileName(Side mode, const std::wstring& id, std::wstring& out) const = 0;

  // The stand-ins of a kind whose build is not there yet: nothing is built,
  // and the message pane says so.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // The record of the context's one-resource ID only.
  virtual VKT_RESULT GenOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // The pane line of a build that is not there yet (VKT_SUCCESS, or the cancel).
  static VKT_RESULT _PostNotBuilt(CXResBase& node);

  // ----- helpers of the two kinds' files and commands -------------------------------
  // The actions of an editor's change list; both kinds number them alike
  // (the theme editor sends no enable, disable, ID change or move).
  enum ChangeAction : std::uint32_t {
    kChangeAddBefore = 1,
    kChangeAddAfter = 2,
    kChangeDelete = 3,
    kChangeEnable = 4,
    kChangeDisable = 5,
    kChangeRename = 6,
    kChangeSource = 7,  // the theme record's source file, the view definition's media file
    kChangeHeader = 8,
    kChangeMove = 9,
    kChangeAddOption = 10,
    kChangeRemoveOption = 11,
  };
  // The four value names of a record, in file order.
  static const wchar_t* const kValueNames[4];
  // True when the element has child nodes.
  static bool _HasChildren(XmlNode* element);
  // The text of the first child of that name; false when there is none.
  static bool _ChildText(XmlNode* element, const wchar_t* name, std::wstring& text);
  // What a record element without a value element lacks, for the load
  // failure line: "Its record <id> has no <element>." ("A <record> has no
  // <id>." for a missing ID).
  static std::wstring _RecordLacks(const std::wstring& id, const wchar_t* element);
  // The build error of the names a record's generated program writes
  // between quotes (the include files, the record's file and header name)
  // when one holds a double quote or a line break: it would end the name
  // and start lines of its own. `kind` is "RS" or "VDF"; empty when every
  // name can stand there.
  static std::wstring _UnquotableName(const wchar_t* kind, const std::wstring& id, std::vector<std::wstring> names,
                                      const CXResRecord& record);
  // The refusal line of a record element whose ID, source or header value
  // would lead a built, cleaned or copied file out of its folder, or whose
  // source or header name holds what a generated program's #include line
  // cannot (the shared check, CXResBase::_LeavingRecordValue); empty when
  // none does.
  // A base record it refuses is remembered (_IsLeavingId), so a customize
  // record of that ID is kept with it instead of standing alone.
  std::wstring _LeavingSourceRecord(XmlNode* element, const std::wstring& file, bool delta);
  // How far a record's folder value ("path" or "hpath") may climb above the
  // folder it is resolved from and stay inside the solution
  // (XStaysInFolder), the same for base and customize records: 0 unless a
  // kind resolves the value from a project's folder and joins it to no
  // other (a theme record's sources and RS header). The file names ("file",
  // "hfile") never climb: their stems name outputs in the build's folders.
  virtual std::size_t _FolderClimb(const wchar_t* field) const { return 0; }
  // How many folders `folder` lies below the open solution's folder; 0
  // without one.
  static std::size_t _SolutionDepthOf(const std::wstring& folder);
  bool _IsLeavingId(const std::wstring& id) const { return m_leavingIds.count(id) != 0; }
  // Reads "path", "file", "hpath" and "hfile" into the side; false at the
  // first missing child (the values before it stay), whose name then is in
  // `missing` when given.
  static bool _ReadValues(XmlNode* element, CXResRecord& record, Side side, const wchar_t** missing = nullptr);
  // Adds the texts of the "option" children of the element's
  // "compile_option" child (if any) to the side; false when a child cannot be read.
  static bool _ReadOptions(XmlNode* element, CXResRecord& record, Side side);
  // The lines of one record after its opening line: the ID, the four values
  // of the mode, the options of the side, and the closing line.
  static void _AppendRecordBody(std::string& text, const std::wstring& id, const std::wstring (&values)[4],
                                const std::vector<std::wstring>& options);
  // A reply of 2,048-byte text records (each cut to 1,023 units): the count
  // is written first; VKT_ERR_BUFFER_TOO_SMALL with the bytes needed when
  // the reply is too small.
  static VKT_RESULT _WriteTextList(void* reply, std::uint32_t replySize, const std::vector<std::wstring>& texts);

 protected:
  // Reads the base or customize file into the records.
  virtual VKT_RESULT _ReadFile(const std::wstring& file, bool delta) = 0;
  // A problem of a loaded element: posted; VKT_ERR_UNSUCCESSFUL with
  // stop-on-error, VKT_ERR_USER_CANCEL on a cancel, else VKT_SUCCESS.
  VKT_RESULT _Report(const std::wstring& text);
  // Keeps a record element of the list `list` as read (the records that did
  // not load: a second record of an ID, a customize record without its
  // base) after `previous`, the key of the element before it in its list,
  // which then becomes the kept element's key. `repeats` is the ID of the
  // loaded record a second record of an ID repeats: the kept one is written
  // after that record as well, so the next load takes the same one of the
  // two. VKT_ERR_UNSUCCESSFUL when the markup cannot be read.
  VKT_RESULT _KeepRecord(const std::wstring& list, XmlNode* element, std::wstring& previous,
                         const std::wstring& repeats = {});
  // The records `ids` of a list in their order, each written by `write`,
  // with the records kept in that list at their places ("\t\t" + markup).
  void _AppendWithKept(std::string& text, const std::wstring& list, const std::vector<std::wstring>& ids,
                       const std::function<void(const std::wstring&)>& write) const;
  // The key of a kept entry: it never equals a record ID (an XML text
  // holds no NUL).
  static std::wstring _KeptKey(std::size_t index) { return std::wstring(1, L'\0') + std::to_wstring(index); }
  // True when the customize file kept a record as read.
  bool _KeepsCustomizeRecords() const;
  // The folders the file names of a kept record resolve in (none: they are
  // told by their names alone).
  virtual std::vector<std::wstring> _KeptRecordFolders() const { return {}; }

  std::vector<std::wstring> m_incPaths;
  std::vector<std::wstring> m_incFiles;
  std::vector<std::wstring> m_clOptions;
  // The records that did not load, by list (the form, and for the theme
  // kind the theme of the record list).
  XKeptEntries<std::string> m_keptRecords;
  std::set<std::wstring> m_leavingIds;
};
