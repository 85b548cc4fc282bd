// CVCalcParser: evaluates one arithmetic expression (narrow text) to a
// double while it parses it (recursive descent, no syntax tree). It knows
// the constants pi and e, 23 functions, variables the expression assigns,
// and the answers of earlier evaluations on the same object (Ans). Faults
// are thrown as CVCalcParserException leaves (vcalcparser_exceptions.h);
// 0^0 is the one non-fatal condition, reported as a warning.
//
// Grammar, loosest first: Sum (+ -, left to right), Product (* / grouping
// from the right), Power (^, from the right), Modulo (%, binding tighter
// than ^), Postfix (! ?; a number right after an operand is stepped over),
// Primary (numbers, parentheses, unary + -, functions, variables and
// assignments).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "model/setting/vcalcparser_exceptions.h"

class CVCalcParser {
 public:
  struct AnswerItem {
    std::string expression;
    double value;
  };

  CVCalcParser();
  virtual ~CVCalcParser();

  // Throws a CVCalcParserException leaf on any fault.
  double Evaluate(const std::string& expression);
  bool HasWarning() const { return m_warningFlag; }
  std::string GetWarning() const { return m_warning; }

 private:
  enum Token { kNumber = 0, kName = 1, kEnd = 2 };

  void Reset(const std::string& expression);
  void InitFunctions();
  int GetToken();

  double Sum();
  double Product();
  double Power();
  double Modulo();
  double Postfix();
  double Primary();
  double CallFunction(const std::string& name);
  double Factorial(double x) const;
  double Pow(double base, double exponent);

  double pi;
  double e;
  int m_token = kEnd;
  std::string m_expression;
  std::string m_name;
  std::string m_warning;
  double m_number = 0;
  bool m_warningFlag = false;
  bool m_endReached = false;
  int m_position = 0;
  std::vector<std::string> m_functions;
  std::map<std::string, double> m_variables;
  std::deque<AnswerItem> m_answers;
};
