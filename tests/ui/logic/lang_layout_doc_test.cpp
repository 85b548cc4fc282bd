// The layout document on the recording root: loading, the edits and their
// change records, the save and the push to the string editors, the edit mode
// and the template images.
#include "ui/logic/lang_layout_doc.h"

#include <gtest/gtest.h>

#include <set>

#include "lang_layout_fake.h"
#include "libcommon/imagekit.h"
#include "platform/fs.h"
#include "support/temp_dir.h"
#include "ui/logic/lang_editor_registry.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeLayout;
using vkt_ui_test::FakeLayoutModel;

// The document and the editor that should receive its changes both use this path, since a save
// picks editors by category.
constexpr const wchar_t* kLayoutCateName = L"\\Solution\\system\\global\\lang";

// Loading is kept out of SetUp so that a test can fill fake_ first. The document is declared last
// and so destroyed first, while the root and the model it was loaded from still exist.
class LayoutDocTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_.install(root_); }
  void load() { ASSERT_TRUE(doc_.OnLoadDocument(&root_, kLayoutCateName)); }

  vkt_test::RecordingRoot root_;
  FakeLayoutModel fake_;
  CXLangLayoutDocModel doc_;
};

// The edits form a chain: after the rename to M, later calls must use M, and their records carry M
// as well. Only the rename itself is recorded under L.
TEST_F(LayoutDocTest, EveryEditRecordsItsActionWithTheLayerAndTheNameBeforeTheEdit) {
  load();
  ASSERT_TRUE(doc_.AddLayout(Side::Base, {L"L", L"F"}));
  // The number selects what changes: 1 is the name, 2 is the font.
  ASSERT_TRUE(doc_.ModifyLayout(L"L", Side::Base, 1, L"M"));
  ASSERT_TRUE(doc_.ModifyLayout(L"M", Side::Base, 2, L"G"));
  ASSERT_TRUE(doc_.InsertRow(Side::Base, L"M", 0, L"12", true));
  ASSERT_TRUE(doc_.SetRow(Side::Base, L"M", 0, L"14"));
  ASSERT_TRUE(doc_.DeleteRow(Side::Base, 0, L"M"));
  // Rows are recorded as text. Setting row 0 to 14 gives index "0" and value "14", deleting gives
  // just the index, and inserting gives the width "12" without its position.
  const std::vector<LayoutChange> expected = {
      {16, Side::Base, L"L", L"F", L""},  {18, Side::Base, L"L", L"M", L""},   {19, Side::Base, L"M", L"G", L""},
      {20, Side::Base, L"M", L"12", L""}, {22, Side::Base, L"M", L"0", L"14"}, {21, Side::Base, L"M", L"0", L""},
  };
  EXPECT_EQ(doc_.Changes(), expected);
  EXPECT_TRUE(doc_.IsModified());
}

TEST_F(LayoutDocTest, RefusedEditsChangeNothingAndRecordNothing) {
  // The values are name, base font, delta font, base widths and delta widths. An empty font means
  // the layout lacks that part, so BASE has no delta and PURE has no base.
  fake_.layouts = {{L"BOTH", L"F", L"G", {10}, {20}}, {L"BASE", L"F", L"", {1, 2}, {}}, {L"PURE", L"", L"G", {}, {}}};
  load();
  struct Case {
    const char* what;
    std::function<bool()> edit;
  };
  // The edits are stored as lambdas and run only in the loop below, so the change count can be
  // taken right before each one.
  const Case cases[] = {
      {"base of a layout with a delta part", [&] { return doc_.DeleteLayout(Side::Base, L"BOTH"); }},
      {"delta part of a base-only layout", [&] { return doc_.DeleteLayout(Side::Delta, L"BASE"); }},
      {"existing name on layer 1",
       [&] {
         return doc_.AddLayout(Side::Base, {L"BASE", L"F"});
       }},
      {"delta over a pure delta",
       [&] {
         return doc_.AddLayout(Side::Delta, {L"PURE", L"F"});
       }},
      {"rename onto a taken name", [&] { return doc_.ModifyLayout(L"BASE", Side::Base, 1, L"BOTH"); }},
      {"set row at the row count", [&] { return doc_.SetRow(Side::Base, L"BASE", 2, L"9"); }},
      {"delete row at the row count", [&] { return doc_.DeleteRow(Side::Base, 2, L"BASE"); }},
      {"missing layout", [&] { return doc_.ModifyLayout(L"NONE", Side::Base, 2, L"F"); }},
  };
  // EXPECT is used rather than ASSERT so that one accepted edit does not hide the cases after it;
  // the case text tells which one failed.
  for (const Case& c : cases) {
    const std::size_t before = doc_.Changes().size();
    EXPECT_FALSE(c.edit()) << c.what;
    EXPECT_EQ(doc_.Changes().size(), before) << c.what;
  }
  // BASE was loaded with widths 1 and 2, so index 2 in the cases above is the first one past the
  // end. Both rows must still be there.
  EXPECT_EQ(doc_.GetRowCount(Side::Base, L"BASE"), 2u);
}

