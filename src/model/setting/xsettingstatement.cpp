/*
 * Evaluates small integer expressions for array dimensions and finds the value of a numeric
 * #define in a setting tree. XSettingCalculate cuts a statement into operands and operators,
 * resolves each operand as a number or through the caller's lookup, and then works in two passes
 * for precedence. XSettingTreeDefineValue may hand it a define's token, and a lookup may call back
 * into either function. A per-thread counter bounds that recursion.
 */
#include "model/setting/xsettingstatement.h"

#include <limits>
#include <vector>

#include "libcommon/comm_text.h"
#include "model/setting/xsettingdefinenode.h"
#include "model/setting/xsettingtree.h"

namespace {

constexpr std::size_t kStatementUnits = 1024;
constexpr std::size_t kOperandUnits = 260;
constexpr std::size_t kTokenUnits = 32;
// #defines that name each other ("A" is "B+1", "B" is "A+1") end here.
constexpr int kMaxDepth = 32;

// Counts the XSettingCalculate calls now open on this thread; evaluations on other threads do not
// add to it.
thread_local int g_depth = 0;

// Lowers the counter on every return path of XSettingCalculate; destroying a copy would lower it
// once too often, hence the deleted copy operations.
struct DepthGuard {
  DepthGuard() { ++g_depth; }
  ~DepthGuard() { --g_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

bool isOperator(wchar_t c) { return c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L'%'; }

bool startsHex(const std::wstring& text) { return text.size() >= 2 && text[0] == L'0' && text[1] == L'x'; }

// A number text: "0x" hexadecimal or decimal digits.
bool numberValue(const std::wstring& text, std::int64_t& value) {
  std::uint32_t number = 0;
  const bool ok = startsHex(text) ? commHexToIntW(text, number) : commDecToIntW(text, number);
  if (ok) value = number;
  return ok;
}

// Tries a number first and asks the lookup only for text that does not convert. An empty operand,
// as between the two signs of "2+*3", fails here.
bool operandValue(const std::wstring& text, const XSettingDefineLookup& defines, std::int64_t& value) {
  if (text.empty() || text.size() >= kOperandUnits) return false;
  if (numberValue(text, value)) return true;
  std::int32_t defined = 0;
  if (!defines || !defines(text, defined)) return false;
  value = defined;
  return true;
}

bool inRange(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool XSettingCalculate(const std::wstring& statement, const XSettingDefineLookup& defines, std::int32_t& value) {
  DepthGuard guard;
  if (g_depth > kMaxDepth) return false;
  if (statement.empty() || statement.size() > kStatementUnits) return false;
  if (isOperator(statement.front()) || isOperator(statement.back())) return false;

  // Operands and operators in order.
  std::vector<std::int64_t> operands;
  std::vector<wchar_t> operators;
  std::wstring operand;
  for (wchar_t c : statement) {
    if (!isOperator(c)) {
      operand += c;
      continue;
    }
    std::int64_t number = 0;
    if (!operandValue(operand, defines, number)) return false;
    operands.push_back(number);
    operators.push_back(c);
    operand.clear();
  }
  std::int64_t last = 0;
  // The loop stores an operand only when an operator follows it, so the last one is resolved here;
  // operands thus holds one entry more than operators.
  if (!operandValue(operand, defines, last)) return false;
  operands.push_back(last);

  // "*", "/" and "%" first, left to right; then "+" and "-".
  std::vector<std::int64_t> terms{operands[0]};
  std::vector<wchar_t> signs;
  // For "2+3*4-1" the terms become 2, 12, 1 with the signs + and -, and the second loop gives
  // 2+12-1 = 13. "7/2*2" becomes 3, then 6.
  for (std::size_t i = 0; i < operators.size(); ++i) {
    const std::int64_t right = operands[i + 1];
    const wchar_t op = operators[i];
    if (op == L'+' || op == L'-') {
      terms.push_back(right);
      signs.push_back(op);
      continue;
    }
    if ((op == L'/' || op == L'%') && right == 0) return false;
    std::int64_t& left = terms.back();
    left = op == L'*' ? left * right : op == L'/' ? left / right : left % right;
    if (!inRange(left)) return false;
  }
  std::int64_t result = terms[0];
  for (std::size_t i = 0; i < signs.size(); ++i) {
    result = signs[i] == L'+' ? result + terms[i + 1] : result - terms[i + 1];
    if (!inRange(result)) return false;
  }
  // Only the final result is tested for a negative value: "1-2+3" passes through -1 and yields 2.
  if (result < 0) return false;
  value = static_cast<std::int32_t>(result);
  return true;
}

bool XSettingTreeDefineValue(const CXSettingTree* tree, const std::wstring& name, const XSettingDefineLookup& defines,
                             std::int32_t& value, bool& found) {
  found = false;
  if (!tree) return false;
  const auto* define = dynamic_cast<const CXSettingDefineNode*>(tree->GetNode(tree->FindDefine(name)));
  if (!define) return false;
  // Set before the format and token checks, so a caller can tell an unusable #define from one the
  // tree does not have.
  found = true;
  if (define->GetFormat() != CXSettingDefineNode::kNumeric) return false;
  const std::wstring token = define->GetText(CXSettingNode::Text::kValue);
  if (token.size() >= kTokenUnits) return false;
  if (startsHex(token)) {
    std::int64_t number = 0;
    if (!numberValue(token, number) || !inRange(number)) return false;
    value = static_cast<std::int32_t>(number);
    return true;
  }
  return XSettingCalculate(token, defines, value);
}
