/*
 * Fills the shell's registries that connect a resource category with the code that edits it. A
 * category can have a document and view class pair, a factory for its new-resource dialog, and
 * runners for node dialogs, stored under category and dialog kind. The frame later looks these
 * entries up, for example when a command of the tree's popup is chosen, and calls the runner with
 * a parent window and a node path. Dialogs that belong to no category are stored under
 * VKT_CATE_NONE. Nothing is opened here: the lambdas run when their dialog is asked for.
 */
#include "ui/studio/editor_registration.h"

#include <list>
#include <utility>
#include <vector>

#include "client/client.h"
#include "ui/editors/drufont/vkt_new_drufont_dlg.h"
#include "ui/editors/drufont/xdrufont_form_view.h"
#include "ui/editors/font/vkt_new_font_dlg.h"
#include "ui/editors/font/xfont_cate_dlg.h"
#include "ui/editors/font/xfont_form_view.h"
#include "ui/editors/handwriting/xhandwriting_form_view.h"
#include "ui/editors/ime/vkt_new_engine_dlg.h"
#include "ui/editors/ime/xime_form_view.h"
#include "ui/editors/lang/lang_cate_dlg.h"
#include "ui/editors/lang/vkt_new_lang_dlg.h"
#include "ui/editors/lang/xlang_layout_dlg.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/image/vkt_new_image_dlg.h"
#include "ui/editors/image/ximage_doc.h"
#include "ui/editors/image/ximage_form_view.h"
#include "ui/editors/melody/vkt_new_melody_dlg.h"
#include "ui/editors/melody/xmelody_doc.h"
#include "ui/editors/melody/xmelody_form_view.h"
#include "ui/editors/menu/xmenu_dialogs.h"
#include "ui/editors/menu/xmenu_form_view.h"
#include "ui/editors/plmn/xplmn_form_view.h"
#include "ui/editors/third/vkt_new_third_dlg.h"
#include "ui/editors/third/xthird_form_view.h"
#include "ui/editors/theme/xtheme_view.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/editors/vdd/source_form_view.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/editors/setting/xsetting_lib_dlg.h"
#include "ui/editors/setting/xsetting_rule_dlg.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/solution_handle.h"
#include "ui/settings/image_type_group_dlg.h"
#include "ui/settings/lang_pack_mgr_dlg.h"
#include "ui/settings/prj_setting_dlg.h"
#include "ui/settings/sol_setting_dlg.h"
#include "ui/settings/theme_pack_mgr_dlg.h"
#include "ui/settings/vendor_mgr_dlg.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

