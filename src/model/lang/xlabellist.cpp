// CLabelData and CLabelList: the label definitions of a string category.
#include "model/lang/xlabellist.h"

#include <algorithm>
#include <iterator>

#include "model/core/xresbase.h"
#include "model/lang/label_store.h"

namespace {

// Active as the side a change reaches: customize when the label has customize data.
Side concreteSide(const CXResRecord& record, Side side) {
  // Only Active is translated; a concrete side passes through unchanged, so a caller can still
  // address the base of a customized label.
  if (side == Side::Active) return record.HasDelta() ? Side::Delta : Side::Base;
  return side;
}

}  // namespace

namespace {

struct LangIniKey {
  const wchar_t* section;
  const wchar_t* key;
};
// The position of a key here is also its index in m_values, and the constructor fills one value
// per entry, so a new key needs a larger m_values as well.
constexpr LangIniKey kSnapshotKeys[] = {{L"LANG", L"WCCODE"}, {L"BUILD", L"NULL_RES"}, {L"FEATURE", L"SORT_RESOURCE"}};

// Points at values held by a snapshot object and owns nothing. Being per thread, it has to be set
// separately in each helper thread.
thread_local const CLangIniSnapshot::Value* t_snapshot = nullptr;

}  // namespace

CLangIniSnapshot::CLangIniSnapshot() {
  // A nested snapshot keeps m_owner false and its own m_values unused, so its destructor leaves
  // the outer one in force.
  if (t_snapshot) return;
  // Failed reads are kept too: their result codes are served later just like successful ones,
  // without another try at the file.
  for (std::size_t i = 0; i < std::size(kSnapshotKeys); ++i)
    m_values[i].result = CXResBase::ReadIniValue(nullptr, kSnapshotKeys[i].section, kSnapshotKeys[i].key,
                                                 m_values[i].text);
  m_owner = true;
  t_snapshot = m_values;
}

CLangIniSnapshot::CLangIniSnapshot(const Value* shared) {
  // A null pointer makes this object do nothing, and reads on this thread keep going to the file.
  if (t_snapshot || !shared) return;
  m_owner = true;
  t_snapshot = shared;
}

const CLangIniSnapshot::Value* CLangIniSnapshot::Active() { return t_snapshot; }

CLangIniSnapshot::~CLangIniSnapshot() {
  // Clears the pointer of the thread that runs the destructor, so a snapshot must end on the
  // thread where it was made.
  if (m_owner) t_snapshot = nullptr;
}

VKT_RESULT LangReadIniValue(const std::wstring& section, const std::wstring& key, std::wstring& out) {
  if (t_snapshot) {
    for (std::size_t i = 0; i < std::size(kSnapshotKeys); ++i) {
      // The match is exact, case included; a differently written section or key goes to the file.
      if (section != kSnapshotKeys[i].section || key != kSnapshotKeys[i].key) continue;
      const CLangIniSnapshot::Value& value = t_snapshot[i];
      // On a stored failure the caller's text stays as it was.
      if (value.result == VKT_SUCCESS) out = value.text;
      return value.result;
    }
  }
  return CXResBase::ReadIniValue(nullptr, section, key, out);
}

bool LangIsSortResource() {
  std::wstring value;
  // Any other value, such as "01" or "true", and a failed read all count as off.
  return LangReadIniValue(L"FEATURE", L"SORT_RESOURCE", value) == VKT_SUCCESS && value == L"1";
}

CLabelData::~CLabelData() = default;

// The setting is read once here; a later change in the INI file does not reach an existing list.
CLabelList::CLabelList() : CLabelList(LangIsSortResource()) {}
CLabelList::CLabelList(bool sortEnabled) : m_sortEnabled(sortEnabled) {}
CLabelList::~CLabelList() { Clear(); }

bool CLabelList::SetStart(const std::wstring& start) {
  m_start = start;
  return true;
}

const std::wstring* CLabelList::GetIdAt(std::size_t index) const {
  // The pointer leads into m_ids, so it must not be kept across a change of the list.
  return index < m_ids.size() ? &m_ids[index] : nullptr;
}

bool CLabelList::HasLabel(std::wstring_view id) const { return m_labels.find(id) != m_labels.end(); }

CLabelData* CLabelList::GetLabel(std::wstring_view id) const {
  auto it = m_labels.find(id);
  // The list keeps ownership. The pointer survives renames and reordering, as the label object
  // itself never moves, but not removal or Clear.
  return it == m_labels.end() ? nullptr : it->second.get();
}

std::ptrdiff_t CLabelList::indexOf(std::wstring_view id) const {
  auto it = std::find(m_ids.begin(), m_ids.end(), id);
  return it == m_ids.end() ? -1 : it - m_ids.begin();
}

// m_ids and m_labels always hold the same IDs: the map answers whether an ID
// is taken (a search of the order list here made loading a table quadratic).
bool CLabelList::AddLabel(const std::wstring& id) {
  if (id.empty() || HasLabel(id)) return false;
  m_labels.emplace(id, std::make_unique<CLabelData>());
  m_ids.push_back(id);
  idsChanged();
  return true;
}

