// The string editor: the view of one string table (dialog 137) in its tab
// frame. Tabbed string lists ("Default"; in a customer project also the
// group's delta list and "Active"), the filter, the language's display name,
// the edit zone of the selected string and its preview drawn in its layout.
// The view turns edits into record changes of its document, keeps the lists
// in step and takes the changes other editors saved (ApplyChanges).
#pragma once

#include <array>
#include <string>

#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_tool_tip.h"
#include "ui/controls/x_static.h"
#include "ui/editors/lang/lang_item_delta_tree_list.h"
#include "ui/editors/lang/system_font_glyphs.h"
#include "ui/editors/lang/xlang_doc.h"
#include "ui/logic/lang_checks.h"
#include "ui/logic/lang_editor_registry.h"

namespace vkt::ui {

class DeltaListEvent;

using CXLangMDIFrm = CAPMDIFrmOf<800, 300>;

class CXLangFormView : public CAPFormViewOf<CXLangDoc>, public ILangEditor {
 public:
  // Control numbers of dialog 137.
  enum {
    IDC_FILTER_LABEL = 1601,
    IDC_FILTER = 1602,
    IDC_SUBMIT = 1603,
    IDC_DISPLAY_LABEL = 1660,
    IDC_DISPLAY = 1606,
    IDC_TAB = 1591,
    IDC_EDIT_ZONE = 1593,
    IDC_ID_LABEL = 1590,
    IDC_ID = 1585,
    IDC_DESC_LABEL = 1589,
    IDC_DESC = 1586,
    IDC_REF_LABEL = 1604,
    IDC_REF = 1560,
    IDC_STRING_LABEL = 1587,
    IDC_STRING = 1559,
    IDC_REFID_LABEL = 1588,
    IDC_REFID = 1558,
    IDC_PREVIEW_ZONE = 1592,
    IDC_PREVIEW = 1605,
  };
  enum { LIST_FIRST = 0, LIST_DELTA = 1, LIST_ACTIVE = 2 };

  CXLangFormView();
  ~CXLangFormView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;


  // ILangEditor
  LangEditorInfo EditorInfo() const override;
  bool ApplyChanges(const LangChangeList& common, const LangChangeList& nt) override;
  void ReloadActiveThemeList() override;
  void ReloadActiveTheme() override { ReloadActiveThemeList(); }

  bool LoadLists();

  // The edit zone.
  bool OnSelChange(const std::wstring& id);
  std::optional<Side> GetEditSide(const std::wstring& id, int tab) const;
  bool CommitEdit(int tab);
  // A save takes the string still in the edit box, as Enter would.
  void CommitOpenEdit() override {
    CAPFormView::CommitOpenEdit();
    CommitEdit(-1);
  }
  bool CheckFit(const std::wstring& id, const std::wstring& text, bool showPreview);
  void ClearEditZone();
  void EnableStringEdit(bool editable);
  void ClearModifiedMarks();
  void ShowDisplayName();
  bool IsEscapeMode() const { return escape_; }
  void OnSubmit();

  // Commands of the Active list and the checks.
  bool AddDeltaOnBase();
  bool DeleteDeltaOnBase();
  bool OnCheckLength();
  bool OnCheckRefID();

  // What tests and the frame reach.
  CLangItemDeltaTreeList* GetList(int which) const { return lists_[which]; }
  wxNotebook* GetTabs() const { return tabs_; }
  wxTextCtrl* GetStringEdit() const { return string_; }
  wxTextCtrl* GetFilterEdit() const { return filter_; }
  wxTextCtrl* GetField(int id) const;
  wxWindow* GetPanel() const { return panel_; }
  CxStatic* GetPreview() const { return preview_; }
  // The line under the preview: which font drew it when not the layout's own.
  wxStaticText* GetPreviewNote() const { return previewNote_; }
  const std::wstring& GetCurrentId() const { return currentId_; }
  int GetSelectedTab() const;
  // Selects the row of the ID in the shown list and shows it.
  bool SelectAndShow(const std::wstring& id);

 private:
  void buildControls(wxWindow* parent);
  // The String field's text into the record and the preview, as Enter.
  void commitString();
  void initialUpdate();
  void runLoad(const wxString& title);
  void fillLists(const std::array<std::vector<LangItemRow>, 3>& rows);
  // The rows of every list for the document now.
  std::array<std::vector<LangItemRow>, 3> computeRows();
  LangThemeLookup themeLookup(const std::wstring& themePath) const;
  bool themeOverlay(const std::wstring& id, LangDocRecord& rec) const;
  void refreshRow(const std::wstring& id);
  void showRecord(const std::wstring& id, const LangDocRecord& rec, std::optional<Side> side);
  CLangItemDeltaTreeList* currentList() const;
  std::unique_ptr<CFindScope> FindScopeNow() override;
  std::vector<std::wstring> validActiveIds(int image) const;
  std::vector<std::wstring> referringIds(const std::wstring& id) const;
  void moveRow(bool down);

  void onSelChange(DeltaListEvent& event);
  void onTabChanged(wxBookCtrlEvent& event);
  void onStringKeyUp(wxKeyEvent& event);
  // Says inside the preview zone why the string of `id` shows no preview.
  void showUnmeasured(const std::wstring& id);
  // The Length cells of the ID in the lists of the edit mode.
  void showLength(const std::wstring& id, bool fits, int width);
  void setPreviewNote(const std::wstring& text);

  wxPanel* panel_ = nullptr;
  wxTextCtrl* filter_ = nullptr;
  wxStaticText* displayLabel_ = nullptr;
  wxTextCtrl* display_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  std::array<CLangItemDeltaTreeList*, 3> lists_{};
  wxTextCtrl *id_ = nullptr, *desc_ = nullptr, *ref_ = nullptr, *string_ = nullptr, *refId_ = nullptr;
  CxStatic* preview_ = nullptr;
  wxStaticText* previewNote_ = nullptr;
  CAPToolTip* tooltip_ = nullptr;
  SystemFontGlyphs systemFont_;

  bool initialised_ = false;
  bool escape_ = true;
  bool sort_ = false;
  std::wstring theme_;
  std::wstring activeThemePath_;  // the theme table the Active list overlays
  std::wstring currentId_;
  std::wstring filterText_;
  int prevTab_ = -1;
  int currentList_ = LIST_FIRST;

  wxDECLARE_DYNAMIC_CLASS(CXLangFormView);
};

}  // namespace vkt::ui
