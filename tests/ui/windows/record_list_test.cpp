// The tree-list control, the record list and the editable grid under an X
// server.
#include "control_test_frame.h"
#include "menu_choice.h"
#include "ui/controls/cus_tree_list_ctrl.h"
#include "ui/controls/delta_tree_list.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/commands.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::MenuChoice;

// Gives every test a shown `frame` from the base fixture as the parent of the control under test.
// Events the controls send travel up to that frame, so a test listens by binding on it, as the
// owner of the control would. The tests mostly call the controls' handlers directly instead of
// moving a pointer.
class RecordListTest : public vkt_test::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // A skip raised in the base SetUp only returns from that call, so this override has to stop by
    // itself before it touches `frame`.
    if (IsSkipped()) return;
    frame->Bind(EVT_DELTALIST_SELCHANGE, [this](DeltaListEvent& e) { selChanges.push_back(e.name.ToStdWstring()); });
    frame->Show();
  }
  // Names from the selection events in the order they arrived, folders included.
  std::vector<std::wstring> selChanges;
};

// Joins the first-column texts of the direct children in sibling order, without descending, so one
// string comparison checks both content and order. A parent without children gives an empty
// string.
std::string childTexts(CCusTreeListCtrl* t, const wxTreeListItem& parent) {
  std::string out;
  for (wxTreeListItem c = t->GetFirstChild(parent); c.IsOk(); c = t->GetNextSibling(c)) {
    if (!out.empty()) out += ",";
    out += t->GetItemText(c).utf8_string();
  }
  return out;
}

TEST_F(RecordListTest, SortedInsertAndTheDragAnswers) {
  auto* t = new CCusTreeListCtrl(frame, 1510, wxTL_MULTIPLE);
  t->AppendColumn("Item");
  const wxTreeListItem top = t->AppendItem(t->GetRootItem(), "top");
  t->InsertItemSorted("ABC", top, 1);
  t->InsertItemSorted("Aa", top, 1);
  t->InsertItemSorted("b", top, 1);
  EXPECT_TRUE(t->InsertItemSorted("abc", top, 2).IsOk());
  // The order ignores case: "Aa" precedes "ABC", which a plain byte comparison would turn round.
  // "abc", inserted last and with mode 2, lands before "ABC", its equal apart from case.
  EXPECT_EQ(childTexts(t, top), "Aa,abc,ABC,b");
  // Mode 0 appends without sorting: "0first" would lead a sorted list but ends up last. An unknown
  // mode such as 8 inserts nothing and answers an invalid item.
  EXPECT_TRUE(t->InsertItemSorted("0first", top, 0).IsOk());
  EXPECT_EQ(childTexts(t, top), "Aa,abc,ABC,b,0first");
  EXPECT_FALSE(t->InsertItemSorted("none", top, 8).IsOk());

  const wxTreeListItem second = t->AppendItem(t->GetRootItem(), "second");
  EXPECT_EQ(t->GetItemDepth(top), 1);
  const wxTreeListItem aa = t->GetFirstChild(top);
  EXPECT_EQ(t->GetItemDepth(aa), 2);
  EXPECT_FALSE(t->CanDropOn(aa));
  EXPECT_TRUE(t->CanDropOn(second));
  // The previous item follows the tree from top to bottom: before a first child comes its parent,
  // and before `second` comes the last child of `top`, not `top` itself.
  EXPECT_EQ(t->GetPrevTreeItem(aa), top);
  EXPECT_EQ(t->GetPrevTreeItem(second), t->GetLastChild(top));

  // With wxTL_MULTIPLE, Select adds to the selection, so the drag answer is asked with one, then
  // three, then four items selected.
  t->Select(aa);
  EXPECT_TRUE(t->CanBeginDrag());
  t->Select(t->GetNextSibling(aa));
  t->Select(second);
  EXPECT_FALSE(t->CanBeginDrag());  // exactly three
  t->Select(top);
  EXPECT_TRUE(t->CanBeginDrag());

  // The count proves that the handler ran; without it, the target check inside would pass
  // unnoticed if no event came.
  int drops = 0;
  frame->Bind(EVT_TREELIST_DROP, [&](TreeListEvent& e) {
    ++drops;
    EXPECT_EQ(e.target, second);
  });
  t->NotifyDrop(second);
  EXPECT_EQ(drops, 1);
}

