// Creating the root of the resource tree. The user interface keeps the
// answer as its root handle and passes it to Solution_open, every command
// wrapper and finally Solution_close (client.h).
#pragma once

class CXSolution;

// A new, empty solution ("\Solution"); null when it cannot be allocated.
CXSolution* Solution_create();
