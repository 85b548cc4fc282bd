// CXSolution: the root of the resource tree (level 1, "\Solution"). It reads
// and writes the solution file (root element "xsolution"), creates and loads
// the resource groups the file lists ("system", then "default", then the
// customer groups in name order) and holds what belongs to the whole
// solution: the resource base folder, the String ID base folder, the RS
// setting file, the theme-category list, the enabled language packs, the
// theme-pack register and the grouping table.
//
// At most one solution is open in the process. The model finds it through a
// process-wide root pointer (GetSolution), set by Open and cleared by a
// failed load and by the destructor; every group, project, category and item
// resolves its files against the process-wide solution file context
// (GlobalContext) that Open fills.
//
// The sources are split by concern: xsolution.cpp (object, open, load, save,
// folders, lookups), xsolution_cmd.cpp (the command table, the save passes,
// new groups, the folder settings), xsolution_build.cpp (Build All through the
// console build tool, clean), xsolution_report.cpp (the summary page and the
// .cus size report), xsolution_packs.cpp (language packs, theme packs,
// grouping).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_command_words.h"
#include "model/core/vkt_records.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xgrouping.h"

class CXResGroup;
class CXThemePack;

// Language-pack font kinds: where the enable and delete commands look for files.
inline constexpr std::int32_t VKT_LANGPACK_FONT = 5;
inline constexpr std::int32_t VKT_LANGPACK_DRUFONT = 14;

class CXSolution : public CXSolutionRoot {
 public:
  using ThemePackMap = std::map<std::wstring, std::wstring>;  // file name -> "true" / "false"

  CXSolution();
  ~CXSolution() override;