TEST_F(LayoutDocTest, LoadingKeepsTheWidthsAsRowTextsAndTheStatesOfBothParts) {
  // The widths include a 0, which must survive as the row "0" rather than be dropped. FONTONLY has
  // no rows at all and still counts as a base layout, so the rows do not decide the state.
  fake_.layouts = {{L"MAIN", L"F", L"", {12, 0, 176}, {}},
                   {L"FONTONLY", L"F", L"", {}, {}},
                   {L"BOTH", L"F", L"G", {1}, {2, 3}},
                   {L"PURE", L"", L"G", {}, {5}}};
  load();
  std::vector<std::wstring> rows;
  for (std::size_t i = 0; i < doc_.GetRowCount(Side::Base, L"MAIN"); ++i) {
    std::wstring r;
    ASSERT_TRUE(doc_.GetRow(Side::Base, L"MAIN", i, r));
    rows.push_back(r);
  }
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"12", L"0", L"176"}));
  EXPECT_EQ(doc_.GetLayoutState(L"FONTONLY"), LAYOUT_STATE_BASE);
  EXPECT_EQ(doc_.GetLayoutState(L"BOTH"), LAYOUT_STATE_DELTA_ON_BASE);
  EXPECT_EQ(doc_.GetLayoutState(L"PURE"), LAYOUT_STATE_PURE_DELTA);
  EXPECT_EQ(doc_.GetLayoutState(L"NONE"), LAYOUT_STATE_NONE);
  // BOTH has one base row and two delta rows, so a count of 2 shows that the active side takes the
  // delta part where there is one.
  EXPECT_EQ(doc_.GetRowCount(Side::Active, L"BOTH"), 2u);
  EXPECT_EQ(doc_.GetEditLayer(L"BOTH"), Side::Delta);
  EXPECT_EQ(doc_.GetEditLayer(L"MAIN"), Side::Base);
  std::vector<std::wstring> names;
  // Only layouts with a delta part are listed for that side, so MAIN and FONTONLY are absent.
  doc_.GetLayoutNames(Side::Delta, names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"BOTH", L"PURE"}));
  std::wstring font;
  ASSERT_TRUE(doc_.GetFont(Side::Active, L"BOTH", font));
  EXPECT_EQ(font, L"G");
}

TEST_F(LayoutDocTest, DeletingTheDeltaPartKeepsTheBaseLayout) {
  fake_.layouts = {{L"BOTH", L"F", L"G", {1}, {2, 3}}};
  load();
  ASSERT_TRUE(doc_.DeleteLayout(Side::Delta, L"BOTH"));
  EXPECT_EQ(doc_.GetLayoutState(L"BOTH"), LAYOUT_STATE_BASE);
  // The record ends in true here, where the base part stays behind. A later test shows that a
  // delete of this kind is not passed on to the string editors.
  EXPECT_EQ(doc_.Changes().back(), (LayoutChange{17, Side::Delta, L"BOTH", L"", L"", true}));
}

TEST_F(LayoutDocTest, RenamingFollowsOnlyTheIdsWhoseWholeSegmentIsTheLayout) {
  fake_.layouts = {{L"MAIN", L"F", L"", {}, {}}};
  // Only the first ID has MAIN as its whole second segment. The others have a longer segment
  // starting with it, a longer one ending with it, and MAIN in the first place, so all three must
  // stay as they are.
  fake_.commonIds = {L"TXT_MAIN_OK", L"TXT_MAINMENU_OK", L"TXT_XMAIN_OK", L"MAIN_TXT_OK"};
  // The layout segment may also be the last one, with no underscore after it.
  fake_.ntIds = {L"TXT_MAIN"};
  load();
  ASSERT_TRUE(doc_.ModifyLayout(L"MAIN", Side::Base, 1, L"HOME"));
  EXPECT_EQ(doc_.GetCommonLabelIDs(),
            (std::vector<std::wstring>{L"TXT_HOME_OK", L"TXT_MAINMENU_OK", L"TXT_XMAIN_OK", L"MAIN_TXT_OK"}));
  EXPECT_EQ(doc_.GetNTLabelIDs(), (std::vector<std::wstring>{L"TXT_HOME"}));
  EXPECT_TRUE(doc_.HasLayout(L"HOME"));
  EXPECT_FALSE(doc_.HasLayout(L"MAIN"));
}

