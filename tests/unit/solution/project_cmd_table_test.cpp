// The project command table: list replies that grow and retry, the
// compile-option and MRes label commands, fixed answers, and the variables
// the hook settings list.
#include <gtest/gtest.h>

#include "project_build_support.h"
#include "project_test_support.h"

namespace {

// Sends numbered commands straight to one CXProject through ExcueteCMD and checks the result code
// together with the bytes left in the reply buffer. Each test gets a fresh fixture, so labels and
// options added in one test don't reach the next. Within a test the calls share the project, and
// their order matters: a deletion is checked against what earlier calls added. The list test
// builds its own projects, and the environment test calls the project directly without a request.
class CmdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project.SetContextFile(fx.sol + L"/default/P/P.xml");
    project.SetBaseFile(fx.sol + L"/default/P/P.xml");
  }
  // The reply's current size is passed as the buffer size, so callers must size the vector before
  // sending. An empty text or a zero argWord leaves that part of the request as makeRequest built
  // it.
  VKT_RESULT send(std::uint32_t word, std::vector<std::uint8_t>& reply, const std::wstring& text = {},
                  std::uint32_t mode2 = 0, std::uint32_t argWord = 0) {
    auto request = vkt_test::makeRequest(word, L"\\Solution\\default\\P");
    if (!text.empty()) vkt_test::setArgText(*request, text);
    if (argWord) std::memcpy(request->args, &argWord, sizeof(argWord));
    request->mode2 = mode2;
    return project.ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size()));
  }

  // Must be declared before the project, which takes the address of its context; members are also
  // destroyed in reverse order, so the context outlives the project.
  prj_test::SolutionFixture fx;
  CXProject project{2, L"\\Solution\\default\\P", &fx.context};
};

TEST_F(CmdTest, ListRepliesAnswerTooSmallWithTheBytesNeeded) {
  struct Case {
    const char* name;
    std::size_t count;
    std::uint64_t needed;
  };
  // The sizes fit 40 bytes plus 2048 per record: 31 * 2048 + 40 = 63528 fits the 65536-byte
  // buffer, while 32 * 2048 + 40 = 65576 misses it by 40 bytes.
  const Case cases[] = {{"40 options", 40, 81960}, {"31 labels", 31, 63528}, {"32 labels", 32, 65576}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fourth character of the case name picks the list: 'o' in "40 options", 'l' in "31
    // labels". A renamed case must keep that position.
    const bool options = c.name[3] == 'o';
    // A new project for each case keeps the record count equal to c.count.
    CXProject fresh{2, L"\\Solution\\default\\P", &fx.context};
    for (std::size_t i = 0; i < c.count; ++i) {
      // Starting at 100 keeps every suffix three digits long, so sorting by text and order of
      // insertion agree on the first and last names.
      const std::wstring name = L"NAME_" + std::to_wstring(100 + i);
      if (options)
        fresh.CompileOptionRecord().AddCompileOption(Side::Base, name);
      else
        ASSERT_EQ(fresh.AddMResLabel(name, L"240", L"320"), VKT_SUCCESS);
    }
    const std::uint32_t word = options ? VKT_PRJ_GET_COMPILE_OPTIONS : 0x03000017;
    std::vector<std::uint8_t> reply(65536);
    auto request = vkt_test::makeRequest(word, L"\\Solution\\default\\P");
    const auto mode = static_cast<std::uint32_t>(SideNumber(Side::Base));
    std::memcpy(request->args, &mode, sizeof(mode));
    const VKT_RESULT first = fresh.ExcueteCMD(request.get(), reply.data(), 65536);
    // The size and count are expected whether or not the list fits, so a caller can allocate from
    // the refused reply.
    EXPECT_EQ(vktReplyHeader(reply.data())->bytesNeeded, c.needed);
    EXPECT_EQ(vktReplyHeader(reply.data())->recordCount, c.count);
    if (c.needed <= 65536) {
      EXPECT_EQ(first, VKT_SUCCESS);
      continue;
    }
    ASSERT_EQ(first, VKT_ERR_BUFFER_TOO_SMALL);
    // The retry uses exactly the reported size, which proves that bytesNeeded is enough and not
    // merely a hint.
    reply.assign(c.needed, 0);
    ASSERT_EQ(fresh.ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(c.needed)), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::replyText(reply, 0), L"NAME_100");
    EXPECT_EQ(vkt_test::replyText(reply, c.count - 1), L"NAME_" + std::to_wstring(100 + c.count - 1));
  }
}

