/*
 * Runs the client's calls against StandInNode, a root that answers a few command codes itself, so
 * no solution has to be loaded. The state tests work on process-wide settings (UI callback,
 * modified flag, language table, log) and put them back before they end, because later tests in
 * the same process share them. The frame tests build a Command, send it to the node and then look
 * at both ends: the request the node stored and the reply buffer the Command keeps. The reply
 * header links the two, since a refused command states there how many bytes it needs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_frame.h"
#include "libcommon/commlog.h"
#include "libcommon/commlogfilewriter.h"
#include "model/core/layout_renderer.h"
#include "model/core/xsolution_root.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/recording_root.h"
#include "support/temp_dir.h"

namespace {

using vkt::client::Command;
using vkt::client::Copy;
using vkt_test::ProgramDirScope;
using vkt_test::TempDir;

// Class codes the stand-in answers.
constexpr std::uint32_t kCodeSized = 0x0102;  // a reply needing exactly mode1 bytes
constexpr std::uint32_t kCodeGreedy = 0x0103;  // always one byte more than it gets
constexpr std::uint32_t kCodeEcho = 0x0104;    // keeps the request it got
constexpr std::uint32_t kCodeArray = 0x0105;   // reads a text array argument

// A node that stands in for the solution: answers a few class codes and
// counts how often a command reaches it.
class StandInNode : public vkt_test::QuietRoot {
 public:
  // A root and its children may share one counter, which must outlive them because the destructor
  // writes through the pointer. Null means nobody counts.
  StandInNode(std::uint32_t level, const std::wstring& fullName, int* destroyed = nullptr)
      : QuietRoot(level, fullName), destroyed_(destroyed) {}
  ~StandInNode() override {
    if (destroyed_) ++*destroyed_;
  }

  // Keeps the path even when openResult is a failure, so a test can check both from one call.
  VKT_RESULT Open(const std::wstring& file) override {
    openedFile = file;
    return openResult;
  }
  const _VKT_FILE_CONTEXT& GetGlobalContext() const override { return globalContext; }

  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override {
    // Counted before the switch, so a refused first try and its retry make two sends, with both
    // buffer sizes in replySizes.
    ++sends;
    replySizes.push_back(replySize);
    switch (VKT_CMD_CODE(request->command)) {
      case 0:
        return _getChildNodeInfoCMD(request, reply, replySize);
      case kCodeSized:
      case kCodeGreedy: {
        // The greedy code asks for one byte more than the buffer at hand: 65,537 for a buffer of
        // 65,536, then 65,538 for one of 65,537. No retry can satisfy it.
        std::uint32_t needed =
            VKT_CMD_CODE(request->command) == kCodeSized ? request->mode1 : replySize + 1;
        auto* header = vktReplyHeader(reply);
        // Filled in before the size check, because the sender of a refused command reads from here
        // how far to grow its buffer.
        header->bytesNeeded = needed;
        header->recordCount = 0;
        if (needed > replySize) return VKT_ERR_BUFFER_TOO_SMALL;
        static_cast<std::uint8_t*>(reply)[needed - 1] = 0xAB;  // the last byte is usable
        return VKT_SUCCESS;
      }
      case kCodeEcho:
        // A copy, because the tests look at the request after the call has returned.
        lastRequest = *request;
        _WriteReplyText(reply, replySize, L"echo");
        return VKT_SUCCESS;
      case kCodeArray: {
        lastRequest = *request;
        // The argument area holds argCount records back to back, each with a text field read as at
        // most 1,024 units.
        const auto* texts = static_cast<const _VKT_STRING_RECORD*>(vktGetArgPointer(*request));
        for (std::uint32_t i = 0; i < request->argCount; ++i)
          arrayTexts.push_back(plat::fromField(texts[i].text, 1024));
        return VKT_SUCCESS;
      }
    }
    return VKT_ERR_UNSUCCESSFUL;
  }

  int sends = 0;
  std::vector<std::uint32_t> replySizes;
  std::wstring openedFile;
  VKT_RESULT openResult = VKT_SUCCESS;
  _VKT_FILE_CONTEXT globalContext{};
  _VKT_CMD_REQUEST lastRequest{};
  std::vector<std::wstring> arrayTexts;

 private:
  int* destroyed_;
};

// Word for a command to the level-1 root; VKT_CMD_CODE in _ExcueteCMD gets the same code back out
// of it.
std::uint32_t solutionWord(std::uint32_t code) { return VKT_MAKE_CMD(1, 0, code); }

// ----- process-wide state -----------------------------------------------------------------

TEST(ClientState, UICallbackAndFlags) {
  // With no callback set the answer is 1, whatever the kind; the last call below, after the clear,
  // gives 1 again for kind 2.
  EXPECT_EQ(Client_callUICallback(1, nullptr), 1u);
  Client_setUICallback([](std::uint32_t kind, _VKT_UI_MESSAGE*, void* context) -> std::uint32_t {
    return kind + *static_cast<std::uint32_t*>(context);
  }, new std::uint32_t(40));
  EXPECT_EQ(Client_callUICallback(2, nullptr), 42u);
  // The test kept no pointer of its own to the context, so it fetches it back and frees it while
  // the callback is still set.
  delete static_cast<std::uint32_t*>(Client_getUICallbackObject());
  Client_clearUICallback();
  EXPECT_EQ(Client_callUICallback(2, nullptr), 1u);

  Solution_setModified(1);
  EXPECT_EQ(Solution_isModified(), 1);
  Solution_setModified(0);
  EXPECT_EQ(Solution_isModified(), 0);
}

TEST(ClientState, TermWithoutInitDoesNothing) {
  // A fresh process: no other test may have called Client_init before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style starts the test program anew for the child and runs just this test there.
  // A failed EXPECT in the child would not reach the parent, so the checks are gathered in ok and
  // handed over as the exit code. The name lookup after Client_term shows that the language table
  // loaded by hand is still there.
  EXPECT_EXIT(
      {
        bool ok = false;
        {
          // Gone before the child exits (std::exit runs no destructor of a
          // block it leaves).
          TempDir dir;
          ProgramDirScope scope(dir.path());
          dir.write(L"VKT_Language_Code.INI", "[ISO639]\r\nLANG_000=EN:English\r\n");
          LangCode_load();
          ok = Client_term() == VKT_SUCCESS;
          std::wstring name;
          ok = ok && LangCode_getNameByCode(L"EN", name) == VKT_SUCCESS;
        }
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ClientState, InitLoadsCodesSetsStopOnErrorAndTermUndoesIt) {
  TempDir dir;
  ProgramDirScope scope(dir.path());
  // Written before Client_init, which loads the language codes from the program folder.
  dir.write(L"VKT_Language_Code.INI", "[ISO639]\r\nLANG_000=EN:English\r\n");

  struct Case {
    std::uint8_t stopOnError;
    bool expected;
  } cases[] = {{1, true}, {0, false}, {2, false}};
  // Three rounds in one process also show that Client_term leaves things fit for the next
  // Client_init. Only the value 1 turns stop-on-error on; 2 counts as off.
  for (const Case& c : cases) {
    EXPECT_EQ(Client_init(0, c.stopOnError), VKT_SUCCESS);
    EXPECT_EQ(Client_isStopOnError(), c.expected) << int(c.stopOnError);
    std::wstring name;
    EXPECT_EQ(LangCode_getNameByCode(L"EN", name), VKT_SUCCESS);
    // The layout renderer's questions reach the open solution's string tables.
    EXPECT_NE(commGetLayoutQueries(), nullptr);
    EXPECT_EQ(Client_term(), VKT_SUCCESS);
    EXPECT_EQ(LangCode_getNameByCode(L"EN", name), VKT_ERR_LOAD_FILE);
    EXPECT_EQ(commGetLayoutQueries(), nullptr);
  }
}

TEST(ClientState, LogSetUpSwitchesWithoutASecondFile) {
  TempDir dir;
  TempDir other;
  ProgramDirScope scope(dir.path());

  ASSERT_EQ(Client_init(1, 0), VKT_SUCCESS);
  const std::wstring file = LogWritter_getCurrentFile();
  // rfind with start position 0 can match only at the front, so a result of 0 means "starts with".
  EXPECT_EQ(file.rfind(dir.path() + L"/VKT/VKT", 0), 0u) << file;
  EXPECT_TRUE(commLog_isPrintEnabled());
  // The limit itself is still accepted: 40 passes and 41 does not.
  EXPECT_TRUE(LogWritter_acceptsLevel(40));
  EXPECT_FALSE(LogWritter_acceptsLevel(41));

  // Switched off, the log takes no level at all: the 30 passed here has no effect, and even level
  // 1 is refused.
  Client_setupLog(L"VKT", L"VKT.log", 0, 30);
  EXPECT_FALSE(commLog_isPrintEnabled());
  EXPECT_FALSE(LogWritter_acceptsLevel(1));  // level 0

  // On again with a new level; the file chosen first stays.
  Client_setupLog(L"sub", L"other.log", 1, 30, other.path());
  EXPECT_TRUE(commLog_isPrintEnabled());
  EXPECT_TRUE(LogWritter_acceptsLevel(30));
  EXPECT_FALSE(LogWritter_acceptsLevel(31));
  // Neither the new names nor the other folder moved the log, since a file had already been
  // chosen.
  EXPECT_EQ(LogWritter_getCurrentFile(), file);

  EXPECT_EQ(Client_term(), VKT_SUCCESS);
  EXPECT_FALSE(commLog_isPrintEnabled());
  // Client_term forgets the chosen file, which is what lets the next start-up choose one afresh.
  EXPECT_EQ(LogWritter_getCurrentFile(), L"");

  // A second start-up chooses its file again.
  ASSERT_EQ(Client_init(1, 0), VKT_SUCCESS);
  EXPECT_EQ(LogWritter_getCurrentFile().rfind(dir.path() + L"/VKT/VKT", 0), 0u);
  Client_term();

  // A read-only program folder (an installed one): the log goes to the user's folder.
  plat::removeTree(dir.path() + L"/VKT");
  {
    TempDir home;
    vkt_test::ReadOnlyProgramDir readOnly(home.path());
    ASSERT_EQ(Client_init(1, 0), VKT_SUCCESS);
    const std::wstring moved = LogWritter_getCurrentFile();
    EXPECT_EQ(moved.rfind(home.path() + L"/vkt/VKT/VKT", 0), 0u) << moved;
    EXPECT_TRUE(plat::isRegularFile(moved)) << moved;
    Client_term();
  }
  // The start-up under the read-only folder must not have made the log folder there again; it was
  // removed just before.
  EXPECT_FALSE(plat::exists(dir.path() + L"/VKT"));
}

// ----- the root object ------------------------------------------------------------------------

TEST(ClientSolution, NullRootsAndHandles) {
  EXPECT_EQ(Solution_open(nullptr, L"a.xml"), VKT_ERR_UNSUCCESSFUL);
  // Closing nothing counts as success, both for a null handle address and for a handle that is
  // already null. The other calls here report a null root as a failure.
  EXPECT_EQ(Solution_close(nullptr), VKT_SUCCESS);
  CXSolutionRoot* none = nullptr;
  EXPECT_EQ(Solution_close(&none), VKT_SUCCESS);
  _VKT_FILE_CONTEXT context{};
  EXPECT_EQ(Solution_getContext(nullptr, &context), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(Solution_linkDependencies(nullptr), VKT_ERR_UNSUCCESSFUL);
  _VKT_CMD_REQUEST request{};
  EXPECT_EQ(Client_sendCMD(nullptr, &request, nullptr, 0), VKT_ERR_UNSUCCESSFUL);
}

TEST(ClientSolution, OpenContextAndClose) {
  int destroyed = 0;
  // Allocated with new because Solution_close destroys the root, and the root destroys its
  // children. Both nodes count into the same variable.
  auto* root = new StandInNode(1, L"\\Solution", &destroyed);
  root->AddChild(new StandInNode(2, L"\\Solution\\system", &destroyed), L"system");

  root->openResult = VKT_ERR_LOAD_FILE;
  // The node's own error code comes back unchanged, and the node survives the failed open, so the
  // test goes on using it.
  EXPECT_EQ(Solution_open(root, L"/tmp/a.vkts"), VKT_ERR_LOAD_FILE);
  EXPECT_EQ(root->openedFile, L"/tmp/a.vkts");

  plat::copyToField(root->globalContext.baseFolder, 1024, L"/work/sol");
  plat::copyToField(root->globalContext.deltaTitle, 260, L"delta");
  _VKT_FILE_CONTEXT context{};
  EXPECT_EQ(Solution_getContext(root, &context), VKT_SUCCESS);
  // Compares the whole struct byte by byte, so a field left out of the copy would show wherever
  // the two differ.
  EXPECT_EQ(std::memcmp(&context, &root->globalContext, sizeof context), 0);

  EXPECT_EQ(Solution_linkDependencies(root), VKT_SUCCESS);

  CXSolutionRoot* handle = root;
  EXPECT_EQ(Solution_close(&handle), VKT_SUCCESS);
  // Only handle is set to null; root still holds the old address and must not be used from here
  // on.
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(destroyed, 2);  // the root and its child
}

// ----- the wrapper frame --------------------------------------------------------------------

TEST(ClientFrame, GrowAndRetrySendsAtMostTwice) {
  // The first buffer has 65,536 bytes. A need of 65,537 is refused once, the buffer grows to
  // exactly that size, and the second send succeeds.
  struct Case {
    std::uint32_t code, needed;
    VKT_RESULT result;
    int sends;
    std::uint32_t lastSize;
  } cases[] = {
      {kCodeSized, 65536, VKT_SUCCESS, 1, 65536},
      {kCodeSized, 65537, VKT_SUCCESS, 2, 65537},
      {kCodeSized, 200000, VKT_SUCCESS, 2, 200000},
      {kCodeGreedy, 0, VKT_ERR_BUFFER_TOO_SMALL, 2, 65537},  // no second retry
  };
  for (const Case& c : cases) {
    StandInNode root(1, L"\\Solution");
    Command cmd(solutionWord(c.code), L"\\Solution");
    // The sized code reads its need from mode1; the greedy code ignores it, hence the 0 in its
    // row.
    cmd.mode1(c.needed);
    EXPECT_EQ(cmd.sendGrow(&root), c.result) << c.needed;
    EXPECT_EQ(root.sends, c.sends) << c.needed;
    EXPECT_EQ(root.replySizes.back(), c.lastSize) << c.needed;
    EXPECT_EQ(cmd.reply().size(), c.lastSize) << c.needed;
    if (c.result == VKT_SUCCESS) {
      EXPECT_EQ(static_cast<const std::uint8_t*>(cmd.reply().data())[c.needed - 1], 0xAB);
    }
  }
}

TEST(ClientFrame, ChildrenInfoOfThirtyChildrenArrivesWhole) {
  StandInNode root(1, L"\\Solution");
  for (int i = 0; i < 30; ++i) {
    std::wstring name = L"g" + std::to_wstring(i);
    root.AddChild(new StandInNode(2, L"\\Solution\\" + name), name);
  }
  Command cmd(solutionWord(0), Path_getSolution());
  ASSERT_EQ(cmd.sendGrow(&root), VKT_SUCCESS);
  EXPECT_EQ(root.sends, 2);
  // Two sends mean that the thirty records did not fit the first 65,536 bytes; the second buffer
  // has exactly the size the node asked for.
  EXPECT_EQ(root.replySizes.back(), 30u * sizeof(_VKT_NODE_INFO) + 40);

  std::vector<_VKT_NODE_INFO> infos(1);  // appended to, not emptied
  cmd.outRecordList(infos);
  // The one entry that was there before plus thirty children, so child i sits at index i + 1
  // below.
  ASSERT_EQ(infos.size(), 31u);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(plat::fromField(infos[i + 1].fullName, 260), L"\\Solution\\g" + std::to_wstring(i));
    EXPECT_EQ(infos[i + 1].level, 2u);
  }
}

TEST(ClientFrame, ListReadsStopAtTheBufferEnd) {
  // A header that counts more records than the buffer holds reads what fits.
  StandInNode root(1, L"\\Solution");
  Command cmd(solutionWord(kCodeSized), L"\\Solution");
  cmd.mode1(100);
  ASSERT_EQ(cmd.send(&root), VKT_SUCCESS);
  auto* header = static_cast<_VKT_CMD_REPLY*>(cmd.reply().data());
  // Overwritten after a successful send, so the count no longer agrees with the buffer, which
  // still has its first size of 65,536 bytes.
  header->recordCount = 1000;
  std::vector<std::wstring> texts;
  cmd.outTextList(texts);
  // 65,504 bytes divided by 2,048 gives 31 whole records; the part of a record left at the end is
  // not read.
  EXPECT_EQ(texts.size(), (65536u - 32) / 2048);
}

TEST(ClientFrame, RequestForms) {
  StandInNode root(1, L"\\Solution");
  // A reference, so after every send in the blocks below it shows the newest request.
  const _VKT_CMD_REQUEST& seen = root.lastRequest;
  // The offset counts bytes but the length counts 16-bit units. The bytes are copied out because a
  // text may start at any offset in the argument area.
  const auto textAt = [&](std::size_t byteOffset, std::size_t units) {
    std::u16string field(units, u'\0');
    std::memcpy(field.data(), seen.args + byteOffset, units * 2);
    return plat::fromField(field.data(), units);
  };

  {  // the node path is cut to 259 characters; InText bounded keeps 1,023
    Command cmd(solutionWord(kCodeEcho), L"\\Solution" + std::wstring(300, L'p'));
    cmd.text(std::wstring(2000, L't')).mode2(7);
    ASSERT_EQ(cmd.send(&root), VKT_SUCCESS);
    EXPECT_EQ(cmd.outText(), L"echo");
    // The limit of 3 includes the closing zero, which leaves two characters.
    EXPECT_EQ(cmd.outText(3), L"ec");
    EXPECT_EQ(plat::fromField(seen.nodePath, 260).size(), 259u);
    EXPECT_EQ(textAt(0, 1024), std::wstring(1023, L't'));
    EXPECT_EQ(seen.mode2, 7u);
    // A plain text does not count as an argument; textArray and buildContext do set argCount.
    EXPECT_EQ(seen.argCount, 0u);
  }
  {  // InText whole keeps a text longer than one field
    Command cmd(solutionWord(kCodeEcho), L"\\Solution");
    cmd.text(std::wstring(2000, L'w'), Copy::Whole);
    cmd.send(&root);
    EXPECT_EQ(textAt(0, 4096), std::wstring(2000, L'w'));
  }
  {  // InTwoTexts(260): the first cannot run into the second
    Command cmd(solutionWord(kCodeEcho), L"\\Solution");
    cmd.twoTexts(std::wstring(400, L'a'), L"anchor", 260);
    cmd.send(&root);
    EXPECT_EQ(textAt(0, 260), std::wstring(259, L'a'));
    // The second text starts at byte 520, which is 260 units of 2 bytes, however long the first
    // one was.
    EXPECT_EQ(textAt(520, 1024), L"anchor");
  }
  {  // InValue with a text behind it
    Command cmd(solutionWord(kCodeEcho), L"\\Solution");
    // The value takes bytes 0 to 3, so the text goes to offset 4; a smaller offset would overwrite
    // part of the value.
    cmd.value32(0x11223344).argText(4, 260, L"name");
    cmd.send(&root);
    std::uint32_t value = 0;
    std::memcpy(&value, seen.args, 4);
    EXPECT_EQ(value, 0x11223344u);
    EXPECT_EQ(textAt(4, 260), L"name");
  }
  {  // InBuildContext
    _VKT_BUILD_CONTEXT context{};
    context.link = 1;
    plat::copyToField(context.nodePath, 260, L"\\Solution\\system");
    Command cmd(solutionWord(kCodeEcho), L"ignored");
    cmd.buildContext(context);
    cmd.send(&root);
    // The path inside the context replaces the one given to the constructor.
    EXPECT_EQ(plat::fromField(seen.nodePath, 260), L"\\Solution\\system");
    EXPECT_EQ(seen.argCount, 1u);
    EXPECT_TRUE(seen.argSize == sizeof(_VKT_BUILD_CONTEXT));  // packed field: compared by value
    EXPECT_EQ(std::memcmp(seen.args, &context, sizeof context), 0);
  }
}

TEST(ClientFrame, TextArrayReachesTheHandler) {
  StandInNode root(1, L"\\Solution");
  // The empty text in the middle must keep a record of its own, or the third would move up. The
  // last is longer than a field and arrives cut to 1,023 characters.
  const std::vector<std::wstring> texts = {L"first", L"", std::wstring(1500, L'x')};
  Command cmd(solutionWord(kCodeArray), L"\\Solution");
  cmd.textArray(texts);
  ASSERT_EQ(cmd.send(&root), VKT_SUCCESS);
  EXPECT_EQ(root.lastRequest.argCount, 3u);
  EXPECT_EQ(root.arrayTexts,
            (std::vector<std::wstring>{L"first", L"", std::wstring(1023, L'x')}));
}

TEST(ClientFrame, BaseWordFollowsThePathLevel) {
  // The path has three parts, so its level 3 goes into the top byte above the code 0x8015.
  EXPECT_EQ(vkt::client::baseWord(0x8015, L"\\Solution\\system\\global"), 0x03008015u);
  EXPECT_EQ(vkt::client::baseWord(0x8010, Path_getSolution()), 0x01008010u);
}

}  // namespace
