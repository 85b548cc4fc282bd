/*
 * Edits one setting value in a modal dialog whose input control depends on the value kind: a text
 * box, a choice list, a numeric box with an array list, or date and time pickers. Create looks the
 * kind up in a table and builds the dialog, SetNode points the shared editor_ at a node, and
 * DoModal fills the controls from it and runs the dialog. Update carries the controls back into
 * editor_ and has it save; a refused or failed value leaves the dialog open. SetNode has to come
 * before DoModal, because filling the controls loads the node set there.
 */
#include "ui/editors/setting/xsetting_value_dlg.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/valtext.h>

#include "platform/text.h"
#include "ui/controls/input_dlg.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// One row per value kind. Create takes the dialog number and caption from it, the constructor the
// label and list id.
struct Kind {
  std::uint32_t kind;
  int dialogId;
  const char* caption;
  const char* label;
  // The choice list of a kind whose value is picked from a list (0: none).
  int listId = 0;
};

// A kind without a row here gets no dialog from Create. A row without a list id falls to the
// constructor's switch, where a kind with no case of its own gets a plain text box, so a new kind
// needs a row and, if it has its own control, also cases in the constructor, open and takeValue.
constexpr Kind kKinds[] = {
    {SVK_STRING, 195, "String Value Dialog", "String:"},
    {SVK_NUMERIC, 196, "Numeric Value Dialog", "Number:"},
    {SVK_BOOL, 206, "Boolean Value Dialog", "Value:", CXSettingValueNodeDlg::IDC_BOOL},
    {SVK_LANGID, 200, "Language ID Value Dialog", "Language:", CXSettingValueNodeDlg::IDC_LANGID},
    {SVK_TEXTID, 208, "Text ID Value Dialog", "Text Label:", CXSettingValueNodeDlg::IDC_TEXTID},
    {SVK_IMAGE_HASH, 201, "Predefine Value Dialog", "Predefine:", CXSettingValueNodeDlg::IDC_PREDEFINE},
    {SVK_MELODY_HASH, 201, "Predefine Value Dialog", "Predefine:", CXSettingValueNodeDlg::IDC_PREDEFINE},
    {SVK_ENUM, 202, "Enum Value Dialog", "Enum ID:", CXSettingValueNodeDlg::IDC_ENUM},
    {SVK_DATE, 204, "Date Value Dialog", "Date:"},
    {SVK_TIME, 205, "Time Value Dialog", "Time:"},
    {SVK_DATETIME, 203, "DateTime Value Dialog", "Date:"},
    {SVK_PASSWORD, 246, "Password Value Dialog", "Password:"},
    {SVK_IMAGE_URL, 201, "Predefine Value Dialog", "Predefine:", CXSettingValueNodeDlg::IDC_PREDEFINE},
    {SVK_MELODY_URL, 201, "Predefine Value Dialog", "Predefine:", CXSettingValueNodeDlg::IDC_PREDEFINE},
    {VKT_SETTING_VALUEKIND_NONE, 195, "String Value Dialog", "String:"},
};

// The record counts years from 1900 and months from 1, while wxDateTime takes the full year and
// months from 0: year 108, month 1 becomes January 2008.
wxDateTime dateTimeOf(const CommDateRecord& r) {
  return wxDateTime(r.day, static_cast<wxDateTime::Month>(r.month - 1), r.year + 1900, r.hour, r.minute, r.second);
}

// The password edit takes characters up to 255 only: they are scrambled
// one byte each.
class ByteCharValidator : public wxTextValidator {
 public:
  ByteCharValidator() : wxTextValidator(wxFILTER_NONE) {}
  // SetValidator keeps a clone rather than the object passed in, so without this override the
  // control would end up with a plain wxTextValidator.
  wxObject* Clone() const override { return new ByteCharValidator(*this); }
  // An empty result means valid; any other text is the error message. A character of code 233
  // passes, one of 8364 is refused.
  wxString IsValid(const wxString& text) const override {
    for (wxUniChar c : text) {
      if (c.GetValue() > 255) return "A password holds no character above 255.";
    }
    return {};
  }
};

}  // namespace

