// CXProject: a project (an "AP"), level 3 of the tree, child of a resource
// group and parent of at most one category of each of the fourteen types.
// A base project's file has an "xbase" part; a delta project's file has an
// "xdelta" part and names the base project file it overlays.
//
// The project is also the global project of the foundation
// (IXGlobalProject): the compile-option expressions and the hook
// environment reach "\Solution\system\global" through it.
//
// Sources by concern: xproject.cpp (object, settings, accessors, MRes
// labels), xproject_load.cpp (the project file: loaders and writers, the
// load entry, categories), xproject_copt.cpp (the compile-option map),
// xproject_build.cpp (output folders, the build in its category order,
// <AP>_resource.h), xproject_link.cpp (the project .CUS file),
// xproject_cmd.cpp (the command table), xproject_env.cpp (hook environment
// and lookups), xproject_report.cpp (the HTML report and the size rows).
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/ixglobalproject.h"
#include "model/core/vkt_command_words.h"
#include "model/core/vkt_records.h"
#include "model/core/xresbase.h"
#include "model/core/xresrecord.h"
#include "model/solution/xcategory.h"

class XSolutionWriteScope;

struct XmlNode;

// Project kinds: the numbers of the projects' NodeRole.
inline constexpr std::int32_t VKT_PROJECT_GLOBAL = static_cast<std::int32_t>(NodeRole::System);
inline constexpr std::int32_t VKT_PROJECT_COMMON = static_cast<std::int32_t>(NodeRole::Default);
inline constexpr std::int32_t VKT_PROJECT_CUSTOMER = static_cast<std::int32_t>(NodeRole::Customer);

// The program's project-file version; major and minor must match on load.
inline constexpr const wchar_t* VKT_PROJECT_FILE_VERSION = L"0.5.6.9a";

// The extension of every linked project or group file. One spelling for
// writers and readers, so a file written by one step is found by the next
// (the file system is case-sensitive here).
inline constexpr const wchar_t* VKT_CUS_EXT = L".CUS";

#pragma pack(push, 4)
// The value of the MRes label table.
struct _VKT_LAYOUT_PAIR {
  WCHAR width[32];
  WCHAR height[32];
};
#pragma pack(pop)
static_assert(sizeof(_VKT_LAYOUT_PAIR) == 128);

class CXProject : public CXResBase, public IXGlobalProject {
 public:
  // Version texts of the project file (each at most 31 characters).
  struct Version {
    std::wstring major, minor, build, reserved;
  };
  // A category reference the program did not apply (unknown type, a kind
  // that takes no customize file, a customize file that failed, a setting
  // category while settings are off): written back unchanged on save.
  struct KeptCategoryLine {
    std::size_t position = 0;  // number of category elements before it in the file
    std::wstring type;
    std::wstring text;
    // A category the program knows whose customize file did not load: the
    // category holds only its base content until the file is repaired.
    bool unloaded = false;
    // The file that did not load (set for an unloaded category): the one
    // the line names, or the item's customize file that ended its load;
    // also set for a customize line whose category the base project lacks.
    std::wstring file = {};
  };

  CXProject(std::int32_t kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* solutionContext);
  ~CXProject() override;

  // ----- loading and saving (xproject_load.cpp) ---------------------------------------------
  // The entry the resource group uses: context from the file, the VKT.INI
  // values, Load, then the post-load pass and the postload hook.
  VKT_RESULT LoadProject(const std::wstring& file);
  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // Each category's SaveAll, then the project's Save.
  VKT_RESULT SaveAll() override;
  VKT_RESULT SaveAllForGroup();
  VKT_RESULT _PostLoad() override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadBaseST(const std::wstring& file);
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  // The whole text of the base (or delta) project file; VKT_ERR_UNSUCCESSFUL
  // when a child's type has no name.
  VKT_RESULT BuildFileText(bool delta, std::string& text) const;
  // The file the line of the category `child` names in the base (or delta)
  // project file; empty in the delta file of a category without a customize
  // file, which has no line there.
  static std::wstring CategoryLineFile(const CXResBase& child, bool delta);
  // The lines of the project's file (the current kind's) that name `was`,
  // the file the line of `category` named before it moved, written alone
  // where they lie, naming the file the category holds now
  // (_WriteOwnFileInPlace): the project's other values not saved yet stay
  // so. `before` is the text the project's save wrote before the move;
  // `held` receives the bytes the file held. Nothing is written when no
  // line names `was` (a category no save listed yet is listed by the next).
  // False, in a line naming the file, when it cannot be read as the
  // project's or cannot be written; it is then as it was.
  bool WriteCategoryLineAlone(const CXResBase& category, const std::wstring& was, const std::string& before,
                              std::string& held);

