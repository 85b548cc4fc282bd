// XNewNodes: what the commands wrote for new nodes until a save lists them,
// and its take-back when the solution closes without that save.
#include "model/core/xnew_nodes.h"

#include <algorithm>
#include <set>

#include "libcommon/comm_paths.h"
#include "model/core/xresbase.h"
#include "model/core/xsolution_root.h"
#include "model/core/xwrite_scope.h"
#include "platform/text.h"

namespace {

bool sameFile(const std::wstring& a, const std::wstring& b) {
  return !a.empty() && plat::toNativeSeparators(a) == plat::toNativeSeparators(b);
}

}  // namespace

void XNewNodes::Note(const CXResBase& parent, const CXResBase& child, plat::CreationJournal& made) {
  Note(parent, child, made.handOver(), false);
}

void XNewNodes::Note(const CXResBase& parent, const CXResBase& child, std::vector<plat::CreationJournal::Entry> files,
                     bool firstCustomization) {
  std::wstring name = child.GetName();
  for (const auto& [key, node] : parent.GetChildMap())
    if (node == &child) name = key;
  m_made.push_back({parent.GetFullName(), child.GetFullName(), name, std::move(files), false, firstCustomization,
                    firstCustomization || child.GetLevel() == VKT_LEVEL_CATEGORY});
}

void XNewNodes::NoteFor(const std::wstring& nodePath, plat::CreationJournal& made) {
  std::vector<plat::CreationJournal::Entry> entries = made.handOver();
  Made* innermost = nullptr;
  for (Made& node : m_made)
    if (commIsNodeOrBelow(nodePath, node.child) && (innermost == nullptr || node.child.size() > innermost->child.size()))
      innermost = &node;
  // Newer than what the node's command made: taken back before it.
  if (innermost != nullptr) innermost->files.insert(innermost->files.end(), entries.begin(), entries.end());
}

void XNewNodes::Listed(const CXResBase& node, const std::wstring& file) {
  if (m_made.empty() || !sameFile(node.GetFilePath(Side::Active), file)) return;
  for (Made& made : m_made) {
    if (made.parent != node.GetFullName()) continue;
    const CXResBase* child = node.GetChildByName(made.name);
    made.listed = child != nullptr && child->GetFullName() == made.child;
  }
}

void XNewNodes::ListedChild(const std::wstring& child, bool listed) {
  for (Made& made : m_made)
    if (made.child == child) made.listed = listed;
}

bool XNewNodes::HoldsUnlistedFirstCustomization(CXResBase& root, const std::wstring& path) const {
  for (const Made& made : m_made) {
    if (!made.firstCustomization || made.listed) continue;
    if (!commIsNodeOrBelow(made.child, path) && !commIsNodeOrBelow(path, made.child)) continue;
    const CXResBase* node = root.FindNode(made.child);
    if (node != nullptr && node->GetFullName() == made.child) return true;
  }
  return false;
}

