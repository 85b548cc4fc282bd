#include "ui/logic/solution_handle.h"

#include "client/client.h"
#include "client/client_solution.h"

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

}  // namespace vkt::ui