// Answers null for a kind that has no row in kKinds, so the caller must test the result. Otherwise
// the caller owns the dialog.
std::unique_ptr<CXSettingValueNodeDlg> CXSettingValueNodeDlg::Create(wxWindow* parent, std::uint32_t valueKind) {
  for (const Kind& k : kKinds) {
    if (k.kind == valueKind) {
      return std::unique_ptr<CXSettingValueNodeDlg>(
          new CXSettingValueNodeDlg(parent, valueKind, k.dialogId, k.caption));
    }
  }
  return nullptr;
}

CXSettingValueNodeDlg::CXSettingValueNodeDlg(wxWindow* parent, std::uint32_t kind, int dialogId,
                                             const wxString& caption)
    : CAPDialog(parent, dialogId, caption), kind_(kind), caption_(caption), editor_(GetSettingCalls()) {
  // Create has already found the row, but passes on just the number and caption, so the label and
  // list id are looked up again.
  const char* label = "String:";
  int listId = 0;
  for (const Kind& k : kKinds) {
    if (k.kind == kind) {
      label = k.label;
      listId = k.listId;
    }
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  // update_ is set near the end of the constructor, so a text event that comes earlier must not
  // reach it.
  auto enableUpdate = [this](wxCommandEvent&) { if (update_) update_->Enable(); };
  grid->Add(new wxStaticText(this, wxID_ANY, "Coding Name:"), 0, wxALIGN_CENTER_VERTICAL);
  codingName_ = new wxStaticText(this, IDC_CODING_NAME, wxEmptyString);
  grid->Add(codingName_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  if (listId != 0) {
    list_ = new wxChoice(this, listId, wxDefaultPosition, wxSize(240, -1));
    // Selecting an entry from code raises no wxEVT_CHOICE, so listTouched_ records a choice by the
    // user. takeValue relies on this for booleans.
    list_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      listTouched_ = true;
      update_->Enable();
    });
    grid->Add(list_, 1, wxEXPAND);
  } else {
    switch (kind) {
      // Both the single box and the array list are made here, as the dimension is not known until
      // a node is loaded; open then enables the one that applies.
      case SVK_NUMERIC: {
        auto* column = new wxBoxSizer(wxVERTICAL);
        text_ = new wxTextCtrl(this, IDC_NUMBER, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
        column->Add(text_, 0, wxEXPAND);
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Array");
        numbers_ = new wxListCtrl(box->GetStaticBox(), IDC_NUMBER_LIST, wxDefaultPosition, wxSize(220, 120),
                                  wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
        numbers_->InsertColumn(0, "Dim", wxLIST_FORMAT_LEFT, 40);
        numbers_->InsertColumn(1, "Value", wxLIST_FORMAT_LEFT, 160);
        // Editing a cell changes the list row alone. The editor gets the rows when takeValue reads
        // them all back, and a cancelled input leaves the cell as it was.
        numbers_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
          const long row = e.GetIndex();
          wxString result;
          CInputDlg input(this, "Number Editor", numbers_->GetItemText(row, 1), &result, 32, false, false, true);
          if (CWSFrame::RunDialog(input) != wxID_OK) return;
          numbers_->SetItem(row, 1, result);
          update_->Enable();
        });
        box->Add(numbers_, 1, wxEXPAND | wxALL, 4);
        column->Add(box, 1, wxEXPAND | wxTOP, 6);
        grid->Add(column, 1, wxEXPAND);
        text_->Bind(wxEVT_TEXT, enableUpdate);
        break;
      }
      case SVK_DATE:
      case SVK_TIME:
      case SVK_DATETIME: {
        // The date picker (Date, DateTime), then the time picker (Time, DateTime).
        if (kind != SVK_TIME) {
          date_ = new wxDatePickerCtrl(this, kind == SVK_DATE ? IDC_DATE : IDC_DATETIME_DATE, wxDefaultDateTime,
                                       wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
          date_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { update_->Enable(); });
          grid->Add(date_, 1, wxEXPAND);
        }
        // A plain date stops here without a time picker. open and takeValue test the two pointers
        // to see which parts the kind has.
        if (kind == SVK_DATE) break;
        if (kind == SVK_DATETIME) grid->Add(new wxStaticText(this, wxID_ANY, "Time:"), 0, wxALIGN_CENTER_VERTICAL);
        time_ = new wxTimePickerCtrl(this, kind == SVK_TIME ? IDC_TIME : IDC_DATETIME_TIME);
        time_->Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent&) { update_->Enable(); });
        grid->Add(time_, 1, wxEXPAND);
        break;
      }
      case SVK_PASSWORD:
        text_ = new wxTextCtrl(this, IDC_PASSWORD, wxEmptyString, wxDefaultPosition, wxSize(240, -1),
                               wxTE_PASSWORD);
        text_->SetMaxLength(255);
        text_->SetValidator(ByteCharValidator());
        // A key event that is not skipped goes no further, so a typed character above 255 never
        // enters the box. Keys without a character, such as the arrows, report WXK_NONE and pass.
        text_->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
          if (e.GetUnicodeKey() != WXK_NONE && e.GetUnicodeKey() > 255) return;  // refused
          e.Skip();
        });
        text_->Bind(wxEVT_TEXT, enableUpdate);
        grid->Add(text_, 1, wxEXPAND);
        break;
      default:
        text_ = new wxTextCtrl(this, IDC_STRING, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
        text_->Bind(wxEVT_TEXT, enableUpdate);
        grid->Add(text_, 1, wxEXPAND);
        break;
    }
  }
  displayLabel_ = new wxStaticText(this, IDC_DISPLAY_LABEL, "Display Name:");
  grid->Add(displayLabel_, 0, wxALIGN_CENTER_VERTICAL);
  display_ = new wxTextCtrl(this, IDC_DISPLAY, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
  display_->Bind(wxEVT_TEXT, enableUpdate);
  grid->Add(display_, 1, wxEXPAND);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  visible_ = new wxCheckBox(this, IDC_VISIBLE, "Visible");
  // Compared with the state open loaded, so ticking back to that state does not itself enable
  // Update, though it does not disable it again either.
  visible_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    if (visible_->GetValue() != initialVisible_) update_->Enable();
  });
  top->Add(visible_, 0, wxLEFT | wxRIGHT, 10);
  // The OK button serves as Update. It runs OnUpdate, which closes the dialog itself after a
  // successful save.
  update_ = AddOKCancel(top, [this] { OnUpdate(); });
  update_->SetLabel("Update");
  SetSizerAndFit(top);
}

