// The menu item: its file read and written back, the load faults, a reload
// that fails, the node commands through the client calls, the reply sizes,
// menu.html, the widget template text and the next-phase menu files.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "client/client_calls_menu_plmn.h"
#include "libcommon/client_state.h"
#include "model/menu/xmenuitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

// The last part of this path is the name the error messages carry, as in "[Error][phone]".
const std::wstring kItem = L"\\Solution\\system\\global\\menu\\phone";

// One node line's opening tag with its eight attributes.
std::string tag(const std::string& name, const std::string& ap, const std::string& lock = "false",
                const std::string& lockinfo = "", const std::string& skl = "OK") {
  // The attribute order matters, because the tests compare saved files byte for byte with text
  // built here. The name goes in unescaped, so a caller that wants an ampersand passes it as an
  // entity.
  return "<node name=\"" + name + "\" skl=\"" + skl + "\" skm=\"\" skr=\"Back\" textid=\"TXT_" + name + "\" ap=\"" +
         ap + "\" lock=\"" + lock + "\" lockinfo=\"" + lockinfo + "\">";
}
// The closing tag follows on the same line, which is how a node without children is saved. A node
// with children gets its closing tag on a line of its own, so those are spelled out by hand.
std::string leaf(const std::string& tabs, const std::string& openTag) { return tabs + openTag + "</node>\r\n"; }
std::string file(const std::string& nodes) {
  return "<xmenu>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n" + nodes + "</xdata>\r\n</xmenu>\r\n";
}

// Main (Phone Book (Add new), Settings), Shot of the application Camera.
const std::string kThreeLevels =
    file(tag("Main", "MAIN") + "\r\n" + "\t" + tag("Phone Book", "MAIN", "true", "pin") + "\r\n" +
         leaf("\t\t", tag("Add new", "MAIN")) + "\t</node>\r\n" + leaf("\t", tag("Settings", "MAIN")) + "</node>\r\n" +
         leaf("", tag("Shot", "Camera")));

class MenuItemTest : public ::testing::Test {
 protected:
  // The base folder is prj inside the temporary folder, so templates written beside prj lie
  // outside it.
  void SetUp() override {
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
  }
  // The setting is not held by an item, so a test that leaves it on would change how the loads of
  // the next test end.
  void TearDown() override { Client_setStopOnError(false); }
  // The item loaded from `text`; the load's answer in `result`.
  std::unique_ptr<CXMenuItem> load(const std::string& text, VKT_RESULT* result = nullptr) {
    // The file has the same path on each call, so a second load in one test overwrites the text of
    // the first.
    path = dir.write(L"prj/project/menu/phone.xml", text);
    auto item = std::make_unique<CXMenuItem>(kItem.c_str(), &context);
    const VKT_RESULT r = item->Load(path);
    // A caller that passes no result expects a good load. The check is not fatal, so the item is
    // returned even after a failure.
    if (result)
      *result = r;
    else
      EXPECT_EQ(r, VKT_SUCCESS);
    return item;
  }
  // The handle of the node with that name (depth first), 0 when none.
  static std::uint32_t handle(CXMenuItem& item, const std::wstring& name) {
    // The list leaves out the root, whose handle comes from MenuItem_getRoot. Where two nodes
    // share a name, the first in depth-first order wins.
    std::deque<_VKT_MENU_NODEDATA> all;
    item.GetAllNodeData(all);
    for (const auto& d : all)
      if (plat::fromField(d.name, 260) == name) return d.hNode;
    return 0;
  }
  static std::vector<std::wstring> names(CXMenuItem& item) {
    std::deque<_VKT_MENU_NODEDATA> all;
    item.GetAllNodeData(all);
    std::vector<std::wstring> out;
    for (const auto& d : all) out.push_back(plat::fromField(d.name, 260));
    return out;
  }
  vkt_test::SolutionDir dir;
  // Items are handed the address of this field, so it has to outlive them. The tests hold their
  // items in locals, which are gone before the fixture is.
  _VKT_FILE_CONTEXT context;
  std::wstring path;
  vkt_test::UiMessages messages;
};

