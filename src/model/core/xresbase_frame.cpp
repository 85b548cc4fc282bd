// CXResBase: what every model file writer shares (the first line, the empty
// comment and header parts, the hook sections and their reader, the
// unchanged-file test) and single values of VKT.INI. The saves themselves
// are in xresbase_save.cpp.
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

// The order must match the values of Hook, because the writer and the reader both cast the array
// index to that type. The strings are also the element names in model files, so changing one makes
// existing sections unreadable.
const wchar_t* const kHookSection[4] = {L"preload", L"postload", L"prebuild", L"postbuild"};

}  // namespace

// Expects raw text and escapes it in a single pass: "a<b" becomes "a&lt;b", while text that is
// already escaped, such as "&lt;", would become "&amp;lt;".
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
  // The ASCII conversion comes last, so nothing it produces goes through the ampersand escape
  // above.
  return XmlDom_toAsciiText(escaped);
}

// Adds the double quote to what ToModelText escapes. Apostrophes stay plain, so the result belongs
// between double quotes only.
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

// The declared encoding has to agree with the body, which is why element text goes through
// ToModelText.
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

// From here to _ImportDelta, the CXResBase versions just report failure, leaving their arguments
// unread and setting no build error text.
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

// Stores and logs the text, then returns the failure code, so a caller can report and leave in one
// return statement.
VKT_RESULT CXResBase::_BuildError(const wchar_t* function, const std::wstring& text) {
  SetBuildErrorText(text.c_str());
  VKT_LOG(VKT_LOG_DEBUG, function, L"%s", text);
  return VKT_ERR_UNSUCCESSFUL;
}

// Tells the two file forms apart by the xdelta element under the root, the marker that
// _AppendDataHead writes. An unreadable file or a wrong root element gives VKT_ERR_LOAD_FILE and
// leaves kept unchanged.
VKT_RESULT CXResBase::_ProbeDeltaForm(const std::wstring& file, const std::wstring& root, XmlDoc** kept) {
  XmlDocHolder doc;
  doc.doc = _LoadProbeDocument(file);
  if (!doc.doc || !_CheckRootElement(doc.doc, file, root)) return VKT_ERR_LOAD_FILE;
  const VKT_RESULT form = XmlHasNode(doc.doc, L"/" + root + L"/xdelta") ? VKT_SUCCESS_NO : VKT_SUCCESS_YES;
  // The swap hands the document to the caller and puts the caller's old pointer into the holder,
  // so *kept must be initialised before the call.
  if (kept) std::swap(*kept, doc.doc);
  return form;
}

// Leaves the root element open; the caller has to append its closing tag.
void CXResBase::_AppendStandardHead(std::string& text, const std::string& root) {
  _AppendThe1stLine(text);
  _AppendComment(text);
  text += "<" + root + ">\r\n<xheader>\r\n";
  _AppendHeader_StandardContent(text);
  text += "</xheader>\r\n";
}

// Leaves both xdata and the root open, to be closed in that order after the content.
void CXResBase::_AppendDataHead(std::string& text, const std::string& root, bool delta) {
  _AppendStandardHead(text, root);
  if (delta) text += "<xdelta>\r\n</xdelta>\r\n";
  text += "<xdata>\r\n";
}

// Writes all four sections even when their texts are empty, taking the raw stored commands so that
// relative paths stay relative in the file. For index 2 this is the prebuild section, with the
// command from slot 4 and the arguments from slot 5 of the current side.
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
  // Hook texts exist for the base and delta sides only; any other kind is a successful no-op.
  if (kind != Side::Base && kind != Side::Delta) return true;
  auto* root = reinterpret_cast<XmlNode*>(doc);
  for (int h = 0; h < 4; ++h) {
    const Hook hook = static_cast<Hook>(h);
    const std::wstring section = kHookSection[h];
    std::wstring command;
    // A missing element clears the stored command, so a load replaces the old settings and does
    // not merge with them. A null document clears all four hooks of this side.
    if (!doc || !XmlDom_getNodeText(root, prefix + L"//" + section + L"//cmd", command)) command.clear();
    // The text is kept as stored in the file (relative to the file's folder).
    SetRawHookCommand(hook, kind, command);
    if (!command.empty()) {
      std::wstring checked;
      // The absolute path serves the existence check and the message only. When it cannot be
      // built, the stored text itself is checked.
      if (!commMakeAbsolutePathW(GetContextFolder(GetCurrentKind()), command, checked, kCommPathChars))
        checked = command;
      if (!commIsFileExistW(checked)) {
        OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                      plat::cutUtf16(vkt::wformat(L": File %s not exists.\r\n", checked), 16383), true);
        // Leaving here keeps the command just stored, but this hook's arguments and all later
        // hooks still hold their earlier values.
        if (Client_isStopOnError()) return false;
      }
    }
    std::wstring args;
    if (!doc || !XmlDom_getNodeText(root, prefix + L"//" + section + L"//args", args)) args.clear();
    SetRawHookArgs(hook, kind, args);
  }
  return true;
}

// Answers true whenever equality cannot be shown: no path, no size, or a failed read. A needless
// save is the worst result of such a doubt.
bool CXResBase::_IsFileChanged(std::string_view text) const {
  const std::wstring& file = GetFilePath(Side::Active);
  if (file.empty()) return true;
  const auto size = plat::fileSize(file);
  // The size test spares reading the file: 120 bytes of new text against 118 on disk is already a
  // change. The text must be in its final encoding with its final line ends, since bytes are
  // compared.
  if (!size || *size != text.size()) return true;
  std::string bytes;
  if (!plat::readFile(file, bytes)) return true;
  return bytes != text;
}

// A missing file, a missing key and an empty value all fail alike and leave out untouched, so a
// default placed there beforehand survives.
VKT_RESULT CXResBase::ReadIniValue(const wchar_t* file, const std::wstring& section, const std::wstring& key,
                                   std::wstring& out) {
  // Only a null file selects VKT.INI.
  const std::wstring path = file ? std::wstring(file) : vkt::vktIniPath();
  if (!plat::exists(path)) return VKT_ERR_UNSUCCESSFUL;
  std::wstring value;
  std::uint32_t size = 260;
  if (!Ini_getString(path, section, key, value, &size) || value.empty()) return VKT_ERR_UNSUCCESSFUL;
  out = value;
  return VKT_SUCCESS;
}

// Unlike ReadIniValue, this does not require the file to exist beforehand. An empty value written
// here is reported as a failure when read back.
VKT_RESULT CXResBase::WriteIniValue(const wchar_t* file, const std::wstring& section, const std::wstring& key,
                                    const std::wstring& value) {
  const std::wstring path = file ? std::wstring(file) : vkt::vktIniPath();
  return Ini_setString(path, section, key, value) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}