bool CLabelList::InsertLabel(const std::wstring& newId, const std::wstring& anchorId, bool after) {
  if (newId.empty() || HasLabel(newId)) return false;
  std::size_t position = 0;
  if (!anchorId.empty()) {
    // The anchor is checked with sorting off as well, although its position is then not used.
    const std::ptrdiff_t at = indexOf(anchorId);
    if (at < 0) return false;
    // For IDs A, B, C and anchor B, at is 1: the new ID lands at 1 (A, new, B, C), or with `after`
    // at 2 (A, B, new, C).
    position = static_cast<std::size_t>(at) + (after ? 1 : 0);
  }
  if (m_sortEnabled)
    m_ids.insert(m_ids.begin() + static_cast<std::ptrdiff_t>(position), newId);
  else
    m_ids.push_back(newId);
  m_labels.emplace(newId, std::make_unique<CLabelData>());
  idsChanged();
  return true;
}

bool CLabelList::RemoveLabel(const std::wstring& id) {
  const std::ptrdiff_t at = indexOf(id);
  if (at < 0) return false;
  // Both places are looked up before either is changed, so a false answer leaves the list
  // untouched.
  auto it = m_labels.find(id);
  if (it == m_labels.end()) return false;
  m_labels.erase(it);
  m_ids.erase(m_ids.begin() + at);
  idsChanged();
  return true;
}

bool CLabelList::RenameLabel(const std::wstring& newId, const std::wstring& oldId) {
  const std::ptrdiff_t at = indexOf(oldId);
  if (at < 0) return false;
  // Must come before the HasLabel test, which would find the label itself and refuse the unchanged
  // name.
  if (newId == oldId) return true;
  if (newId.empty() || HasLabel(newId)) return false;
  auto it = m_labels.find(oldId);
  if (it != m_labels.end()) {
    // Moving the pointer, not the data, keeps pointers from GetLabel valid under the new ID.
    std::unique_ptr<CLabelData> label = std::move(it->second);
    m_labels.erase(it);
    m_labels.emplace(newId, std::move(label));
  }
  // The ID is replaced in its old place without sorting; where ordinal order matters, Sort has to
  // follow.
  m_ids[static_cast<std::size_t>(at)] = newId;
  idsChanged();
  return true;
}

bool CLabelList::Clear() {
  m_labels.clear();
  m_ids.clear();
  idsChanged();
  return true;
}

bool CLabelList::Sort() {
  if (m_sortEnabled) std::stable_sort(m_ids.begin(), m_ids.end(), CXUtf16Less());
  idsChanged();
  return true;
}

const CLabelKeys& CLabelList::GetKeys() const {
  // Built on demand inside a const method without a lock, so threads sharing a list must not make
  // the first call together. The reference ends with the next idsChanged.
  if (!m_keys) m_keys = std::make_unique<const CLabelKeys>(m_ids);
  return *m_keys;
}

std::size_t CLabelList::GetIdList(Side side, std::vector<std::wstring>& out) const {
  for (const std::wstring& id : m_ids) {
    const CLabelData* label = GetLabel(id);
    const bool delta = label && label->HasDelta();
    if (side == Side::Active || (side == Side::Base && !delta) || (side == Side::Delta && delta))
      out.push_back(id);
  }
  // Counts what `out` held before: two old entries and three new ones answer 5.
  return out.size();
}

std::size_t CLabelList::GetDisabledIdList(std::vector<std::wstring>& out) const {
  for (const std::wstring& id : m_ids) {
    const CLabelData* label = GetLabel(id);
    if (label && label->IsDisabled()) out.push_back(id);
  }
  return out.size();
}

bool CLabelList::GetDescription(Side side, std::wstring_view id, std::wstring& out) const {
  const CLabelData* label = GetLabel(id);
  if (!label) {
    // An absent label is a success with empty text, while a failed attribute read below answers
    // false and leaves `out` alone.
    out.clear();
    return true;
  }
  std::wstring value;
  if (!label->GetAttribute(side, L"description", value, true)) return false;
  out = value;
  return true;
}

bool CLabelList::SetDescription(Side side, std::wstring_view id, const std::wstring& text) {
  CLabelData* label = GetLabel(id);
  if (!label) return false;
  if (!text.empty()) {
    label->SetAttribute(side, L"description", text);
    return true;
  }
  // Resolved once for both removals: dropping the description may change what HasDelta answers,
  // and Active could then mean another side for the second call.
  const Side concrete = concreteSide(*label, side);
  label->RemoveAttribute(concrete, L"description");
  label->ClearCompileOptions(concrete);
  return true;
}

bool CLabelList::GetRefId(std::wstring_view id, std::wstring& out) const {
  const CLabelData* label = GetLabel(id);
  out = label ? label->refId : std::wstring();
  return true;
}

