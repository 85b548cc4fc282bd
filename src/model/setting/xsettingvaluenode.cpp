/*
 * Holds one initializer value, which is either a scalar with value, default and customer texts or
 * a list of further values. Loading and the record calls fill these texts, or the matching
 * references for predefined kinds, and the mode in a record picks which of the three is meant.
 * Declaration changes reach the values through the declarator handle or by identifier replacement.
 * Code generation first writes predefined data into the elements and then prints the tree
 * recursively, so generating can change stored texts. The range check walks the same tree and
 * tests the text that generation would print.
 */
#include "model/setting/xsettingvaluenode.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "libcommon/comm_md5.h"
#include "libcommon/xmldom.h"
#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingdeclaratornode.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kWrap = 500;

// Pads to at least two digits, so 10 gives "0x0a".
std::wstring hexByte(unsigned value) {
  wchar_t buffer[16];
  std::swprintf(buffer, 16, L"0x%02x", value);
  return buffer;
}

bool valueIsBlockKind(std::int32_t kind) {
  return kind == VKT_SETTING_NODE_IFDEF || kind == VKT_SETTING_NODE_IFNDEF || kind == VKT_SETTING_NODE_ELSE;
}

// Breaks a one-line list after the last comma before character 500 of each
// line; a line without such a comma breaks after its next comma, and
// wrapping ends when no comma follows.
void wrapLine(std::wstring& text) {
  std::size_t start = 0;
  while (text.size() - start > kWrap) {
    std::size_t cut = std::wstring::npos;
    for (std::size_t comma = text.find(L',', start); comma != std::wstring::npos && comma - start < kWrap;
         comma = text.find(L',', comma + 1))
      cut = comma;
    if (cut == std::wstring::npos) cut = text.find(L',', start);
    if (cut == std::wstring::npos) return;
    text.insert(cut + 1, L"\r\n");
    // Skips the comma and the two inserted characters: a comma at 498 puts the break at 499 and
    // 500, and the next line starts at 501.
    start = cut + 3;
    if (text.find(L',', start) == std::wstring::npos) return;
  }
}

// An empty text writes no attribute at all.
std::string escapedAttribute(const char* name, const std::wstring& value) {
  return value.empty() ? std::string() : CXSettingNode::Attribute(name, value);
}

}  // namespace

CXSettingValueNode::CXSettingValueNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_VALUE, parent, context) {}

std::wstring CXSettingValueNode::GetDisplayName() const { return m_name; }

CXSettingNode* CXSettingValueNode::GetDeclarator() const {
  // The handle may resolve to nothing or to a node of another kind; both give null, so callers
  // must check the result.
  CXSettingNode* node = FindLive(m_declarator);
  return node && node->GetType() == VKT_SETTING_NODE_DECLARATOR ? node : nullptr;
}

std::wstring CXSettingValueNode::GetText(Text which) const {
  if (which == Text::kName) return m_name;
  if (which == Text::kValue) return m_value;
  return {};
}

// ----- load and save -----------------------------------------------------------------------------