TEST_F(LayoutDocTest, AFailedLayoutReadLeavesTheDocumentEmpty) {
  fake_.layoutsFail = true;
  fake_.commonIds = {L"TXT_A_B"};
  EXPECT_FALSE(doc_.OnLoadDocument(&root_, kLayoutCateName));
  std::vector<std::wstring> names;
  EXPECT_EQ(doc_.GetLayoutNames(Side::Active, names), 0u);
  // The labels are still read after the layouts fail, so a false result from loading does not mean
  // that the ID lists are empty.
  EXPECT_EQ(doc_.GetCommonLabelIDs().size(), 1u);
}

// The mode is Delta only when the context can be read and names a delta folder. The third case has
// a folder but a failing read, and falls back to Base.
TEST_F(LayoutDocTest, TheEditModeFollowsTheGlobalProjectsDeltaFolder) {
  struct Case {
    std::wstring deltaFolder;
    bool fails;
    Side mode;
  };
  for (const Case& c :
       {Case{L"/sol/delta", false, Side::Delta}, Case{L"", false, Side::Base}, Case{L"/sol/delta", true, Side::Base}}) {
    fake_.deltaFolder = c.deltaFolder;
    fake_.contextFails = c.fails;
    // A new document per case keeps the mode of the previous one from carrying over.
    CXLangLayoutDocModel doc;
    doc.OnLoadDocument(&root_, kLayoutCateName);
    EXPECT_EQ(doc.GetEditMode(), c.mode) << c.fails;
  }
}

TEST_F(LayoutDocTest, TheConfirmationCountsBothListsAndShowsTenIdsOfEach) {
  fake_.layouts = {{L"L", L"F", L"", {}, {}}};
  // Twelve IDs belong to L, two more than the text shows. TXT_LX_1 is added to prove that a longer
  // name starting with L is not counted.
  for (int i = 0; i < 12; ++i) fake_.commonIds.push_back(L"TXT_L_" + std::to_wstring(i));
  fake_.commonIds.push_back(L"TXT_LX_1");
  load();
  std::wstring ids;
  // The count reports all 12 IDs, but only numbers 0 to 9 are listed in load order, and the dots
  // stand for the rest. A list with 0 items shows its count line alone.
  for (int i = 0; i < 10; ++i) ids += L"TXT_L_" + std::to_wstring(i) + L"\n";
  EXPECT_EQ(LayoutConfirmText(doc_, L"L"),
            L"Layout: L\n\n0 items in [No Translation] String Table.\n\n12 items in [Common] String Table.\n" + ids +
                L"......\n\n\nAre you sure to modify them all?\n");
  // A layout that does not exist gives an empty text, not a question about 0 items.
  EXPECT_EQ(LayoutConfirmText(doc_, L"NONE"), L"");
}

// ---- save ----

class LayoutRecordingEditor : public ILangEditor {
 public:
  // The editor registers itself here and leaves the registry in its destructor, so it can be
  // reached by a save just as long as the test's local variable lives.
  explicit LayoutRecordingEditor(std::wstring category) : category_(std::move(category)) {
    LangEditorRegistry::Add(this);
  }
  ~LayoutRecordingEditor() override { LangEditorRegistry::Remove(this); }
  // The category is the one field filled in, as it decides whether a save reaches this editor.
  LangEditorInfo EditorInfo() const override {
    LangEditorInfo info;
    info.category = category_;
    return info;
  }
  // Keeps the common list and ignores the other one. It reports success each time, so these tests
  // do not cover an editor that refuses changes.
  bool ApplyChanges(const LangChangeList& common, const LangChangeList&) override {
    received.push_back(common);
    return true;
  }
  void ReloadActiveThemeList() override {}
  // One entry per call, so its size tells how many times an editor was notified, not how many
  // changes it got.
  std::vector<LangChangeList> received;

 private:
  std::wstring category_;
};

TEST_F(LayoutDocTest, AnUnmodifiedDocumentSendsNothing) {
  load();
  // Loading sends requests of its own; they are cleared so that the check below sees only what the
  // save sends.
  root_.sent.clear();
  EXPECT_TRUE(doc_.OnSaveDocument());
  EXPECT_TRUE(root_.sent.empty());
}

