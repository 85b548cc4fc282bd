// A delete never removes a file that something else of the solution still
// names, or may name, and a file goes only after the save that drops its
// last record succeeded. On copies of the example, through the commands the
// editors and the workspace tree send: a record or item goes, the file
// another record or node (another project, another group, another item)
// names stays byte for byte, and one warning line names what keeps it; so
// does a file that something which did not load may name (an item file cut
// in half anywhere in the solution, a record kept as read that mentions the
// file in any spelling, its ID read as the reader reads it); a file nothing
// else names goes as before, once its item's save succeeded. A save that
// fails leaves every file and the record, as a reopen shows. The warning is
// a line of the save (severity 3, as the message pane takes them); the
// delete answers success. The view-definition source of default's
// VDD_DEMO_MAIN is also the source of the global project's record of that
// ID: deleting default's record took it from both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_base.h"
#include "client/client_calls_engine.h"
#include "client/client_calls_unsaved.h"
#include "model/core/xfile_keepers.h"
#include "model/media/vkt_media_sync.h"
#include "support/example_solution.h"
#include "support/record_edits.h"
#include "support/temp_dir.h"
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

// One record of an item written by addItem: its <id> element's content as
// written (CDATA, a comment beside it) and the file it names, as written.
struct ItemRecord {
  std::string idMarkup;
  std::string file;
};

// An item `name` of default\Common's image, melody or view-definition
// category (`kind` "image", "melody" or "vdd"), listed after the kind's
// example item, with `records` in one list; written into the copy at `root`
// before it opens.
void addItem(const std::wstring& root, const std::string& kind, const std::string& name,
             const std::vector<ItemRecord>& records) {
  const std::string category = kind == "image" ? "Images" : kind == "melody" ? "Melodies" : "VDFs";
  const std::wstring list = root + L"/default/Common/project/" + plat::fromUtf8(category) + L".xml";
  std::string text;
  ASSERT_TRUE(plat::readFile(list, text));
  const std::string line = "\t\t<item>" + std::string(kind == "vdd" ? "vdf" : kind) + "_list</item>\r\n";
  const std::size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + line.size(), "\t\t<item>" + name + "</item>\r\n");
  ASSERT_TRUE(plat::writeFileAtomic(list, text));
  const std::string rootElement = kind == "image" ? "ximage" : kind == "melody" ? "xmelody" : "xvdd";
  std::string item =
      "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<" + rootElement + ">\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n";
  item += kind == "vdd"
              ? "\t<record_list>\r\n"
              : "\t<record_list type=\"install\" start=\"" + std::string(kind == "image" ? "3000" : "100") + "\">\r\n";
  for (const ItemRecord& record : records) {
    item += "\t\t<record>\r\n\t\t\t<id>" + record.idMarkup + "</id>\r\n";
    if (kind == "vdd") {
      const std::size_t cut = record.file.rfind('\\');
      item += "\t\t\t<path>" + (cut == std::string::npos ? std::string() : record.file.substr(0, cut)) +
              "</path>\r\n\t\t\t<file>" + record.file.substr(cut == std::string::npos ? 0 : cut + 1) +
              "</file>\r\n\t\t\t<hpath>.\\vdd</hpath>\r\n\t\t\t<hfile>demo_main_vdf.h</hfile>\r\n";
    } else {
      item += "\t\t\t<file_list>\r\n\t\t\t\t<file>" + record.file +
              "</file>\r\n\t\t\t</file_list>\r\n\t\t\t<text_id></text_id>\r\n\t\t\t<description></description>\r\n"
              "\t\t\t<ec>false</ec>\r\n";
    }
    item += "\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
  }
  item += "\t</record_list>\r\n</xdata>\r\n</" + rootElement + ">\r\n";
  ASSERT_TRUE(plat::writeFileAtomic(
      root + L"/default/Common/project/" + plat::fromUtf8(kind) + L"/" + plat::fromUtf8(name) + L".xml", item));
}

