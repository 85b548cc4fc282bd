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

// The changes a document takes as one operation on the record the change
// names, with the change's text or without one.
struct LangReplayRow {
  std::uint32_t action;
  int op;
  bool withText;
};
constexpr LangReplayRow kLangReplayRows[] = {
    {LANG_ACT_DELETE, LANG_OP_DELETE, false},
    {LANG_ACT_ENABLE, LANG_OP_ENABLE, false},
    {LANG_ACT_DISABLE, LANG_OP_DISABLE, false},
    {LANG_ACT_RENAME, LANG_OP_RENAME, true},
    {LANG_ACT_DESCRIPTION, LANG_OP_SET_DESCRIPTION, true},
    {LANG_ACT_REFID, LANG_OP_SET_REFID, true},
    {LANG_ACT_LAYOUT_DELETE, LANG_OP_DELETE_LAYOUT, false},
    {LANG_ACT_LAYOUT_RENAME, LANG_OP_RENAME_LAYOUT, true},
};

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
  const std::optional<Side> mode = c.mode;
  switch (c.action) {
    case LANG_ACT_ADD_BEFORE:
    case LANG_ACT_ADD_AFTER:
      doc.ChangeRecord(c.text, mode, LANG_OP_ADD, c.text, false);
      return true;
    case LANG_ACT_STRING:
      // Only the replay of a base table's save reaches a customer table this way.
      if (doc.GetEditMode() != Side::Delta) return false;
      doc.ChangeRecord(c.id, mode, LANG_OP_SET_STRING, c.text, false);
      return true;
    case LANG_ACT_REFSTRING: {
      if (doc.GetEditMode() == Side::Base) {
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
    default:
      for (const LangReplayRow& row : kLangReplayRows) {
        if (row.action != c.action) continue;
        doc.ChangeRecord(c.id, mode, row.op, row.withText ? c.text : std::wstring(), false);
        return true;
      }
      return false;
  }
}

}  // namespace vkt::ui
