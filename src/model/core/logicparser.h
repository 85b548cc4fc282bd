// The compile-option expression language: option names combined with "!",
// "&&", "||" and parentheses, e.g. "A && !(B || C)". LogicParser parses a
// condition text into a tree of LogicNodes, evaluates it against the compile
// options defined for the global project ("\Solution\system\global") and
// prints it as a C preprocessor condition of defined() guards.
//
// Grammar, after every blank (U+0020) is removed: the leftmost top-level "||"
// splits first, else the leftmost top-level "&&" (so "&&" binds tighter and
// both group to the right); enclosing parentheses that belong together are
// stripped; a leading "!" negates the operand that follows it, a name or a
// parenthesised sub-expression. Anything else is one option name, so text
// that is no expression at all is simply a name that is not defined.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/noncopyable.h"

class IXGlobalProject;

// Answers the leaf tests of a condition: whether an option name is defined
// for the global project. The project is looked up at every test, so an
// answer follows the project's option set at the moment of the call.
class LogicVarList {
 public:
  // Answers the global project of the open solution, or null when there is
  // none. The solution registers it; tests register a fake.
  using GlobalProjectLookup = std::function<const IXGlobalProject*()>;

  LogicVarList() = default;
  virtual ~LogicVarList() = default;

  // True when the name, exactly as written, is a defined compile option of
  // the global project; false when no global project is available.
  bool IsDefined(const std::wstring& name) const;

  // Process-wide; an empty function unregisters. Safe to call while other
  // threads evaluate conditions.
  static void SetGlobalProjectLookup(GlobalProjectLookup lookup);
};

// One node of a parsed condition: an operator node ("&&" or "||" with two
// operands) or a leaf (an option name). Either kind may be negated.
class LogicNode : private plat::NonCopyable {
 public:
  // Deeper nesting (of parentheses or of operators) is refused by Parse, so
  // a hostile text cannot exhaust the stack of the recursive steps.
  static constexpr int kMaxDepth = 1000;

  LogicNode() = default;
  virtual ~LogicNode();

  // Parses the text into this node (and its operands). False when an
  // operand is empty or ends in "&" or "|" ("A &&", "()", "!", "A& || B"),
  // or when the nesting is deeper than kMaxDepth.
  bool Parse(const std::wstring& text);
  bool Evaluate() const;
  std::wstring ToString() const;
  // Sets the list that answers the leaf tests of this node and its operands.
  void SetVarList(LogicVarList* list);

  bool IsLeaf() const { return !m_leafText.empty(); }
  const std::wstring& GetOperator() const { return m_operator; }
  const std::wstring& GetLeafText() const { return m_leafText; }
  bool IsNegated() const { return m_negated; }

  // Removes every enclosing pair of parentheses that belongs together:
  // "((A))" -> "A", while "(A) && (B)" stays as it is.
  static std::wstring_view StripCondition(std::wstring_view text);
  // Position of the first "||" (or "&&") whose preceding text holds as many
  // "(" as ")"; npos when there is none.
  static std::size_t FindTopLevelOr(std::wstring_view text);
  static std::size_t FindTopLevelAnd(std::wstring_view text);

 private:
  struct OperatorIndex;
  bool ParseOperand(std::wstring_view text, int depth, const OperatorIndex& index);
  void AppendTo(std::wstring& text) const;
  static bool ApplyOperator(const std::wstring& op, bool left, bool right);

  std::wstring m_operator;
  std::wstring m_leafText;
  bool m_negated = false;
  std::unique_ptr<LogicNode> m_left;
  std::unique_ptr<LogicNode> m_right;
  LogicVarList* m_varList = nullptr;  // not owned
};

// Parses one condition text; a parser is used for one text.
class LogicParser : private plat::NonCopyable {
 public:
  LogicParser() = default;
  virtual ~LogicParser();

  // True when the text is a condition (see LogicNode::Parse). After a
  // failed parse Evaluate answers false and ToString the empty text.
  bool Parse(const std::wstring& text);
  bool Evaluate() const;
  std::wstring ToString() const;
  // The parsed tree; null before a successful Parse.
  const LogicNode* GetRoot() const { return m_root.get(); }

 private:
  std::unique_ptr<LogicNode> m_root;
  std::unique_ptr<LogicVarList> m_varList;
};