bool CXSettingValueNode::LoadAttributes(XmlNode* element) {
  ReadAttribute(element, L"name", m_name);
  ReadAttribute(element, L"dim", m_dim);
  ReadAttribute(element, L"display", m_display);
  m_visible = ReadFlag(element, L"visible");
  ReadAttribute(element, L"input_module", m_inputModule);
  // The two older module names are replaced on load, so the next save writes the hash names.
  if (m_inputModule == L"predefine_melody") m_inputModule = L"predefine_melody_hash";
  if (m_inputModule == L"predefine_image") m_inputModule = L"predefine_image_hash";
  ReadAttribute(element, L"input_param", m_inputParam);
  ReadAttribute(element, L"ref", m_ref);
  ReadAttribute(element, L"def_ref", m_defRef);
  ReadAttribute(element, L"cus_ref", m_cusRef);
  // The element's text only when the value holds no further values.
  if (GetChildCount() == 0) {
    std::wstring text;
    XmlNodeList* list = nullptr;
    long count = 0;
    // GetChildCount sees only nodes already added here, so the element itself is asked as well. If
    // it has node children, its text is not taken and m_value stays as it was.
    const bool nested = XmlDom_selectNodesQuiet(element, L"node", &list, &count) && count > 0;
    XmlDom_releaseList(&list);
    if (!nested && XmlDom_getText(element, text) && !text.empty()) m_value = text;
  }
  // Missing client texts are filled in a chain, value to default to customer, so the order of
  // these two lines matters. A text of "5" without attributes gives "5" in all three, while
  // def_client "7" alone gives a customer text of "7".
  if (!ReadAttribute(element, L"def_client", m_defClient) || m_defClient.empty()) m_defClient = m_value;
  if (!ReadAttribute(element, L"cus_client", m_cusClient) || m_cusClient.empty()) m_cusClient = m_defClient;
  return true;
}

bool CXSettingValueNode::Save(std::string& text, int level) {
  const bool named = !m_name.empty();
  const bool aggregate = GetChildCount() > 0;
  std::string attributes;
  // A named value is written with its name and display text, an unnamed one with its dim instead.
  if (named) {
    attributes += Attribute("name", m_name);
    attributes += escapedAttribute("display", m_display);
  } else {
    attributes += escapedAttribute("dim", m_dim);
  }
  if (m_visible && (named || aggregate)) attributes += Attribute("visible", L"true");
  attributes += escapedAttribute("input_module", m_inputModule);
  attributes += escapedAttribute("input_param", m_inputParam);
  // The client texts belong to scalars; a list leaves them to its elements.
  if (!aggregate) {
    attributes += escapedAttribute("def_client", m_defClient);
    attributes += escapedAttribute("cus_client", m_cusClient);
  }
  attributes += escapedAttribute("ref", m_ref);
  attributes += escapedAttribute("def_ref", m_defRef);
  attributes += escapedAttribute("cus_ref", m_cusRef);
  if (aggregate) return SaveElement(text, level, attributes, true);
  // A scalar is written on one line because its text is the element's content, and added line
  // breaks would become part of the value.
  std::wstring escaped;
  XmlDom_escapeW(escaped, m_value, 0);
  text += std::string(static_cast<std::size_t>(level > 0 ? level : 0), '\t');
  text += "<node class=\"value\"" + attributes + ">" + XmlDom_toAsciiText(escaped) + "</node>";
  return true;
}

// ----- records ------------------------------------------------------------------------------------

bool CXSettingValueNode::GetData(void* record) {
  if (!record) return false;
  auto* data = static_cast<VKT_SETTING_VALUE_DATA*>(record);
  // The record's mode is an input that the caller sets before the call. It chooses among the
  // references for a predefined kind and among the plain texts otherwise; an unknown mode returns
  // false before any field is written.
  const bool predefined = IsPredefinedKind(GetValueKind());
  const std::wstring& value = predefined ? m_ref : m_value;
  const std::wstring& def = predefined ? m_defRef : m_defClient;
  const std::wstring& cus = predefined ? m_cusRef : m_cusClient;
  std::wstring text;
  switch (data->mode) {
    case VKT_SETTING_MODE_VALUE: text = value; break;
    // An empty default shows the value, and an empty customer text shows the stored default.
    case VKT_SETTING_MODE_DEFAULT: text = def.empty() ? value : def; break;
    case VKT_SETTING_MODE_CUSTOMER: text = cus.empty() ? def : cus; break;
    default: return false;
  }
  plat::copyToField(data->name, 260, m_name);
  plat::copyToField(data->value, 1024, text);
  plat::copyToField(data->display, 256, m_display);
  data->valueKind = GetValueKind();
  plat::copyToField(data->inputParam, 260, m_inputParam);
  data->visible = m_visible ? 1 : 0;
  return true;
}

