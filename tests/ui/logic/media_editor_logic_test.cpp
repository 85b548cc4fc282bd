// The melody and image editor views' decisions without windows: the half
// shown, the compile-option checks, the resource folder of a chosen file, the
// zoom, the layouts, the delete and drop rules, the multiple option edit and
// the multiple add's scan, duplicates and result texts.
#include "ui/logic/media_editor_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

// Plain values go into the media decision functions and the returned states, rectangles, refusals
// and texts are compared with literal expectations. Where many inputs share one rule, a local Case
// table holds them and a loop runs the same call on each row. The two option tests need a real
// document, so OptionDoc fills a CXMediaDocModel first; units are then built from it, edited, and
// turned into a list of changes, in that order. The scan test is the one that touches the disk,
// through files written to a temporary folder.
TEST(MediaEditorLogic, EditModeByItemKindTabAndState) {
  struct Case {
    int itemKind, tab, state;
    std::optional<Side> mode;
  };
  // An empty optional means that neither half is offered for editing. The table expects it for a
  // disabled base record in the delta tab and for a tab of -1.
  const std::optional<Side> none;
  const Case cases[] = {
      {1, MEDIA_TAB_DEFAULT, MEDIA_STATE_BASE, Side::Base},
      {1, MEDIA_TAB_ACTIVE, MEDIA_STATE_PURE_DELTA, Side::Base},
      {2, MEDIA_TAB_DEFAULT, MEDIA_STATE_DELTA_ON_BASE, Side::Base},
      {2, MEDIA_TAB_DELTA, MEDIA_STATE_DISABLED_BASE, none},
      {2, MEDIA_TAB_DELTA, MEDIA_STATE_DELTA_ON_BASE, Side::Delta},
      {2, MEDIA_TAB_ACTIVE, MEDIA_STATE_BASE, Side::Base},
      {2, MEDIA_TAB_ACTIVE, MEDIA_STATE_DELTA_ON_BASE, Side::Delta},
      {2, MEDIA_TAB_ACTIVE, MEDIA_STATE_PURE_DELTA, Side::Delta},
      {2, -1, MEDIA_STATE_BASE, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MediaEditMode(c.itemKind, c.tab, c.state), c.mode) << c.itemKind << " " << c.tab << " " << c.state;
  }
}

TEST(MediaEditorLogic, DisabledBaseShowsAsOneInTheGroupsTab) {
  // The third state replaces the second under two conditions together: the tab is the delta one
  // and the third state is a disabled base. The next two calls break one condition each and get
  // the second state back.
  EXPECT_EQ(MediaListState(MEDIA_TAB_DELTA, MEDIA_STATE_DELTA_ON_BASE, MEDIA_STATE_DISABLED_BASE),
            MEDIA_STATE_DISABLED_BASE);
  EXPECT_EQ(MediaListState(MEDIA_TAB_DELTA, MEDIA_STATE_DELTA_OFF, MEDIA_STATE_DELTA_ON_BASE), MEDIA_STATE_DELTA_OFF);
  EXPECT_EQ(MediaListState(MEDIA_TAB_DEFAULT, MEDIA_STATE_BASE, MEDIA_STATE_DISABLED_BASE), MEDIA_STATE_BASE);
}

