/*
 * Keeps the field's texts in a list with a position in it: a change drops everything behind the
 * position, then appends or overwrites, while undo and redo only move the position.
 */
#include "ui/logic/text_history.h"

namespace vkt::ui {

void TextHistory::Before(const std::wstring& text) {
  if (!texts_.empty() && texts_[at_] == text) return;
  texts_.assign(1, text);
  at_ = 0;
  typing_ = false;
}

void TextHistory::After(const std::wstring& text, bool typed) {
  if (texts_.empty()) {
    texts_.assign(1, text);
    at_ = 0;
    typing_ = false;
    return;
  }
  if (texts_[at_] == text) return;
  texts_.resize(at_ + 1);
  // Typing a, ab, abc into an empty field leaves two texts, "" and "abc", so one Undo takes back
  // the whole run.
  if (typed && typing_ && at_ > 0) {
    texts_[at_] = text;
  } else {
    texts_.push_back(text);
    ++at_;
  }
  typing_ = typed;
}

bool TextHistory::Undo(std::wstring& text) {
  typing_ = false;
  if (at_ == 0 || texts_.empty()) return false;
  text = texts_[--at_];
  return true;
}

bool TextHistory::Redo(std::wstring& text) {
  typing_ = false;
  if (at_ + 1 >= texts_.size()) return false;
  text = texts_[++at_];
  return true;
}

}  // namespace vkt::ui
