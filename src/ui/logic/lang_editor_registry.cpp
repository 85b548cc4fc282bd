// The open string editors and what an incoming change does to a document.
#include "ui/logic/lang_editor_registry.h"

#include <algorithm>

#include "client/client.h"

namespace vkt::ui {

namespace {

std::vector<ILangEditor*>& editors() {
  static std::vector<ILangEditor*> list;
  return list;
}

}  // namespace

void LangEditorRegistry::Add(ILangEditor* editor) { Activate(editor); }

void LangEditorRegistry::Remove(ILangEditor* editor) {
  auto& list = editors();
  list.erase(std::remove(list.begin(), list.end(), editor), list.end());
}

void LangEditorRegistry::Activate(ILangEditor* editor) {
  if (editor == nullptr) return;
  Remove(editor);
  editors().insert(editors().begin(), editor);
}

std::vector<ILangEditor*> LangEditorRegistry::Editors() { return editors(); }

bool LangApplyToDoc(CXLangDocModel& doc, CXSolutionRoot* root, const LangChange& c) {
  const int mode = c.mode;
  switch (c.action) {
    case LANG_ACT_ADD_BEFORE:
    case LANG_ACT_ADD_AFTER:
      doc.ChangeRecord(c.text, mode, LANG_OP_ADD, c.text, false);
      return true;
    case LANG_ACT_DELETE:
      doc.ChangeRecord(c.id, mode, LANG_OP_DELETE, {}, false);
      return true;
    case LANG_ACT_ENABLE:
      doc.ChangeRecord(c.id, mode, LANG_OP_ENABLE, {}, false);
      return true;
    case LANG_ACT_DISABLE:
      doc.ChangeRecord(c.id, mode, LANG_OP_DISABLE, {}, false);
      return true;
    case LANG_ACT_RENAME:
      doc.ChangeRecord(c.id, mode, LANG_OP_RENAME, c.text, false);
      return true;
    case LANG_ACT_DESCRIPTION:
      doc.ChangeRecord(c.id, mode, LANG_OP_SET_DESCRIPTION, c.text, false);
      return true;
    case LANG_ACT_STRING:
      // Only the replay of a base table's save reaches a customer table this way.
      if (doc.GetEditMode() != EDIT_DELTA) return false;
      doc.ChangeRecord(c.id, mode, LANG_OP_SET_STRING, c.text, false);
      return true;
    case LANG_ACT_REFID:
      doc.ChangeRecord(c.id, mode, LANG_OP_SET_REFID, c.text, false);
      return true;
    case LANG_ACT_REFSTRING: {
      if (doc.GetEditMode() == EDIT_BASE) {
        doc.ChangeRecord(c.id, mode, LANG_OP_SET_REFSTRING, c.text, false);
        return true;
      }
      // A customer table shows its own reference table's text.
      std::wstring refPath, base, delta;
      if (LangCate_getRefObjName(Solution_rootNode(root), doc.NodePath(), refPath) != VKT_SUCCESS) return false;
      if (LangItem_getStringByID(Solution_rootNode(root), refPath, c.id, base, delta) != VKT_SUCCESS) return false;
      doc.ChangeRecord(c.id, mode, LANG_OP_SET_REFSTRING, delta.empty() ? base : delta, false);
      return true;
    }
    case LANG_ACT_CLEAR_STRING:
      if (doc.IsRefLang()) return false;
      doc.ChangeRecord(c.id, mode, LANG_OP_CLEAR_STRING, {}, false);
      return true;
    case LANG_ACT_LAYOUT_DELETE:
      doc.ChangeRecord(c.id, mode, LANG_OP_DELETE_LAYOUT, {}, false);
      return true;
    case LANG_ACT_LAYOUT_RENAME:
      doc.ChangeRecord(c.id, mode, LANG_OP_RENAME_LAYOUT, c.text, false);
      return true;
    default:
      return false;
  }
}

}  // namespace vkt::ui
