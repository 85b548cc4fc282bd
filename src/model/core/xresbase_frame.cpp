// CXResBase: what every model file writer shares (the first line, the empty
// comment and header parts, the hook sections and their reader, the
// unchanged-file test and the write) and single values of VKT.INI.
#include <algorithm>
#include <iterator>
#include <set>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

thread_local CXResBase::SaveProbe* t_saveProbe = nullptr;

// The most markup paths one warning lists; the rest are counted.
constexpr std::size_t kMarkupPathsNamed = 8;

const wchar_t* const kHookSection[4] = {L"preload", L"postload", L"prebuild", L"postbuild"};

// True when the file already holds `text` in the form older versions wrote:
// raw UTF-8 or Windows-1252 bytes where the writer puts "&#N;" references.
// Both read as the same characters, so a save that changes nothing leaves
// such a file as it is.
bool holdsTextWithRawCharacters(const std::wstring& file, std::string_view text) {
  if (text.find("&#") == std::string_view::npos) return false;
  const auto size = plat::fileSize(file);
  // The references are longer than the raw bytes they stand for.
  if (!size || *size >= text.size()) return false;
  std::string bytes;
  if (!plat::readFile(file, bytes)) return false;
  bool high = false;
  for (char c : bytes) high = high || static_cast<unsigned char>(c) >= 0x80;
  return high && XmlDom_toAsciiText(plat::fromNarrow(bytes)) == text;
}

}  // namespace

std::string CXResBase::ToModelText(std::wstring_view text) {
  // Only what element content needs is escaped, so files written by earlier
  // versions with plain apostrophes and quotes keep their bytes.
  std::wstring escaped;
  escaped.reserve(text.size());
  for (wchar_t c : text) {
    switch (c) {
      case L'&': escaped += L"&amp;"; break;
      case L'<': escaped += L"&lt;"; break;
      case L'>': escaped += L"&gt;"; break;
      default: escaped += c;
    }
  }
  return XmlDom_toAsciiText(escaped);
}

std::string CXResBase::ToModelAttribute(std::wstring_view text) {
  std::string quoted;
  for (char c : ToModelText(text)) {
    if (c == '"')
      quoted += "&quot;";
    else
      quoted += c;
  }
  return quoted;
}

VKT_RESULT CXResBase::_AppendThe1stLine(std::string& text) {
  text += "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n";
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_AppendThe1stLineW(std::wstring& text) {
  text += L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n";
  return VKT_SUCCESS;
}

// Model files carry no comment block and an empty header, so a file's bytes
// depend on the node's content only and an unchanged node is never rewritten.
VKT_RESULT CXResBase::_AppendComment(std::string&) { return VKT_SUCCESS; }
VKT_RESULT CXResBase::_AppendCommentW(std::wstring&) { return VKT_SUCCESS; }
VKT_RESULT CXResBase::_AppendHeader_StandardContent(std::string&) { return VKT_SUCCESS; }
VKT_RESULT CXResBase::_AppendHeader_StandardContentW(std::wstring&) { return VKT_SUCCESS; }

VKT_RESULT CXResBase::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::CleanCus(_VKT_BUILD_CONTEXT*) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::_LoadBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::_LoadDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::_SaveBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::_SaveDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::ExportBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::ExportTW3Delta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::Import(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::_ImportBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::_ImportDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

VKT_RESULT CXResBase::_BuildError(const wchar_t* function, const std::wstring& text) {
  SetBuildErrorText(text.c_str());
  VKT_LOG(VKT_LOG_DEBUG, function, L"%s", text);
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXResBase::_ProbeDeltaForm(const std::wstring& file, const std::wstring& root, XmlDoc** kept) {
  XmlDocHolder doc;
  doc.doc = _LoadProbeDocument(file);
  if (!doc.doc || !_CheckRootElement(doc.doc, file, root)) return VKT_ERR_LOAD_FILE;
  const VKT_RESULT form = XmlHasNode(doc.doc, L"/" + root + L"/xdelta") ? VKT_SUCCESS_NO : VKT_SUCCESS_YES;
  if (kept) std::swap(*kept, doc.doc);
  return form;
}

void CXResBase::_AppendStandardHead(std::string& text, const std::string& root) {
  _AppendThe1stLine(text);
  _AppendComment(text);
  text += "<" + root + ">\r\n<xheader>\r\n";
  _AppendHeader_StandardContent(text);
  text += "</xheader>\r\n";
}

void CXResBase::_AppendDataHead(std::string& text, const std::string& root, bool delta) {
  _AppendStandardHead(text, root);
  if (delta) text += "<xdelta>\r\n</xdelta>\r\n";
  text += "<xdata>\r\n";
}

VKT_RESULT CXResBase::_AppendHookContent(std::string& text) {
  const Side kind = GetCurrentKind();
  for (int h = 0; h < 4; ++h) {
    const std::string section = plat::toUtf8(kHookSection[h]);
    text += "\t<" + section + ">\r\n";
    text += "\t\t<cmd>" + ToModelText(GetRawHookCommand(static_cast<Hook>(h), kind)) + "</cmd>\r\n";
    text += "\t\t<args>" + ToModelText(GetRawHookArgs(static_cast<Hook>(h), kind)) + "</args>\r\n";
    text += "\t</" + section + ">\r\n";
  }
  return VKT_SUCCESS;
}

bool CXResBase::_LoadHookContent(XmlDoc* doc, const std::wstring& prefix, Side kind) {
  if (kind != Side::Base && kind != Side::Delta) return true;
  auto* root = reinterpret_cast<XmlNode*>(doc);
  for (int h = 0; h < 4; ++h) {
    const Hook hook = static_cast<Hook>(h);
    const std::wstring section = kHookSection[h];
    std::wstring command;
    if (!doc || !XmlDom_getNodeText(root, prefix + L"//" + section + L"//cmd", command)) command.clear();
    // The text is kept as stored in the file (relative to the file's folder).
    SetRawHookCommand(hook, kind, command);
    if (!command.empty()) {
      std::wstring checked;
      if (!commMakeAbsolutePathW(GetContextFolder(GetCurrentKind()), command, checked, kCommPathChars))
        checked = command;
      if (!commIsFileExistW(checked)) {
        OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                      plat::cutUtf16(vkt::wformat(L": File %s not exists.\r\n", checked), 16383), true);
        if (Client_isStopOnError()) return false;
      }
    }
    std::wstring args;
    if (!doc || !XmlDom_getNodeText(root, prefix + L"//" + section + L"//args", args)) args.clear();
    SetRawHookArgs(hook, kind, args);
  }
  return true;
}

bool CXResBase::_IsFileChanged(std::string_view text) const {
  const std::wstring& file = GetFilePath(Side::Active);
  if (file.empty()) return true;
  const auto size = plat::fileSize(file);
  if (!size || *size != text.size()) return true;
  std::string bytes;
  if (!plat::readFile(file, bytes)) return true;
  return bytes != text;
}

bool CXResBase::_WriteFile(const std::wstring& file, std::string_view text, bool /*overwrite*/) {
  // Written outside _SaveFileText: what the node kept of that file is no
  // longer known to be there (_SaveFileText keeps its text after this).
  for (std::optional<KeptFileText>& kept : m_keptFileText)
    if (kept && plat::isSamePath(kept->file, file)) kept.reset();
  // Whole-file replacement through a temporary file; bytes already on disk
  // (or their older form) are left alone so the file keeps its modification time.
  if (holdsTextWithRawCharacters(file, text)) return true;
  if (SaveProbe* probe = SaveProbe::Active()) {
    probe->Compare(this, file, text);
    return true;
  }
  if (!plat::writeFileIfChanged(file, text)) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + file + L" fail!", true);
    return false;
  }
  return true;
}

