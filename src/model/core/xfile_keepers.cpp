#include "model/core/xfile_keepers.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "libcommon/wformat.h"
#include "model/core/xresbase.h"
#include "model/core/xresbase_identity.h"
#include "model/core/xsave_probe.h"
#include "model/core/xshared_file.h"
#include "model/core/xunread.h"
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

// A customer project's category or item without a file of its own.
bool isCustomerView(const CXResBase& node) {
  if (node.HasDeltaFile() || (node.GetLevel() != VKT_LEVEL_CATEGORY && node.GetLevel() != VKT_LEVEL_ITEM)) return false;
  const CXResBase* project = node.GetParent();
  while (project && project->GetLevel() != VKT_LEVEL_PROJECT) project = project->GetParent();
  return project && project->HasDeltaFile();
}

// The ID a kept record gives first, as the readers read it; empty when it gives none.
std::wstring keptRecordId(const std::string& markup) {
  const std::vector<std::wstring> ids = XUnread::IdsOf(markup);
  return ids.empty() ? std::wstring() : ids.front();
}

// Whether a model file of the kind `unread` that did not load may name a
// file that records or items of the kind `named` name: image and boot image
// tables both name pictures; a kind unknown names anything.
bool mayNameFilesOf(std::uint32_t unread, std::uint32_t named) {
  const auto pictures = [](std::uint32_t kind) { return kind == VKT_CATE_BOOT ? VKT_CATE_IMAGE : kind; };
  return unread == VKT_CATE_NONE || named == VKT_CATE_NONE || pictures(unread) == pictures(named);
}

}  // namespace

bool XFileKeepers::ShowsAnothersFile(const CXResBase& node) {
  if (!isCustomerView(node)) return false;
  const std::wstring identity = XSharedFile::OwnFileIdentity(node);
  if (identity.empty()) return false;
  const CXResBase* top = &node;
  while (top->GetParent()) top = top->GetParent();
  std::vector<const CXResBase*> pending{top};
  while (!pending.empty()) {
    const CXResBase* other = pending.back();
    pending.pop_back();
    if (other != &node && !isCustomerView(*other) && XSharedFile::OwnFileIdentity(*other) == identity) return true;
    pending.insert(pending.end(), other->GetChildren().begin(), other->GetChildren().end());
  }
  return false;
}

std::vector<std::optional<XFileKeepers::Keeper>> XFileKeepers::Find(CXResBase& from,
                                                                    const std::vector<std::wstring>& files,
                                                                    const CXResBase* leaving, std::uint32_t kind) {
  if (kind == kFromsKind) kind = from.GetCateType();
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
  // Every node's own file, and the nodes that hold each; a customer
  // project's view of its base project's file answers through the base
  // project's node alone.
  std::map<const CXResBase*, std::wstring> own;
  std::map<std::wstring, std::vector<const CXResBase*>> holders;
  for (const CXResBase* node : nodes) {
    const std::wstring identity = XSharedFile::OwnFileIdentity(*node);
    own[node] = identity;
    if (!identity.empty()) holders[identity].push_back(node);
  }
  // A view holds its base project's file, never a file of its own: it keeps
  // nothing, also while its base node is on its way out of the tree.
  const auto isView = [&](const CXResBase* node) { return isCustomerView(*node) && !own[node].empty(); };
  const auto settle = [&](std::size_t i, Keeper keeper) {
    keepers[i] = std::move(keeper);
    --open;
  };
  const auto asked = [&](const CXResBase* node) { return !(leaving && isInside(node, leaving)) && !isView(node); };
  for (CXResBase* node : nodes) {
    if (open == 0) break;
    if (!asked(node)) continue;
    for (std::size_t i = 0; i < wanted.size(); ++i)
      if (!keepers[i] && !wanted[i].identity.empty() && own[node] == wanted[i].identity)
        settle(i, {node->GetFullName(), {}, true, false, {}});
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
          settle(i, {node->GetFullName(), one.record, false, false, {}});
  }
  if (open == 0) return keepers;
  // What did not load may name it: a record kept as read that mentions it,
  // else any model file that did not load.
  const XUnread unread = XUnread::OfSolution(from);
  for (const XUnread::Record& record : unread.Records()) {
    if (open == 0) break;
    if (!asked(record.node)) continue;
    for (std::size_t i = 0; i < wanted.size(); ++i)
      if (!keepers[i] && !wanted[i].identity.empty() && XUnread::MayName(record, wanted[i].identity, wanted[i].name))
        settle(i, {record.node->GetFullName(), keptRecordId(record.markup), false, true, {}});
  }
  for (const XUnread::File& file : unread.Files()) {
    if (open == 0) break;
    if (!asked(file.holder) || !mayNameFilesOf(file.cateType, kind)) continue;
    const std::wstring identity = plat::identityKey(plat::toNativeSeparators(file.file));
    for (std::size_t i = 0; i < wanted.size(); ++i)
      if (!keepers[i] && !wanted[i].identity.empty() && identity != wanted[i].identity)
        settle(i, {file.holder->GetFullName(), {}, false, false, file.file});
  }
  return keepers;
}

