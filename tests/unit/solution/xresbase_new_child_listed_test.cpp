// Every command that writes a new node's files at once (a font, a customer
// group, a base project, a customize project, a category) writes the file
// that lists the node at once too: the solution opened again without a save
// has the node, and nothing but the new files and the one listing line
// changed. When the listing file cannot be written, the node and everything
// written for it are taken back, and a second try finds nothing in its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_font.h"
#include "client/client_calls_solution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/example_solution.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"

namespace new_child_listed {

struct NewNodeRow {
  const char* what;
  std::function<bool(CXResBase* root)> make;
  std::wstring node;     // the new node's path
  std::string listing;   // the file that lists it, below the example's folder
  std::string line;      // the line the listing gains
  std::vector<std::string> added;  // the new files and folders, below the example's folder
};

class NewChildListed : public vkt_test::ExampleCopyTest {
 protected:
  void SetUp() override {
    ExampleCopyTest::SetUp();
    source = dir.write(L"outside/tour.bdf", "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -2\nCHARS 0\nENDFONT\n");
  }
  void TearDown() override {
    plat::setWriteFaultForTesting({});
    if (solution != nullptr) Solution_close(&solution);
    ExampleCopyTest::TearDown();
  }
  // A fresh copy opened; what its folder holds.
  std::map<std::string, std::string> openFresh() {
    freshCopy();
    reopen();
    return vkt_test::treeContents(root);
  }
  void reopen() {
    if (solution != nullptr) Solution_close(&solution);
    VKT_RESULT answer = VKT_SUCCESS;
    solution = open(answer);
    ASSERT_EQ(answer, VKT_SUCCESS);
  }
  CXResBase* model() const { return Solution_rootNode(solution); }

  std::vector<NewNodeRow> rows() const {
    const std::wstring font = source;
    return {
        {"Font > New",
         [font](CXResBase* r) {
           _VKT_FONT_NEWITEM item{};
           plat::copyToField(item.name, 260, L"TOUR");
           plat::copyToField(item.id, 256, L"TOUR");
           plat::copyToField(item.source, 256, font);
           return FontCate_NewItem(r, L"\\Solution\\system\\global\\font", item);
         },
         L"\\Solution\\system\\global\\font\\TOUR", "system/global_Res/font.xml", "\t\t\t<item>TOUR</item>",
         {"system/global_Res/font/TOUR.xml", "system/global_Res/fonts/tour.bdf"}},
        {"Add Theme (Customization)", [](CXResBase* r) { return Solution_newItem(r, L"Silver") == VKT_SUCCESS; },
         L"\\Solution\\Silver", "demo.xml", "\t\t\t<res_group name=\"Silver\">.\\Silver</res_group>",
         {"Silver/", "Silver/Silver.xml"}},
        {"New AP",
         [](CXResBase* r) { return ResGroup_NewAP(r, L"\\Solution\\default", L"TourAP") == VKT_SUCCESS; },
         L"\\Solution\\default\\TourAP", "default/default.xml", "\t\t\t<ap name=\"TourAP\">.\\TourAP</ap>",
         {"default/TourAP/", "default/TourAP/TourAP.xml", "default/TourAP_Res/"}},
        {"Add AP (Customization)",
         [](CXResBase* r) { return ResGroup_NewCustomizationAP(r, L"\\Solution\\Gold", L"Phone") == VKT_SUCCESS; },
         L"\\Solution\\Gold\\Phone", "Gold/Gold.xml", "\t\t\t<ap name=\"Phone\">.\\Phone</ap>",
         {"Gold/Phone/", "Gold/Phone/Phone.xml", "Gold/Phone_Res/"}},
        {"Add Resource Category",
         [](CXResBase* r) {
           _VKT_NODE_INFO info{};
           return Project_CreateCate(r, L"\\Solution\\default\\Phone", L"image", info) == VKT_SUCCESS;
         },
         L"\\Solution\\default\\Phone\\image", "default/Phone/Phone.xml",
         "\t<category type=\"image\">.\\project\\Images</category>",
         {"default/Phone/project/Images.xml", "default/Phone/project/image/",
          "default/Phone/project/image/image_list.xml", "default/Phone_Res/", "default/Phone_Res/image/"}},
    };
  }

  std::wstring source;
  CXSolutionRoot* solution = nullptr;
};

TEST_F(NewChildListed, TheListingIsWrittenWithTheNewNode) {
  for (const NewNodeRow& row : rows()) {
    SCOPED_TRACE(row.what);
    const auto before = openFresh();
    ASSERT_TRUE(row.make(model()));
    const auto after = vkt_test::treeContents(root);

    std::vector<std::string> changed = row.added;
    changed.push_back(row.listing);
    std::vector<std::string> seen = vkt_test::changedContents(before, after);
    std::sort(changed.begin(), changed.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, changed);
    ASSERT_TRUE(after.count(row.listing));
    const std::vector<std::string> lines = vkt_test::addedLines(before.at(row.listing), after.at(row.listing));
    ASSERT_EQ(lines.size(), 1u) << after.at(row.listing);
    EXPECT_EQ(lines[0], row.line);

    // Opened again without a save, the solution has the node.
    reopen();
    EXPECT_NE(model()->FindNode(row.node), nullptr);
  }
}

TEST_F(NewChildListed, AListingThatCannotBeWrittenTakesTheNewNodeBack) {
  for (const NewNodeRow& row : rows()) {
    SCOPED_TRACE(row.what);
    const auto before = openFresh();
    const std::wstring listing = plat::fromUtf8("/" + row.listing);
    plat::setWriteFaultForTesting([listing](std::wstring_view path) { return path.ends_with(listing); });
    EXPECT_FALSE(row.make(model()));
    plat::setWriteFaultForTesting({});
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
    EXPECT_EQ(model()->FindNode(row.node), nullptr);
    // Nothing is left in the way of a second try.
    EXPECT_TRUE(row.make(model()));
    EXPECT_NE(model()->FindNode(row.node), nullptr);
  }
}

}  // namespace new_child_listed
