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
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/core/xresbase.h"

class CXProject;

// Group kinds.
inline constexpr std::int32_t VKT_GROUP_SYSTEM = 0;
inline constexpr std::int32_t VKT_GROUP_DEFAULT = 1;
inline constexpr std::int32_t VKT_GROUP_CUSTOMER = 2;

class CXResGroup : public CXResBase {
 public:
  // `solutionContext` is the solution's shared file context; every project
  // of the group gets the same pointer.
  CXResGroup(std::int32_t kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* solutionContext);
  ~CXResGroup() override;

  // ----- CXResBase operations -----------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // `Save` with null, then SaveAll of every project; the first failure ends it.
  VKT_RESULT SaveAll() override;
  VKT_RESULT ExportBase(const std::wstring& target) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& target) override;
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
  VKT_RESULT Import(const std::wstring& file) override;
  VKT_RESULT _ImportBase(const std::wstring& file) override;
  VKT_RESULT _ImportDelta(const std::wstring& file) override;
  VKT_RESULT _SetPreloadEnv() override;
  VKT_RESULT _SetPostloadEnv() override;
  VKT_RESULT _SetPrebuildEnv() override;
  VKT_RESULT _SetPostbuildEnv() override;
  VKT_RESULT GetEnvironmentList(CommEnvironment& list, std::uint32_t stage) override;

  // ----- the group's own operations --------------------------------------------------------
  // Save with null; then, for every project, SaveAll of each of its
  // categories and Save of the project. The first failing project ends it.
  VKT_RESULT SaveTree();
  // The folders of a new project: base "..\" + group base folder + "\" +
  // name + "_Res"; for a group that is neither "system" nor "default"
  // (without regard to case) also the delta folder the same way.
  void SetChildFolders(CXResBase* project, const std::wstring& name);
  // Whether a new project may take the name: VKT_ERR_UNSUCCESSFUL for a name
  // that cannot be a node and file name, VKT_ERR_EXISTS when a project of
  // that name (without regard to case) exists; else VKT_SUCCESS.
  VKT_RESULT CheckNewProjectName(const std::wstring& name) const;
  // Short name neither "default" nor "system" (with case).
  bool IsCustomerGroup() const;
  // The 0-based position of the project with that full path among the
  // children; -1 when there is none.
  int GetAPIndex(const std::wstring& fullPath) const;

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

  std::wstring m_nameId;
  std::wstring m_hfile;
  std::wstring m_paletteHfile;
  std::wstring m_currentLangPack;
};
