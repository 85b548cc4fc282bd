// The font editor (dialog 135): the properties of a font item, its spacing,
// client mode and languages, the font types it belongs to (set in the Font
// Type Manager), and the preview of its glyphs row by row, with the merge of
// one glyph into a font-row bitmap.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_tool_tip.h"
#include "ui/editors/ed_panel_view.h"
#include "ui/editors/ime/ximedoc.h"
#include "ui/logic/font_docs.h"

class VktImage;

namespace vkt::ui {

class CXFontDoc : public CXEngineDoc<FontItemDoc> {
  wxDECLARE_DYNAMIC_CLASS(CXFontDoc);
};

// The glyph list: an icon view of the 256 glyphs of one row that remembers
// the item under the last mouse press and searches its texts.
class CFontListCtrl : public wxListCtrl {
 public:
  CFontListCtrl(wxWindow* parent, wxWindowID id);
  int GetHitItem() const { return hitItem_; }
  void SetHitItem(int item) { hitItem_ = item; }

 private:
  void onPress(wxMouseEvent& e);
  int hitItem_ = -1, hitColumn_ = -1;
};

using CXFontMDIFrm = CAPMDIFrmOf<900, 450>;

class CXFontFormView : public CXPanelFormViewOf<CXFontDoc, CXFontMDIFrm> {
 public:
  enum {
    IDC_PROPERTIES = 1077,
    IDC_ROW_START = 1072,
    IDC_ROW_COUNT = 1073,
    IDC_HEIGHT = 1074,
    IDC_WIDTH = 1075,
    IDC_FILE = 1076,
    IDC_DESCRIPTION = 1502,
    IDC_FIXED = 1060,
    IDC_PROPORTIONAL = 1061,
    IDC_CLIENT_MODE = 1620,
    IDC_LANGUAGE_GROUP = 1081,
    IDC_LANGUAGES = 1637,
    IDC_ADD_LANGUAGE = 1638,
    IDC_REMOVE_LANGUAGE = 1639,
    IDC_TYPE_GROUP = 1082,
    IDC_TYPES = 1636,
    IDC_ADD_TYPE = 1640,
    IDC_REMOVE_TYPE = 1641,
    IDC_PREVIEW = 1088,
    IDC_ROWS = 1071,
    IDC_GLYPHS = 1069,
    IDC_NO_PREVIEW = 1070,  // the line in the glyph list's place for a font without glyphs
    ID_MERGE_CHARACTER = 33119,
  };

  void OnUpdate(wxView*, wxObject*) override;

  // The Font Type Manager's new types; the document's "*" stays as it was.
  bool RefreshFontTypes(const FontTypeMap& map);

  // The user's actions, reached by the window events and by tests.
  void OnPropertyChanged();
  void OnAddLanguage();
  void OnRemoveLanguage();
  void OnSelChangeRowList();
  void OnMergeCharacter();
  // Rows, conversion, enabling by kind and the glyphs of `row` (the first
  // row without one); false when the file name has no ".".
  bool PreparePreview(std::optional<int> row = std::nullopt);
  bool MergeCharacter(const std::wstring& bitmapFile);
  // Whether a right click on the glyph list offers the merge.
  bool CanMerge() const;

  wxListBox* GetLanguageList() const { return languages_; }
  wxListBox* GetTypeList() const { return types_; }
  wxListBox* GetRowList() const { return rows_; }
  CFontListCtrl* GetGlyphList() const { return glyphs_; }
  wxStaticText* GetNoPreviewLine() const { return noPreview_; }
  bool IsInitialised() const { return initialised_; }

 protected:
  std::unique_ptr<CFindScope> FindScopeNow() override;
  void BuildControls() override;
  void LayoutControls() override;

 private:
  FontItemDoc& Model() const { return GetDocument()->GetModel(); }
  std::wstring field(const WCHAR* f, std::size_t units) const { return Model().Field(f, units); }
  void fillProperties();
  void fillLanguages();
  void fillTypes();
  // The glyphs of `row`; a bitmap that cannot be read is told when `tell`.
  void showRow(int row, bool tell);
  bool fillGlyphList(const VktImage* image, int row);
  void onRightClickGlyph(wxMouseEvent& e);

  wxRadioButton *fixed_ = nullptr, *proportional_ = nullptr, *neither_ = nullptr;
  wxCheckBox* clientMode_ = nullptr;
  wxListBox *languages_ = nullptr, *types_ = nullptr, *rows_ = nullptr;
  CFontListCtrl* glyphs_ = nullptr;
  wxStaticText* noPreview_ = nullptr;
  wxString noPreviewText_;
  CAPToolTip tooltip_;
  int rowStart_ = 0, rowCount_ = 0;
  bool initialised_ = false, filled_ = false, autoBlank_ = false;
  // The row list picks rows of the font-row bitmap (the preview reached its glyphs).
  bool rowsPreviewed_ = false;

  wxDECLARE_DYNAMIC_CLASS(CXFontFormView);
};

}  // namespace vkt::ui
