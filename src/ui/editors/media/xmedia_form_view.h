// The view of the melody and image editors: the filter and the record tabs
// ("Default"; in a customer project also the group's tab and "Active") on
// the left, the shown record's properties on the right (type, ID, file, text
// ID, description, client mode; a player for melodies, a zoomable preview and
// the convert format for images) above the compile-option panel. Every edit
// goes to the document as one UpdateRecord; the document keeps the change
// list until the save. The record lists' commands (add, delete, enable and
// disable base, rescan, multiple option edit, drag and drop, multiple add)
// are handled here too.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_tool_tip.h"
#include "ui/controls/compile_option_panel.h"
#include "ui/controls/delta_tree_list.h"
#include "ui/controls/grid_list.h"
#include "ui/controls/x_static.h"
#include "ui/editors/media/media_player.h"
#include "ui/editors/media/vkt_new_media_dlg.h"
#include "ui/editors/media/xmedia_doc.h"
#include "ui/logic/media_editor_logic.h"

namespace vkt::ui {

class DeltaListEvent;
class TreeListEvent;

class CXMediaFormView : public CAPFormViewOf<CXMediaDoc> {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;

  MediaKind Kind() const { return Doc().Kind(); }

  // ---- what the document calls ---------------------------------------------------------------
  // Another editor of the item saved: the records are read again.
  int _syncRecordCMD();
  void ClearModifiedMarks();
  void ReshowSelection();

  // ---- lists and properties -------------------------------------------------------------------
  bool RefreshLists();
  void ClearProperties();
  void SetEditable(bool editable);
  // The edit side is the shown tab's unless one is given.
  bool FillOptionLists(const VKT_MEDIA_DOCRECORD& record, std::optional<Side> editMode = std::nullopt);
  std::optional<Side> GetEditMode(const std::wstring& id) const;
  void MarkModified(const std::wstring& name, bool modified);
  std::wstring CheckResourcePath(const std::wstring& path);
  void OnSubmit();
  // Places the controls for the panel's size. `newPicture`: the preview has
  // just loaded its picture, and the zoom box is filled for it; otherwise
  // the chosen zoom stays.
  void LayoutControls(bool newPicture = false);

  // ---- property edits (the compile options' are the panel's) ---------------------------------------
  void OnTextIdChanged();
  void OnDescriptionChanged();
  void OnClientModeClicked();
  void OnBrowse();
  void OnPlay();
  void OnPlayerStopped();
  void OnPlayerFailed();
  // The player's state on the main frame's status line.
  void showPlayerStatus(const wxString& text);

  // ---- image preview ---------------------------------------------------------------------------
  void ShowPreview(const std::wstring& path);
  void FillZoomCombo(int n);
  void OnZoom();
  // Whether the chosen zoom shows the picture in the wide preview.
  bool widePreview() const;
  void OnConvertChanged();

  // ---- record-list commands ---------------------------------------------------------------------
  bool OnDeltaListSelChange(const std::wstring& name);
  bool OnDeltaListAdd(const std::wstring& name);
  bool OnDeltaListAddDeltaOnBase(const std::wstring& name);
  bool OnDeltaListAddDeltaPure(const std::wstring& name);
  bool OnDeltaListDelete();
  bool OnDeltaListDisableBase(const std::wstring& id);
  bool OnDeltaListEnableBase(const std::wstring& id);
  bool OnDeltaListScan();
  bool OnDeltaListEditCO();
  bool OnTreeListDrop(const std::wstring& dragged, const std::wstring& target);
  bool OnDeltaListAddMulti(const std::wstring& name);
  bool OnDeltaListAddDeltaPureMulti();

  // The solution's active theme changed: it is read again and the shown
  // record shows the new theme's record over it.
  void ReloadActiveTheme() override;

  // What tests reach; the property controls they reach by their ids.
  CDeltaTreeList* GetList(int tab) const { return lists_[static_cast<std::size_t>(tab)]; }
  int GetCurrentList() const { return currentList_; }
  wxWindow* GetControl(MediaCtl role) const { return controls_[role]; }
  CompileOptionPanel& GetOptionPanel() { return *options_; }
  std::wstring ShownId() const { return id_ == nullptr ? std::wstring() : id_->GetValue().ToStdWstring(); }

 protected:
  std::unique_ptr<CFindScope> FindScopeNow() override;
  virtual CAPMDIFrm* MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) = 0;
  virtual std::unique_ptr<CVKTNewMediaDlg> MakeNewRecordDialog() = 0;
  // The image dialog shows the record's image type; melodies have none.
  virtual void PresetImageType(CVKTNewMediaDlg&, const std::wstring&) {}