bool CXSettingValueNode::SetData(const void* record) {
  if (!record) return false;
  const auto* data = static_cast<const VKT_SETTING_VALUE_DATA*>(record);
  m_name = plat::fromField(data->name, 260);
  const std::wstring text = plat::fromField(data->value, 1024);
  // The kind in the record decides, not the node's current one, because the same call may change
  // the kind; m_inputModule follows at the end.
  const bool predefined = IsPredefinedKind(data->valueKind);
  switch (data->mode) {
    case VKT_SETTING_MODE_VALUE:
      if (predefined) {
        m_ref = text;
      } else {
        m_value = text;
        // A new value also fills client texts that are still empty, as loading does, but leaves
        // existing ones alone. With a default of "3" and no customer text, setting "5" keeps the
        // default and makes the customer text "5".
        if (m_cusClient.empty()) m_cusClient = m_value;
        if (m_defClient.empty()) m_defClient = m_value;
      }
      break;
    case VKT_SETTING_MODE_DEFAULT: (predefined ? m_defRef : m_defClient) = text; break;
    case VKT_SETTING_MODE_CUSTOMER: (predefined ? m_cusRef : m_cusClient) = text; break;
    default: break;
  }
  m_display = plat::fromField(data->display, 256);
  m_visible = data->visible != 0;
  m_inputParam = plat::fromField(data->inputParam, 260);
  m_inputModule = InputKindToModule(data->valueKind);
  return true;
}

int CXSettingValueNode::GetDataSize() const { return sizeof(VKT_SETTING_VALUE_DATA); }

// ----- elements -----------------------------------------------------------------------------------

bool CXSettingValueNode::GetArrayValue(int index, std::wstring& text, std::uint32_t mode) const {
  // The index is checked against GetArraySize before it is used as a child position, and a bad
  // index leaves the text unchanged.
  if (index < 0 || index >= GetArraySize()) return false;
  auto record = std::make_unique<VKT_SETTING_VALUE_DATA>();
  *record = {};
  record->mode = mode;
  if (!GetChild(static_cast<std::size_t>(index))->GetData(record.get())) return false;
  text = plat::fromField(record->value, 1024);
  return true;
}

bool CXSettingValueNode::SetArrayValue(int index, const std::wstring& text, std::uint32_t mode) {
  if (index < 0 || index >= GetArraySize()) return false;
  CXSettingNode* child = GetChild(static_cast<std::size_t>(index));
  auto record = std::make_unique<VKT_SETTING_VALUE_DATA>();
  *record = {};
  record->mode = mode;
  // SetData overwrites name, display text, visibility and kind from the record, so the element's
  // current data is read first and only the text is replaced.
  child->GetData(record.get());
  record->mode = mode;
  plat::copyToField(record->value, 1024, text);
  return child->SetData(record.get());
}

// Conditional blocks are not counted, so the result can be below GetChildCount; a null child gives
// -1.
int CXSettingValueNode::GetValueChildCount() const {
  int count = 0;
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    if (!GetChild(i)) return -1;
    if (GetChild(i)->GetType() == VKT_SETTING_NODE_VALUE) ++count;
  }
  return count;
}

// Writes the plain texts directly, without the filling of empty client texts that SetData does.
void CXSettingValueNode::_SetValueText(const std::wstring& text, std::uint32_t mode) {
  if (mode == VKT_SETTING_MODE_VALUE) m_value = text;
  if (mode == VKT_SETTING_MODE_DEFAULT) m_defClient = text;
  if (mode == VKT_SETTING_MODE_CUSTOMER) m_cusClient = text;
}

