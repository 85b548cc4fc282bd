// The String Layout Manager's copy of the text layouts of one string-table
// category, without windows: every layout with its base and delta part (font
// type and row widths), the IDs of the category's strings (an ID names its
// layout between its first and second "_"), the queries and edits the
// manager makes, one change record per edit, and the save that sends the
// records to the model and hands them on to the open string editors of the
// same category.
//
// Layers: 1 base, 2 delta, 3 active (the delta part where the layout has
// one, else the base part). Every model access goes through the client calls
// on the root handed in (the solution handle in the studio, a recording root
// in tests).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/side.h"
#include "ui/logic/lang_change_action.h"
#include "ui/logic/record_list_logic.h"


class CXSolutionRoot;

namespace vkt::ui {

// States of a layout in the lists.
enum LayoutState : int {
  LAYOUT_STATE_BASE = 1,
  LAYOUT_STATE_DELTA_ON_BASE = 3,
  LAYOUT_STATE_PURE_DELTA = 5,
  LAYOUT_STATE_NONE = 7,
};

// The characters of a name or font type the Layout Editor hands on.
inline constexpr std::size_t kLayoutFieldChars = 1023;
// The characters of a change's ID and texts.
inline constexpr std::size_t kLayoutChangeChars = 255;

// One row of a layout list: the name and its state.
struct LayoutStatusRow {
  std::wstring name;
  int state = LAYOUT_STATE_BASE;
};

struct CUILayout {
  std::wstring name;
  std::wstring baseFont, deltaFont;
  std::vector<std::wstring> baseRows, deltaRows;
  bool HasBase() const { return !baseRows.empty() || !baseFont.empty(); }
  bool HasDelta() const { return !deltaRows.empty() || !deltaFont.empty(); }
};

// The Layout Editor's result: a name and a font type.
struct LayoutData {
  std::wstring name;
  std::wstring fontType;
};

// One change record as the model and the string editors take it.
struct LayoutChange {
  std::uint32_t action = 0;
  Side layer = Side::Base;
  std::wstring id;     // the layout's name before the edit
  std::wstring text;   // the action's value
  std::wstring text2;  // the new row value of a row set
  // A delete that took only the delta part of a layout that keeps its base:
  // the layout's strings stay, so the string editors are not told.
  bool partOnly = false;
  bool operator==(const LayoutChange&) const = default;
};

// The edit mode the layouts are edited in: delta when the global project's
// file context has a delta folder, base when it has none or cannot be read.
Side LayoutEditModeOf(CXSolutionRoot* root);

class CXLangLayoutDocModel {
 public:
  CXLangLayoutDocModel() = default;
  CXLangLayoutDocModel(const CXLangLayoutDocModel&) = delete;
  CXLangLayoutDocModel& operator=(const CXLangLayoutDocModel&) = delete;

  // Stores the category path and the edit mode, loads and empties the change
  // list. False when the layouts could not be read (the document then holds
  // none); a failed read of the IDs leaves that list empty.
  bool OnLoadDocument(CXSolutionRoot* root, const std::wstring& nodePath);
  // Loads what the model holds on top of what the document holds.
  bool Load();
  void Clear();

  // ---- queries ----
  const std::wstring& NodePath() const { return nodePath_; }
  Side GetEditMode() const { return editMode_; }
  void SetEditMode(Side mode) { editMode_ = mode; }
  bool HasLayout(const std::wstring& name) const { return find(name) != nullptr; }
  bool HasBase(const std::wstring& name) const;
  bool HasDelta(const std::wstring& name) const;
  // The layer of the row edits: delta for a layout with a delta part, else
  // base; none for a missing layout.
  std::optional<Side> GetEditLayer(const std::wstring& name) const;
  int GetLayoutState(const std::wstring& name) const;
  // The names of the layouts that have the layer (Active: all), document order.
  std::size_t GetLayoutNames(Side layer, std::vector<std::wstring>& out) const;
  // The rows the list of a layer loads: state 1 for the base layer, else the layout's state.
  std::vector<LayoutStatusRow> BuildStatusList(Side layer) const;
  bool GetFont(Side layer, const std::wstring& name, std::wstring& out) const;
  std::size_t GetRowCount(Side layer, const std::wstring& name) const;
  bool GetRow(Side layer, const std::wstring& name, std::size_t index, std::wstring& out) const;
  // The font types of the global project's font category (empty when unreadable).
  std::size_t GetFontTypeList(std::deque<std::wstring>& out) const;
  const std::vector<std::wstring>& GetCommonLabelIDs() const { return commonIds_; }
  const std::vector<std::wstring>& GetNTLabelIDs() const { return ntIds_; }