 private:
  using Entries = std::array<std::vector<DeltaListRecord>, 3>;
  void buildControls(wxWindow* parent);
  void initialUpdate();
  void InitTabs(const Entries& entries);
  bool buildEntries(Entries& out);
  void fillLists(const Entries& entries);
  int runProgress(const wxString& title, Entries& entries);
  CDeltaTreeList* currentListCtrl() const;
  bool showRecord(const std::wstring& name);
  void showHalf(const VKT_MEDIA_DOCRECORD& record, const MediaHalf& half, Side editMode);
  void sendField(int field, const std::wstring& value);
  void setDescriptionEditable(bool editable);
  // `had` held the keyboard before controls were disabled: when it is one
  // of them, the shown tab's record list takes the keyboard.
  void keepKeyboard(wxWindow* had);
  void setModified(const std::wstring& id);
  std::wstring entryPathOf(Side mode, const std::wstring& id);
  std::vector<std::wstring> actionNames();
  bool runNewRecordDialog(CVKTNewMediaDlg& dlg);
  // Runs the new-record dialog in `addMode`, preset from `preset` (with its
  // texts on a delta of a base) and adds the entered record at `layer`. Added:
  // nullopt, the record in `data`; else the command's answer (a cancel is no
  // failure, a refusal is warned).
  std::optional<bool> addThroughDialog(int addMode, const std::wstring& id, const VKT_MEDIA_DOCRECORD& preset,
                                       Side layer, MediaRecordData& data);
  MediaRecordData recordOfDialog(const CVKTNewMediaDlg& dlg) const;
  bool addMulti(bool pure, const std::wstring& name);
  bool switchBase(const std::wstring& id, bool disable);
  // Places the controls of `layout`, then what `placeMore` places, then
  // fits the labels to their texts among all of them.
  void place(const MediaLayout& layout, const std::function<void()>& placeMore = {});
  // The File "..." button's width: what its label needs, the form's 20 at
  // the least.
  int browseWidth() const;
  // The height of the toolkit's choices and buttons, which the rows of
  // labelled fields take (at least the form's 20 pixels).
  int fieldHeight() const;
  // The zoom box's width: what its widest entry needs, the form's 50 at the
  // least.
  int zoomWidth() const;
  // The Type and Convert format boxes, placed, show their widest entries
  // whole: one narrower than its entry needs (on a small screen, where the
  // boxes narrow with the form and a label grown to its text pushes its box
  // aside) grows the form's least width by what it lacks, and the form is
  // laid out again; the view scrolls over it. Not with the wide preview,
  // which has a least width of its own.
  void growForLists();
  // Each option list's column as wide as its list while the list is
  // narrower than the column's own width.
  void fitOptionColumns();
  bool warn(const wxString& text, const wxString& caption = "Warning");

  void onDrop(TreeListEvent& event);

  wxPanel* panel_ = nullptr;
  wxSize least_;  // the form's least size; the wide preview needs more
  mutable int zoomNeed_ = 0;  // what the zoom box needs for its widest entry, once measured
  std::array<wxWindow*, MC_COUNT> controls_{};
  wxTextCtrl *filter_ = nullptr, *id_ = nullptr, *file_ = nullptr, *desc_ = nullptr, *statement_ = nullptr;
  wxTextCtrl *optDesc_ = nullptr, *result_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  std::array<CDeltaTreeList*, 3> lists_{};
  wxChoice *type_ = nullptr, *convert_ = nullptr, *zoom_ = nullptr;
  wxComboBox* textId_ = nullptr;
  wxCheckBox* client_ = nullptr;
  wxButton *rename_ = nullptr, *browse_ = nullptr, *play_ = nullptr, *assign_ = nullptr, *unassign_ = nullptr;
  wxButton* arrow_ = nullptr;
  wxStaticText* size_ = nullptr;
  CGridList *available_ = nullptr, *assigned_ = nullptr;
  CxStatic* preview_ = nullptr;
  CAPToolTip* tooltip_ = nullptr;
  std::unique_ptr<MediaPlayer> player_;
  wxString playing_;  // the file of the last Play

  bool initialised_ = false;
  bool sorted_ = false;
  bool filling_ = false;
  // The list the delete and option commands act on: set from the tab by
  // the record display, kept by each view on its own.
  int currentList_ = MEDIA_TAB_DEFAULT;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  std::wstring filterText_;
  std::wstring activeTheme_;
  std::unique_ptr<CompileOptionPanel> options_;

  wxDECLARE_ABSTRACT_CLASS(CXMediaFormView);
};

// A media editor whose frame is at least minWidth x minHeight and whose new
// records come from dialog `NewDlg` (template `dialogId`): what the image
// and melody editors would write alike.
template <int MinWidth, int MinHeight, typename NewDlg, int dialogId>
class CXMediaFormViewOf : public CXMediaFormView {
 protected:
  CAPMDIFrm* MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) override {
    return new CAPMDIFrmOf<MinWidth, MinHeight>(doc, this, parent, doc->GetUserReadableName());
  }
  std::unique_ptr<CVKTNewMediaDlg> MakeNewRecordDialog() override {
    return std::make_unique<NewDlg>(GetFrame(), dialogId, Doc().NodePath());
  }
};

}  // namespace vkt::ui
