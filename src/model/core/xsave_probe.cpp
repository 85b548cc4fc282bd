// The saves that write nothing and the open's markup naming (xsave_probe.h).
#include "model/core/xsave_probe.h"

#include <atomic>
#include <exception>

#include "libcommon/client_state.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/workers.h"

namespace {

thread_local XSaveProbe* t_saveProbe = nullptr;

// The most markup paths one warning lists; the rest are counted.
constexpr std::size_t kMarkupPathsNamed = 8;

struct OpenReads {
  std::atomic<int> scopes{0};
  std::mutex lock;
  struct Read {
    plat::FileStamp stamp;
    XFileFingerprint bytes;
  };
  std::unordered_map<std::wstring, Read> files;
};
OpenReads& openReads() {
  static OpenReads reads;
  return reads;
}

}  // namespace

// ----- the probe ------------------------------------------------------------------------------

XSaveProbe::XSaveProbe(Purpose purpose) : m_outer(t_saveProbe), m_purpose(purpose) { t_saveProbe = this; }
XSaveProbe::~XSaveProbe() { t_saveProbe = m_outer; }
XSaveProbe* XSaveProbe::Active() { return t_saveProbe; }

void XSaveProbe::Saw(CXResBase* node, bool delta, const std::wstring& file, std::string_view text) {
  XFileMemory& memory = node->FileMemory();
  if (m_purpose == Purpose::Look || m_purpose == Purpose::LookWhole) {
    m_seen.push_back({node, file, XFileFingerprint::of(text), !memory.Unchanged(delta, file, text), delta,
                      m_purpose == Purpose::LookWhole ? std::string(text) : std::string()});
    return;
  }
  // The bytes as the open read them, even when another program changed the
  // file since (the first save of an edit then asks before it overwrites
  // that change); a file the open did not read is read now.
  std::string bytes;
  std::optional<XFileFingerprint> held = XOpenReads::Held(file);
  const bool read = !held;
  if (read) {
    if (!plat::readFile(file, bytes)) return;
    held = XFileFingerprint::of(bytes);
  }
  const XFileFingerprint written = XFileFingerprint::of(text);
  // What a load changed is not what the node read: it stays to be written.
  if (!memory.IsLoadChanged(delta)) memory.Keep(delta, file, written, *held);
  // A file that several nodes save (a customer project's item without a
  // customize file saves its base file) is compared and named once, for
  // the first of them. A kind whose loader names what no reader knows by
  // a check of its own (large files) is not compared, nor is a file the
  // save would write back as it is.
  if (m_purpose != Purpose::NameMarkup || node->NamesUnknownMarkupItself() || !m_compared.insert(file).second ||
      written == *held)
    return;
  // A text the parser would not read back is never written (the save
  // refuses it): the open says so, and why, instead of what it would drop.
  if (std::wstring unreadable = XmlDom_readBackFault(text); !unreadable.empty()) {
    m_lost[file] = {node, {}, std::move(unreadable)};
    return;
  }
  if (!read && !plat::readFile(file, bytes)) return;
  std::vector<std::string> lost = XMarkupNotKept(bytes, text);
  if (!lost.empty()) m_lost[file] = {node, std::move(lost)};
}

std::vector<VKT_RESULT> XSaveProbe::SaveEach(const std::vector<CXResBase*>& nodes, unsigned threads) {
  std::vector<VKT_RESULT> results(nodes.size(), VKT_ERR_UNSUCCESSFUL);
  const XSaveProbe* probe = Active();
  // Nodes that name their markup themselves write their own files only (a
  // string table's items): their work may be spread over threads.
  bool spread = threads >= 2 && nodes.size() >= 2;
  for (const CXResBase* node : nodes) spread = spread && node->NamesUnknownMarkupItself();
  const bool apart = spread && probe && probe->m_purpose == Purpose::NameMarkup;
  if (!apart) {
    // Outside any probe, they make their texts side by side first; the
    // saves then run in turn as ever.
    const bool ahead = spread && !probe;
    if (ahead) plat::runOnWorkers(nodes.size(), threads, [&](std::size_t i) { nodes[i]->PrepareSave(); });
    struct Forget {
      const std::vector<CXResBase*>& nodes;
      bool ahead;
      ~Forget() {
        if (ahead)
          for (CXResBase* node : nodes) node->ForgetPreparedSave();
      }
    } forget{nodes, ahead};
    for (std::size_t i = 0; i < nodes.size(); ++i) results[i] = nodes[i]->Save(nullptr);
    return results;
  }
  struct Job {
    std::vector<ClientKeptMessage> messages;
    std::exception_ptr failure;
  };
  std::vector<Job> jobs(nodes.size());
  plat::runOnWorkers(nodes.size(), threads, [&](std::size_t i) {
    XSaveProbe own(Purpose::NameMarkup);
    ClientMessageCapture capture(jobs[i].messages);
    try {
      results[i] = nodes[i]->Save(nullptr);
    } catch (...) {
      jobs[i].failure = std::current_exception();
    }
  });
  for (const Job& job : jobs) {
    for (const ClientKeptMessage& message : job.messages) Client_postKeptMessage(message);
    if (job.failure) std::rethrow_exception(job.failure);
  }
  return results;
}

