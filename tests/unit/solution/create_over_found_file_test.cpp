// A command that makes a node never writes over a file it finds where it
// makes one of its own (left behind by a node that no file lists any more,
// or another program's): the command fails with a line naming the file, the
// file keeps every byte, and nothing of the node is left. So too where a
// fifo or a link to a device lies there (never opened for a blocking read
// nor written into), and where another program makes the file at the very
// moment the command's own lands (the kernel decides, in the same step).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_font.h"
#include "client/client_calls_lang.h"
#include "client/client_calls_media.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/deadline.h"
#include "support/example_solution.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace create_over_found_file {

struct FoundFileRow {
  const char* what;
  std::wstring found;  // below the example's folder
  std::function<VKT_RESULT(CXResBase* root)> make;
  std::wstring node;  // the node the command makes
  // What the solution is given first: the nodes the command takes its own from.
  std::vector<std::function<VKT_RESULT(CXResBase* root)>> setup = {};
};

class CreateOverFoundFile : public vkt_test::ExampleCopyTest {
 protected:
  void TearDown() override {
    plat::setBeforeLandingForTesting(nullptr);
    plat::setLandingRefusalsForTesting({});
    vkt_test::ExampleCopyTest::TearDown();
  }
};

// A file system that takes neither rename flags nor hard links (some FUSE
// mounts), and one that takes no road at all.
constexpr plat::LandingRefusals kNeitherFlagsNorLinks{.renameFlags = true, .links = true};
constexpr plat::LandingRefusals kNoRoad{.renameFlags = true, .links = true, .claims = true};

// What the command finds where it makes its file.
enum class Found { File, Fifo, LinkToDevice, MadeWhileItLands };