TEST_F(LayoutDocTest, AFailedSyncKeepsTheChangesAndPushesNothing) {
  LayoutRecordingEditor own(kLayoutCateName);
  load();
  ASSERT_TRUE(doc_.AddLayout(Side::Base, {L"L", L"F"}));
  // Set after loading and editing, so that the sync is the first step to fail. The save request
  // must then not go out, and the change must stay recorded for another attempt.
  fake_.syncFails = true;
  EXPECT_FALSE(doc_.OnSaveDocument());
  EXPECT_EQ(doc_.Changes().size(), 1u);
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_TRUE(own.received.empty());
  EXPECT_EQ(FakeLayoutModel::saves(root_), (std::vector<std::uint32_t>{FakeLayoutModel::kSync}));
}

TEST_F(LayoutDocTest, ARetryAfterASyncThatWentThroughSendsOnlyTheSave) {
  load();
  ASSERT_TRUE(doc_.AddLayout(Side::Base, {L"L", L"F"}));
  fake_.saveFails = true;
  EXPECT_FALSE(doc_.OnSaveDocument());
  fake_.saveFails = false;
  EXPECT_TRUE(doc_.OnSaveDocument());
  // The sent list is not cleared between the two attempts. It holds the sync and the failed save
  // of the first, then the save of the second, so the document must remember that its sync went
  // through.
  EXPECT_EQ(FakeLayoutModel::saves(root_), (std::vector<std::uint32_t>{FakeLayoutModel::kSync, FakeLayoutModel::kSave,
                                                                       FakeLayoutModel::kSave}));
}

TEST_F(LayoutDocTest, ASaveSyncsThenSavesAndReachesOnlyTheEditorsOfThatCategory) {
  LayoutRecordingEditor own(kLayoutCateName);
  // Registered at the same time under another category, to show that the push is filtered and not
  // sent to all editors.
  LayoutRecordingEditor other(L"\\Solution\\default\\ap1\\lang");
  load();
  ASSERT_TRUE(doc_.AddLayout(Side::Base, {L"L", L"F"}));
  ASSERT_TRUE(doc_.ModifyLayout(L"L", Side::Base, 1, L"M"));
  EXPECT_TRUE(doc_.OnSaveDocument());
  EXPECT_EQ(FakeLayoutModel::saves(root_),
            (std::vector<std::uint32_t>{FakeLayoutModel::kSync, FakeLayoutModel::kSave}));
  // Two edits arrive in a single call, in the order they were made: index 0 is the added layout,
  // index 1 the rename from L to M.
  ASSERT_EQ(own.received.size(), 1u);
  EXPECT_EQ(own.received[0].at(1), (LangChange{18, L"L", L"M", Side::Base}));
  EXPECT_TRUE(other.received.empty());
  // The changes are dropped only after a complete save, so saving again would not push them twice.
  EXPECT_TRUE(doc_.Changes().empty());
  EXPECT_FALSE(doc_.IsModified());
}

TEST_F(LayoutDocTest, TheEditorsHearOfADeleteOnlyWhenTheLayoutsStringsGo) {
  LayoutRecordingEditor own(kLayoutCateName);
  // BOTH keeps its base part when the delta part is deleted, so its strings are still needed. PURE
  // has nothing but a delta part and disappears with it.
  fake_.layouts = {{L"BOTH", L"F", L"G", {1}, {2}}, {L"PURE", L"", L"G", {}, {5}}};
  load();
  ASSERT_TRUE(doc_.DeleteLayout(Side::Delta, L"BOTH"));
  ASSERT_TRUE(doc_.DeleteLayout(Side::Delta, L"PURE"));
  ASSERT_TRUE(doc_.OnSaveDocument());
  ASSERT_EQ(own.received.size(), 1u);
  // Both deletes were saved, but the editor gets just the one for PURE.
  EXPECT_EQ(own.received[0], (LangChangeList{{17, L"PURE", L"", Side::Delta}}));
}

// ---- template images ----

class LayoutTemplateTest : public ::testing::Test {
 protected:
  // The folder must exist before a template can be written. It lies under the temporary directory,
  // because scope_ is constructed before SetUp runs.
  void SetUp() override { plat::createDirectories(LayoutTemplateDir()); }