  // ----- categories ---------------------------------------------------------------------------
  // The category of the type (1-14), or null.
  CXCategory* GetCategory(std::uint32_t type) const;
  // Type of a project-file type name (with case); 0 when unknown.
  static std::uint32_t GetCateType(const std::wstring& name);
  // Removes the child category of that path's short name (the delta loader's
  // removal); always VKT_ERR_UNSUCCESSFUL, which callers ignore.
  VKT_RESULT RemoveCategory(const std::wstring& childPath);
  // The one rule of a customer project's delete of its category or item
  // `target` (the gate's, xproject_gate.cpp): the refusal the delete gets,
  // empty when it may go (its customize file of its own loaded, and those of
  // a category's items) and for every node of a base project. The tree asks
  // it before it offers the delete.
  std::wstring CustomerDeleteRefusal(const CXResBase& target) const;
  // The part of that rule that a delete from the base project meets too: a
  // customize file of `target` (or of what is below it) that did not load
  // keeps it. Posts the refusal and answers failure then; success when all
  // of it loaded, and for every node of a base project. A delete that sweeps
  // from the base into the customer projects asks it of each customer node
  // it reaches before anything goes.
  VKT_RESULT RefuseDeleteOverUnread(const CXResBase& target);
  // Adds a loaded category under its type name and sets its reference.
  void AttachCategory(CXCategory* category);
  // The category loaded again from its files (base, then customize), in its place.
  CXResBase* _ReloadChild(CXResBase* child, const XReadTexts* texts) override;
  // The deletion command; a placeholder category is never deleted (its
  // file belongs to a subsystem that is not built yet).
  VKT_RESULT _DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  // Creates the category of that name (without regard to case) by command:
  // in a base project lang, image, melody, theme and 3rd, in a customer
  // project a customize category of lang, image, melody or theme over the
  // default group's namesake. An invalid name or type answers
  // VKT_ERR_UNSUCCESSFUL, an existing category VKT_ERR_EXISTS, a kind that is
  // not built yet VKT_ERR_NOT_SUPPORTED; nothing changes then.
  VKT_RESULT CreateCategory(const std::wstring& name, CXCategory** created = nullptr);
  // Takes back the category `name` that CreateCategory made and no saved
  // project file lists yet, with what its creation wrote (while still as
  // written): the command that made it was refused further on. False,
  // changing nothing, for any other child.
  bool TakeBackNewCategory(const std::wstring& name);
  // Command 0x0300005B: the argument is the name; the reply holds the new
  // category's _VKT_NODE_INFO at offset 32.
  VKT_RESULT _CreateCateCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  const std::vector<KeptCategoryLine>& GetKeptCategoryLines(bool delta) const {
    return delta ? m_keptDelta : m_keptBase;
  }
  // The customize category files of kept lines that did not load (XUnread).
  void ListUnread(XUnread& into) const override;