// A second item `name` of default\Common's image or melody category
// (`kind` "image" or "melody"), whose one record `id` names `media` of
// the project's media folder; written into the copy at `root` before it opens.
void addSecondItem(const std::wstring& root, const std::string& kind, const std::string& name, const std::string& id,
                   const std::string& media) {
  addItem(root, kind, name, {{id, media}});
}

// The file of the copy at `root` cut to its first half.
void cutInHalf(const std::wstring& root, const std::wstring& relative) {
  std::string text;
  ASSERT_TRUE(plat::readFile(root + L"/" + relative, text));
  ASSERT_TRUE(plat::writeFileAtomic(root + L"/" + relative, text.substr(0, text.size() / 2)));
}

// The record IDs the image, melody or view-definition item at `path` holds
// now; none when it is gone.
std::vector<std::wstring> recordsOf(CXResBase* root, const std::wstring& path) {
  std::vector<std::wstring> ids;
  const VKT_RESULT answer = path.find(L"\\image\\") != std::wstring::npos    ? ImageItem_getRecordList(root, path, ids)
                            : path.find(L"\\melody\\") != std::wstring::npos ? MelodyItem_getRecordList(root, path, ids)
                                                                             : VDDItem_getList(root, path, ids);
  if (VKT_FAILED(answer)) ids.clear();
  return ids;
}

