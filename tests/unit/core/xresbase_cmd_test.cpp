// Command routing, the shared record handlers, move and delete of children.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/fs.h"
#include "support/temp_dir.h"
#include "xresbase_test_node.h"

using namespace core_test;

namespace {

// Sends command records to the root of a small node tree and checks which node answers and what
// lands in the reply bytes. CommandTest builds \Solution\system\global\lang, and Send passes a
// request through the root's ExcueteCMD into a Reply. The accessors of Reply read that answer by
// byte offset: the echoed command at 0, the needed size at 16, the count at 24 and the payload
// from 32. MoveTest adds three children to lang and compares their order after a move. The
// accessor tests at the end call nodes directly, without a request.
struct Reply {
  // The bytes start as zero, so a nonzero size, count or text read back later was put there by the
  // handler.
  explicit Reply(std::size_t size) : bytes(size, 0) {}
  void* data() { return bytes.data(); }
  std::uint32_t size() const { return static_cast<std::uint32_t>(bytes.size()); }
  std::uint64_t needed() const { return read64(16); }
  std::uint64_t count() const { return read64(24); }
  std::uint32_t echo() const {
    std::uint32_t v;
    // Copied rather than read through a cast pointer, because a byte vector holds no object of
    // this type to point at.
    std::memcpy(&v, bytes.data(), 4);
    return v;
  }
  std::uint64_t read64(std::size_t at) const {
    std::uint64_t v;
    std::memcpy(&v, bytes.data() + at, 8);
    return v;
  }
  // Units are two bytes wide and the range is not checked here, so at + units * 2 must stay within
  // the buffer. In a 2088-byte reply, text(32, 1024) ends at byte 2080.
  std::wstring text(std::size_t at, std::size_t units) const {
    std::vector<WCHAR> field(units);
    std::memcpy(field.data(), bytes.data() + at, units * 2);
    return plat::fromField(field.data(), units);
  }
  std::vector<std::uint8_t> bytes;
};

// The levels count from the root: Solution is 1, system 2, global 3 and lang 4. The first argument
// of VKT_MAKE_CMD in the tests is the level of the node meant to handle the command, so it has to
// agree with the path.
class CommandTest : public ::testing::Test {
 protected:
  CommandTest() : root(VKT_LEVEL_SOLUTION, 0, L"\\Solution") {
    system = root.Add(L"system", 0, 0);
    global = system->Add(L"global", 0, 0);
    lang = global->Add(L"lang", VKT_CATE_LANG);
  }
  // The size handed over is the size of the Reply, so a test chooses between an answer and
  // VKT_ERR_BUFFER_TOO_SMALL by how large it makes the Reply.
  VKT_RESULT Send(std::uint32_t command, const std::wstring& path, Reply& reply) {
    auto request = vkt_test::makeRequest(command, path);
    return root.ExcueteCMD(request.get(), reply.data(), reply.size());
  }
  TestNode root;
  TestNode* system;
  TestNode* global;
  TestNode* lang;
};

TEST_F(CommandTest, ChildInfoGrowsAndRetries) {
  TestNode* group = root.Add(L"grp", 0, 2);
  // Thirty children at 2580 bytes each, plus 40 bytes, need 77440 bytes, which is more than the
  // 65536 offered first.
  for (int i = 0; i < 30; ++i) group->Add(L"ap" + std::to_wstring(i), 0, 2);

  Reply small(65536);
  EXPECT_EQ(Send(VKT_MAKE_CMD(2, 0, kChildInfo), L"\\Solution\\grp", small), VKT_ERR_BUFFER_TOO_SMALL);
  // The needed size and the count are filled in even though the call fails. A caller relies on
  // that to allocate once and repeat the same command.
  EXPECT_EQ(small.needed(), 77440u);
  EXPECT_EQ(small.count(), 30u);

  Reply big(static_cast<std::size_t>(small.needed()));
  ASSERT_EQ(Send(VKT_MAKE_CMD(2, 0, kChildInfo), L"\\Solution\\grp", big), VKT_SUCCESS);
  EXPECT_EQ(big.count(), 30u);
  // Checking the first and the last record catches a wrong record stride: record 29 starts at 32 +
  // 29 * 2580 = 74852. Within a record the level is at offset 4 and the path at offset 12.
  for (int i : {0, 29}) {
    const std::size_t at = 32 + static_cast<std::size_t>(i) * 2580;
    EXPECT_EQ(big.text(at + 12, 260), L"\\Solution\\grp\\ap" + std::to_wstring(i));
    std::uint32_t level;
    std::memcpy(&level, big.bytes.data() + at + 4, 4);
    EXPECT_EQ(level, 3u);
  }
}

// With no children the needed size is the fixed 40 bytes that the other replies add to their
// records, and the call succeeds instead of failing.
TEST_F(CommandTest, EmptyListsNeedOnlyTheHeader) {
  Reply reply(65536);
  ASSERT_EQ(Send(VKT_MAKE_CMD(4, VKT_CATE_LANG, kChildNames), L"\\Solution\\system\\global\\lang", reply),
            VKT_SUCCESS);
  EXPECT_EQ(reply.count(), 0u);
  EXPECT_EQ(reply.needed(), 40u);
}

// The limit is exact: 1024 units of two bytes plus the fixed 40 bytes make 2088, so 2087 bytes are
// refused and 2088 are enough.
TEST_F(CommandTest, FilePathNeeds2088Bytes) {
  global->SetBaseFile(L"/data/global.xml");
  Reply tooSmall(2087);
  EXPECT_EQ(Send(VKT_MAKE_CMD(3, 0, kFilePath), L"\\Solution\\system\\global", tooSmall),
            VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(tooSmall.needed(), 2088u);
  Reply enough(2088);
  ASSERT_EQ(Send(VKT_MAKE_CMD(3, 0, kFilePath), L"\\Solution\\system\\global", enough), VKT_SUCCESS);
  EXPECT_EQ(enough.text(32, 1024), L"/data/global.xml");
  // With a delta file the delta file is answered.
  global->SetDeltaFile(L"/data/delta.xml");
  ASSERT_EQ(Send(VKT_MAKE_CMD(3, 0, kFilePath), L"\\Solution\\system\\global", enough), VKT_SUCCESS);
  EXPECT_EQ(enough.text(32, 1024), L"/data/delta.xml");
}

// Every failure to find a node gives the same result, VKT_ERR_UNSUCCESSFUL, whether the root name,
// a middle part or the last part fails to match. A null request is refused in the same way rather
// than read.
TEST_F(CommandTest, RoutingFailures) {
  struct Case {
    std::uint32_t command;
    const wchar_t* path;
  } cases[] = {
      // A base code with type 0 is not answered by a category: routed on as a child name.
      {VKT_MAKE_CMD(4, 0, VKT_BASE_GET_CONTEXT), L"\\Solution\\system\\global\\lang"},
      // Names are matched with case.
      {VKT_MAKE_CMD(3, 0, kNodeInfo), L"\\Solution\\System\\global"},
      {VKT_MAKE_CMD(3, 0, kNodeInfo), L"\\Solution\\system\\Global"},
      // The path must begin with the node's own name.
      {VKT_MAKE_CMD(3, 0, kNodeInfo), L"\\Other\\system\\global"},
      {VKT_MAKE_CMD(3, 0, kNodeInfo), L"\\SolutionX\\system\\global"},
      {VKT_MAKE_CMD(3, 0, kNodeInfo), L"\\Solution\\missing"},
  };
  for (const Case& c : cases) {
    Reply reply(65536);
    EXPECT_EQ(Send(c.command, c.path, reply), VKT_ERR_UNSUCCESSFUL) << c.path;
  }
  EXPECT_EQ(root.ExcueteCMD(nullptr, nullptr, 0), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(CommandTest, NodeInfoAndContextEchoTheCommand) {
  lang->SetContextFile(L"/data/prj/global.xml");
  Reply reply(65536);
  const std::uint32_t command = VKT_MAKE_CMD(4, VKT_CATE_LANG, VKT_BASE_GET_CONTEXT);
  ASSERT_EQ(Send(command, L"\\Solution\\system\\global\\lang", reply), VKT_SUCCESS);
  EXPECT_EQ(reply.echo(), command);
  // The payload is 5136 bytes, plus the fixed 40. It starts with the folder of the context file in
  // 1024 units, so the file name, without its extension, follows 2048 bytes later.
  EXPECT_EQ(reply.needed(), 5136u + 40u);
  EXPECT_EQ(reply.text(32, 1024), L"/data/prj");
  EXPECT_EQ(reply.text(32 + 2048, 260), L"global");

  Reply info(65536);
  ASSERT_EQ(Send(VKT_MAKE_CMD(3, 0, kNodeInfo), L"\\Solution\\system\\global", info), VKT_SUCCESS);
  EXPECT_EQ(info.echo(), VKT_MAKE_CMD(3, 0, kNodeInfo));
  EXPECT_EQ(info.text(32 + 12, 260), L"\\Solution\\system\\global");
}

// The payload is the raw pointer to the node, so it has meaning only inside this process and while
// the node exists.
TEST_F(CommandTest, ObjectHandleIsTheNodeAddress) {
  Reply reply(65536);
  ASSERT_EQ(Send(VKT_MAKE_CMD(3, 0, VKT_BASE_GET_OBJECT), L"\\Solution\\system\\global", reply), VKT_SUCCESS);
  CXResBase* node = nullptr;
  std::memcpy(&node, reply.bytes.data() + 32, sizeof(node));
  EXPECT_EQ(node, global);
}

class MoveTest : public CommandTest {
 protected:
  MoveTest() {
    for (const wchar_t* name : {L"a", L"b", L"c"}) lang->Add(name, VKT_CATE_LANG);
  }
  // The request is addressed to the parent, lang; the child to move goes in the first text
  // argument and the sibling it should follow in the second. An empty anchor means the front of
  // the list.
  VKT_RESULT Move(const std::wstring& child, const std::wstring& anchor) {
    auto request = vkt_test::makeRequest(VKT_MAKE_CMD(4, VKT_CATE_LANG, kMove), L"\\Solution\\system\\global\\lang");
    plat::copyToField(vktArgText(*request), 260, child);
    plat::copyToField(vktArgText2(*request), 260, anchor);
    Reply reply(65536);
    return root.ExcueteCMD(request.get(), reply.data(), reply.size());
  }
  // The children have one-letter names, so the joined text shows the order directly: c, a, b reads
  // as "cab".
  std::wstring Order() {
    std::wstring order;
    for (CXResBase* c : lang->GetChildren()) order += c->GetName();
    return order;
  }
};

// The child may be given by its full path or by its bare name. A refused move must leave the order
// as it was, so the failing rows expect "abc" again.
TEST_F(MoveTest, ReordersChildren) {
  struct Case {
    const wchar_t* child;
    const wchar_t* anchor;
    VKT_RESULT result;
    const wchar_t* order;
  } cases[] = {
      {L"\\Solution\\system\\global\\lang\\c", L"", VKT_SUCCESS, L"cab"},  // empty anchor: first
      {L"c", L"a", VKT_SUCCESS, L"acb"},                                   // last after first: second
      {L"a", L"c", VKT_SUCCESS, L"bca"},
      {L"C", L"", VKT_ERR_UNSUCCESSFUL, L"abc"},  // case-sensitive
      {L"a", L"x", VKT_ERR_UNSUCCESSFUL, L"abc"},
      {L"b", L"b", VKT_ERR_UNSUCCESSFUL, L"abc"},  // after itself: stays
  };
  for (const Case& c : cases) {
    // Restore the order a, b, c.
    Move(L"c", L"");
    Move(L"b", L"");
    Move(L"a", L"");
    // Each move to the front pushes the others back, so moving c, then b, then a gives "abc" from
    // any start: bca becomes cba, bca, abc. The assert stops the test before a case runs from
    // another order.
    ASSERT_EQ(Order(), L"abc");
    EXPECT_EQ(Move(c.child, c.anchor), c.result) << c.child << L" after " << c.anchor;
    EXPECT_EQ(Order(), c.order) << c.child << L" after " << c.anchor;
    // Children are kept both in an ordered list and in a map by name; a move may change the first
    // but must not lose or add an entry in the second.
    EXPECT_EQ(lang->GetChildMap().size(), 3u);
  }
}

// A move answers with one 2580-byte child record plus 40 bytes, so 2619 bytes are one too few. The
// size has to be checked before anything moves: the empty anchor would otherwise have turned "abc"
// into "cab".
TEST_F(MoveTest, SmallReplyIsRefused) {
  auto request = vkt_test::makeRequest(VKT_MAKE_CMD(4, VKT_CATE_LANG, kMove), L"\\Solution\\system\\global\\lang");
  plat::copyToField(vktArgText(*request), 260, L"c");
  Reply reply(2619);
  EXPECT_EQ(root.ExcueteCMD(request.get(), reply.data(), reply.size()), VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(reply.needed(), 2620u);
  EXPECT_EQ(Order(), L"abc");
}

TEST_F(CommandTest, DeleteChild) {
  vkt_test::TempDir dir;
  lang->SetBaseFile(dir.file(L"lang.xml"));
  TestNode* kept = lang->Add(L"kept", VKT_CATE_LANG);
  TestNode* present = lang->Add(L"present", VKT_CATE_LANG);
  TestNode* gone = lang->Add(L"gone", VKT_CATE_LANG);
  kept->SetBaseFile(dir.write(L"kept.xml", "k"));
  present->SetBaseFile(dir.write(L"present.xml", "p"));
  gone->SetBaseFile(dir.file(L"gone.xml"));  // never written

  auto send = [&](const std::wstring& childPath) {
    // Unlike a move, the path names the child itself at level 5, while the command carries level 4
    // and the category of the parent, which does the deleting.
    auto request = vkt_test::makeRequest(VKT_MAKE_CMD(4, VKT_CATE_LANG, VKT_BASE_DELETE_ITEM), childPath);
    Reply reply(65536);
    return root.ExcueteCMD(request.get(), reply.data(), reply.size());
  };
  EXPECT_EQ(send(L"\\Solution\\system\\global\\lang\\present"), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(dir.file(L"present.xml")));
  // A child whose file is already gone is still removed.
  EXPECT_EQ(send(L"\\Solution\\system\\global\\lang\\gone"), VKT_SUCCESS);
  // The name differs from "kept" only in case, so nothing matches and neither the child nor its
  // file is touched.
  EXPECT_EQ(send(L"\\Solution\\system\\global\\lang\\KEPT"), VKT_ERR_UNSUCCESSFUL);

  ASSERT_EQ(lang->GetChildren().size(), 1u);
  EXPECT_EQ(lang->GetChildren()[0], kept);
  EXPECT_EQ(lang->GetChildMap().count(L"present"), 0u);
  EXPECT_EQ(lang->deletedChildren, (std::vector<std::wstring>{L"present", L"gone"}));
  // Two of the three requests removed a child, and the refused one must not cause a save.
  EXPECT_EQ(lang->saves, 2);  // the parent saves itself after each delete
  EXPECT_TRUE(plat::exists(dir.file(L"kept.xml")));
}

// The file goes before the child does: when the file cannot be deleted, the node stays in the
// tree, so tree and disk still agree.
TEST_F(CommandTest, DeleteKeepsChildWhenFileCannotBeDeleted) {
  vkt_test::TempDir dir;
  TestNode* locked = lang->Add(L"locked", VKT_CATE_LANG);
  locked->SetBaseFile(dir.write(L"locked.xml", "x"));
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.find(L"locked.xml") != std::wstring_view::npos; });
  auto request = vkt_test::makeRequest(VKT_MAKE_CMD(4, VKT_CATE_LANG, VKT_BASE_DELETE_ITEM),
                             L"\\Solution\\system\\global\\lang\\locked");
  Reply reply(65536);
  EXPECT_EQ(root.ExcueteCMD(request.get(), reply.data(), reply.size()), VKT_ERR_UNSUCCESSFUL);
  // The fault hook outlives the fixture unless it is cleared. The check above is an EXPECT, so
  // this line is reached even when that check fails.
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_EQ(lang->GetChildByName(L"locked"), locked);
  EXPECT_TRUE(plat::exists(dir.file(L"locked.xml")));
}

TEST_F(CommandTest, ThemeCategoryListRoundTrip) {
  std::vector<_VKT_STRING_RECORD> records(2);
  plat::copyToField(records[0].text, 1024, L"Idle");
  plat::copyToField(records[1].text, 1024, L"Menu");
  auto request = vkt_test::makeRequest(0, L"\\Solution");
  request->argCount = 2;
  vktSetArgPointer(*request, records.data());
  Reply reply(65536);
  // Setting replaces the list instead of adding to it, so this entry must be gone and the count
  // below is 2, not 3.
  root.ThemeCategoryList().push_back(L"old");
  // The two handlers are called directly, so the command code 0 in the request is never routed.
  // The request holds only a pointer to the records, which must stay alive during the call.
  ASSERT_EQ(root._setThemeCategoryCMD(request.get(), reply.data(), reply.size()), VKT_SUCCESS);
  ASSERT_EQ(root._getThemeCategoryCMD(request.get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(reply.count(), 2u);
  EXPECT_EQ(reply.needed(), 2u * 2048 + 40);
  EXPECT_EQ(reply.text(32, 1024), L"Idle");
  EXPECT_EQ(reply.text(32 + 2048, 1024), L"Menu");
}

// Path parts count from 0 and an index past the end gives an empty text. A node counts as
// customized unless the part after Solution is exactly "system" or "default", so "System" does
// count.
TEST(ResBaseAccessors, PathsNamesAndGroups) {
  EXPECT_EQ(CXResBase::GetPathPart(L"\\Solution\\system\\global", 1), L"system");
  EXPECT_EQ(CXResBase::GetPathPart(L"\\Solution\\system\\global", 3), L"");
  EXPECT_EQ(CXResBase::GetPathPart(L"\\Solution\\system\\global", 0), L"Solution");
  TestNode solution(1, 0, L"\\Solution");
  EXPECT_EQ(solution.GetName(), L"Solution");
  struct Case {
    const wchar_t* path;
    bool customer;
  } cases[] = {{L"\\Solution\\system\\global", false},
               {L"\\Solution\\default\\Common\\lang", false},
               {L"\\Solution\\System\\global", true},
               {L"\\Solution\\cust", true}};
  for (const Case& c : cases) {
    TestNode node(3, 0, c.path);
    EXPECT_EQ(node.IsCustomizeGroup(), c.customer) << c.path;
  }
  TestNode* group = solution.Add(L"default");
  group->Add(L"Common");
  // HasChildName ignores case while FindChild respects it, so a name can be reported as taken
  // although a lookup with that spelling finds nothing.
  EXPECT_TRUE(group->HasChildName(L"common"));
  EXPECT_EQ(group->FindChild(L"\\Solution\\default\\common"), nullptr);
  EXPECT_NE(group->FindChild(L"\\Solution\\default\\Common"), nullptr);
}

// Only the root stores the folder; a node puts one "..\" before its parent's answer. The item lies
// four levels below the root and so gets four of them.
TEST(ResBaseAccessors, RelativeRootAddsOneLevelPerDepth) {
  TestNode solution(1, 0, L"\\Solution");
  TestNode* item = solution.Add(L"g")->Add(L"p")->Add(L"c", 3)->Add(L"i", 3);
  solution.SetRelativeRoot(L"strings");
  EXPECT_EQ(solution.GetRelativeRoot(), L"strings");
  EXPECT_EQ(solution.GetChildren()[0]->GetRelativeRoot(), L"..\\strings");
  EXPECT_EQ(item->GetRelativeRoot(), L"..\\..\\..\\..\\strings");
}

}  // namespace