TEST_F(RecordListTest, SettingMenuCommandsReachTheParentOnlyWithASelection) {
  auto* t = new CCusTreeListCtrl(frame, 1510, wxTL_MULTIPLE);
  t->AppendColumn("Item");
  const wxTreeListItem item = t->AppendItem(t->GetRootItem(), "item");
  std::vector<int> got;
  frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { got.push_back(e.GetId()); });
  // Sends the command to the control itself, as its own menu would, so it reaches the frame only
  // if the control lets it go on.
  auto menu = [&](int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(t);
    t->GetEventHandler()->ProcessEvent(e);
  };
  menu(menuIdOfCommand(32955));
  EXPECT_TRUE(got.empty());
  t->Select(item);
  // The commands go in as menu ids, while the frame's record is compared with the plain command
  // numbers, in the order of the array.
  for (int id : CCusTreeListCtrl::kForwardedCommands) menu(menuIdOfCommand(id));
  EXPECT_EQ(got, std::vector<int>(std::begin(CCusTreeListCtrl::kForwardedCommands),
                                  std::end(CCusTreeListCtrl::kForwardedCommands)));
}

TEST_F(RecordListTest, LoadStatesFoldersAndSelection) {
  auto* list = new CDeltaTreeList(frame);
  list->SetStudioFlag(false);
  list->SetTitle("IMAGE");
  list->LoadItems({{L"IMAGE\\1. System\\logo", 3},
                   {L"2. Predefine\\boot", 1},
                   {L"Animals\\cat", 5},
                   {L"Animals\\dog", 1},
                   {L"plain", 6}});
  CCusTreeListCtrl* t = list->GetTreeCtrl();
  const wxTreeListItem image = list->FindItem("IMAGE", true);
  const wxTreeListItem system = list->FindItem("1. System", true);
  ASSERT_TRUE(image.IsOk());
  ASSERT_TRUE(system.IsOk());
  EXPECT_FALSE(t->IsExpanded(image));
  EXPECT_FALSE(t->IsExpanded(system));
  EXPECT_EQ(list->GetImage(image), REC_IMAGE_FOLDER);
  EXPECT_EQ(list->GetItemState("logo"), 3);
  wxString path;
  EXPECT_TRUE(list->GetItemPath("logo", path));
  EXPECT_EQ(path, "IMAGE\\1. System\\logo");
  // Folders count as well as records: the five paths name five records and four folders, nine in
  // all, and the expected total is one above that.
  EXPECT_EQ(list->GetItemCount(), 10);

  EXPECT_EQ(list->GetItemState("missing"), 8);
  EXPECT_TRUE(list->SetItemState("plain", 2));
  // The state read back need not be the number passed in: "plain", loaded as 6 and set to 2,
  // answers 1.
  EXPECT_EQ(list->GetItemState("plain"), 1);
  EXPECT_FALSE(list->SetItemState("missing", 2));

  EXPECT_TRUE(list->DeleteItem("boot"));  // a fixed heading stays
  EXPECT_TRUE(list->FindItem("2. Predefine", true).IsOk());
  EXPECT_TRUE(list->DeleteItem("cat"));
  EXPECT_TRUE(list->DeleteItem("dog"));  // another folder goes with its last record
  EXPECT_FALSE(list->FindItem("Animals", true).IsOk());
  EXPECT_FALSE(list->DeleteItem("dog"));

  // A selected folder and a leaf inside it: each name once, in name order.
  list->AddItem("zeta", "IMAGE\\1. System\\logo", false);
  t->Select(system);
  t->Select(list->FindItem("logo", true));
  std::list<std::wstring> names;
  // "logo" is reached twice, through its folder and by itself, and must still come once. "zeta"
  // comes only through the folder, which shows that AddItem put it beside the record whose path it
  // was given.
  list->GetSelectedItems(names, true);
  EXPECT_EQ(names, (std::list<std::wstring>{L"logo", L"zeta"}));
}

