/*
 * Walks an open solution's tree through groups, projects, categories and items, and gathers the
 * files found on disk below one folder. The kind table decides which categories each project is
 * asked for, and both the base and the delta side are tried. The fixture method runs this walk on
 * a fresh copy and closes the solution afterwards; the list holds its own strings, so it stays
 * usable.
 */
#include "support/kind_files.h"

#include <set>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace vkt_test {

std::vector<KindFile> kindFiles(CXResBase* solution, const std::wstring& folder) {
  std::vector<KindFile> files;
  std::set<std::wstring> seen;
  const std::wstring prefix = folder + L"/";
  // Separators are unified before the prefix test, so `folder` must use "/" and not end in one:
  // with "/t/ex", "/t/ex\a\b.xml" gives "a/b.xml", and a path outside gives an empty string.
  auto relativeOf = [&](const std::wstring& file) {
    std::wstring relative = file;
    for (wchar_t& c : relative)
      if (c == L'\\') c = L'/';
    return relative.rfind(prefix, 0) == 0 ? relative.substr(prefix.size()) : std::wstring();
  };
  auto add = [&](const std::wstring& file, std::uint32_t type, XCateFile role, const CXProject& project,
                 const std::wstring& base = {}) {
    const std::wstring relative = relativeOf(file);
    if (relative.empty() || !plat::isRegularFile(file)) return;
    // The first call for a path wins, so a file reached again keeps its first kind, role and
    // project.
    if (seen.insert(relative).second)
      files.push_back({relative, type, role, project.GetFullName(), relativeOf(project.GetFilePath(Side::Active)),
                       relativeOf(project.GetParent()->GetFilePath(Side::Active)), relativeOf(base)});
  };
  for (CXResBase* group : solution->GetChildren())
    for (CXResBase* node : group->GetChildren()) {
      auto* project = dynamic_cast<CXProject*>(node);
      if (!project) continue;
      for (const XCateKind& kind : XCateKinds()) {
        CXCategory* category = project->GetCategory(kind.type);
        if (!category) continue;
        add(category->GetFilePath(Side::Base), kind.type, XCateFile::Category, *project);
        add(category->GetFilePath(Side::Delta), kind.type, XCateFile::CustomizeCategory, *project,
            category->GetFilePath(Side::Base));
        for (CXResBase* item : category->GetChildren()) {
          add(item->GetFilePath(Side::Base), kind.type, XCateFile::Item, *project);
          add(item->GetFilePath(Side::Delta), kind.type, XCateFile::CustomizeItem, *project);
        }
      }
    }
  return files;
}

std::vector<KindFile> KindFilesTest::exampleKindFiles() {
  freshCopy();
  CXSolutionRoot* solution = Solution_create();
  const VKT_RESULT answer = Solution_open(solution, at(L"demo.xml"));
  // A failed open does not end the method here: the solution is still closed and the list comes
  // back empty.
  EXPECT_EQ(answer, VKT_SUCCESS) << std::hex << answer;
  std::vector<KindFile> files;
  if (answer == VKT_SUCCESS) files = kindFiles(solution, root);
  Solution_close(&solution);
  return files;
}

}  // namespace vkt_test
