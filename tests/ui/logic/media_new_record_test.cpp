// The rules of the new-melody and new-image dialogs: ID from the file, the
// melody types of a project, the resource-folder check, the GIF rule and the
// OK checks in their order.
#include "ui/logic/media_new_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace {

using namespace vkt::ui;

// Table-driven checks of the functions behind the two dialogs for adding a record. The path
// helpers and the folder and GIF refusals are tried one by one. The last test then runs
// MediaCheckNewRecord, whose input starts out valid and is spoiled by a small edit in each case;
// its document lookups are replaced by lambdas that know three fixed IDs. A refusal with an empty
// text means that the input was accepted.
TEST(MediaNewRecord, IdIsTheUpperCaseNameUpToItsLastDot) {
  // The file name is split off at either kind of slash before the dot is looked for, so the dot in
  // "/r.d/" does not count. A name without a dot gives an empty ID, which the OK check then
  // refuses.
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"/r/melody/ring.tone.mid", L"RING.TONE"},
      {L"C:\\r\\image\\logo.bmp", L"LOGO"},
      {L"/r/melody/noext", L""},
      {L"/r.d/melody/noext", L""},
      {L"x.mid", L"X"},
  };
  for (const auto& [path, id] : cases) EXPECT_EQ(MediaIdFromFile(path), id) << plat::toUtf8(path);
}

TEST(MediaNewRecord, MelodyTypesDependOnTheProjectName) {
  // The two paths differ in their third part alone: "common" offers three types, any of them
  // selectable, while "Phone" leaves the system type.
  EXPECT_EQ(MelodyTypeEntries(L"\\Solution\\default\\common\\melody\\m").size(), 3u);
  EXPECT_EQ(MelodyTypeEntries(L"\\Solution\\default\\Phone\\melody\\m"), std::vector<std::wstring>{L"System Melody"});
  // The visible half of the filter gets a semicolon after the last pattern; the half behind the
  // bar keeps the list as given.
  EXPECT_EQ(MediaFileFilter(MediaKind::Image, L"*.bmp;*.gif"), L"Image Files (*.bmp;*.gif;)|*.bmp;*.gif");
}

TEST(MediaNewRecord, ResourceFolderCheck) {
  struct Case {
    Side folderKind;
    std::wstring path;
    int addMode;
    bool refused;
  };
  // A base folder binds the file to itself or a folder below it, without regard to letter case.
  // With a delta folder the same outside path is refused for a pure delta and accepted for the
  // other two modes tried.
  const std::vector<Case> cases = {
      {Side::Base, L"/p/Res/melody/a.mid", MEDIA_ADD_BASE, false},
      {Side::Base, L"/P/res/MELODY/sub/a.mid", MEDIA_ADD_BASE, false},
      {Side::Base, L"/p/Other/a.mid", MEDIA_ADD_BASE, true},
      {Side::Delta, L"/p/Other/a.mid", MEDIA_ADD_BASE, false},
      {Side::Delta, L"/p/Other/a.mid", MEDIA_ADD_DELTA_ON_BASE, false},
      {Side::Delta, L"/p/Other/a.mid", MEDIA_ADD_PURE_DELTA, true},
  };
  for (const Case& c : cases) {
    const MediaRefusal r = MediaFolderRefusal({c.folderKind, L"/p/Res/melody/"}, c.path, c.addMode);
    EXPECT_EQ(static_cast<bool>(r), c.refused) << plat::toUtf8(c.path) << " " << c.addMode;
    if (r) {
      EXPECT_EQ(r.caption, L"Warning");
    }
  }
}

TEST(MediaNewRecord, GifRule) {
  vkt_test::TempDir dir;
  const std::filesystem::path folder(plat::toUtf8(dir.path()));
  const std::vector<vkt_test::Rgba> palette = {{0, 0, 0}, {255, 255, 255}};
  vkt_test::GifFrameSpec frame;
  // One index is enough for the 1 x 1 picture; the same frame is repeated to make a file with
  // several frames.
  frame.indices = {1};
  // Binary mode keeps the bytes unchanged on platforms that translate line ends.
  std::ofstream(folder / "three.gif", std::ios::binary) << vkt_test::gifFile(1, 1, palette, {frame, frame, frame});
  std::ofstream(folder / "one.gif", std::ios::binary) << vkt_test::gifFile(1, 1, palette, {frame});
  const std::wstring three = plat::fromUtf8((folder / "three.gif").string());
  EXPECT_EQ(MediaGifRefusal(three).text, kMediaOneFrameGif);
  EXPECT_FALSE(MediaGifRefusal(plat::fromUtf8((folder / "one.gif").string())));
  // A file that cannot be read is refused too, with its own caption, and does not pass as a
  // picture of one frame.
  EXPECT_EQ(MediaGifRefusal(plat::fromUtf8((folder / "none.gif").string())).caption, L"Error");
  EXPECT_TRUE(MediaIsGifPath(L"/a/b.GIF"));
  EXPECT_FALSE(MediaIsGifPath(L"/a/b.Gif")) << "mixed case is not taken for a GIF";
}