TEST(MediaEditorLogic, ChosenFileMustLieBesideTheRecordsFile) {
  const std::wstring media = L"/p/Common_Res/melody/";
  // The expected folder is that of the record's present file, with its closing slash. A record
  // without a file falls back to the media folder itself.
  EXPECT_EQ(MediaExpectedFolder(media, L"/p/Common_Res/melody/ring/a.mid"), L"/p/Common_Res/melody/ring/");
  EXPECT_EQ(MediaExpectedFolder(media, L"/p/Common_Res/melody/a.mid"), media);
  EXPECT_EQ(MediaExpectedFolder(media, L""), media);
  const std::wstring expected = L"/p/Common_Res/melody/ring/";
  // A refusal converts to false when the path is accepted, so no text has to be compared here.
  EXPECT_FALSE(MediaResourcePathRefusal(expected, L"/p/Common_Res/melody/ring/b.mid"));
  // Letter case is ignored and a deeper folder still counts as inside, so the check is a prefix
  // match without case and not a comparison of equal folders.
  EXPECT_FALSE(MediaResourcePathRefusal(expected, L"/P/common_res/MELODY/ring/deeper/b.mid"));
  // This file lies one level above "ring", inside the media folder but outside the expected one,
  // and that is enough for a refusal naming the expected folder.
  const MediaRefusal refused = MediaResourcePathRefusal(expected, L"/p/Common_Res/melody/b.mid");
  EXPECT_EQ(refused.text,
            L"It is not the correct resource folder, please select a valid path in the following folder:\n\n"
            L"/p/Common_Res/melody/ring/");
  EXPECT_EQ(refused.caption, L"Warning");
}

