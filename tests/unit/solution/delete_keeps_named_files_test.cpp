// A delete never removes a file that something else of the solution still
// names. On copies of the example, through the commands the editors and the
// workspace tree send: a record or item goes, the file another record or
// node (another project, another group, another item) names stays byte for
// byte, and one warning line names what keeps it; a file nothing else
// names goes as before. The warning is a line of the save (severity 3, as
// the message pane takes them); the delete answers success. The view-definition source of default's
// VDD_DEMO_MAIN is also the source of the global project's record of that
// ID: deleting default's record took it from both.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/client.h"
#include "model/core/xfile_keepers.h"
#include "model/media/vkt_media_sync.h"
#include "support/example_solution.h"
#include "support/record_edits.h"
#include "support/ui_messages.h"

namespace delete_keeps_named_files {

const std::wstring kDefaultVdd = L"\\Solution\\default\\Common\\vdd\\vdf_list";
const std::wstring kGlobalVdd = L"\\Solution\\system\\global\\vdd\\vdf_list";
const std::wstring kImage = L"\\Solution\\default\\Common\\image\\image_list";
const std::wstring kMelody = L"\\Solution\\default\\Common\\melody\\melody_list";
const std::wstring kVdf = L"system/global_Res/vdf/main/demo_main.vdf";

constexpr std::uint32_t kSourceDelete = 3;

// The editor's base-side delete of record `id` of the item `path` (a view
// definition, image or melody item), then, with `save`, the item's save;
// true when each answered success.
bool deleteRecord(CXSolutionRoot* root, const std::wstring& path, const wchar_t* id, bool save = true) {
  if (path.find(L"\\vdd\\") != std::wstring::npos)
    return !VKT_FAILED(vkt_test::syncSourceRecord(root, path, kSourceDelete, id, L"", Side::Base)) &&
           (!save || !VKT_FAILED(VDDItem_save(root, path)));
  const bool image = path.find(L"\\image\\") != std::wstring::npos;
  if (VKT_FAILED(vkt_test::syncMediaRecord(root, path, SYNC_REMOVE, id, L"", Side::Base))) return false;
  return !save || !VKT_FAILED(image ? ImageItem_save(root, path) : MelodyItem_save(root, path));
}

// A second item `name` of default\Common's image or melody category
// (`kind` "image" or "melody"), whose one record `id` names `media` of
// the project's media folder; written into the copy at `root` before it opens.
void addSecondItem(const std::wstring& root, const std::string& kind, const std::string& name, const std::string& id,
                   const std::string& media) {
  const std::string category = kind == "image" ? "Images" : "Melodies";
  const std::wstring list = root + L"/default/Common/project/" + plat::fromUtf8(category) + L".xml";
  std::string text;
  ASSERT_TRUE(plat::readFile(list, text));
  const std::string line = "\t\t<item>" + kind + "_list</item>\r\n";
  const std::size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + line.size(), "\t\t<item>" + name + "</item>\r\n");
  ASSERT_TRUE(plat::writeFileAtomic(list, text));
  const std::string root_element = kind == "image" ? "ximage" : "xmelody";
  const std::string item = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<" + root_element +
                           ">\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
                           "\t<record_list type=\"install\" start=\"" +
                           std::string(kind == "image" ? "3000" : "100") + "\">\r\n\t\t<record>\r\n\t\t\t<id>" + id +
                           "</id>\r\n\t\t\t<file_list>\r\n\t\t\t\t<file>" + media +
                           "</file>\r\n\t\t\t</file_list>\r\n\t\t\t<text_id></text_id>\r\n\t\t\t<description>"
                           "</description>\r\n\t\t\t<ec>false</ec>\r\n\t\t\t<compile_option>\r\n\t\t\t"
                           "</compile_option>\r\n\t\t</record>\r\n\t</record_list>\r\n</xdata>\r\n</" +
                           root_element + ">\r\n";
  ASSERT_TRUE(plat::writeFileAtomic(
      root + L"/default/Common/project/" + plat::fromUtf8(kind) + L"/" + plat::fromUtf8(name) + L".xml", item));
}

class DeleteKeepsNamedFiles : public vkt_test::ExampleCopyTest {
 protected:
  // A fresh copy of the example, changed by `prepare` (when given) and
  // opened; null when the open fails.
  CXSolutionRoot* openFresh(const std::function<void(const std::wstring&)>& prepare = nullptr) {
    freshCopy();
    if (prepare) prepare(root);
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    return open(answer);
  }
};

