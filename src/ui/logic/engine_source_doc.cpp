/*
 * Keeps the sources of an engine item with the data-array names of each, and runs the checks
 * behind the commands that change them. sources_ holds the order and arrays_ the names under each
 * source, so adding or removing a source has to change both. The RunAdd functions check the user's
 * choice, warn through EngineFlowUi when it is refused, and otherwise call the document's methods,
 * which report an edit through touch(). Chosen paths use "/", are cut at the engine folder and are
 * recorded with "\".
 */
#include "ui/logic/engine_source_doc.h"

#include <algorithm>
#include <cwctype>

#include "platform/fs.h"
#include "platform/text.h"

namespace vkt::ui {

namespace {

// Plain ranges instead of iswalpha, so the locale has no say and accented letters do not count.
bool isAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::wstring trimmed(const std::wstring& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
  const auto last = std::find_if_not(text.rbegin(), text.rend(), [](wchar_t c) { return std::iswspace(c) != 0; });
  // For blank text `first` is the end and last.base() the beginning; without this return the range
  // would run backwards.
  if (first == text.end()) return {};
  return std::wstring(first, last.base());
}

// The closing "/" keeps a sibling from passing as a subfolder: "/w/ime2/x" does not start with
// "/w/ime/".
std::wstring withSlash(const std::wstring& folder) {
  return !folder.empty() && folder.back() == L'/' ? folder : folder + L'/';
}

std::wstring toRecorded(std::wstring path) {
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

}  // namespace

void EngineSourceDoc::Reset(std::wstring folder, std::deque<std::wstring> sources, VktDataArrayMap arrays) {
  folder_ = std::move(folder);
  sources_ = std::move(sources);
  arrays_ = std::move(arrays);
  // Every source has its list, and every list its source.
  for (const std::wstring& s : sources_) arrays_[s];
  // erase() returns the next position, so the iterator is advanced only when the entry stays. The
  // comparison is exact: a list whose key differs from its source in case is dropped.
  for (auto it = arrays_.begin(); it != arrays_.end();) {
    if (std::find(sources_.begin(), sources_.end(), it->first) == sources_.end()) {
      it = arrays_.erase(it);
    } else {
      ++it;
    }
  }
  // Set directly rather than through SetModified, so loading does not call onModified.
  modified_ = false;
}

// Leaves the folder and the modified state alone.
void EngineSourceDoc::Clear() {
  sources_.clear();
  arrays_.clear();
}

std::deque<std::wstring> EngineSourceDoc::GetDataArrayList(const std::wstring& source) const {
  auto it = arrays_.find(source);
  return it == arrays_.end() ? std::deque<std::wstring>{} : it->second;
}

std::wstring EngineSourceDoc::GetSourceFullPath(const std::wstring& name) const {
  // No separator is inserted, so folder_ must end in one unless the name starts with one.
  return folder_ + plat::toNativeSeparators(name);
}

bool EngineSourceDoc::AddSource(const std::wstring& name) {
  if (arrays_.count(name) != 0) return false;
  // Creates the empty list of the new source; without it AddDataArray would refuse the source.
  arrays_[name];
  sources_.push_back(name);
  touch();
  return true;
}

bool EngineSourceDoc::RemoveSource(const std::wstring& name) {
  auto it = arrays_.find(name);
  if (it == arrays_.end()) return false;
  // The source's data arrays go with it.
  arrays_.erase(it);
  auto s = std::find_if(sources_.begin(), sources_.end(),
                        [&](const std::wstring& n) { return plat::equalsNoCase(n, name); });
  if (s != sources_.end()) sources_.erase(s);
  touch();
  return true;
}

bool EngineSourceDoc::AddDataArray(const std::wstring& source, const std::wstring& name) {
  auto it = arrays_.find(source);
  if (it == arrays_.end()) return false;
  // Duplicates are not tested here but in CheckDataArrayInput. "NULL" may appear several times in
  // one list, as RunAddDataArray adds it without that test.
  it->second.push_back(name);
  touch();
  return true;
}

bool EngineSourceDoc::RemoveDataArray(const std::wstring& source, const std::wstring& name) {
  auto it = arrays_.find(source);
  if (it == arrays_.end()) return false;
  auto& list = it->second;
  auto n = std::find_if(list.begin(), list.end(), [&](const std::wstring& a) { return plat::equalsNoCase(a, name); });
  // Only the first match goes, so one of two "NULL" entries stays.
  if (n != list.end()) list.erase(n);
  touch();
  return true;
}

bool EngineSourceDoc::MoveDataArray(const std::wstring& source, int from, int to) {
  auto it = arrays_.find(source);
  if (it == arrays_.end()) return true;
  auto& list = it->second;
  const int size = static_cast<int>(list.size());
  if (from < 0 || to < 0 || from >= size || to >= size) return false;
  std::wstring name = list[static_cast<std::size_t>(from)];
  list.erase(list.begin() + from);
  // The list is one shorter after the erase, so the place comes from RowAfterMove.
  // ApplyDataArrayDrop uses the same function for the grid's row, which keeps the selection on the
  // moved name.
  list.insert(list.begin() + RowAfterMove(from, to), std::move(name));
  touch();
  return true;
}

void EngineSourceDoc::SetModified(bool modified) {
  modified_ = modified;
  // Called after the flag is stored, so a handler that asks the document sees the new state. It
  // runs on every call, even when the state did not change.
  if (onModified) onModified(modified);
}

bool ApplyDataArrayDrop(EngineSourceDoc& doc, bool fromArrayGrid, const std::wstring& source, int dragged,
                        int target, int& row) {
  // `row` is left untouched when the drop is refused.
  if (!fromArrayGrid || !doc.MoveDataArray(source, dragged, target)) return false;
  row = RowAfterMove(dragged, target);
  return true;
}

bool IsValidDataArrayName(const std::wstring& input) {
  const std::wstring name = trimmed(input);
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const wchar_t c = name[i];
    // A digit is accepted anywhere but in first place: "tone_1" passes, "1tone" does not.
    if (isAsciiLetter(c) || c == L'_' || (i > 0 && isDigit(c))) continue;
    return false;
  }
  return true;
}

DataArrayInput CheckDataArrayInput(const std::deque<std::wstring>& present, const std::wstring& input) {
  // Empty input skips the name test because it asks for a NULL entry. With "Tone" present, "1a" is
  // Illegal, "null" is NullName, "tone" is Duplicate, an empty input is AskNull and "b" is Add.
  if (!input.empty() && !IsValidDataArrayName(input)) return DataArrayInput::Illegal;
  if (plat::equalsNoCase(input, L"NULL")) return DataArrayInput::NullName;
  if (std::any_of(present.begin(), present.end(), [&](const std::wstring& n) { return plat::equalsNoCase(n, input); })) {
    return DataArrayInput::Duplicate;
  }
  return input.empty() ? DataArrayInput::AskNull : DataArrayInput::Add;
}

bool SourceNameBelowFolder(const std::wstring& folder, const std::wstring& chosen, std::wstring& name) {
  const std::wstring base = withSlash(folder);
  // The length test also refuses the folder itself, so the name is never empty. Folder "/w/ime"
  // and choice "/W/IME/a/b.c" give "a\b.c".
  if (chosen.size() <= base.size() || !plat::equalsNoCase(std::wstring_view(chosen).substr(0, base.size()), base)) {
    return false;
  }
  name = toRecorded(chosen.substr(base.size()));
  return true;
}

bool SplitNewItemSource(const std::wstring& folder, const std::wstring& chosen, bool leadingSeparator,
                        std::wstring& subFolder, std::wstring& file) {
  const std::wstring base = withSlash(folder);
  // Case counts here, unlike in SourceNameBelowFolder. Folder "/w/ime" and choice
  // "/w/ime/a/b/c.txt" give the subfolder "a\b", or "\a\b" with leadingSeparator, and the file
  // "c.txt".
  if (chosen.size() <= base.size() || chosen.compare(0, base.size(), base) != 0) return false;
  const std::wstring rel = toRecorded(chosen.substr(base.size()));
  const std::size_t cut = rel.rfind(L'\\');
  if (cut == std::wstring::npos) {
    subFolder.clear();
    file = rel;
  } else {
    subFolder = (leadingSeparator ? L"\\" : L"") + rel.substr(0, cut);
    file = rel.substr(cut + 1);
  }
  // A choice that ends in "/" has no file part and is refused, though both outputs are already
  // written.
  return !file.empty();
}

std::wstring InvalidFolderText(const std::wstring& folder) {
  return L"It is not the valid resource folder. Please select a file from the following folder:\n\n" + folder;
}

bool RunAddDataArray(EngineSourceDoc& doc, const std::wstring& source, const EngineFlowUi& ui) {
  // Only a declined NULL question goes round again; every other path returns.
  for (;;) {
    std::wstring input;
    if (!ui.askDataArray(input)) return false;
    switch (CheckDataArrayInput(doc.GetDataArrayList(source), input)) {
      case DataArrayInput::Illegal:
        ui.warn(L"illegal array name");
        return false;
      case DataArrayInput::NullName:
        ui.warn(
            L"NULL array name is not allowed!\nIf you want to add a null to data array list, please leave input "
            L"column empty.");
        return false;
      case DataArrayInput::Duplicate:
        ui.warn(L"Duplicate data array name!");
        return false;
      case DataArrayInput::AskNull:
        if (!ui.confirmNull()) continue;  // the input again
        input = L"NULL";
        break;
      case DataArrayInput::Add:
        break;
    }
    // The input has passed the checks by now, so this fails only when the document does not know
    // the source.
    if (doc.AddDataArray(source, input)) return true;
    ui.warn(L"Add data array failed!");
    return false;
  }
}

bool RunAddSource(EngineSourceDoc& doc, const std::wstring& chosen, const EngineFlowUi& ui) {
  std::wstring name;
  if (!SourceNameBelowFolder(doc.Folder(), chosen, name)) {
    ui.warn(InvalidFolderText(doc.Folder()));
    return false;
  }
  const auto& sources = doc.Sources();
  if (std::any_of(sources.begin(), sources.end(), [&](const std::wstring& s) { return plat::equalsNoCase(s, name); })) {
    ui.warn(L"Duplicate source code!");
    return false;
  }
  // The test above went through the source list, while AddSource looks at the keys of arrays_;
  // this warning appears only if the two disagree.
  if (!doc.AddSource(name)) {
    ui.warn(L"Can not add this duplicate source code (" + name + L")!");
    return false;
  }
  return true;
}

}  // namespace vkt::ui