  // A 3-frame 50 x 20 GIF: frame 0 coded by column, frame 1 by row.
  std::vector<VktImage> frames() const {
    std::vector<VktImage> out(3);
    for (int f = 0; f < 3; ++f) {
      out[f].Create(50, 20);
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 50; ++x) {
          // The values stay within a byte: at most 49 * 5 = 245 in frame 0 and 19 * 12 = 228 in
          // frame 1, while frame 2 is a checkerboard of 0 and 255. With 50, 20 and 2 colours, the
          // frames fit a GIF palette of 256 without loss.
          const int v = f == 0 ? x * 5 : f == 1 ? y * 12 : (x + y) % 2 * 255;
          // Green is 0, 40 or 80 by frame, so a frame in the wrong place shows up even where the
          // red values agree.
          out[f].SetPixelColor(x, y, VktRgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(f * 40), 7});
        }
      }
    }
    return out;
  }
  std::wstring writeGif(const std::wstring& name) const {
    std::string bytes;
    // The delays differ so that a test can tell whether each one stayed with its frame. EXPECT is
    // needed here because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(VktImage::EncodeGifFrames(frames(), {10, 20, 30}, bytes));
    return dir_.write(name, bytes);
  }

  vkt_test::TempDir dir_;
  // Declared after dir_ because it is initialised from that directory's path.
  vkt_test::ProgramDirScope scope_{dir_.path()};
};

TEST_F(LayoutTemplateTest, EveryFrameIsResampledTo143ByNearestPixelInOrder) {
  const std::wstring source = writeGif(L"src.gif");
  const std::wstring target = LayoutTemplatePath(L"L");
  ASSERT_TRUE(ConvertLayoutTemplate(source, target).ok());
  VktImage out;
  ASSERT_TRUE(out.Decode(target, VKT_IMAGE_FORMAT_GIF));
  ASSERT_EQ(out.GetFrameCount(), 3u);
  const std::vector<VktImage> src = frames();
  for (std::uint32_t f = 0; f < 3; ++f) {
    VktImage frame;
    ASSERT_TRUE(out.GetFrame(f, frame));
    EXPECT_EQ(frame.GetWidth(), 143u);
    EXPECT_EQ(frame.GetHeight(), 143u);
    // The last target pixel maps to the last source pixel: 142 * 50 / 143 is 49 and 142 * 20 / 143
    // is 19 in whole numbers.
    EXPECT_EQ(frame.GetPixelColor(142, 142), src[f].GetPixelColor(49, 19)) << f;
    EXPECT_EQ(frame.GetPixelColor(0, 0), src[f].GetPixelColor(0, 0)) << f;
    // Collects the colours of the source frame. Nearest-pixel sampling can only repeat these,
    // while blending neighbours would create new ones, most plainly in the checkerboard frame.
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 50; ++x) {
        const VktRgb c = src[f].GetPixelColor(x, y);
        colours.insert({c.r, c.g, c.b});
      }
    for (int y = 0; y < 143; ++y)
      for (int x = 0; x < 143; ++x) {
        const VktRgb c = frame.GetPixelColor(x, y);
        // ASSERT stops at the first wrong pixel; a frame has 143 * 143 = 20449 of them, and a bad
        // one could otherwise flood the log.
        ASSERT_TRUE(colours.count({c.r, c.g, c.b})) << f << " " << x << "," << y;
      }
    // Gives 10, 20 and 30, the delays written by writeGif.
    EXPECT_EQ(out.GetFrameDelay(f), static_cast<int>(10 * (f + 1)));
  }
}

TEST_F(LayoutTemplateTest, EachFailingStepHasItsOwnMessageInEachDialog) {
  // The name says GIF but the bytes begin with the PNG signature, so the file is found and then
  // fails in decoding.
  const std::wstring png = dir_.write(L"pic.gif", std::string("\x89PNG\r\n\x1a\n....", 12));
  const std::wstring good = writeGif(L"src.gif");
  const std::wstring missing = dir_.file(L"none.gif");
  // The source is good in this case and the target's folder does not exist, so the failure comes
  // from the target side.
  const std::wstring noFolder = dir_.file(L"nofolder/L.gif");
  struct Case {
    std::wstring source, target;
    std::wstring manager, editor;
  };
  // The two dialogs word only the last failure differently; for the source errors both show the
  // same text.
  const Case cases[] = {
      {png, LayoutTemplatePath(L"L"), L"Decode file " + png + L" fail!", L"Decode file " + png + L" fail!"},
      {missing, LayoutTemplatePath(L"L"), L"Cannot find file " + missing, L"Cannot find file " + missing},
      {good, noFolder, L"No such file or directory: " + noFolder, L"Cannot find file " + noFolder},
  };
  for (const Case& c : cases) {
    const TemplateResult r = ConvertLayoutTemplate(c.source, c.target);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(TemplateFailureText(r, c.source, c.target, false), c.manager);
    EXPECT_EQ(TemplateFailureText(r, c.source, c.target, true), c.editor);
  }
  // The first two cases aim at this path, so a failed conversion must not leave a file there.
  EXPECT_FALSE(plat::exists(LayoutTemplatePath(L"L")));
}

}  // namespace
