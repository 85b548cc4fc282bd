// The fixture of the melody and image editors' window tests: the example's
// media node paths, opening an item from the workspace tree as a double-click
// does, Ctrl+S as the editor frame's key hook receives it, and reading the
// files the saves and builds write.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <wx/textctrl.h>

#include "platform/fs.h"
#include "studio_fixture.h"
#include "ui/editors/media/xmedia_doc.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/melody/vkt_new_melody_dlg.h"
#include "ui/shell/choosers.h"

namespace vkt_ui_test {

namespace fs = std::filesystem;

inline const std::wstring kMelody = L"\\Solution\\default\\Common\\melody\\melody_list";
inline const std::wstring kImage = L"\\Solution\\default\\Common\\image\\image_list";
inline const std::wstring kGoldImage = L"\\Solution\\Gold\\Common\\image\\image_list";
inline const std::wstring kGoldMelody = L"\\Solution\\Gold\\Common\\melody\\melody_list";
inline constexpr int kTreeBuild = 32884;  // the tree's "Build" command

class MediaTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) {
      SetFileChooserHandler({});
      CWSFrame::SetDialogRunner({});
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
  }
  fs::path demoFolder() const { return fs::path(plat::toUtf8(solution)).parent_path(); }

  static wxTreeItemId itemOf(const std::wstring& nodePath) {
    CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
    std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) -> wxTreeItemId {
      if (const WSNodeRecord* node = NodeOfItem(tree, item); node != nullptr && node->nodePath == nodePath) return item;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
        if (const wxTreeItemId found = find(c); found.IsOk()) return found;
      return {};
    };
    return find(tree->GetRootItem());
  }
  static bool selectNode(const std::wstring& nodePath) {
    const wxTreeItemId item = itemOf(nodePath);
    if (item.IsOk()) GetWorkspaceWnd()->GetTree()->SelectItem(item);
    return item.IsOk();
  }
  // Double-clicks the tree item of a node path and waits for its document.
  static vkt::ui::CXMediaDoc* openFromTree(const std::wstring& nodePath) {
    CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
    const wxTreeItemId item = itemOf(nodePath);
    if (!item.IsOk()) return nullptr;
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    tree->GetEventHandler()->ProcessEvent(activate);
    vkt::ui::CXMediaDoc* doc = nullptr;
    pumpUntil([&] {
      for (wxDocument* d : GetAPDocManager()->GetDocumentsVector()) {
        auto* media = dynamic_cast<vkt::ui::CXMediaDoc*>(d);
        if (media != nullptr && media->Model().NodePath() == nodePath) doc = media;
      }
      return doc != nullptr;
    }, 5000);
    return doc;
  }

  // The image editor opened from the tree with IMG_LOGO's description
  // typed anew and not saved; null when a step fails.
  static vkt::ui::CXMediaDoc* openLogoDescribedAs(const wxString& text) {
    vkt::ui::CXMediaDoc* doc = openFromTree(kImage);
    auto* view = doc != nullptr ? dynamic_cast<vkt::ui::CXMediaFormView*>(doc->GetFirstView()) : nullptr;
    if (view == nullptr || !view->GetList(vkt::ui::MEDIA_TAB_DEFAULT)->SelectItem("IMG_LOGO")) return nullptr;
    view->OnDeltaListSelChange(L"IMG_LOGO");
    auto* description = dynamic_cast<wxTextCtrl*>(view->GetControl(vkt::ui::MC_DESC));
    if (description == nullptr) return nullptr;
    description->SetValue(text);
    return doc->IsModified() ? doc : nullptr;
  }

  // A key as the toolkit hands it to `target`'s key hook (it travels up to
  // the editor frame); answers whether something consumed it.
  static bool pressKey(wxWindow* target, int key, bool ctrl) {
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = key;
    hook.SetControlDown(ctrl);
    hook.SetEventObject(target);
    hook.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    return target->GetEventHandler()->ProcessEvent(hook);
  }
  // Ctrl+S in the editor's frame.
  static void pressCtrlS(vkt::ui::CXMediaDoc* doc) {
    wxWindow* frame = doc->GetFirstView()->GetFrame();
    pressKey(frame->GetChildren().empty() ? frame : frame->GetChildren().front(), 'S', true);
  }

  // The new-melody dialog as the user fills it: "..." picks `tune`, then
  // `fill` sets what the user types, then OK.
  static void answerNewMelody(const fs::path& tune, std::function<void(vkt::ui::CVKTNewMelodyDlg&)> fill = {}) {
    SetFileChooserHandler([tune](const wxString&, const wxString&, long, const wxString&) {
      return wxString(plat::fromUtf8(tune.string()));
    });
    CWSFrame::SetDialogRunner([fill](wxDialog& dialog) {
      auto* dlg = dynamic_cast<vkt::ui::CVKTNewMelodyDlg*>(&dialog);
      if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
      dlg->Prepare();
      dlg->OnBrowse();
      if (fill) fill(*dlg);
      dlg->OnOkButton();
      return dlg->GetEndCode();
    });
  }

  // The tree's Build on a node; true once the build reported success.
  static bool buildNode(const std::wstring& nodePath) {
    if (!selectNode(nodePath)) return false;
    GetMessageWnd()->ClearText();
    wxCommandEvent build(wxEVT_MENU, toWxId(kTreeBuild));
    GetMainFrame()->GetEventHandler()->ProcessEvent(build);
    return pumpUntil([] { return GetMessageWnd()->GetText().find(L"succeeded !\r\n") != std::wstring::npos; });
  }

  static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The first file of that name below the folder whose path holds `part`.
  static fs::path findOutput(const fs::path& root, const std::string& name, const std::string& part) {
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      if (e.path().filename() == name && e.path().string().find(part) != std::string::npos) return e.path();
    }
    return {};
  }
};

}  // namespace vkt_ui_test
