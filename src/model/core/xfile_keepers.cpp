#include "model/core/xfile_keepers.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "libcommon/wformat.h"
#include "model/core/xresbase.h"
#include "model/core/xresbase_identity.h"
#include "model/core/xshared_file.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The nodes of the tree below `top`, itself first, in the tree's order.
std::vector<CXResBase*> nodesInOrder(CXResBase& top) {
  std::vector<CXResBase*> order, pending{&top};
  while (!pending.empty()) {
    CXResBase* at = pending.back();
    pending.pop_back();
    order.push_back(at);
    pending.insert(pending.end(), at->GetChildren().rbegin(), at->GetChildren().rend());
  }
  return order;
}

bool isInside(const CXResBase* node, const CXResBase* top) {
  for (; node; node = node->GetParent())
    if (node == top) return true;
  return false;
}

std::wstring lastPart(const std::wstring& native) { return native.substr(native.rfind(L'/') + 1); }

// A file asked about: where it leads (empty: nowhere) and its last part.
struct Wanted {
  std::wstring identity;
  std::wstring name;
};

// Whether the name a record gives leads to the file. Only a name of the
// same last part (the media lookups match it without regard to case) or a
// symbolic link can; only those are resolved, so a walk over thousands of
// records resolves few names.
bool leadsTo(const std::wstring& named, const Wanted& wanted) {
  if (named.empty()) return false;
  const std::wstring native = plat::toNativeSeparators(named);
  if (!plat::equalsNoCase(lastPart(native), wanted.name) && !plat::isSymbolicLink(native)) return false;
  return plat::identityKey(native) == wanted.identity;
}

}  // namespace

std::vector<std::optional<XFileKeepers::Keeper>> XFileKeepers::Find(CXResBase& from,
                                                                    const std::vector<std::wstring>& files,
                                                                    const CXResBase* leaving) {
  std::vector<std::optional<Keeper>> keepers(files.size());
  std::vector<Wanted> wanted;
  std::size_t open = 0;
  for (const std::wstring& file : files) {
    const std::wstring native = plat::toNativeSeparators(file);
    wanted.push_back({native.empty() ? std::wstring() : plat::identityKey(native), lastPart(native)});
    if (!wanted.back().identity.empty()) ++open;
  }
  if (open == 0) return keepers;
  const std::vector<CXResBase*> nodes = nodesInOrder(*from.GetRoot());
  // Every node's own file, and the nodes that hold each.
  std::map<const CXResBase*, std::wstring> own;
  std::map<std::wstring, std::vector<const CXResBase*>> holders;
  for (const CXResBase* node : nodes) {
    const std::wstring identity = XSharedFile::OwnFileIdentity(*node);
    own[node] = identity;
    if (!identity.empty()) holders[identity].push_back(node);
  }
  const auto settle = [&](std::size_t i, Keeper keeper) {
    keepers[i] = std::move(keeper);
    --open;
  };
  for (CXResBase* node : nodes) {
    if (open == 0) break;
    if (leaving && isInside(node, leaving)) continue;
    for (std::size_t i = 0; i < wanted.size(); ++i)
      if (!keepers[i] && !wanted[i].identity.empty() && own[node] == wanted[i].identity)
        settle(i, {node->GetFullName(), {}, true});
    // A node with a customize file reads its base side from its base file:
    // when another node holds that file as its own (a customer project's
    // item over its base project's), those records are that node's.
    bool base = true;
    if (node->HasDeltaFile() && node->HasBaseFile()) {
      const auto held = holders.find(NodeFileIdentity(node, 0, node->GetFilePath(Side::Base)));
      base = held == holders.end() || std::all_of(held->second.begin(), held->second.end(),
                                                  [&](const CXResBase* other) { return other == node; });
    }
    std::vector<XNamedFile> named;
    node->ListNamedFiles(base, node->HasDeltaFile(), named);
    for (const XNamedFile& one : named)
      for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!keepers[i] && !wanted[i].identity.empty() && leadsTo(one.file, wanted[i]))
          settle(i, {node->GetFullName(), one.record, false});
  }
  return keepers;
}

std::wstring XFileKeepers::StaysLine(const std::wstring& file, const Keeper& keeper) {
  if (keeper.ownFile)
    return vkt::wformat(L"[Warning]: The file %s stays: %s still holds it as its own file.", file, keeper.node);
  if (keeper.record.empty())
    return vkt::wformat(L"[Warning]: The file %s stays: %s still names it.", file, keeper.node);
  return vkt::wformat(L"[Warning]: The file %s stays: the record %s of %s still names it.", file, keeper.record,
                      keeper.node);
}

void XFileKeepers::RemoveUnnamed(CXResBase& from, const std::vector<std::wstring>& files) {
  // Each file once, as it is found now; what is not there, or is no file, is passed over.
  std::vector<std::wstring> present;
  for (const std::wstring& file : files) {
    const auto found = plat::findExisting(file);
    if (found && plat::isRegularFile(*found) && std::find(present.begin(), present.end(), *found) == present.end())
      present.push_back(*found);
  }
  const std::vector<std::optional<Keeper>> keepers = Find(from, present);
  for (std::size_t i = 0; i < present.size(); ++i) {
    if (keepers[i])
      from.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, StaysLine(present[i], *keepers[i]), true);
    else
      plat::removeFile(present[i]);
  }
}
