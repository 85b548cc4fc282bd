// CXResBase: the save of a node's files. A node's own base or customize
// file is written only when the node has changed since it last read or
// wrote it (XFileMemory), and a write reaches the other nodes of that file
// (XSharedFile); the saves that write nothing (SaveProbe) keep, name or look
// at what the saves would write.
#include <algorithm>
#include <iterator>

#include "libcommon/client_state.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "model/core/xresbase.h"
#include "model/core/xshared_file.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

thread_local CXResBase::SaveProbe* t_saveProbe = nullptr;

// The most markup paths one warning lists; the rest are counted.
constexpr std::size_t kMarkupPathsNamed = 8;

// True when `bytes` hold `text` in the form older versions wrote: raw UTF-8
// or Windows-1252 bytes where the writer puts "&#N;" references. Both read
// as the same characters, so a save that changes nothing leaves such a file
// as it is.
bool holdsTextWithRawCharacters(std::string_view bytes, std::string_view text) {
  // The references are longer than the raw bytes they stand for.
  if (text.find("&#") == std::string_view::npos || bytes.size() >= text.size()) return false;
  bool high = false;
  for (char c : bytes) high = high || static_cast<unsigned char>(c) >= 0x80;
  return high && XmlDom_toAsciiText(plat::fromNarrow(bytes)) == text;
}

// Writes the file through a temporary file; a failure is said, naming it.
bool writeOrSay(CXResBase& node, const std::wstring& file, std::string_view text) {
  if (plat::writeFileAtomic(file, text)) return true;
  node.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + file + L" fail!", true);
  return false;
}

}  // namespace

VKT_RESULT CXResBase::_SaveFileText(bool delta, const std::wstring& file, std::string_view text) {
  if (!file.empty()) {
    if (delta)
      SetDeltaFile(file);
    else
      SetBaseFile(file);
  }
  const std::wstring& target = delta ? m_deltaFile : m_baseFile;
  if (target.empty()) return VKT_ERR_UNSUCCESSFUL;
  return _SaveOwnFile(delta, target, text) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

bool CXResBase::_WriteFile(const std::wstring& file, std::string_view text, bool /*overwrite*/) {
  for (const bool delta : {false, true}) {
    const std::wstring& own = delta ? m_deltaFile : m_baseFile;
    if (!own.empty() && (file == own || plat::toNativeSeparators(file) == plat::toNativeSeparators(own)))
      return _SaveOwnFile(delta, own, text);
  }
  // Another file (an export, a report): written when its bytes change.
  if (SaveProbe::Active()) return true;
  std::string bytes;
  if (plat::readFile(file, bytes) && (bytes == text || holdsTextWithRawCharacters(bytes, text))) return true;
  return writeOrSay(*this, file, text);
}

bool CXResBase::_SaveOwnFile(bool delta, const std::wstring& file, std::string_view text) {
  if (SaveProbe* probe = SaveProbe::Active()) {
    probe->Saw(this, delta, file, text);
    return true;
  }
  XFileMemory::Kept* kept = m_fileMemory.Of(delta, file);
  // Unchanged since the node read or wrote the file: it stays as it is,
  // whatever it holds now (comments and references the writer would not
  // keep, another program's change, another copy's save); only a file that
  // is gone is written again.
  if (kept && kept->text == XFileFingerprint::of(text) && plat::isRegularFile(file)) return true;
  std::string bytes;
  const bool read = plat::readFile(file, bytes);
  if (kept && read && !kept->rewrittenBy.empty() && kept->bytes != XFileFingerprint::of(bytes)) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  plat::cutUtf16(vkt::wformat(L"[Error]: Save file %s fail! It was saved through %s since %s read it: "
                                              L"the changes made here are not laid over that save and stay "
                                              L"unsaved.\r\n",
                                              file, kept->rewrittenBy, m_fullName),
                                 VKT_MESSAGE_UNITS),
                  false);
    return false;
  }
  const bool written = !read || (bytes != text && !holdsTextWithRawCharacters(bytes, text));
  if (written) {
    if (!writeOrSay(*this, file, text)) return false;
    bytes.assign(text);
  }
  const XFileFingerprint held = XFileFingerprint::of(bytes);
  m_fileMemory.Keep(delta, file, XFileFingerprint::of(text), held);
  if (written) XSharedFile::TakeWrite(*this, file, held);
  return true;
}