// Just hands the node to the editor; the controls stay unfilled until DoModal. The result is true
// in every case.
bool CXSettingValueNodeDlg::SetNode(std::uint32_t value, std::uint32_t declarator, const std::wstring& item,
                                    bool engineer, bool clientDefault) {
  editor_.SetNode(value, declarator, item, engineer, clientDefault);
  return true;
}

// Loads again before copying, so the caller gets the record as the editor reads it now. Needs a
// node from SetNode.
void CXSettingValueNodeDlg::GetValueData(VKT_SETTING_VALUE_DATA& out) {
  editor_.LoadValue(false);
  out = editor_.record;
}

// Fills the controls on each run, so a dialog shown again starts from the loaded value and not
// from earlier input.
int CXSettingValueNodeDlg::DoModal() {
  open();
  return CWSFrame::RunDialog(*this);
}

// Fills the choice list for the current kind and selects the entry of the stored text. A case may
// set the selection itself; otherwise the text is searched among the entries, and if it is not
// there nothing is selected.
void CXSettingValueNodeDlg::fillList() {
  list_->Clear();
  const std::wstring text = editor_.Text();
  ISettingCalls& calls = GetSettingCalls();
  std::vector<std::wstring> entries;
  int selected = wxNOT_FOUND;
  switch (kind_) {
    case SVK_BOOL:
      entries = {L"FALSE", L"TRUE"};
      selected = settingBoolIsTrue(text) ? 1 : 0;
      break;
    case SVK_LANGID: {
      std::vector<std::wstring> names;
      calls.languageNames(names);
      entries = settingLanguageEntries(names);
      auto it = std::find(entries.begin(), entries.end(), text);
      // An unknown language selects the last entry. With no entries the index comes to -1, which
      // equals wxNOT_FOUND.
      selected = static_cast<int>(it == entries.end() ? entries.size() - 1 : it - entries.begin());
      break;
    }
    case SVK_TEXTID:
      calls.textLabels(entries);
      break;
    case SVK_ENUM: {
      _VKT_SETTING_DECLARATORINFO decl{};
      std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> members;
      const std::wstring category = settingCategoryOf(editor_.Item());
      // If the declarator cannot be read, the member list stays empty, and takeValue then refuses
      // the update for want of a selection.
      if (calls.cateGetDeclaratorInfo(category, editor_.Declarator(), decl)) {
        calls.cateGetEnumTypeList(category, plat::fromField(decl.type, 260), members);
      }
      // The full member list is kept, as takeValue needs it to turn the chosen comment back into a
      // value.
      enums_ = members;
      const auto offered = settingEnumOffered(members);
      for (std::size_t i = 0; i < offered.size(); ++i) {
        entries.push_back(plat::fromField(offered[i].comment, 256));
        // The list shows comments while the stored text is a member name, so the match is made on
        // names, ignoring case. If several match, the last one is selected.
        if (plat::foldCase(plat::fromField(offered[i].name, 260)) == plat::foldCase(text)) {
          selected = static_cast<int>(i);
        }
      }
      break;
    }
    default: {  // predefined images and melodies
      const bool image = kind_ == SVK_IMAGE_HASH || kind_ == SVK_IMAGE_URL;
      std::vector<std::wstring> items;
      calls.predefineItems(image, items);
      // Ids are read when there is exactly one predefine item. Several items give the warning and
      // an empty list, none gives an empty list without a message.
      if (items.size() > 1) {
        ShowMessageBox(image ? "Image node number incorrect! Can not get predefine items!"
                             : "Melody node number incorrect! Can not get predefined items!",
                       "Warning!", wxOK | wxICON_WARNING, this);
      } else if (items.size() == 1) {
        calls.predefineIds(image, items[0], entries);
      }
      break;
    }
  }
  for (const std::wstring& e : entries) list_->Append(e);
  if (selected == wxNOT_FOUND) {
    auto it = std::find(entries.begin(), entries.end(), text);
    if (it != entries.end()) selected = static_cast<int>(it - entries.begin());
  }
  if (selected != wxNOT_FOUND) list_->SetSelection(selected);
}