  // ----- CXResBase operations answered by later parts of the project -------------------------
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& target) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  IXGlobalProject* AsGlobalProject() override { return this; }

  // ----- settings (xproject.cpp) ---------------------------------------------------------------
  VKT_RESULT _LoadxBaseProjectSetting(const std::wstring& file);
  VKT_RESULT _LoadxDeltaProjectSetting(const std::wstring& file);
  bool IsSettingEnabled() const { return m_settingsEnabled; }
  void SetSettingEnabled(bool enabled) { m_settingsEnabled = enabled; }
  std::wstring GetSectionName() const override { return m_sectionName; }
  std::int32_t GetCUSAlignmentSize() const { return m_cusAlignment; }
  bool GetImageRowPadding() const { return m_imageRowPadding; }
  bool GetCompileOptionSwitch() const { return m_coSwitch; }
  const std::vector<std::wstring>& GetCompileOptionHeaderFiles() const { return m_coHeaderFiles; }
  const std::wstring& GetValidImageExt() const { return m_imageExt; }
  const std::wstring& GetValidMelodyExt() const { return m_melodyExt; }
  const Version& GetBaseVersion() const { return m_baseVersion; }
  const Version& GetDeltaVersion() const { return m_deltaVersion; }
  CXResRecord& CompileOptionRecord() { return m_compileOptions; }
  const CXResRecord& CompileOptionRecord() const { return m_compileOptions; }
  _VKT_FILE_CONTEXT* GetProjectSolutionContext() const { return m_solutionContext; }

  // Stored relative texts: getters resolve (the stored text when it cannot
  // be resolved), setters store the path made relative (VKT_ERR_UNSUCCESSFUL
  // and nothing changed when that fails).
  VKT_RESULT GetOutCUSPath(std::wstring& out) const;
  VKT_RESULT SetOutCUSPath(const std::wstring& path);
  VKT_RESULT GetOutDataPath(std::wstring& out) const;
  VKT_RESULT SetOutDataPath(const std::wstring& path);
  VKT_RESULT GetPrjSettingFullFileName(std::wstring& out) const;
  VKT_RESULT SetPrjSettingFullFileName(const std::wstring& path);
  VKT_RESULT GetCOReadmeFullFileName(std::wstring& out) const;
  VKT_RESULT SetCOReadmeFullFileName(const std::wstring& path);
  VKT_RESULT GetPavoStudioFullFileName(std::wstring& out) const;
  VKT_RESULT SetPavoStudioFullFileName(const std::wstring& path);
  VKT_RESULT GetAppendDataFullFileName(std::wstring& out) const;
  VKT_RESULT SetAppendDataFullFileName(const std::wstring& path);
  VKT_RESULT GetCOFullFileName(std::wstring& out) const;
  // The texts as stored.
  const std::wstring& GetOutCUSText() const { return m_outCusDir; }
  const std::wstring& GetOutDataText() const { return m_outDataDir; }
  const std::wstring& GetPrjSettingText() const { return m_prjSetting; }
  const std::wstring& GetPavoStudioText() const { return m_pavoStudio; }
  const std::wstring& GetAppendDataText() const { return m_appendData; }
  // The folder the stored texts are relative to: the delta folder of the
  // own context for a delta project, else the base folder.
  std::wstring GetProjectFolder() const;
  // The solution folder (context folder joined with its relative folder).
  std::wstring GetSolutionFolder() const;

  // IXGlobalProject: absolute native folders.
  std::wstring GetOutCUSPath() const override;
  std::wstring GetOutDataPath() const override;
  bool IsCompileOptionDefined(std::wstring_view name) const override;

  // ----- MRes labels -----------------------------------------------------------------------------
  using MResLabelTable = std::map<std::wstring, _VKT_LAYOUT_PAIR, CXUtf16Less>;
  const MResLabelTable& GetMResLabels() const { return m_mresLabels; }
  // VKT_ERR_MISMATCH when the name is there; VKT_ERR_UNSUCCESSFUL for a name
  // of 260 or more, or a width or height of 32 or more characters.
  VKT_RESULT AddMResLabel(const std::wstring& name, const std::wstring& width, const std::wstring& height);
  const std::wstring& GetActiveMResLabel() const { return m_activeMResLabel; }
  VKT_RESULT _getResBaseDirectory(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getActiveMResLabel(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setActiveMResLabel(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _addMResLabel(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

  // ----- compile-option map (xproject_copt.cpp) --------------------------------------------------
  VKT_RESULT _BuildMapForComiplerOption();
  VKT_RESULT ReloadCompileOptions() { return _BuildMapForComiplerOption(); }
  const std::set<std::wstring, CXUtf16Less>& GetDefinedCompileOptions() const { return m_definedOptions; }
  const std::map<std::wstring, std::wstring, CXUtf16Less>& GetOptionComments() const { return m_optionComments; }
  const std::wstring& GetCOBuildPath() const { return m_coBuildPath; }

  // ----- build state shared with the build ------------------------------------------------------
  const std::wstring& GetCurrentLangPack() const { return m_currentLangPack; }
  void SetCurrentLangPack(const std::wstring& file) { m_currentLangPack = file; }

  // ----- output folders (xproject_build.cpp) -----------------------------------------------------
  // The one derivation of where a project's outputs go, used by every build,
  // link and clean command, the resource-group build and the hook
  // environment. All absolute native paths:
  //   cusFolder          out_cus_dir resolved against the project folder
  //   sectionCusFolder   cusFolder/<section>
  //   groupCusFolder     sectionCusFolder/<solution folder name>/<group name>
  //   projectCusFolder   groupCusFolder/<project short name>
  //   dataFolder         out_data_dir resolved
  //   dataSectionFolder  dataFolder/<section>
  // The roots (out_cus_dir, out_data_dir, section) are those of the project
  // "\Solution\system\global" when the tree has one, else the project's
  // own, so every project of a solution builds into one tree.
  struct OutputFolders {
    std::wstring cusFolder, sectionCusFolder, groupCusFolder, projectCusFolder;
    std::wstring dataFolder, dataSectionFolder;
  };
  OutputFolders GetOutputFolders() const;
  // Fills the empty folder fields of the context (projectCusFolder with the
  // project's own folder); creates nothing.
  void FillOutputFolders(_VKT_BUILD_CONTEXT& context) const;
  // FillOutputFolders, then creates the .cus folder and the project's .cus
  // folder. Always VKT_SUCCESS.
  VKT_RESULT _FillBuildContext(_VKT_BUILD_CONTEXT* context);
  // _FillBuildContext, the "verification.ini" check (outputs of another
  // format version are cleaned once and the folder stamped), and optionally
  // the compile-option map rebuilt. VKT_ERR_UNSUCCESSFUL when the stamp
  // cannot be written or the map fails.
  VKT_RESULT _PrepareBuildContext(_VKT_BUILD_CONTEXT* context, bool reloadCompileOptions);

  // ----- build (xproject_build.cpp) -------------------------------------------------------------
  // The whole project for one language pack (its INI path, or null): hooks,
  // the categories in their fixed order, <AP>_resource.h, the link. The
  // context is copied; an empty projectCusFolder becomes the project's own
  // folder, a given one (the group's folder) gets "/" + short name. On
  // success `outCus` (when given) receives the linked .CUS path.
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const wchar_t* langPackFile, std::wstring* outCus);
  // Without a pack (the CXResBase operation).
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // The .cus data only, on the caller's context: no hooks, no setting step,
  // no header.
  VKT_RESULT BuildCUS(_VKT_BUILD_CONTEXT* context, const wchar_t* langPackFile);
  VKT_RESULT BuildOneVDF(_VKT_BUILD_CONTEXT* context);
  // The bodies of BuildAll, BuildOneVDF and Clean, run inside their write
  // boundary (XSolutionWriteScope), which a build widens by the output
  // folders it settles on.
  VKT_RESULT _BuildAllInside(XSolutionWriteScope& bounds, _VKT_BUILD_CONTEXT* context, const wchar_t* langPackFile,
                             std::wstring* outCus);
  VKT_RESULT _BuildOneVDFInside(_VKT_BUILD_CONTEXT* context);
  VKT_RESULT _CleanInside(_VKT_BUILD_CONTEXT* context);
  // Notes how a build of the project (whole, .cus data or one category)
  // ended, with the first line of what a failed one reported; a clean
  // forgets it. A link that finds a category's .cus file missing names the
  // failed build instead of asking for one.
  void _NoteBuildEnd(VKT_RESULT result, std::wstring_view reported);
  // Why a link finds a file missing after the last build failed (a phrase
  // naming that build and its reason); empty when the last build in this
  // process passed, or there was none since the open or the last clean.
  std::wstring _FailedBuildText() const;
  // Writes <AP>_resource.h into projectCusFolder from the template and copies
  // it to dataFolder when it differs. A missing template or a failed write
  // sets the build error text and answers VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _GenResourceHeader(_VKT_BUILD_CONTEXT* context);
  // The template file name of <AP>_resource.h for this project.
  std::wstring ResourceHeaderTemplateName() const;

  // ----- link (xproject_link.cpp) ------------------------------------------------------------------
  using CXResBase::Link;
  // Joins the categories' .cus files into projectCusFolder/<name>.CUS (name:
  // `cusName` when given, else the project file title), then copies it over
  // <file title>.CUS. The file is written whole to a temporary file and
  // renamed, so a failed link never leaves a truncated target.
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const wchar_t* cusName, std::wstring* outPath);
  // The CXResBase operation: `target` is the .cus name (empty: the title).
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                  const std::vector<std::wstring>* names) override;
  // The header's block count as the firmware expects it.
  std::uint8_t LinkBlockCount() const;
  // The 19 bytes of the build-information block from an adapter address
  // (null: none) and a local time.
  static std::array<std::uint8_t, 19> MakeBuildInfo(const std::uint8_t* address, const std::tm& localTime);
  // Test seams: the adapter address (answers false with an error text when
  // there is none) and the local time. Empty functions bring back the real ones.
  using AdapterSource = std::function<bool(std::array<std::uint8_t, 6>& address, std::wstring& error)>;
  using ClockSource = std::function<std::tm()>;
  static void SetBuildInfoSourcesForTesting(AdapterSource adapter, ClockSource clock);
  // Test seam: the most change list entries a base project keeps per node
  // and command word for its customer nodes to follow (65,536), so a list
  // past it can be small; nullopt brings back the real one.
  static void SetPassedOnBoundForTesting(std::optional<std::size_t> bound);

  // ----- commands (xproject_cmd.cpp) -------------------------------------------------------------
  VKT_RESULT _BuildAllCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _BuildCUSCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // The single-category builds: the words of the kind rows (XCateBuild::word) and WPB.
  VKT_RESULT _BuildCategoryCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _BuildOneCategory(std::uint32_t code, const _VKT_CMD_REQUEST& request);
  // A build over an item (or customize category) that did not load would
  // write output without it as if nothing were missing: fails with the build
  // error naming the first such item before anything is written.
  VKT_RESULT _RefuseUnloadedItems();
  // Why a build over what did not load (an item, a customize category) is
  // refused, one sentence; empty when everything loaded.
  std::wstring _UnloadedItemsText() const;
  // A failed build posts its build error text (or, when none was set, that
  // `what` failed) before the caller's final line; other results pass.
  VKT_RESULT _ExplainBuildResult(VKT_RESULT result, const std::wstring& what);
  VKT_RESULT _BuildOneVDFCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _LinkCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _CleanCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Clean with a context: fills the empty folders as the build does, removes
  // the project's outputs (<AP>_resource.h in both folders, the .CUS files of
  // every language pack, the stamp) and the categories' outputs.
  VKT_RESULT Clean(_VKT_BUILD_CONTEXT* context);
  VKT_RESULT _GetCompileOptionsCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getActiveMResLabelList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _deleteMResLabel(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getMResLabelAttr(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

  // ----- environment and lookups (xproject_env.cpp) ---------------------------------------------
  VKT_RESULT _SetPostloadEnv() override;
  VKT_RESULT _SetPrebuildEnv() override;
  VKT_RESULT _SetPostbuildEnv() override;
  VKT_RESULT GetEnvironmentList(CommEnvironment& list, std::uint32_t stage) override;
  VKT_RESULT CopyHookSettings(CXResBase* source) override;
  bool GetCompileOptionList(std::vector<std::wstring>& list) const;
  // (AP ID << 16) + label number; -1 when the label is found nowhere.
  std::int32_t GetTextID(const std::wstring& labelId) const;
  int GetAPID() const;
  CXCategory* GetCategory(const std::wstring& categoryPath) const;
  bool HasLabel(const std::wstring& labelId) const;
  bool HasImageRecord(const std::wstring& recordId) const;
  bool HasMelodyRecord(const std::wstring& recordId) const;

  // ----- reports (xproject_report.cpp) ------------------------------------------------------------
  VKT_RESULT GenReport(std::wstring& outFile) override;
  VKT_RESULT GenReportCusSizeSummary(std::ostream& stream, const std::wstring& langPackFile,
                                     const std::wstring& prefix) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& prefix) override;
  VKT_RESULT ConvertToNextPhase(const std::wstring& argument) override;

 private:
  // xproject_load.cpp
  VKT_RESULT _LoadVersion(Side kind, XmlDoc* doc);
  VKT_RESULT _LoadxBaseSection(XmlDoc* doc);
  VKT_RESULT _LoadxDeltaSection(XmlDoc* doc);
  VKT_RESULT _LoadCompileOpt(std::vector<std::wstring>& list, XmlNode* node);
  // The project file's compile options (if any), added to the side `mode`.
  void _LoadCompileOptions(XmlDoc* doc, Side mode);
  VKT_RESULT loadInDir(XmlDoc* doc);
  // The categories loaded apart while the project's other lines load in
  // turn (xproject_ahead.cpp).
  class CategoriesAhead;
  VKT_RESULT loadBaseCategory(XmlNode* node, std::size_t position, CategoriesAhead& ahead);
  // The node of the project's own categories, or of the tree's solution,
  // groups, projects and categories, whose base or customize file is `file`;
  // null when none holds it.
  const CXResBase* _CategoryOwningFile(const std::wstring& file);
  VKT_RESULT loadDeltaCategory(XmlNode* node, std::size_t position);
  // A new category of the type under `fullName`, loaded from its base file
  // and not yet a child; null, with the load's answer, when it does not load.
  // `texts`: what its load reads in place of files (a reload's); null: what
  // the project's loads read.
  std::unique_ptr<CXCategory> _LoadBaseCategory(std::uint32_t cateType, const std::wstring& fullName,
                                                const std::wstring& file, VKT_RESULT& answer,
                                                const XReadTexts* texts = nullptr);
  // Posts an error line on channel 0; VKT_ERR_USER_CANCEL on a cancel answer,
  // else `failure`.
  VKT_RESULT reportLoad(const std::wstring& text, VKT_RESULT failure);
  // The text and the file of a category line (kind: the project file it is
  // in); a load error naming the file and the reason when there is none or
  // it is a file of the project, group or solution.
  VKT_RESULT categoryFileOf(XmlNode* node, const std::wstring& type, Side kind, std::wstring& text, std::wstring& file);
  void clearSettingsFromFile();
  // The project setting file named in a section of the project file, made
  // absolute against the kind's context folder (empty when it cannot be).
  // An empty name means no setting file: the settings read from one and the
  // compile options of both sides are cleared, and the answer is empty.
  std::wstring _SettingFileOf(const std::wstring& setting, Side kind);
  void updateActiveFlag();
  // xproject_create.cpp
  VKT_RESULT createBaseCategory(std::uint32_t type, CXCategory** created);
  VKT_RESULT createDeltaCategory(std::uint32_t type, CXCategory** created);
  // The customize files of category `type` made over the default group's
  // namesake (the category file `fileName` in the project's "project"
  // folder; written at once, taken back when the solution closes without a
  // save that lists them) and the category loaded from both: null, with the
  // failure in `answer`, when that cannot be done.
  CXCategory* makeDeltaCategory(std::uint32_t type, const std::wstring& fileName, plat::CreationJournal& made,
                                VKT_RESULT& answer);
  // ----- a customer project's gate (xproject_gate.cpp) ----------------------------------------
  // Every command on its way to a category or an item of a customer project
  // is decided here by what its row of the node's command table says it
  // changes (CXResBase::CommandChange): it goes on when it changes only what
  // the customer's own customize files hold (their first customization made
  // first, at the category and at the item level), or it is refused by
  // name before anything changes. A save lists what a first customization
  // made in the file above it, its line alone, once the save succeeded.
  VKT_RESULT _RouteToChild(CXResBase& child, _VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  // What a first customization made for one command: the nodes it put in
  // the place of the ones it customized, and the files it wrote.
  struct FirstCustomization;
  // Posts `text` as the one error line of a refusal; the answer to send.
  VKT_RESULT refuse(const std::wstring& text);
  VKT_RESULT refuseBaseChange(const CXResBase& target, const std::wstring& record);
  // A change list marked as following the base (VKT_SYNC_FOLLOWS_BASE, or
  // its check): let through to what the customer project shows of its base
  // when the same node of the base project took every entry of it (the
  // check: when it would be), else refused by name.
  VKT_RESULT followBase(CXResBase& answering, const ChangeSides& sides, std::uint32_t word, bool check);
  // A base project's node took the list of `word` (`sides` of it): its
  // entries are kept for the customer nodes over it to follow.
  void notePassedOn(const CXResBase& node, std::uint32_t word, const ChangeSides& sides);
  // Whether this (base) project's node `node` took every entry of the list.
  bool passedOn(const std::wstring& node, std::uint32_t word, const ChangeSides& sides) const;
  // The base project a customer project takes its categories from (the
  // project of its name in the default group); null when there is none.
  CXProject* baseProject() const;
  // `node` (a category or an item of this project) holds a customize file
  // of its own, and so does its category: their first customization is
  // made when not, noted in `first`. A refusal is posted.
  VKT_RESULT customizeFirst(const std::wstring& node, FirstCustomization& first);
  // The customize file of `node` (or of its category) that did not load;
  // empty when none.
  std::wstring unreadCustomizeFile(const CXResBase& node) const;
  // After `saved` was saved: the lines of what its first customization made
  // written into the files above it (the category's line in this project's
  // file, an item's line in its category's file), each alone where it is
  // missing. False, in a line naming the file, when one could not be.
  bool listCustomizations(const CXResBase& saved);
  // The category line of `category` written into this project's customize
  // file alone, where it is missing; false (posted) when it cannot be.
  bool listCustomizeCategory(const CXCategory& category);
  // The line of `child` as the project file writes it (the `delta` file's).
  std::string categoryLineText(const CXResBase& child, bool delta) const;
  // Attaches a new category whose files `made` noted; the project file lists
  // it at the project's next save (CXResBase::_NoteNewChild). `created`
  // names it.
  VKT_RESULT listNewCategory(CXCategory* category, plat::CreationJournal& made, CXCategory** created);
  std::wstring languageFile(Side kind) const;
  VKT_RESULT saveFile(bool delta, const std::wstring& file);
  // The base category that `child`, a category of this customer project,
  // customizes when that base category is new and no saved file of its
  // project lists it yet; else null. Such a child is neither written nor
  // listed until its base is: a line over a base no file lists would find
  // no base at the next open.
  const CXResBase* unlistedBaseOf(const CXResBase& child) const;
  // The category of the type in the default group's project of this name,
  // which a customer project's category of that type customizes; or null.
  CXCategory* defaultCategoryOf(std::uint32_t type);
  // xproject.cpp
  std::wstring resolveText(const std::wstring& folder, const std::wstring& text) const;
  VKT_RESULT storeText(const std::wstring& folder, const std::wstring& path, std::wstring& text);

  CXCategory* m_categories[VKT_CATE_LAST + 1] = {};  // by type; not owning (the children are)
  // The categories and items a first customization made customize files
  // for that no saved file lists yet (full names): a save lists them.
  std::vector<std::wstring> m_unlistedCustomize;
  // Within SaveAllForGroup: those of them whose files its category saves
  // wrote, which its save of the project's file lists.
  std::vector<std::wstring> m_listableNow;
  // The change list entries this base project's nodes took, by node and
  // command word (hashes of their bytes, the oldest dropped past a bound,
  // but never one of the list taken last): what the customer nodes over
  // them may follow.
  struct PassedOn {
    std::set<std::size_t> entries;
    std::deque<std::size_t> order;
  };
  std::map<std::pair<std::wstring, std::uint32_t>, PassedOn> m_passedOn;
  CXResRecord m_compileOptions;
  bool m_settingsEnabled = true;
  std::wstring m_outCusDir = L".\\out_cus";
  std::wstring m_outDataDir = L".\\out_data";
  std::wstring m_prjSetting;
  std::wstring m_coFile;
  bool m_coSwitch = false;
  std::vector<std::wstring> m_coHeaderFiles;
  Version m_baseVersion;
  Version m_deltaVersion;
  MResLabelTable m_mresLabels;
  std::wstring m_exportTexts[8];
  std::wstring m_activeMResLabel;
  std::set<std::wstring, CXUtf16Less> m_definedOptions;
  std::map<std::wstring, std::wstring, CXUtf16Less> m_optionComments;
  std::wstring m_coBuildPath;
  std::wstring m_appendData;
  std::wstring m_pavoStudio;
  std::wstring m_coReadme;
  std::wstring m_currentLangPack;
  std::wstring m_sectionName = L"default_section";
  std::int32_t m_cusAlignment = 4;
  bool m_imageRowPadding = false;
  std::wstring m_imageExt;
  std::wstring m_melodyExt;
  std::vector<KeptCategoryLine> m_keptBase;
  std::vector<KeptCategoryLine> m_keptDelta;
  // The end of the last build (_NoteBuildEnd).
  struct BuildEnd {
    bool failed = false;
    bool cancelled = false;
    std::wstring reason;  // the first line a failed build reported
  };
  BuildEnd m_lastBuild;

  // ----- exports and folder operations -----
  // xproject_export.cpp (delta creation, base and delta exports, the active
  // file), xproject_export_tw3.cpp (the TW3 export), xproject_export_translation.cpp
  // (the translation version), xproject_folders.cpp (moving the resource
  // folder, the relative root).
  //
  // Every export writes each category through the category's own operation
  // at <project folder>/project/<title>.xml and names it there, so the
  // exported project loads where it stands. An export refuses, before it
  // writes anything and with a message naming the kind, when a category that
  // would take part cannot be exported (a kind not built in this version, a
  // reference that was kept but not loaded). A path taken from the project
  // that would leave the export's folder is refused with a message.
 public:
  // Indexes of the texts kept between the steps of one export (empty
  // outside an export).
  enum ExportText {
    kExportTW3BaseFolder = 0,     // P + "_TW3Base/"
    kExportTW3BaseResFolder = 1,  // P + "_TW3Base_Res/"
    kExportTW3DeltaFolder = 2,    // P + "_TW3Delta/"
    kExportTW3DeltaResFolder = 3, // P + "_TW3Delta_Res/"
    kExportLinkFolder = 4,        // the module-files folder, or the pack root
    kExportBaseFileRef = 5,       // "..\" + X + "\" + N + ".xml"
    kExportResRef = 6,            // "..\" + X + "_Res"
  };
  const std::wstring& GetExportText(ExportText which) const { return m_exportTexts[which]; }

  // An empty delta project at `file` over this base project: an empty
  // customize file per category that has none (lang, image, melody, menu,
  // vdd, theme, boot), then the project's delta file. The answer is the
  // last write's.
  bool CreateEmptyDelta(const std::wstring& file) override;
  // The project's delta file (naming the current file as its base) at
  // `target`: a line per customize file CreateEmptyDelta made beside it.
  VKT_RESULT ExportDelta(const std::wstring& target) override;
  // Command 0x03000052: a new delta project named by the argument beside the
  // base folder (<parent>/<name>/<name>.xml, <parent>/<name>_Res).
  VKT_RESULT _exportDeltaProject(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT ExportDeltaProject(const std::wstring& name);
  // Command 0x03000028: a self-contained base project at the target (a
  // folder, or a file ending in ".xml").
  VKT_RESULT _exportBaseProject(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT ExportBaseProject(const std::wstring& target);
  // The merged ("active") project file. With `exportFolder` the category
  // lines name the categories' exported files below that folder; without,
  // their current files (relative to the folder of `file`).
  VKT_RESULT _SaveActive(const std::wstring& file, const std::wstring& exportFolder = {});

  // The operations CXProject adds after those of CXResBase.
  virtual VKT_RESULT ExportTW3(const std::wstring& target);
  virtual VKT_RESULT ExportTranslation(const std::wstring& name);
  // The base step of the TW3 export: the base export that accepts nothing
  // but VKT_SUCCESS from each step.
  virtual VKT_RESULT _ExportTW3Base(const std::wstring& target, const std::wstring& unused);

  // Command 0x03000029: the TW3 export to P (first text); the second text
  // "1" asks for the packed form.
  VKT_RESULT _exportTW3Project(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT ExportTW3Project(const std::wstring& target, bool packed);
  // VKT_SUCCESS when the folder can be listed and holds no entry that the
  // file layer would take for `name`.
  VKT_RESULT _CheckDuplicateFolder(const std::wstring& folder, const std::wstring& name);
  VKT_RESULT _exportTW3Delta(const std::wstring& file);
  VKT_RESULT _SaveTW3Delta(const std::wstring& file);
  // [TW3] PRODUCT and PROJECT_PATH (the delta file relative to `folder`) in
  // `folder`/VKT.INI: the program's own, or the module files' copy when the
  // program folder is read-only.
  VKT_RESULT _ExportTW3Ini(const std::wstring& deltaFile, const std::wstring& folder);
  // The module files beside the program folder (plat::programWriteDir's
  // folder when that is read-only), the .cus files, the headers, the pack.
  VKT_RESULT _ExportTW3Files(const std::wstring& name, bool packed, const std::wstring& deltaFile);
  // Copies the program folder's files and folders, leaving out the log
  // folder and the program's own executables.
  VKT_RESULT _CopyTW3FolderFiles(const std::wstring& source, const std::wstring& target);
  // True for a file the module-file copy leaves out.
  static bool IsTW3ExcludedFile(const std::wstring& name);

  // Command 0x0300002C: the translation version named by the argument in
  // <program folder>/Translation/<name> (plat::programWriteDir's folder when
  // the program folder is read-only).
  VKT_RESULT _exportTranlationVersion(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _SaveTranslationVersion(const std::wstring& file);
  // [TRANSLATION] PROJECT_PATH in `folder`/VKT.INI.
  VKT_RESULT _ExportTranslationVersionIni(const std::wstring& projectPath, const std::wstring& folder);
  VKT_RESULT _ExportTranslationVersionFiles(const std::wstring& folder);

  // Moves the project's resource folder to the base folder joined with the
  // new relative folder; the stored relative folders are not changed here.
  VKT_RESULT MoveFolder(const std::wstring& newFolder) override;

 private:
  VKT_RESULT exportBase(const std::wstring& target, bool strict);
  // Posts the refusal of the first category of the kinds that take part
  // (every kind when `takesPart` is null) that cannot be exported;
  // VKT_SUCCESS when there is none. With `copiesItems`, a category with an
  // item that did not load is one: the export would name the item without
  // writing it.
  VKT_RESULT refuseUnexportable(bool (*takesPart)(std::uint32_t type), bool copiesItems = true);
  // Refuses, before anything is written, an export whose folders lie inside
  // a folder of the open solution (its own folder, the resource base, a
  // group's, project's, category's or item's folder, a resource folder) or,
  // with `mustBeNew`, are existing folders that are not empty. The message
  // names the folder and the reason.
  VKT_RESULT refuseExportTargets(const std::vector<std::wstring>& folders, bool mustBeNew);
  // A message-pane line (channel 1, severity 3, with a line end).
  VKT_RESULT exportMessage(const std::wstring& text);
  // A category's path as project files store it: relative to `folder` (the
  // file itself when it cannot be made relative), without its extension.
  static std::wstring CategoryPathText(const std::wstring& folder, const std::wstring& file);
  void appendExportHeader(std::string& text) const;
  // The header, then the xdelta part of an exported delta project up to its hook sections.
  void appendExportDeltaHead(std::string& text, const std::wstring& baseRef, const std::wstring& prjSetting) const;
  void appendMResLabels(std::string& text) const;
  // Copies the hook files of a base project into the export (T, R).
  VKT_RESULT exportHookFiles(const std::wstring& projectFolder, const std::wstring& resFolder);
  // The project's setting file and the option files it names (RTE_FILE,
  // RTE_README), each with the place where a project exported to `folder`
  // reads it; files the project does not have are left out. Refuses
  // (posted) a file whose place would lie outside `folder`.
  VKT_RESULT settingFileCopies(const std::wstring& folder, std::vector<std::pair<std::wstring, std::wstring>>& copies);
  VKT_RESULT packTW3Files(const std::wstring& packRoot, const std::wstring& cusTarget);
  // Path helpers of the exports; results are native "/" paths.
  // `path` is `folder` or lies below it, after "." and ".." are resolved.
  static bool isInsideFolder(const std::wstring& folder, const std::wstring& path);
  // After the last "\" or "/" (empty when the path ends with one).
  static std::wstring lastPathComponent(const std::wstring& path);
  // Before the last "\" or "/" (empty without one).
  static std::wstring parentFolder(const std::wstring& path);
  // The file name without folder and last extension.
  static std::wstring fileTitleOf(const std::wstring& path);
  // The line text of a category exported into a project folder: "project\<title>".
  static std::wstring exportedCategoryText(const CXResBase& category);
  // The category line of the project files.
  static std::string categoryLine(const wchar_t* type, const std::wstring& path);
  // Where an empty delta project in `folder` keeps the customize file of
  // `category` (CreateEmptyDelta writes it, ExportDelta names it): the
  // string table's below the relative root in the folders named by the new
  // project's group and project, every other kind's at project\<title> of
  // `folder`, wherever the base's file lies; empty for a kind without
  // customize files.
  std::wstring emptyDeltaFileOf(const std::wstring& folder, const CXResBase& category) const;
  bool m_tw3ModuleFolderCreated = false;
  // ----- end of exports and folder operations -----

  // The handlers of the command table (xproject_cmd.cpp).
  friend struct XProjectCommands;
};