void CXSettingValueNode::_FillPredefineValues(bool useReference, bool hash) {
  const std::uint32_t kind = GetValueKind();
  // GenCode also calls this for kinds 5 and 12, which end here with their elements unchanged.
  if (kind != 6 && kind != 13) return;
  const ISettingLookup* lookup = XSettingLookup();
  if (!lookup) return;
  std::uint32_t mode = VKT_SETTING_MODE_VALUE;
  std::wstring id = m_ref;
  if (!useReference) {
    // The mode must match the text that _LeafCodeText prints in the same build: the value when the
    // reference is used, otherwise a client text. The customer reference wins over the default
    // one.
    mode = m_cusRef.empty() ? VKT_SETTING_MODE_DEFAULT : VKT_SETTING_MODE_CUSTOMER;
    id = m_cusRef.empty() ? m_defRef : m_cusRef;
  }
  const std::u16string path = plat::toUtf16(lookup->GetMelodyURL(id));
  // Without a path the elements keep the texts they had.
  if (path.empty()) return;
  auto element = [&](std::size_t i) { return static_cast<CXSettingValueNode*>(GetChild(i)); };
  const std::size_t count = GetChildCount();
  if (hash) {
    std::string bytes;
    // The digest is taken over the path's UTF-16 units, low byte first, so "A" contributes the
    // bytes 0x41 and 0x00. Another byte order would give a different digest.
    for (char16_t unit : path) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    const auto digest = commMD5Digest(bytes);
    // A digest has 16 bytes, one for each element; further elements keep their texts, and a
    // shorter list gets only the first bytes.
    for (std::size_t i = 0; i < count && i < 16; ++i)
      if (element(i)->GetType() == VKT_SETTING_NODE_VALUE) element(i)->_SetValueText(hexByte(digest[i]), mode);
    return;
  }
  // One slot is kept for the terminator, and the last slot filled is always 0x00. A path of 3
  // units in 10 elements fills 0 to 2, puts 0x00 in 3 and leaves the rest; in 2 elements it keeps
  // one unit and the 0x00.
  const std::size_t n = std::min(path.size() + 1, count);
  for (std::size_t i = 0; i < n; ++i) {
    if (element(i)->GetType() != VKT_SETTING_NODE_VALUE) continue;
    element(i)->_SetValueText(i + 1 < n ? hexByte(path[i]) : std::wstring(L"0x00"), mode);
  }
}

// ----- following declaration changes ------------------------------------------------------------

std::wstring CXSettingValueNode::ReplaceIdentifier(const std::wstring& text, const std::wstring& oldText,
                                                   const std::wstring& newText) {
  // An empty search text would match at every position and the loop would not end.
  if (oldText.empty()) return text;
  auto identifier = [](wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
  };
  std::wstring out = text;
  for (std::size_t at = out.find(oldText); at != std::wstring::npos;) {
    const bool before = at > 0 && identifier(out[at - 1]);
    const bool after = at + oldText.size() < out.size() && identifier(out[at + oldText.size()]);
    // A match that touches a letter, digit or underscore is part of a longer identifier. Replacing
    // "MAX" by "LIM" in "MAX_LEN+MAX" skips the match at 0 and replaces the one at 8, giving
    // "MAX_LEN+LIM".
    if (before || after) {
      at = out.find(oldText, at + 1);
      continue;
    }
    out.replace(at, oldText.size(), newText);
    // The search resumes behind the new text, so a new name that contains the old one is not
    // replaced again.
    at = out.find(oldText, at + newText.size());
  }
  return out;
}

void CXSettingValueNode::CollectDeclaratorValues(const CXSettingNode* parent, std::uint32_t declarator,
                                                 bool searchBlocks, std::vector<CXSettingNode*>& list) {
  for (std::size_t i = 0; i < parent->GetChildCount(); ++i) {
    CXSettingNode* child = parent->GetChild(i);
    if (auto* value = dynamic_cast<CXSettingValueNode*>(child)) {
      // Handle 0 means no declarator here, so unbound values are never collected. A value is
      // listed before the matches nested in it.
      if (value->GetDeclaratorHandle() == declarator && declarator != 0) list.push_back(value);
      // Nested values are searched with their conditional blocks, whatever searchBlocks says for
      // this level.
      if (value->GetChildCount() > 0) value->GetDeclaratorValues(declarator, list);
    } else if (searchBlocks &&
               (child->GetType() == VKT_SETTING_NODE_IFDEF || child->GetType() == VKT_SETTING_NODE_IFNDEF)) {
      CollectDeclaratorValues(child, declarator, true, list);
    }
  }
}

