// CVCalcParser: tokenizer, grammar and functions.
#include "model/setting/vcalcparser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// Each of these characters serves as its own token code. The lowest, '!', is 33, so none collides
// with kNumber, kName and kEnd (0 to 2).
bool isOperator(char c) {
  switch (c) {
    case '!': case '%': case '(': case ')': case '*': case '+':
    case ',': case '-': case '/': case '=': case '?': case '^':
      return true;
    default:
      return false;
  }
}
bool isWhole(double x) { return x == std::floor(x); }

// Decimal text of digits and at most one period: ".5", "5.", "." included.
double decimalValue(std::string text) {
  // The leading 0 gives from_chars a digit before the period, and a trailing period is dropped:
  // ".5" is read as "0.5", "5." as "05" and "." as "0".
  text.insert(text.begin(), '0');
  if (text.back() == '.') text.pop_back();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

// pi and e are held twice: name lookup reads the map entries, while ?, deg and rad use the pi
// member. Primary refuses to assign either name, which keeps the copies equal.
CVCalcParser::CVCalcParser() : pi(3.141592653589793), e(2.718281828459045) {
  Reset(std::string());
  InitFunctions();
  m_variables.clear();
  m_variables["e"] = e;
  m_variables["pi"] = pi;
  m_answers.clear();
}

CVCalcParser::~CVCalcParser() {
  Reset(std::string());
  m_functions.clear();
  m_variables.clear();
  m_answers.clear();
}

// Names are case-sensitive and must match the strings tested in CallFunction. A name added only
// here would parse as a call with one argument and yield 0.
void CVCalcParser::InitFunctions() {
  m_functions = {"abs",  "Acos",  "Ans",     "Asin", "Atan", "cos", "cosh", "deg",  "exp",   "ln",  "log", "logn",
                 "nAp",  "nCp",   "product", "rad",  "sin",  "sinh", "sqrt", "sqrtn", "sum", "tan", "tanh"};
}

// Clears the state of one evaluation, including the warning, but leaves m_variables and m_answers
// alone, so "a=2" can be followed by "a*3" in a later Evaluate.
void CVCalcParser::Reset(const std::string& expression) {
  m_token = kEnd;
  m_expression = expression;
  m_name.clear();
  m_warning.clear();
  m_number = 0;
  m_warningFlag = false;
  m_endReached = false;
  m_position = 0;
}

// The result goes to the front of m_answers only after Sum returns, so Ans(1) inside an expression
// means the previous successful evaluation, and a throwing one adds no entry.
double CVCalcParser::Evaluate(const std::string& expression) {
  Reset(expression);
  try {
    const double value = Sum();
    m_answers.push_front({expression, value});
    return value;
  } catch (const CVCalcParserException&) {
    throw;
  } catch (...) {
    throw CUnknownException(0);
  }
}

// ----- tokenizer ------------------------------------------------------------------------------------

int CVCalcParser::GetToken() {
  // m_position stands one past the last character taken. m_endReached is set as soon as the final
  // character is consumed: that token is still returned, and the next call gives kEnd.
  const int length = static_cast<int>(m_expression.size());
  m_token = kEnd;
  if (m_expression.empty() || m_endReached) return m_token;
  while (m_position < length && isBlank(m_expression[m_position])) ++m_position;
  if (m_position >= length) {
    m_endReached = true;
    return m_token;
  }
  const char c = m_expression[m_position++];
  if (m_position >= length) m_endReached = true;
  // A semicolon or NUL ends the expression: "1+2;9" evaluates to 3.
  if (c == '\0' || c == ';') {
    m_endReached = true;
    return m_token;
  }
  if (isOperator(c)) return m_token = static_cast<unsigned char>(c);
  if (isDigit(c) || c == '.') {
    std::string text(1, c);
    bool period = c == '.';
    while (m_position < length && (isDigit(m_expression[m_position]) || m_expression[m_position] == '.')) {
      const char next = m_expression[m_position++];
      if (next == '.') {
        if (period) throw CPeriodUnexpectedException(m_position);
        period = true;
      }
      text += next;
    }
    if (m_position >= length) m_endReached = true;
    m_number = decimalValue(text);
    return m_token = kNumber;
  }
  if (isLetter(c)) {
    m_name.assign(1, c);
    while (m_position < length && (isLetter(m_expression[m_position]) || isDigit(m_expression[m_position])))
      m_name += m_expression[m_position++];
    if (m_position >= length) m_endReached = true;
    return m_token = kName;
  }
  throw CUnexpectedCharacterException(std::string(1, c), m_position);
}

// ----- grammar ---------------------------------------------------------------------------------------

double CVCalcParser::Sum() {
  // Product reads its own first token and comes back with m_token on the first one it could not
  // use, which this loop tests. A closing parenthesis or a comma is left for the caller.
  double value = Product();
  for (;;) {
    if (m_token == '+') {
      value += Product();
    } else if (m_token == '-') {
      value -= Product();
    } else if (m_token == '=') {
      throw CLiteralAssignationException(m_position);
    } else {
      return value;
    }
  }
}

// "8/4/2" is 8/(4/2) = 4, because the recursive call takes the rest of the chain before this
// division is done. The zero test covers that whole right side.
double CVCalcParser::Product() {
  double value = Power();
  if (m_token == '*') return value * Product();
  if (m_token == '/') {
    const double right = Product();
    if (right == 0) throw CDivisionByZeroException(m_position);
    return value / right;
  }
  return value;
}

// "2^3^2" is 2^9 = 512, and "2^10%3" is 2^1 = 2.
double CVCalcParser::Power() {
  const double value = Modulo();
  if (m_token != '^') return value;
  return Pow(value, Power());
}

// The right operand is read by Power, so it takes in any following ^ and %: "10%2^3" is 10%8 = 2
// and "7%4%3" is 7%1 = 0. fmod keeps the sign of the left side, so "-7%3" is -1.
double CVCalcParser::Modulo() {
  double value = Postfix();
  while (m_token == '%') {
    const double right = Power();
    if (right == 0) throw CDivisionByZeroException(m_position);
    value = std::fmod(value, right);
  }
  return value;
}

double CVCalcParser::Postfix() {
  double value = Primary();
  for (;;) {
    // Primary returns a number without reading further, so m_token is still kNumber here and this
    // step fetches what follows it. The same branch skips a second number: "2 3" is 2.
    if (m_token == kNumber) {
      GetToken();
    } else if (m_token == '!') {
      value = Factorial(value);
      GetToken();
    } else if (m_token == '?') {
      value = value * pi / 180;
      GetToken();
    } else {
      return value;
    }
  }
}

double CVCalcParser::Primary() {
  switch (GetToken()) {
    case kNumber:
      return m_number;
    case '(': {
      const double value = Sum();
      if (m_token != ')') throw CClosingParenthesisExpectedException(m_position);
      GetToken();
      return value;
    }
    case '+':
      return Primary();
    // The sign belongs to the operand itself, ahead of any suffix or power: "-2^2" is (-2)^2 = 4.
    case '-':
      return -1 * Primary();
    case kName: {
      // Copied because reading on, above all through a nested Sum, can overwrite m_name.
      const std::string name = m_name;
      if (std::find(m_functions.begin(), m_functions.end(), name) != m_functions.end()) {
        if (GetToken() != '(') throw CIllegalUseOfFonctionNameException(name, m_position);
        return CallFunction(name);
      }
      GetToken();
      if (m_token == '(') {
        if (m_variables.count(name)) throw CImplicitMultiplicationException(name, m_position);
        throw CUnknownFunctionCalledException(name, m_position);
      }
      if (m_token == '=') {
        if (name == "pi" || name == "e") throw CConstantAssignationException(name, m_position);
        // The assignment takes in the whole sum to its right and is itself a value: "a=b=2" sets
        // both, and "1+a=3*2" stores 6 in a and yields 7.
        const double value = Sum();
        m_variables[name] = value;
        return value;
      }
      auto it = m_variables.find(name);
      if (it == m_variables.end()) throw CUndefinedVariableException(name, m_position);
      return it->second;
    }
    default:
      throw CMathematicExpressionExpectedException(m_position);
  }
}

// ----- functions ------------------------------------------------------------------------------------

double CVCalcParser::CallFunction(const std::string& name) {
  // Entered with m_token on the opening parenthesis. The count fixes how many arguments are read
  // before any range check; "logn(8)" fails because a parenthesis stands where the comma is
  // needed.
  int count = 1;
  if (name == "logn" || name == "nAp" || name == "nCp" || name == "sqrtn") count = 2;
  if (name == "product" || name == "sum") count = 4;
  double args[4] = {0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    if (i > 0 && m_token != ',') throw CTooFewParametersException(m_position);
    args[i] = Sum();
  }
  const double x = args[0];
  const double y = args[1];
  double value = 0;
  auto checkRange = [&] {
    if (x < -1 || x > 1) throw CParameterOutOfRangeException(m_position);
  };
  // Equal arguments pass, so x - y is a whole number of 0 or more, as Factorial requires. nAp(5,2)
  // is 120/6 = 20 and nCp(5,2) is 120/(2*6) = 10.
  auto checkPermutation = [&] {
    if (x < 0) throw CNMustBePositiveException(m_position);
    if (y < 0) throw CPMustBePositiveException(m_position);
    if (!isWhole(x) || !isWhole(y)) throw CMathParameterMustBeAnIntegerException(m_position);
    if (x < y) throw CPMustBeSmallerThanNException(m_position);
  };
  if (name == "abs") {
    value = std::fabs(x);
  } else if (name == "Acos") {
    checkRange();
    value = std::acos(x);
  } else if (name == "Asin") {
    checkRange();
    value = std::asin(x);
  } else if (name == "Atan") {
    // The arc tangent is defined for every argument.
    value = std::atan(x);
  } else if (name == "Ans") {
    // Ans(1) is index 0, the latest stored answer. The sign, whole-number and size tests must come
    // before the cast to an index.
    const double index = x - 1;
    if (index < 0) throw CDomParameterMustBePositiveException(m_position);
    if (!isWhole(index)) throw CDomParameterMustBeAnIntegerException(m_position);
    if (index >= static_cast<double>(m_answers.size())) throw CAnswerRequestedNotFoundException(m_position);
    value = m_answers[static_cast<std::size_t>(index)].value;
  } else if (name == "cos") {
    value = std::cos(x);
  } else if (name == "cosh") {
    value = std::cosh(x);
  } else if (name == "deg") {
    value = x * 180 / pi;
  } else if (name == "exp") {
    value = std::exp(x);
  } else if (name == "ln" || name == "log") {
    if (x < 0) throw CMathParameterMustBePositiveException(m_position);
    value = name == "ln" ? std::log(x) : std::log10(x);
  } else if (name == "logn") {
    if (x < 0) throw CMathParameterMustBePositiveException(m_position);
    if (y == 0) throw CDivisionByZeroException(m_position);
    if (y < 0) throw CMathParameterMustBePositiveException(m_position);
    value = std::log(x) / std::log(y);
  } else if (name == "nAp") {
    checkPermutation();
    value = Factorial(x) / Factorial(x - y);
  } else if (name == "nCp") {
    checkPermutation();
    value = Factorial(x) / (Factorial(y) * Factorial(x - y));
  } else if (name == "product" || name == "sum") {
    throw CFunctionNotSupportedException(name, m_position);
  } else if (name == "rad") {
    value = x * pi / 180;
  } else if (name == "sin") {
    value = std::sin(x);
  } else if (name == "sinh") {
    value = std::sinh(x);
  } else if (name == "sqrt") {
    if (x < 0) throw CMathParameterMustBePositiveException(m_position);
    value = std::sqrt(x);
  } else if (name == "sqrtn") {
    if (x < 0 || y <= 0) throw CMathParameterMustBePositiveException(m_position);
    if (!isWhole(y)) throw CMathParameterMustBeAnIntegerException(m_position);
    value = std::pow(x, 1 / y);
  } else if (name == "tan") {
    value = std::tan(x);
  } else if (name == "tanh") {
    value = std::tanh(x);
  }
  // A surplus argument is noticed only after the range checks: "sqrt(-1,2)" reports the negative
  // value, "sqrt(4,2)" the extra one.
  if (m_token == ')') {
    GetToken();
    return value;
  }
  if (m_token == ',') throw CTooManyParametersException(m_position);
  throw CClosingParenthesisExpectedException(m_position);
}

double CVCalcParser::Factorial(double x) const {
  if (x < 0) throw CFactorialDefForPositiveIntsException(m_position);
  if (!isWhole(x)) throw CMathParameterMustBeAnIntegerException(m_position);
  if (x == 0) return 1;
  double value = x;
  // 5 gives 5*4*3*2 = 120, and 1 skips the loop. The isfinite test ends the loop once the product
  // overflows, so huge arguments stop early with infinity.
  for (double k = x - 1; k >= 2 && std::isfinite(value); --k) value *= k;
  return value;
}

double CVCalcParser::Pow(double base, double exponent) {
  if (base == 0 && exponent < 0) throw CMathParameterMustBePositiveException(m_position);
  if (base == 0 && exponent == 0) {
    m_warning = "Warning: 0^0 replaced by 1";
    m_warningFlag = true;
    return 1;
  }
  return std::pow(base, exponent);
}