// Each row keeps its image and "*" as one state: the mark follows the
// state, a name just added counts as changed, a sorted rename keeps the
// record state (plain) and leaves the mark to the owner.
TEST_F(RecordListTest, EachRowKeepsItsImageAndChangeMarkAsOneState) {
  auto* list = new CDeltaTreeList(frame);
  list->SetStudioFlag(false);
  list->SetTitle("IMAGE");
  list->LoadItems({{L"Icons\\logo", REC_IMAGE_DELTA_ON_BASE_CROSSED}, {L"Icons\\bell", REC_IMAGE_BASE}});
  CCusTreeListCtrl* t = list->GetTreeCtrl();
  // Looks the row up by name on each call, so the answer stays right after a rename or an
  // insertion.
  const auto state = [&](const wxString& name) { return list->GetRowState(list->FindItem(name, true)); };
  EXPECT_EQ(state("logo"), (DeltaRowState{REC_IMAGE_DELTA_ON_BASE_CROSSED, false}));
  // The row keeps the crossed image as it was loaded, while State() answers the uncrossed record
  // state behind it.
  EXPECT_EQ(state("logo").State(), REC_IMAGE_DELTA_ON_BASE);
  EXPECT_TRUE(state("Icons").IsFolder());
  EXPECT_EQ(list->GetRowState(wxTreeListItem()), (DeltaRowState{REC_IMAGE_MISSING, false}));

  ASSERT_TRUE(list->SetItemModified("logo", true));
  EXPECT_EQ(state("logo"), (DeltaRowState{REC_IMAGE_DELTA_ON_BASE_CROSSED, true}));
  EXPECT_EQ(t->GetItemText(list->FindItem("logo", true), 1), "*");
  // A new state keeps the mark.
  ASSERT_TRUE(list->SetItemState("logo", REC_IMAGE_PURE_DELTA));
  EXPECT_EQ(state("logo"), (DeltaRowState{REC_IMAGE_PURE_DELTA, true}));

  ASSERT_TRUE(list->AddItem("new", "Icons\\logo", false));
  // A row just added has no image yet, hence -1, but already carries the change mark.
  EXPECT_EQ(state("new"), (DeltaRowState{-1, true}));
  EXPECT_EQ(t->GetItemText(list->FindItem("new", true), 1), "*");

  // The record is given by its full path, the new name as the last part alone. The mark set
  // earlier on "logo" is not carried over to "emblem".
  ASSERT_TRUE(list->RenameItem("Icons\\logo", "emblem"));
  EXPECT_EQ(state("emblem"), (DeltaRowState{REC_IMAGE_PURE_DELTA, false}));

  ASSERT_TRUE(list->ClearModified());
  EXPECT_FALSE(state("new").modified);
  EXPECT_EQ(t->GetItemText(list->FindItem("new", true), 1), "");
  EXPECT_EQ(state("bell"), (DeltaRowState{REC_IMAGE_BASE, false}));
}

TEST_F(RecordListTest, ContextMenuByModeAndFolderClicks) {
  auto* list = new CDeltaTreeList(frame);
  MenuChoice popup;
  list->SetTitle("IMAGE");
  list->SetListMode(REC_MODE_ACTIVE);
  list->SetOwnerNodePath(L"\\Solution\\default\\ap1\\image\\logo");
  list->LoadItems({{L"Icons\\logo", 1}});

  // A right click on a folder still reports the selection to the owner, but opens no menu.
  list->HandleRightClick(list->FindItem("Icons", true));
  EXPECT_EQ(selChanges, (std::vector<std::wstring>{L"Icons"}));
  EXPECT_EQ(popup.menus, 0);

  list->HandleRightClick(list->FindItem("logo", true));
  ASSERT_EQ(popup.menus, 1);
  std::vector<std::wstring> texts;
  for (const auto& e : popup.shown) texts.push_back(e.text);
  // The labels carry "default", the part after "Solution" in the owner node path set above.
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Add default (On Default)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Delete default"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), L"Disable Base"), texts.end());

  // A base list titled "RS": "Single" enabled with no record, greyed with one.
  auto* rs = new CDeltaTreeList(frame);
  rs->SetTitle("RS");
  rs->SetListMode(REC_MODE_BASE);
  // Takes the first matching entry, so it relies on `popup.shown` holding the latest menu alone;
  // otherwise the enabled entry of the first menu would hide the greyed one of the second. A menu
  // lacking the entry answers false too.
  auto single = [&] {
    for (const auto& e : popup.shown) {
      if (e.command == ID_DELTALIST_ADD) return e.enabled;
    }
    return false;
  };
  rs->HandleRightClick(rs->GetRoot());
  EXPECT_TRUE(single());
  rs->LoadItems({{L"rs1", 1}});
  rs->HandleRightClick(rs->FindItem("rs1", true));
  EXPECT_FALSE(single());

  // Keys: Delete on a folder sends nothing, on a record its name.
  std::vector<std::wstring> deletes;
  frame->Bind(EVT_DELTALIST_DELETE, [&](DeltaListEvent& e) { deletes.push_back(e.name.ToStdWstring()); });
  list->SelectItem("Icons");
  list->HandleKeyDown(WXK_DELETE);
  list->SelectItem("logo");
  list->HandleKeyDown(WXK_DELETE);
  EXPECT_EQ(deletes, (std::vector<std::wstring>{L"logo"}));
  // The handler above merely notes names, so "logo" is still selected and the menu command sends a
  // second event by the same road as the key.
  list->HandleCommand(ID_DELTALIST_DELETE);
  EXPECT_EQ(deletes.size(), 2u);
}