bool CXSettingValueNode::GetDeclaratorValues(std::uint32_t declarator, std::vector<CXSettingNode*>& list) const {
  CollectDeclaratorValues(this, declarator, true, list);
  return true;
}

bool CXSettingValueNode::ReplaceInChildren(CXSettingNode* parent, const std::wstring& oldText,
                                           const std::wstring& newText, bool allowElse) {
  for (std::size_t i = 0; i < parent->GetChildCount(); ++i) {
    CXSettingNode* child = parent->GetChild(i);
    if (auto* value = dynamic_cast<CXSettingValueNode*>(child)) {
      if (!value->ReplaceValueText(oldText, newText)) return false;
      continue;
    }
    const std::int32_t kind = child->GetType();
    const bool block = kind == VKT_SETTING_NODE_IFDEF || kind == VKT_SETTING_NODE_IFNDEF ||
                       (allowElse && kind == VKT_SETTING_NODE_ELSE);
    // An else block is accepted only inside another block, not directly under a value. Any other
    // kind of child stops the walk with false, and replacements made up to there stay.
    if (!block || !ReplaceInChildren(child, oldText, newText, true)) return false;
  }
  return true;
}

bool CXSettingValueNode::ReplaceValueText(const std::wstring& oldText, const std::wstring& newText) {
  if (!m_value.empty()) m_value = ReplaceIdentifier(m_value, oldText, newText);
  if (!m_defClient.empty()) m_defClient = ReplaceIdentifier(m_defClient, oldText, newText);
  if (!m_cusClient.empty()) m_cusClient = ReplaceIdentifier(m_cusClient, oldText, newText);
  return ReplaceInChildren(this, oldText, newText, false);
}

bool CXSettingValueNode::MoveChildValue(CXSettingNode* parent, std::uint32_t moved, std::uint32_t target) {
  // Looks only at direct children and takes the first one bound to the declarator, so both values
  // must be in this same list; if either is missing, nothing moves.
  auto firstBound = [&](std::uint32_t declarator) -> CXSettingNode* {
    for (std::size_t i = 0; i < parent->GetChildCount(); ++i) {
      auto* value = dynamic_cast<CXSettingValueNode*>(parent->GetChild(i));
      if (value && declarator != 0 && value->GetDeclaratorHandle() == declarator) return value;
    }
    return nullptr;
  };
  CXSettingNode* a = firstBound(moved);
  CXSettingNode* b = firstBound(target);
  if (!a || !b) return false;
  if (a == b) return true;
  return parent->MoveChild(a, b) == VKT_SUCCESS;
}

bool CXSettingValueNode::MoveValue(std::uint32_t moved, std::uint32_t target) {
  return MoveChildValue(this, moved, target);
}

// ----- code ---------------------------------------------------------------------------------------

std::wstring CXSettingValueNode::GenCode(bool) {
  const ISettingLookup* lookup = XSettingLookup();
  const bool wpb = lookup && lookup->IsWPBBuilding();
  const std::uint32_t kind = GetValueKind();
  // The elements must be filled before any text is read below, since they are printed from the
  // stored texts.
  if (kind == 5 || kind == 6) _FillPredefineValues(!wpb, true);
  if (kind == 12 || kind == 13) _FillPredefineValues(!wpb, false);
  const std::int32_t parentKind = GetParent() ? GetParent()->GetType() : -1;
  if (GetChildCount() == 0) {
    std::wstring code = _LeafCodeText();
    if (parentKind != VKT_SETTING_NODE_DECLARATOR && !m_name.empty()) {
      code += L"/*" + m_name + L"*/";
      if (valueIsBlockKind(parentKind)) code += L",";
    }
    return code;
  }
  std::wstring code = _GenListCode();
  // An empty list code means that some child produced no text. The marker is not empty, so an
  // enclosing list goes on and shows it in the generated code.
  if (code.empty()) return L"!!! Null code data !!!";
  // A list inside a conditional block ends with "," as a scalar there does.
  if (valueIsBlockKind(parentKind)) code += L",";
  return code;
}