TEST_F(MenuItemTest, AFileThisProgramWroteLoadsAndSavesBackByteForByte) {
  auto item = load(kThreeLevels);
  EXPECT_EQ(names(*item), (std::vector<std::wstring>{L"Main", L"Phone Book", L"Add new", L"Settings", L"Shot"}));
  // The text is built in memory, so this compares the writer's output without a save to disk.
  std::string text;
  ASSERT_TRUE(item->BuildFileText(text));
  EXPECT_EQ(text, kThreeLevels);
  // An empty menu is the seven frame lines.
  auto empty = load(file(""));
  ASSERT_TRUE(empty->BuildFileText(text));
  EXPECT_EQ(text, file(""));
}

// The lock value is compared with case: "TRUE" is not "true", so the flag reads 0. The lock text
// is still loaded, and the save writes the flag as "false" beside it.
TEST_F(MenuItemTest, ALockInCapitalsCountsAsUnlockedAndIsSavedAsFalse) {
  auto item = load(file(leaf("", tag("Main", "MAIN", "TRUE", "pin"))));
  _VKT_MENU_LOCKINFO lock{};
  ASSERT_EQ(MenuItem_getLockInfo(item.get(), kItem, handle(*item, L"Main"), lock), VKT_SUCCESS);
  EXPECT_EQ(lock.lock, 0);
  EXPECT_EQ(plat::fromField(lock.lockinfo, 1024), L"pin");
  ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"prj/project/menu/phone.xml"), file(leaf("", tag("Main", "MAIN", "false", "pin"))));
}