CXResBase* CXResBase::_ReloadChild(CXResBase*) { return nullptr; }

// ----- saves that write nothing -------------------------------------------------------------

CXResBase::SaveProbe::SaveProbe(Purpose purpose) : m_outer(t_saveProbe), m_purpose(purpose) { t_saveProbe = this; }
CXResBase::SaveProbe::~SaveProbe() { t_saveProbe = m_outer; }
CXResBase::SaveProbe* CXResBase::SaveProbe::Active() { return t_saveProbe; }

void CXResBase::SaveProbe::Saw(CXResBase* node, bool delta, const std::wstring& file, std::string_view text) {
  if (m_purpose == Purpose::Look) {
    m_seen.push_back({node, file, XFileFingerprint::of(text), !node->m_fileMemory.Unchanged(delta, file, text)});
    return;
  }
  std::string bytes;
  if (!plat::readFile(file, bytes)) return;
  // What a load changed is not what the node read: it stays to be written.
  if (!node->m_fileMemory.IsLoadChanged(delta))
    node->m_fileMemory.Keep(delta, file, XFileFingerprint::of(text), XFileFingerprint::of(bytes));
  // A file that several nodes save (a customer project's item without a
  // customize file saves its base file) is compared and named once, for
  // the first of them. A kind whose loader names what no reader knows by
  // a check of its own (large files) is not compared.
  if (m_purpose != Purpose::NameMarkup || node->NamesUnknownMarkupItself() || !m_compared.insert(file).second)
    return;
  std::vector<std::string> lost = MarkupNotKept(bytes, text);
  if (!lost.empty()) m_lost[file] = {node, std::move(lost)};
}

std::vector<std::string> CXResBase::MarkupNotKept(std::string_view bytes, std::string_view text) {
  if (bytes == text) return {};
  XmlDocHolder read, written;
  read.doc = XmlDom_loadMemory(bytes, 1, nullptr);
  written.doc = XmlDom_loadMemory(text, 1, nullptr);
  if (!read.doc || !written.doc) return {};
  std::map<std::string, std::size_t> held, kept;
  XmlDom_countMarkup(read.doc, held);
  XmlDom_countMarkup(written.doc, kept);
  std::vector<std::string> lost;
  for (const auto& [path, count] : held) {
    const auto found = kept.find(path);
    if (found == kept.end() || found->second < count) lost.push_back(path);
  }
  return lost;
}

void CXResBase::_PostMarkupNotKept(const std::wstring& file, const std::vector<std::string>& paths) {
  std::wstring named;
  for (std::size_t i = 0; i < paths.size() && i < kMarkupPathsNamed; ++i)
    named += (i ? L", " : L"") + plat::fromUtf8(paths[i]);
  if (paths.size() > kMarkupPathsNamed)
    named += vkt::wformat(L" and %d more", static_cast<long long>(paths.size() - kMarkupPathsNamed));
  OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_INFO,
                plat::cutUtf16(vkt::wformat(L"[Warning]: %s: %s will not be kept when the file is saved: no reader "
                                            L"knows them.\r\n",
                                            file, named),
                               16383),
                false);
}

void CXResBase::NameMarkupNotKept(const std::function<void()>& saveAll) {
  std::map<std::wstring, SaveProbe::Lost> lost;
  {
    SaveProbe probe(SaveProbe::Purpose::NameMarkup);
    saveAll();
    lost = probe.Take();
  }
  for (const auto& [file, found] : lost) found.node->_PostMarkupNotKept(file, found.paths);
}
