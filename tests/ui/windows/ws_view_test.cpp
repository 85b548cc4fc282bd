// The workspace tree's context menus, drag and drop, filters and resource
// finder on a copy of the example behind a spying root.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "client/client.h"
#include "model/media/vkt_image_records.h"
#include "platform/text.h"
#include "ui/controls/find_res_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/find_dlg.h"
#include "real_input.h"
#include "spy_studio_fixture.h"
#include "support/solution_dir.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

class WsViewTest : public SpyStudioTest {
 protected:
  wxTreeItemId item(const std::wstring& path) { return tree()->GetItemByPath(path); }
  void insert(std::uint32_t level, std::uint32_t type, const std::wstring& path) {
    _VKT_NODE_INFO info{};
    info.level = level;
    info.cateType = type;
    plat::copyToField(info.fullName, 260, path);
    ASSERT_TRUE(tree()->InsertNode(info, 0)) << plat::toUtf8(path);
  }
};

// "label" for an item, "-label" for a greyed one, "[x] label" for a checked one.
std::vector<std::string> menuLines(wxMenu* menu) {
  std::vector<std::string> out;
  for (wxMenuItem* mi : menu->GetMenuItems()) {
    if (mi->IsSeparator()) continue;
    std::string line = mi->IsEnabled() ? "" : "-";
    if (mi->IsCheckable() && mi->IsChecked()) line += "[x] ";
    line += mi->GetItemLabelText().ToStdString();
    out.push_back(line);
    if (mi->GetSubMenu() != nullptr) {
      for (const auto& sub : menuLines(mi->GetSubMenu())) out.push_back("  " + sub);
    }
  }
  return out;
}

