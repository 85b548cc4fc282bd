// XKeptEntries: the lines of a list (the item lines of a category file, the
// records of an item's list) that did not load, each with the line it
// followed when read. Every save writes them back after that line, loaded or
// kept itself (a run of damaged lines stays a run); a kept line whose
// predecessor went meanwhile follows the last line. So a damaged, missing,
// foreign or doubly listed entry never costs its line: repairing it brings
// the entry back at the next open.
//
// `Text` is what is written back: the entry's text for item lines, the
// record's markup as read for records.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/core/xunread.h"

struct XmlNode;

// The markup of an element as read, its lines ending CR LF as the model
// files' do (the parser folds them to LF), for an entry kept unloaded;
// false when it cannot be read.
bool XKeptMarkupOf(XmlNode* element, std::string& markup);

template <class Text>
class XKeptEntries {
 public:
  struct Entry {
    std::wstring group;  // the list the entry stood in (a record type); empty for one list
    std::wstring after;  // the key of the entry before it in its list; empty: the list's start
    std::wstring key;    // the entry's own key, which a later kept entry may follow
    Text text;
  };

  void Clear() { m_entries.clear(); }
  bool Empty() const { return m_entries.empty(); }
  const std::vector<Entry>& Entries() const { return m_entries; }
  void Keep(std::wstring group, std::wstring after, std::wstring key, Text text) {
    m_entries.push_back({std::move(group), std::move(after), std::move(key), std::move(text)});
  }
  bool HasKey(const std::wstring& key) const {
    for (const Entry& entry : m_entries)
      if (entry.key == key) return true;
    return false;
  }
  bool HasGroup(const std::wstring& group) const {
    for (const Entry& entry : m_entries)
      if (entry.group == group) return true;
    return false;
  }

  // Calls `loaded(i)` for each of the `count` loaded entries of `group` in
  // their order (`keyOf(i)` their keys) and `kept(text)` for each kept entry
  // of the group at its place.
  void Merge(const std::wstring& group, std::size_t count, const std::function<std::wstring(std::size_t)>& keyOf,
             const std::function<void(std::size_t)>& loaded, const std::function<void(const Text&)>& kept) const {
    std::vector<bool> written(m_entries.size(), false);
    std::function<void(const std::wstring&)> keptAfter = [&](const std::wstring& previous) {
      for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (written[i] || m_entries[i].group != group || m_entries[i].after != previous) continue;
        written[i] = true;
        kept(m_entries[i].text);
        keptAfter(m_entries[i].key);
      }
    };
    keptAfter({});
    for (std::size_t i = 0; i < count; ++i) {
      loaded(i);
      keptAfter(keyOf(i));
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      if (written[i] || m_entries[i].group != group) continue;
      written[i] = true;
      kept(m_entries[i].text);
      keptAfter(m_entries[i].key);
    }
  }

 private:
  std::vector<Entry> m_entries;
};
