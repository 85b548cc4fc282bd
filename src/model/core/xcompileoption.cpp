/*
 * Parses a condition with a local LogicParser, then evaluates it or writes it out.
 */
#include "model/core/xcompileoption.h"

#include "model/core/logicparser.h"

bool CXCompileOption::Evaluate(const std::wstring& condition) const {
  LogicParser parser;
  // Short-circuiting keeps Evaluate from running after a failed Parse.
  return parser.Parse(condition) && parser.Evaluate();
}

std::wstring CXCompileOption::GetCondition(const std::wstring& condition) const {
  LogicParser parser;
  if (!parser.Parse(condition)) return {};
  return parser.ToString();
}
