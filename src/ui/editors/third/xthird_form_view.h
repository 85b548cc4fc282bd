// The third party item editor (dialog 306): the item's ID, file and
// description, the project's available option names, the compile options
// assigned to the item and their joined result.
#pragma once

#include <memory>

#include <wx/panel.h>
#include <wx/textctrl.h>

#include "ui/controls/compile_option_panel.h"
#include "ui/editors/ed_panel_view.h"
#include "ui/editors/ime/ximedoc.h"
#include "ui/logic/third_item_doc.h"

namespace vkt::ui {

class CXThirdDoc : public CXEngineDoc<ThirdItemDoc> {
  wxDECLARE_DYNAMIC_CLASS(CXThirdDoc);
};

using CXThirdMDIFrm = CAPMDIFrmOf<900, 450>;

class CXThirdFormView : public CXPanelFormViewOf<CXThirdDoc, CXThirdMDIFrm> {
 public:
  enum {
    IDC_PROPERTIES = 1872,
    IDC_ID_LABEL = 1866,
    IDC_FILE_LABEL = 1868,
    IDC_DESCRIPTION_LABEL = 1867,
    IDC_ID = 1505,
    IDC_FILE = 1506,
    IDC_BROWSE = 1870,
    IDC_DESCRIPTION = 1869,
    IDC_OPTIONS = 1871,
    IDC_AVAILABLE_LABEL = 1884,
    IDC_ASSIGNED_LABEL = 1885,
    IDC_AVAILABLE = 1873,
    IDC_ASSIGNED = 1874,
    IDC_ASSIGN = 1875,
    IDC_UNASSIGN = 1876,
    IDC_EXPRESSION = 1878,
    IDC_ADD_EXPRESSION = 1877,
    IDC_COMMENT_LABEL = 1879,
    IDC_RESULT_LABEL = 1880,
    IDC_COMMENT = 1882,
    IDC_RESULT = 1881,
  };

  void OnUpdate(wxView*, wxObject*) override;

  // The user's actions, reached by the window events and by tests (the
  // compile options' through the panel).
  void OnBrowseFile();
  CompileOptionPanel& GetOptionPanel() { return *options_; }

 protected:
  void BuildControls() override;
  void LayoutControls() override;

 private:
  ThirdItemDoc& Doc() const { return GetDocument()->GetModel(); }
  bool fillOptionLists();
  void warn(const std::wstring& text, const std::wstring& caption);

  wxTextCtrl *id_ = nullptr, *file_ = nullptr;
  std::unique_ptr<CompileOptionPanel> options_;
  bool filled_ = false;
  bool tried_ = false;

  wxDECLARE_DYNAMIC_CLASS(CXThirdFormView);
};

}  // namespace vkt::ui