TEST(MediaEditorLogic, ZoomFitsThePreview) {
  struct Case {
    int width, height, fit;
    std::vector<std::wstring> entries;
    int shownWidth, shownHeight;
  };
  // The fit is a whole enlargement factor and sets how many percentages are listed: 8 lists 100 to
  // 800. A fit of 0 means the picture is too large at full size, so 50 is offered first and 500 x
  // 200 shows as 250 x 100. The 4 x 4 picture stops at 10, although eleven times its size is 44 x
  // 44, well below the 320 x 160 that the first row still fits; the factor therefore has an upper
  // bound.
  const Case cases[] = {
      {40, 20, 8, {L"100", L"200", L"300", L"400", L"500", L"600", L"700", L"800"}, 40, 20},
      {300, 100, 1, {L"100"}, 300, 100},
      {500, 200, 0, {L"50", L"100"}, 250, 100},
      {4, 4, 10, {}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(MediaZoomFit(c.width, c.height), c.fit);
    // A remembered selection of -1 stands for none and ends at entry 0.
    const MediaZoom z = MediaZoomOf(c.fit, c.width, c.height, -1);
    // The row with no entries leaves its list unchecked; it does not expect an empty list.
    if (!c.entries.empty()) {
      EXPECT_EQ(z.entries, c.entries);
    }
    EXPECT_EQ(z.selection, 0);
    EXPECT_EQ(z.width, c.shownWidth);
    EXPECT_EQ(z.height, c.shownHeight);
  }
  // Index 3 is the fourth entry, 400 percent, so a width of 4 becomes 16.
  EXPECT_EQ(MediaZoomOf(10, 4, 4, 3).width, 16) << "the remembered factor stays";
  // A fit of 2 lists two entries, so the remembered index 7 is pulled back to the last one, index
  // 1.
  EXPECT_EQ(MediaZoomOf(2, 4, 4, 7).selection, 1) << "bounded to the entries";
  // A picture without width or height has no factor; -1 keeps this apart from 0, which is a real
  // answer for a picture that is too large.
  EXPECT_EQ(MediaZoomFit(0, 0), -1);
  EXPECT_EQ(MediaZoomFit(10, 0), -1);

  // The wide preview depends on the size after zooming. 500 x 200 at 100 percent needs it, while
  // the same picture at 50 percent (250 x 100) and a 40 x 20 picture at 300 percent (120 x 60) do
  // not.
  const MediaZoomChoice full = MediaZoomChoose(L"100", 500, 200);
  EXPECT_TRUE(full.wide);
  EXPECT_EQ(full.width, 500);
  EXPECT_EQ(full.height, 200);
  EXPECT_FALSE(MediaZoomChoose(L"50", 500, 200).wide);
  EXPECT_FALSE(MediaZoomChoose(L"300", 40, 20).wide);
  EXPECT_EQ(MediaZoomChoose(L"300", 40, 20).width, 120);
}

TEST(MediaEditorLogic, LayoutsPlaceTheControlsAndNeverGoNegative) {
  const MediaLayout melody = MelodyLayout(700, 500, 60);
  // Rectangles read x, y, width, height. The tabs end at 35 + 455 = 490, ten pixels above the
  // given height of 500.
  EXPECT_EQ(melody.at(MC_TABS), (MediaRect{5, 35, 250, 455}));
  EXPECT_EQ(melody.at(MC_AVAIL), (MediaRect{285, 225, 145, 170}));
  EXPECT_EQ(melody.at(MC_ASSIGN), (MediaRect{435, 275, 40, 20}));
  EXPECT_EQ(melody.at(MC_ASSIGNED), (MediaRect{480, 225, 145, 200}));
  // 680 + 20 meets the given width of 700, the right edge that the wider button below has to keep.
  EXPECT_EQ(melody.at(MC_BROWSE), (MediaRect{680, 60, 20, 20}));
  // A wider File button keeps the right edge; the field gives it the room.
  const MediaLayout wideBrowse = MelodyLayout(700, 500, 60, 50);
  EXPECT_EQ(wideBrowse.at(MC_BROWSE), (MediaRect{650, 60, 50, 20}));
  // 330 + 315 ends at 645, which leaves five pixels before the button at 650.
  EXPECT_EQ(wideBrowse.at(MC_FILE), (MediaRect{330, 60, 315, 20}));
  EXPECT_EQ(melody.at(MC_RESULT), (MediaRect{375, 460, 250, 20}));

  const MediaLayout image = ImageLayout(1200, 600, 1204, 60);
  EXPECT_EQ(image.at(MC_TYPE), (MediaRect{330, 10, 440, 20}));
  EXPECT_EQ(image.at(MC_PREVIEW_GROUP), (MediaRect{779, 10, 400, 225}));
  EXPECT_EQ(image.at(MC_PREVIEW), (MediaRect{794, 70, 390, 210}));
  EXPECT_EQ(image.at(MC_ZOOM), (MediaRect{840, 30, 50, 20}));
  // The wide preview of a 600 x 300 picture (its window 607 x 307): a
  // preview column as high as the form on the right, moved 217 pixels left,
  // the fields 217 pixels narrower, the compile options beside the column
  // with their rows where the form has them.
  const MediaLayout wide = ImageWideLayout(1200, 752, 1204, 607, 307, 60);
  // The right edge is the fixed side: 577 + 607 = 1184 equals 794 + 390 of the normal form. The
  // shift of 217 is the extra width, 607 - 390.
  EXPECT_EQ(wide.at(MC_PREVIEW), (MediaRect{577, 70, 607, 307}));
  EXPECT_EQ(wide.at(MC_PREVIEW_GROUP), (MediaRect{562, 10, 617, 727}));
  // The field now ends at 553, nine pixels before the preview group at 562, the same gap as 770 to
  // 779 in the normal form.
  EXPECT_EQ(wide.at(MC_TYPE), (MediaRect{330, 10, 223, 20}));
  EXPECT_EQ(wide.at(MC_CO_GROUP), (MediaRect{255, 235, 298, 502}));
  EXPECT_EQ(wide.at(MC_AVAIL), (MediaRect{280, 285, 89, 367}));
  EXPECT_EQ(wide.at(MC_ASSIGNED), (MediaRect{419, 285, 89, 397}));
  const MediaLayout form = ImageLayout(1200, 752, 1204, 60);
  // The zoom box must not move when the view changes between the two layouts.
  EXPECT_EQ(wide.at(MC_ZOOM), form.at(MC_ZOOM));
  // Nothing of the compile options reaches under the preview column.
  for (const auto& [role, r] : wide) {
    // Controls above the option group are left out because some belong to the preview column. The
    // zoom box at x 840, for example, would break the bound although it is placed correctly.
    if (role == MC_PREVIEW || role == MC_PREVIEW_GROUP || r.y < form.at(MC_CO_GROUP).y) continue;
    EXPECT_LE(r.x + r.width, wide.at(MC_PREVIEW_GROUP).x) << role;
  }
  // Its least size keeps the option lists as wide as their column and the
  // picture in its column; the form's preview needs no more width.
  for (const auto& [picture, least] : {std::pair{MediaRect{0, 0, 607, 307}, MediaRect{0, 0, 1622, 397}},
                                       std::pair{MediaRect{0, 0, 247, 327}, MediaRect{0, 0, 1405, 417}}}) {
    const MediaGrowth need = ImageWideLeast(picture.width, picture.height);
    // The height is the picture's plus 90: 307 gives 397 and 327 gives 417. The width is 1015 plus
    // the picture's, but counted from at least 390, so 607 gives 1622 while 247 gives 390 + 1015 =
    // 1405.
    EXPECT_EQ(need.width, least.width);
    EXPECT_EQ(need.height, least.height);
    // The third argument stays four more than the first, as in the 1200 and 1204 of the calls
    // above.
    const MediaLayout atLeast = ImageWideLayout(need.width, need.height, need.width + 4, picture.width, picture.height, 60);
    // Equality and not a lower bound: a least width larger than needed would leave the lists wider
    // than the column and fail here.
    EXPECT_EQ(atLeast.at(MC_AVAIL).width, kMediaOptionColumn);
    EXPECT_EQ(atLeast.at(MC_ASSIGNED).width, kMediaOptionColumn);
    const MediaRect group = atLeast.at(MC_PREVIEW_GROUP), shown = atLeast.at(MC_PREVIEW);
    EXPECT_LE(shown.y + shown.height, group.y + group.height);
  }

  // The melody form's least height keeps both option lists high enough to
  // pick from and the statement's "-->" clear of "<<" above it (buttons
  // taller than the form's rows stand centred on them), and no more: a
  // pixel lower one of them fails. The form's 20-pixel rows need 445.
  EXPECT_EQ(MelodyLeastHeight(20), 445);
  for (const int field : {20, 34}) {
    // The part of a taller button that sticks out above and below its 20-pixel row when it is
    // centred: 0 for a height of 20, and 7 for 34.
    const int over = (field - 20) / 2;
    // Tells whether a form of height H is still usable, so that the same condition can be tried at
    // the least height and one pixel below it.
    auto fits = [&](int H) {
      const MediaLayout l = MelodyLayout(500, H, 60, 20, field);
      // Both neighbours stick out of their rows, so the overhang counts twice: with a height of 34
      // the arrow's row must start at least 14 pixels below the end of the unassign row. The
      // shorter of the two lists decides the other half of the condition.
      return std::min(l.at(MC_AVAIL).height, l.at(MC_ASSIGNED).height) >= kMediaOptionListLeast &&
             l.at(MC_ARROW).y - over >= l.at(MC_UNASSIGN).y + l.at(MC_UNASSIGN).height + over;
    };
    EXPECT_TRUE(fits(MelodyLeastHeight(field))) << field;
    // Without this a least height that is too generous would pass as well.
    EXPECT_FALSE(fits(MelodyLeastHeight(field) - 1)) << field;
  }

  // These sizes are smaller than the fixed margins, so a width or height found by plain
  // subtraction would drop below zero. Positions are not checked, only sizes.
  for (const MediaLayout& small :
       {MelodyLayout(100, 80, 60), ImageLayout(300, 100, 300, 60), ImageWideLayout(10, 10, 10, 600, 300, 60)}) {
    for (const auto& [role, r] : small) {
      EXPECT_GE(r.width, 0) << role;
      EXPECT_GE(r.height, 0) << role;
    }
  }
  // One role maps to a different control id in each kind, and the zoom box answers 0 for melodies,
  // so callers must be ready for a role without an id.
  EXPECT_EQ(MediaControlId(MediaKind::Melody, MC_STATEMENT), 1502);
  EXPECT_EQ(MediaControlId(MediaKind::Image, MC_STATEMENT), 1799);
  EXPECT_EQ(MediaControlId(MediaKind::Melody, MC_ZOOM), 0);
}

TEST(MediaEditorLogic, DeleteNamesAndQuestions) {
  // Without a file list the question ends after the count; the wording of that first line differs
  // between the two kinds.
  EXPECT_EQ(MediaDeleteQuestion(MediaKind::Melody, 3), L"Delete 3 ?");
  EXPECT_EQ(MediaDeleteQuestion(MediaKind::Image, 2), L"Delete the 2 item(s)?");
  // A customer project's delete names the files its customizations take.
  EXPECT_EQ(MediaDeleteQuestion(MediaKind::Image, 1, {L"/s/Gold/Common_Res/image/gold_logo.png"}),
            L"Delete the 1 item(s)?\n\nThis file of the customization is deleted with it, unless another record "
            L"still names it:\n/s/Gold/Common_Res/image/gold_logo.png");
  EXPECT_EQ(MediaDeleteQuestion(MediaKind::Melody, 2, {L"/s/a.mid", L"/s/b.mid"}),
            L"Delete 2 ?\n\nThese files of the customizations are deleted with them, unless another record still "
            L"names them:\n/s/a.mid\n/s/b.mid");
  const std::map<std::wstring, int> active = {{L"B", MEDIA_STATE_BASE},
                                              {L"D", MEDIA_STATE_DELTA_ON_BASE},
                                              {L"P", MEDIA_STATE_PURE_DELTA},
                                              {L"X", MEDIA_STATE_DISABLED_BASE}};
  // A name outside the map answers REC_IMAGE_MISSING, so the lookup has a result for any name it
  // is given.
  auto state = [&](const std::wstring& n) { return active.count(n) ? active.at(n) : REC_IMAGE_MISSING; };
  const std::vector<std::wstring> all = {L"B", L"D", L"P", L"X"};
  EXPECT_EQ(MediaActionNames(1, all, state), all);
  // In kind 2 the names are filtered by state: B and X are base records, enabled or disabled, and
  // drop out, while both sorts of delta record stay in their given order.
  EXPECT_EQ(MediaActionNames(2, all, state), (std::vector<std::wstring>{L"D", L"P"}));
  EXPECT_TRUE(MediaActionNames(2, {L"B"}, state).empty()) << "base records only: nothing to delete";
}

TEST(MediaEditorLogic, DropRules) {
  struct Case {
    const char* what;
    int itemKind, tab, state;
    std::wstring target, draggedPath, targetPath;
    bool targetIsFolder;
    MediaDrop action;
    std::wstring message;
  };
  // Each refused row is built so that one rule explains it. The first two carry state 5, which the
  // "a pure delta" row moves in the Active tab, so the tab alone causes the refusal. "another
  // folder" differs from that row only in the first part of the target path. Refuse carries a
  // message for the user, while Ignore and Move leave it empty.
  const Case cases[] = {
      {"base list of a customer item", 2, MEDIA_TAB_DEFAULT, 5, L"B", L"1. System\\A", L"1. System\\B", false,
       MediaDrop::Refuse, L"Can not drag and drop on Base and Delta."},
      {"delta list", 2, MEDIA_TAB_DELTA, 5, L"B", L"1. System\\A", L"1. System\\B", false, MediaDrop::Refuse,
       L"Can not drag and drop on Base and Delta."},
      {"a base record in Active", 2, MEDIA_TAB_ACTIVE, 1, L"B", L"1. System\\A", L"1. System\\B", false,
       MediaDrop::Refuse, L"Can not drag and drop the record based on Base."},
      {"another folder", 2, MEDIA_TAB_ACTIVE, 5, L"B", L"1. System\\A", L"2. Predefine\\B", false, MediaDrop::Refuse,
       L"Can not drag and drop to different folder."},
      {"onto the root", 1, MEDIA_TAB_DEFAULT, 1, L"melody", L"1. System\\A", L"", false, MediaDrop::Ignore, L""},
      {"onto itself", 1, MEDIA_TAB_DEFAULT, 1, L"A", L"1. System\\A", L"1. System\\A", false, MediaDrop::Ignore, L""},
      {"onto a sub-folder", 1, MEDIA_TAB_DEFAULT, 1, L"sub", L"1. System\\A", L"1. System\\sub", true,
       MediaDrop::Ignore, L""},
      {"a pure delta", 2, MEDIA_TAB_ACTIVE, 5, L"B", L"1. System\\A", L"1. System\\B", false, MediaDrop::Move, L""},
      {"a base record", 1, MEDIA_TAB_DEFAULT, 1, L"B", L"1. System\\A", L"1. System\\B", false, MediaDrop::Move, L""},
  };
  for (const Case& c : cases) {
    // A fresh input for every row, so that no field set for one case can leak into the next.
    MediaDropInput in;
    in.itemKind = c.itemKind;
    in.tab = c.tab;
    in.title = L"MELODY";
    in.dragged = L"A";
    in.target = c.target;
    in.draggedState = c.state;
    in.draggedPath = c.draggedPath;
    in.targetPath = c.targetPath;
    in.targetIsFolder = c.targetIsFolder;
    const MediaDropOutcome out = MediaCheckDrop(in);
    EXPECT_EQ(out.action, c.action) << c.what;
    EXPECT_EQ(out.message, c.message) << c.what;
  }
}

// Records A, B, C with options: base lists in both kinds, delta lists in
// kind 2 only.
struct OptionDoc {
  CXMediaDocModel doc{MediaKind::Melody};
  explicit OptionDoc(int itemKind) {
    // The second part of the path carries the kind: "default" for kind 1 and a customer name such
    // as "Gold" for kind 2.
    doc.Open(itemKind == 1 ? L"\\Solution\\default\\Common\\melody\\m" : L"\\Solution\\Gold\\Common\\melody\\m");
    for (const wchar_t* id : {L"A", L"B", L"C"}) {
      MediaRecordData d;
      d.id = id;
      d.file = std::wstring(L"/r/melody/") + id + L".mid";
      d.type = 1;
      // EXPECT and not ASSERT, because a fatal assertion returns from the function and GoogleTest
      // does not allow it in a constructor.
      EXPECT_TRUE(doc.AddRecord(Side::Base, d));
      if (itemKind == 2) {
        // The same data goes in again under the same id, so in kind 2 each record exists on both
        // sides and an option can be given to either half separately.
        EXPECT_TRUE(doc.AddRecord(Side::Delta, d));
      }
    }
  }
  // The option goes to one half and the other half of the record stays without it. The state table
  // below depends on this to tell base only, delta only and both apart.
  void base(const std::wstring& id, const std::wstring& option) {
    EXPECT_TRUE(doc.UpdateRecord(id, Side::Base, 7, option));
  }
  void delta(const std::wstring& id, const std::wstring& option) {
    EXPECT_TRUE(doc.UpdateRecord(id, Side::Delta, 7, option));
  }
};

TEST(MediaEditorLogic, MultipleOptionStates) {
  const std::deque<std::wstring> ids = {L"A", L"B", L"C"};
  struct Case {
    const char* what;
    int itemKind;
    std::vector<std::pair<std::wstring, bool>> holders;  // id, in the base list
    int state;
  };
  // In kind 2 the states come in threes: 0 to 2 when every record has the option, 3 to 5 when some
  // have it, and 6 for none. Within a group the order is delta only, base only, both. A record
  // counts as a holder through either list, so A and C in base with B in delta is "every, both",
  // state 2. Kind 1 has no delta half and uses 0, 3 and 6.
  const Case cases[] = {
      {"kind 1 every", 1, {{L"A", true}, {L"B", true}, {L"C", true}}, 0},
      {"kind 1 some", 1, {{L"A", true}}, 3},
      {"kind 1 none", 1, {}, 6},
      {"kind 2 every, delta only", 2, {{L"A", false}, {L"B", false}, {L"C", false}}, 0},
      {"kind 2 every, base only", 2, {{L"A", true}, {L"B", true}, {L"C", true}}, 1},
      {"kind 2 every, both", 2, {{L"A", true}, {L"B", false}, {L"C", true}}, 2},
      {"kind 2 some, delta only", 2, {{L"A", false}}, 3},
      {"kind 2 some, base only", 2, {{L"B", true}}, 4},
      {"kind 2 some, both", 2, {{L"A", true}, {L"B", false}}, 5},
      {"kind 2 none", 2, {}, 6},
  };
  for (const Case& c : cases) {
    OptionDoc d(c.itemKind);
    for (const auto& [id, inBase] : c.holders) inBase ? d.base(id, L"OPT") : d.delta(id, L"OPT");
    MultiCOUnitMap units;
    // OTHER is offered but never held, and in the "none" rows OPT is too; the offered names alone
    // must be enough to create a unit.
    ASSERT_TRUE(MediaBuildMultiCOUnits(d.doc, {L"OPT", L"OTHER"}, ids, nullptr, units)) << c.what;
    // A fatal check, since the next lines go through the unit's pointer and must not run when the
    // unit is missing.
    ASSERT_EQ(units.count(L"OPT"), 1u) << c.what;
    EXPECT_EQ(units[L"OPT"]->state, c.state) << c.what;
    // A newly built unit has action 2 whatever its state; the next test overwrites it with 1 and 0
    // to request changes.
    EXPECT_EQ(units[L"OPT"]->action, 2) << c.what;
  }
  OptionDoc d(1);
  MultiCOUnitMap units;
  // One unknown id makes the whole build fail and leaves the map empty, although A alone could
  // have been read.
  EXPECT_FALSE(MediaBuildMultiCOUnits(d.doc, {L"OPT"}, {L"A", L"GONE"}, nullptr, units)) << "a missing record";
  EXPECT_TRUE(units.empty());
}

TEST(MediaEditorLogic, MultipleOptionChanges) {
  const std::deque<std::wstring> ids = {L"A", L"B"};
  // Kind 2: A holds BASEOPT in its base list only, B holds it in its delta.
  OptionDoc d(2);
  d.base(L"A", L"BASEOPT");
  d.delta(L"B", L"BASEOPT");
  MultiCOUnitMap units;
  // Only NEW is passed in, yet the map also holds BASEOPT afterwards, because options found on the
  // records are added to the offered ones.
  ASSERT_TRUE(MediaBuildMultiCOUnits(d.doc, {L"NEW"}, ids, nullptr, units));
  // With the last argument true the action decides and not the state: 1 removes the option and 0
  // adds it.
  units[L"BASEOPT"]->action = 1;
  units[L"NEW"]->action = 0;
  // The removal reaches B alone, since A has BASEOPT in its base list. NEW is held by neither
  // record and gives two additions. The list runs option by option, and by id within an option.
  EXPECT_EQ(MediaMultiCOChanges(d.doc, units, ids, true),
            (std::vector<MediaOptionChange>{{L"B", MEDIA_FIELD_REMOVE_OPTION, L"BASEOPT"},
                                            {L"A", MEDIA_FIELD_ADD_OPTION, L"NEW"},
                                            {L"B", MEDIA_FIELD_ADD_OPTION, L"NEW"}}))
      << "an option held only in a base list stays";

  // Without " Keep Original": state 6 removes, any other state assigns.
  OptionDoc k(1);
  k.base(L"A", L"HALF");
  MultiCOUnitMap plain;
  ASSERT_TRUE(MediaBuildMultiCOUnits(k.doc, {L"NONE"}, ids, nullptr, plain));
  plain[L"NONE"]->state = 6;
  // HALF is held by A only, so its state is 3 and it is assigned; A has it already, which leaves
  // one change for B. NONE is to be removed, but no record holds it, so it adds nothing.
  EXPECT_EQ(MediaMultiCOChanges(k.doc, plain, ids, false),
            (std::vector<MediaOptionChange>{{L"B", MEDIA_FIELD_ADD_OPTION, L"HALF"}}));
  bool missing = false;
  // The returned changes are dropped on purpose; the optional last pointer reports that an id was
  // not found in the document.
  MediaMultiCOChanges(k.doc, plain, {L"A", L"GONE"}, false, &missing);
  EXPECT_TRUE(missing);
}

TEST(MediaEditorLogic, MultipleAddScanAndResults) {
  // The file's extension is put in upper case and searched as plain text in the list, which is
  // used as it stands. "MP" is therefore found inside "*.MP3", while "BMP" is not found in
  // "*.bmp".
  EXPECT_TRUE(MediaExtensionQualifies(L"x.mp", L"*.BMP;*.MP3")) << "MP within MP3";
  EXPECT_TRUE(MediaExtensionQualifies(L"y.bmp", L"*.BMP;*.MP3"));
  EXPECT_FALSE(MediaExtensionQualifies(L"y.bmp", L"*.bmp;*.mp3")) << "a list in lower case offers nothing";
  EXPECT_FALSE(MediaExtensionQualifies(L"x.mp", L"*.bmp;*.mp3"));
  EXPECT_TRUE(MediaExtensionQualifies(L"BMP", L"*.BMP")) << "a name without a dot is its own extension";

  vkt_test::TempDir dir;
  const fs::path root = fs::path(plat::toUtf8(dir.path())) / "melody";
  fs::create_directories(root / "b");
  fs::create_directories(root / "a");
  // "b" is written before "a" so that the expected order cannot come from the order of creation.
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the scan.
  for (const char* f : {"b/ring.mp3", "a/ring.MP3", "a/notes.txt", "top.Mid.mp3"}) std::ofstream(root / f) << "x";
  std::vector<DeltaListRecord> entries;
  std::vector<_MULTIADD_UNIT> units;
  MediaScanFolder(plat::fromUtf8(root.string()), L"*.MID;*.MP3", entries, units);
  // Three of the four files count: the list has no TXT. Entries and units are filled in step, so
  // one index means the same file in both.
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(entries[0].name, L"a\\ring.MP3") << "sub-folders in name order";
  EXPECT_EQ(entries[1].name, L"b\\ring.mp3");
  EXPECT_EQ(entries[2].name, L"top.Mid.mp3");
  // The scan cuts at the first dot and keeps the letter case, unlike MediaIdFromFile, which cuts
  // at the last dot and returns upper case.
  EXPECT_EQ(units[2].id, L"top") << "up to the first dot";
  EXPECT_EQ(units[0].path, plat::fromUtf8((root / "a/ring.MP3").string()));
  EXPECT_EQ(units[0].name, L"ring.MP3");

  for (auto& u : units) u.selected = 1;
  // Both files are named ring in different folders, so their ids collide although their paths
  // differ.
  EXPECT_EQ(MediaDuplicateIds(units), (std::set<std::wstring>{L"ring"}));
  // Only selected units are compared, so clearing one of the pair settles the clash.
  units[1].selected = 0;
  EXPECT_TRUE(MediaDuplicateIds(units).empty());

  EXPECT_EQ(MediaResultText(kMediaSuccessHead, {}), L"Total successful items: 0\r\n");
  // The names are sorted, whatever order they come in, and each line ends with a carriage return
  // and a line feed.
  EXPECT_EQ(MediaResultText(kMediaErrorHead, {L"b", L"a"}), L"Total error items: 2\r\na\r\nb\r\n");
  // 200 names of 500 characters are 100000 characters before any line ends, well over the limit,
  // so the text must be cut. The closing notice is 17 characters long and has to fit inside the
  // limit too.
  const std::wstring many = MediaResultText(kMediaSuccessHead, std::vector<std::wstring>(200, std::wstring(500, L'x')));
  EXPECT_LE(many.size(), 65536u);
  EXPECT_EQ(many.substr(many.size() - 17), L"Too many items...");
}

}  // namespace