void XNewNodes::Moved(const std::vector<std::pair<std::wstring, std::wstring>>& moved,
                      const std::vector<plat::CreationJournal::Entry>& made) {
  using Entry = plat::CreationJournal::Entry;
  const auto madeFile = [&made](const std::wstring& path) -> const Entry* {
    for (const Entry& entry : made)
      if (!entry.folder && plat::isSamePath(plat::fromUtf8(entry.path), path)) return &entry;
    return nullptr;
  };
  for (Made& node : m_made) {
    std::vector<Entry> folders;
    for (Entry& entry : node.files) {
      if (entry.folder || entry.adopted) continue;
      for (const auto& [from, to] : moved) {
        const Entry* copy = plat::isSamePath(plat::fromUtf8(entry.path), from) ? madeFile(to) : nullptr;
        if (copy == nullptr) continue;
        entry = *copy;
        // The folders made for the copy, outermost first, as they were made.
        const std::wstring below = plat::identityPath(to);
        for (const Entry& folder : made)
          if (folder.folder && below.starts_with(plat::identityPath(plat::fromUtf8(folder.path)) + L"/") &&
              std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
        break;
      }
    }
    // Removed after the files they hold (a take-back goes newest first).
    node.files.insert(node.files.begin(), folders.begin(), folders.end());
  }
}

bool XNewNodes::Unlisted(const std::wstring& node) const {
  return std::any_of(m_made.begin(), m_made.end(),
                     [&](const Made& made) { return !made.listed && made.child == node; });
}

std::size_t XNewNodes::TakeBack(CXResBase& root) {
  const std::size_t removed = takeBack(root, [](const Made&) { return true; });
  m_made.clear();
  return removed;
}

std::size_t XNewNodes::TakeBackNode(CXResBase& root, const std::wstring& node) {
  return takeBack(root, [&node](const Made& made) { return made.child == node; });
}

std::size_t XNewNodes::takeBack(CXResBase& root, const std::function<bool(const Made&)>& chosen) {
  // A listed node below a node that is not listed is listed nowhere either.
  std::vector<std::wstring> tops;
  for (const Made& made : m_made)
    if (!made.listed && chosen(made)) tops.push_back(made.child);
  if (tops.empty()) return 0;
  auto goes = [&tops](const std::wstring& node) {
    return std::any_of(tops.begin(), tops.end(), [&](const std::wstring& top) { return commIsNodeOrBelow(node, top); });
  };

  // What stays held: the files and folders of the new nodes that stay (with
  // those their commands found there and used), and the own files of every
  // node that stays (a file made for a declined node may have been made
  // again, or used, for another since).
  std::set<std::wstring> held;
  auto hold = [&held](const std::wstring& path) {
    const std::wstring identity = plat::identityPath(path);
    if (!identity.empty()) held.insert(identity);
  };
  // A declined node whose file was written again since (saved by its own
  // editor, or by another program) keeps everything made for it and for the
  // new nodes below it: the saved file would otherwise name a source, a
  // folder or a node whose files went.
  // A first customization and a new category go whole even then: nothing
  // lists their files.
  auto altered = [](const Made& made) {
    if (made.whole) return false;
    return std::any_of(made.files.begin(), made.files.end(), [](const plat::CreationJournal::Entry& entry) {
      return !entry.folder && !entry.adopted && plat::changedSinceMade(entry);
    });
  };
  std::vector<std::wstring> spared;
  for (const Made& made : m_made)
    if (goes(made.child) && altered(made)) spared.push_back(made.child);
  auto keeps = [&spared](const std::wstring& node) {
    return std::any_of(spared.begin(), spared.end(), [&](const std::wstring& top) { return commIsNodeOrBelow(node, top); });
  };
  for (const Made& made : m_made)
    if (!goes(made.child) || keeps(made.child))
      for (const plat::CreationJournal::Entry& entry : made.files) hold(plat::fromUtf8(entry.path));
  std::vector<CXResBase*> walk{&root};
  while (!walk.empty()) {
    CXResBase* node = walk.back();
    walk.pop_back();
    if (goes(node->GetFullName())) continue;
    for (const Side side : {Side::Base, Side::Delta})
      if (const std::wstring& file = node->GetFilePath(side); !file.empty()) hold(file);
    walk.insert(walk.end(), node->GetChildren().begin(), node->GetChildren().end());
  }

  std::size_t removed = 0;
  for (auto made = m_made.rbegin(); made != m_made.rend(); ++made) {
    if (!goes(made->child)) continue;
    std::vector<plat::CreationJournal::Entry> files;
    for (plat::CreationJournal::Entry& entry : made->files)
      if (!held.count(plat::identityPath(plat::fromUtf8(entry.path))))
        files.push_back(made->whole ? plat::asItIsNow(entry) : std::move(entry));
    removed += plat::removeCreated(files);
  }
  std::erase_if(m_made, [&goes](const Made& made) { return goes(made.child); });
  return removed;
}

std::size_t CXSolutionRoot::TakeBackNewNodes() {
  if (m_newNodes.Empty()) return 0;
  // Removed only inside the solution's folders, like every other change.
  XSolutionWriteScope scope(this, VKT_MSG_SAVE);
  return m_newNodes.TakeBack(*this);
}

std::size_t CXSolutionRoot::TakeBackNewNode(const std::wstring& node) {
  XSolutionWriteScope scope(this, VKT_MSG_SAVE);
  return m_newNodes.TakeBackNode(*this, node);
}

bool CXSolutionRoot::MakeFolderFor(const std::wstring& nodePath, const std::wstring& folder) {
  plat::CreationJournal made;
  commCreateDirectoryW(folder);
  m_newNodes.NoteFor(nodePath, made);
  return plat::isDirectory(folder);
}
