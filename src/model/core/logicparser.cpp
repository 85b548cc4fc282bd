#include "model/core/logicparser.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "model/core/ixglobalproject.h"

namespace {

std::mutex g_lookupMutex;
std::shared_ptr<const LogicVarList::GlobalProjectLookup> g_lookup;

std::shared_ptr<const LogicVarList::GlobalProjectLookup> currentLookup() {
  std::lock_guard<std::mutex> lock(g_lookupMutex);
  return g_lookup;
}

std::wstring removeBlanks(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text)
    if (c != L' ') out.push_back(c);
  return out;
}

// Deepest nesting of "(" over the text, counting a stray ")" as closing.
int maxParenDepth(std::wstring_view text) {
  int depth = 0;
  int deepest = 0;
  for (wchar_t c : text) {
    if (c == L'(') {
      if (++depth > deepest) deepest = depth;
    } else if (c == L')' && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

// --- LogicVarList -------------------------------------------------------------

bool LogicVarList::IsDefined(const std::wstring& name) const {
  const auto lookup = currentLookup();
  if (!lookup || !*lookup) return false;
  const IXGlobalProject* project = (*lookup)();
  return project != nullptr && project->IsCompileOptionDefined(name);
}

void LogicVarList::SetGlobalProjectLookup(GlobalProjectLookup lookup) {
  auto shared = lookup ? std::make_shared<const GlobalProjectLookup>(std::move(lookup)) : nullptr;
  std::lock_guard<std::mutex> lock(g_lookupMutex);
  g_lookup = std::move(shared);
}

// --- LogicNode ------------------------------------------------------------------

// Where the operator pairs ("&&", "||") of one text stand, so that every
// operand of the parse finds its first top-level operator without reading
// the operand again: a long chain of operators would otherwise cost its
// depth times its length.
//
// An operator counts as top-level in an operand when the operand's text
// before it holds as many "(" as ")", wherever they stand (an operator after
// unbalanced text is part of a name). With D(i) the count of "(" minus ")"
// in the first i characters of the whole text, that is D(position) ==
// D(operand start); the pairs are listed by operator and D.
struct LogicNode::OperatorIndex {
  explicit OperatorIndex(std::wstring_view whole) : text(whole), balance(whole.size() + 1, 0) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
      balance[i + 1] = balance[i] + (whole[i] == L'(') - (whole[i] == L')');
      if (i + 1 < whole.size() && whole[i] == whole[i + 1] && (whole[i] == L'&' || whole[i] == L'|'))
        pairs[key(whole[i], balance[i])].push_back(i);
    }
  }

  // Position, within `operand` (a part of the indexed text), of its first
  // top-level `op` pair; npos when there is none.
  std::size_t Find(std::wstring_view operand, wchar_t op) const {
    const std::size_t start = std::size_t(operand.data() - text.data());
    const std::size_t end = start + operand.size();
    const auto list = pairs.find(key(op, balance[start]));
    if (list == pairs.end()) return std::wstring_view::npos;
    const auto at = std::lower_bound(list->second.begin(), list->second.end(), start);
    if (at == list->second.end() || *at + 1 >= end) return std::wstring_view::npos;
    return *at - start;
  }

  static std::int64_t key(wchar_t op, std::int64_t depth) { return depth * 2 + (op == L'|' ? 1 : 0); }

  std::wstring_view text;
  std::vector<std::int64_t> balance;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> pairs;
};


LogicNode::~LogicNode() = default;

void LogicNode::SetVarList(LogicVarList* list) { m_varList = list; }

std::wstring_view LogicNode::StripCondition(std::wstring_view text) {
  while (text.size() >= 2 && text.front() == L'(' && text.back() == L')') {
    // The outer pair belongs together unless a ")" of the inner text closes
    // more than the inner text opened before it ("(A) && (B)").
    const std::wstring_view inner = text.substr(1, text.size() - 2);
    int balance = 0;
    for (wchar_t c : inner) {
      if (c == L'(') {
        ++balance;
      } else if (c == L')' && --balance < 0) {
        return text;
      }
    }
    text = inner;
  }
  return text;
}

std::size_t LogicNode::FindTopLevelOr(std::wstring_view text) { return OperatorIndex(text).Find(text, L'|'); }

std::size_t LogicNode::FindTopLevelAnd(std::wstring_view text) { return OperatorIndex(text).Find(text, L'&'); }

bool LogicNode::Parse(const std::wstring& text) {
  m_operator.clear();
  m_leafText.clear();
  m_negated = false;
  m_left.reset();
  m_right.reset();
  const std::wstring normal = removeBlanks(text);
  if (maxParenDepth(normal) > kMaxDepth) return false;
  const OperatorIndex index(normal);
  return ParseOperand(normal, 0, index);
}

bool LogicNode::ParseOperand(std::wstring_view text, int depth, const OperatorIndex& index) {
  if (depth > kMaxDepth) return false;
  text = StripCondition(text);
  // A text without a top-level operator keeps none when a leading "!" is
  // taken off; only stripped parentheses can uncover one.
  bool mayHoldOperator = true;
  for (;;) {
    if (text.empty()) return false;
    std::size_t pos = std::wstring_view::npos;
    const wchar_t* op = L"||";
    if (mayHoldOperator) {
      pos = index.Find(text, L'|');
      if (pos == std::wstring_view::npos) {
        pos = index.Find(text, L'&');
        op = L"&&";
      }
    }
    if (pos != std::wstring_view::npos) {
      m_left = std::make_unique<LogicNode>();
      m_right = std::make_unique<LogicNode>();
      m_left->SetVarList(m_varList);
      m_right->SetVarList(m_varList);
      if (!m_left->ParseOperand(text.substr(0, pos), depth + 1, index)) return false;
      if (!m_right->ParseOperand(text.substr(pos + 2), depth + 1, index)) return false;
      m_operator = op;
      return true;
    }
    if (text.front() != L'!') break;
    // "!" negates the whole operand behind it, a parenthesised
    // sub-expression included; "!!A" is A.
    m_negated = !m_negated;
    const std::wstring_view rest = text.substr(1);
    text = StripCondition(rest);
    mayHoldOperator = text.size() != rest.size();
  }
  if (text.back() == L'&' || text.back() == L'|') return false;
  m_leafText.assign(text);
  return true;
}

bool LogicNode::ApplyOperator(const std::wstring& op, bool left, bool right) {
  if (op == L"&&") return left && right;
  if (op == L"||") return left || right;
  return false;
}

bool LogicNode::Evaluate() const {
  bool value = false;
  if (IsLeaf()) {
    value = m_varList != nullptr && m_varList->IsDefined(m_leafText);
  } else if (m_left && m_right) {
    // Both operands are always asked, the right one first.
    const bool right = m_right->Evaluate();
    const bool left = m_left->Evaluate();
    value = ApplyOperator(m_operator, left, right);
  }
  return m_negated ? !value : value;
}

std::wstring LogicNode::ToString() const {
  std::wstring text;
  AppendTo(text);
  return text;
}

// Every node writes into one text: building each operand's text apart and
// copying it into its parent's costs the depth times the length.
void LogicNode::AppendTo(std::wstring& text) const {
  // A node that is neither a leaf nor a whole operator node prints nothing,
  // not even its "!".
  if (!IsLeaf() && !(m_left && m_right)) return;
  if (m_negated) text += L'!';
  if (IsLeaf()) {
    text += L"defined(";
    text += m_leafText;
    text += L')';
    return;
  }
  text += L'(';
  m_left->AppendTo(text);
  text += L' ';
  text += m_operator;
  text += L' ';
  m_right->AppendTo(text);
  text += L')';
}

// --- LogicParser ----------------------------------------------------------------

LogicParser::~LogicParser() {
  m_varList.reset();
  m_root.reset();
}

bool LogicParser::Parse(const std::wstring& text) {
  m_root = std::make_unique<LogicNode>();
  m_varList = std::make_unique<LogicVarList>();
  m_root->SetVarList(m_varList.get());
  if (m_root->Parse(text)) return true;
  m_root.reset();
  return false;
}

bool LogicParser::Evaluate() const { return m_root != nullptr && m_root->Evaluate(); }

std::wstring LogicParser::ToString() const { return m_root ? m_root->ToString() : std::wstring(); }
