// The image type groups of one image item without a window: the type map
// (name to start number) as the list shows it, ordered by start, and the
// checks and model calls of the input dialog's OK and of Delete. Every change
// is sent and saved at once; the landscape counterpart of the item (the same
// project in the group "<group>_L", when its image list has a delta file)
// gets each change after the item.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/logic/prj_setting_logic.h"

class CXResBase;

namespace vkt::ui {

class ImageTypeGroupLogic : private SettingsNodeLogic {
 public:
  struct Row {
    std::wstring type;
    long start = 0;
  };
  ImageTypeGroupLogic(CXResBase* root, std::wstring itemPath, SettingsPrompt prompt);

  // Reads the item's type map (a failed read leaves it empty).
  void Open();
  // One row per start number, ascending (two types of one start show once).
  std::vector<Row> Rows() const;
  const std::map<std::wstring, long>& Types() const { return types_; }

  // The node path of the landscape counterpart, empty when there is none or
  // it has no delta file.
  std::wstring Counterpart() const;
  // A start text read as a decimal number: leading blanks and a sign, up to
  // the first other character; no digit gives 0.
  static long ReadStart(const std::wstring& text);

  // The input dialog's OK in mode "ADD" (`oldType` empty) or "UPDATE": the
  // checks in order, then the item's and the counterpart's calls. False, with
  // the message shown, leaves the dialog open; true records the type.
  bool Submit(bool update, const std::wstring& oldType, const std::wstring& typeText, const std::wstring& startText);
  // Delete of a type, without a question; false after a message.
  bool Delete(const std::wstring& type);

 private:
  bool warn(const wchar_t* text) const;

  std::map<std::wstring, long> types_;
};

}  // namespace vkt::ui
