#include "model/core/logicparser.h"

#include <mutex>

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

std::size_t findTopLevel(std::wstring_view text, wchar_t op) {
  // The preceding text counts as balanced when it holds as many "(" as ")",
  // wherever they stand; an operator after unbalanced text is part of a name.
  std::size_t open = 0;
  std::size_t close = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == op && text[i + 1] == op && open == close) return i;
    if (text[i] == L'(')
      ++open;
    else if (text[i] == L')')
      ++close;
  }
  return std::wstring_view::npos;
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

std::size_t LogicNode::FindTopLevelOr(std::wstring_view text) { return findTopLevel(text, L'|'); }

std::size_t LogicNode::FindTopLevelAnd(std::wstring_view text) { return findTopLevel(text, L'&'); }

bool LogicNode::Parse(const std::wstring& text) {
  m_operator.clear();
  m_leafText.clear();
  m_negated = false;
  m_left.reset();
  m_right.reset();
  const std::wstring normal = removeBlanks(text);
  if (maxParenDepth(normal) > kMaxDepth) return false;
  return ParseOperand(normal, 0);
}

bool LogicNode::ParseOperand(std::wstring_view text, int depth) {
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
      pos = FindTopLevelOr(text);
      if (pos == std::wstring_view::npos) {
        pos = FindTopLevelAnd(text);
        op = L"&&";
      }
    }
    if (pos != std::wstring_view::npos) {
      m_left = std::make_unique<LogicNode>();
      m_right = std::make_unique<LogicNode>();
      m_left->SetVarList(m_varList);
      m_right->SetVarList(m_varList);
      if (!m_left->ParseOperand(text.substr(0, pos), depth + 1)) return false;
      if (!m_right->ParseOperand(text.substr(pos + 2), depth + 1)) return false;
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
  std::wstring text = m_negated ? L"!" : L"";
  if (IsLeaf()) {
    text += L"defined(";
    text += m_leafText;
    text += L")";
  } else if (m_left && m_right) {
    text += L"(";
    text += m_left->ToString();
    text += L" ";
    text += m_operator;
    text += L" ";
    text += m_right->ToString();
    text += L")";
  } else {
    return {};
  }
  return text;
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
