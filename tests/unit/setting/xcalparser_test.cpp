/*
 * Checks a calculator that turns one line of text into one result text, with errors and warnings
 * returned as text too. The table of cases goes through evaluate, which makes a new parser for
 * each line, so no row can influence another. The carry-over test keeps one parser instead,
 * because variables and earlier answers live in it and its lines must run in the order written.
 */
#include "model/setting/xcalparser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring evaluate(const std::wstring& expression) {
  CxCalParser parser;
  return parser.Evaluate(expression.c_str());
}

}  // namespace

TEST(CalcParser, EvaluatesEachLineToOneResultText) {
  struct Case {
    const wchar_t* expression;
    const wchar_t* result;
  };
  // Several rows fix how operators group: 8/4/2 is 8/(4/2) = 4 and 8/2*2 is 8/(2*2) = 2, yet 1-2-3
  // is (1-2)-3 = -4. A leading minus binds before the power, so -2^2 is (-2)^2 = 4. Results are
  // rounded to whole numbers: 7/2 is 3.5 and gives 4, Atan(2) is about 1.1 and gives 1.
  const Case cases[] = {
      {L"1-2-3", L"-4"},
      {L"8/4/2", L"4"},
      {L"8/2*2", L"2"},
      {L"2^3^2", L"512"},
      {L"10*3%4", L"30"},
      {L"5%3^2", L"5"},
      {L"-2^2", L"4"},
      {L"2*-3", L"-6"},
      {L"--3", L"3"},
      {L"2 3", L"2"},
      {L"2+3;9", L"5"},
      {L"1,2", L"1"},
      {L"3!", L"6"},
      {L"0!", L"1"},
      {L"nCp(5,2)", L"10"},
      {L"nAp(5,2)", L"20"},
      {L"sqrtn(8,3)", L"2"},
      {L"logn(8,2)", L"3"},
      {L"deg(pi)", L"180"},
      {L"a=b=3", L"3"},
      {L"7/2", L"4"},
      {L"10/4", L"2"},  // halves round to even
      {L"Atan(2)", L"1"},
      {L"0^0", L"WARNING: Warning: 0^0 replaced by 1"},
      {L"5/0", L"ERROR: Mathematic 2001 : Division by 0"},
      {L"5%0", L"ERROR: Mathematic 2001 : Division by 0"},
      {L"", L"ERROR: Syntax 1004 : Mathematic expression expected"},
      {L"1+", L"ERROR: Syntax 1004 : Mathematic expression expected"},
      {L"(1+2", L"ERROR: Syntax 1003 : ')' expected"},
      {L"1.2.3", L"ERROR: Syntax 1002 : Period character unexpected ('.')"},
      {L"2#3", L"ERROR: Syntax 1001 : Unexpected character '#'"},
      {L"2\x4e00", L"ERROR: Syntax 1001 : Unexpected character '\x7f'"},
      {L"2.5!", L"ERROR: Mathematic 2008 : Parameter must be an integer"},
      {L"-3!", L"ERROR: Mathematic 2005 : A factorial is defined for positive integers"},
      {L"nCp(2,5)", L"ERROR: Mathematic 2004 : 'p' must be smaller than 'n'"},
      {L"nCp(-1,0)", L"ERROR: Mathematic 2002 : 'n' must be positive"},
      {L"Acos(2)", L"ERROR: Mathematic 2006 : Parameter out of range"},
      {L"sqrtn(8,0)", L"ERROR: Mathematic 2007 : Parameter must be positive"},
      {L"0^-1", L"ERROR: Mathematic 2007 : Parameter must be positive"},
      {L"foo(1)", L"ERROR: Function 3001 : Unknown function called ('foo')"},
      {L"pi(2)", L"ERROR: Function 3002 : Implicit multiplication not supported ('pi')"},
      {L"abs 2", L"ERROR: Function 3003 : Illegal use of function name ('abs')"},
      {L"sum(1,2)", L"ERROR: Parameter 4001 : Too few parameters. ',' expected"},
      {L"abs(1,2)", L"ERROR: Parameter 4002 : Too many parameters. ')' expected"},
      {L"pi=3", L"ERROR: Variable 5001 : Cannot assign a constant ('pi')"},
      {L"(1)=3", L"ERROR: Variable 5002 : Cannot assign a literal"},
      {L"x", L"ERROR: Variable 5003 : Undefined variable 'x'"},
      {L"Ans(1)", L"ERROR: Domain 6001 : The answer requested was not found"},
      {L"Ans(0)", L"ERROR: Domain 6002 : Parameter must be positive"},
      {L"Ans(1.5)", L"ERROR: Domain 6003 : Parameter must be an integer"},
      {L"sum(1,2,3,4)", L"ERROR: Parser 9001 : Warning: Function not supported yet ('sum')"},
  };
  for (const Case& c : cases) EXPECT_EQ(evaluate(c.expression), c.result) << c.expression;
}

TEST(CalcParser, VariablesAndAnswersCarryOverOnOneWrapper) {
  CxCalParser parser;
  EXPECT_STREQ(parser.Evaluate(L"x=5"), L"5");
  EXPECT_STREQ(parser.Evaluate(L"x*2"), L"10");
  // Ans counts back from the latest result: after 5 and 10, Ans(1) would be 10 and Ans(2) is 5.
  EXPECT_STREQ(parser.Evaluate(L"Ans(2)"), L"5");
  // The assignment is taken as the right factor, 2*(y=3), so y becomes 3 and the line gives 6.
  EXPECT_STREQ(parser.Evaluate(L"2*y=3"), L"6");
  EXPECT_STREQ(parser.Evaluate(L"y"), L"3");
}

TEST(CalcParser, LongTextsAreCutAndNothingThrows) {
  std::wstring sums;
  // Uncut, these 1,100 characters would end in a plus sign and give Syntax 1004 instead of a sum.
  for (int i = 0; i < 550; ++i) sums += L"1+";
  EXPECT_EQ(evaluate(sums), L"512");  // the first 1,023 characters: 511 sums and a last 1

  EXPECT_EQ(evaluate(std::wstring(2000, L'(')), L"ERROR: Syntax 1004 : Mathematic expression expected");
  // The cut removes the (1), so the name is read as a variable and not as a function call; the
  // error line is itself cut to 1,023 characters.
  std::wstring name(1500, L'n');
  const std::wstring line = evaluate(name + L"(1)");
  EXPECT_EQ(line.size(), 1023u);
  EXPECT_EQ(line.rfind(L"ERROR: Variable 5003 : Undefined variable 'nnn", 0), 0u);
  CxCalParser parser;
  // A null pointer is answered like the empty line in the table above.
  EXPECT_STREQ(parser.Evaluate(nullptr), L"ERROR: Syntax 1004 : Mathematic expression expected");
}
