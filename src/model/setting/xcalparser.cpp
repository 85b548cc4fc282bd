/*
 * Turns a wide expression into bytes, runs them through the calculator held in m_parser, and makes
 * one text of the outcome, be it a number, a warning or an exception. Each path fills the same
 * local text, which is then cut to the limit and copied into m_result. The returned pointer leads
 * into that member, so the next call overwrites what an earlier one returned.
 */
#include "model/setting/xcalparser.h"

#include <cstdio>
#include <cwchar>

namespace {

constexpr std::size_t kLimit = 1023;

std::string family(const CVCalcParserException& fault) {
  if (dynamic_cast<const CSyntaxException*>(&fault)) return "Syntax";
  if (dynamic_cast<const CMathematicException*>(&fault)) return "Mathematic";
  if (dynamic_cast<const CFunctionException*>(&fault)) return "Function";
  if (dynamic_cast<const CParameterException*>(&fault)) return "Parameter";
  if (dynamic_cast<const CVariableException*>(&fault)) return "Variable";
  if (dynamic_cast<const CDomainException*>(&fault)) return "Domain";
  return "Parser";
}

}  // namespace

const wchar_t* CxCalParser::Evaluate(const wchar_t* expression) {
  // One byte per character; a character above 255 becomes 0x7F, which the
  // tokenizer refuses like any other byte it does not know.
  std::string narrow;
  if (expression) {
    const std::size_t length = std::wcslen(expression);
    for (std::size_t i = 0; i < length && i < kLimit; ++i) {
      const auto code = static_cast<std::uint32_t>(expression[i]);
      narrow += static_cast<char>(code > 255 ? 0x7F : code);
    }
  }
  std::string text;
  try {
    const double value = m_parser.Evaluate(narrow);
    char buffer[512];
    // The largest double written this way has 309 digits, so with sign and terminator it still
    // fits the 512 bytes.
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    text = buffer;
    if (m_parser.HasWarning()) text = "WARNING: " + m_parser.GetWarning();
  } catch (const CVCalcParserException& fault) {
    text = "ERROR: " + family(fault) + " " + std::to_string(fault.GetCode()) + " : " + fault.GetMessage();
  } catch (...) {
    text = "ERROR: Unknown parser internal error";
  }
  if (text.size() > kLimit) text.resize(kLimit);
  m_result.clear();
  // Going through unsigned char stops sign extension: byte 0xE9 must become 0x00E9, not 0xFFE9 or
  // wider.
  for (char c : text) m_result += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return m_result.c_str();
}
