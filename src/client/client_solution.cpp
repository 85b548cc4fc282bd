// Solution_create: the one place the client constructs the model's root.
#include "client/client_solution.h"

#include <new>

#include "model/solution/xsolution.h"

CXSolution* Solution_create() { return new (std::nothrow) CXSolution(); }

CXSolutionRoot* Solution_createRoot() { return Solution_create(); }
