// The one place where editors plug into the shell. The shell includes no
// editor: it finds them here. Each editor adds one line to RegisterEditors()
// (ui/studio/editor_registration.cpp, above both the shell and the editors),
// which the program runs once at start-up before the document templates are
// made; there are no self-registering statics, since a static library drops
// object files that nothing references.
//
// - RegisterCategoryEditor: the document and view classes of a category type
//   (template position `type`); the generic CAPDoc and CAPFormView stay where
//   nothing is registered.
// - RegisterNewResourceDialog: the new-resource dialog of a type, made once by
//   the document manager (on first use) and owned by it.
// - RegisterNodeDialog: the dialogs the workspace opens for a category node
//   (managers and settings), as functions that run the dialog for a node path
//   and answer its modal result.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/object.h>
#include <wx/window.h>

#include "ui/logic/node_dialogs.h"

namespace vkt::ui {

class CAPNewResDlg;

using NewResDialogFactory = std::function<CAPNewResDlg*()>;
// Runs the dialog for the node; answers its modal result (wxID_OK, ...).
using NodeDialogRunner = std::function<int(wxWindow* parent, const std::wstring& nodePath)>;

void RegisterCategoryEditor(int type, wxClassInfo* docClass, wxClassInfo* viewClass);
void RegisterNewResourceDialog(int type, NewResDialogFactory factory);
void RegisterNodeDialog(int type, NodeDialogKind kind, NodeDialogRunner runner);

// What was registered (null classes: the generic editor; empty: none).
wxClassInfo* RegisteredDocClass(int type);
wxClassInfo* RegisteredViewClass(int type);
const NewResDialogFactory* RegisteredNewResourceDialog(int type);
const NodeDialogRunner* RegisteredNodeDialog(int type, NodeDialogKind kind);

}  // namespace vkt::ui