// Every road whose delete removes a file: the record or item goes (its
// command answers success), and the file goes unless the row names what
// keeps it; then it stays byte for byte and one warning line says so.
TEST_F(DeleteKeepsNamedFiles, AFileAnotherRecordOrNodeNamesStaysAndTheLineNamesIt) {
  struct Road {
    const char* what;
    std::function<void(const std::wstring& root)> prepare;  // on the copy before it opens
    std::function<bool(CXSolutionRoot* root)> remove;       // the delete and its save; true when answered success
    std::wstring file;                                      // relative to the solution's folder
    std::wstring keeper;                                    // the line's end; empty: the file goes
  } roads[] = {
      {"default's view-definition record, the global project's record of its ID names its source", nullptr,
       [](CXSolutionRoot* r) { return deleteRecord(r, kDefaultVdd, L"VDD_DEMO_MAIN"); }, kVdf,
       L"stays: the record VDD_DEMO_MAIN of \\Solution\\system\\global\\vdd\\vdf_list still names it."},
      {"the global project's view-definition record, default's names its source", nullptr,
       [](CXSolutionRoot* r) { return deleteRecord(r, kGlobalVdd, L"VDD_DEMO_MAIN"); }, kVdf,
       L"stays: the record VDD_DEMO_MAIN of \\Solution\\default\\Common\\vdd\\vdf_list still names it."},
      {"an image record, a record of another image item names its picture",
       [](const std::wstring& root) {
         addSecondItem(root, "image", "image_more", "IMG_SETUP_TOO", "INSTALL\\setup.png");
       },
       [](CXSolutionRoot* r) { return deleteRecord(r, kImage, L"IMG_SETUP"); },
       L"default/Common_Res/image/INSTALL/setup.png",
       L"stays: the record IMG_SETUP_TOO of \\Solution\\default\\Common\\image\\image_more still names it."},
      {"an image record nothing else names",
       nullptr,
       [](CXSolutionRoot* r) { return deleteRecord(r, kImage, L"IMG_SETUP"); },
       L"default/Common_Res/image/INSTALL/setup.png",
       {}},
      {"a melody record, a record of another melody item names its tune",
       [](const std::wstring& root) { addSecondItem(root, "melody", "melody_more", "MELODY_CHIME_TOO", "chime.wav"); },
       [](CXSolutionRoot* r) { return deleteRecord(r, kMelody, L"MELODY_CHIME"); },
       L"default/Common_Res/melody/chime.wav",
       L"stays: the record MELODY_CHIME_TOO of \\Solution\\default\\Common\\melody\\melody_more still names it."},
      {"a melody record nothing else names",
       nullptr,
       [](CXSolutionRoot* r) { return deleteRecord(r, kMelody, L"MELODY_CHIME"); },
       L"default/Common_Res/melody/chime.wav",
       {}},
      {"a third party item nothing else names, deleted in the tree",
       nullptr,
       [](CXSolutionRoot* r) { return ThirdCate_deleteItem(r, L"\\Solution\\default\\Phone\\3rd\\THIRD_TONE"); },
       L"default/Phone/project/3rd/THIRD_TONE.xml",
       {}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    CXSolutionRoot* solution = openFresh(road.prepare);
    ASSERT_NE(solution, nullptr);
    std::string before;
    ASSERT_TRUE(plat::readFile(at(road.file), before));
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(road.remove(solution));
      std::vector<std::wstring> stays;
      for (const auto& entry : messages.entries)
        if (entry.text.find(L" stays: ") != std::wstring::npos) {
          stays.push_back(entry.text);
          EXPECT_EQ(entry.severity, 3u) << plat::toUtf8(entry.text);
        }
      if (road.keeper.empty()) {
        EXPECT_FALSE(plat::exists(at(road.file)));
        EXPECT_EQ(stays, std::vector<std::wstring>{});
      } else {
        std::string after;
        EXPECT_TRUE(plat::readFile(at(road.file), after));
        EXPECT_EQ(after, before);
        EXPECT_EQ(stays.size(), 1u);
        for (const std::wstring& line : stays)
          EXPECT_NE(line.find(L"[Warning]: The file " + at(road.file) + L" " + road.keeper), std::wstring::npos)
              << plat::toUtf8(line);
      }
    }
    Solution_close(&solution);
  }
}

