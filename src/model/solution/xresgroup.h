// CXResGroup: a resource group, level 2 of the tree ("\Solution\system",
// "\Solution\default" or a customer group). It holds projects and nothing
// else. Its small XML file (root "xres_group") is a base file, or for a
// customer group a customize file that overlays "\Solution\default"; it
// creates and loads its projects ("global", then "Common", then the others
// in ascending name order, whatever the file's order), writes their list
// back, lays out their resource folders and sets the environment of its
// hook programs.
//
// Loading: the solution constructs the group, sets its folders and relative
// root, makes the solution its parent (SetParent, so lookups by node path
// reach the rest of the tree while it loads) and calls Load.
//
// Building: for every enabled language pack the group builds its projects
// and joins their .CUS files into one group .CUS file named after the pack;
// the groups "system" and "default" also write <group>_ap_data.h, which
// numbers their APs.
//
// Sources by concern: xresgroup.cpp (file, folders, environment),
// xresgroup_build.cpp (build, link, ap_data.h, clean), xresgroup_cmd.cpp
// (command table, new projects), xresgroup_report.cpp (reports).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_command_words.h"
#include "model/core/vkt_records.h"
#include "model/core/xresbase.h"

class CXProject;

// Group kinds: the numbers of the groups' NodeRole.
inline constexpr std::int32_t VKT_GROUP_SYSTEM = static_cast<std::int32_t>(NodeRole::System);
inline constexpr std::int32_t VKT_GROUP_DEFAULT = static_cast<std::int32_t>(NodeRole::Default);
inline constexpr std::int32_t VKT_GROUP_CUSTOMER = static_cast<std::int32_t>(NodeRole::Customer);

// The group .CUS file: magic "WC", version 1, file kind 1 (a project .CUS
// file carries kind 2).
inline constexpr std::uint16_t VKT_GROUP_CUS_MAGIC = 0x4357;
inline constexpr std::uint16_t VKT_GROUP_CUS_VERSION = 1;
inline constexpr std::uint8_t VKT_GROUP_CUS_KIND = 1;
inline constexpr std::size_t VKT_GROUP_CUS_HEADER_SIZE = 16;
// The offset of an entry without data.
inline constexpr std::uint32_t VKT_GROUP_CUS_NO_ENTRY = 0xFFFFFFFFu;

class CXResGroup : public CXResBase {
 public:
  // `solutionContext` is the solution's shared file context; every project
  // of the group gets the same pointer.
  CXResGroup(std::int32_t kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* solutionContext);
  ~CXResGroup() override;

  // ----- CXResBase operations -----------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // `Save` with null, then SaveAll of every project; the first failure ends it.
  VKT_RESULT SaveAll() override;
  VKT_RESULT MoveFolder(const std::wstring& newFolder) override;
  VKT_RESULT UpdateFolders() override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  // VKT_SUCCESS_YES base file, VKT_SUCCESS_NO customize file, VKT_ERR_LOAD_FILE
  // when the file does not parse (after a message).
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  VKT_RESULT _SetPreloadEnv() override;
  VKT_RESULT _SetPostloadEnv() override;
  VKT_RESULT _SetPrebuildEnv() override;
  VKT_RESULT _SetPostbuildEnv() override;
  VKT_RESULT GetEnvironmentList(CommEnvironment& list, std::uint32_t stage) override;

  // ----- the group's own operations --------------------------------------------------------
  // Save with null; then every project's SaveAll (each of its categories'
  // SaveAll, then the project's Save); the answer is the first failure.
  VKT_RESULT SaveTree();
  // The folders of a new project: base "..\" + group base folder + "\" +
  // name + "_Res"; for a group that is neither "system" nor "default"
  // (without regard to case) also the delta folder the same way.
  void SetChildFolders(CXResBase* project, const std::wstring& name);
  // Whether a new project may take the name: VKT_ERR_UNSUCCESSFUL for a name
  // that cannot be a node and file name (refused by name, with why),
  // VKT_ERR_EXISTS when a project of
  // that name (without regard to case) exists; else VKT_SUCCESS.
  VKT_RESULT CheckNewProjectName(const std::wstring& name);
  // Short name neither "default" nor "system" (with case).
  bool IsCustomerGroup() const;
  // The 0-based position of the project with that full path (exact) among
  // the children; -1 when there is none (never the first child's number, so
  // a stray project cannot take another AP's ID).
  int GetAPIndex(const std::wstring& fullPath) const;
  // Adds a project where a load of the group file would place it ("global",
  // then "Common", then the others in ascending name order), so AP numbers
  // and .CUS entry positions do not change when the solution is reopened.
  void AddProjectInLoadOrder(CXProject* project, const std::wstring& name);

