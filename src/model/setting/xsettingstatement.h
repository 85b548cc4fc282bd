// Dimension statements of the setting trees: "LEN*2+1" with decimal,
// "0x" hexadecimal and #define operands, evaluated as the C compiler sizes
// an array (integer arithmetic, "*", "/", "%" before "+", "-", left to
// right, truncating division).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CXSettingTree;

// Asks the value of a #define operand of the owner (category or item).
using XSettingDefineLookup = std::function<bool(const std::wstring& name, std::int32_t& value)>;

// Evaluates the statement; false when it begins or ends with an operator,
// holds an empty operand, an operand that does not convert, a division by
// zero, a value outside 0 .. 2^31 - 1, more than 1,024 characters or an
// operand of 260 or more, or when #defines refer to each other too deeply.
bool XSettingCalculate(const std::wstring& statement, const XSettingDefineLookup& defines, std::int32_t& value);

// The value of a numeric #define of one tree. `found` tells whether the
// tree has a #define of that name at all (then only it counts): its format
// must be "numeric" and its token (under 32 characters) a "0x" hexadecimal
// number, a decimal number or a statement evaluated with `defines`.
bool XSettingTreeDefineValue(const CXSettingTree* tree, const std::wstring& name, const XSettingDefineLookup& defines,
                             std::int32_t& value, bool& found);