bool CLabelList::SetRefId(std::wstring_view id, const std::wstring& text) {
  CLabelData* label = GetLabel(id);
  if (!label) return false;
  label->refId = text;
  return true;
}

bool CLabelList::FindLabelsByRefId(std::wstring_view text, std::vector<CLabelData*>& out) const {
  std::vector<std::pair<std::wstring_view, CLabelData*>> found;
  // An empty text matches the labels that have no reference.
  for (const auto& [id, label] : m_labels)
    if (label->refId == text) found.emplace_back(id, label.get());
  // The hash map has no useful order, so the matches are sorted by ID. The views stay valid
  // because the map is not changed meanwhile.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return XUtf16Less(a.first, b.first); });
  for (const auto& [id, label] : found) out.push_back(label);
  return true;
}

bool CLabelList::GetStringParams(std::wstring_view id, std::vector<std::wstring>& out) const {
  const CLabelData* label = GetLabel(id);
  if (!label) return false;
  out.insert(out.end(), label->stringParams.begin(), label->stringParams.end());
  return true;
}

bool CLabelList::ClearStringParams(std::wstring_view id) {
  // An absent ID is ignored and still answers true, here and in AddStringParam, unlike
  // GetStringParams.
  if (CLabelData* label = GetLabel(id)) label->stringParams.clear();
  return true;
}

bool CLabelList::AddStringParam(std::wstring_view id, const std::wstring& text) {
  if (CLabelData* label = GetLabel(id)) label->stringParams.push_back(text);
  return true;
}

std::size_t CLabelList::GetCompileOptionList(Side side, std::wstring_view id, std::vector<std::wstring>& out) const {
  const CLabelData* label = GetLabel(id);
  // Answers 0 for an absent label even when `out` already holds entries.
  if (!label) return 0;
  return label->GetCompileOptionList(side, out);
}

bool CLabelList::AddCompileOption(Side side, std::wstring_view id, const std::wstring& option) {
  CLabelData* label = GetLabel(id);
  if (!label) return false;
  return label->AddCompileOption(side, option);
}

bool CLabelList::RemoveCompileOption(Side side, std::wstring_view id, const std::wstring& option) {
  CLabelData* label = GetLabel(id);
  if (!label) return false;
  // Removal gets a resolved side, whereas AddCompileOption hands Active on for the label to
  // resolve.
  label->RemoveCompileOption(concreteSide(*label, side), option);
  return true;
}

bool CLabelList::LabelHasBase(std::wstring_view id) const {
  const CLabelData* label = GetLabel(id);
  return label && label->HasBase();
}

bool CLabelList::LabelHasDelta(std::wstring_view id) const {
  const CLabelData* label = GetLabel(id);
  return label && label->HasDelta();
}

bool CLabelList::IsLabelDisabled(std::wstring_view id) const {
  const CLabelData* label = GetLabel(id);
  return label && label->IsDisabled();
}

bool CLabelList::SetLabelDisabled(std::wstring_view id, bool disabled) {
  CLabelData* label = GetLabel(id);
  if (!label || label->HasDelta()) return false;
  label->SetDisabled(disabled);
  return true;
}

bool CLabelList::ReplaceIdSegment(const std::wstring& oldText, const std::wstring& newText) {
  // IDs are rewritten in place, so list order and count stay the same and the loop's references
  // remain valid.
  for (std::wstring& id : m_ids) {
    auto it = m_labels.find(id);
    if (it == m_labels.end()) continue;
    CLabelData* label = it->second.get();
    if (LangId_hasSegment(id, oldText)) {
      std::wstring renamed = LangId_replaceSegment(id, oldText, newText);
      // A label of the new name exists already: leave this one alone rather
      // than replace the other.
      if (renamed != id && !HasLabel(renamed)) {
        // Erasing ends `it`, so the label is taken out first; `label` still points to the same
        // object for the reference step below.
        std::unique_ptr<CLabelData> owned = std::move(it->second);
        m_labels.erase(it);
        m_labels.emplace(renamed, std::move(owned));
        id = std::move(renamed);
      }
    }
    // Done whether or not the label's own ID changed, since a label outside the layout can refer
    // to one inside it.
    if (!label->refId.empty() && LangId_hasSegment(label->refId, oldText))
      label->refId = LangId_replaceSegment(label->refId, oldText, newText);
  }
  idsChanged();
  return true;
}

bool CLabelList::RemoveIdSegment(const std::wstring& text) {
  std::size_t i = 0;
  while (i < m_ids.size()) {
    const std::wstring& id = m_ids[i];
    auto it = m_labels.find(id);
    if (LangId_hasSegment(id, text)) {
      if (it != m_labels.end()) m_labels.erase(it);
      m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(i));
      // The next ID has moved into position i, so i stays; advancing would skip the second of two
      // neighbouring matches.
      continue;
    }
    // A surviving label loses a reference into the removed segment but keeps its other data.
    if (it != m_labels.end() && LangId_hasSegment(it->second->refId, text)) it->second->refId.clear();
    ++i;
  }
  idsChanged();
  return true;
}