TEST_F(CreateOverFoundFile, EveryKindRefusesByNameAndKeepsTheFile) {
  const std::wstring source =
      dir.write(L"outside/tour.bdf", "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -2\nCHARS 0\nENDFONT\n");
  const auto newFont = [source](CXResBase* r) {
    _VKT_FONT_NEWITEM item{};
    plat::copyToField(item.name, 260, L"TOUR");
    plat::copyToField(item.id, 256, L"TOUR");
    plat::copyToField(item.source, 256, source);
    return FontCate_NewItem(r, L"\\Solution\\system\\global\\font", item) ? VKT_SUCCESS : VKT_ERR_EXISTS;
  };
  const auto newCategory = [](const wchar_t* project, const wchar_t* kind) {
    return [=](CXResBase* r) {
      _VKT_NODE_INFO info{};
      return Project_CreateCate(r, project, kind, info);
    };
  };
  const std::wstring phone = L"\\Solution\\default\\Phone";
  const std::wstring goldPhone = L"\\Solution\\Gold\\Phone";
  const auto addGoldPhone = [](CXResBase* r) { return ResGroup_NewCustomizationAP(r, L"\\Solution\\Gold", L"Phone"); };
  const std::vector<FoundFileRow> rows = {
      {"New AP", L"default/TourAP/TourAP.xml",
       [](CXResBase* r) { return ResGroup_NewAP(r, L"\\Solution\\default", L"TourAP"); },
       L"\\Solution\\default\\TourAP"},
      {"Add AP (Customization)", L"Gold/Phone/Phone.xml", addGoldPhone, goldPhone},
      {"Add AP (Customization), a category's item", L"Gold/Phone/project/image/image_list.xml", addGoldPhone,
       goldPhone, {newCategory(phone.c_str(), L"image")}},
      {"Add Theme (Customization)", L"Silver/Silver.xml",
       [](CXResBase* r) { return Solution_newItem(r, L"Silver"); }, L"\\Solution\\Silver"},
      {"a category's file", L"default/Phone/project/Images.xml", newCategory(phone.c_str(), L"image"),
       phone + L"\\image"},
      {"a new category's first item", L"default/Phone/project/image/image_list.xml",
       newCategory(phone.c_str(), L"image"), phone + L"\\image"},
      {"a new category's string table", L"default/Phone/project/lang/ENGLISH.xml",
       newCategory(phone.c_str(), L"lang"), phone + L"\\lang"},
      {"a customize category's item", L"Gold/Phone/project/image/image_list.xml",
       newCategory(goldPhone.c_str(), L"image"), goldPhone + L"\\image",
       {addGoldPhone, newCategory(phone.c_str(), L"image")}},
      {"Font > New, the item", L"system/global_Res/font/TOUR.xml", newFont,
       L"\\Solution\\system\\global\\font\\TOUR"},
      {"Font > New, the source copied", L"system/global_Res/fonts/tour.bdf", newFont,
       L"\\Solution\\system\\global\\font\\TOUR"},
      {"String Table > New", L"system/global_Res/lang/FRENCH.xml",
       [](CXResBase* r) { return LangCate_newItemCommon(r, L"\\Solution\\system\\global\\lang", L"FRENCH", L"0x040C"); },
       L"\\Solution\\system\\global\\lang\\FRENCH"},
  };
  const std::pair<Found, const char*> founds[] = {{Found::File, ""},
                                                  {Found::Fifo, ", a fifo found"},
                                                  {Found::LinkToDevice, ", a link to /dev/zero found"},
                                                  {Found::MadeWhileItLands, ", the file made as the command's lands"}};
  for (const auto& [found, how] : founds) {
    for (const FoundFileRow& row : rows) {
      for (const bool neither : {false, true}) {
        if (neither && found != Found::File && found != Found::MadeWhileItLands) continue;
        SCOPED_TRACE(std::string(row.what) + how + (neither ? ", neither rename flags nor links taken" : ""));
        plat::setLandingRefusalsForTesting(neither ? kNeitherFlagsNorLinks : plat::LandingRefusals{});
        freshCopy();
        const std::string bytes = std::string("<found by ") + row.what + "/>\r\n";
        const std::wstring file = at(row.found);
        const std::string entry = plat::toUtf8(row.found);
        ASSERT_TRUE(plat::createDirectories(file.substr(0, file.rfind(L'/'))));
        if (found == Found::File) dir.write(L"demo/" + row.found, bytes);
        if (found == Found::Fifo) {
          ASSERT_EQ(::mkfifo(plat::narrowPath(file).c_str(), 0644), 0);
        }
        if (found == Found::LinkToDevice) std::filesystem::create_symlink("/dev/zero", plat::narrowPath(file));
        const auto opened = vkt_test::treeContents(root);
        VKT_RESULT answer = VKT_SUCCESS;
        CXSolutionRoot* solution = open(answer);
        ASSERT_NE(solution, nullptr) << std::hex << answer;
        CXResBase* model = Solution_rootNode(solution);
        for (const auto& step : row.setup) ASSERT_EQ(step(model), VKT_SUCCESS);
        // Another program's file, made by it (not through the writer under
        // test) when the command's own is about to land where none was.
        if (found == Found::MadeWhileItLands) {
          plat::setBeforeLandingForTesting([&](std::wstring_view landing) {
            if (plat::isSamePath(landing, file) && !plat::exists(file))
              std::ofstream(plat::narrowPath(file), std::ios::binary) << bytes;
          });
        }
        const auto before = vkt_test::treeContents(root);

        vkt_test::UiMessages messages;
        {
          vkt_test::Deadline deadline(std::string(row.what) + how);
          EXPECT_EQ(row.make(model), VKT_ERR_EXISTS);
        }
        plat::setBeforeLandingForTesting(nullptr);
        const std::wstring line = L"[Error]: Create " + row.node + L" fail! The file " + file +
                                  L" exists already and is not overwritten.\r\n";
        EXPECT_TRUE(std::any_of(messages.lines.begin(), messages.lines.end(), [&](const std::wstring& l) {
          return l.ends_with(line);
        })) << plat::toUtf8(line);
        EXPECT_EQ(model->FindNode(row.node), nullptr);
        // Nothing changed but the other program's file, which holds its bytes.
        std::vector<std::string> changed = vkt_test::changedContents(before, vkt_test::treeContents(root));
        if (found == Found::MadeWhileItLands) {
          std::string now;
          EXPECT_TRUE(plat::readFile(file, now));
          EXPECT_EQ(now, bytes);
          EXPECT_EQ(changed, std::vector<std::string>{entry});
          changed.clear();
        }
        EXPECT_EQ(changed, std::vector<std::string>{});
        EXPECT_EQ(plat::specialFileKind(file), found == Found::Fifo           ? L"a fifo"
                                               : found == Found::LinkToDevice ? L"a device"
                                                                              : L"");
        Solution_close(&solution);
        changed = vkt_test::changedContents(opened, vkt_test::treeContents(root));
        if (found == Found::MadeWhileItLands) std::erase(changed, entry);
        EXPECT_EQ(changed, std::vector<std::string>{});
      }
    }
  }
}