  // ----- CXResBase operations ---------------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  // Always the solution file (`file` replaces its name first).
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // Writes "index.html" in the solution folder with a link to every group's
  // page; `outFile` receives its name. The answer is the first group report
  // that failed (that group gets no link), else VKT_SUCCESS.
  VKT_RESULT GenReport(std::wstring& outFile) override;
  // The .cus size lines: the header, then every group's lines. The counter of
  // "cussize.txt" starts again from 0. The first failing group's answer is kept.
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& argument) override;
  // The same with the groups' summaries, followed by the lines
  // "header_and_padding" and "total_size" about the final .cus file.
  VKT_RESULT GenReportCusSizeSummary(std::ostream& stream, const std::wstring& argument,
                                     const std::wstring& prefix) override;
  // A new resource base (relative to the solution folder): moves the pack
  // folders and every group's folders, then sets the groups' folders anew.
  // A target that cannot be created, or that lies inside a folder the move
  // takes along, answers VKT_ERR_UNSUCCESSFUL before anything moves.
  VKT_RESULT MoveFolder(const std::wstring& newFolder) override;
  VKT_RESULT UpdateFolders() override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  // Writes the solution file; an empty name writes the current one.
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SetPostloadEnv() override;
  VKT_RESULT _SetPrebuildEnv() override;
  VKT_RESULT _SetPostbuildEnv() override;
  VKT_RESULT GetEnvironmentList(CommEnvironment& list, std::uint32_t stage) override;

  // ----- CXSolutionRoot ------------------------------------------------------------------------
  // Sets the root pointer and the solution file context, loads the file and,
  // after a successful load, runs AfterLoad and the dependency pass.
  VKT_RESULT Open(const std::wstring& file) override;
  const _VKT_FILE_CONTEXT& GetGlobalContext() const override;

  // ----- the text of the whole solution file (what Save writes) ------------------------------
  std::string BuildFileText();

  // ----- settings -------------------------------------------------------------------------------
  // Resource base (relative to the solution folder).
  const std::wstring& GetResBase() const { return m_baseFolder; }
  // String ID base (relative to the solution folder).
  const std::wstring& GetStringIDBase() const { return m_relativeRoot; }
  // The RS setting file as stored (relative) and resolved when loaded.
  const std::wstring& GetGlobalRSSetting() const { return m_rsSettingFile; }
  VKT_RESULT SetGlobalRSSetting(const std::wstring& text);
  const std::wstring& GetRSSettingFile() const { return m_resolvedRSSetting; }
  // The stored global RS setting made absolute against the solution folder
  // now (at most 511 units); the stored text when it cannot be resolved.
  std::wstring GetGlobalRSSettingFile() const;
  // The solution folder (base folder of the own context).
  std::wstring GetSolutionFolder() const;
  // The resource base made absolute against the solution folder (the raw
  // text when it cannot be resolved).
  std::wstring GetResBaseFolder() const;
  // The String ID base made absolute against the solution folder; empty
  // when it cannot be resolved.
  std::wstring GetStringIDBaseFolder() const;
  // The solution's folder, then what the solution, group and project files
  // place elsewhere as the user laid them out: the resource base folder, the
  // String ID base folder and each group's and project's folder, each where
  // it lay when the solution opened or when a command made it; and each
  // project's output folders, which the user chose, wherever they lie.
  std::vector<plat::BoundaryFolder> WriteFolders() const override;

  // ----- language packs --------------------------------------------------------------------------
  // Appends the enabled pack names in order.
  VKT_RESULT GetLangPackList(std::vector<std::wstring>& list) const;
  // Appends the full path of every enabled pack file (never the "dru" folder).
  VKT_RESULT GetBuildContext(std::vector<std::wstring>& list) const;
  // resource base + "/lang_pack/" + solution title
  std::wstring GetLangPackFolder() const;
  std::int32_t GetLangPackFontKind() const { return m_langPackFontKind; }

  // ----- theme packs ------------------------------------------------------------------------------
  const ThemePackMap& GetThemePackMap() const { return m_themePacks; }
  // The first entry in name order whose active text is exactly "true"; empty when none.
  std::wstring GetActiveThemePack() const;
  void SetActiveThemePack(const std::wstring& name);
  // resource base + "/theme_pack/" + solution title
  std::wstring GetThemePackFolder() const;
  // The packs the solution clean works on, the active one first. False (with
  // a message) at the first missing active pack file, active theme outside
  // its pack or theme that names no resource group.
  bool _GetThemePacks(std::vector<CXThemePack>& out);

  // ----- grouping ----------------------------------------------------------------------------------
  CXGrouping& GetGrouping() { return m_grouping; }
  // The grouping position and angle of a resource group (for the group link).
  bool GetGroupingOf(const std::wstring& groupName, std::size_t& position, int& angle) const;

  // ----- process-wide lookups ------------------------------------------------------------------------
  static CXSolution* GetSolution();
  // The solution file context (zero while no solution was opened).
  static _VKT_FILE_CONTEXT& GlobalContext();
  static CXResBase* GetResGroup(const std::wstring& path);
  // Null path: "\Solution\system\global".
  static CXResBase* GetProject(const wchar_t* path = nullptr);
  static CXResBase* GetCategory(const wchar_t* path);
  // Null path: the category of the global project.
  static CXResBase* GetImageCate(const wchar_t* path = nullptr);
  static CXResBase* GetMelodyCate(const wchar_t* path = nullptr);
  static CXResBase* GetSettingCate(const wchar_t* path = nullptr);
  static CXResBase* GetVDDCate(const wchar_t* path = nullptr);
  static CXResBase* GetThemeCate(const wchar_t* path = nullptr);
  static CXResBase* GetLangCate(const wchar_t* path = nullptr);
  static CXResBase* GetMenuCate(const wchar_t* path = nullptr);
  static bool IsTW3Mode();
  static void SetTW3Mode(bool on);

  // ----- commands (public for the tests of single handlers) -------------------------------------------
  VKT_RESULT _SaveAllCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Build All: hands the solution file to the console build tool of
  // VKT.INI [VKT2] VKT2_CONSOLE (only with VKT2_BUILD = "1").
  VKT_RESULT _BuildAllCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Cleans every group through its clean command, then the solution outputs.
  VKT_RESULT _CleanCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Clean and Build All once per enabled language pack, then the .cus size
  // lines of what was built: written to "cus_size_report.csv" beside the
  // groups' .cus folders and posted line by line with the file's name. A
  // failed build answers its failure and writes no report.
  VKT_RESULT _genReportCusSize(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // The size report of the built .cus files (see _genReportCusSize).
  VKT_RESULT _WriteCusSizeReport();
  VKT_RESULT _genReportSummary(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Folder settings: the argument is an absolute path; one that cannot be
  // stored relative to the solution folder is refused and changes nothing.
  VKT_RESULT _setResBaseCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getGlobalRSSettingCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setGlobalRSSettingCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setStringIDBaseCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getStringIDBaseCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _SaveTreeCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _newItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getGroupingListCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getGroupingItemsCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _AddThemeGroupsCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _GetActiveThemePackCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _GetThemePacksCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _GetActiveThemeCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _GetThemePackDirectoryCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _AddThemePackCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _DeleteThemePackCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _SetActiveThemePackCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLangPackDir(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getLangPackList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _enableLangPack(const std::wstring& name);
  VKT_RESULT _disableLangPack(const std::wstring& name);
  VKT_RESULT _renameLangPack(const std::wstring& oldName, const std::wstring& newName);
  VKT_RESULT _deleteLangPack(const std::wstring& name);
  VKT_RESULT _clearLangPack();
  VKT_RESULT _genLangPack_AutoMax();
  VKT_RESULT _delLangPack_AutoMax();
  VKT_RESULT _switchLangPack(const std::wstring& text);

 private:
  // The group's folders from the resource base and its name.
  void _SetGroupFolders(CXResBase* group, const std::wstring& name);
  void _LoadLangPacksFromXML(XmlDoc* doc);
  void _LoadGroupingFromXML(XmlDoc* doc);
  void _LoadThemePacksFromXML(XmlDoc* doc);
  // Creates and loads one group; false ends the solution load.
  bool loadGroup(const std::wstring& name, const std::wstring& folderText, std::int32_t kind);
  // Posts an error line of the load; true when the user cancelled.
  bool reportLoadError(const std::wstring& text);
  // The relative text a folder setter stores for an absolute argument; false
  // when the argument is not absolute or cannot be made relative.
  bool _RelativeSetting(const std::wstring& absolute, std::wstring& relative) const;
  // The stored text made absolute against the solution folder (the raw text
  // when it cannot be resolved).
  std::wstring _AbsoluteSetting(const std::wstring& stored) const;
  // The string tables' files moved below the String ID base `relative`
  // (relative to the solution folder, XFilesMove), the new places written
  // into every project file that names them alone
  // (CXProject::WriteCategoryLineAlone), then the base stored, all or
  // nothing: a move that cannot be made whole (a file of a table's name
  // already there, a file that cannot be copied, a project file that cannot
  // take the new place) leaves the tables, the project files and the base
  // as they were, in lines naming the files, and answers
  // VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _MoveStringIdBase(const std::wstring& relative);
  // The String ID base written into the solution file alone, where the file
  // holds it (XmlDom_setElementTextInPlace): what else the file holds stays
  // as it lies on disk, and the solution's other values not saved yet stay
  // so, for the next save to write. `before` is the text the solution's
  // save wrote before the base changed. False, in a line naming the file,
  // when the file cannot be read as the solution's (or its name leads
  // through a link another program put there) or cannot be written; it is
  // then as it was.
  bool _WriteStringIdBaseAlone(const std::string& before);
  // A folder setter's command: nothing when the argument names `current`,
  // VKT_ERR_UNSUCCESSFUL when it cannot be made relative, else what `apply`
  // answers for the relative text.
  VKT_RESULT _SetSettingCMD(const _VKT_CMD_REQUEST& request, const std::wstring& current,
                            const std::function<VKT_RESULT(const std::wstring& relative)>& apply);
  // The file of the automatic pack "VKT_AutoMax.ini".
  std::wstring autoMaxFile() const;
  // The pack file of a name for the enable and delete commands.
  std::wstring langPackFile(const std::wstring& name) const;

  std::vector<std::wstring> m_langPacks;
  std::int32_t m_langPackFontKind = VKT_LANGPACK_FONT;
  CXGrouping m_grouping;
  ThemePackMap m_themePacks;
  std::wstring m_resolvedRSSetting;
  bool m_resBaseEmptyInFile = false;  // res_base was written empty
  bool m_loadCancelled = false;
};
