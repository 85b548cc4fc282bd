// A command that makes a node (a font, a customer group, a base project, a
// customize project, a category) writes the node's own files at once; the
// parent's file lists the node at the parent's next save, together with the
// parent's other unsaved changes. A solution closed without that save takes
// back what was written for the node, byte for byte to the folder it opened,
// and the name can be used again; a save lists the node and the close keeps
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_font.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_font_records.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/example_solution.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"

namespace new_nodes_listed_at_save {

using Contents = std::map<std::string, std::string>;

struct NewNodeRow {
  const char* what;
  std::function<bool(CXResBase* root)> unsaved;  // a change of the parent the user has not saved
  std::function<bool(CXResBase* root)> make;
  std::wstring node;               // the new node's path
  std::string listing;             // the parent's file, below the example's folder
  std::string line;                // the line a save adds to it for the node
  std::vector<std::string> added;  // the node's files and folders, below the example's folder
};

// Font > New of the item `id` in the global font category from the font file `source`.
std::function<bool(CXResBase*)> newFontFrom(const wchar_t* id, const std::wstring& source) {
  return [id, source](CXResBase* r) {
    _VKT_FONT_NEWITEM item{};
    plat::copyToField(item.name, 260, id);
    plat::copyToField(item.id, 256, id);
    plat::copyToField(item.source, 256, source);
    return FontCate_NewItem(r, L"\\Solution\\system\\global\\font", item);
  };
}

class NewNodesListedAtSave : public vkt_test::ExampleCopyTest {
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
  Contents openFresh() {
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
  void close() { Solution_close(&solution); }
  CXResBase* model() const { return Solution_rootNode(solution); }
  std::vector<std::string> changedSince(const Contents& before) const {
    std::vector<std::string> changed = vkt_test::changedContents(before, vkt_test::treeContents(root));
    std::sort(changed.begin(), changed.end());
    return changed;
  }

  std::vector<NewNodeRow> rows() const {
    const std::wstring font = source;
    const std::wstring rsSetting = at(L"tour_rs.ini");
    return {
        {"Font > New",
         [](CXResBase* r) {
           std::deque<std::wstring> types;
           if (!FontCate_GetFontTypeList(r, L"\\Solution\\system\\global\\font", types)) return false;
           types.push_back(L"TOUR_TYPE");
           return FontCate_SetFontTypeList(r, L"\\Solution\\system\\global\\font", types);
         },
         newFontFrom(L"TOUR", font),
         L"\\Solution\\system\\global\\font\\TOUR", "system/global_Res/font.xml", "\t\t\t<item>TOUR</item>",
         {"system/global_Res/font/TOUR.xml", "system/global_Res/fonts/tour.bdf"}},
        {"Add Theme (Customization)",
         [rsSetting](CXResBase* r) { return Solution_setGlobalRSSetting(r, rsSetting) == VKT_SUCCESS; },
         [](CXResBase* r) { return Solution_newItem(r, L"Silver") == VKT_SUCCESS; }, L"\\Solution\\Silver", "demo.xml",
         "\t\t\t<res_group name=\"Silver\">.\\Silver</res_group>", {"Silver/", "Silver/Silver.xml"}},
        {"Add Theme (Customization), then Add AP (Customization) of Common in it",
         [rsSetting](CXResBase* r) { return Solution_setGlobalRSSetting(r, rsSetting) == VKT_SUCCESS; },
         [](CXResBase* r) {
           return Solution_newItem(r, L"Silver") == VKT_SUCCESS &&
                  ResGroup_NewCustomizationAP(r, L"\\Solution\\Silver", L"Common") == VKT_SUCCESS;
         },
         L"\\Solution\\Silver\\Common", "demo.xml", "\t\t\t<res_group name=\"Silver\">.\\Silver</res_group>",
         silverCommon()},
        {"New AP",
         [](CXResBase* r) { return ResGroup_setNameID(r, L"\\Solution\\default", L"TXT_TOUR") == VKT_SUCCESS; },
         [](CXResBase* r) { return ResGroup_NewAP(r, L"\\Solution\\default", L"TourAP") == VKT_SUCCESS; },
         L"\\Solution\\default\\TourAP", "default/default.xml", "\t\t\t<ap name=\"TourAP\">.\\TourAP</ap>",
         {"default/TourAP/", "default/TourAP/TourAP.xml", "default/TourAP_Res/"}},
        {"Add AP (Customization)",
         [](CXResBase* r) { return ResGroup_setNameID(r, L"\\Solution\\Gold", L"TXT_TOUR") == VKT_SUCCESS; },
         [](CXResBase* r) { return ResGroup_NewCustomizationAP(r, L"\\Solution\\Gold", L"Phone") == VKT_SUCCESS; },
         L"\\Solution\\Gold\\Phone", "Gold/Gold.xml", "\t\t\t<ap name=\"Phone\">.\\Phone</ap>",
         {"Gold/Phone/", "Gold/Phone/Phone.xml", "Gold/Phone_Res/"}},
        {"Add Resource Category",
         [](CXResBase* r) {
           return Project_AddCompileOption(r, L"\\Solution\\default\\Phone", Side::Base, L"TOUR_OPTION") ==
                  VKT_SUCCESS;
         },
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

  // The files and folders of the new group Silver with its customer project
  // of Common (Add Theme (Customization), then Add AP (Customization)).
  static std::vector<std::string> silverCommon() {
    return {"Silver/",
            "Silver/Common/",
            "Silver/Common/Common.xml",
            "Silver/Common/project/",
            "Silver/Common/project/Images.xml",
            "Silver/Common/project/Melodies.xml",
            "Silver/Common/project/Themes.xml",
            "Silver/Common/project/VDFs.xml",
            "Silver/Common/project/image/",
            "Silver/Common/project/image/image_list.xml",
            "Silver/Common/project/melody/",
            "Silver/Common/project/melody/melody_list.xml",
            "Silver/Common/project/theme/",
            "Silver/Common/project/theme/rs_list.xml",
            "Silver/Common/project/vdd/",
            "Silver/Common/project/vdd/vdf_list.xml",
            "Silver/Common_Res/",
            "Silver/Common_Res/vdf/",
            "Silver/Common_Res/vdf/pavostudio.pavosln",
            "Silver/Silver.xml"};
  }

  std::wstring source;
  CXSolutionRoot* solution = nullptr;
};

TEST_F(NewNodesListedAtSave, ACloseWithoutASaveTakesTheNewNodeBack) {
  for (const NewNodeRow& row : rows()) {
    SCOPED_TRACE(row.what);
    const Contents before = openFresh();
    ASSERT_TRUE(row.unsaved(model()));
    ASSERT_TRUE(row.make(model()));
    // The node's own files only: the parent's file, with the parent's
    // unsaved change, is not written.
    std::vector<std::string> added = row.added;
    std::sort(added.begin(), added.end());
    EXPECT_EQ(changedSince(before), added);

    close();
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});
    // Opened again, the node is not there and its name can be used again.
    reopen();
    EXPECT_EQ(model()->FindNode(row.node), nullptr);
    ASSERT_TRUE(row.make(model()));
    EXPECT_EQ(changedSince(before), added);
  }
}

TEST_F(NewNodesListedAtSave, ASaveListsTheNewNodeAndTheCloseKeepsIt) {
  for (const NewNodeRow& row : rows()) {
    SCOPED_TRACE(row.what);
    const Contents before = openFresh();
    ASSERT_TRUE(row.make(model()));
    ASSERT_EQ(Solution_saveAll(model()), VKT_SUCCESS);

    std::vector<std::string> changed = row.added;
    changed.push_back(row.listing);
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changedSince(before), changed);
    const Contents saved = vkt_test::treeContents(root);
    ASSERT_TRUE(saved.count(row.listing));
    const std::vector<std::string> lines = vkt_test::addedLines(before.at(row.listing), saved.at(row.listing));
    ASSERT_EQ(lines.size(), 1u) << saved.at(row.listing);
    EXPECT_EQ(lines[0], row.line);

    close();
    EXPECT_EQ(vkt_test::changedContents(saved, vkt_test::treeContents(root)), std::vector<std::string>{});
    reopen();
    EXPECT_NE(model()->FindNode(row.node), nullptr);
  }
}

// What stays at the close is what a saved file lists, whatever came between.
TEST_F(NewNodesListedAtSave, OnlyWhatASavedFileListsStays) {
  const auto newAP = [](CXResBase* r) { return ResGroup_NewAP(r, L"\\Solution\\default", L"TourAP") == VKT_SUCCESS; };
  const auto silver = [](CXResBase* r) { return Solution_newItem(r, L"Silver") == VKT_SUCCESS; };
  const std::vector<std::string> tourAP = {"default/TourAP/", "default/TourAP/TourAP.xml", "default/TourAP_Res/",
                                           "default/default.xml"};
  struct Case {
    const char* what;
    std::vector<std::function<bool(CXResBase*)>> steps;
    std::vector<std::string> kept;
  } cases[] = {
      {"deleted before a save", {newAP, [](CXResBase* r) {
         return Base_deleteItem(r, L"\\Solution\\default\\TourAP") == VKT_SUCCESS;
       }},
       {}},
      {"two new nodes, the parent of one saved",
       {newAP, silver, [](CXResBase* r) { return Base_save(r, L"\\Solution\\default") == VKT_SUCCESS; }},
       tourAP},
      {"made again after a delete, then saved",
       {newAP, [](CXResBase* r) { return Base_deleteItem(r, L"\\Solution\\default\\TourAP") == VKT_SUCCESS; },
        newAP, [](CXResBase* r) { return Solution_saveAll(r) == VKT_SUCCESS; }},
       tourAP},
      // The group's own save wrote its file anew: that file stays, as any
      // save of a new node's own file does, and with it the project it lists.
      {"listed by a new group that no saved file lists",
       {silver,
        [](CXResBase* r) { return ResGroup_NewCustomizationAP(r, L"\\Solution\\Silver", L"Phone") == VKT_SUCCESS; },
        [](CXResBase* r) { return Base_save(r, L"\\Solution\\Silver") == VKT_SUCCESS; }},
       {"Silver/", "Silver/Phone/", "Silver/Phone/Phone.xml", "Silver/Phone_Res/", "Silver/Silver.xml"}},
      {"the parent's save fails",
       {newAP,
        [](CXResBase* r) {
          plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"/default.xml"); });
          const VKT_RESULT saved = Solution_saveAll(r);
          plat::setWriteFaultForTesting({});
          return VKT_FAILED(saved);
        }},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Contents before = openFresh();
    for (const auto& step : c.steps) ASSERT_TRUE(step(model()));
    close();
    EXPECT_EQ(changedSince(before), c.kept);
  }
}