// Where the file system takes neither rename flags nor hard links, the
// commands that make files still land them (the name claimed, then the file
// renamed over its own claim), and what they made is there after a save and
// a reopen, with no temporary file or claim left. Where it takes no road at
// all, the command fails with a line that says why and leaves nothing.
TEST_F(CreateOverFoundFile, CommandsLandWhereTheFileSystemTakesNeitherRenameFlagsNorLinks) {
  struct Row {
    const char* what;
    std::function<VKT_RESULT(CXResBase* root)> make;
    std::wstring node;
    std::wstring file;  // the file the command makes first, below the example's folder
  };
  // The customer project's files are written by its base project's nodes;
  // the failure names the project that was not made too.
  const std::wstring goldPhone = L"\\Solution\\Gold\\Phone";
  const std::vector<Row> rows = {
      {"New group", [](CXResBase* r) { return Solution_newItem(r, L"Silver"); }, L"\\Solution\\Silver",
       L"Silver/Silver.xml"},
      {"New AP", [](CXResBase* r) { return ResGroup_NewAP(r, L"\\Solution\\default", L"TourAP"); },
       L"\\Solution\\default\\TourAP", L"default/TourAP/TourAP.xml"},
      {"String Table > New",
       [](CXResBase* r) {
         return LangCate_newItemCommon(r, L"\\Solution\\system\\global\\lang", L"FRENCH", L"0x040C");
       },
       L"\\Solution\\system\\global\\lang\\FRENCH", L"system/global_Res/lang/FRENCH.xml"},
      {"Add AP (Customization)",
       [](CXResBase* r) { return ResGroup_NewCustomizationAP(r, L"\\Solution\\Gold", L"Phone"); }, goldPhone,
       L"Gold/Phone/Phone.xml"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    freshCopy();
    const auto opened = vkt_test::treeContents(root);
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;

    plat::setLandingRefusalsForTesting(kNoRoad);
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(VKT_FAILED(row.make(Solution_rootNode(solution))));
      const std::wstring line = L"Write file " + at(row.file) + L" fail! Operation not permitted.";
      EXPECT_TRUE(messages.Has(line)) << plat::toUtf8(line);
      if (row.node == goldPhone) {
        EXPECT_TRUE(messages.Has(L"[::Solution::Gold] [Error]: Create " + goldPhone + L" fail!"));
      }
    }
    EXPECT_EQ(Solution_rootNode(solution)->FindNode(row.node), nullptr);
    EXPECT_EQ(vkt_test::changedContents(opened, vkt_test::treeContents(root)), std::vector<std::string>{});

    plat::setLandingRefusalsForTesting(kNeitherFlagsNorLinks);
    EXPECT_EQ(row.make(Solution_rootNode(solution)), VKT_SUCCESS);
    EXPECT_EQ(Solution_saveAll(Solution_rootNode(solution)), VKT_SUCCESS);
    plat::setLandingRefusalsForTesting({});
    Solution_close(&solution);
    for (const auto& [name, bytes] : vkt_test::treeContents(root))
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    EXPECT_TRUE(plat::isRegularFile(at(row.file)));
    solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    EXPECT_NE(Solution_rootNode(solution)->FindNode(row.node), nullptr);
    Solution_close(&solution);
  }
}

// A name no node may have (one that names a path, or one of blanks the
// tree would show as no name) is refused by name by every command that
// makes or renames a node: a line names the node asked for and why, and
// nothing changes.
TEST_F(CreateOverFoundFile, ANameNoNodeMayHaveIsRefusedByNameAndChangesNothing) {
  using Make = std::function<bool(CXResBase * root, const std::wstring& name)>;
  struct Row {
    const char* what;
    std::wstring parent;  // the node the name is given below
    Make make;
  };
  const std::wstring common = L"\\Solution\\default\\Common";
  const std::vector<Row> rows = {
      {"New group", L"\\Solution",
       [](CXResBase* r, const std::wstring& n) { return Solution_newItem(r, n) == VKT_SUCCESS; }},
      {"New AP", L"\\Solution\\default",
       [](CXResBase* r, const std::wstring& n) { return ResGroup_NewAP(r, L"\\Solution\\default", n) == VKT_SUCCESS; }},
      {"String Table > New", L"\\Solution\\system\\global\\lang",
       [](CXResBase* r, const std::wstring& n) {
         return LangCate_newItemCommon(r, L"\\Solution\\system\\global\\lang", n, L"0x040C") == VKT_SUCCESS;
       }},
      {"F2 on a view-definition item", common + L"\\vdd",
       [&](CXResBase* r, const std::wstring& n) { return VDDCate_renameItem(r, common + L"\\vdd", L"vdf_list", n); }},
      {"F2 on an image item", common + L"\\image",
       [&](CXResBase* r, const std::wstring& n) {
         return ImageCate_renameItem(r, common + L"\\image", L"image_list", n);
       }},
  };
  const std::pair<std::wstring, std::wstring> names[] = {
      {L"   ", L"it is only blanks, which the tree would show as no name"},
      {L"../evil", L"it holds \"/\" or \"\\\", so it names a path (which could lead out of its folder), not one file"},
  };
  freshCopy();
  const auto opened = vkt_test::treeContents(root);
  VKT_RESULT answer = VKT_SUCCESS;
  CXSolutionRoot* solution = open(answer);
  ASSERT_NE(solution, nullptr) << std::hex << answer;
  CXResBase* model = Solution_rootNode(solution);
  for (const Row& row : rows) {
    for (const auto& [name, why] : names) {
      SCOPED_TRACE(std::string(row.what) + " \"" + plat::toUtf8(name) + "\"");
      const bool rename = std::string_view(row.what).starts_with("F2");
      vkt_test::UiMessages messages;
      EXPECT_FALSE(row.make(model, name));
      const std::wstring line = std::wstring(L"[Error]: ") + (rename ? L"Rename " : L"Create ") + row.parent + L"\\" +
                                name + L" fail! The name \"" + name + L"\" cannot be used: " + why + L".";
      EXPECT_TRUE(messages.Has(line)) << plat::toUtf8(line);
      EXPECT_EQ(model->FindNode(row.parent + L"\\" + name), nullptr);
    }
  }
  EXPECT_EQ(Solution_saveAll(model), VKT_SUCCESS);
  Solution_close(&solution);
  EXPECT_EQ(vkt_test::changedContents(opened, vkt_test::treeContents(root)), std::vector<std::string>{});
}

}  // namespace create_over_found_file