bool holdsRecord(CXSolutionRoot* solution, const std::wstring& path, const std::wstring& id) {
  const std::vector<std::wstring> ids = recordsOf(Solution_rootNode(solution), path);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Whether the model's category `parent` (of `cateType`) has the item `name`.
bool holdsItem(CXSolutionRoot* solution, const std::wstring& parent, std::uint32_t cateType, const std::wstring& name) {
  std::vector<_VKT_NODE_INFO> children;
  if (VKT_FAILED(Base_getChildrenInfo(Solution_rootNode(solution), parent, VKT_LEVEL_CATEGORY, cateType, children)))
    return false;
  return std::any_of(children.begin(), children.end(), [&](const _VKT_NODE_INFO& info) {
    return plat::fromField(info.fullName, 260) == parent + L"\\" + name;
  });
}

// The " stays: " lines among the messages, each checked to be a warning,
// from its "[Warning]" on, without the node's prefix and the line end.
std::vector<std::wstring> staysLines(const vkt_test::UiMessages& messages) {
  std::vector<std::wstring> stays;
  for (const auto& entry : messages.entries)
    if (entry.text.find(L" stays: ") != std::wstring::npos) {
      EXPECT_EQ(entry.severity, 3u) << plat::toUtf8(entry.text);
      const std::size_t from = entry.text.find(L"[Warning]: ");
      EXPECT_NE(from, std::wstring::npos) << plat::toUtf8(entry.text);
      std::wstring line = entry.text.substr(from == std::wstring::npos ? 0 : from);
      while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
      stays.push_back(line);
    }
  return stays;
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

// Every kind of delete that removes a file (an image, melody or
// view-definition record, an item in the tree) against every kind of thing
// that may name the file, the save succeeding or failing (the file it
// writes read-only): the file goes only when the save succeeded and nothing
// names it or may name it; else it stays byte for byte, and after a
// successful save one line says why. A file of another kind that did not
// load names none of them. A failed save leaves the record (the item)
// there after a reopen.
TEST_F(DeleteKeepsNamedFiles, AFileGoesOnlyAfterTheSaveSucceededAndWhenNothingThatMayNameItIsUnread) {
  const std::wstring imageMore = L"\\Solution\\default\\Common\\image\\image_more";
  const std::wstring third = L"\\Solution\\default\\Phone\\3rd";
  struct Namer {
    const char* what;
    std::function<void(const std::wstring& root)> prepare;  // null: nothing else names the file
    std::wstring says;                                      // what the line says after "stays: "
  };
  // What names a file kept as read in another item: the second record of
  // an ID, the file spelt otherwise, or the ID read from CDATA.
  const auto keptIn = [](const std::string& kind, const std::string& item, const std::string& id,
                         const std::string& other, const std::string& spelling, bool cdata) {
    return [=](const std::wstring& root) {
      addItem(root, kind, item, {{id, other}, {cdata ? "<![CDATA[" + id + "]]>" : id, spelling}});
    };
  };
  const auto cutItem = [](const std::string& kind, const std::string& item, const std::string& id,
                          const std::string& other) {
    return [=](const std::wstring& root) {
      addItem(root, kind, item, {{id, other}});
      cutInHalf(root, L"default/Common/project/" + plat::fromUtf8(kind) + L"/" + plat::fromUtf8(item) + L".xml");
    };
  };
  const auto didNotLoad = [&](const std::wstring& file) { return at(file) + L" did not load and may name it."; };
  struct Road {
    const char* what;
    std::wstring file, saved;                               // the file that goes, the file the save writes
    std::function<void(const std::wstring& root)> prepare;  // before the namer's
    std::function<bool(CXSolutionRoot*)> remove;            // the send and the save; true when both succeeded
    std::function<bool(CXSolutionRoot*)> holds;             // the record or item is there
    std::vector<Namer> namers;
  };
  // The delete of record `id` of the `kind` ("image", "melody", "vdd") item
  // at `item`, the last record naming `file` (`named` as a record of the
  // kind's media folder names it, `spelt` the same file spelt otherwise),
  // with the namers in a second item of the kind (whose other records name
  // `other`): the loaded record is "<prefix>_TOO", the kept one "<prefix>_K".
  const auto recordRoad = [&](const char* what, const std::string& kind, const std::wstring& item, const wchar_t* id,
                              const std::wstring& file, const std::wstring& saved,
                              std::function<void(const std::wstring&)> prepare, const std::string& named,
                              const std::string& spelt, const std::string& other, const std::string& prefix) {
    const std::string more = (kind == "vdd" ? "vdf" : kind) + "_more";
    const std::wstring moreNode =
        L"\\Solution\\default\\Common\\" + plat::fromUtf8(kind) + L"\\" + plat::fromUtf8(more);
    const std::wstring kept =
        L"the record " + plat::fromUtf8(prefix) + L"_K of " + moreNode + L" did not load and may name it.";
    return Road{
        what,
        file,
        saved,
        std::move(prepare),
        [=](CXSolutionRoot* r) { return deleteRecord(r, item, id); },
        [=](CXSolutionRoot* r) { return holdsRecord(r, item, id); },
        {{"nothing", nullptr, {}},
         {"a loaded record of another item",
          [=](const std::wstring& root) {
            addItem(root, kind, more, {{prefix + "_TOO", named}});
          },
          L"the record " + plat::fromUtf8(prefix) + L"_TOO of " + moreNode + L" still names it."},
         {"an item cut in half", cutItem(kind, more, prefix + "_OTHER", other),
          didNotLoad(L"default/Common/project/" + plat::fromUtf8(kind) + L"/" + plat::fromUtf8(more) + L".xml")},
         // A third-party table names no picture, melody or view-definition source.
         {"another kind's item cut in half",
          [](const std::wstring& root) { cutInHalf(root, L"default/Phone/project/3rd/THIRD_TABLE.xml"); },
          {}},
         {"a record kept as read naming it by another spelling", keptIn(kind, more, prefix + "_K", other, spelt, false),
          kept},
         {"a record kept as read whose ID is in CDATA", keptIn(kind, more, prefix + "_K", other, named, true), kept}}};
  };
  const std::vector<Road> roads = {
      recordRoad("an image record", "image", kImage, L"IMG_SETUP", L"default/Common_Res/image/INSTALL/setup.png",
                 L"default/Common/project/image/image_list.xml", nullptr, "INSTALL\\setup.png",
                 "INSTALL\\..\\INSTALL\\Setup.PNG", "busy.gif", "IMG"),
      recordRoad("a melody record", "melody", kMelody, L"MELODY_CHIME", L"default/Common_Res/melody/chime.wav",
                 L"default/Common/project/melody/melody_list.xml", nullptr, "chime.wav", "tunes\\..\\chime.wav",
                 "hello.mid", "MELODY"),
      // The global project's record of VDD_DEMO_MAIN names the same source:
      // it is not there, so default's record is the last one.
      recordRoad(
          "a view-definition record", "vdd", kDefaultVdd, L"VDD_DEMO_MAIN", kVdf,
          L"default/Common/project/vdd/vdf_list.xml",
          [](const std::wstring& root) {
            const std::wstring global = root + L"/system/global_Res/vdd/vdf_list.xml";
            std::string text;
            ASSERT_TRUE(plat::readFile(global, text));
            const std::size_t from = text.find("\t\t<record>"), to = text.find("</record>\r\n");
            ASSERT_NE(to, std::string::npos);
            ASSERT_TRUE(plat::writeFileAtomic(global, text.erase(from, to + 11 - from)));
          },
          "main\\demo_main.vdf", "main\\..\\main\\demo_main.vdf", "main\\other.vdf", "VDD"),
      {"an item's own file, deleted in the tree",
       L"default/Phone/project/3rd/THIRD_TONE.xml",
       L"default/Phone/project/3rd.xml",
       nullptr,
       [&](CXSolutionRoot* r) { return ThirdCate_deleteItem(Solution_rootNode(r), third + L"\\THIRD_TONE"); },
       [&](CXSolutionRoot* r) { return holdsItem(r, third, VKT_CATE_3RD, L"THIRD_TONE"); },
       {{"nothing", nullptr, {}},
        {"an item cut in half",
         [](const std::wstring& root) { cutInHalf(root, L"default/Phone/project/3rd/THIRD_TABLE.xml"); },
         didNotLoad(L"default/Phone/project/3rd/THIRD_TABLE.xml")},
        {"another kind's item cut in half",
         [](const std::wstring& root) { cutInHalf(root, L"default/Common/project/image/image_list.xml"); },
         {}},
        {"a record kept as read naming it by another spelling",
         keptIn("image", "image_more", "IMG_K", "busy.gif", "..\\..\\..\\Phone\\project\\3rd\\THIRD_TONE.xml", false),
         L"the record IMG_K of " + imageMore + L" did not load and may name it."},
        {"a record kept as read whose ID is in CDATA",
         keptIn("image", "image_more", "IMG_K", "busy.gif", "..\\..\\..\\Phone\\project\\3rd\\THIRD_TONE.xml", true),
         L"the record IMG_K of " + imageMore + L" did not load and may name it."}}},
  };
  for (const Road& road : roads)
    for (const Namer& namer : road.namers)
      for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(std::string(road.what) + ", " + namer.what + (saveFails ? ", the save fails" : ""));
        CXSolutionRoot* solution = openFresh([&](const std::wstring& root) {
          if (road.prepare) road.prepare(root);
          if (namer.prepare) namer.prepare(root);
        });
        ASSERT_NE(solution, nullptr);
        ASSERT_TRUE(road.holds(solution));
        std::string before, savedBefore;
        ASSERT_TRUE(plat::readFile(at(road.file), before));
        ASSERT_TRUE(plat::readFile(at(road.saved), savedBefore));
        const std::wstring saved = road.saved;
        if (saveFails) plat::setWriteFaultForTesting([saved](std::wstring_view path) { return path.ends_with(saved); });
        std::vector<std::wstring> stays;
        {
          vkt_test::UiMessages messages;
          EXPECT_EQ(road.remove(solution), !saveFails);
          stays = staysLines(messages);
        }
        plat::setWriteFaultForTesting(nullptr);
        const bool goes = !saveFails && namer.says.empty();
        std::string after;
        EXPECT_EQ(plat::readFile(at(road.file), after), !goes);
        if (!goes) {
          EXPECT_EQ(after, before);
        }
        if (saveFails || namer.says.empty()) {
          EXPECT_EQ(stays, std::vector<std::wstring>{});
        } else {
          EXPECT_EQ(stays,
                    std::vector<std::wstring>{L"[Warning]: The file " + at(road.file) + L" stays: " + namer.says});
        }
        if (saveFails) {
          std::string savedAfter;
          EXPECT_TRUE(plat::readFile(at(road.saved), savedAfter));
          EXPECT_EQ(savedAfter, savedBefore);
        }
        Solution_close(&solution);
        VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
        solution = open(answer);
        ASSERT_NE(solution, nullptr);
        EXPECT_EQ(road.holds(solution), saveFails);
        Solution_close(&solution);
      }
}

// The lines of a delete speak only of files that stay, once each: a
// delete in the tree of a category, a project or a group leaves a customer
// project's view of its base project's file alone without a line (the same
// command deletes that file through the base project, or it stays the base
// project's); two records naming one picture that another record keeps
// give one line, also when the first save failed; a customer project's
// item without a file of its own, which shows its base project's item, is
// no keeper of the record its base item deleted.
TEST_F(DeleteKeepsNamedFiles, AStaysLineIsPostedOnceAndOnlyForAFileThatStays) {
  const std::wstring imageMore = L"\\Solution\\default\\Common\\image\\image_more";
  struct Road {
    const char* what;
    std::function<void(const std::wstring& root)> prepare;
    std::function<void(CXSolutionRoot*)> remove;  // asserts each answer
    std::vector<std::wstring> gone, kept;         // files (relative) gone and kept byte for byte
    std::vector<std::wstring> stays;              // the stays lines' files (relative), each line once
  };
  const auto deleteNode = [](CXSolutionRoot* r, const std::wstring& path) {
    EXPECT_EQ(Base_deleteItem(Solution_rootNode(r), path), VKT_SUCCESS) << plat::toUtf8(path);
  };
  const std::vector<Road> roads = {
      // As the tree's Delete of default's theme category: default's item and
      // category go with their files, and Gold's category, which shows
      // default's file, goes with them.
      {"default's theme category",
       nullptr,
       [&](CXSolutionRoot* r) {
         EXPECT_TRUE(ThemeCate_deleteItem(Solution_rootNode(r), L"\\Solution\\default\\Common\\theme\\rs_list"));
         deleteNode(r, L"\\Solution\\default\\Common\\theme");
         EXPECT_EQ(Solution_rootNode(r)->FindNode(L"\\Solution\\Gold\\Common\\theme"), nullptr);
       },
       {L"default/Common/project/Themes.xml", L"default/Common/project/theme/rs_list.xml"},
       {},
       {}},
      // As the tree's Delete of the group Gold: each category of its
      // project, their items first, then the project and the group.
      {"the customer group",
       nullptr,
       [&](CXSolutionRoot* r) {
         CXResBase* root = Solution_rootNode(r);
         EXPECT_TRUE(ImageCate_deleteItem(root, L"\\Solution\\Gold\\Common\\image\\image_list"));
         EXPECT_TRUE(MelodyCate_deleteItem(root, L"\\Solution\\Gold\\Common\\melody\\melody_list"));
         // The categories Gold shows from default go from the tree alone.
         for (const wchar_t* category : {L"image", L"melody"})
           deleteNode(r, std::wstring(L"\\Solution\\Gold\\Common\\") + category);
         deleteNode(r, L"\\Solution\\Gold\\Common");
         deleteNode(r, L"\\Solution\\Gold");
       },
       {L"Gold/Common/project/Images.xml", L"Gold/Common/project/image/image_list.xml"},
       {L"default/Common/project/Themes.xml", L"default/Common/project/VDFs.xml",
        L"default/Common/project/theme/rs_list.xml", L"default/Common/project/vdd/vdf_list.xml"},
       {}},
      {"two records naming one picture another record keeps, the first save failing",
       [](const std::wstring& root) {
         addItem(root, "image", "image_more", {{"IMG_A", "INSTALL\\setup.png"}, {"IMG_B", "INSTALL\\setup.png"}});
       },
       [&](CXSolutionRoot* r) {
         ASSERT_EQ(vkt_test::syncMediaRecord(r, imageMore, SYNC_REMOVE, L"IMG_A", L"", Side::Base), VKT_SUCCESS);
         ASSERT_EQ(vkt_test::syncMediaRecord(r, imageMore, SYNC_REMOVE, L"IMG_B", L"", Side::Base), VKT_SUCCESS);
         plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"image_more.xml"); });
         EXPECT_TRUE(VKT_FAILED(ImageItem_save(r, imageMore)));
         plat::setWriteFaultForTesting(nullptr);
         EXPECT_EQ(ImageItem_save(r, imageMore), VKT_SUCCESS);
       },
       {},
       {L"default/Common_Res/image/INSTALL/setup.png"},
       {L"default/Common_Res/image/INSTALL/setup.png"}},
      // Gold's image category has a file of its own, which lists no
      // image_more: Gold's image_more shows default's.
      {"the last record of a base item a customer project shows",
       [](const std::wstring& root) {
         addItem(root, "image", "image_more", {{"IMG_K0", "k0.png"}});
         ASSERT_TRUE(plat::writeFileAtomic(root + L"/default/Common_Res/image/k0.png", "k0"));
       },
       [&](CXSolutionRoot* r) {
         ASSERT_NE(Solution_rootNode(r)->FindNode(L"\\Solution\\Gold\\Common\\image\\image_more"), nullptr);
         EXPECT_TRUE(deleteRecord(r, imageMore, L"IMG_K0"));
       },
       {L"default/Common_Res/image/k0.png"},
       {},
       {}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    CXSolutionRoot* solution = openFresh(road.prepare);
    ASSERT_NE(solution, nullptr);
    std::vector<std::string> before;
    for (const std::wstring& file : road.kept) {
      before.emplace_back();
      ASSERT_TRUE(plat::readFile(at(file), before.back()));
    }
    std::vector<std::wstring> stays;
    {
      vkt_test::UiMessages messages;
      road.remove(solution);
      stays = staysLines(messages);
    }
    std::vector<std::wstring> expected;
    for (const std::wstring& file : road.stays) expected.push_back(L"[Warning]: The file " + at(file) + L" stays: ");
    EXPECT_EQ(stays.size(), expected.size()) << (stays.empty() ? std::string() : plat::toUtf8(stays.front()));
    for (std::size_t i = 0; i < std::min(stays.size(), expected.size()); ++i)
      EXPECT_EQ(stays[i].rfind(expected[i], 0), 0u) << plat::toUtf8(stays[i]);
    for (const std::wstring& file : road.gone) EXPECT_FALSE(plat::exists(at(file))) << plat::toUtf8(file);
    for (std::size_t i = 0; i < road.kept.size(); ++i) {
      std::string after;
      EXPECT_TRUE(plat::readFile(at(road.kept[i]), after)) << plat::toUtf8(road.kept[i]);
      EXPECT_EQ(after, before[i]) << plat::toUtf8(road.kept[i]);
    }
    Solution_close(&solution);
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    solution = open(answer);
    EXPECT_NE(solution, nullptr) << std::hex << answer;
    if (solution) Solution_close(&solution);
  }
}

