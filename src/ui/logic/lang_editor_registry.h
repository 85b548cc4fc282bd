// The open string editors, most recently activated first, with what a save
// needs to know of each (group, project, table, category path, language type,
// edit mode). A saving editor, the String ID Manager and the layout manager
// reach the other editors through it. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/logic/lang_doc_model.h"

namespace vkt::ui {

struct LangEditorInfo {
  std::wstring group, project, table, category;
  std::uint32_t langType = 1;
  Side editMode = Side::Base;
};

class ILangEditor {
 public:
  virtual ~ILangEditor() = default;
  virtual LangEditorInfo EditorInfo() const = 0;
  // The changes another editor saved: the common list for a common table,
  // the no-translation list for the other. True.
  virtual bool ApplyChanges(const LangChangeList& common, const LangChangeList& nt) = 0;
  // The active theme changed, or its table was saved.
  virtual void ReloadActiveThemeList() = 0;
};

class LangEditorRegistry {
 public:
  static void Add(ILangEditor* editor);  // also activates it
  static void Remove(ILangEditor* editor);
  static void Activate(ILangEditor* editor);
  // Most recently activated first.
  static std::vector<ILangEditor*> Editors();
};

// What an incoming change does to a document (the document operation of its
// action; the editor then updates its lists). False when the entry is
// ignored by this document.
bool LangApplyToDoc(CXLangDocModel& doc, CXSolutionRoot* root, const LangChange& change);

}  // namespace vkt::ui
