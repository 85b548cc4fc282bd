// CXResBase: the save of a node's files. A node's own base or customize
// file is written only when the node has changed since it last read or
// wrote it (XFileMemory), never over another program's change without the
// user's Yes, and a write reaches the other nodes of that file
// (XSharedFile); the saves that write nothing (XSaveProbe) hand their texts
// to the probe.
#include <algorithm>
#include <iterator>

#include "libcommon/client_state.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xresbase.h"
#include "model/core/xsave_probe.h"
#include "model/core/xshared_file.h"
#include "model/core/xsolution_root.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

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

// Writes the file through a temporary file; a failure is said, naming it
// and why (a fifo or a device in its place, which is never written; the
// system's error text). At `ownName`, a symbolic link of the file's name is
// replaced, not written through.
bool writeOrSay(CXResBase& node, const std::wstring& file, std::string_view text, bool ownName = false) {
  std::wstring why;
  if (ownName ? plat::replaceFileAtomic(file, text, &why) : plat::writeFileAtomic(file, text, &why)) return true;
  node.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + file + L" fail! " + why, true);
  return false;
}

// Whether the text opens with an XML declaration: narrow (after a UTF-8
// byte-order mark, if any) or UTF-16 (after its mark, if any).
bool opensAsXml(std::string_view text) {
  using namespace std::string_view_literals;
  for (const std::string_view mark : {"\xEF\xBB\xBF"sv, "\xFF\xFE"sv, "\xFE\xFF"sv})
    if (text.substr(0, mark.size()) == mark) text.remove_prefix(mark.size());
  for (const std::string_view declaration : {"<?xml"sv, "<\0?\0x\0m\0l\0"sv, "\0<\0?\0x\0m\0l"sv})
    if (text.substr(0, declaration.size()) == declaration) return true;
  return false;
}

// Whether `text`, about to be written to `file`, is read back whole: a text
// or start tag longer than the parser reads would make a file that no
// longer loads (a field the reader joined from parts, an edit that made a
// value too long). Such a text is refused by name before anything is
// written. Only XML is looked at: the node's own files, and another file
// whose text opens with an XML declaration.
bool readsBack(CXResBase& node, const std::wstring& file, std::string_view text, bool own) {
  if (!own && !opensAsXml(text)) return true;
  const std::wstring fault = XmlDom_readBackFault(text);
  if (fault.empty()) return true;
  const wchar_t* format = own ? L"[Error]: Save file %s fail! %s The file is not written: the changes made here "
                                L"stay unsaved.\r\n"
                              : L"[Error]: Write file %s fail! %s It is not written.\r\n";
  node.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                     plat::cutUtf16(vkt::wformat(format, file, fault), VKT_MESSAGE_UNITS), false);
  return false;
}

// Whether a save may write over `file`, which another program changed (or
// removed) since the node read or wrote it: the user is asked; No keeps the
// file as that program left it, and the node's changes unsaved.
bool mayOverwriteChanged(CXResBase& node, const std::wstring& file) {
  if (Client_askYesNo(vkt::wformat(L"%s was changed by another program since it was read. Overwrite it?", file)))
    return true;
  node.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                     plat::cutUtf16(vkt::wformat(L"[Error]: Save file %s fail! It was changed by another program "
                                                 L"since it was read and is not overwritten: the changes made here "
                                                 L"stay unsaved.\r\n",
                                                 file),
                                    VKT_MESSAGE_UNITS),
                     false);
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

bool CXResBase::_WriteFile(const std::wstring& file, std::string_view text, bool /*overwrite*/,
                           const XFileFingerprint* print) {
  for (const bool delta : {false, true}) {
    const std::wstring& own = delta ? m_deltaFile : m_baseFile;
    if (!own.empty() && (file == own || plat::toNativeSeparators(file) == plat::toNativeSeparators(own)))
      return _SaveOwnFile(delta, own, text, print);
  }
  // Another file (an export, a report): written when its bytes change.
  if (XSaveProbe::Active()) return true;
  std::string bytes;
  if (plat::readFile(file, bytes) && (bytes == text || holdsTextWithRawCharacters(bytes, text))) return true;
  return readsBack(*this, file, text, false) && writeOrSay(*this, file, text);
}

