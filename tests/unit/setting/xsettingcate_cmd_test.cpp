// The command words of the setting category (0x0408xxxx) and of its items
// (0x0508xxxx), sent as raw requests: answers, announced sizes, records and
// the changes the edit commands make.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libcommon/commlog.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/text.h"
#include "setting_cmd_fixture.h"

using namespace setting_cmd_test;

namespace {

// The log callbacks are plain functions that cannot capture anything, so the messages are gathered
// in a global that a test clears before use.
std::vector<std::wstring> g_log;
int acceptAll(unsigned) { return 1; }
void collect(unsigned, const wchar_t*, const wchar_t*, int, const wchar_t*, unsigned, const wchar_t* message) {
  // Building a wstring from a null pointer is undefined, so a missing message is kept as an empty
  // one.
  g_log.push_back(message ? message : L"");
}

using Args = std::function<void(_VKT_CMD_REQUEST&)>;

// Puts a 32-bit id at the start of the request's arguments, where the commands on a single node
// read it.
Args id(std::uint32_t value) {
  return [value](_VKT_CMD_REQUEST& r) { std::memcpy(r.args, &value, sizeof value); };
}
Args text(const std::wstring& value) {
  return [value](_VKT_CMD_REQUEST& r) { vkt_test::setArgText(r, value); };
}

}  // namespace

