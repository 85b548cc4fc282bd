// XKeptLines: the entries of a list file (a category's item lines) whose
// item did not load, each with its place among the lines as they were read.
// Every save writes them back at that place, so a damaged, missing, foreign
// or doubly listed item file never costs its entry: repairing the file brings
// the item back at the next open.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class XKeptLines {
 public:
  void Clear() { m_lines.clear(); }
  // Keeps a line read after `loaded` lines whose items did load.
  void Keep(std::size_t loaded, std::wstring text) { m_lines.push_back({loaded + m_lines.size(), std::move(text)}); }
  bool Empty() const { return m_lines.empty(); }
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const Line& line : m_lines) texts.push_back(line.text);
    return texts;
  }
  // Calls emit(text) for every line to write: the loaded lines in their
  // order with the kept lines at their places (those past the end last).
  template <class Emit>
  void Merge(const std::vector<std::wstring>& loaded, Emit emit) const {
    std::size_t written = 0;
    auto kept = m_lines.begin();
    auto line = [&](const std::wstring& text) {
      emit(text);
      ++written;
    };
    for (const std::wstring& text : loaded) {
      for (; kept != m_lines.end() && kept->position <= written; ++kept) line(kept->text);
      line(text);
    }
    for (; kept != m_lines.end(); ++kept) line(kept->text);
  }

 private:
  struct Line {
    std::size_t position;
    std::wstring text;
  };
  std::vector<Line> m_lines;
};