// Loads the node and sets each control from it. The kind must be set before the load, and Update
// is disabled last, so it becomes available again through a change by the user.
void CXSettingValueNodeDlg::open() {
  editor_.SetValueKind(kind_ == VKT_SETTING_VALUEKIND_NONE ? SVK_STRING : kind_);
  editor_.LoadValue(true);
  SetTitle(caption_ + wxString(editor_.CaptionSuffix()));
  // ChangeValue, unlike SetValue, sends no text event, so filling the boxes does not count as an
  // edit.
  display_->ChangeValue(plat::fromField(editor_.record.display, 256));
  initialVisible_ = editor_.record.visible != 0;
  visible_->SetValue(initialVisible_);
  codingName_->SetLabel(editor_.CodingName());
  const bool shown = editor_.ShowsDisplayName();
  display_->Show(shown);
  displayLabel_->Show(shown);
  visible_->Show(shown);
  listTouched_ = false;
  const std::wstring text = editor_.Text();
  const int dim = editor_.dim;
  switch (kind_) {
    case SVK_NUMERIC:
      numbers_->DeleteAllItems();
      if (dim > 0) {
        // One row per array position, numbered from 1. With dim 4 and two stored elements, rows 3
        // and 4 appear with an empty value, and takeValue hands back four elements.
        for (int i = 0; i < dim; ++i) {
          const long row = numbers_->InsertItem(i, std::to_wstring(i + 1));
          if (static_cast<std::size_t>(i) < editor_.elements.size()) numbers_->SetItem(row, 1, editor_.elements[i]);
        }
        text_->ChangeValue(wxEmptyString);
      } else {
        text_->ChangeValue(text);
      }
      text_->Enable(dim == 0);
      numbers_->Enable(dim > 0);
      break;
    case SVK_DATE:
    case SVK_TIME:
    case SVK_DATETIME: {
      const CommDateRecord r = settingDateOf(text);
      if (date_ != nullptr) date_->SetValue(dateTimeOf(r));
      if (time_ != nullptr) {
        CommDateRecord t = r;
        if (kind_ == SVK_TIME) {
          // A time has no day of its own, so it gets 1 January 2008 (1900 + 108), the same day
          // takeValue uses when it builds the seconds.
          t.year = 108;
          t.month = 1;
          t.day = 1;
        }
        time_->SetValue(dateTimeOf(t));
      }
      break;
    }
    case SVK_PASSWORD:
      // An array password is joined from its elements with the same key that takeValue uses to
      // split it again.
      text_->ChangeValue(dim > 0 ? settingPasswordOfElements(editor_.elements, settingPasswordKey()) : text);
      break;
    case SVK_STRING:
    case VKT_SETTING_VALUEKIND_NONE:
      text_->ChangeValue(dim > 0 ? settingStringOfElements(editor_.elements, dim) : text);
      break;
    default:
      if (list_ != nullptr) fillList();
      break;
  }
  update_->Disable();
  // Hiding or showing the display name and Visible changes the space needed, so the dialog is laid
  // out and sized anew.
  Layout();
  Fit();
}