TEST(MediaNewRecord, OkChecksInOrder) {
  struct Case {
    const char* name;
    std::function<void(MediaOkInput&)> edit;
    std::wstring message;
    std::wstring caption;
    std::wstring resultName;
  };
  // The "empty ID first" row also has a blank in its path, so its message proves that the ID is
  // checked before the file. The customer rows show that an ID held as base is refused while the
  // ID can be edited, but accepted when it is fixed; the ID then comes back as the result name.
  const std::vector<Case> cases = {
      {"fine", [](MediaOkInput&) {}, L"", L"", L""},
      {"empty ID first", [](MediaOkInput& in) { in.id.clear(); in.file = L"/a b"; }, L"ID can not be empty!", L"Error", L""},
      {"ID in the document", [](MediaOkInput& in) { in.id = L"HELD"; }, L"ID existed!", L"Warning", L""},
      {"ID in a base group", [](MediaOkInput& in) { in.id = L"GROUP"; }, L"ID existed!", L"Warning", L""},
      {"blank in the path", [](MediaOkInput& in) { in.file = L"/my res/a.mid"; }, kMediaBlankInPath, L"Error", L""},
      {"no file", [](MediaOkInput& in) { in.file.clear(); }, L"Melody file can not be empty!", L"Error", L""},
      {"no type", [](MediaOkInput& in) { in.typeSelected = false; }, L"Please select a melody type!", L"Message", L""},
      {"customer: delta held",
       [](MediaOkInput& in) {
         in.itemKind = kMediaItemCustomer;
         in.id = L"DELTA";
       },
       L"ID existed in Delta, or disabled in Base!", L"Warning", L""},
      {"customer: new ID held as base",
       [](MediaOkInput& in) {
         in.itemKind = kMediaItemCustomer;
         in.id = L"HELD";
       },
       L"ID existed!", L"Warning", L""},
      {"customer: delta over base keeps the name",
       [](MediaOkInput& in) {
         in.itemKind = kMediaItemCustomer;
         in.idEditEnabled = false;
         in.id = L"HELD";
       },
       L"", L"", L"HELD"},
      {"image: pure delta checks the ID",
       [](MediaOkInput& in) {
         in.kind = MediaKind::Image;
         in.itemKind = kMediaItemCustomer;
         in.addMode = MEDIA_ADD_PURE_DELTA;
         in.id = L"HELD";
       },
       L"ID existed!", L"Warning", L""},
      {"image: no type",
       [](MediaOkInput& in) {
         in.kind = MediaKind::Image;
         in.typeSelected = false;
       },
       L"Please select an image type!", L"Message", L""},
  };
  for (const Case& c : cases) {
    MediaOkInput in;
    // These values pass every check for a melody, as the "fine" row confirms, so a refusal in
    // another row comes from its own edit.
    in.id = L"NEW";
    in.file = L"/res/melody/new.mid";
    // An empty result means the ID is new to the document; otherwise it tells which side holds the
    // ID.
    in.recordMode = [](const std::wstring& id) -> std::optional<Side> {
      if (id == L"HELD") return Side::Base;
      if (id == L"DELTA") return Side::Delta;
      return std::nullopt;
    };
    in.existsInGroups = [](const std::wstring& id) { return id == L"GROUP"; };
    // The edit must follow the defaults, or they would overwrite it.
    c.edit(in);
    const MediaOkOutcome out = MediaCheckNewRecord(in);
    EXPECT_EQ(out.refusal.text, c.message) << c.name;
    EXPECT_EQ(out.refusal.caption, c.caption) << c.name;
    EXPECT_EQ(out.resultName, c.resultName) << c.name;
  }
}

}  // namespace