// Each row of the table is one request with its expected result and a check on the reply. The ids
// are looked up first because the rows are built from them.
TEST_F(SettingCommands, EveryWordAnswersWithItsRecordsAndSizes) {
  const std::uint32_t leaf = idIn(inCate(VKT_SETTING_NODE_DECLARATOR, L"x"));
  const std::uint32_t itemLeaf = idIn(find(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip"), VKT_SETTING_NODE_VALUE, L"A"));
  const std::uint32_t cateValue = idIn(find(inCate(VKT_SETTING_NODE_INITIALIZER, L"cp"), VKT_SETTING_NODE_VALUE, L"A"));
  CXSettingNode* dims = inCate(VKT_SETTING_NODE_INITIALIZER, L"dims");
  ASSERT_NE(dims, nullptr);
  // The first child of dims carries an empty dim, which is answered with -1, and the second
  // carries dim 1.
  const std::uint32_t noDim = dims->GetChild(0)->GetId();
  const std::uint32_t dimOne = dims->GetChild(1)->GetId();
  const std::uint32_t fileNode = idIn(inCate(VKT_SETTING_NODE_FILE, L"g.h"));
  // An id of 0 counts as a node that was not found; stopping here keeps the rows from testing the
  // wrong thing.
  ASSERT_TRUE(leaf && itemLeaf && cateValue && fileNode);

  // The reply size has a default, so only the rows about exact sizes give one. A row passes its
  // check even when the command is meant to fail, which is why each needs a callable one.
  struct Case {
    const char* claim;
    std::uint32_t word;
    Args args;
    VKT_RESULT result;
    std::function<void(const Sent&)> check;
    std::uint32_t replySize = 65536;
  };
  // For rows where the result alone matters. An empty std::function would throw when the loop
  // calls it.
  auto none = [](const Sent&) {};
  // A list without records still announces 40 bytes. The root's reply adds one 4-byte id to that,
  // which gives the 44 expected further down.
  auto emptyList = [](const Sent& s) {
    EXPECT_EQ(s.count(), 0u);
    EXPECT_EQ(s.needed(), 40u);
  };
  // The statement 10-3*2 must give 4: the product 6 is taken first, while working from left to
  // right would give 14. The paired size rows offer one byte less than needed, then exactly
  // enough: 43 and 44 for the root, 579 and 580 for the item's node data. The short reply must
  // still announce the full size.
  const std::vector<Case> cases = {
      {"children of a category leaf", cateWord(0x0003), id(leaf), VKT_SUCCESS, emptyList},
      {"children of an item leaf", itemWord(0x0006), id(itemLeaf), VKT_SUCCESS, emptyList},
      {"the item list", cateWord(0x0004), {}, VKT_ERR_UNSUCCESSFUL, none},
      {"a define's kind for a value", cateWord(0x0007),
       [&](_VKT_CMD_REQUEST& r) {
         // The kind goes at offset 0 and the node's id at offset 4. The id belongs to a value, so
         // asking for it as a define is a mismatch and not an unknown node.
         putWord(r, 0, VKT_SETTING_NODE_DEFINE);
         putWord(r, 4, cateValue);
       },
       VKT_ERR_MISMATCH, none},
      {"the members of a struct's name", cateWord(0x0010), text(L"N"), VKT_SUCCESS, emptyList},
      {"a statement", cateWord(0x0012), text(L"10-3*2"), VKT_SUCCESS,
       [](const Sent& s) { EXPECT_EQ(vkt_test::replyText(s.reply), L"4"); }},
      {"4*2", cateWord(0x0012), text(L"4*2"), VKT_SUCCESS,
       [](const Sent& s) { EXPECT_EQ(vkt_test::replyText(s.reply), L"8"); }},
      {"dimensions of a plain declarator", cateWord(0x0A05), id(leaf), VKT_SUCCESS,
       [](const Sent& s) { EXPECT_EQ(s.word(), -1); }},
      {"dimensions of a three-dimensional array", cateWord(0x0A05),
       id(idIn(inCate(VKT_SETTING_NODE_DECLARATOR, L"c"))), VKT_SUCCESS, [](const Sent& s) { EXPECT_EQ(s.word(), 3); }},
      {"an empty dim", cateWord(0x0A06), id(noDim), VKT_SUCCESS, [](const Sent& s) { EXPECT_EQ(s.word(), -1); }},
      {"dim 1", cateWord(0x0A06), id(dimOne), VKT_SUCCESS, [](const Sent& s) { EXPECT_EQ(s.word(), 1); }},
      {"dim of a declarator", cateWord(0x0A06), id(leaf), VKT_ERR_UNSUCCESSFUL, none},
      {"a value's position", cateWord(0x0A07), id(dimOne), VKT_SUCCESS, [](const Sent& s) { EXPECT_EQ(s.word(), 1); }},
      {"the declarator of a declarator", cateWord(0x0A08), id(leaf), VKT_SUCCESS,
       [](const Sent& s) { EXPECT_EQ(s.read<std::uint32_t>(32), 0xABABABABu); }},
      {"the declarator of an item's value", cateWord(0x0A08), id(itemLeaf), VKT_SUCCESS,
       [&](const Sent& s) { EXPECT_EQ(s.read<std::uint32_t>(32), idIn(inCate(VKT_SETTING_NODE_DECLARATOR, L"A"))); }},
      {"references of a file node", cateWord(0x0A0A), id(fileNode), VKT_ERR_UNSUCCESSFUL, none},
      {"references of a struct member", cateWord(0x0A0A), id(leaf), VKT_SUCCESS, emptyList},
      {"references of struct P", cateWord(0x0A0A), id(idIn(inCate(VKT_SETTING_NODE_STRUCT, L"P"))), VKT_SUCCESS,
       [](const Sent& s) { EXPECT_EQ(s.count(), 2u); }},  // member p of Q, then the item's member lp of L
      {"a data zone only the item holds", cateWord(0x0A0C), text(L"zone.c"), VKT_SUCCESS, none},
      {"a data zone nobody holds", cateWord(0x0A0C), text(L"none.c"), VKT_ERR_UNSUCCESSFUL, none},
      {"an unknown id", cateWord(0x0A03), id(0xFFFFFFF0u), VKT_ERR_UNSUCCESSFUL, none},
      {"a node below an unknown parent", cateWord(0x000C),
       [](_VKT_CMD_REQUEST& r) {
         // No node has this id. The reply starts out filled with 0xAB, so the zero read at offset
         // 8 must have been written by the failing command.
         putWord(r, 0, VKT_SETTING_NODE_DEFINE);
         putWord(r, 4, 0xFFFFFFF0u);
       },
       VKT_ERR_UNSUCCESSFUL, [](const Sent& s) { EXPECT_EQ(s.read<std::uint64_t>(8), 0u); }},
      {"the root in a reply one byte short", cateWord(0x0001), {}, VKT_ERR_BUFFER_TOO_SMALL,
       [](const Sent& s) { EXPECT_EQ(s.needed(), 44u); }, 43},
      {"the root", cateWord(0x0001), {}, VKT_SUCCESS,
       [&](const Sent& s) { EXPECT_EQ(s.read<std::uint32_t>(32), category->GetTree()->GetRoot()->GetId()); }, 44},
      {"the input modules", cateWord(0x000E), {}, VKT_SUCCESS,
       [](const Sent& s) {
         EXPECT_EQ(s.needed(), 28712u);
         EXPECT_EQ(vkt_test::replyText(s.reply, 1), L"numeric");
         EXPECT_EQ(vkt_test::replyText(s.reply, 2), L"bool");
       }},
      {"item node data one byte short", itemWord(0x0005), id(itemLeaf), VKT_ERR_BUFFER_TOO_SMALL,
       [](const Sent& s) { EXPECT_EQ(s.needed(), 580u); }, 579},
      {"item node data", itemWord(0x0005), id(itemLeaf), VKT_SUCCESS,
       [&](const Sent& s) { EXPECT_EQ(s.read<std::uint32_t>(36), itemLeaf); }, 580},
      {"the elements of a node that is no value", itemWord(0x000E),
       [&](_VKT_CMD_REQUEST& r) { putWord(r, 4, idIn(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip"))); },
       VKT_ERR_UNSUCCESSFUL, none},
      {"the item's change list", itemWord(0x0010), {}, VKT_ERR_UNSUCCESSFUL, none},
      {"an item without a main struct", itemWord(0x0011), {}, VKT_ERR_UNSUCCESSFUL, none},
      {"the init-value info of a nested value", itemWord(0x0A0E),
       id(idIn(find(inItem(VKT_SETTING_NODE_INITIALIZER, L"iq"), VKT_SETTING_NODE_VALUE, L"B"))), VKT_SUCCESS,
       [](const Sent& s) {
         // 1084 is the 40 bytes of an empty list plus 1044: the 524 bytes in front of the text and
         // 260 characters of two bytes each.
         EXPECT_EQ(s.needed(), 1084u);
         // The path runs from the inside out: B is a member of the nested value p, so B comes
         // first. The initializer iq is not part of it.
         EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(s.reply.data() + 32 + 524), 260), L"\\B\\p");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    // The 0xAB fill tells untouched bytes from written ones. The declarator of a declarator, for
    // example, succeeds but leaves 0xABABABAB where an id would be.
    const Sent sent = send(c.word, c.args, c.replySize, 0xAB);
    // A wrong result does not end the loop, so one run reports every failing row under its claim.
    EXPECT_EQ(sent.result, c.result);
    c.check(sent);
  }
}

// One unknown word goes to the category and one to the item. Each must fail and leave exactly one
// log line; the hexadecimal number in it has no leading zero, so 0x040800ff reads 0x40800ff.
TEST_F(SettingCommands, AnUnknownWordIsLoggedAndRefused) {
  g_log.clear();
  commLog_setCallbacks(acceptAll, collect);
  commLog_setPrintEnabled(true);
  EXPECT_EQ(send(cateWord(0x00FF)).result, VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(itemWord(0x00FF)).result, VKT_ERR_UNSUCCESSFUL);
  // The log settings are shared by the whole process, so both are put back before the expectations
  // and later tests do not write into g_log.
  commLog_setPrintEnabled(false);
  commLog_setCallbacks(nullptr, nullptr);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), L"unknown CMD ID=0x40800ff"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), L"unknown CMD ID=0x50800ff"), 1);
}

// The XML has an item list but no node list, so Load fails and leaves the object without a usable
// tree. The commands sent afterwards must return an error and not touch the missing tree.
TEST_F(SettingCommands, ACategoryWhoseTreeDidNotLoadRefusesTreeCommands) {
  const std::wstring path = dir.write(L"broken.xml", "<xsetting_cate><xdata><item_list/></xdata></xsetting_cate>");
  CXSettingCate broken(kCatePath, &context);
  EXPECT_NE(broken.Load(path), VKT_SUCCESS);
  for (std::uint32_t code : {0x0001u, 0x0003u, 0x000Fu, 0x0010u, 0x0014u, 0x0A0Cu}) {
    auto request = vkt_test::makeRequest(cateWord(code), kCatePath);
    std::vector<std::uint8_t> reply(65536);
    // The request goes straight to this object, because the fixture's own category did load and
    // would answer it.
    EXPECT_EQ(broken.ExcueteCMD(request.get(), reply.data(), 65536), VKT_ERR_UNSUCCESSFUL) << std::hex << code;
  }
}

// Setting elements first resets all of them, then fills in the given texts from the front, and
// never adds an element. The node has five, so three texts leave two reset elements and seven
// texts set only five.
TEST_F(SettingCommands, ElementCommandsResetThenSetAsManyAsTheNodeHolds) {
  // A value with five elements.
  CXSettingNode* value = inItem(VKT_SETTING_NODE_VALUE, L"c");
  ASSERT_NE(value, nullptr);
  // The tree takes over each new node, hence the release. The text 9 differs from every value
  // expected later, so an element that was neither set nor reset would show up.
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(item->GetTree()->AddNode(CXSettingValueNode::NewValue(value, &context, L"9", nullptr, L"0").release()));
  struct Case {
    std::size_t texts;
    std::uint64_t set;
    std::vector<std::wstring> after;
  };
  // Both rows work on the same node, one after the other: the second finds 1, 2, 3, 0x00, 0x00
  // left by the first and must replace all five.
  for (const Case& c : std::vector<Case>{{3, 3, {L"1", L"2", L"3", L"0x00", L"0x00"}},
                                         {7, 5, {L"1", L"2", L"3", L"4", L"5"}}}) {
    std::vector<_VKT_STRING_RECORD> texts(c.texts);
    for (std::size_t i = 0; i < c.texts; ++i) plat::copyToField(texts[i].text, 1024, std::to_wstring(i + 1));
    const Sent set = send(itemWord(0x000F), [&](_VKT_CMD_REQUEST& r) {
      // The number of texts travels in argCount, apart from the node's id at offset 4 and the
      // block at offset 8.
      r.argCount = static_cast<std::uint32_t>(c.texts);
      putWord(r, 4, value->GetId());
      // The request carries only the address of the records, not their contents, so the vector
      // must stay alive and unchanged until send returns.
      const void* block = texts.data();
      std::memcpy(r.args + 8, &block, sizeof block);
    });
    ASSERT_EQ(set.result, VKT_SUCCESS);
    // The reply counts the elements really set, the smaller of the texts given and the elements
    // held: 3 of 3, then 5 of 7.
    EXPECT_EQ(set.count(), c.set);
    const Sent got = send(itemWord(0x000E), [&](_VKT_CMD_REQUEST& r) { putWord(r, 4, value->GetId()); });
    ASSERT_EQ(got.result, VKT_SUCCESS);
    ASSERT_EQ(got.count(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(vkt_test::replyText(got.reply, i), c.after[i]) << c.texts << " " << i;
  }
}

// Values are stored in the order of their struct's members, so moving a member must also move the
// matching value in every initializer and nested value of that struct, in the category as well as
// in its items.
TEST_F(SettingCommands, MovingAMemberReordersEveryBoundValueOfItsStruct) {
  CXSettingNode* a = inCate(VKT_SETTING_NODE_DECLARATOR, L"A");
  CXSettingNode* b = inCate(VKT_SETTING_NODE_DECLARATOR, L"B");
  CXSettingNode* p = inCate(VKT_SETTING_NODE_STRUCT, L"P");
  CXSettingNode* n = inCate(VKT_SETTING_NODE_STRUCT, L"N");
  // Sends the ids of B, of A and of the claimed parent, in this order. Only the parent varies
  // between the two calls.
  auto move = [&](std::uint32_t parent) {
    return send(cateWord(0x0A0B), [&](_VKT_CMD_REQUEST& r) {
      putWord(r, 0, b->GetId());
      putWord(r, 4, a->GetId());
      putWord(r, 8, parent);
    });
  };
  // A parent that is not the member's: nothing moves.
  EXPECT_EQ(move(n->GetId()).result, VKT_ERR_UNSUCCESSFUL);
  // The refused move must leave both the struct and the item's values alone; changing only one of
  // them would break the match between members and values.
  EXPECT_EQ(childNames(p), L"A,B");
  EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip")), L"A,B");

  ASSERT_EQ(move(p->GetId()).result, VKT_SUCCESS);
  EXPECT_EQ(childNames(p), L"B,A");
  EXPECT_EQ(childNames(inCate(VKT_SETTING_NODE_INITIALIZER, L"cp")), L"B,A");
  EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_INITIALIZER, L"ip")), L"B,A");
  EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_VALUE, L"p")), L"B,A");  // P nested in Q
  // The outer value belongs to struct Q, whose members did not move, so its own order stays while
  // the nested p changes.
  EXPECT_EQ(childNames(inItem(VKT_SETTING_NODE_INITIALIZER, L"iq")), L"q,p");
}

