// The menu editor without windows: the document's forwarding over a real
// menu item (every request recorded), the two trees it reads, the project
// mode, the node dialog's checks and the soft-key list rules.
#include "ui/logic/menu_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "model/menu/xmenuitem.h"
#include "platform/text.h"
#include "support/recording_root.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"

namespace {

using namespace vkt::ui;

// Runs the menu editor's document and helper functions against a real CXMenuItem loaded from a
// small XML file. MenuModel joins the parts: the document sends its requests to the solution
// handle, a recording root logs them, and a script either refuses them, answers them or passes
// them to the item. Tests can thus compare both the words sent and the resulting menu. The root is
// installed globally, so one MenuModel must be gone before the next is built. The table tests for
// the popups, the node dialog and the soft keys call free functions and need no model.
const std::wstring kItem = L"\\Solution\\system\\global\\menu\\phone";
// The upper half of a word is its command group. The three menu words share 0x0506, which the
// script below uses to pass them on; kGetContext lies outside that group and is answered
// separately.
constexpr std::uint32_t kGetContext = 0x03000004, kMenuSave = 0x05060004, kUpdateName = 0x05060005,
                        kUpdateSKM = 0x05060007, kNewSub = 0x0506000E;

// SKM is left empty and the other keys and the text ID are fixed, so a test can see which fields a
// later update has reached. The arguments are not escaped for XML.
std::string node(const std::string& name, const std::string& ap, const std::string& children = {}) {
  return "<node name=\"" + name + "\" skl=\"OK\" skm=\"\" skr=\"Back\" textid=\"TXT\" ap=\"" + ap +
         "\" lock=\"false\" lockinfo=\"\">" + children + "</node>\r\n";
}

// A menu item loaded from `nodes`, answering the menu item's commands behind
// a recording root that is the solution handle; words in `fail` are refused.
class MenuModel {
 public:
  // The order matters: the file is written, the item is loaded from it, and only then is the root
  // installed and the document given its path. Loading therefore leaves no request in the log.
  explicit MenuModel(const std::string& nodes) {
    std::memset(&context_, 0, sizeof context_);
    plat::copyToField(context_.baseFolder, 1024, dir_.file(L"prj"));
    const std::wstring file = dir_.write(L"prj/project/menu/phone.xml",
                                         "<xmenu>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n" + nodes +
                                             "</xdata>\r\n</xmenu>\r\n");
    item_ = std::make_unique<CXMenuItem>(kItem.c_str(), &context_);
    EXPECT_EQ(item_->Load(file), VKT_SUCCESS);
    root = new vkt_test::RecordingRoot;
    // The refusal comes first, so a word in `fail` never reaches the item and cannot change the
    // menu. Words that are neither the context request nor in the menu group succeed without
    // filling a reply.
    root->script = [this](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) -> VKT_RESULT {
      if (fail.count(r.command) != 0) return VKT_ERR_UNSUCCESSFUL;
      if (r.command == kGetContext) {
        if (contextFails) return VKT_ERR_UNSUCCESSFUL;
        _VKT_FILE_CONTEXT c{};
        // The folder is read at the time of the request, so a test may set it after the model is
        // built.
        plat::copyToField(c.deltaFolder, 1024, deltaFolder);
        std::memcpy(vktReplyRecords(reply), &c, sizeof c);
        return VKT_SUCCESS;
      }
      // The recorded request is const while the item's entry point takes a plain pointer, hence
      // the cast.
      if ((r.command >> 16) == 0x0506) return item_->_ExcueteCMD(const_cast<_VKT_CMD_REQUEST*>(&r), reply, size);
      return VKT_SUCCESS;
    };
    AdoptSolutionHandle(root);
    doc.SetNodePath(kItem);
  }
  // Releasing the handle ends the root and its script before the members are destroyed, so the
  // script cannot run on an item that is already gone.
  ~MenuModel() { ReleaseSolutionHandle(); }