std::wstring CXSettingValueNode::_LeafCodeText() const {
  const ISettingLookup* lookup = XSettingLookup();
  const bool wpb = lookup && lookup->IsWPBBuilding();
  // A WPB build prints the customer text, or the default when that is empty; other builds print
  // the value.
  return wpb ? (m_cusClient.empty() ? m_defClient : m_cusClient) : m_value;
}

// ----- values outside their types ----------------------------------------------------------------

bool CXSettingValueNode::LiteralFitsBits(const std::wstring& text, int bits) {
  std::size_t i = 0, end = text.size();
  while (i < end && (text[i] == L' ' || text[i] == L'\t')) ++i;
  while (end > i && (text[end - 1] == L' ' || text[end - 1] == L'\t')) --end;
  bool negative = false;
  if (i < end && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  // Suffixes go before the base is determined, so "0x1FFul" is read as 0x1FF. Neither letter is a
  // hex digit, so no digit is lost.
  while (end > i && (text[end - 1] == L'u' || text[end - 1] == L'U' || text[end - 1] == L'l' || text[end - 1] == L'L'))
    --end;
  unsigned base = 10;
  // Digits must follow the prefix for base 16, and a lone "0" stays decimal. "010" is read as
  // octal 8.
  if (end - i > 2 && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
    base = 16;
    i += 2;
  } else if (end - i > 1 && text[i] == L'0') {
    base = 8;
  }
  // Empty text, or a sign or suffix alone, holds no number to test and counts as fitting.
  if (i >= end) return true;
  // The magnitude, saturated above 64 bits (nothing that large fits).
  unsigned __int128 magnitude = 0;
  // Growth stops at 2^65, beyond the widest type tested. One more step from below that limit stays
  // far under 128 bits, so the magnitude cannot overflow however long the literal is.
  constexpr unsigned __int128 kBeyond = static_cast<unsigned __int128>(1) << 65;
  for (; i < end; ++i) {
    const wchar_t c = text[i];
    unsigned digit = 16;
    if (c >= L'0' && c <= L'9') digit = static_cast<unsigned>(c - L'0');
    else if (c >= L'a' && c <= L'f') digit = static_cast<unsigned>(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F') digit = static_cast<unsigned>(c - L'A' + 10);
    // The start value 16 marks a character that is no digit in any base. Names and expressions
    // such as "MAX" or "3+4" therefore count as fitting instead of being reported.
    if (digit >= base) return true;  // not a plain literal
    if (magnitude < kBeyond) magnitude = magnitude * base + digit;
  }
  const unsigned __int128 one = 1;
  // Signedness of the type is not considered: a text fits if either the signed or the unsigned
  // type of that width can hold it. For 8 bits, 255 and -128 fit, while 256 and -129 do not.
  return negative ? magnitude <= (one << (bits - 1)) : magnitude <= (one << bits) - 1;
}

std::optional<CXSettingValueNode::OutOfRange> CXSettingValueNode::FindValueOutsideItsType() const {
  // Only these exact type names are tested; a value of any other type, including one named by a
  // typedef, is passed over.
  static const std::pair<const wchar_t*, int> kBits[] = {{L"u8", 8},   {L"s8", 8},   {L"u16", 16}, {L"s16", 16},
                                                         {L"u32", 32}, {L"s32", 32}, {L"u64", 64}, {L"s64", 64}};
  using Found = std::optional<OutOfRange>;
  // A value's declaration is its own, else that of the value it is an
  // element of (an array's elements are bound to the array's declarator),
  // else, for the value of a whole variable, the variable's type.
  std::function<Found(const CXSettingValueNode&, const std::wstring&, const std::wstring&)> walk;
  // The two functions call each other, so walk is declared first and assigned only after this one
  // has captured it by reference.
  std::function<Found(const CXSettingNode&, const std::wstring&, const std::wstring&)> children =
      [&](const CXSettingNode& node, const std::wstring& type, const std::wstring& field) -> Found {
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
      const CXSettingNode* child = node.GetChild(i);
      if (!child) continue;
      if (const auto* element = dynamic_cast<const CXSettingValueNode*>(child)) {
        // An element with a dim is reported by its position: the third child of "tab" becomes
        // "tab[2]".
        const std::wstring name = element->GetDim().empty() ? field : field + L"[" + std::to_wstring(i) + L"]";
        if (Found found = walk(*element, type, name)) return found;
      } else if (valueIsBlockKind(child->GetType())) {
        if (Found found = children(*child, type, field)) return found;
      }
    }
    return std::nullopt;
  };
  walk = [&](const CXSettingValueNode& value, const std::wstring& inheritedType,
             const std::wstring& inheritedField) -> Found {
    std::wstring type = inheritedType, field = inheritedField;
    if (const auto* declarator = dynamic_cast<const CXSettingDeclaratorNode*>(value.GetDeclarator())) {
      type = declarator->GetType();
      field = declarator->GetName();
    }
    if (value.GetChildCount() > 0) return children(value, type, field);
    // A predefined value is set through a reference, so its plain text is not tested.
    if (IsPredefinedKind(value.GetValueKind())) return std::nullopt;
    const std::wstring text = value._LeafCodeText();
    for (const auto& [name, bits] : kBits)
      if (type == name && !LiteralFitsBits(text, bits)) return OutOfRange{field, type, text};
    return std::nullopt;
  };
  const CXSettingNode* parent = GetParent();
  // Under an initializer, the variable's type and name are the starting point. Elsewhere the type
  // starts empty and matches no entry of the table until a declarator supplies one.
  const bool variable = parent && parent->GetType() == VKT_SETTING_NODE_INITIALIZER;
  return walk(*this, variable ? parent->GetText(Text::kType) : std::wstring(),
              m_name.empty() && variable ? parent->GetText(Text::kName) : m_name);
}

std::wstring CXSettingValueNode::_GenListCode() {
  std::wstring code = L"{";
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* child = GetChild(i);
    if (!child) return L"!!! Invalid code data !!!";
    std::wstring condition;
    // Only a value bound to a declarator can have a compile condition; for other children it stays
    // empty.
    if (auto* value = dynamic_cast<CXSettingValueNode*>(child))
      if (auto* declarator = dynamic_cast<CXSettingDeclaratorNode*>(value->GetDeclarator()))
        condition = declarator->GetCompileCondition();
    AppendGuardOpen(code, condition);
    const std::wstring text = child->GenCode(false);
    if (text.empty()) return {};
    code += text;
    // The comma is added before the guard closes, so it is compiled in or out together with its
    // value. Conditional blocks get none here, since the values inside them bring their own.
    if (child->GetType() == VKT_SETTING_NODE_VALUE && i + 1 < GetChildCount()) {
      code += L",";
      // Elements with a dim stay on one line, while struct members are put on separate lines.
      if (static_cast<CXSettingValueNode*>(child)->GetDim().empty()) code += L"\r\n";
    }
    AppendGuardClose(code, condition);
  }
  code += L"}";
  if (!m_name.empty()) {
    code += L"/*" + m_name + L"*/";
    if (code.find(L"\r\n") == std::wstring::npos) wrapLine(code);
  } else if (m_dim.empty()) {
    code += L"\r\n";
  }
  return code;
}
