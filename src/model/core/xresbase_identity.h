// The files of nodes as CXResBase::FindNodeOfFile compares them, kept per
// node once resolved (in the model core and the solution's loaders only). An open asks FindNodeOfFile
// for every file it loads; resolving every node's files anew each time made
// an open's file-system calls grow with the square of its files.
#pragma once

#include <cstdint>
#include <string>

class CXResBase;

// The identity form (plat::identityKey) of the node's base (which 0) or customize (1)
// file `file`: kept from the first call while the file exists, resolved
// anew each time while it does not (creating it or its folders may change
// what it resolves to).
std::wstring NodeFileIdentity(const CXResBase* node, int which, const std::wstring& file);
// Drops what is kept for the node: its files changed or it is destroyed.
void ForgetNodeFileIdentity(const CXResBase* node);
// CXResBase::FindNodeOfFile among the nodes of a level under `belowLevel`
// only (a level that is not searched is not walked into either), from the
// root of `node`'s tree.
CXResBase* FindNodeOfFileBelowLevel(CXResBase* node, const std::wstring& file, std::uint32_t belowLevel);
// The same from each node of `node`'s line of parents in turn, `node` first:
// a node still loading is not yet its parent's child, so the root alone
// does not reach what its own subtree and its parent's siblings hold.
CXResBase* FindNodeOfFileNear(CXResBase* node, const std::wstring& file, std::uint32_t belowLevel);
