// Shared pieces of the group and project tests: a stand-in solution root,
// a capture of the messages sent to the user interface and of every file
// write, and the canonical texts of group and project files.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "model/core/xresbase.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace prj_test {

// The root of a tree ("\Solution") without a solution file of its own.
class TestRoot : public CXResBase {
 public:
  TestRoot() : CXResBase(VKT_LEVEL_SOLUTION, 0, L"\\Solution", nullptr, 0) {}
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT*) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT ExportBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT ExportTW3Delta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) override { return VKT_ERR_NOT_HANDLED; }
  VKT_RESULT _LoadBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _LoadDelta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _SaveBase(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT _SaveDelta(const std::wstring&) override { return VKT_SUCCESS; }
  VKT_RESULT Import(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _ImportBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _ImportDelta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
};

// The UI messages (the one recorder, vkt_test::UiMessages) and the paths of
// every file write or removal.
class Capture : public vkt_test::UiMessages {
 public:
  Capture() {
    plat::setWriteFaultForTesting([this](std::wstring_view path) {
      writes.insert(std::wstring(path));
      return false;
    });
  }
  ~Capture() { plat::setWriteFaultForTesting({}); }
  bool saw(const std::wstring& part) const { return Has(part); }
  // Paths written below the folder, without the temporary files.
  std::set<std::wstring> writtenFiles() const {
    std::set<std::wstring> out;
    for (const auto& w : writes)
      if (plat::exists(w) && plat::isRegularFile(w)) out.insert(w);
    return out;
  }

  std::vector<std::wstring>& messages = lines;
  std::set<std::wstring> writes;
};

inline std::string hooks(const std::string& postbuildArgs = {}) {
  std::string text;
  for (const char* name : {"preload", "postload", "prebuild", "postbuild"}) {
    text += std::string("\t<") + name + ">\r\n\t\t<cmd></cmd>\r\n\t\t<args>" +
            (std::string(name) == "postbuild" ? postbuildArgs : std::string()) + "</args>\r\n\t</" + name + ">\r\n";
  }
  return text;
}

// A base group file listing the projects (name, folder text) in that order.
inline std::string groupFile(const std::vector<std::pair<std::string, std::string>>& projects,
                             const std::string& deltaBase = {}, bool delta = false) {
  std::string text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xres_group>\r\n\t<xheader>\r\n\t</xheader>\r\n";
  text += delta ? "\t<xdelta>\r\n\t<base>" + deltaBase + "</base>\r\n" : "\t<xbase>\r\n";
  text += hooks();
  text += delta ? "\t</xdelta>\r\n" : "\t</xbase>\r\n";
  text += "\t<xdata>\r\n\t\t<name_id></name_id>\r\n\t\t<ap_list>\r\n";
  for (const auto& [name, folder] : projects) text += "\t\t\t<ap name=\"" + name + "\">" + folder + "</ap>\r\n";
  text += "\t\t</ap_list>\r\n\t</xdata>\r\n</xres_group>\r\n";
  return text;
}

struct ProjectText {
  std::string settings = ".\\setting.ini";
  std::string labels = "\t\t<mres_label width=\"\" height=\"\"></mres_label>\r\n";
  std::string postbuildArgs;
  std::string options;     // option lines
  std::string categories;  // category lines
  std::string deltaBase;   // non-empty: a delta file
};

inline std::string projectFile(const ProjectText& p) {
  const bool delta = !p.deltaBase.empty();
  std::string text =
      "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xproject>\r\n<xheader>\r\n\t<ver>\r\n\t\t<major>0</major>\r\n"
      "\t\t<minor>5</minor>\r\n\t\t<build></build>\r\n\t\t<reserved></reserved>\r\n\t</ver>\r\n"
      "\t<in_dir type=\"theme\"></in_dir>\r\n</xheader>\r\n";
  text += delta ? "<xdelta>\r\n" : "<xbase>\r\n";
  text += "\t<mres_label_active></mres_label_active>\r\n";
  if (delta)
    text += "\t<base>" + p.deltaBase + "</base>\r\n";
  else
    text += "\t<mres_label_list>\r\n" + p.labels + "\t</mres_label_list>\r\n";
  text += "\t<out_cus_dir>.\\out_cus</out_cus_dir>\r\n\t<out_data_dir>.\\out_data</out_data_dir>\r\n";
  text += "\t<prj_setting>" + p.settings + "</prj_setting>\r\n\t<pavo_studio></pavo_studio>\r\n";
  text += hooks(p.postbuildArgs);
  text += delta ? "</xdelta>\r\n" : "</xbase>\r\n";
  text += "<xdata>\r\n";
  if (!p.options.empty()) text += "\t<compile_option>\r\n" + p.options + "\t</compile_option>\r\n";
  text += p.categories;
  text += "</xdata>\r\n</xproject>\r\n";
  return text;
}

inline std::string category(const std::string& type, const std::string& path) {
  return "\t<category type=\"" + type + "\">" + path + "</category>\r\n";
}

// One line per node: full name, type, has-base, has-delta, current file.
inline void dumpTree(const CXResBase& node, std::vector<std::wstring>& out) {
  _VKT_NODE_INFO info{};
  node.GetNodeInfo(info);
  out.push_back(node.GetFullName() + L"|" + std::to_wstring(info.cateType) + L"|" + std::to_wstring(info.hasBase) +
                L"|" + std::to_wstring(info.hasDelta) + L"|" + node.GetFilePath(Side::Active));
  for (const CXResBase* child : node.GetChildren()) dumpTree(*child, out);
}

// A solution folder in a temporary program folder, and a tree loader.
class SolutionFixture {
 public:
  SolutionFixture() {
    sol = dir.path() + L"/sol";
    plat::copyToField(context.baseFolder, 1024, sol);
    plat::copyToField(context.baseTitle, 260, L"sol");
  }

  std::wstring write(const std::wstring& relative, const std::string& text) {
    return dir.write(L"sol/" + relative, text);
  }
  std::string read(const std::wstring& relative) { return dir.read(L"sol/" + relative); }

  // Loads the group the way the solution does; null when the load fails.
  CXResGroup* loadGroup(TestRoot& root, const std::wstring& name, std::int32_t kind, VKT_RESULT* result = nullptr) {
    auto* group = new CXResGroup(kind, (L"\\Solution\\" + name).c_str(), &context);
    if (name == L"system" || name == L"default") {
      group->SetBaseFolder(L"..\\res\\" + name);
    } else {
      group->SetBaseFolder(L"..\\res\\default");
      group->SetDeltaFolder(L"..\\res\\" + name);
    }
    group->SetParent(&root);
    const VKT_RESULT r = group->Load(sol + L"/" + name + L"/" + name + L".xml");
    if (result) *result = r;
    if (VKT_FAILED(r)) {
      delete group;
      return nullptr;
    }
    root.AddChild(group, name);
    return group;
  }

  vkt_test::SolutionDir dir{"[RESOURCE]\r\nIMAGE_EXT=bmp\r\n"};
  std::wstring sol;
  _VKT_FILE_CONTEXT context{};
};

}  // namespace prj_test