// A record deleted whose file lies outside the solution's folders through a
// linked folder: the record is gone and the item's save answers success, as
// a reopen shows; the file out there is not touched, and one warning says so.
// An item's file that cannot go once the save that dropped its line is on
// disk (taken away from under the checks made before) brings the item back
// with its line: the delete answers that it failed and leaves no file that
// nothing names. When even that second save fails, the item stays unsaved
// until the next save lists it again.
TEST_F(DeleteKeepsNamedFiles, AnItemWhoseFileCannotGoAfterTheSaveComesBackListed) {
  const std::wstring third = L"\\Solution\\default\\Phone\\3rd";
  const std::wstring file = L"default/Phone/project/3rd/THIRD_TONE.xml";
  const std::wstring parentFile = L"default/Phone/project/3rd.xml";
  for (const bool relistFails : {false, true}) {
    SCOPED_TRACE(relistFails ? "the save that lists it again fails too" : "the item is listed again");
    CXSolutionRoot* solution = openFresh();
    ASSERT_NE(solution, nullptr);
    std::string before, parentBefore;
    ASSERT_TRUE(plat::readFile(at(file), before));
    ASSERT_TRUE(plat::readFile(at(parentFile), parentBefore));
    int landings = 0;
    plat::setBeforeLandingForTesting([&](std::wstring_view target) {
      if (!target.ends_with(L"3rd.xml") || ++landings != 1) return;
      plat::setWriteFaultForTesting([relistFails](std::wstring_view path) {
        return path.ends_with(L"THIRD_TONE.xml") || (relistFails && path.ends_with(L"3rd.xml"));
      });
    });
    std::vector<std::wstring> errors;
    {
      vkt_test::UiMessages messages;
      EXPECT_FALSE(ThirdCate_deleteItem(Solution_rootNode(solution), third + L"\\THIRD_TONE"));
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"Delete file ") != std::wstring::npos) errors.push_back(entry.text);
    }
    plat::setBeforeLandingForTesting(nullptr);
    plat::setWriteFaultForTesting(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(relistFails ? L"THIRD_TONE stays; save " : L"THIRD_TONE stays."), std::wstring::npos)
        << plat::toUtf8(errors[0]);
    std::string after;
    EXPECT_TRUE(plat::readFile(at(file), after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(holdsItem(solution, third, VKT_CATE_3RD, L"THIRD_TONE"));
    if (relistFails) {
      EXPECT_TRUE(Node_holdsUnsaved(Solution_rootNode(solution), third));
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    }
    std::string parentAfter;
    EXPECT_TRUE(plat::readFile(at(parentFile), parentAfter));
    EXPECT_EQ(parentAfter, parentBefore);
    Solution_close(&solution);
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    solution = open(answer);
    ASSERT_NE(solution, nullptr);
    EXPECT_TRUE(holdsItem(solution, third, VKT_CATE_3RD, L"THIRD_TONE"));
    Solution_close(&solution);
  }
}

