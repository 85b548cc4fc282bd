/*
 * Holds paths in memory, newest first, and copies them to and from numbered profile keys. Reading
 * replaces the whole list, while adding and removing change memory only, so a write has to follow
 * before a change reaches the profile. The size given at construction bounds both the kept entries
 * and the keys touched.
 */
#include "ui/logic/recent_list.h"

#include <string>

namespace vkt::ui {

namespace {
std::wstring keyOf(std::size_t i) { return L"File" + std::to_wstring(i + 1); }
}  // namespace

void RecentSolutionList::add(const std::wstring& path) {
  if (path.empty()) return;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (*it == path) {
      entries_.erase(it);
      break;
    }
  }
  entries_.insert(entries_.begin(), path);
  if (entries_.size() > size_) entries_.resize(size_);
}

void RecentSolutionList::remove(std::size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool RecentSolutionList::getEntry(long index, std::wstring* out) const {
  if (index < 0 || out == nullptr) return false;
  if (static_cast<std::size_t>(index) >= entries_.size()) {
    out->clear();
    return true;
  }
  *out = entries_[static_cast<std::size_t>(index)];
  return true;
}

void RecentSolutionList::readList(IProfile& profile) {
  entries_.clear();
  for (std::size_t i = 0; i < size_; ++i) {
    std::wstring v = profile.read(kSection, keyOf(i));
    // Empty values are skipped, so gaps close: values under File1 and File3 become entries 0 and
    // 1.
    if (!v.empty()) entries_.push_back(std::move(v));
  }
}

void RecentSolutionList::writeList(IProfile& profile) const {
  for (std::size_t i = 0; i < size_; ++i) {
    if (i < entries_.size()) {
      profile.write(kSection, keyOf(i), entries_[i]);
    } else {
      // Without this, a key left from a longer list would bring its entry back at the next read.
      profile.remove(kSection, keyOf(i));
    }
  }
}

std::wstring RecentSolutionList::displayName(const std::wstring& path) { return path; }

std::wstring RecentSolutionList::menuLabel(std::size_t position, const std::wstring& name) {
  // Position 9 gives 10 and "1&0 "; position 15 wraps to 0 and gives "&0 ".
  const std::size_t n = (position + 1) % 16;
  std::wstring label;
  if (n <= 9) {
    label = L"&" + std::to_wstring(n) + L" ";
  } else if (n == 10) {
    label = L"1&0 ";
  } else {
    label = std::to_wstring(n) + L" ";
  }
  for (wchar_t c : name) {
    label += c;
    if (c == L'&') label += L'&';
  }
  return label;
}

}  // namespace vkt::ui