TEST_F(WsViewTest, ContextMenusOfTheExampleAreThoseOfTheirNodes) {
  openSpy();
  struct Case {
    std::wstring path;
    std::vector<std::string> lines;
  } cases[] = {
      {L"\\Solution\\system\\global", {"Setting ...", "Add Resource Category ...", "Rebuild this AP"}},
      {L"\\Solution\\system", {"Setting ..."}},
      {L"\\Solution\\default\\Common", {"Setting ...", "Add Resource Category ...", "-Delete", "Rebuild this AP"}},
      {L"\\Solution\\system\\global\\lang", {"New...", "String ID Manager..."}},
      {L"\\Solution\\system\\global\\lang\\CHINESE", {"Open", "Delete"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<wxMenu> menu(ws()->BuildPopupMenu(item(c.path)));
    ASSERT_TRUE(menu) << plat::toUtf8(c.path);
    EXPECT_EQ(menuLines(menu.get()), c.lines) << plat::toUtf8(c.path);
  }
}

// Edit > "Find Resource...": the name chosen in the finder and Enter select
// the item in the tree and open it, on each road a user takes to the name
// (the toolkit stopped telling of Enter once the names had been offered, so
// Enter did nothing; then a typed beginning, or the offered name Down
// highlighted, ended the finder with no item). Nothing on disk changes.
TEST_F(WsViewTest, TheFindResourceCommandSelectsAndOpensTheChosenItem) {
  openSpy();
  const fs::path folder = fs::path(plat::toUtf8(solution)).parent_path();
  const auto before = vkt_test::treeContents(plat::fromUtf8(folder.string()));
  const std::wstring global = L"\\Solution\\system\\global\\";
  // A name offered before "CHINESE" for the same beginning: Down, Down
  // passes it.
  insert(VKT_LEVEL_ITEM, VKT_CATE_LANG, global + L"lang\\CHAT");
  struct Road {
    const char* name;
    std::wstring item;  // below the global project
    wxString key;       // the item's name in the finder
    // Brings the finder's field, which has the keyboard, to the item's name.
    std::function<void(CFindResDlg&, const wxString&)> choose;
  };
  const Road roads[] = {
      {"the offered name clicked", L"lang\\ENGLISH", "ENGLISH   [String Table]",
       [](CFindResDlg& find, const wxString& name) {
         wxUIActionSimulator sim;
         sim.Text("ENG");
         pumpFor(300);
         // The names that go on from the typed text are offered below the field.
         const wxRect field = find.GetCombo()->GetScreenRect();
         sim.MouseMove(field.x + 30, field.GetBottom() + 14);
         pumpFor(50);
         sim.MouseClick();
         EXPECT_TRUE(pumpUntil([&] { return find.GetCombo()->GetValue() == name; }, 3000))
             << find.GetCombo()->GetValue();
       }},
      {"the Down key to the name", L"lang\\LANGUAGE_NT", "LANGUAGE_NT   [String Table]",
       [](CFindResDlg& find, const wxString& name) {
         wxUIActionSimulator sim;
         for (int i = 0; i < 20 && find.GetCombo()->GetValue() != name; ++i) {
           sim.Char(WXK_DOWN);
           pumpFor(80);
         }
         EXPECT_EQ(find.GetCombo()->GetValue(), name);
       }},
      {"the whole name typed", L"lang\\CHINESE", "CHINESE   [String Table]",
       [](CFindResDlg&, const wxString& name) {
         wxUIActionSimulator().Text(name.utf8_str());
         pumpFor(200);
       }},
      {"a beginning typed", L"menu\\main_menu", "main_menu   [Menu]",
       [](CFindResDlg&, const wxString&) {
         wxUIActionSimulator().Text("main");
         pumpFor(300);
       }},
      {"a beginning typed in other letters", L"plmn\\PLMN_00", "PLMN_00   [PLMN Table]",
       [](CFindResDlg&, const wxString&) {
         wxUIActionSimulator().Text("plmn");
         pumpFor(300);
       }},
      {"the second offered name taken with Down", L"lang\\CHINESE", "CHINESE   [String Table]",
       [](CFindResDlg& find, const wxString& name) {
         wxUIActionSimulator sim;
         sim.Text("ch");
         pumpFor(300);
         for (const char* expected : {"CHAT   [String Table]", "CHINESE   [String Table]"}) {
           sim.Char(WXK_DOWN);
           EXPECT_TRUE(pumpUntil([&] { return find.GetCombo()->GetValue() == expected; })) << find.GetCombo()->GetValue();
         }
         // Down and Up go round the names that go on from "ch".
         sim.Char(WXK_DOWN);
         EXPECT_TRUE(pumpUntil([&] { return find.GetCombo()->GetValue() == "CHAT   [String Table]"; }))
             << find.GetCombo()->GetValue();
         sim.Char(WXK_UP);
         EXPECT_TRUE(pumpUntil([&] { return find.GetCombo()->GetValue() == name; })) << find.GetCombo()->GetValue();
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    GetAPDocManager()->CloseDocuments(true);
    GetWorkspaceWnd()->GetTree()->SelectItem(GetWorkspaceWnd()->GetTree()->GetRootItem());
    bool shown = false;
    std::vector<std::wstring> offered;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      auto* find = dynamic_cast<CFindResDlg*>(&d);
      EXPECT_NE(find, nullptr);
      if (find == nullptr) return static_cast<int>(wxID_CANCEL);
      shown = true;
      for (unsigned i = 0; i < find->GetCombo()->GetCount(); ++i)
        offered.push_back(find->GetCombo()->GetString(i).ToStdWstring());
      return RunModalWith(*find, [&] {
        ASSERT_TRUE(FocusWindow(find->GetCombo()));
        road.choose(*find, road.key);
        wxUIActionSimulator().Char(WXK_RETURN);
      });
    });
    // From the main menu, as Edit > "Find Resource..." posts it.
    wxCommandEvent command(wxEVT_MENU, ID_FIND_RESOURCE);
    GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    ASSERT_TRUE(pumpUntil([&] { return shown; }, 5000));
    const std::wstring path = global + road.item;
    EXPECT_TRUE(pumpUntil([&] { return OpenDocOf(path) != nullptr; }, 5000)) << "not opened";
    EXPECT_NE(std::find(offered.begin(), offered.end(), road.key.ToStdWstring()), offered.end());
    const WSNodeRecord* selected = ws()->SelectedNode();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->nodePath, path);
  }
  EXPECT_TRUE(vkt_test::changedContents(before, vkt_test::treeContents(plat::fromUtf8(folder.string()))).empty());
}

// Edit > Find with "Workspace" as its scope: Find Next selects the next
// tree name that holds the text, and says so when there is none.
TEST_F(WsViewTest, FindInTheWorkspaceSelectsATreeNameOrSaysThereIsNone) {
  openSpy();
  GetMainFrame()->ShowFindDialog();
  CAPFindReplaceDialog* find = GetMainFrame()->GetFindDialog();
  ASSERT_NE(find, nullptr);
  find->GetScopeList()->SetSelection(CAPFindReplaceDialog::ScopeWorkspace);
  find->GetSearchUpBox()->SetValue(false);
  auto findNext = [&](const char* text) {
    boxes.clear();
    find->GetFindEdit()->SetValue(text);
    wxCommandEvent next(wxEVT_BUTTON, 1493);
    find->FindWindow(1493)->GetEventHandler()->ProcessEvent(next);
    pumpFor(50);
  };
  findNext("PLMN");
  const WSNodeRecord* selected = ws()->SelectedNode();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->cateType, VKT_CATE_PLMN) << plat::toUtf8(selected->nodePath);
  EXPECT_NE(plat::foldCase(selected->displayName).find(L"plmn"), std::wstring::npos);
  EXPECT_TRUE(boxes.empty());
  findNext("NoSuchName");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot find \"NoSuchName\".");
  find->Hide();
}

