// The base project's tree roads that pass a change on to its customer
// groups, clicked as a user clicks them on a copy of the example: the
// global project's string table's Delete (it goes from every project), a
// default category's and a default item's Delete, an item's rename (F2 and
// the new name typed), and the default project's Delete. Each is crossed
// with the states of the customer groups over default\Common: none (the
// control), Gold as the example has it, a Silver made by Add AP
// (Customization), that Silver after its customer item's own Delete, and
// that Silver with the customize file the road reaches cut in half.
//
// A road goes as the control goes: the same questions, no error line, the
// tree shows what the model holds, and after Save Solution and a reopen no
// group shows what went (the renamed item under its new name in every
// group). It is refused by name where a customer's customize file holds
// something of the item (Gold's image customizations; for a rename, any
// customize file of the item, which names it), and where one it reaches
// did not load: the node stays shown, the tree still agrees with the
// model, and every file of the solution is byte for byte as before, also
// after Save Solution.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "client/client.h"
#include "demo_customizations.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "tree_edits.h"
#include "ui/controls/popup_menu.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workspace_tree.h"
#include "ui/logic/ws_popup.h"

namespace tree_sweeps_walk_test {

using namespace vkt::ui;
using namespace vkt_ui_test;
using Files = std::map<std::string, std::string>;

// The customer groups over default\Common.
enum class Over {
  kNone,               // the control: Gold out of the solution
  kGold,               // Gold as the example has it (its own image and melody customizations; the rest taken)
  kSilverByAddAP,      // Gold, and Silver made by Add AP (Customization), saved and read again
  kSilverItemDeleted,  // as kSilverByAddAP, Silver's item of the road deleted in the tree, saved, read again
  kSilverCut,          // as kSilverByAddAP, Silver's customize file of the road's item cut in half, read again
};
const char* OverName(Over over) {
  switch (over) {
    case Over::kNone: return "None";
    case Over::kGold: return "Gold";
    case Over::kSilverByAddAP: return "SilverByAddAP";
    case Over::kSilverItemDeleted: return "SilverItemDeleted";
    case Over::kSilverCut: return "SilverCut";
  }
  return "";
}

// How the road is taken.
enum class Take {
  kMenuDelete,  // the node's menu offers Delete: a right click, Delete, Yes
  // The node's menu offers no Delete (a base item of these kinds goes with
  // its category; the project every solution keeps): the tree's command on
  // the selected node, as the frame takes it, Yes.
  kFrameDelete,
  kRename,  // F2 on the item, the new name typed, Enter
};

struct Road {
  const char* name;
  std::wstring node;  // where the road starts
  Take take;
  // Below a group: the Common project's item whose Silver counterpart the
  // Silver states change.
  std::wstring item;
  // Below each group: the node that leaves every group on success ...
  std::wstring gone;
  // ... and the renamed item's node that shows in its place.
  std::wstring renamed = {};
  // The first lines of the boxes the control shows.
  std::vector<std::string> boxes = {};
  // default\Common and the customer Commons get a category of strings first.
  bool strings = false;
  // Gold's customize file holds something of the item: a refusal naming Gold.
  bool goldCustomizes = false;
  // A customize file of the item, even one that customizes nothing, names
  // the item: a refusal naming Silver (made by Add AP), whose way out is
  // Silver's item's own Delete.
  bool silverFileRefuses = false;
  // Gold's image category lists no customization of its item (the way out
  // of Gold's refusal taken): it shows the base item with a category file
  // of its own.
  bool goldLetsGoOfImage = false;
};

const std::wstring kDefault = L"\\Solution\\default\\";
const std::wstring kImage = L"Common\\image\\image_list";
const std::wstring kTheme = L"Common\\theme\\rs_list";

const std::vector<Road>& roads() {
  static const std::vector<Road> all = {
      // Phone has no category of strings.
      {.name = "GlobalStringTableDelete",
       .node = L"\\Solution\\system\\global\\lang\\ENGLISH",
       .take = Take::kMenuDelete,
       .item = L"Common\\lang\\ENGLISH",
       .gone = L"Common\\lang\\ENGLISH",
       .boxes = {"Delete ENGLISH ?", "Deleate String-Table ENGLISH in Phone project."},
       .strings = true},
      {.name = "ImageCategoryDelete",
       .node = kDefault + L"Common\\image",
       .take = Take::kMenuDelete,
       .item = kImage,
       .gone = L"Common\\image",
       .boxes = {"Delete Image ?"}},
      {.name = "ThemeCategoryDelete",
       .node = kDefault + L"Common\\theme",
       .take = Take::kMenuDelete,
       .item = kTheme,
       .gone = L"Common\\theme",
       .boxes = {"Delete RS ?"}},
      {.name = "ThemeItemDelete",
       .node = kDefault + kTheme,
       .take = Take::kFrameDelete,
       .item = kTheme,
       .gone = kTheme,
       .boxes = {"Delete rs_list ?"}},
      {.name = "ImageItemDelete",
       .node = kDefault + kImage,
       .take = Take::kFrameDelete,
       .item = kImage,
       .gone = kImage,
       .boxes = {"Delete image_list ?"},
       .goldCustomizes = true},
      {.name = "ThemeItemRename",
       .node = kDefault + kTheme,
       .take = Take::kRename,
       .item = kTheme,
       .gone = kTheme,
       .renamed = L"Common\\theme\\RS_WALKED",
       .silverFileRefuses = true},
      {.name = "ImageItemRename",
       .node = kDefault + kImage,
       .take = Take::kRename,
       .item = kImage,
       .gone = kImage,
       .renamed = L"Common\\image\\IMAGE_WALKED",
       .goldCustomizes = true,
       .silverFileRefuses = true},
      {.name = "ImageItemRenameGoldLetGo",
       .node = kDefault + kImage,
       .take = Take::kRename,
       .item = kImage,
       .gone = kImage,
       .renamed = L"Common\\image\\IMAGE_WALKED",
       .silverFileRefuses = true,
       .goldLetsGoOfImage = true},
      // The menu greys the Delete of the project every solution keeps.
      {.name = "ProjectDelete",
       .node = kDefault + L"Common",
       .take = Take::kFrameDelete,
       .item = kTheme,
       .gone = L"Common",
       .boxes = {"Delete Common ?"}},
  };
  return all;
}

struct Case {
  std::size_t road;
  Over over;
};

class TreeSweeps : public ProgramStudioTest, public ::testing::WithParamInterface<Case> {
 protected:
  static CXResBase* root() { return Solution_rootNode(GetSolutionHandle()); }
  static CWSDeltaTreeCtrl* shown() { return GetWorkspaceWnd()->GetTreeWrapper(); }
  std::wstring folder() const { return solution.substr(0, solution.rfind(L'/')); }
  Files files() const { return vkt_test::treeContents(folder()); }
  void saveAllAndReopen() {
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    reopen();
  }
  // The groups of the state, below "\Solution".
  static std::vector<std::wstring> groupsOf(Over over) {
    if (over == Over::kNone) return {L"default"};
    if (over == Over::kGold) return {L"default", L"Gold"};
    return {L"default", L"Gold", L"Silver"};
  }