CXResBase::SaveProbe::SaveProbe() : m_outer(t_saveProbe) { t_saveProbe = this; }
CXResBase::SaveProbe::~SaveProbe() { t_saveProbe = m_outer; }
CXResBase::SaveProbe* CXResBase::SaveProbe::Active() { return t_saveProbe; }

void CXResBase::SaveProbe::Compare(CXResBase* node, const std::wstring& file, std::string_view text) {
  // A file that several nodes save (a customer project's item without a
  // customize file saves its base file) is compared and named once, for
  // the first of them.
  if (!m_compared.insert(file).second) return;
  std::vector<std::string> lost = MarkupNotKept(file, text);
  if (!lost.empty()) m_lost[file] = {node, std::move(lost)};
}

std::vector<std::string> CXResBase::MarkupNotKept(const std::wstring& file, std::string_view text) {
  std::string bytes;
  if (!plat::readFile(file, bytes) || bytes == text) return {};
  XmlDocHolder read, written;
  read.doc = XmlDom_loadMemory(bytes, 1, nullptr);
  written.doc = XmlDom_loadMemory(text, 1, nullptr);
  if (!read.doc || !written.doc) return {};
  std::set<std::string> held, kept;
  XmlDom_collectMarkupPaths(read.doc, held);
  XmlDom_collectMarkupPaths(written.doc, kept);
  std::vector<std::string> lost;
  std::set_difference(held.begin(), held.end(), kept.begin(), kept.end(), std::back_inserter(lost));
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
    SaveProbe probe;
    saveAll();
    lost = probe.Take();
  }
  for (const auto& [file, found] : lost) found.node->_PostMarkupNotKept(file, found.paths);
}

VKT_RESULT CXResBase::ReadIniValue(const wchar_t* file, const std::wstring& section, const std::wstring& key,
                                   std::wstring& out) {
  const std::wstring path = file ? std::wstring(file) : vkt::vktIniPath();
  if (!plat::exists(path)) return VKT_ERR_UNSUCCESSFUL;
  std::wstring value;
  std::uint32_t size = 260;
  if (!Ini_getString(path, section, key, value, &size) || value.empty()) return VKT_ERR_UNSUCCESSFUL;
  out = value;
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::WriteIniValue(const wchar_t* file, const std::wstring& section, const std::wstring& key,
                                    const std::wstring& value) {
  const std::wstring path = file ? std::wstring(file) : vkt::vktIniPath();
  return Ini_setString(path, section, key, value) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}
