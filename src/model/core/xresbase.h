// CXResBase: the base of every node of the resource tree (solution, resource
// groups, projects, categories, items). It holds what every node has (its
// node path, its base and delta files, its children in order and by name, its
// file context, its hook texts, its dependency links) and the virtual
// operations through which commands, loading, saving, building, linking,
// reports, exports, hooks and the environment work on every level.
//
// Node paths ("\Solution\system\global\lang") keep "\"; file paths and the
// folders of the file contexts are native "/" paths.
//
// The sources are split by concern: xresbase.cpp (construction, accessors,
// load and save skeleton, contexts), xresbase_cmd.cpp (routing and the base
// commands), xresbase_frame.cpp (model file frame, VKT.INI), xresbase_hooks.cpp
// (hooks and their environment), xresbase_deps.cpp (dependencies and
// modification checks), xresbase_message.cpp (messages to the user
// interface), xresbase_search.cpp (search and the .cus size counter).
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcommon/comm_paths.h"    // XPathPart
#include "libcommon/comm_process.h"  // CommEnvironment
#include "libcommon/side.h"
#include "libcommon/vkt_result.h"
#include "model/core/ixglobalproject.h"
#include "model/core/vkt_records.h"
#include "model/core/xcommand_rows.h"
#include "model/core/xfile_keepers.h"
#include "model/core/xfile_memory.h"
#include "model/core/xleaving_value.h"
#include "model/core/xsearch.h"
#include "platform/text.h"

namespace plat {
class CreationJournal;
}

struct XmlDoc;
struct XmlNode;
class XReadTexts;
class XUnread;

// Message kinds of OutputMessage (the callback routes by kind).
inline constexpr std::uint32_t VKT_MSG_LOAD = 0;
inline constexpr std::uint32_t VKT_MSG_BUILD = 1;
inline constexpr std::uint32_t VKT_MSG_SAVE = 3;
inline constexpr std::uint32_t VKT_MSG_CLEAN = 4;
inline constexpr std::uint32_t VKT_MSG_GENERATOR = 5;
// Severities.
inline constexpr std::uint32_t VKT_SEVERITY_STATUS = 1;
inline constexpr std::uint32_t VKT_SEVERITY_INFO = 2;
inline constexpr std::uint32_t VKT_SEVERITY_ERROR = 3;

// The role of a group or project node in the solution: the system group and
// its global project, the default group and its common project, a customer
// group and the customer projects. Categories and items have no role (they
// carry 0, read as System). The numbers are the group and project kinds the
// solution loader passes in.
enum class NodeRole : std::int32_t { System = 0, Default = 1, Customer = 2 };

// Hook environment stages.
inline constexpr std::uint32_t VKT_STAGE_PRELOAD = 0;
inline constexpr std::uint32_t VKT_STAGE_POSTLOAD = 1;
inline constexpr std::uint32_t VKT_STAGE_PREBUILD = 2;
inline constexpr std::uint32_t VKT_STAGE_POSTBUILD = 3;

// Modification time of a missing file (commGetFileMTimeW).
inline constexpr std::int64_t VKT_FILE_TIME_MISSING = 0x7FFFFFFFFFFFFFFF;

// The form a loader asks of the file it hands to a node's Load, by the role
// the file has there: a project's category line and a category's item line
// name base files, a customer project's lines customize files. Any lets the
// file decide (a reload of a node's own file, a test's direct load). A
// customize file holds an "xdelta" element under its root.
enum class XFileForm : std::uint8_t { Any, Base, Customize };

class CXResBase {
 public:
  // The four hooks; each has a command and an argument text per kind.
  enum Hook { kPreload = 0, kPostload = 1, kPrebuild = 2, kPostbuild = 3 };

  // `fullName` may be null (empty name); at most 259 UTF-16 units are kept.
  CXResBase(std::uint32_t level, std::uint32_t cateType, const wchar_t* fullName,
            _VKT_FILE_CONTEXT* parentContext, std::int32_t kind);
  CXResBase(const CXResBase&) = delete;
  CXResBase& operator=(const CXResBase&) = delete;