// Moves the control's content into editor_ as text or, for arrays, as elements; nothing is saved
// here. False means the user has been told or has declined, and OnUpdate then stops with the
// dialog still open.
bool CXSettingValueNodeDlg::takeValue() {
  const int dim = editor_.dim;
  auto warn = [this](const wxString& text, const wxString& caption) {
    ShowMessageBox(text, caption, wxOK | wxICON_WARNING, this);
    return false;
  };
  switch (kind_) {
    case SVK_NUMERIC:
      if (dim > 0) {
        // The elements are rebuilt from all rows, so the old ones must go first or the array would
        // grow with each update.
        editor_.elements.clear();
        for (long row = 0; row < numbers_->GetItemCount(); ++row) {
          editor_.elements.push_back(numbers_->GetItemText(row, 1).ToStdWstring());
        }
      } else {
        editor_.SetText(text_->GetValue().ToStdWstring());
      }
      return true;
    case SVK_BOOL: {
      // Thus changing just the display name does not rewrite a boolean stored in another spelling
      // as TRUE or FALSE. The text that stays is the one OnUpdate put back.
      if (!listTouched_) return true;  // the stored text stays as it was
      const wxString chosen = list_->GetStringSelection();
      if (chosen != "FALSE" && chosen != "TRUE") {
        list_->SetSelection(0);
        return warn("Please select a valid boolean member!", "Warning");
      }
      editor_.SetText(chosen.ToStdWstring());
      return true;
    }
    case SVK_ENUM: {
      if (list_->GetSelection() == wxNOT_FOUND) return warn("Please select a enum value!", "Message");
      // The selection is a member's comment; the value to store is looked up from it, and a
      // comment without a value is refused.
      const auto value = settingEnumValueOf(list_->GetStringSelection().ToStdWstring(), enums_);
      if (!value) return warn("Error enum list!", "Error");
      editor_.SetText(*value);
      return true;
    }
    case SVK_LANGID:
    case SVK_TEXTID:
    case SVK_IMAGE_HASH:
    case SVK_MELODY_HASH:
    case SVK_IMAGE_URL:
    case SVK_MELODY_URL:
      if (list_->GetSelection() == wxNOT_FOUND) {
        return warn(kind_ == SVK_LANGID   ? "Please select a Language ID!"
                    : kind_ == SVK_TEXTID ? "Please select a Text ID!"
                                          : "Please select a install type!",
                    "Message");
      }
      editor_.SetText(list_->GetStringSelection().ToStdWstring());
      return true;
    case SVK_DATE:
    case SVK_TIME:
    case SVK_DATETIME: {
      // A missing picker is replaced by 1 January 2008 so that both variables hold a valid date.
      const wxDateTime d = date_ != nullptr ? date_->GetValue() : wxDateTime(1, wxDateTime::Jan, 2008);
      const wxDateTime t = time_ != nullptr ? time_->GetValue() : wxDateTime(1, wxDateTime::Jan, 2008);
      const bool withTime = time_ != nullptr;
      const auto seconds =
          kind_ == SVK_TIME
              ? settingSecondsText(2008, 1, 1, t.GetHour(), t.GetMinute(), t.GetSecond())
              : settingSecondsText(d.GetYear(), d.GetMonth() + 1, d.GetDay(), withTime ? t.GetHour() : 0,
                                   withTime ? t.GetMinute() : 0, withTime ? t.GetSecond() : 0);
      // No result means the date cannot be stored as seconds; the user gets the year message and
      // can pick another.
      if (!seconds) return warn(kSettingYearMessage, "Warning");
      editor_.SetText(*seconds);
      return true;
    }
    default: {  // string and password
      const std::wstring text = text_->GetValue().ToStdWstring();
      if (dim <= 0) {
        editor_.SetText(text);
        return true;
      }
      // Asked for arrays alone, where dim limits the text. No returns to the dialog with the input
      // intact; Yes goes on to split the text into elements.
      if (settingTextTooLong(text, dim) &&
          ShowMessageBox(settingTooLongQuestion(dim), "Warning", wxYES_NO | wxICON_WARNING, this) != wxYES) {
        return false;
      }
      editor_.elements = kind_ == SVK_PASSWORD ? settingPasswordElements(text, dim, settingPasswordKey())
                                               : settingStringElements(text, dim);
      return true;
    }
  }
}

// Reloads the node, takes the input and saves. On any failure the dialog stays open with Update
// still enabled, so the user can correct the input and try again.
void CXSettingValueNodeDlg::OnUpdate() {
  // The text is held across the reload and set again, because an untouched boolean is saved from
  // it. Elements need no such care, as takeValue builds them anew.
  const std::wstring keptText = editor_.Text();
  editor_.LoadValue(false);
  editor_.SetText(keptText);
  if (!takeValue()) return;
  // The client default question is passed as a callback, which leaves it to SaveValue whether and
  // when the user is asked.
  const bool saved = editor_.SaveValue(display_->GetValue().ToStdWstring(), visible_->GetValue(), [this] {
    return ShowMessageBox("Write the value for client default?", "Confirm", wxYES_NO | wxICON_QUESTION, this) ==
           wxYES;
  });
  if (!saved) {
    ShowMessageBox("Save value failed!", "Message", wxOK | wxICON_INFORMATION, this);
    return;
  }
  update_->Disable();
  Finish(wxID_OK);
}

}  // namespace vkt::ui