TEST_F(WsViewTest, AnImageFilterKeepsTheItemsOfItsKindAndAllBringsThemBack) {
  openSpy();
  const std::wstring category = L"\\Solution\\default\\Common\\image";
  const auto all = tree()->ChildPaths(category);
  ASSERT_FALSE(all.empty());
  // The model answers kind 3 (theme) for the first item, 1 for the others.
  const std::wstring themed = all.front();
  spy->after = [themed](const _VKT_CMD_REQUEST& r, void* reply, std::uint32_t size, VKT_RESULT result) {
    if (r.command != cmdWord(VKT_LEVEL_ITEM, VKT_CATE_IMAGE, 0x0001) || reply == nullptr) return result;
    const std::uint32_t kind = plat::fromField(r.nodePath, 260) == themed ? 3 : 1;
    const std::size_t at = VKT_REPLY_RECORDS_OFFSET + offsetof(_VKT_IMAGE_RECORDINFO, type);
    if (size < at + 4) return result;
    std::memcpy(static_cast<std::uint8_t*>(reply) + at, &kind, 4);
    return VKT_SUCCESS;
  };
  ws()->GetTree()->SelectItem(item(category));
  ws()->OnTreeCommand(WSCMD_IMAGE_SYSTEM);
  EXPECT_EQ(ws()->GetImageFilter(), 5);
  EXPECT_EQ(tree()->ChildPaths(category), std::vector<std::wstring>(all.begin() + 1, all.end()));
  ws()->GetTree()->SelectItem(item(category));
  ws()->OnTreeCommand(WSCMD_IMAGE_THEME);
  EXPECT_EQ(ws()->GetImageFilter(), 7);
  EXPECT_EQ(tree()->ChildPaths(category), (std::vector<std::wstring>{themed}));
  EXPECT_TRUE(ws()->GetTree()->IsExpanded(item(category)));
  ws()->GetTree()->SelectItem(item(category));
  ws()->OnTreeCommand(WSCMD_IMAGE_ALL);
  EXPECT_EQ(tree()->ChildPaths(category), all);
}

TEST_F(WsViewTest, FontItemsMoveWithinTheirCategoryOnly) {
  openSpy();
  // Phone has no font category of its own in the example.
  const std::wstring font = L"\\Solution\\default\\Phone\\font";
  insert(VKT_LEVEL_CATEGORY, VKT_CATE_FONT, font);
  insert(VKT_LEVEL_ITEM, VKT_CATE_FONT, font + L"\\F1");
  insert(VKT_LEVEL_ITEM, VKT_CATE_FONT, font + L"\\F2");
  const std::uint32_t move = cmdWord(VKT_LEVEL_CATEGORY, VKT_CATE_FONT, 0x0007);
  spy->answer = [move](const _VKT_CMD_REQUEST& r) -> std::optional<VKT_RESULT> {
    return r.command == move ? std::optional<VKT_RESULT>(VKT_SUCCESS) : std::nullopt;
  };
  CCusTreeCtrl* t = ws()->GetTree();
  ws()->ExpandTopLevels();
  t->Expand(item(font));
  // Dropped on its category: to the top, after nothing.
  ASSERT_TRUE(t->BeginDrag(item(font + L"\\F2"), false));
  t->DropOn(item(font), false, false);
  const auto* sent = spy->last(move);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->path, font);
  EXPECT_EQ(sent->text1, font + L"\\F2");
  EXPECT_EQ(sent->text2, L"");
  EXPECT_EQ(tree()->ChildPaths(font), (std::vector<std::wstring>{font + L"\\F2", font + L"\\F1"}));
  EXPECT_EQ(tree()->GetNode(font + L"\\F2")->textColour, 255u);
  EXPECT_EQ(tree()->GetItemByPath(font + L"\\F2"), t->GetSelection());  // the record follows its item
  EXPECT_NE(Solution_isModified(), 0);

  // Into another category: refused with the message, nothing sent.
  spy->seen.clear();
  ASSERT_TRUE(t->BeginDrag(item(font + L"\\F1"), false));
  t->DropOn(item(L"\\Solution\\system\\global\\lang\\CHINESE"), false, false);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Can't move item to different cateogory!");
  EXPECT_EQ(spy->last(move), nullptr);

  // Items of other kinds do not move at all.
  EXPECT_FALSE(t->BeginDrag(item(L"\\Solution\\system\\global\\lang\\CHINESE"), false));
}

TEST_F(WsViewTest, TheFocusedItemsTextSitsOnTheChangeMarkGrey) {
  openSpy();
  CCusTreeCtrl* t = ws()->GetTree();
  const wxTreeItemId a = item(L"\\Solution\\system\\global\\lang\\CHINESE");
  const wxTreeItemId b = item(L"\\Solution\\system\\global\\lang\\ENGLISH");
  t->SelectItem(a);
  EXPECT_EQ(t->GetCusItemData(a)->crTextBk, wxColour(201, 196, 202));
  t->SelectItem(b);
  EXPECT_EQ(t->GetCusItemData(a)->crTextBk, *wxWHITE);
  EXPECT_EQ(t->GetCusItemData(b)->crTextBk, wxColour(201, 196, 202));
}

}  // namespace