  // ===== the virtual operations, in the order of the system's table =====
  virtual ~CXResBase();
  // The one entry of every command; never overridden.
  virtual VKT_RESULT ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  virtual VKT_RESULT Load(const std::wstring& file);
  // `file` null: write the current file; else the name replaces the current
  // file's name first (delta when the node has one, else base).
  virtual VKT_RESULT Save(const wchar_t* file = nullptr);
  virtual VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList);
  // An operation a node does not have answers VKT_ERR_UNSUCCESSFUL and does
  // nothing: the build steps, the file stages, the export and the import
  // below are overridden by the kinds that have them.
  virtual VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList);
  virtual VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context);
  virtual VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                          const std::vector<std::wstring>* nameList);
  virtual VKT_RESULT GenReport(std::wstring& outFile);
  virtual VKT_RESULT SaveAll();
  virtual VKT_RESULT GenReportCusSizeSummary(std::ostream& stream, const std::wstring& argument,
                                             const std::wstring& prefix);
  virtual VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& argument);
  virtual VKT_RESULT GenReportCusSizeOfList(std::ostream& stream, const std::vector<std::wstring>& names,
                                            const std::wstring& argument);
  // An index page at `file` under the heading, with a link to the page of
  // every child whose GenReport succeeds. The answer is the first child's
  // failure (later children still get their links), or VKT_ERR_UNSUCCESSFUL
  // when the page cannot be written (with a message; `addLineEnd` as
  // OutputMessage takes it).
  VKT_RESULT _GenChildIndexPage(const std::wstring& file, const std::string& heading, bool addLineEnd);
  virtual std::wstring GetRelativeFolder(Side kind);
  // Answers the number of hits. A negative depth searches the whole subtree.
  virtual int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                     bool wholeWord, int depth);
  virtual bool CreateEmptyDelta(const std::wstring& file);
  virtual VKT_RESULT ExportDelta(const std::wstring& target);
  virtual VKT_RESULT ExportBase(const std::wstring& target);
  virtual VKT_RESULT ExportTW3Delta(const std::wstring& target);
  virtual VKT_RESULT ConvertToNextPhase(const std::wstring& argument);
  virtual VKT_RESULT AfterLoad();
  virtual VKT_RESULT SetBaseFolder(const std::wstring& folder);
  // The String ID base as this node sees it (each level one "..\\" more).
  void SetRelativeRoot(const std::wstring& root);
  virtual VKT_RESULT SetDeltaFolder(const std::wstring& folder);
  virtual VKT_RESULT MoveFolder(const std::wstring& newFolder);
  virtual VKT_RESULT UpdateFolders();
  virtual VKT_RESULT _PostLoad();
  virtual VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) = 0;
  virtual VKT_RESULT _DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  virtual VKT_RESULT CopyHookSettings(CXResBase* source);
  virtual VKT_RESULT _CheckFileType(const std::wstring& file);
  virtual VKT_RESULT _LoadBase(const std::wstring& file);
  virtual VKT_RESULT _LoadDelta(const std::wstring& file);
  virtual VKT_RESULT _SaveBase(const std::wstring& file);
  virtual VKT_RESULT _SaveDelta(const std::wstring& file);
  virtual void SetParent(CXResBase* parent);
  // Appends the child, maps the name to it (replacing an entry of that name)
  // and makes this node its parent. Takes ownership; no duplicate check.
  virtual void AddChild(CXResBase* child, const std::wstring& shortName);
  virtual void OnChildDeleted(CXResBase* child);
  virtual void AddReference(CXResBase* node);
  virtual void AddReferrer(CXResBase* node);
  virtual void RemoveReference(CXResBase* node);
  virtual void RemoveReferrer(CXResBase* node);
  virtual VKT_RESULT Import(const std::wstring& file);
  virtual _VKT_FILE_CONTEXT* GetContext();
  virtual VKT_RESULT _ImportBase(const std::wstring& file);
  virtual VKT_RESULT _ImportDelta(const std::wstring& file);
  virtual bool IsModifiedSince(std::int64_t time, const _VKT_BUILD_CONTEXT* context);
  // True when the node keeps parts of its file it could not load (records
  // written back unchanged by every save); a build over it is refused.
  virtual bool HasUnloadedParts() const { return false; }
  // False for the kinds whose reader has no customize form: a file of them
  // that holds "xdelta" is refused, whatever its role.
  virtual bool HasCustomizeForm() const { return true; }
  // Load with the form the file's role asks (Base or Customize), reading
  // `texts` in place of the files it holds texts for (a reload's, or the
  // maker's for a node not yet a child); null: what the parent's loads read.
  VKT_RESULT LoadAs(const std::wstring& file, XFileForm form, const XReadTexts* texts = nullptr);
  // What this node's loads read in place of files: the texts its load was
  // given, else its parent's; null when they read every file from disk. A
  // node's loads read its model files through it (XLoadModelFile).
  const XReadTexts* ReadTexts() const;
  // The texts given to this node's own load (XReadTextsScope).
  const XReadTexts* OwnReadTexts() const { return m_readTexts; }
  void SetReadTexts(const XReadTexts* texts) { m_readTexts = texts; }
  // The form the next Load must find (XFileFormScope sets it around a load).
  void SetExpectedForm(XFileForm form) { m_expectedForm = form; }
  XFileForm GetExpectedForm() const { return m_expectedForm; }
  virtual bool IsReferenceModifiedSince(std::int64_t time, const _VKT_BUILD_CONTEXT* context);
  // Sets the stage's environment, then runs its base and (with a delta
  // file) delta command; only a cancel is passed on.
  VKT_RESULT RunHook(Hook hook);
  virtual VKT_RESULT RunPreloadHook() { return RunHook(kPreload); }
  virtual VKT_RESULT RunPostloadHook() { return RunHook(kPostload); }
  virtual VKT_RESULT RunPrebuildHook() { return RunHook(kPrebuild); }
  virtual VKT_RESULT RunPostbuildHook() { return RunHook(kPostbuild); }
  virtual VKT_RESULT _SetPreloadEnv();
  virtual VKT_RESULT _SetPostloadEnv();
  virtual VKT_RESULT _SetPrebuildEnv();
  virtual VKT_RESULT _SetPostbuildEnv();
  // Appends the (name, value) pairs of the stage.
  virtual VKT_RESULT GetEnvironmentList(CommEnvironment& list, std::uint32_t stage);
  // ===== end of the system's table; operations this port adds =====
  // The node as the global-project interface; null but for projects.
  virtual IXGlobalProject* AsGlobalProject();
  // True when this item's customize side changes or switches off its record
  // `id` (of the record list `list`: a theme record's theme; the kinds whose
  // IDs are one per item take any list), so that a customer project would
  // lose its base record with the base project's. False for every node that
  // keeps no such records.
  virtual bool CustomizesRecord(const std::wstring& /*list*/, const std::wstring& /*id*/) const { return false; }
  // True when this item's customize side changes anything of its base item
  // (a record it changes, adds or switches off, a compile option of its
  // side) or holds a part of its customize file kept as read, which may do
  // any of those. A kind that cannot tell answers whether it has a
  // customize file at all.
  virtual bool CustomizesAnything() const { return HasDeltaFile(); }
  // True when a record of this item's customize file was kept as read (it
  // did not load) whose ID, as the readers read it (XKeptRecordMayBe), is
  // `id`, or whose ID cannot be read: it may customize the base record `id`.
  // Asks XUnread.
  bool KeepsCustomizeRecord(const std::wstring& id) const;
  // Adds what this node's own load could not take (XUnread): the files its
  // lines name that did not load, the records it keeps as read. Nothing for
  // a node that keeps none.
  virtual void ListUnread(XUnread& /*into*/) const {}
  // The files this node's records name, absolute, for the delete rule
  // (XFileKeepers): those of the base side when `base`, of the customize
  // side when `customize`, and those of records deleted since the node's
  // last save (its file still names them). None for a node whose records
  // name no files.
  virtual void ListNamedFiles(bool /*base*/, bool /*customize*/, std::vector<XNamedFile>& /*out*/) {}

  // ----- accessors ---------------------------------------------------------------
  std::wstring GetName() const;  // after the last "\" of the full name
  const std::wstring& GetFullName() const { return m_fullName; }
  std::wstring GetFileName() const;  // after the last "\" or "/" of the current file
  // 1 base, 2 delta, any other the current file.
  const std::wstring& GetFilePath(Side kind) const;
  // The current file's name without folder and last extension (<= 255 units).
  VKT_RESULT GetFileTitle(std::wstring& out) const;
  const std::wstring& GetDisplayName() const { return m_displayName; }
  void SetDisplayName(const std::wstring& name);
  bool HasBaseFile() const { return !m_baseFile.empty(); }
  bool HasDeltaFile() const { return !m_deltaFile.empty(); }
  // Both at most 1,023 units; they do not touch the context.
  void SetBaseFile(const std::wstring& file);
  void SetDeltaFile(const std::wstring& file);
  std::uint32_t GetLevel() const { return m_level; }
  std::uint32_t GetCateType() const { return m_cateType; }
  NodeRole GetRole() const { return static_cast<NodeRole>(m_kind); }
  // 2 when the node has a delta file, else 1.
  Side GetCurrentKind() const { return HasDeltaFile() ? Side::Delta : Side::Base; }
  bool IsActive() const { return m_active; }
  void SetActive(bool active) { m_active = active; }
  CXResBase* GetParent() const { return m_parent; }
  CXResBase* GetRoot();
  const std::vector<CXResBase*>& GetChildren() const { return m_children; }
  // Puts `fresh` in the place of `child` (list and map) and hands `child`
  // back, no longer in the tree (its parent unchanged, so it can go back).
  std::unique_ptr<CXResBase> _SwapChild(CXResBase* child, CXResBase* fresh);
  const std::map<std::wstring, CXResBase*>& GetChildMap() const { return m_childMap; }
  const std::vector<CXResBase*>& GetReferences() const { return m_references; }
  const std::vector<CXResBase*>& GetReferrers() const { return m_referrers; }
  _VKT_FILE_CONTEXT* GetParentContext() const { return m_parentContext; }
  void SetParentContext(_VKT_FILE_CONTEXT* context) { m_parentContext = context; }
  _VKT_FILE_CONTEXT* GetSolutionContext() const { return m_solutionContext; }
  void SetSolutionContext(_VKT_FILE_CONTEXT* context) { m_solutionContext = context; }
  const std::wstring& GetRelativeRoot() const { return m_relativeRoot; }
  std::vector<std::wstring>& ThemeCategoryList() { return m_themeCategories; }

  VKT_RESULT GetNodeInfo(_VKT_NODE_INFO& info) const;
  // Appends the children's short names (the list is not cleared).
  VKT_RESULT GetChildNameList(std::vector<std::wstring>& list) const;
  // First child whose full name equals the text exactly.
  CXResBase* FindChild(const std::wstring& fullName) const;
  // The child of that short name (exact), or null.
  CXResBase* GetChildByName(const std::wstring& shortName) const;
  // Without regard to case.
  bool HasChildName(const std::wstring& name) const;
  bool HasChildDisplayName(const std::wstring& name) const;
  // The node of that full path below the root of this node's tree (the root
  // itself included), by exact short names; null when there is none.
  CXResBase* FindNode(std::wstring_view fullPath);
  // The node of the tree (from its root) whose base or customize file is
  // `file` as the file system finds it, without regard to case; null when
  // none is. Two nodes saving into one file would overwrite each other.
  CXResBase* FindNodeOfFile(const std::wstring& file);

  // Folders of the own context: 1 base, 2 delta, 3 delta when not empty else
  // base; empty for other kinds.
  std::wstring GetContextFolder(Side kind) const;
  // Fills the base half of the own context from one file path.
  void SetContextFile(const std::wstring& file);
  // Fills both halves from the two files.
  void SetContextFiles(const std::wstring& deltaFile, const std::wstring& baseFile);
  // True under a customer group (the group part is neither "default" nor "system").
  bool IsCustomizeGroup() const;

  // Component `index` of a node path that starts with "\" (0 = "Solution").
  static std::wstring GetPathPart(std::wstring_view path, int index);
  // After the last "\" (the whole text without one).
  static std::wstring GetFileNameOfPath(std::wstring_view path);

  // ----- build error text (process-wide) --------------------------------------
  static void SetBuildErrorText(const wchar_t* text);  // null clears
  static void GetBuildErrorText(std::wstring& out);
  // While one lives on a thread, the texts set on that thread go to `kept`
  // instead (a step done on a helper thread; the caller sets the text after).
  class BuildErrorCapture {
   public:
    explicit BuildErrorCapture(std::optional<std::wstring>& kept);
    ~BuildErrorCapture();
    BuildErrorCapture(const BuildErrorCapture&) = delete;
    BuildErrorCapture& operator=(const BuildErrorCapture&) = delete;

   private:
    std::optional<std::wstring>* m_outer;
  };
  // A failed build step: the text becomes the build error text and is logged
  // for `function`; VKT_ERR_UNSUCCESSFUL.
  static VKT_RESULT _BuildError(const wchar_t* function, const std::wstring& text);

  // ----- commands -------------------------------------------------------------------
  VKT_RESULT ExcueteBaseCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getChildNodeInfoCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getNodeInfoCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getFilePathCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getChildNameListCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getThemeCategoryCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setThemeCategoryCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getContextCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _MoveItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getAbsoluteFolderCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Writes the count and bytes needed into the header; false (the caller
  // answers VKT_ERR_BUFFER_TOO_SMALL) when they do not fit the reply.
  static bool _WriteReplyCount(void* reply, std::uint32_t replySize, std::uint64_t count,
                               std::uint64_t recordSize);
  // The count, then every name in a field of `units` wide units (cut to
  // fit); `nameOf` takes an entry of the list to its name. False, as
  // _WriteReplyCount, when they do not fit the reply.
  template <class Names, class NameOf = std::identity>
  static bool _WriteNameFields(void* reply, std::uint32_t replySize, const Names& names, std::size_t units,
                               NameOf nameOf = {}) {
    if (!_WriteReplyCount(reply, replySize, names.size(), units * sizeof(WCHAR))) return false;
    auto* out = reinterpret_cast<WCHAR*>(vktReplyRecords(reply));
    for (const auto& entry : names) {
      plat::copyToField(out, units, std::invoke(nameOf, entry));
      out += units;
    }
    return true;
  }
  // A one-text reply at offset 32 (no header), at most 1,023 units unless a
  // larger limit is given; the reply must hold 65,536 bytes.
  static void _WriteReplyText(void* reply, std::uint32_t replySize, std::wstring_view text,
                              std::size_t maxUnits = 1024);

  // True for the kinds whose loader names what their files hold that no
  // reader knows by a cheaper check of its own (large files): the open's
  // probe (xsave_probe.h) keeps their texts but does not compare them with
  // their files.
  virtual bool NamesUnknownMarkupItself() const { return false; }
  // Before a save in turn (XSaveProbe::SaveEach): the text the save will
  // write made now, on any thread, beside other nodes making theirs, for
  // the save to take; what the save did not take goes with
  // ForgetPreparedSave. A node that makes nothing ahead leaves both.
  virtual void PrepareSave() {}
  virtual void ForgetPreparedSave() {}
  // What a record change list sent to this node would change: a base
  // record (the first one it names) and the customize side; `refusal`, a
  // change the customize side cannot hold (the line that refuses it).
  // Nodes without such lists, and every other command, answer none.
  struct ChangeSides {
    bool customize = false;
    std::optional<std::wstring> baseRecord;
    std::wstring refusal;
    // The list's entries as the request holds them: `entryCount` entries of
    // `entrySize` bytes each (none for a command without a list).
    const std::uint8_t* entries = nullptr;
    std::size_t entrySize = 0, entryCount = 0;
  };
  virtual ChangeSides SidesOfChange(const _VKT_CMD_REQUEST&) const { return {}; }
  // What the operation `op` (VKT_CMD_CODE of a word of the node's level
  // and kind) changes, from the row of the node's command table, the base
  // commands every node answers included; none for an operation the node
  // does not answer. Categories and items answer it from the table their
  // dispatcher runs on (XNodeCommand); a customer project's gate asks it.
  virtual std::optional<XCommandInfo> CommandChange(std::uint32_t op) const;
  // Every operation the node answers: its table's and the base commands.
  virtual std::vector<std::uint32_t> CommandOps() const;

  // ----- model file frame and VKT.INI --------------------------------------------------
  static VKT_RESULT _AppendThe1stLine(std::string& text);
  static VKT_RESULT _AppendThe1stLineW(std::wstring& text);
  static VKT_RESULT _AppendComment(std::string& text);
  static VKT_RESULT _AppendCommentW(std::wstring& text);
  static VKT_RESULT _AppendHeader_StandardContent(std::string& text);
  static VKT_RESULT _AppendHeader_StandardContentW(std::wstring& text);
  // The head every item file of the standard frame starts with: the first
  // line, the comment, the opening of `root` and its standard "xheader".
  static void _AppendStandardHead(std::string& text, const std::string& root);
  // The standard head, the empty "xdelta" that marks a customize file, and
  // the opening of "xdata".
  static void _AppendDataHead(std::string& text, const std::string& root, bool delta);
  // The four hook sections of the current kind.
  VKT_RESULT _AppendHookContent(std::string& text);
  // Reads the hook sections under `prefix` into the texts of `kind` (1 or 2).
  bool _LoadHookContent(XmlDoc* doc, const std::wstring& prefix, Side kind);
  // False only when the current file holds exactly these bytes.
  bool _IsFileChanged(std::string_view text) const;
  // Writes the text to the file (through a temporary file) when its bytes
  // change. The node's own base or customize file is saved by _SaveOwnFile.
  // `print`, when given, is the text's fingerprint, made already.
  bool _WriteFile(const std::wstring& file, std::string_view text, bool overwrite,
                  const XFileFingerprint* print = nullptr);
  // The save of a file text: a given name first replaces the base (or delta)
  // file name, then _SaveOwnFile.
  VKT_RESULT _SaveFileText(bool delta, const std::wstring& file, std::string_view text);
  // Values of the node written into its own file of the side alone, where
  // the file holds them: `edit` is given the bytes the file holds and
  // answers them with the values written in place, read back as the node's
  // reader reads them (none when it cannot). Every other byte stays as it
  // lies, and the node's other values not saved yet stay so, for its next
  // save, which then neither asks about another program nor, with nothing
  // else changed, writes the file again. `before` and `after` are the texts
  // the node's save wrote before the values changed and writes now; `held`
  // (when given) receives the bytes the file held. False, in a line naming
  // the file (`what` could not be written into the `kind` file), when the
  // file cannot be read as the node's, its name leads through a link
  // another program put there, or it cannot be written; it is then as it
  // was.
  bool _WriteOwnFileInPlace(bool delta, std::string_view before, std::string_view after,
                            const std::function<std::optional<std::string>(std::string_view bytes)>& edit,
                            const std::wstring& what, const std::wstring& kind, std::string* held = nullptr);
  // What the node remembers of its own files (the open keeps every text).
  XFileMemory& FileMemory() { return m_fileMemory; }
  // Another copy of `child` (its subtree) loaded again from its files in its
  // place, which destroys `child`; null, with `child` as it was, when this
  // node cannot (the default) or the load fails. A file `texts` holds a text
  // for is read as that text (null: from disk).
  virtual CXResBase* _ReloadChild(CXResBase* child, const XReadTexts* texts);
  // Loads a file for a type probe, keeping white space; a file that does not
  // parse posts "[Error] Load item file %s fail!" with the reason and gives null.
  XmlDoc* _LoadProbeDocument(const std::wstring& file);
  // True when the document's root element is `root` and the file is in the
  // form its role asks (_CheckFileForm); otherwise posts a load error naming
  // the file, the root found and the one expected (a file of another kind
  // would load as empty and be saved so).
  bool _CheckRootElement(XmlDoc* doc, const std::wstring& file, std::wstring_view root);
  // The load failure of an item file that lacks what its reader requires:
  // posts "[Error] Load item file <file> fail! <reason>" (the reason names
  // the missing element or attribute) as a load error. VKT_ERR_USER_CANCEL
  // on a cancel answer, else VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _ItemFileFault(const std::wstring& file, const std::wstring& reason);
  // The path check of the values a reader takes in (xleaving_value.h), the
  // refusal line naming this item: empty when every value stays inside.
  std::wstring _LeavingValue(const std::wstring& file, const std::wstring& record,
                             std::initializer_list<XPathValue> values, std::size_t climb = 0) const {
    return XLeavingValue(GetName(), file, record, values, climb);
  }
  std::wstring _LeavingRecordValue(XmlNode* element, const std::wstring& file,
                                   std::initializer_list<XRecordField> fields) const {
    return XLeavingRecordValue(element, GetName(), file, fields);
  }
  // The role check every reader runs where it learns a file's form
  // (`customize`: the root holds "xdelta"): true when the form is the one
  // the load expects (SetExpectedForm) and one the kind reads. Otherwise
  // posts the refusal naming the file, its role and the reason, so nothing
  // is laid over a file of the other form (and no save rewrites it in the
  // form its role asks).
  bool _CheckFileForm(const std::wstring& file, bool customize);
  // The type probe of a node file whose root is `root`: VKT_ERR_LOAD_FILE
  // when it does not parse or has another root (both posted), VKT_SUCCESS_NO
  // when the root holds an "xdelta" child (the customize file), else
  // VKT_SUCCESS_YES.
  // `kept`: the parsed document of a file that passed is handed over, so
  // the load that follows need not parse the file again.
  VKT_RESULT _ProbeDeltaForm(const std::wstring& file, const std::wstring& root, XmlDoc** kept = nullptr);
  // The debug log's two lines of a load that started at `start` and ends now.
  static void _LogLoadTime(const wchar_t* function, std::time_t start);
  // Null file: VKT.INI in the program folder.
  static VKT_RESULT ReadIniValue(const wchar_t* file, const std::wstring& section, const std::wstring& key,
                                 std::wstring& out);
  static VKT_RESULT WriteIniValue(const wchar_t* file, const std::wstring& section, const std::wstring& key,
                                  const std::wstring& value);
  // A wide text as the ASCII form of the narrow model files: XML special
  // characters escaped, every character above 127 as "&#NNNN;".
  static std::string ToModelText(std::wstring_view text);
  // ToModelText for a value inside a double-quoted attribute (the quote escaped too).
  static std::string ToModelAttribute(std::wstring_view text);

  // ----- hooks ---------------------------------------------------------------------------
  // Raw: the stored text; else resolved against the folder of the kind.
  VKT_RESULT GetHookFile(Hook hook, std::wstring& out, Side kind, bool raw) const;
  // Stores the text made relative to the folder of the kind.
  VKT_RESULT SetHookFile(Hook hook, const std::wstring& text, Side kind);
  // These take Side::Active as the node's current side (its delta when it
  // has a delta file, else its base).
  VKT_RESULT GetHookCommand(Hook hook, std::wstring& out, bool raw, Side kind = Side::Active) const;
  VKT_RESULT SetHookCommand(Hook hook, const std::wstring& text, Side kind = Side::Active);
  VKT_RESULT GetHookArgs(Hook hook, std::wstring& out, Side kind = Side::Active) const;
  VKT_RESULT SetHookArgs(Hook hook, const std::wstring& text, Side kind = Side::Active);
  // The stored texts without any conversion (for copies between nodes).
  const std::wstring& GetRawHookCommand(Hook hook, Side kind) const;
  const std::wstring& GetRawHookArgs(Hook hook, Side kind) const;
  void SetRawHookCommand(Hook hook, Side kind, const std::wstring& text);
  void SetRawHookArgs(Hook hook, Side kind, const std::wstring& text);

  VKT_RESULT GetPreloadFile(std::wstring& out, Side kind, bool raw) const { return GetHookFile(kPreload, out, kind, raw); }
  VKT_RESULT GetPostloadFile(std::wstring& out, Side kind, bool raw) const { return GetHookFile(kPostload, out, kind, raw); }
  VKT_RESULT GetPrebuildFile(std::wstring& out, Side kind, bool raw) const { return GetHookFile(kPrebuild, out, kind, raw); }
  VKT_RESULT GetPostbuildFile(std::wstring& out, Side kind, bool raw) const { return GetHookFile(kPostbuild, out, kind, raw); }
  VKT_RESULT SetPreloadFile(const std::wstring& t, Side kind) { return SetHookFile(kPreload, t, kind); }
  VKT_RESULT SetPostloadFile(const std::wstring& t, Side kind) { return SetHookFile(kPostload, t, kind); }
  VKT_RESULT SetPrebuildFile(const std::wstring& t, Side kind) { return SetHookFile(kPrebuild, t, kind); }
  VKT_RESULT SetPostbuildFile(const std::wstring& t, Side kind) { return SetHookFile(kPostbuild, t, kind); }
  VKT_RESULT GetPreloadCommand(std::wstring& out, bool raw, Side kind = Side::Active) const { return GetHookCommand(kPreload, out, raw, kind); }
  VKT_RESULT GetPostloadCommand(std::wstring& out, bool raw, Side kind = Side::Active) const { return GetHookCommand(kPostload, out, raw, kind); }
  VKT_RESULT GetPrebuildCommand(std::wstring& out, bool raw, Side kind = Side::Active) const { return GetHookCommand(kPrebuild, out, raw, kind); }
  VKT_RESULT GetPostbuildCommand(std::wstring& out, bool raw, Side kind = Side::Active) const { return GetHookCommand(kPostbuild, out, raw, kind); }
  VKT_RESULT SetPreloadCommand(const std::wstring& t, Side kind = Side::Active) { return SetHookCommand(kPreload, t, kind); }
  VKT_RESULT SetPostloadCommand(const std::wstring& t, Side kind = Side::Active) { return SetHookCommand(kPostload, t, kind); }
  VKT_RESULT SetPrebuildCommand(const std::wstring& t, Side kind = Side::Active) { return SetHookCommand(kPrebuild, t, kind); }
  VKT_RESULT SetPostbuildCommand(const std::wstring& t, Side kind = Side::Active) { return SetHookCommand(kPostbuild, t, kind); }
  VKT_RESULT GetPreloadArgs(std::wstring& out, Side kind = Side::Active) const { return GetHookArgs(kPreload, out, kind); }
  VKT_RESULT GetPostloadArgs(std::wstring& out, Side kind = Side::Active) const { return GetHookArgs(kPostload, out, kind); }
  VKT_RESULT GetPrebuildArgs(std::wstring& out, Side kind = Side::Active) const { return GetHookArgs(kPrebuild, out, kind); }
  VKT_RESULT GetPostbuildArgs(std::wstring& out, Side kind = Side::Active) const { return GetHookArgs(kPostbuild, out, kind); }
  VKT_RESULT SetPreloadArgs(const std::wstring& t, Side kind = Side::Active) { return SetHookArgs(kPreload, t, kind); }
  VKT_RESULT SetPostloadArgs(const std::wstring& t, Side kind = Side::Active) { return SetHookArgs(kPostload, t, kind); }
  VKT_RESULT SetPrebuildArgs(const std::wstring& t, Side kind = Side::Active) { return SetHookArgs(kPrebuild, t, kind); }
  VKT_RESULT SetPostbuildArgs(const std::wstring& t, Side kind = Side::Active) { return SetHookArgs(kPostbuild, t, kind); }

  // Runs one hook program: nothing for an empty command; else the program
  // with the arguments split by the Windows command-line rules. The answer
  // of the program is passed back (callers of the hooks do not use it).
  VKT_RESULT RunHookCommand(const std::wstring& command, const std::wstring& args);
  // Appends "NAME: value\r\n" per variable of the stage.
  VKT_RESULT _getEnvironmentCMD(std::wstring& text, std::uint32_t stage);
  // A base project shares its base hook texts with its namesakes in the other groups.
  VKT_RESULT _SyncHookSettings();
  // The global project, or this node when it is a project and there is none.
  IXGlobalProject* _GetGlobalProject();
  // Sets one variable of the model's environment overlay (replacing its value).
  static void SetEnvironmentVariable(const std::wstring& name, const std::wstring& value);

  // ----- dependencies and modification checks ----------------------------------------------
  bool LinkDependencies();
  VKT_RESULT _compareRelativeFileMTime(const std::vector<std::wstring>& files, const std::wstring& target);
  VKT_RESULT FileIsExist(const std::vector<std::wstring>& files, std::wstring& outName);

  // ----- messages -----------------------------------------------------------------------
  VKT_RESULT OutputMessage(std::uint32_t kind, std::uint32_t severity, std::wstring_view text,
                           bool addLineEnd);

  // ----- search and the .cus size counter ----------------------------------------------------
  static bool IsTextMatched(std::wstring_view text, std::wstring_view pattern, bool matchCase,
                            bool wholeWord);
  static std::wstring _GetCusSizeFileName();
  static void _AddCusSize(std::int64_t bytes);
  // The size of a .cus file (0 when there is none), added to the count.
  static std::uint64_t _CountCusFile(const std::wstring& file);
  static std::int64_t _GetCusSize();
  static std::wstring _GetCusFileName();

 protected:
  // Destroys and removes one child (list and map).
  void _DestroyChild(CXResBase* child);
  // Puts `fresh` in the place of `child` (list and map) and destroys `child`.
  void _ReplaceChild(CXResBase* child, CXResBase* fresh);
  // A command on its way to `child` (the next node of its path): the
  // child's ExcueteCMD; a node that must look at what passes it first
  // answers for it.
  virtual VKT_RESULT _RouteToChild(CXResBase& child, _VKT_CMD_REQUEST* request, void* reply,
                                   std::uint32_t replySize) {
    return child.ExcueteCMD(request, reply, replySize);
  }
  // `child` was just added and its files are on disk, noted in `made`: this
  // node's own file, which lists its children, is written at once, so no
  // save the user declines later can leave files that nothing lists. When
  // that write fails, the child is destroyed, `made` takes back what was
  // written for it, and the write's failure is the answer.
  VKT_RESULT _ListNewChild(CXResBase* child, plat::CreationJournal& made);
  // `child` was just added and its files are on disk, noted in `made`: this
  // node's own file lists it at this node's next save, with the node's other
  // changes. Until then the solution keeps the notes and takes those files
  // back when it closes without that save (XNewNodes).
  void _NoteNewChild(const CXResBase& child, plat::CreationJournal& made);
  // A command that makes the node `node` found `files` where it makes its
  // own (given before it writes, or the ones its journal refused to write
  // over): each is named in a line and stays as it is, and the node is not
  // made. VKT_ERR_EXISTS, or VKT_SUCCESS when `files` is empty.
  VKT_RESULT _RefuseFound(const std::wstring& node, const std::vector<std::wstring>& files);
  // Refuses by name a name given to a new or renamed child of this node that
  // no node may have (XNewNodeNameFault): a line says what was asked
  // (`verb`: "Create", "Rename"), of which node, and why. True when refused.
  bool _RefuseChildName(const wchar_t* verb, const std::wstring& name);
  // This node's own file `file` holds what the node would write now: the
  // new children it lists there are listed (XNewNodes).
  void _NoteListed(const std::wstring& file);
  // The folder of the kind (1 base, 2 delta) of the own context.
  std::wstring _HookFolder(Side kind) const;

  std::wstring m_fullName;
  std::wstring m_baseFile;
  std::wstring m_displayName;
  _VKT_FILE_CONTEXT* m_solutionContext = nullptr;  // not owned
  _VKT_FILE_CONTEXT* m_parentContext = nullptr;    // not owned
  std::uint32_t m_level = 0;
  std::uint32_t m_cateType = 0;
  std::int32_t m_kind = 0;
  std::vector<CXResBase*> m_children;               // owned
  std::map<std::wstring, CXResBase*> m_childMap;    // not owning
  std::unique_ptr<_VKT_FILE_CONTEXT> m_context;
  bool m_active = false;
  // [kind - 1][hook * 2 + 0 command / 1 arguments]
  std::wstring m_hooks[2][8];
  std::wstring m_baseFolder;   // relative to the base file's folder
  std::wstring m_deltaFolder;  // relative to the delta file's folder
  std::wstring m_relativeRoot;
  std::wstring m_rsSettingFile;
  std::wstring m_magicNumber;
  std::vector<std::wstring> m_themeCategories;
  CXResBase* m_parent = nullptr;
  std::vector<CXResBase*> m_references;
  std::vector<CXResBase*> m_referrers;
  std::wstring m_deltaFile;
  XFileForm m_expectedForm = XFileForm::Any;
  const XReadTexts* m_readTexts = nullptr;  // not owned; set for the time of a load

 private:
  // ExcueteCMD within the write boundary that the first node a command
  // reaches arms (XSolutionWriteScope): this node's own command, or the
  // child on the command's node path.
  VKT_RESULT _RouteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // The save of the node's own file of the side: nothing is written when
  // the text is the one the node wrote or read last (the file stays as it
  // is, byte for byte), nor when the file holds these bytes. Refused, with
  // a line naming the other node, when that node wrote the file since and
  // this one holds changes of its own. A write reaches every other node of
  // the file (XSharedFile::TakeWrite).
  bool _SaveOwnFile(bool delta, const std::wstring& file, std::string_view text,
                    const XFileFingerprint* print = nullptr);
  XFileMemory m_fileMemory;
};

// Sets a value of a node for the life of the scope, and puts the one before
// back: the form its loads expect (XFileFormScope), the texts they read in
// place of files (XReadTextsScope, CXResBase::ReadTexts).
template <typename Value, Value (CXResBase::*Get)() const, void (CXResBase::*Set)(Value)>
class XNodeValueScope {
 public:
  XNodeValueScope(CXResBase& node, Value value) : m_node(node), m_before((node.*Get)()) { (node.*Set)(value); }
  ~XNodeValueScope() { (m_node.*Set)(m_before); }
  XNodeValueScope(const XNodeValueScope&) = delete;
  XNodeValueScope& operator=(const XNodeValueScope&) = delete;

 private:
  CXResBase& m_node;
  Value m_before;
};
using XFileFormScope = XNodeValueScope<XFileForm, &CXResBase::GetExpectedForm, &CXResBase::SetExpectedForm>;
using XReadTextsScope = XNodeValueScope<const XReadTexts*, &CXResBase::OwnReadTexts, &CXResBase::SetReadTexts>;