// ----- the markup a save would drop ------------------------------------------------------------

std::vector<std::string> XMarkupNotKept(std::string_view bytes, std::string_view text) {
  if (bytes == text) return {};
  XmlDocHolder read, written;
  read.doc = XmlDom_loadMemory(bytes, 1, nullptr);
  if (!read.doc) return {};
  // A text that would not load again keeps nothing of the file's markup
  // that a reader could find (a reference whose declaration it lacks).
  written.doc = XmlDom_loadMemory(text, 1, nullptr);
  std::map<std::string, std::size_t> held, kept;
  XmlDom_countMarkup(read.doc, held);
  if (written.doc) XmlDom_countMarkup(written.doc, kept);
  std::vector<std::string> lost;
  for (const auto& [path, count] : held) {
    const auto found = kept.find(path);
    if (found == kept.end() || found->second < count) lost.push_back(path);
  }
  return lost;
}

void XPostMarkupNotKept(CXResBase& node, const std::wstring& file, const std::vector<std::string>& paths) {
  std::wstring named;
  for (std::size_t i = 0; i < paths.size() && i < kMarkupPathsNamed; ++i)
    named += (i ? L", " : L"") + plat::fromUtf8(paths[i]);
  if (paths.size() > kMarkupPathsNamed)
    named += vkt::wformat(L" and %d more", static_cast<long long>(paths.size() - kMarkupPathsNamed));
  node.OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_INFO,
                     plat::cutUtf16(vkt::wformat(L"[Warning]: %s: %s will not be kept when the file is saved: no "
                                                 L"reader knows them.\r\n",
                                                 file, named),
                                    16383),
                     false);
}

void XNameMarkupNotKept(const std::function<void()>& saveAll) {
  std::map<std::wstring, XSaveProbe::Lost> lost;
  {
    XSaveProbe probe(XSaveProbe::Purpose::NameMarkup);
    saveAll();
    lost = probe.Take();
  }
  for (const auto& [file, found] : lost) {
    if (found.unreadable.empty()) {
      XPostMarkupNotKept(*found.node, file, found.paths);
      continue;
    }
    found.node->OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_INFO,
                              plat::cutUtf16(vkt::wformat(L"[Warning]: %s: %s A save of a change to the file is "
                                                          L"refused.\r\n",
                                                          file, found.unreadable),
                                             16383),
                              false);
  }
}

// ----- what the open read ---------------------------------------------------------------------

XOpenReads::Scope::Scope() {
  OpenReads& reads = openReads();
  std::lock_guard<std::mutex> hold(reads.lock);
  if (reads.scopes++ == 0) reads.files.clear();
}

XOpenReads::Scope::~Scope() {
  OpenReads& reads = openReads();
  std::lock_guard<std::mutex> hold(reads.lock);
  if (--reads.scopes == 0) reads.files.clear();
}

std::optional<plat::FileStamp> XOpenReads::StampBeforeRead(const std::wstring& file) {
  if (openReads().scopes.load() == 0) return std::nullopt;
  return plat::fileStamp(file);
}

void XOpenReads::Note(const std::wstring& file, const plat::FileStamp& stamp, std::string_view bytes) {
  OpenReads& reads = openReads();
  {
    // A file parsed twice in an open (its type probe, then its load) is
    // hashed once.
    std::lock_guard<std::mutex> hold(reads.lock);
    if (reads.scopes.load() == 0) return;
    const auto found = reads.files.find(file);
    if (found != reads.files.end() && found->second.stamp == stamp) return;
  }
  // The stamp was taken before the read: a change since gives the file
  // another stamp, and its next read is noted again.
  const XFileFingerprint fingerprint = XFileFingerprint::of(bytes);
  std::lock_guard<std::mutex> hold(reads.lock);
  if (reads.scopes.load() == 0) return;
  reads.files[file] = {stamp, fingerprint};
}

std::optional<XFileFingerprint> XOpenReads::Held(const std::wstring& file) {
  OpenReads& reads = openReads();
  std::lock_guard<std::mutex> hold(reads.lock);
  const auto found = reads.files.find(file);
  if (found == reads.files.end()) return std::nullopt;
  return found->second.bytes;
}