TEST_F(MenuItemTest, LockSetsTheFlagAndTextAtTheirOffsetsAndUnlockKeepsTheText) {
  auto item = load(kThreeLevels);
  const std::uint32_t node = handle(*item, L"Settings");
  _VKT_MENU_LOCKINFO lock{};
  lock.hNode = node;
  lock.lock = 1;
  plat::copyToField(lock.lockinfo, 1024, L"pin");
  ASSERT_EQ(MenuItem_Lock(item.get(), kItem, lock), VKT_SUCCESS);
  _VKT_MENU_LOCKINFO back{};
  ASSERT_EQ(MenuItem_getLockInfo(item.get(), kItem, node, back), VKT_SUCCESS);
  // Reading raw bytes pins the layout of the record and not just its field names. The handle fills
  // bytes 0 to 3, the flag is at byte 4 and the text starts at byte 6. With 1024 two-byte
  // characters that ends at 2054, which alignment to 4 rounds up to the 2056 used in the reply
  // size test.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&back);
  std::uint32_t h = 0;
  std::memcpy(&h, bytes, 4);
  EXPECT_EQ(h, node);
  EXPECT_EQ(bytes[4], 1);
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(bytes + 6), 1024), L"pin");
  // The unlock request carries another text on purpose: the stored "pin" has to survive it.
  lock.lock = 0;
  plat::copyToField(lock.lockinfo, 1024, L"other");
  ASSERT_EQ(MenuItem_Lock(item.get(), kItem, lock), VKT_SUCCESS);
  ASSERT_EQ(MenuItem_getLockInfo(item.get(), kItem, node, back), VKT_SUCCESS);
  EXPECT_EQ(back.lock, 0);
  EXPECT_EQ(plat::fromField(back.lockinfo, 1024), L"pin");
  // No node has this handle, so the call fails.
  lock.hNode = 4242;
  EXPECT_EQ(MenuItem_Lock(item.get(), kItem, lock), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(MenuItemTest, LoadFaultsKeepTheNodeOrFailTheWholeLoad) {
  // IDs are built in capitals from the AP and the name, so "A" and "a" both become MNU_MAIN_A and
  // the second node is the duplicate. B comes last to show whether loading went on past the fault.
  const std::string duplicate =
      file(leaf("", tag("A", "MAIN")) + leaf("", tag("a", "MAIN")) + leaf("", tag("B", "MAIN")));
  const std::string nameless = file(leaf("", tag("", "MAIN")) + leaf("", tag("B", "MAIN")));
  std::string noLockinfo = file(leaf("", tag("A", "MAIN")));
  // The 12 characters are the leading space, the 8 of the attribute name, the equals sign and the
  // two quotes.
  noLockinfo.replace(noLockinfo.find(" lockinfo=\"\""), 12, "");
  struct Case {
    const char* what;
    const std::string& text;
    bool stopOnError;
    VKT_RESULT result;
    std::vector<std::wstring> messages;  // the error messages, in order
  };
  const std::wstring dupId = L"[Error][phone]: : Duplicate menu ID: MNU_MAIN_A\r\n";
  const std::wstring dupFail = L"[Error][phone]: : Add menu node fail. AP: MAIN, Name: a\r\n";
  const std::wstring invalid = L"[Error][phone]: : Invalid menu data.\r\n";
  // A duplicate ID or an empty name costs one node and the load still succeeds, with a second
  // message naming that node. With stop on error set, the load ends after the first message and
  // fails. A missing attribute fails the load even with the setting off.
  for (const Case& c : {Case{"duplicate ID", duplicate, false, VKT_SUCCESS, {dupId, dupFail}},
                        Case{"duplicate ID, stop on error", duplicate, true, VKT_ERR_UNSUCCESSFUL, {dupId}},
                        Case{"empty name",
                             nameless,
                             false,
                             VKT_SUCCESS,
                             {invalid, L"[Error][phone]: : Add menu node fail. AP: MAIN, Name: \r\n"}},
                        Case{"no lockinfo",
                             noLockinfo,
                             false,
                             VKT_ERR_UNSUCCESSFUL,
                             {L"[Error] Load item file " + dir.file(L"prj/project/menu/phone.xml") +
                              L" fail! A <node> has no \"lockinfo\" attribute.\r\n"}}}) {
    SCOPED_TRACE(c.what);
    Client_setStopOnError(c.stopOnError);
    // It is created before the load, so that it receives the load's messages, and anew for each
    // case, so that none carry over.
    vkt_test::UiMessages capture;
    VKT_RESULT result;
    auto item = load(c.text, &result);
    EXPECT_EQ(result, c.result);
    std::vector<std::wstring> errors;  // without the node path the messages begin with
    // The cut falls after the first "] ", the end of the node path. The part that stays may
    // contain "] " itself, as "[Error] Load item file" does, so searching from the end would cut
    // too much.
    for (const auto& e : capture.entries)
      if (e.severity == VKT_SEVERITY_ERROR) errors.push_back(e.text.substr(e.text.find(L"] ") + 2));
    EXPECT_EQ(errors, c.messages);
    if (result == VKT_SUCCESS) {
      EXPECT_EQ(names(*item).back(), L"B");
      // The node left out of the tree is kept: the save writes it back in
      // its place, and the item counts as not loaded for a build.
      EXPECT_TRUE(item->HasUnloadedParts());
      ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
      EXPECT_EQ(dir.read(L"prj/project/menu/phone.xml"), c.text);
    } else {
      // A failed load leaves no partial tree behind, not even the nodes read before the fault.
      EXPECT_EQ(item->Tree(), nullptr);
    }
  }
}

TEST_F(MenuItemTest, AFailedReloadKeepsTheTreeTheFileAndTheCommands) {
  auto item = load(kThreeLevels);
  // The handle is taken before the reloads and used after the first one. It stays valid because a
  // failed reload does not replace the nodes.
  const std::uint32_t settings = handle(*item, L"Settings");
  // Two kinds of bad file are tried: this one is well-formed but its node lacks attributes, the
  // later one is not XML at all.
  dir.write(L"prj/project/menu/phone.xml", file(leaf("", "<node name=\"x\">")));
  EXPECT_EQ(MenuItem_Reload(item.get(), kItem), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(MenuItem_UpdateSKL(item.get(), kItem, settings, L"Select"), VKT_SUCCESS);
  dir.write(L"prj/project/menu/phone.xml", "not xml");
  EXPECT_EQ(MenuItem_Reload(item.get(), kItem), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(names(*item).size(), 5u);
  // The save writes the tree in memory over the broken file, including the edit made between the
  // two reloads.
  ASSERT_EQ(MenuItem_Save(item.get(), kItem), VKT_SUCCESS);
  std::string expected = kThreeLevels;
  const std::string before = leaf("\t", tag("Settings", "MAIN"));
  expected.replace(expected.find(before), before.size(), leaf("\t", tag("Settings", "MAIN", "false", "", "Select")));
  EXPECT_EQ(dir.read(L"prj/project/menu/phone.xml"), expected);
}

TEST_F(MenuItemTest, AnItemWithoutATreeAnswersUnsuccessfulAndWritesNothing) {
  VKT_RESULT result;
  auto item = load("<xmenu><xdata><node/></xdata></xmenu>", &result);
  ASSERT_EQ(result, VKT_ERR_UNSUCCESSFUL);
  // The snapshot comes after the load, because the load helper itself writes phone.xml. Whatever
  // differs later was written by the calls below.
  const auto before = vkt_test::snapshot(dir.path());
  std::wstring report;
  std::uint32_t root = 0;
  EXPECT_EQ(item->Save(nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(item->_SaveActive(dir.file(L"out.xml"), dir.path()), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(item->GenReport(report), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(MenuItem_getRoot(item.get(), kItem, root), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(MenuItem_Delete(item.get(), kItem, 1), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())), std::vector<std::string>{});
}

TEST_F(MenuItemTest, NodeCommandsEditTheTreeThroughTheClientCalls) {
  auto item = load(kThreeLevels);
  std::uint32_t root = 0;
  ASSERT_EQ(MenuItem_getRoot(item.get(), kItem, root), VKT_SUCCESS);
  std::vector<std::uint32_t> top;
  // The children of the root are the top-level nodes, here Main and Shot, so top[0] is Main.
  ASSERT_EQ(MenuItem_getChildrenList(item.get(), kItem, root, top), VKT_SUCCESS);
  ASSERT_EQ(top.size(), 2u);

  _VKT_MENU_NEWNODE record{};
  record.hNode = top[0];
  plat::copyToField(record.name, 260, L"Tools");
  plat::copyToField(record.ap, 260, L"MAIN");
  // MenuItem_New places the node relative to hNode and answers its handle, or 0 when it is
  // refused. MenuItem_NewSub below takes its place from hParent instead.
  const std::uint32_t tools = MenuItem_New(item.get(), kItem, record);
  ASSERT_NE(tools, 0u);
  EXPECT_EQ(MenuItem_New(item.get(), kItem, record), 0u);  // MNU_MAIN_TOOLS is taken
  EXPECT_TRUE(MenuItem_ExistedMenuAPNameID(item.get(), kItem, MenuItem_makeLabelID(L"MAIN", L"Tools")));
  record.hParent = tools;
  plat::copyToField(record.name, 260, L"Clock");
  const std::uint32_t clock = MenuItem_NewSub(item.get(), kItem, record);
  ASSERT_NE(clock, 0u);
  // The list is flat: Tools comes after Settings and before Shot, and Clock follows its parent
  // Tools.
  EXPECT_EQ(names(*item),
            (std::vector<std::wstring>{L"Main", L"Phone Book", L"Add new", L"Settings", L"Tools", L"Clock", L"Shot"}));

  // Moving Main below its own grandchild is refused and changes nothing.
  EXPECT_EQ(MenuItem_Move(item.get(), kItem, {top[0], 0, handle(*item, L"Add new")}), VKT_ERR_UNSUCCESSFUL);
  // Clock first under Main.
  ASSERT_EQ(MenuItem_Move(item.get(), kItem, {clock, 0, top[0]}), VKT_SUCCESS);
  _VKT_MENU_NODEDATA data;
  ASSERT_EQ(MenuItem_getNodeData(item.get(), kItem, clock, data), VKT_SUCCESS);
  EXPECT_EQ(data.hParent, top[0]);
  // Clock was moved out of Tools first, so deleting Tools leaves it in the tree. The list below
  // shows it under its new name, ahead of Phone Book.
  ASSERT_EQ(MenuItem_Delete(item.get(), kItem, tools), VKT_SUCCESS);
  ASSERT_EQ(MenuItem_UpdateName(item.get(), kItem, clock, L"Alarm"), VKT_SUCCESS);
  EXPECT_EQ(names(*item),
            (std::vector<std::wstring>{L"Main", L"Alarm", L"Phone Book", L"Add new", L"Settings", L"Shot"}));
  EXPECT_EQ(MenuItem_renameAP(item.get(), kItem, L"Camera", L"Photo"), VKT_SUCCESS);
  std::vector<std::wstring> aps;
  ASSERT_EQ(MenuItem_getAPList(item.get(), kItem, aps), VKT_SUCCESS);
  // Nodes with the AP MAIN are still in the tree, but the list leaves MAIN out.
  EXPECT_EQ(aps, std::vector<std::wstring>{L"Photo"});
}

TEST_F(MenuItemTest, RepliesTooSmallAnswerTheBytesNeeded) {
  auto item = load(file(leaf("", tag("m", "MAIN")) + leaf("", tag("g", "Game")) + leaf("", tag("c", "Camera")) +
                        leaf("", tag("g2", "Game"))));
  auto request = vkt_test::makeRequest(VKT_CMD_MENUITEM_GET_AP_LIST, kItem);
  std::vector<std::uint8_t> reply(65536);
  // The file has Game before Camera and Game twice. The reply gives Camera first and Game once,
  // without MAIN.
  ASSERT_EQ(item->ExcueteCMD(request.get(), reply.data(), 65536), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply, 0), L"Camera");
  EXPECT_EQ(vkt_test::replyText(reply, 1), L"Game");
  ASSERT_EQ(item->ExcueteCMD(request.get(), reply.data(), 2000), VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(vktReplyHeader(reply.data())->bytesNeeded, 4136u);

  std::uint32_t root = 0;
  ASSERT_EQ(MenuItem_getRoot(item.get(), kItem, root), VKT_SUCCESS);
  struct Case {
    std::uint32_t word;
    std::uint32_t needed;
  };
  // The children reply takes 40 bytes plus 4 for each handle, so the four top-level nodes need 56.
  // The other replies put their data after 32 bytes: a 4-byte handle makes 36.
  for (const Case& c : {Case{VKT_CMD_MENUITEM_GET_CHILDREN, 40 + 4 * 4}, Case{VKT_CMD_MENUITEM_GET_ROOT, 36},
                        Case{VKT_CMD_MENUITEM_GET_NODE_DATA, 32 + 5184}, Case{VKT_CMD_MENUITEM_GET_LOCK, 32 + 2056}}) {
    auto r = vkt_test::makeRequest(c.word, kItem);
    std::memcpy(r->args, &root, 4);
    // The vector is far larger than the size passed in, so a write past that size lands on this
    // pattern and is noticed. The fill is repeated for each command because the last one left its
    // reply there.
    std::fill(reply.begin(), reply.end(), 0xAB);
    // One byte less than needed must fail and the exact size must succeed, which pins the limit
    // from both sides.
    EXPECT_EQ(item->ExcueteCMD(r.get(), reply.data(), c.needed - 1), VKT_ERR_BUFFER_TOO_SMALL) << std::hex << c.word;
    EXPECT_EQ(vktReplyHeader(reply.data())->bytesNeeded, c.needed) << std::hex << c.word;
    EXPECT_EQ(reply[c.needed - 1], 0xAB) << "nothing past the buffer";
    EXPECT_EQ(item->ExcueteCMD(r.get(), reply.data(), c.needed), VKT_SUCCESS) << std::hex << c.word;
  }
}

TEST_F(MenuItemTest, TheReportNestsRowsByLevelAndEscapesCells) {
  auto item =
      load(file(tag("A&amp;B", "MAIN") + "\r\n" + "\t" + tag("Sub", "MAIN") + "\r\n" +
                leaf("\t\t", tag("Leaf", "MAIN", "false", "", "&lt;ok&gt;")) + "\t</node>\r\n" + "</node>\r\n"));
  std::wstring report;
  ASSERT_EQ(item->GenReport(report), VKT_SUCCESS);
  EXPECT_EQ(report, dir.file(L"prj/menu.html"));
  const std::string bytes = dir.read(L"prj/menu.html");
  // The report is UTF-16 little endian and starts with the byte order mark FF FE, which is cut off
  // before the text is decoded.
  ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  const std::string html = plat::toUtf8(plat::fromUtf16LEBytes(bytes.substr(2)));
  const std::string empty = "<td></td>\n";
  // The ID stands in the column of the node's level, with the other seven of the eight cells
  // empty; then come skl, skm and skr. The row is left open because child rows are written before
  // the parent's closing tag. Three levels therefore end in three closing tags.
  auto row = [&](std::size_t column, const std::string& id, const std::string& skl) {
    std::string r = "<tr>\n";
    for (std::size_t c = 0; c < 8; ++c) r += c == column ? "<td>" + id + "</td>\n" : empty;
    return r + "<td>" + skl + "</td>\n<td></td>\n<td>Back</td>\n";
  };
  EXPECT_NE(html.find(row(0, "MNU_MAIN_A&amp;B", "OK")), std::string::npos) << html;
  EXPECT_NE(html.find(row(1, "MNU_MAIN_SUB", "OK")), std::string::npos);
  EXPECT_NE(html.find(row(2, "MNU_MAIN_LEAF", "&lt;ok&gt;")), std::string::npos);
  EXPECT_NE(html.find("</tr>\n</tr>\n</tr>\n</table>"), std::string::npos);
}

// ----- widget template text ------------------------------------------------------------------------

TEST_F(MenuItemTest, ModelCodeFillsOneWidgetPerEntryJoinedByOneLineEnd) {
  dir.write(L"Template/menu_model_basic.tmp", "[###TMP_MENU_NAME###]{###TMP_MENU_ITEM_CONTEXTS###}");
  // Slots 1 and 3 take the left and right soft key with the node's skl and skr. The image and
  // second string have no value here and come out empty, which leaves the bare bar at the end of
  // each entry.
  dir.write(L"Template/menu_model_textwidge.tmp",
            "###BIN_VALUE_0###:###SK_TYPE_1###=###SK_TYPE_VALUE_1###,###SK_TYPE_3###=###SK_TYPE_VALUE_3###,"
            "###STRING_ID_1###,###TMP_MENUITEM_FLAG###,###IMAGE_ID_1###|###STRING_ID_2###");
  auto item = load(file(tag("Settings", "MAIN") + "\r\n" + leaf("\t", tag("Tone", "MAIN")) +
                        leaf("\t", tag("Wall paper", "MAIN")) + "</node>\r\n" + leaf("", tag("Leaf", "MAIN"))));
  const std::uint32_t settings = handle(*item, L"Settings");
  std::wstring code;
  ASSERT_EQ(MenuItem_getNodeCode(item.get(), kItem, {settings, 0}, code), VKT_SUCCESS);
  // The widgets are made from the children of Settings, not from Settings itself. The ID turns the
  // space in "Wall paper" into an underscore, while the text ID keeps it. The line end stands
  // between entries, with none after the last.
  EXPECT_EQ(code,
            L"[Settings]{MNU_MAIN_TONE:LEFT_SK=OK,RIGHT_SK=Back,TXT_Tone,MENUMODEL_ITEM_VISABLE,|\r\n"
            L"MNU_MAIN_WALL_PAPER:LEFT_SK=OK,RIGHT_SK=Back,TXT_Wall paper,MENUMODEL_ITEM_VISABLE,|}");
  // The value 14 is refused for Settings, which has children, and accepted below for Leaf, which
  // has none and gives empty braces.
  EXPECT_EQ(MenuItem_getNodeCode(item.get(), kItem, {settings, 14}, code), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(MenuItem_getNodeCode(item.get(), kItem, {settings, 3}, code), VKT_ERR_UNSUCCESSFUL);  // no template
  ASSERT_EQ(MenuItem_getNodeCode(item.get(), kItem, {handle(*item, L"Leaf"), 14}, code), VKT_SUCCESS);
  EXPECT_EQ(code, L"[Leaf]{}");

  // A placeholder written twice keeps its first copy.
  dir.write(L"Template/menu_model_basic.tmp", "###TMP_MENU_NAME### ###TMP_MENU_NAME###");
  ASSERT_EQ(MenuItem_getNodeCode(item.get(), kItem, {settings, 14}, code), VKT_ERR_UNSUCCESSFUL);
  // The new template text shows up on the same item without a reload, so the template is not kept
  // from the earlier calls.
  ASSERT_EQ(MenuItem_getNodeCode(item.get(), kItem, {handle(*item, L"Leaf"), 0}, code), VKT_SUCCESS);
  EXPECT_EQ(code, L"###TMP_MENU_NAME### Leaf");
}

// ----- next phase ------------------------------------------------------------------------------------

TEST_F(MenuItemTest, NextPhaseWritesOneFilePerApBesideTheItem) {
  // Main and More share an AP, so they go into one file although Idle stands between them. The
  // "TRUE" of More counts as unlocked and is written as "false".
  auto item = load(file(tag("Main", "MAIN", "true", "pin") + "\r\n" + leaf("\t", tag("Sub", "MAIN")) + "</node>\r\n" +
                        leaf("", tag("Idle", "IDLE")) + leaf("", tag("More", "MAIN", "TRUE"))));
  ASSERT_EQ(item->ConvertToNextPhase(L""), VKT_SUCCESS);
  // The parameters are skl, skm, skr and textid, in that order. The closing tag is left to the
  // caller, since child nodes go between the parameter list and it.
  auto node = [](const std::string& tabs, const std::string& name, const std::string& ap, const std::string& lock,
                 const std::string& lockinfo) {
    return tabs + "<node name=\"" + name + "\" ap=\"" + ap + "\" md_id=\"MD_NORMAL_ITEM\" lock=\"" + lock +
           "\" lockinfo=\"" + lockinfo + "\">\r\n" + tabs + "\t<param_list>\r\n" + tabs + "\t\t<param>OK</param>\r\n" +
           tabs + "\t\t<param></param>\r\n" + tabs + "\t\t<param>Back</param>\r\n" + tabs + "\t\t<param>TXT_" + name +
           "</param>\r\n" + tabs + "\t</param_list>";
  };
  const std::string head = "<xmenu>\r\n<xheader>\r\n</xheader>\r\n<base>\r\n</base>\r\n<xdata>\r\n";
  const std::string tail = "</xdata>\r\n</xmenu>\r\n";
  EXPECT_EQ(dir.read(L"prj/project/menu/MAIN.xml"),
            head + node("", "Main", "MAIN", "true", "pin") + "\r\n" + node("\t", "Sub", "MAIN", "false", "") +
                "</node>\r\n" + "</node>\r\n" + node("", "More", "MAIN", "false", "") + "</node>\r\n" + tail);
  EXPECT_EQ(dir.read(L"prj/project/menu/IDLE.xml"),
            head + node("", "Idle", "IDLE", "false", "") + "</node>\r\n" + tail);
}

TEST_F(MenuItemTest, NextPhaseRefusesApsThatWouldNameAnotherFile) {
  // An AP that leads elsewhere keeps its node unloaded from the open on.
  for (const auto& [ap, why] : {std::pair{"..\\x", L"did not load"}, std::pair{"../x", L"did not load"},
                                std::pair{"Phone", L"cannot name a menu file"}, std::pair{"a:b", L"did not load"}}) {
    SCOPED_TRACE(ap);
    auto item = load(file(leaf("", tag("Ok", "Fine")) + leaf("", tag("Bad", ap))));
    // The first node has a usable AP, yet the contents must stay the same: one bad AP stops the
    // conversion before any file is written.
    const auto before = vkt_test::treeContents(dir.path());
    vkt_test::UiMessages capture;
    EXPECT_EQ(item->ConvertToNextPhase(L""), VKT_ERR_UNSUCCESSFUL);
    EXPECT_TRUE(capture.Has(why));
    EXPECT_EQ(vkt_test::treeContents(dir.path()), before);
  }
}

}  // namespace