bool CXResBase::_SaveOwnFile(bool delta, const std::wstring& file, std::string_view text,
                             const XFileFingerprint* print) {
  if (XSaveProbe* probe = XSaveProbe::Active()) {
    probe->Saw(this, delta, file, text);
    return true;
  }
  const XFileFingerprint textPrint = print ? *print : XFileFingerprint::of(text);
  XFileMemory::Kept* kept = m_fileMemory.Of(delta, file);
  // Unchanged since the node read or wrote the file: it stays as it is,
  // whatever it holds now (comments and references the writer would not
  // keep, another program's change, another copy's save); only a file that
  // is gone is written again.
  if (kept && kept->text == textPrint && plat::isRegularFile(file)) {
    _NoteListed(file);
    return true;
  }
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
  // A link another program put in the file's place since, or pointed
  // elsewhere since (the user's own link that leads to another file now),
  // leads to a file the node never read: that file is never written through
  // it, the link itself is replaced.
  const bool becameLink = kept && kept->LinkChangedAt(file);
  const bool written = becameLink || !read || (bytes != text && !holdsTextWithRawCharacters(bytes, text));
  if (written) {
    if (!readsBack(*this, file, text, true)) return false;
    // An edit over what the file holds now, which is not what this node
    // last read or wrote (nor another node's write of the file, which it
    // took): another program's change. (Unchanged, the node only writes a
    // file that is gone back.)
    // A fifo or a device in the file's place is not asked about: no answer
    // lets the write go there, and it says why.
    if (kept && kept->text != textPrint && (becameLink || !read || kept->bytes != XFileFingerprint::of(bytes)) &&
        (read || plat::specialFileKind(file).empty()) && !mayOverwriteChanged(*this, file))
      return false;
    if (!writeOrSay(*this, file, text, becameLink)) return false;
    bytes.assign(text);
  }
  const XFileFingerprint held = XFileFingerprint::of(bytes);
  m_fileMemory.Keep(delta, file, textPrint, held);
  if (written) XSharedFile::TakeWrite(*this, file, held);
  _NoteListed(file);
  return true;
}

bool CXResBase::_WriteOwnFileInPlace(bool delta, std::string_view before, std::string_view after,
                                     const std::function<std::optional<std::string>(std::string_view bytes)>& edit,
                                     const std::wstring& what, const std::wstring& kind, std::string* held) {
  const std::wstring& file = delta ? m_deltaFile : m_baseFile;
  XFileMemory::Kept* kept = m_fileMemory.Of(delta, file);
  std::string bytes;
  std::optional<std::string> edited;
  // Why the file cannot take the edit: a link put in its place (which is
  // never written through), what the reader found there, or bytes that are
  // not the file of its kind.
  std::wstring why;
  if (file.empty()) {
    why = L"it has no file";
  } else if (kept != nullptr && kept->LinkChangedAt(file)) {
    why = L"a link was put in its place since it was read, and it is not written through";
  } else if (!plat::readFile(file, bytes, &why)) {
    if (!why.empty() && why.back() == L'.') why.pop_back();
  } else if (!(edited = edit(bytes))) {
    why = L"it cannot be read as the " + kind + L"'s file";
  }
  if (!edited) {
    OutputMessage(
        VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
        L"[Error]: " + what + L" could not be written into the " + kind + L" file " + file + L": " + why + L".", true);
    return false;
  }
  std::wstring failure;
  if (*edited != bytes && !plat::writeFileAtomic(file, *edited, &failure)) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + file + L" fail! " + failure, true);
    return false;
  }
  if (kept != nullptr) {
    // With no other change, the file holds what the save writes now; with
    // one, it holds none of the texts the save writes until that save.
    kept->text = kept->text == XFileFingerprint::of(before) ? XFileFingerprint::of(after) : XFileFingerprint{};
    // A change another program made since the file was read stays one: the
    // next save that writes over it asks first.
    if (kept->bytes == XFileFingerprint::of(bytes)) kept->bytes = XFileFingerprint::of(*edited);
  }
  if (held != nullptr) *held = std::move(bytes);
  return true;
}

void CXResBase::_NoteListed(const std::wstring& file) {
  if (auto* root = dynamic_cast<CXSolutionRoot*>(GetRoot()); root && !root->NewNodes().Empty())
    root->NewNodes().Listed(*this, file);
}

CXResBase* CXResBase::_ReloadChild(CXResBase*, const XReadTexts*) { return nullptr; }
