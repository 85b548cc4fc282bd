// A customer project made over a default project that has a category of
// boot pictures. The studio makes no such category, but a project file may
// list one and the project loads it; Add AP (Customization) then asks it for
// the new project's empty customize files. Its item took the new item file
// as its own customize file (so the base item saved as a customer's), the
// files landed below the base project's customize folder, which a base
// project does not have (the file system's root), and no customize category
// file was written, so the new project did not load its boot category and
// was not built. The new project's files now lie beside its other customize
// files, the base item keeps none, and the new project opens and builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "support/build_context.h"
#include "support/example_solution.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

using Contents = std::map<std::string, std::string>;

class CustomerBootCategory : public vkt_test::ExampleSolutionTest {
 protected:
  // default\Common's project file lists a boot category "project\Boots"
  // with the global project's boot item; the copy is opened again.
  void SetUp() override {
    ExampleSolutionTest::SetUp();
    const std::wstring demo = dir.file(L"demo");
    std::string project, category, item;
    ASSERT_TRUE(plat::readFile(demo + L"/default/Common/Common.xml", project));
    ASSERT_TRUE(plat::readFile(demo + L"/system/global_Res/boot.xml", category));
    ASSERT_TRUE(plat::readFile(demo + L"/system/global_Res/boot/boot_list.xml", item));
    const std::string image = "\t<category type=\"image\">";
    ASSERT_NE(project.find(image), std::string::npos);
    project.insert(project.find(image), "\t<category type=\"boot\">.\\project\\Boots</category>\r\n");
    dir.write(L"demo/default/Common/Common.xml", project);
    dir.write(L"demo/default/Common/project/Boots.xml", category);
    dir.write(L"demo/default/Common/project/boot/boot_list.xml", item);
    open();
  }
  CXResBase* root() const { return Solution_rootNode(solution); }
};

TEST_F(CustomerBootCategory, AddAPCustomizationWritesTheNewProjectsBootFilesBesideItsOthers) {
  const std::wstring baseItem = L"\\Solution\\default\\Common\\boot\\boot_list";
  ASSERT_NE(root()->FindNode(baseItem), nullptr);
  const Contents before = vkt_test::treeContents(dir.file(L"demo"));
  ASSERT_EQ(Solution_newItem(root(), L"Silver"), VKT_SUCCESS);
  {
    vkt_test::UiMessages messages;
    ASSERT_EQ(ResGroup_NewCustomizationAP(root(), L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
    EXPECT_TRUE(messages.Has(L": Create delta item " + dir.file(L"demo/Silver/Common/project/boot/boot_list.xml") +
                             L" file.\r\n"));
    EXPECT_TRUE(
        messages.Has(L": Create delta category " + dir.file(L"demo/Silver/Common/project/Boots.xml") + L" file.\r\n"));
  }
  // The base item keeps its base file alone.
  EXPECT_FALSE(root()->FindNode(baseItem)->HasDeltaFile());
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  const Contents after = vkt_test::treeContents(dir.file(L"demo"));
  for (const std::string& file : vkt_test::changedContents(before, after))
    EXPECT_TRUE(file == "demo.xml" || file.rfind("Silver/", 0) == 0) << file;
  EXPECT_EQ(after.count("Silver/Common/project/Boots.xml"), 1u);
  EXPECT_NE(after.at("Silver/Common/project/boot/boot_list.xml").find("<xdelta>"), std::string::npos);

  vkt_test::UiMessages messages;
  open();
  for (const std::wstring& line : messages.lines) {
    EXPECT_EQ(line.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(line);
    EXPECT_EQ(line.find(L"fail"), std::wstring::npos) << plat::toUtf8(line);
  }
  const CXResBase* silverItem = root()->FindNode(L"\\Solution\\Silver\\Common\\boot\\boot_list");
  ASSERT_NE(silverItem, nullptr);
  EXPECT_EQ(silverItem->GetFilePath(Side::Delta), dir.file(L"demo/Silver/Common/project/boot/boot_list.xml"));
  EXPECT_FALSE(root()->FindNode(baseItem)->HasDeltaFile());
  EXPECT_EQ(Project_BuildAll(root(), vkt_test::buildContext(L"\\Solution\\Silver\\Common")), VKT_SUCCESS);
}

}  // namespace
