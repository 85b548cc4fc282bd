#include "ui/logic/solution_file.h"

#include "client/client.h"
#include "libcommon/comm_folder_of.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "client/client_calls_solution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vkt::ui {

namespace {

// The name of the document's top element; empty when it has none.
std::wstring topElementName(XmlDoc* doc) {
  XmlNode* top = nullptr;
  std::wstring name;
  if (XmlDom_selectNode(doc, L"/*", &top)) XmlDom_getNodeName(top, name);
  XmlDom_releaseNode(&top);
  return name;
}

}  // namespace

std::wstring SolutionFileRefusal(const std::wstring& path) {
  if (path.empty() || !plat::isRegularFile(path)) return L"Project file not exist.";
  std::wstring error;
  XmlDoc* doc = Solution_loadXmlFile(plat::resolvePath(path), 0, &error);
  if (doc == nullptr) {
    return vkt::wformat(L"%s is not a solution file: it cannot be read as XML.\n\n%s", path, error);
  }
  const std::wstring top = topElementName(doc);
  XmlDom_releaseDoc(&doc);
  if (top == L"xsolution") return {};
  // The files a user is most likely to pick by mistake say what they are.
  const wchar_t* kind = top == L"xproject"     ? L"a project file"
                        : top == L"xres_group" ? L"a resource group file"
                                               : nullptr;
  if (kind != nullptr) {
    return vkt::wformat(L"%s is %s, not a solution file: the studio opens solution files (root element "
                        L"<xsolution>) only.",
                        path, kind);
  }
  return vkt::wformat(L"%s is not a solution file: its root element is <%s>, a solution file's is <xsolution>.", path,
                      top);
}

std::wstring GroupFileHolding(CXSolutionRoot* root, const std::wstring& projectFolder) {
  _VKT_FILE_CONTEXT context{};
  if (root == nullptr || Base_getContext(Solution_rootNode(root), context, L"\\Solution\\system") != VKT_SUCCESS) {
    return {};
  }
  const std::wstring folder = plat::toNativeSeparators(plat::fromField(context.baseFolder, 1024));
  std::wstring project = plat::toNativeSeparators(projectFolder);
  while (!project.empty() && project.back() == L'/') project.pop_back();
  if (folder.empty() || commFolderOfW(project) != folder) return {};
  return folder + L"/" + plat::fromField(context.baseTitle, 260) + L".xml";
}

}  // namespace vkt::ui
