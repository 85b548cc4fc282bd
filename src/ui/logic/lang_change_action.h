// The actions of the string change list: what the string editors, the
// String ID Manager and the String Layout Manager record for the model and
// hand on to each other's open documents. One list of numbers: a layout's
// delete and rename reach the string editors under the same words. The
// numbers are the model's own (pinned where the list is handed on, in
// lang_doc_model.cpp).
#pragma once

#include <cstdint>

namespace vkt::ui {

enum LangAction : std::uint32_t {
  LANG_ACT_ADD_BEFORE = 1,
  LANG_ACT_ADD_AFTER = 2,
  LANG_ACT_DELETE = 3,
  LANG_ACT_ENABLE = 4,
  LANG_ACT_DISABLE = 5,
  LANG_ACT_RENAME = 6,
  LANG_ACT_DESCRIPTION = 7,
  LANG_ACT_STRING = 8,
  LANG_ACT_REFID = 9,
  // Only the String ID Manager makes these.
  LANG_ACT_CLEAR_PARAMS = 10,
  LANG_ACT_ADD_PARAM = 11,
  LANG_ACT_ADD_OPTION = 12,
  LANG_ACT_REMOVE_OPTION = 13,
  LANG_ACT_REFSTRING = 14,
  LANG_ACT_CLEAR_STRING = 15,
  // The layouts' changes.
  LANG_ACT_LAYOUT_ADD = 16,
  LANG_ACT_LAYOUT_DELETE = 17,
  LANG_ACT_LAYOUT_RENAME = 18,
  LANG_ACT_LAYOUT_FONT = 19,
  LANG_ACT_LAYOUT_APPEND_ROW = 20,
  LANG_ACT_LAYOUT_DELETE_ROW = 21,
  LANG_ACT_LAYOUT_SET_ROW = 22,
};

}  // namespace vkt::ui
