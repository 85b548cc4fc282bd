#include "model/core/xshared_file.h"

#include <functional>
#include <vector>

#include "libcommon/client_state.h"
#include "libcommon/commlog.h"
#include "model/core/xresbase.h"
#include "model/core/xresbase_identity.h"
#include "model/core/xsave_probe.h"
#include "platform/text.h"

namespace {

void eachNode(CXResBase& top, const std::function<void(CXResBase&)>& visit) {
  std::vector<CXResBase*> pending{&top};
  while (!pending.empty()) {
    CXResBase* at = pending.back();
    pending.pop_back();
    visit(*at);
    pending.insert(pending.end(), at->GetChildren().begin(), at->GetChildren().end());
  }
}

// The identity of a file as NodeFileIdentity gives it.
std::wstring identityOf(const std::wstring& file) { return plat::identityKey(file); }

// True when the node's own file is the file of identity `wanted`.
bool ownsFile(const CXResBase& node, const std::wstring& wanted) {
  return XSharedFile::OwnFileIdentity(node) == wanted;
}

bool holdsChanges(const std::vector<XSaveProbe::Seen>& seen) {
  for (const XSaveProbe::Seen& one : seen)
    if (one.changed) return true;
  return false;
}

// The node `copy` of the file takes the write of `writer`.
void takeInto(CXResBase& writer, CXResBase& copy, XFileFingerprint bytes) {
  const bool delta = copy.HasDeltaFile();
  const std::wstring own = copy.GetFilePath(Side::Active);
  // A node never read as a whole (still loading) is remembered by the
  // open's look at what every save would write.
  if (!copy.FileMemory().Of(delta, own)) return;
  const std::vector<XSaveProbe::Seen> seen = XSharedFile::Look(copy);
  const XSaveProbe::Seen* itself = nullptr;
  for (const XSaveProbe::Seen& one : seen)
    if (one.node == &copy && one.file == own) itself = &one;
  if (!itself) return;
  if (itself->text == bytes) {
    // It holds what was written already (an editor gave it the same changes).
    copy.FileMemory().Keep(delta, own, bytes, bytes);
    return;
  }
  if (!itself->changed) {
    // The smallest part its parent loads again: the item in its category,
    // else the category (with all its items) in its project, when nothing
    // in that part holds changes of its own.
    for (CXResBase* unit = &copy; unit && unit->GetLevel() >= VKT_LEVEL_CATEGORY; unit = unit->GetParent()) {
      if (holdsChanges(unit == &copy ? seen : XSharedFile::Look(*unit))) break;
      if (XSharedFile::Reload(*unit, nullptr)) {
        writer.GetRoot()->LinkDependencies();
        return;
      }
    }
  }
  if (XFileMemory::Kept* kept = copy.FileMemory().Of(delta, own)) kept->rewrittenBy = writer.GetFullName();
  VKT_LOG(VKT_LOG_DEBUG, L"XSharedFile::TakeWrite", L"%ws keeps its changes over %ws, saved through %ws",
          copy.GetFullName(), own, writer.GetFullName());
}

}  // namespace

void XSharedFile::TakeWrite(CXResBase& writer, const std::wstring& file, XFileFingerprint bytes) {
  const std::wstring wanted = identityOf(file);
  if (wanted.empty()) return;
  std::vector<std::wstring> others;
  eachNode(*writer.GetRoot(), [&](CXResBase& node) {
    if (&node != &writer && ownsFile(node, wanted)) others.push_back(node.GetFullName());
  });
  // By path: loading one node again replaces it (and, for a category, its items).
  for (const std::wstring& path : others) {
    CXResBase* copy = writer.GetRoot()->FindNode(path);
    if (copy && copy != &writer && ownsFile(*copy, wanted)) takeInto(writer, *copy, bytes);
  }
}

void XSharedFile::KeepAsLoaded(CXResBase& node) {
  XSaveProbe probe(XSaveProbe::Purpose::KeepTexts);
  eachNode(node, [](CXResBase& each) { each.Save(nullptr); });
}

std::vector<XSaveProbe::Seen> XSharedFile::Look(CXResBase& node, bool whole) {
  XSaveProbe probe(whole ? XSaveProbe::Purpose::LookWhole : XSaveProbe::Purpose::Look);
  eachNode(node, [](CXResBase& each) { each.Save(nullptr); });
  return probe.Looked();
}

CXResBase* XSharedFile::Reload(CXResBase& unit, const XReadTexts* texts) {
  CXResBase* parent = unit.GetParent();
  if (!parent) return nullptr;
  // The load's lines belong to no command of the user's: they are posted
  // only when it fails, to say why the node stays as it was.
  std::vector<ClientKeptMessage> lines;
  CXResBase* fresh = nullptr;
  {
    ClientMessageCapture capture(lines);
    fresh = parent->_ReloadChild(&unit, texts);
  }
  if (!fresh) {
    for (const ClientKeptMessage& line : lines) Client_postKeptMessage(line);
    return nullptr;
  }
  KeepAsLoaded(*fresh);
  return fresh;
}

std::wstring XSharedFile::OwnFileIdentity(const CXResBase& node) {
  const std::wstring& own = node.GetFilePath(Side::Active);
  return own.empty() ? std::wstring() : NodeFileIdentity(&node, node.HasDeltaFile() ? 1 : 0, own);
}