  // A fresh copy with the customer groups of `over` over default\Common,
  // open; answers the customize file cut in half (kSilverCut).
  std::wstring prepare(const Road& road, Over over) {
    solution = copyDemo(dir);
    if (over == Over::kNone) {
      std::string text;
      EXPECT_TRUE(plat::readFile(solution, text));
      const std::string gold = "\t\t\t<res_group name=\"Gold\">.\\Gold</res_group>\r\n";
      EXPECT_NE(text.find(gold), std::string::npos);
      text.erase(text.find(gold), gold.size());
      EXPECT_TRUE(plat::writeFileAtomic(solution, text));
    }
    if (road.goldLetsGoOfImage) dropGoldImageCustomization(solution);
    openSolution();
    if (HasFatalFailure()) return {};
    _VKT_NODE_INFO info{};
    if (road.strings) {
      EXPECT_EQ(Project_CreateCate(GetSolutionHandle(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
      if (over != Over::kNone) {
        EXPECT_EQ(Project_CreateCate(GetSolutionHandle(), L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
      }
      saveAllAndReopen();
    }
    if (over == Over::kNone || over == Over::kGold || HasFailure()) return {};
    EXPECT_EQ(Solution_newItem(root(), L"Silver"), VKT_SUCCESS);
    EXPECT_EQ(ResGroup_NewCustomizationAP(root(), L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
    saveAllAndReopen();
    const std::wstring silver = L"\\Solution\\Silver\\" + road.item;
    if (over == Over::kSilverItemDeleted) {
      answer = wxYES;
      DeleteFromTreeMenu(silver);
      g_app->OnSaveSolution();
      reopen();
      // Silver shows its base item again (the open gives a customer's
      // string table a customize file of its own, empty).
      const WSNodeRecord* node = shown()->GetNode(silver);
      EXPECT_TRUE(node != nullptr && node->state == (road.strings ? 2u : 1u)) << "Silver's item after its Delete";
    }
    if (over != Over::kSilverCut) return {};
    const CXResBase* item = root()->FindNode(silver);
    EXPECT_TRUE(item != nullptr && item->HasDeltaFile()) << plat::toUtf8(silver);
    if (item == nullptr || !item->HasDeltaFile()) return {};
    const std::wstring file = item->GetFilePath(Side::Delta);
    Solution_setModified(0);
    g_app->OnCloseSolution();
    pumpFor(20);
    std::string text;
    EXPECT_TRUE(plat::readFile(file, text));
    EXPECT_TRUE(plat::writeFileAtomic(file, text.substr(0, text.size() / 2)));
    openSolution();
    return plat::toNativeSeparators(file);
  }

  // The road as the user takes it: Yes to every question.
  void take(const Road& road) {
    boxes.clear();
    GetMessageWnd()->ClearText();
    answer = wxYES;
    if (road.take == Take::kRename) {
      // The dialog takes the name in upper case: typed as it is kept.
      RenameWithF2(road.node, road.renamed.substr(road.renamed.rfind(L'\\') + 1));
      return;
    }
    // A right click on the node: its menu's Delete chosen where it is
    // offered and enabled.
    const wxTreeItemId item = FindWorkspaceItem(road.node);
    ASSERT_TRUE(item.IsOk()) << plat::toUtf8(road.node);
    bool offered = false;
    SetPopupMenuRunner([&](wxWindow& window, wxMenu& menu) {
      const int id = menu.FindItem("Delete");
      offered = id != wxNOT_FOUND && menu.FindItem(id)->IsEnabled();
      if (offered && road.take == Take::kMenuDelete) {
        EXPECT_TRUE(ChoosePopupMenuItem(window, menu, id));
      }
    });
    ClickTreeItem(GetWorkspaceWnd()->GetTree(), item, wxMOUSE_BTN_RIGHT);
    SetPopupMenuRunner({});
    EXPECT_EQ(offered, road.take == Take::kMenuDelete) << "the menu's Delete";
    if (road.take == Take::kFrameDelete) {
      ASSERT_EQ(GetWorkspaceWnd()->GetTree()->GetSelection(), item);
      GetWorkspaceWnd()->OnTreeCommand(WSCMD_DELETE);
    }
    pumpFor(100);
  }

  // The model's children of a shown node, as node paths.
  static std::set<std::wstring> modelChildren(const WSNodeRecord& parent) {
    std::vector<_VKT_NODE_INFO> infos;
    std::set<std::wstring> out;
    if (VKT_FAILED(Base_getChildrenInfo(root(), parent.nodePath, parent.level, parent.cateType, infos))) return out;
    for (const _VKT_NODE_INFO& info : infos)
      if (isShownNode(info)) out.insert(plat::fromField(info.fullName, 260));
    return out;
  }
  // Every shown node's children are the model's.
  static void expectTreeAndModelAgree() {
    const std::function<void(const std::wstring&)> walk = [&](const std::wstring& path) {
      const WSNodeRecord* node = shown()->GetNode(path);
      ASSERT_NE(node, nullptr) << plat::toUtf8(path);
      if (node->level >= VKT_LEVEL_ITEM) return;
      const std::vector<std::wstring> children = shown()->ChildPaths(path);
      EXPECT_EQ(std::set<std::wstring>(children.begin(), children.end()), modelChildren(*node)) << plat::toUtf8(path);
      for (const std::wstring& child : children) walk(child);
    };
    walk(L"\\Solution");
  }
  // The first line of each box shown.
  std::vector<std::string> firstLines() const {
    std::vector<std::string> lines;
    for (const Box& box : boxes) lines.push_back(box.text.BeforeFirst('\n').ToStdString());
    return lines;
  }
  std::wstring everyBox() const {
    std::wstring all;
    for (const Box& box : boxes) all += box.text.ToStdWstring() + L"\n";
    return all;
  }
  // What went is gone from the tree of every group of the state, and the
  // renamed item is shown under its new name.
  void expectGone(const Road& road, Over over) {
    for (const std::wstring& group : groupsOf(over)) {
      const std::wstring prefix = L"\\Solution\\" + group + L"\\";
      EXPECT_FALSE(shown()->HasNode(prefix + road.gone)) << plat::toUtf8(prefix + road.gone);
      if (!road.renamed.empty()) {
        EXPECT_TRUE(shown()->HasNode(prefix + road.renamed)) << plat::toUtf8(prefix + road.renamed);
      }
    }
    if (road.strings) {
      EXPECT_FALSE(shown()->HasNode(road.node));
    }
  }
};

TEST_P(TreeSweeps, GoesAsWithNoCustomerGroupOrIsRefusedByNameChangingNothing) {
  if (g_app == nullptr) return;
  const Road& road = roads()[GetParam().road];
  const Over over = GetParam().over;
  const std::wstring cut = prepare(road, over);
  if (HasFatalFailure() || HasFailure()) return;
  const Files before = files();
  take(road);
  if (HasFatalFailure()) return;
  const std::wstring pane = GetMessageWnd()->GetText();
  const bool byGold = road.goldCustomizes && over != Over::kNone;
  const bool bySilver = road.silverFileRefuses && over == Over::kSilverByAddAP;
  if (byGold || bySilver || over == Over::kSilverCut) {
    // Refused by name: the file that did not load, or the customer project
    // whose customize file holds the item.
    const std::wstring said = everyBox();
    if (over == Over::kSilverCut) {
      for (const std::wstring& part : {cut, std::wstring(L"Silver\\Common"), std::wstring(L"did not load")})
        EXPECT_NE(said.find(part), std::wstring::npos) << plat::toUtf8(part) << " in " << plat::toUtf8(said);
    } else {
      EXPECT_NE(said.find(byGold ? L"Gold\\Common" : L"Silver\\Common"), std::wstring::npos) << plat::toUtf8(said);
    }
    if (!road.boxes.empty()) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(firstLines().front(), road.boxes.front());
    }
    EXPECT_TRUE(shown()->HasNode(road.node)) << "the node stays shown";
    expectTreeAndModelAgree();
    g_app->OnSaveSolution();
    EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
    return;
  }
  EXPECT_EQ(firstLines(), road.boxes) << plat::toUtf8(everyBox());
  EXPECT_EQ(pane.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(pane);
  expectGone(road, over);
  expectTreeAndModelAgree();
  g_app->OnSaveSolution();
  EXPECT_NE(vkt_test::changedContents(before, files()), std::vector<std::string>{}) << "the change is on disk";
  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"[Error]"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
  expectGone(road, over);
  expectTreeAndModelAgree();
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (std::size_t road = 0; road < roads().size(); ++road)
    for (const Over over : {Over::kNone, Over::kGold, Over::kSilverByAddAP, Over::kSilverItemDeleted, Over::kSilverCut})
      all.push_back({road, over});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Roads, TreeSweeps, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(roads()[info.param.road].name) + "_" + OverName(info.param.over);
                         });

}  // namespace tree_sweeps_walk_test