  std::vector<std::uint32_t> words() const {
    std::vector<std::uint32_t> out;
    for (const vkt_test::Sent& s : root->sent) out.push_back(s.word());
    return out;
  }
  // Asks the item directly and not through the root, so a lookup adds nothing to the recorded
  // words. The first node of that name wins, and 0 means there is none.
  std::uint32_t handleOf(const std::wstring& name) const {
    std::deque<_VKT_MENU_NODEDATA> all;
    item_->GetAllNodeData(all);
    for (const auto& d : all) {
      if (plat::fromField(d.name, 260) == name) return d.hNode;
    }
    return 0;
  }

  vkt_test::RecordingRoot* root = nullptr;  // owned by the solution handle
  std::set<std::uint32_t> fail;
  std::wstring deltaFolder;
  bool contextFails = false;
  MenuDocModel doc;

 private:
  vkt_test::TempDir dir_;
  // Declared before item_, which was given its address, so that it is destroyed after the item.
  _VKT_FILE_CONTEXT context_;
  std::unique_ptr<CXMenuItem> item_;
};

std::vector<std::wstring> namesOf(const std::vector<MenuTreeNode>& nodes) {
  std::vector<std::wstring> out;
  for (const MenuTreeNode& n : nodes) out.push_back(n.name);
  return out;
}

// ---- the trees ---------------------------------------------------------------------------------

TEST(MenuEditorTrees, MainMenuAndApplicationGroupsFollowTheTopLevelNodes) {
  // Six top-level nodes: the main menu, a "Main" of another AP, a second node of AP MAIN, and
  // three nodes whose APs are "cam" twice and "Cam" once.
  MenuModel m(node("Main", "MAIN", node("Phone", "MAIN")) + node("A1", "cam", node("Shot", "cam")) +
              node("Main", "OTHER") + node("B1", "MAIN") + node("A2", "cam") + node("A3", "Cam"));
  const MenuTrees trees = ReadMenuTrees(m.doc);
  EXPECT_TRUE(trees.ok);
  ASSERT_TRUE(trees.main.has_value());
  EXPECT_EQ(trees.main->handle, m.handleOf(L"Main"));
  EXPECT_EQ(namesOf(trees.main->children), std::vector<std::wstring>{L"Phone"});
  EXPECT_EQ(trees.root, m.doc.GetRootNode());
  // "Main" of another AP and "B1" of the main menu's AP are in neither tree;
  // APs that differ only in case are two groups.
  ASSERT_EQ(trees.groups.size(), 2u);
  // Groups stand in the order in which their AP first appears, and later nodes of the same AP,
  // such as A2, join the existing group.
  EXPECT_EQ(trees.groups[0].ap, L"cam");
  EXPECT_EQ(namesOf(trees.groups[0].menus), (std::vector<std::wstring>{L"A1", L"A2"}));
  EXPECT_EQ(namesOf(trees.groups[0].menus[0].children), std::vector<std::wstring>{L"Shot"});
  EXPECT_EQ(trees.groups[1].ap, L"Cam");
  EXPECT_EQ(namesOf(trees.groups[1].menus), std::vector<std::wstring>{L"A3"});
}

TEST(MenuEditorTrees, OnlyAChildNamedMainOfApMainIsTheMainMenu) {
  struct Case {
    const char* name;
    std::string nodes;
    const wchar_t* main;  // null: none
  };
  // Name and AP must both match, with their case. In the last row X has the AP but not the name
  // and the third node has the name but not the AP, so the middle one is taken.
  const std::vector<Case> cases = {
      {"an empty root", "", nullptr},
      {"name Main of another AP", node("Main", "OTHER"), nullptr},
      {"AP MAIN with the name in another case", node("main", "MAIN"), nullptr},
      {"the first of two", node("X", "MAIN") + node("Main", "MAIN") + node("Main", "MAIN2"), L"Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuModel m(c.nodes);
    const std::uint32_t main = m.doc.GetMainRootNode();
    // handleOf returns the first node called Main, which in the last row is the one with AP MAIN,
    // so the comparison also rules out the later namesake.
    EXPECT_EQ(main, c.main == nullptr ? 0u : m.handleOf(c.main));
    const MenuTrees trees = ReadMenuTrees(m.doc);
    EXPECT_EQ(trees.main.has_value(), c.main != nullptr);
    if (c.main == nullptr) {
      // Without a main menu no groups are read either, even though two of these rows have a
      // top-level node.
      EXPECT_TRUE(trees.groups.empty());
    }
  }
}

// ---- the document ------------------------------------------------------------------------------

TEST(MenuEditorDoc, ChangesMarkTheDocumentAndSaveSendsOnlyWhenModified) {
  MenuModel m(node("Main", "MAIN", node("Phone", "MAIN")));
  std::vector<bool> marks;
  m.doc.onModified = [&marks](bool modified) { marks.push_back(modified); };

  // Saving an unmodified document reports success without sending anything.
  EXPECT_TRUE(m.doc.Save());
  EXPECT_EQ(m.words(), std::vector<std::uint32_t>{});

  // A creation the model refuses leaves the flag.
  m.fail = {kNewSub};
  // The order is name, SKL, SKM, SKR, text ID, AP.
  MenuNodeTexts texts{L"Calls", L"OK", L"OK", L"Back", L"TXT", L"MAIN"};
  _VKT_MENU_NEWNODE record = texts.ToNewNode();
  // The texts know nothing of the node's place, so the parent has to be set on the record before
  // it is sent.
  record.hParent = m.handleOf(L"Main");
  // A handle of 0 is the sign of a refused creation.
  EXPECT_EQ(m.doc.NewSubNode(record), 0u);
  EXPECT_FALSE(m.doc.IsModified());
  m.fail.clear();
  const std::uint32_t made = m.doc.NewSubNode(record);
  EXPECT_NE(made, 0u);
  EXPECT_TRUE(m.doc.IsModified());

  // A failed save keeps the document modified; a good one clears it.
  m.fail = {kMenuSave};
  EXPECT_FALSE(m.doc.Save());
  EXPECT_TRUE(m.doc.IsModified());
  m.fail.clear();
  EXPECT_TRUE(m.doc.Save());
  EXPECT_FALSE(m.doc.IsModified());
  // One mark for the creation and one for the good save. The refused creation and the failed save
  // must not call back, since the flag did not change.
  EXPECT_EQ(marks, (std::vector<bool>{true, false}));
}

TEST(MenuEditorDoc, AnEditStopsAtTheFirstUpdateTheModelRefuses) {
  MenuModel m(node("Main", "MAIN", node("Phone", "MAIN")));
  const std::uint32_t phone = m.handleOf(L"Phone");
  m.fail = {kUpdateSKM};
  EXPECT_FALSE(m.doc.UpdateNode(phone, {L"Phones", L"L", L"M", L"R", L"TXT2", L"MAIN"}));
  // Each field travels in its own request: name, SKL, then SKM, which is refused, and nothing is
  // sent after it.
  EXPECT_EQ(m.words(), (std::vector<std::uint32_t>{kUpdateName, 0x05060006, kUpdateSKM}));
  _VKT_MENU_NODEDATA data{};
  ASSERT_TRUE(m.doc.GetNodeData(phone, data));
  // There is no rollback. The name and SKL sent before the refusal keep their new values, while
  // SKM and all that follows are as loaded.
  EXPECT_EQ(MenuNodeTexts::Of(data), (MenuNodeTexts{L"Phones", L"L", L"", L"Back", L"TXT", L"MAIN"}));

  m.fail.clear();
  // Empties the log so that the count below covers the second edit alone.
  m.root->sent.clear();
  EXPECT_TRUE(m.doc.UpdateNode(phone, {L"Phones", L"L", L"M", L"R", L"TXT2", L"MAIN"}));
  // One request for each of the six fields, including the name and SKL that already hold these
  // values and the AP that never changed.
  EXPECT_EQ(m.words().size(), 6u);
}

TEST(MenuEditorDoc, ProjectModeIsDeltaOnlyWithADeltaFolder) {
  struct Case {
    const wchar_t* delta;
    bool fails;
    Side mode;
  };
  // A context that cannot be read counts as a base project, even when the folder it would have
  // named is set.
  for (const Case& c :
       {Case{L"", false, Side::Base}, Case{L"delta", false, Side::Delta}, Case{L"delta", true, Side::Base}}) {
    MenuModel m("");
    m.deltaFolder = c.delta;
    m.contextFails = c.fails;
    EXPECT_EQ(MenuProjectMode(), c.mode) << "delta \"" << plat::toUtf8(c.delta) << "\" fails " << c.fails;
  }
}

// ---- the view's tables -------------------------------------------------------------------------

TEST(MenuEditorView, PopupsAndApplicationKeepingParents) {
  // In the main tree the third argument separates 0 from 1. For nodes of the application tree the
  // fourth separates 4 from 5, while the Applications entry and the groups have one position each.
  EXPECT_EQ(MenuPopupPosition(MenuTreeKind::Main, MenuItemKind::Node, true, true), 0);
  EXPECT_EQ(MenuPopupPosition(MenuTreeKind::Main, MenuItemKind::Node, false, true), 1);
  EXPECT_EQ(MenuPopupPosition(MenuTreeKind::AP, MenuItemKind::Applications, true, true), 2);
  EXPECT_EQ(MenuPopupPosition(MenuTreeKind::AP, MenuItemKind::Group, false, true), 3);
  EXPECT_EQ(MenuPopupPosition(MenuTreeKind::AP, MenuItemKind::Node, false, false), 4);
  EXPECT_EQ(MenuPopupPosition(MenuTreeKind::AP, MenuItemKind::Node, false, true), 5);

  // A group is matched by its own label and a node by its AP, the second string, both with their
  // letter case. The Applications entry fails even when all three strings agree.
  EXPECT_TRUE(MenuParentKeepsAp(MenuItemKind::Group, L"cam", L"", L"cam"));
  EXPECT_FALSE(MenuParentKeepsAp(MenuItemKind::Group, L"Cam", L"", L"cam"));
  EXPECT_TRUE(MenuParentKeepsAp(MenuItemKind::Node, L"Shots", L"cam", L"cam"));
  EXPECT_FALSE(MenuParentKeepsAp(MenuItemKind::Node, L"Shots", L"tv", L"cam"));
  EXPECT_FALSE(MenuParentKeepsAp(MenuItemKind::Applications, L"cam", L"cam", L"cam"));
}

// ---- the node dialog ---------------------------------------------------------------------------

TEST(MenuEditorNodeDialog, ChecksRunInOrderWithTheirMessages) {
  const MenuNodeTexts full{L"Calls", L"OK", L"OK", L"Back", L"TXT", L"cam"};
  // Copies the valid texts and changes the copy, so a row states only what is wrong with it and
  // `full` stays usable as the node's old values.
  auto with = [&full](auto change) {
    MenuNodeTexts t = full;
    change(t);
    return t;
  };
  struct Case {
    const char* name;
    MenuNodeTexts values;
    bool editing;        // "Menu Information" opened with `full`
    bool idUsed;         // the model knows the ID
    const wchar_t* message;
    const wchar_t* caption;
    bool asked;          // the model was asked about the ID
    bool changed;
  };
  // The checks run name, AP, used ID, SKL, SKM, SKR, text ID, and stop at the first failure;
  // `asked` shows whether the ID step was reached. A new node is asked about every time it gets
  // that far. An edited one is asked only when its ID differs, since its own ID is naturally known
  // to the model. `changed` compares with the old values and is set even when the edit is refused.
  const std::vector<Case> cases = {
      {"name and AP empty", with([](auto& t) { t.name.clear(), t.ap.clear(); }), false, false,
       L"Please fill name of menu", L"Message", false, false},
      {"AP empty", with([](auto& t) { t.ap.clear(); }), false, false, L"Please fill AP of menu", L"Message", false,
       false},
      {"a used ID", full, false, true, L"Existed menu ID!", L"Error", true, false},
      {"SKL empty comes after the ID", with([](auto& t) { t.skl.clear(); }), false, false,
       L"Please fill SKL of menu", L"Message", true, false},
      {"SKM empty", with([](auto& t) { t.skm.clear(); }), false, false, L"Please fill SKM of menu", L"Message", true,
       false},
      {"SKM and SKR empty: the middle key first", with([](auto& t) { t.skm.clear(), t.skr.clear(); }), false, false,
       L"Please fill SKM of menu", L"Message", true, false},
      {"editing a node to an empty SKM", with([](auto& t) { t.skm.clear(); }), true, true,
       L"Please fill SKM of menu", L"Message", false, true},
      {"SKR empty", with([](auto& t) { t.skr.clear(); }), false, false, L"Please fill SKR of menu", L"Message", true,
       false},
      {"text ID empty", with([](auto& t) { t.textid.clear(); }), false, false, L"Please fill Text ID of menu",
       L"Message", true, false},
      {"editing without a new ID never asks", with([](auto& t) { t.skl = L"Menu"; }), true, true, L"", L"", false,
       true},
      {"editing nothing", full, true, true, L"", L"", false, false},
      {"editing to a used ID", with([](auto& t) { t.name = L"Other"; }), true, true, L"Existed menu ID!", L"Error",
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy that may be written to, because the check shortens texts that are too long in place.
    MenuNodeTexts values = c.values;
    bool asked = false;
    const MenuNodeCheck check = CheckMenuNode(values, c.editing ? &full : nullptr, [&](const std::wstring& id) {
      asked = true;
      // The ID is made from the AP and the name together, so a change to either one makes a new
      // ID.
      EXPECT_EQ(id, MenuItem_makeLabelID(values.ap, values.name));
      return c.idUsed;
    });
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.caption, c.caption);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(check.changed, c.changed);
  }

  MenuNodeTexts longName = full;
  longName.name = std::wstring(300, L'n');
  // No old values and an empty lookup: the check still passes, so the question about the ID is
  // skipped when there is nothing to ask.
  EXPECT_EQ(CheckMenuNode(longName, nullptr, {}).message, L"");
  // The field has 260 characters, one of them for the terminator, so 259 of the 300 remain, in the
  // caller's texts as well as in the record.
  EXPECT_EQ(longName.name, std::wstring(259, L'n'));
  EXPECT_EQ(plat::fromField(longName.ToNewNode().name, 260), std::wstring(259, L'n'));
}

// ---- the soft-key list -------------------------------------------------------------------------

TEST(MenuEditorSoftKeys, InsertPlacesNameClashesAndEntries) {
  struct Insert {
    bool after;
    int current, rows, at;
  };
  // Without a current row the first row is taken as the reference: before it gives 0, after it
  // gives 1. A current row of 7 in a list of 3 is treated the same way, and an empty list gives 0
  // in either case where it could otherwise point past the end.
  for (const Insert& c : {Insert{false, -1, 3, 0}, Insert{true, -1, 3, 1}, Insert{true, -1, 0, 0},
                          Insert{false, 2, 3, 2}, Insert{true, 2, 3, 3}, Insert{true, 7, 3, 1}}) {
    EXPECT_EQ(SoftKeyInsertAt(c.after, c.current, c.rows), c.at)
        << "after " << c.after << " current " << c.current << " rows " << c.rows;
  }

  const std::vector<std::wstring> rows = {L"ok", L"BACK"};
  // The last argument is the present name of the row being edited, and is empty for a new row.
  EXPECT_TRUE(SoftKeyNameTaken(rows, L"OK", L""));       // another case is the same name
  EXPECT_FALSE(SoftKeyNameTaken(rows, L"ok", L"ok"));    // a row keeps its own name
  EXPECT_TRUE(SoftKeyNameTaken(rows, L"BACK", L"ok"));   // a rename onto another row
  EXPECT_FALSE(SoftKeyNameTaken(rows, L"MENU", L""));

  const auto entries = SoftKeyEntries({{std::wstring(300, L'k'), L"1"}, {L"BACK", L"2"}});
  ASSERT_EQ(entries.size(), 2u);
  // The name field holds 256 characters with its terminator, so 255 of the 300 are kept.
  EXPECT_EQ(plat::fromField(entries[0].name, 256), std::wstring(255, L'k'));
  EXPECT_EQ(plat::fromField(entries[1].value, 256), L"2");
}

}  // namespace