TEST_F(CmdTest, CompileOptionAddAndDeleteAnswerByTheResultingSet) {
  std::vector<std::uint8_t> reply(65536);
  EXPECT_EQ(send(0x0300005E, reply, L"OPT_A", SideNumber(Side::Base)), VKT_SUCCESS);
  EXPECT_EQ(send(0x0300005E, reply, L"OPT_A", SideNumber(Side::Base)), VKT_SUCCESS);
  // Only the side number differs from the accepted calls above, so the refusal comes from 7 and
  // not from the option name.
  EXPECT_EQ(send(0x0300005E, reply, L"OPT_A", 7), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(0x0300005F, reply, L"NOT_THERE", SideNumber(Side::Base)), VKT_SUCCESS);
  EXPECT_EQ(send(0x0300005F, reply, L"OPT_A", SideNumber(Side::Base)), VKT_SUCCESS);
  EXPECT_FALSE(project.CompileOptionRecord().HasCompileOption(Side::Base, L"OPT_A"));
}

TEST_F(CmdTest, MResLabelAttributesAndDeletion) {
  ASSERT_EQ(project.AddMResLabel(L"QVGA", L"240", L"320"), VKT_SUCCESS);
  std::vector<std::uint8_t> reply(65536);
  ASSERT_EQ(send(0x0300002A, reply, L"QVGA"), VKT_SUCCESS);
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(reply.data()), 32), L"240");
  // The second text starts 2048 bytes into the reply, after the width's field.
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(reply.data() + 2048), 32), L"320");
  EXPECT_EQ(send(0x03000019, reply, L"QVGA"), VKT_SUCCESS);
  // Unlike a compile option, a label that is already gone makes the deletion fail.
  EXPECT_EQ(send(0x03000019, reply, L"QVGA"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(0x0300002A, reply, L"QVGA"), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(CmdTest, AddMResLabelTakesTheTextsFromTheBlockAtTheArgumentAddress) {
  std::vector<std::uint8_t> reply(65536);
  auto add = [&](const std::wstring& name, bool withBlock) {
    // Three consecutive fields of 1024 characters: name, width, height. The block lives only until
    // the lambda returns, so the command has to read it during the call.
    std::vector<WCHAR> block(3 * 1024, 0);
    plat::copyToField(block.data(), 1024, name);
    plat::copyToField(block.data() + 1024, 1024, L"176");
    plat::copyToField(block.data() + 2048, 1024, L"220");
    auto request = vkt_test::makeRequest(0x03000018, L"\\Solution\\system\\global");
    vktSetArgPointer(*request, withBlock ? block.data() : nullptr);
    return project.ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size()));
  };
  EXPECT_EQ(add(L"A", true), VKT_SUCCESS);
  EXPECT_EQ(add(L"B", true), VKT_SUCCESS);
  EXPECT_EQ(add(L"A", true), VKT_ERR_MISMATCH);
  EXPECT_EQ(add(L"C", false), VKT_ERR_UNSUCCESSFUL);
  // Neither the duplicate name nor the null block added a label.
  ASSERT_EQ(project.GetMResLabels().size(), 2u);
  ASSERT_EQ(send(0x0300002A, reply, L"B"), VKT_SUCCESS);
  EXPECT_EQ(plat::fromField(reinterpret_cast<const WCHAR*>(reply.data()), 32), L"176");
}

TEST_F(CmdTest, FixedAnswers) {
  // The non-zero fill means the empty text expected below must have been written by the command.
  std::vector<std::uint8_t> reply(65536, 0xCC);
  EXPECT_EQ(send(0x0300000D, reply), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(0x03000057, reply), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(0x0300001C, reply), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(0x03000060, reply), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(0x0300001B, reply), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), L"");
  EXPECT_EQ(send(0x03000022, reply), VKT_SUCCESS_NO);
  EXPECT_EQ(send(0x03000021, reply), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), L"default_section");
  EXPECT_EQ(send(0x03000058, reply), VKT_SUCCESS);
  std::int32_t alignment = 0;
  std::memcpy(&alignment, reply.data() + 32, 4);
  EXPECT_EQ(alignment, 4);
  // A single-category build of a kind the project lacks.
  EXPECT_EQ(send(0x03000006, reply), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(CmdTest, EnvironmentListOfTheBuildStagesAddsThePackSample) {
  CommEnvironment postload, prebuild;
  project.GetEnvironmentList(postload, VKT_STAGE_POSTLOAD);
  project.GetEnvironmentList(prebuild, VKT_STAGE_PREBUILD);
  auto value = [](const CommEnvironment& list, const std::wstring& name) {
    for (const auto& [n, v] : list)
      if (n == name) return v;
    return std::wstring(L"<none>");
  };
  EXPECT_EQ(value(postload, L"VKT_PRJ_OUT_PATH"), project.GetOutputFolders().projectCusFolder);
  EXPECT_EQ(value(postload, L"VKT_THEME_OUT_PATH"), project.GetOutputFolders().groupCusFolder);
  EXPECT_EQ(value(prebuild, L"VKT_LP_NAME"), L"LangPack0000, LangPack0001, LangPack0002, LangPack0003, ......");
  EXPECT_EQ(value(postload, L"VKT_LP_NAME"), L"<none>");
}

}  // namespace