  // ----- build, link and clean (xresgroup_build.cpp) ------------------------------------------
  using CXResBase::Link;
  // Command 0x02000002: completes a copy of the context through the global
  // project, adds the solution folder's name to its projectCusFolder and
  // builds every enabled language pack of the solution.
  VKT_RESULT _BuildAllCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Appends the group name to the context's projectCusFolder, writes
  // ap_data.h, then per pack: prebuild hook, the projects' BuildAll, the
  // link, postbuild hook. `outNames` receives the group .CUS file of every
  // pack linked. The first failure ends it; an empty pack list answers
  // VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT BuildForLangPacks(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>& packs,
                               std::vector<std::wstring>& outNames);
  // <group>_ap_data.h in projectCusFolder, copied into dataFolder when it
  // differs; VKT_SUCCESS at once for a customer group.
  VKT_RESULT GenAPDataHeader(_VKT_BUILD_CONTEXT* context);
  // One entry of the AP enumeration (guard lines only for a non-empty list);
  // VKT_ERR_UNSUCCESSFUL for an empty name.
  static VKT_RESULT _GetAPEnumLine(const std::wstring& upperName, const std::vector<std::wstring>& options,
                                   int number, std::wstring& out);
  // The enumeration text of the group's APs ("global", "Common", the others
  // in child order).
  std::wstring BuildAPEnumText() const;
  // Writes projectCusFolder/<packTitle>.CUS from the projects' .CUS files
  // (`files`, in the order the build made them). `outName` is set at once.
  // A file that cannot be written or a project file that cannot be read
  // fails the link; nothing half written is left.
  virtual VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& packTitle,
                          const std::vector<std::wstring>& files, std::wstring& outName);
  // Command 0x02000004.
  VKT_RESULT _CleanCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // The title of a language-pack file: no folder, nothing from the last ".".
  static std::wstring LangPackTitle(const std::wstring& packFile);

  // The identifier a customer group writes into its .CUS header (the first
  // word of a new GUID by default). Tests install a fixed source; an empty
  // function restores the default.
  using GroupIdSource = std::function<std::uint32_t()>;
  static void SetGroupIdSource(GroupIdSource source);

  // ----- commands (xresgroup_cmd.cpp) ---------------------------------------------------------
  // Command 0x02000006: a new base project of the name in the argument.
  VKT_RESULT _NewAPCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Command 0x02000007: a customize project over "\Solution\default\<name>".
  VKT_RESULT _NewCustomizationAPCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

  // ----- reports (xresgroup_report.cpp) ---------------------------------------------------------
  // index.html in the group's base folder linking the projects' reports;
  // the first failing project's answer (the page still lists the others).
  VKT_RESULT GenReport(std::wstring& outFile) override;
  // `prefix` is the row prefix; the projects whose combined compile options
  // hold write their rows. The first failing project's answer.
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& prefix) override;
  VKT_RESULT GenReportCusSizeSummary(std::ostream& stream, const std::wstring& argument,
                                     const std::wstring& prefix) override;

  const std::wstring& GetNameID() const { return m_nameId; }
  void SetNameID(const std::wstring& nameId) { m_nameId = nameId; }
  const std::wstring& GetHFile() const { return m_hfile; }
  const std::wstring& GetPaletteHFile() const { return m_paletteHfile; }
  void SetHFile(const std::wstring& file) { m_hfile = file; }
  void SetPaletteHFile(const std::wstring& file) { m_paletteHfile = file; }
  // The language-pack file of the group build in progress (VKT_LP_NAME).
  const std::wstring& GetCurrentLangPack() const { return m_currentLangPack; }
  void SetCurrentLangPack(const std::wstring& file) { m_currentLangPack = file; }

  // The whole text of the group file of the current kind (what Save writes).
  std::string BuildFileText(bool delta) const;

 private:
  std::unique_ptr<CXProject> newChildProject(const std::wstring& name);
  // Adds a new project whose files `created` noted; the group file lists it
  // at the group's next save (CXResBase::_NoteNewChild). Answers `result`.
  VKT_RESULT listNewProject(std::unique_ptr<CXProject> project, const std::wstring& name,
                            plat::CreationJournal& created, VKT_RESULT result);
  void readNameId(XmlDoc* doc);
  // Reads the theme category list, the theme colour and the project map
  // shared by both loaders; `part` is "xbase" or "xdelta".
  VKT_RESULT loadCommon(XmlDoc* doc, const std::wstring& part, bool delta);
  // Creates, folders and loads one project; the group load ends on failure.
  VKT_RESULT loadProject(const std::wstring& name, std::int32_t kind, bool addFirst);
  VKT_RESULT saveFile(bool delta, const std::wstring& file);
  // Posts an error line on channel 0; VKT_ERR_USER_CANCEL on a cancel answer,
  // else `failure`.
  VKT_RESULT reportLoad(const std::wstring& text, VKT_RESULT failure);
  // The project folder written into the file (relative to the solution
  // folder + "\" + group name, cut at the last "\").
  std::wstring projectFolderText(const CXResBase& project) const;
  std::wstring solutionFolder() const;
  // xresgroup_build.cpp
  // The project that a group build builds first: "global" in
  // "\Solution\system", else "Common"; null when the group has none.
  CXProject* commonProject() const;
  VKT_RESULT buildProject(CXProject* project, _VKT_BUILD_CONTEXT* context, const std::wstring& pack,
                          std::vector<std::wstring>& files);
  std::uint32_t groupIdentifier() const;
  bool groupingOf(std::uint16_t& index, std::uint16_t& value) const;

  std::wstring m_nameId;
  // The customize file's <base> text as read: written back when the base
  // group cannot be found, instead of a made-up path.
  std::wstring m_storedBaseText;
  std::wstring m_hfile;
  std::wstring m_paletteHfile;
  std::wstring m_currentLangPack;
};