// A record deleted in an editor's list but not saved yet still names its
// file: the item's file holds it until that save, and a No would bring it
// back. The file goes with the last save that leaves nothing naming it.
TEST_F(DeleteKeepsNamedFiles, ADeleteNotSavedYetStillNamesTheFile) {
  CXSolutionRoot* r = openFresh();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(deleteRecord(r, kGlobalVdd, L"VDD_DEMO_MAIN", false));
  {
    vkt_test::UiMessages messages;
    ASSERT_TRUE(deleteRecord(r, kDefaultVdd, L"VDD_DEMO_MAIN"));
    EXPECT_TRUE(plat::exists(at(kVdf)));
    EXPECT_TRUE(messages.Has(L"stays: the record VDD_DEMO_MAIN of \\Solution\\system\\global\\vdd\\vdf_list"));
  }
  ASSERT_EQ(VDDItem_save(r, kGlobalVdd), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(at(kVdf)));
  Solution_close(&r);
}

// What each kind's records name, as the rule finds it on the example: the
// first record of the solution's tree that names the file, or the node
// holding it as its own. A customer project's item over its base project's
// file names on its base side only what the base project's item names.
TEST_F(DeleteKeepsNamedFiles, EveryKindsRecordsNameTheirFiles) {
  CXSolutionRoot* solution = openFresh();
  ASSERT_NE(solution, nullptr);
  CXResBase* r = Solution_rootNode(solution);
  struct Case {
    const wchar_t* file;
    std::wstring leaving;  // a node left out of the question (as a delete leaves the node it deletes)
    std::wstring node;     // empty: nothing names it
    std::wstring record;
    bool ownFile = false;
  } cases[] = {
      {kVdf.c_str(), {}, kGlobalVdd, L"VDD_DEMO_MAIN"},
      {kVdf.c_str(), L"\\Solution\\system", kDefaultVdd, L"VDD_DEMO_MAIN"},
      {L"default/Common/rs/demo_main.rs", {}, L"\\Solution\\default\\Common\\theme\\rs_list", L"RS_DEMO_MAIN"},
      {L"default/Common/rs/demo_main_rs.h", {}, L"\\Solution\\default\\Common\\theme\\rs_list", L"RS_DEMO_MAIN"},
      {L"default/Common_Res/image/busy.gif", {}, kImage, L"IMG_BUSY"},
      {L"default/Common_Res/image/busy.gif", kImage, {}, {}},
      {L"Gold/Common_Res/image/gold_logo.png", {}, L"\\Solution\\Gold\\Common\\image\\image_list", L"IMG_LOGO"},
      {L"default/Common_Res/melody/hello.mid", {}, kMelody, L"MELODY_HELLO"},
      {L"Gold/Common_Res/melody/gold_hello.mid", {}, L"\\Solution\\Gold\\Common\\melody\\melody_list", L"MELODY_HELLO"},
      {L"system/global_Res/boot/splash.png", {}, L"\\Solution\\system\\global\\boot\\boot_list", L"BOOT_SPLASH"},
      {L"system/global_Res/fonts/demo.ftg", {}, L"\\Solution\\system\\global\\font\\FONT_00", {}},
      {L"system/global_Res/drufont/dru_demo.c", {}, L"\\Solution\\system\\global\\drufont\\DRU_00", {}},
      {L"system/global_Res/ime/demo_input/demo_ime.c", {}, L"\\Solution\\system\\global\\ime\\IME_00", {}},
      {L"system/global_Res/handwriting/demo_ink/demo_hw.c", {}, L"\\Solution\\system\\global\\handwriting\\HW_00", {}},
      {L"system/global_Res/3rd/table/extra.bin", {}, L"\\Solution\\default\\Phone\\3rd\\THIRD_TABLE", {}},
      {L"default/Common/project/image/image_list.xml", {}, kImage, {}, true},
      {L"default/Common_Res/image/nobody.png", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.file) + " without " + plat::toUtf8(c.leaving));
    const CXResBase* leaving = c.leaving.empty() ? nullptr : r->FindNode(c.leaving);
    ASSERT_EQ(leaving == nullptr, c.leaving.empty());
    const std::optional<XFileKeepers::Keeper> keeper = XFileKeepers::Find(*r, {at(c.file)}, leaving).front();
    if (c.node.empty()) {
      EXPECT_FALSE(keeper.has_value()) << plat::toUtf8(keeper ? keeper->node + L" " + keeper->record : L"");
      continue;
    }
    ASSERT_TRUE(keeper.has_value());
    EXPECT_EQ(keeper->node, c.node);
    EXPECT_EQ(keeper->record, c.record);
    EXPECT_EQ(keeper->ownFile, c.ownFile);
  }
  Solution_close(&solution);
}

}  // namespace delete_keeps_named_files
