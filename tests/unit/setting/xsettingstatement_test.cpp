/*
 * Evaluates integer statements such as array sizes, with names resolved against the defines of a
 * small loaded tree. XSettingCalculate asks a lookup for each name, the lookup asks the tree, and
 * the tree evaluates the define's own text with a further lookup, so the work is recursive. The
 * tests pin the results, the refusals and the difference between a missing define and an unusable
 * one.
 */
#include "model/setting/xsettingstatement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "model/setting/xsettingtree.h"
#include "setting_test_nodes.h"

namespace {

// #defines of one tree: LEN numeric 6, STR a string, SELF refers to itself,
// PING and PONG to each other, HEX numeric 0x10, EXPR numeric LEN*2.
class SettingStatement : public ::testing::Test {
 protected:
  void SetUp() override {
    CXSettingNode::InitTypeMaps();
    tree = std::make_unique<CXSettingTree>(&context);
    setting_test::XmlText xml(
        "<node_list><node class=\"file\" filename=\"a.h\" path=\".\">"
        "<node class=\"define\" id=\"LEN\" token_string=\"6\" token_format=\"numeric\"/>"
        "<node class=\"define\" id=\"STR\" token_string=\"6\" token_format=\"string\"/>"
        "<node class=\"define\" id=\"SELF\" token_string=\"SELF+1\" token_format=\"numeric\"/>"
        "<node class=\"define\" id=\"PING\" token_string=\"PONG\" token_format=\"numeric\"/>"
        "<node class=\"define\" id=\"PONG\" token_string=\"PING\" token_format=\"numeric\"/>"
        "<node class=\"define\" id=\"HEX\" token_string=\"0x10\" token_format=\"numeric\"/>"
        "<node class=\"define\" id=\"EXPR\" token_string=\"LEN*2\" token_format=\"numeric\"/>"
        "</node></node_list>");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the tree
    // unchecked.
    ASSERT_TRUE(xml.top && tree->Load(xml.top));
  }
  // Hands a fresh lookup down for the names inside a define: EXPR becomes LEN*2, then 6*2, so
  // EXPR-1 is 11. The lambda captures this and must not outlive the fixture.
  XSettingDefineLookup defines() const {
    return [this](const std::wstring& name, std::int32_t& out) {
      bool found = false;
      return XSettingTreeDefineValue(tree.get(), name, defines(), out, found);
    };
  }

  // Declared before the tree, which holds its address, and so destroyed after it.
  _VKT_FILE_CONTEXT context{};
  std::unique_ptr<CXSettingTree> tree;
};

TEST_F(SettingStatement, StatementsEvaluateAsTheCompilerSizesArrays) {
  // Division truncates, and equal ranks go left to right: 9%4*2 is 1*2.
  const std::map<std::wstring, std::int32_t> good = {
      {L"3", 3},      {L"0x10", 16},   {L"LEN+1", 7},  {L"11/4", 2},   {L"9%4*2", 2},
      {L"10-3*2", 4}, {L"HEX*LEN", 96}, {L"EXPR-1", 11}, {L"2+3*4-1", 13}, {L"0", 0},
  };
  for (const auto& [statement, expected] : good) {
    std::int32_t value = -1;
    EXPECT_TRUE(XSettingCalculate(statement, defines(), value)) << statement;
    EXPECT_EQ(value, expected) << statement;
  }
  // Negative results are refused, as is 65536*65536, which exceeds 32 bits. Defines that lead back
  // to themselves must fail rather than recurse forever.
  const std::wstring bad[] = {L"",     L"-1",   L"5+",    L"4-5",   L"5/0", L"5%0",        L"STR",
                              L"SELF", L"PING", L"2++3",  L"x y",   L"NOPE", L"65536*65536", std::wstring(1025, L'1')};
  for (const std::wstring& statement : bad) {
    // The marker 77 shows that a failed calculation leaves the output untouched.
    std::int32_t value = 77;
    EXPECT_FALSE(XSettingCalculate(statement, defines(), value)) << statement.substr(0, 20);
    EXPECT_EQ(value, 77);
  }
  std::int32_t value = 0;
  EXPECT_FALSE(XSettingCalculate(std::wstring(260, L'A'), defines(), value));
}

TEST_F(SettingStatement, OnlyTheTreesOwnDefineCounts) {
  bool found = false;
  std::int32_t value = 0;
  EXPECT_FALSE(XSettingTreeDefineValue(tree.get(), L"STR", defines(), value, found));
  EXPECT_TRUE(found);  // a string define shadows others of that name
  EXPECT_FALSE(XSettingTreeDefineValue(tree.get(), L"NOPE", defines(), value, found));
  EXPECT_FALSE(found);
  EXPECT_TRUE(XSettingTreeDefineValue(tree.get(), L"HEX", defines(), value, found));
  EXPECT_EQ(value, 16);
}

}  // namespace
