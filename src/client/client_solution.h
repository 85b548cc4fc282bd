// Creating the root of the resource tree. The user interface keeps the
// answer as its root handle and passes it to Solution_open, every command
// wrapper and finally Solution_close (client.h).
#pragma once

class CXSolution;
class CXSolutionRoot;

// A new, empty solution ("\Solution"); null when it cannot be allocated.
CXSolution* Solution_create();
// The same as the root handle the user interface keeps, so the user
// interface needs no model class to hold it.
CXSolutionRoot* Solution_createRoot();
