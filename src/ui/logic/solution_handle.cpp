#include "ui/logic/solution_handle.h"

#include "client/client.h"
#include "client/client_solution.h"
#include "platform/text.h"
#include "ui/logic/ui_client.h"

namespace vkt::ui {

namespace {
CXSolutionRoot* g_solution = nullptr;
}  // namespace

CXSolutionRoot* GetSolutionHandle() { return g_solution; }

CXSolutionRoot* AdoptSolutionHandle(CXSolutionRoot* root) {
  if (g_solution != nullptr) Solution_close(&g_solution);
  g_solution = root;
  return g_solution;
}

CXSolutionRoot* CreateSolutionHandle() { return AdoptSolutionHandle(Solution_createRoot()); }

bool ReleaseSolutionHandle() {
  if (g_solution == nullptr) return false;
  return Solution_close(&g_solution) == VKT_SUCCESS;
}

std::wstring OpenSolutionFile() {
  _VKT_NODE_INFO info{};
  if (GetSolutionHandle() == nullptr || VKT_FAILED(client::solutionGetInfo(GetSolutionHandle(), info))) return {};
  return plat::fromField(info.file, 1024);
}

bool SolutionHoldsUnsaved() {
  return Solution_isModified() != 0 && Node_holdsUnsaved(Solution_rootNode(GetSolutionHandle()), L"\\Solution");
}

}  // namespace vkt::ui