  // ---- edits: true on success, then exactly one change record ----
  bool AddLayout(Side layer, const LayoutData& data);
  bool DeleteLayout(Side layer, const std::wstring& name);
  // what 1 renames (text: the new name), what 2 sets the layer's font type.
  bool ModifyLayout(const std::wstring& name, Side layer, int what, const std::wstring& text);
  bool InsertRow(Side layer, const std::wstring& name, std::size_t index, const std::wstring& value, bool before);
  bool SetRow(Side layer, const std::wstring& name, std::size_t index, const std::wstring& value);
  bool DeleteRow(Side layer, std::size_t index, const std::wstring& name);

  // ---- change list and save ----
  const std::vector<LayoutChange>& Changes() const { return changes_; }
  void AppendChange(const LayoutChange& change);
  void ClearChangeList();
  bool IsModified() const { return modified_; }
  // Sends the change list (when there is one) and saves the category; true
  // when both went through. After a sync that went through, a retry sends
  // only the save.
  bool SyncToModel();
  // Hands the change list to the open string editors of this category.
  void PushChangesToEditors() const;
  // The save at OK: nothing when unmodified; else the sync, and only after it
  // went through the push, a clean change list and flag. False on failure
  // (the change list stays for a retry).
  bool OnSaveDocument();

 private:
  CUILayout* find(const std::wstring& name) const;
  void record(std::uint32_t action, Side layer, const std::wstring& id, const std::wstring& text,
              const std::wstring& text2 = {});
  void renameLayoutInLabels(const std::wstring& oldName, const std::wstring& newName);
  std::vector<std::wstring>* rowsOf(Side layer, const std::wstring& name) const;

  CXSolutionRoot* root_ = nullptr;
  std::wstring nodePath_;
  Side editMode_ = Side::Base;
  std::vector<std::wstring> names_;
  std::map<std::wstring, std::unique_ptr<CUILayout>> layouts_;
  std::vector<std::wstring> commonIds_, ntIds_;
  std::vector<LayoutChange> changes_;
  bool modified_ = false;
  bool synced_ = false;  // the current change list reached the model
};

// The confirmation of a layout rename or delete: empty when no string ID
// names the layout, else the question with both counts and the first ten
// IDs of each list.
std::wstring LayoutConfirmText(const CXLangLayoutDocModel& doc, const std::wstring& layout);

// Menu 250 of the layout lists: the popup of a list mode ("LAYOUT_BASE" for
// mode 0, "LAYOUT_DELTA_ACTIVE" for mode 3, none else) and its entries for
// the clicked layout's state; on the root (REC_IMAGE_ROOT) only the entries
// that add a layout are enabled.
std::wstring LayoutMenuPopup(int listMode);
std::vector<RecordMenuEntry> BuildLayoutMenu(const std::wstring& popup, int state);

// ---- template images ----

// The steps of a conversion that can fail, each with its own message.
enum class TemplateStep {
  Ok,
  OpenSource,      // the source cannot be opened
  DecodeSource,    // the source is no GIF
  DecodeFrame,     // a frame cannot be decoded
  OpenTarget,      // the target cannot be written
  EncodeTarget,    // the frames cannot be encoded
};
struct TemplateResult {
  TemplateStep step = TemplateStep::Ok;
  int error = 0;  // errno of an open that failed
  bool ok() const { return step == TemplateStep::Ok; }
};
// The frame size of every template.
inline constexpr std::uint32_t kTemplateSide = 143;

// The template folder (beside the program) and the template of a layout;
// empty for a name that cannot be a node name.
std::wstring LayoutTemplateDir();
std::wstring LayoutTemplatePath(const std::wstring& layout);
// Decodes the GIF `source`, resamples every frame to 143 x 143 by nearest
// pixel and writes all frames in order, each with its delay, into `target`
// (written whole or not at all).
TemplateResult ConvertLayoutTemplate(const std::wstring& source, const std::wstring& target);
// The message of a failed conversion as the manager (false) or the Layout
// Editor (true) words it; empty where that dialog says nothing.
std::wstring TemplateFailureText(const TemplateResult& r, const std::wstring& source, const std::wstring& target,
                                 bool editor);

}  // namespace vkt::ui
