// The one solution handle of the process: the model's root object, opaque to
// the user interface, null while no solution is loaded. Only the UI thread
// creates and releases it; a worker uses it while the modal progress window
// blocks every command that could change it.
#pragma once

#include <string>

class CXSolutionRoot;

namespace vkt::ui {

CXSolutionRoot* GetSolutionHandle();
// Closes an existing handle first, then stores and answers a new root (null
// when the model cannot allocate one).
CXSolutionRoot* CreateSolutionHandle();
// Closes an existing handle first, then takes over `root` as the handle (the
// model's root, or a scripted root of the tests); answers it.
CXSolutionRoot* AdoptSolutionHandle(CXSolutionRoot* root);
// True when a handle existed and closing it succeeded; false without one.
bool ReleaseSolutionHandle();
// The open solution's file; empty without one.
std::wstring OpenSolutionFile();
// Whether Save Solution would write a change the open solution holds: it
// is marked modified and the model holds a change no save wrote yet. A
// structure edit of the tree that wrote its own files marks it but leaves
// nothing; an edit an editor has not sent yet is its document's.
bool SolutionHoldsUnsaved();

}  // namespace vkt::ui