// The resource folder the new record dialogs of a new customer project's
// image item make (the folder their file chooser opens in) goes with the
// project at a close without a save that lists it, while it is empty; a
// save keeps it, and so does a file put in it.
TEST_F(NewNodesListedAtSave, AResourceFolderMadeForANewProjectGoesWithIt) {
  const auto silver = [](CXResBase* r) {
    return Solution_newItem(r, L"Silver") == VKT_SUCCESS &&
           ResGroup_NewCustomizationAP(r, L"\\Solution\\Silver", L"Common") == VKT_SUCCESS;
  };
  const std::wstring item = L"\\Solution\\Silver\\Common\\image\\image_list";
  struct Case {
    const char* what;
    std::function<bool(CXResBase*)> after;
    std::vector<std::string> kept;
  } cases[] = {
      {"declined", [](CXResBase*) { return true; }, {}},
      {"listed by a save", [](CXResBase* r) { return Solution_saveAll(r) == VKT_SUCCESS; }, {}},
      {"a file put in it",
       [this](CXResBase*) { return !dir.write(L"demo/Silver/Common_Res/image/own.png", "own").empty(); },
       {"Silver/", "Silver/Common_Res/", "Silver/Common_Res/image/", "Silver/Common_Res/image/own.png"}},
  };
  std::vector<std::string> saved = silverCommon();
  saved.push_back("Silver/Common_Res/image/");
  saved.push_back("demo.xml");
  std::sort(saved.begin(), saved.end());
  cases[1].kept = saved;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Contents before = openFresh();
    ASSERT_TRUE(silver(model()));
    ASSERT_TRUE(Project_makeResFolder(model(), item, at(L"Silver/Common_Res/image/")));
    EXPECT_TRUE(plat::isDirectory(at(L"Silver/Common_Res/image")));
    ASSERT_TRUE(c.after(model()));
    close();
    EXPECT_EQ(changedSince(before), c.kept);
  }
}