TEST_F(SettingCommands, LookupsListDeclaratorsReferencesAndFileNames) {
  // A struct of the item's own tree with a member of type P comes after the category's.
  std::vector<CXSettingNode*> declarators;
  // The answer covers the category's tree and the trees of its items: p is a member in the
  // category, lp a member of the item's own struct L.
  ASSERT_EQ(category->GetDataTypeDeclarators(L"P", declarators), VKT_SUCCESS);
  ASSERT_EQ(declarators.size(), 2u);
  EXPECT_EQ(declarators[0]->GetText(CXSettingNode::Text::kName), L"p");
  EXPECT_EQ(declarators[1]->GetText(CXSettingNode::Text::kName), L"lp");
  ASSERT_EQ(category->GetDataTypeDeclarators(L"u8", declarators), VKT_SUCCESS);
  EXPECT_GT(declarators.size(), 1u);  // appended, not cleared

  // An item reports only the references in its own tree. P therefore has one here, lp, while the
  // category's command above counts two. A member without references still answers true with an
  // empty list, but a file node answers false.
  struct Case {
    CXSettingNode* node;
    bool answer;
    std::size_t references;
  };
  for (const Case& c : std::vector<Case>{{inCate(VKT_SETTING_NODE_STRUCT, L"P"), true, 1},  // lp of L
                                         {inCate(VKT_SETTING_NODE_DECLARATOR, L"x"), true, 0},
                                         {inCate(VKT_SETTING_NODE_FILE, L"g.h"), false, 0}}) {
    std::vector<_VKT_SETTING_REFINFO> list;
    EXPECT_EQ(item->GetReferences(c.node->GetId(), list), c.answer);
    EXPECT_EQ(list.size(), c.references);
  }
  // #defines: the category's tree first, even a string one; then the items'.
  std::int32_t value = 0;
  EXPECT_FALSE(category->GetDefineValue(L"STR", value));
  ASSERT_TRUE(category->GetDefineValue(L"OWN", value));
  EXPECT_EQ(value, 9);

  // The list is emptied on each call: the stale entry disappears and the second call does not
  // double the name. The entry joins the file node's path "." and its name with a backslash.
  std::vector<std::wstring> names{L"stale"};
  category->GetFileNameList(names);
  category->GetFileNameList(names);
  EXPECT_EQ(names, std::vector<std::wstring>{L".\\g.h"});
}