TEST_F(DeleteKeepsNamedFiles, ARecordWhoseFileLiesOutsideThroughALinkGoesAndItsFileStays) {
  struct Road {
    const char* what;
    std::wstring item, id;
    std::wstring linked;  // the folder of the copy that becomes a link to outside
    std::wstring name;    // the file below it
  } roads[] = {
      {"a melody record", kMelody, L"MELODY_CHIME", L"default/Common_Res/melody", L"chime.wav"},
      {"an image record", kImage, L"IMG_SETUP", L"default/Common_Res/image/INSTALL", L"setup.png"},
  };
  // Outside the solution's folder and the program's, where nothing may be changed.
  const vkt_test::TempDir elsewhere;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const std::wstring outside = elsewhere.file(L"outside");
    plat::removeTree(outside);
    CXSolutionRoot* solution = openFresh([&](const std::wstring& root) {
      std::filesystem::rename(plat::toUtf8(root + L"/" + road.linked), plat::toUtf8(outside));
      std::filesystem::create_directory_symlink(plat::toUtf8(outside), plat::toUtf8(root + L"/" + road.linked));
    });
    ASSERT_NE(solution, nullptr);
    std::string before;
    ASSERT_TRUE(plat::readFile(outside + L"/" + road.name, before));
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(deleteRecord(solution, road.item, road.id.c_str()));
      const std::vector<std::wstring> stays = staysLines(messages);
      ASSERT_EQ(stays.size(), 1u);
      EXPECT_NE(stays[0].find(road.name + L" stays: it lies outside the solution's folders."), std::wstring::npos)
          << plat::toUtf8(stays[0]);
    }
    std::string after;
    EXPECT_TRUE(plat::readFile(outside + L"/" + road.name, after));
    EXPECT_EQ(after, before);
    Solution_close(&solution);
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    solution = open(answer);
    ASSERT_NE(solution, nullptr);
    EXPECT_FALSE(holdsRecord(solution, road.item, road.id));
    Solution_close(&solution);
  }
}

}  // namespace delete_keeps_named_files