// The close takes back a file only while it is still what the command
// wrote: one the node's editor saved (with what else was made for the node),
// one another program wrote (a new file, with other bytes or the same, or
// the same file written over), and one a node that stays holds as its own
// or uses (a font source found in the fonts folder) all stay, byte for byte;
// an untouched one goes. A file a command found there and used is never
// taken back with that node.
TEST_F(NewNodesListedAtSave, TheCloseTakesBackOnlyWhatIsStillAsTheCommandWroteIt) {
  const std::wstring tour = L"\\Solution\\system\\global\\font\\TOUR";
  const std::function<bool(CXResBase*)> newFont = rows()[0].make;
  // TOUR deleted, and TOUR2 made from the font file TOUR's command copied
  // into the fonts folder (the same bytes again, or that very file).
  const auto deleteTour = [tour](CXResBase* r) { return FontCate_deleteItem(r, tour); };
  const auto tour2From = [&](const std::wstring& fontSource) {
    return [=](CXResBase* r) { return deleteTour(r) && newFontFrom(L"TOUR2", fontSource)(r); };
  };
  const auto saved = [](const std::function<bool(CXResBase*)>& step) {
    return [step](CXResBase* r) { return step(r) && Solution_saveAll(r) == VKT_SUCCESS; };
  };
  const std::wstring copiedSource = at(L"system/global_Res/fonts/tour.bdf");
  const std::vector<std::string> tour2Kept = {"system/global_Res/font.xml", "system/global_Res/font/TOUR2.xml",
                                              "system/global_Res/fonts/tour.bdf"};
  // A font file the example ships, and a copy of it outside.
  const std::wstring shipped = L"demo/system/global_Res/fonts/demo.ftg";  // below dir
  const auto newAP = [](CXResBase* r) { return ResGroup_NewAP(r, L"\\Solution\\default", L"TourAP") == VKT_SUCCESS; };
  const std::wstring tourAP = L"demo/default/TourAP/TourAP.xml";  // below dir
  const std::string ownBytes = "<another program's own/>\r\n";
  struct Case {
    const char* what;
    std::function<bool(CXResBase*)> make, after;
    std::vector<std::string> kept;
  } cases[] = {
      {"untouched", newFont, [](CXResBase*) { return true; }, {}},
      {"saved by its editor", newFont,
       [tour](CXResBase* r) {
         _VKT_FONT_DATABLOCK block{};
         if (!FontItem_GetDataBlock(r, tour, block)) return false;
         plat::copyToField(block.Description, 1024, L"Saved in its editor");
         return FontItem_SetDataBlock(r, tour, block) && FontItem_Save(r, tour);
       },
       // The saved item keeps the source it names, though that was left as
       // the command wrote it.
       {"system/global_Res/font/TOUR.xml", "system/global_Res/fonts/tour.bdf"}},
      {"removed and written again by another program", newAP,
       [&](CXResBase*) {
         const bool removed = std::filesystem::remove(plat::toUtf8(dir.file(tourAP)));
         dir.write(tourAP, ownBytes);
         return removed;
       },
       {"default/TourAP/", "default/TourAP/TourAP.xml", "default/TourAP_Res/"}},
      {"written anew by another program with the bytes it held", newAP,
       [&](CXResBase*) {
         const std::wstring beside = dir.write(tourAP + L".new", dir.read(tourAP));
         return std::rename(plat::toUtf8(beside).c_str(), plat::toUtf8(dir.file(tourAP)).c_str()) == 0;
       },
       {"default/TourAP/", "default/TourAP/TourAP.xml", "default/TourAP_Res/"}},
      {"written over in place by another program", newAP,
       [&](CXResBase*) {
         std::ofstream out(plat::toUtf8(dir.file(tourAP)), std::ios::binary | std::ios::app);
         out << ownBytes;
         return static_cast<bool>(out.flush());
       },
       {"default/TourAP/", "default/TourAP/TourAP.xml", "default/TourAP_Res/"}},
      // Gold's new customer project stays, listed by Gold's save: its base
      // file is the declined base project's, which stays with it.
      {"held by a node that stays", newAP,
       [](CXResBase* r) {
         return ResGroup_NewCustomizationAP(r, L"\\Solution\\Gold", L"TourAP") == VKT_SUCCESS &&
                Base_save(r, L"\\Solution\\Gold") == VKT_SUCCESS;
       },
       {"Gold/Gold.xml", "Gold/TourAP/", "Gold/TourAP/TourAP.xml", "Gold/TourAP_Res/", "default/TourAP/",
        "default/TourAP/TourAP.xml"}},
      {"used again by a new font a save lists", newFont, saved(tour2From(source)), tour2Kept},
      {"named where it lies by a new font a save lists", newFont, saved(tour2From(copiedSource)), tour2Kept},
      // The font file goes with TOUR, which made it.
      {"used again by a new font also declined", newFont, tour2From(source), {}},
      {"there before the solution opened, used by a declined new font",
       [&](CXResBase* r) { return newFontFrom(L"TOUR", dir.write(L"outside/demo.ftg", dir.read(shipped)))(r); },
       [&](CXResBase* r) { return newFontFrom(L"TOUR2", dir.file(shipped))(r); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Contents before = openFresh();
    ASSERT_TRUE(c.make(model()));
    ASSERT_TRUE(c.after(model()));
    const Contents held = vkt_test::treeContents(root);
    close();
    EXPECT_EQ(changedSince(before), c.kept);
    const Contents after = vkt_test::treeContents(root);
    for (const std::string& file : c.kept) {
      if (after.count(file) != 0) {
        EXPECT_EQ(after.at(file), held.at(file)) << file;
      }
    }
  }
}

// A new string category in default's Common and its counterpart in Gold's
// over it: Gold's file lists it only once default's does. A save that
// cannot write default's Common.xml, or a save of Gold's project before
// default's, answers failure and leaves every file of Gold's as the add
// wrote it; a close without a later save takes the category back from both
// projects, and the next open has none.
TEST_F(NewNodesListedAtSave, ACustomerCategoryIsWrittenOnlyAfterItsBaseIsListed) {
  const std::wstring common = at(L"default/Common/Common.xml");
  struct Road {
    const char* what;
    std::function<VKT_RESULT(CXResBase*)> save;
  } roads[] = {
      {"Save Solution while default's Common.xml cannot be written",
       [common](CXResBase* r) {
         plat::setWriteFaultForTesting([common](std::wstring_view path) { return plat::isSamePath(path, common); });
         const VKT_RESULT saved = Solution_saveAll(r);
         plat::setWriteFaultForTesting({});
         return saved;
       }},
      {"Gold's project saved alone", [](CXResBase* r) { return Project_saveAll(r, L"\\Solution\\Gold\\Common"); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const Contents before = openFresh();
    _VKT_NODE_INFO info{};
    ASSERT_EQ(Project_CreateCate(model(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
    ASSERT_EQ(Project_CreateCate(model(), L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
    const Contents added = vkt_test::treeContents(root);
    EXPECT_TRUE(VKT_FAILED(road.save(model())));
    for (const std::string& file : vkt_test::changedContents(added, vkt_test::treeContents(root)))
      EXPECT_NE(file.rfind("Gold/", 0), 0u) << file;
    close();
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});
    reopen();
    EXPECT_EQ(model()->FindNode(L"\\Solution\\Gold\\Common\\lang"), nullptr);
  }
}

}  // namespace new_nodes_listed_at_save