std::wstring XFileKeepers::StaysLine(const std::wstring& file, const Keeper& keeper) {
  if (!keeper.unread.empty())
    return vkt::wformat(L"[Warning]: The file %s stays: %s did not load and may name it.", file, keeper.unread);
  if (keeper.keptRecord)
    return keeper.record.empty()
               ? vkt::wformat(L"[Warning]: The file %s stays: a record of %s did not load and may name it.", file,
                              keeper.node)
               : vkt::wformat(L"[Warning]: The file %s stays: the record %s of %s did not load and may name it.", file,
                              keeper.record, keeper.node);
  if (keeper.ownFile)
    return vkt::wformat(L"[Warning]: The file %s stays: %s still holds it as its own file.", file, keeper.node);
  if (keeper.record.empty())
    return vkt::wformat(L"[Warning]: The file %s stays: %s still names it.", file, keeper.node);
  return vkt::wformat(L"[Warning]: The file %s stays: the record %s of %s still names it.", file, keeper.record,
                      keeper.node);
}

void XFileKeepers::RemoveUnnamed(CXResBase& from, const std::vector<std::wstring>& files, std::uint32_t kind) {
  // Each file once, as it is found now; what is not there, or is no file, is passed over.
  std::vector<std::wstring> present;
  for (const std::wstring& file : files) {
    const auto found = plat::findExisting(file);
    if (found && plat::isRegularFile(*found) && std::find(present.begin(), present.end(), *found) == present.end())
      present.push_back(*found);
  }
  const std::vector<std::optional<Keeper>> keepers = Find(from, present, nullptr, kind);
  for (std::size_t i = 0; i < present.size(); ++i) {
    if (keepers[i]) {
      from.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, StaysLine(present[i], *keepers[i]), true);
    } else if (!plat::withinWriteBoundary(present[i], plat::WriteAction::kRemove)) {
      // A name that leads out of the solution (a linked folder) is the
      // other place's: the records are gone, the file there is not touched.
      from.OutputMessage(
          VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
          vkt::wformat(L"[Warning]: The file %s stays: it lies outside the solution's folders.", present[i]), true);
    } else {
      plat::removeFile(present[i]);
    }
  }
}

VKT_RESULT XPendingFileDeletes::AfterSave(CXResBase& node, VKT_RESULT saved) {
  // A save that writes nothing (XSaveProbe) removes nothing either.
  if (VKT_FAILED(saved) || XSaveProbe::Active() || m_files.empty()) return saved;
  std::vector<XNamedFile> pending;
  pending.swap(m_files);
  std::vector<std::wstring> files;
  for (const XNamedFile& one : pending) files.push_back(one.file);
  XFileKeepers::RemoveUnnamed(node, files);
  return saved;
}