TEST_F(RecordListTest, GridEditsOnASecondClickAndKeepsTheFirstCell) {
  auto* grid = new CGridList(frame, wxID_ANY);
  grid->SetSize(500, 300);
  grid->AppendColumn("Name", wxLIST_FORMAT_LEFT, 120);
  grid->AppendColumn("Value", wxLIST_FORMAT_LEFT, 120);
  for (int r = 0; r < 3; ++r) {
    grid->InsertItem(r, wxString::Format("row%d", r));
    grid->SetItem(r, 1, wxString::Format("v%d", r));
  }
  // The grid asks for an edit through this event and leaves opening the editor to its owner. The
  // first click on (1, 1) makes it the current cell, and the second on the same cell sends the
  // request.
  std::vector<std::pair<int, int>> begins;
  frame->Bind(EVT_GRIDLIST_BEGIN_EDIT, [&](GridListEvent& e) { begins.push_back({e.row, e.column}); });
  grid->HandleLeftDown(1, 1, false, true);
  EXPECT_TRUE(begins.empty());
  grid->HandleLeftDown(1, 1, false, true);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0], std::make_pair(1, 1));
  grid->HandleLeftDown(2, 0, false, true);  // another row: no edit
  EXPECT_EQ(begins.size(), 1u);

  // The mouse reaches the grid through its body window: a click on a cell
  // becomes the current cell.
  wxRect cell;
  ASSERT_TRUE(grid->GetSubItemRect(0, 1, cell));
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  // The cell rectangle is relative to the grid, while a mouse event counts from the window that
  // receives it, so the body window's offset is taken off. The extra 3 pixels put the point inside
  // the cell instead of on its corner.
  down.SetPosition(cell.GetPosition() - grid->GetBodyWindow()->GetPosition() + wxPoint(3, 3));
  grid->GetBodyWindow()->GetEventHandler()->ProcessEvent(down);
  int cur[2] = {-1, -1};
  EXPECT_EQ(grid->GetCurCell(cur), 0);
  EXPECT_EQ(cur[1], 1);

  ASSERT_TRUE(grid->EditSubItemEx(1, 1, 0));
  grid->GetEditor()->ChangeValue("typed");
  // Opening a second cell without ending the first moves the editor window but keeps its text and
  // the cell the edit began in: EndEdit below still answers row 1, column 1.
  ASSERT_TRUE(grid->EditSubItemEx(2, 0, 0));  // the same editor moves
  EXPECT_EQ(grid->GetEditor()->GetValue(), "typed");
  wxString text;
  int row = -1, column = -1;
  // The result is the length of the text, 5 for "typed". With no edit open, as in the next call,
  // it is 0.
  EXPECT_EQ(grid->EndEdit(text, row, column), 5);
  EXPECT_EQ(text, "typed");
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(grid->EndEdit(text, row, column), 0);
  // The grid has two columns, so column 5 is refused.
  EXPECT_FALSE(grid->EditSubItemEx(1, 5, 0));

  wxArrayString choices;
  choices.Add("alpha");
  choices.Add("v1x");
  ASSERT_TRUE(grid->ComboSubItem(1, 1, choices));
  // No choice equals "v1", the text this cell was filled with; the one beginning with it, at index
  // 1, is preselected.
  EXPECT_EQ(grid->GetCombo()->GetSelection(), 1);
  // EndEdit closes the combo box as it does the text editor, answering 3 for the length of "v1x".
  EXPECT_EQ(grid->EndEdit(text, row, column), 3);
  EXPECT_EQ(text, "v1x");
}

}  // namespace