// Must run before the frame looks up an editor or dialog. PLMN, VDD, THEME, SETTING and MENU get
// an editor but no new-resource dialog here.
void RegisterEditors() {
  // One line per editor: RegisterCategoryEditor, RegisterNewResourceDialog
  // and RegisterNodeDialog calls of its category.
  RegisterCategoryEditor(VKT_CATE_LANG, CLASSINFO(CXLangDoc), CLASSINFO(CXLangFormView));
  // The factory returns a new dialog without a parent window. No parent will destroy it, so that
  // falls to the caller.
  RegisterNewResourceDialog(VKT_CATE_LANG, [] { return new CVKTNewLangDlg(nullptr, 162); });
  // The usual form of a runner: the dialog lives on the stack for one modal run, and the value of
  // RunDialog is passed back. The node path is ignored because this dialog does not take one.
  RegisterNodeDialog(VKT_CATE_LANG, NodeDialogKind::LanguageExport, [](wxWindow* parent, const std::wstring&) {
    CXLangExportCSV dlg(parent);
    return CWSFrame::RunDialog(dlg);
  });
  // This dialog is run through RunLayoutDialog, not through CWSFrame::RunDialog like its
  // neighbours.
  RegisterNodeDialog(VKT_CATE_LANG, NodeDialogKind::StringLayoutManager, [](wxWindow* parent, const std::wstring& node) {
    CXLangLayoutDlg dlg(parent, node);
    return RunLayoutDialog(dlg);
  });
  RegisterNodeDialog(VKT_CATE_LANG, NodeDialogKind::StringIdManager, [](wxWindow* parent, const std::wstring& path) {
    CLangCateDlg dlg(parent, path);
    return CWSFrame::RunDialog(dlg);
  });
  // CLASSINFO passes wx's run-time class information, not objects. A document or view class added
  // here needs the wx class macros of its own, otherwise the name resolves to the information of
  // its base class.
  RegisterCategoryEditor(VKT_CATE_MELODY, CLASSINFO(CXMelodyDoc), CLASSINFO(CXMelodyFormView));
  RegisterNewResourceDialog(VKT_CATE_MELODY, [] { return new CVKTNewMelodyDlg(nullptr, 164); });
  RegisterCategoryEditor(VKT_CATE_IMAGE, CLASSINFO(CXImageDoc), CLASSINFO(CXImageFormView));
  RegisterNewResourceDialog(VKT_CATE_IMAGE, [] { return new CVKTNewImageDlg(nullptr, 163); });
  RegisterCategoryEditor(VKT_CATE_IME, CLASSINFO(CXIMEDoc), CLASSINFO(CXIMEFormView));
  RegisterNewResourceDialog(VKT_CATE_IME, [] { return new CVKTNewIMEDlg(nullptr, 278); });
  RegisterCategoryEditor(VKT_CATE_HANDWRITING, CLASSINFO(CXHandwritingDoc), CLASSINFO(CXHandwritingFormView));
  RegisterNewResourceDialog(VKT_CATE_HANDWRITING, [] { return new CVKTNewHandwritingDlg(nullptr, 279); });
  RegisterCategoryEditor(VKT_CATE_DRUFONT, CLASSINFO(CXDRUFontDoc), CLASSINFO(CXDRUFontFormView));
  RegisterNewResourceDialog(VKT_CATE_DRUFONT, [] { return new CVKTNewDRUFontDlg(nullptr, 317); });
  RegisterCategoryEditor(VKT_CATE_PLMN, CLASSINFO(CXPLMNDoc), CLASSINFO(CXPLMNFormView));
  RegisterCategoryEditor(VKT_CATE_3RD, CLASSINFO(CXThirdDoc), CLASSINFO(CXThirdFormView));
  RegisterNewResourceDialog(VKT_CATE_3RD, [] { return new CVKTNewThirdDlg(nullptr, 307); });
  RegisterCategoryEditor(VKT_CATE_VDD, CLASSINFO(CXVDDDoc), CLASSINFO(CXVDDFormView));
  RegisterCategoryEditor(VKT_CATE_THEME, CLASSINFO(CXThemeDoc), CLASSINFO(CXThemeFormView));
  RegisterNodeDialog(VKT_CATE_VDD, NodeDialogKind::VdfSetting, [](wxWindow* parent, const std::wstring& path) {
    CVddCateDlg dlg(parent, path);
    return CWSFrame::RunDialog(dlg);
  });
  RegisterNodeDialog(VKT_CATE_THEME, NodeDialogKind::RsSetting, [](wxWindow* parent, const std::wstring& path) {
    CThemeCateDlg dlg(parent, path);
    return CWSFrame::RunDialog(dlg);
  });
  RegisterCategoryEditor(VKT_CATE_FONT, CLASSINFO(CXFontDoc), CLASSINFO(CXFontFormView));
  RegisterNewResourceDialog(VKT_CATE_FONT, [] { return new CVKTNewFontDlg(nullptr, 161); });
  RegisterNodeDialog(VKT_CATE_FONT, NodeDialogKind::FontTypeManager, [](wxWindow* parent, const std::wstring& path) {
    CXFontCateDlg dlg(parent, path);
    return CWSFrame::RunDialog(dlg);
  });
  RegisterCategoryEditor(VKT_CATE_SETTING, CLASSINFO(CXSettingDoc), CLASSINFO(CXSettingFormView));
  // The function is registered directly, so its parameters must stay those of a runner: window,
  // then path. The tree's WSCMD_OPEN_SETTING_ITEM command calls it through the registry.
  RegisterNodeDialog(VKT_CATE_SETTING, NodeDialogKind::SettingItems, &CXSettingFormView::OpenItemOf);
  RegisterCategoryEditor(VKT_CATE_MENU, CLASSINFO(CXMenuDoc), CLASSINFO(CXMenuFormView));
  RegisterNodeDialog(VKT_CATE_MENU, NodeDialogKind::MenuSetting, [](wxWindow* parent, const std::wstring& path) {
    CXMenuSettingDlg dlg(parent, path);
    return CWSFrame::RunDialog(dlg);
  });
  RegisterNodeDialog(VKT_CATE_SETTING, NodeDialogKind::SettingMode3, &CXSettingLibExDlg::Run);
  // Modes 1 and 2 open the same rule editor and differ in the flag: false for mode 1, which
  // WSCMD_CLIENT_MODE asks for, true for mode 2, which WSCMD_ENGINEER_MODE asks for. The parent
  // window is not used.
  RegisterNodeDialog(VKT_CATE_SETTING, NodeDialogKind::SettingMode1, [](wxWindow*, const std::wstring& path) {
    return RunSettingRuleEditor(false, path);
  });
  RegisterNodeDialog(VKT_CATE_SETTING, NodeDialogKind::SettingMode2, [](wxWindow*, const std::wstring& path) {
    return RunSettingRuleEditor(true, path);
  });

  // The managers and settings dialogs of nodes.
  for (const CategoryUi& kind : categoryKinds()) {
    // A negative vendorMode means that the category has no vendor manager. Zero is a valid mode.
    if (kind.dialogs.vendorMode < 0) continue;
    // The mode is captured by value because the runner is called long after this loop and its
    // `kind` reference have ended.
    RegisterNodeDialog(static_cast<int>(kind.type), NodeDialogKind::VendorManager,
                       [mode = kind.dialogs.vendorMode](wxWindow* parent, const std::wstring& path) {
                         CAPVendorMgrDlg dlg(parent, mode, path);
                         return CWSFrame::RunDialog(dlg);
                       });
  }
  // Registered under VKT_CATE_NONE, so a lookup must use that value too and not the category of
  // the selected node.
  RegisterNodeDialog(static_cast<int>(VKT_CATE_NONE), NodeDialogKind::ThemePackManager,
                     [](wxWindow* parent, const std::wstring&) {
                       CAPThemePackMgrDlg dlg(parent);
                       return CWSFrame::RunDialog(dlg);
                     });
  for (const CategoryUi& kind : categoryKinds()) {
    if (!kind.dialogs.langPacks) continue;
    // Copied out of the table entry so that the lambda keeps the value itself and no reference to
    // the loop variable.
    const std::uint32_t packKind = kind.type;
    RegisterNodeDialog(static_cast<int>(packKind), NodeDialogKind::LangPackManager,
                       [packKind](wxWindow* parent, const std::wstring&) {
                         CAPLangPackMgrDlg dlg(parent, packKind);
                         return CWSFrame::RunDialog(dlg);
                       });
  }
  RegisterNodeDialog(static_cast<int>(VKT_CATE_IMAGE), NodeDialogKind::ImageTypeGroup,
                     [](wxWindow* parent, const std::wstring& item) {
                       CAPImageTypeGroupDlg dlg(parent, item);
                       return CWSFrame::RunDialog(dlg);
                     });
  const int none = static_cast<int>(VKT_CATE_NONE);
  RegisterNodeDialog(none, NodeDialogKind::ProjectSetting, [](wxWindow* parent, const std::wstring& path) {
    // The solution, project and group settings dialogs take the path first and the parent second,
    // the reverse of the category dialogs above.
    CAPPrjSettingDlg dlg(path, parent);
    return CWSFrame::RunDialog(dlg);
  });
  RegisterNodeDialog(none, NodeDialogKind::GroupSetting, [](wxWindow* parent, const std::wstring& path) {
    // The group's dialog offers the solution's theme categories beside the group's own.
    std::vector<std::wstring> solution, group;
    // Both lists are read before the dialog is made. If either fails, the user gets a warning and
    // the runner returns wxID_CANCEL, so the caller sees the same result as for a cancelled
    // dialog.
    if (VKT_FAILED(Solution_getThemeCategory(Solution_rootNode(GetSolutionHandle()), solution))) {
      ShowMessageBox("Get Solution theme category list failed!", "Warning", wxOK | wxICON_WARNING, parent);
      // The cast is needed because a lambda without a declared return type must return the same
      // type everywhere. wxID_CANCEL is an enum value, while RunDialog gives an int.
      return static_cast<int>(wxID_CANCEL);
    }
    if (VKT_FAILED(ResGroup_getThemeCategory(Solution_rootNode(GetSolutionHandle()), path, group))) {
      ShowMessageBox("Get ResGroup theme category list failed!", "Warning", wxOK | wxICON_WARNING, parent);
      return static_cast<int>(wxID_CANCEL);
    }
    // The model fills vectors but the dialog takes lists, hence the copies, with the order kept.
    CAPRGSettingDlg dlg(path, std::list<std::wstring>(solution.begin(), solution.end()),
                        std::list<std::wstring>(group.begin(), group.end()), parent);
    return CWSFrame::RunDialog(dlg);
  });
  RegisterNodeDialog(none, NodeDialogKind::SolutionSetting, [](wxWindow* parent, const std::wstring& path) {
    CAPSolSettingDlg dlg(path, parent);
    return CWSFrame::RunDialog(dlg);
  });
  // Works on the solution as a whole, so the node path is ignored.
  RegisterNodeDialog(none, NodeDialogKind::ThemeGroupManager, [](wxWindow* parent, const std::wstring&) {
    CAPSolThemeGroupManagerDlg dlg(parent);
    return CWSFrame::RunDialog(dlg);
  });
}

}  // namespace vkt::ui
