// The recent-solution list of the application profile: section "Recent File
// List", keys "File1" to "File6", full paths of solution files, newest first.
// Read and written by this code (not by a toolkit's file history), so the
// profile keeps the system's own key names.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vkt::ui {

// The profile as the list sees it.
class IProfile {
 public:
  virtual ~IProfile() = default;
  virtual std::wstring read(const std::wstring& section, const std::wstring& key) = 0;
  virtual void write(const std::wstring& section, const std::wstring& key, const std::wstring& value) = 0;
  virtual void remove(const std::wstring& section, const std::wstring& key) = 0;
};

class RecentSolutionList {
 public:
  static constexpr const wchar_t* kSection = L"Recent File List";
  static constexpr const wchar_t* kEntryFormat = L"File%d";
  static constexpr std::size_t kDefaultSize = 6;

  explicit RecentSolutionList(std::size_t size = kDefaultSize) : size_(size) {}

  // Puts the path first; an entry equal to it moves up; the oldest falls off.
  void add(const std::wstring& path);
  void remove(std::size_t index);
  std::size_t count() const { return entries_.size(); }
  std::size_t capacity() const { return size_; }
  // False for an index out of range (out untouched).
  bool getEntry(long index, std::wstring* out) const;
  const std::vector<std::wstring>& entries() const { return entries_; }

  void readList(IProfile& profile);
  void writeList(IProfile& profile) const;

  // The text shown for an entry: the full path (never shortened); empty for
  // an empty entry.
  static std::wstring displayName(const std::wstring& path);
  // The menu label of the entry at `position` (0-based): "&1 " .. "&9 ",
  // "1&0 ", then "11 " up (numbers modulo 16), with "&" in the name doubled.
  static std::wstring menuLabel(std::size_t position, const std::wstring& name);

 private:
  std::size_t size_;
  std::vector<std::wstring> entries_;
};

}  // namespace vkt::ui
