/*
 * Assembles a C header or source from the node's children and writes it below the build's base
 * folder. The file name decides the form: a header gets a guard and its children sorted by kind, a
 * source keeps the tree order. WriteFile checks name, folder and code before it touches the
 * target, so a failed check leaves the old file in place. The wpb flag selects a second variant of
 * a source, with another file name and other text from text nodes. Record and element hold only
 * name, path and wrapper flag; a wrapper node is neither written nor cleaned up.
 */
#include "model/setting/xsettingfilenode.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "model/core/xml_holders.h"
#include "model/setting/xsettingdefinenode.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingtextnode.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kFolderUnits = 512;

bool isAsciiLetterOrDigit(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// The first define below the node that gives no code (an unknown format).
const CXSettingNode* findCodelessDefine(const CXSettingNode* node) {
  // Depth first and in child order, so a define inside a conditional block is found too and the
  // first one met is reported.
  for (std::size_t i = 0; i < node->GetChildCount(); ++i) {
    const CXSettingNode* child = node->GetChild(i);
    if (const auto* define = dynamic_cast<const CXSettingDefineNode*>(child))
      if (define->GetFormat() == CXSettingDefineNode::kUnknown) return define;
    if (const CXSettingNode* found = findCodelessDefine(child)) return found;
  }
  return nullptr;
}

}  // namespace

CXSettingFileNode::CXSettingFileNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_FILE, parent, context) {}

// ----- names ------------------------------------------------------------------------------------

std::wstring CXSettingFileNode::WpbFileName(const std::wstring& fileName) {
  // Replaces just the first letter after the last dot: "cfg.c" becomes "cfg.w" and "cfg.cpp"
  // becomes "cfg.wpp". Both "cfg" and "cfg." become "cfg.w".
  const std::size_t dot = fileName.rfind(L'.');
  if (dot == std::wstring::npos) return fileName + L".w";
  std::wstring name = fileName;
  if (dot + 1 < name.size())
    name[dot + 1] = L'w';
  else
    name += L'w';
  return name;
}

bool CXSettingFileNode::IsHeaderName(const std::wstring& fileName) {
  const std::size_t dot = fileName.rfind(L'.');
  // Tests one lower-case letter after the last dot, so "a.hpp" counts as a header and "a.H" does
  // not.
  return dot != std::wstring::npos && dot + 1 < fileName.size() && fileName[dot + 1] == L'h';
}

std::wstring CXSettingFileNode::GuardName(const std::wstring& fileName) {
  const std::size_t dot = fileName.rfind(L'.');
  // The last dot becomes two underscores, and other characters that don't fit an identifier become
  // one: "my-cfg.h" gives __MY_CFG__H__.
  std::wstring guard = L"__";
  for (std::size_t i = 0; i < fileName.size(); ++i) {
    const wchar_t c = fileName[i];
    if (i == dot)
      guard += L"__";
    else if (c >= L'a' && c <= L'z')
      guard += static_cast<wchar_t>(c - L'a' + L'A');
    else
      guard += isAsciiLetterOrDigit(c) || c == L'_' ? c : L'_';
  }
  return guard + L"__";
}

// ----- virtual operations --------------------------------------------------------------------

std::wstring CXSettingFileNode::GetDisplayName() const { return m_fileName; }
// The plain tree call yields the wpb variant; WriteFile calls GenChildrenCode directly to choose.
std::wstring CXSettingFileNode::GenCode(bool flag) { return GenChildrenCode(flag, true); }

std::wstring CXSettingFileNode::GenChildrenCode(bool flag, bool wpb) {
  const bool header = IsHeaderName(m_fileName);
  const std::wstring guard = GuardName(m_fileName);
  std::wstring code;
  if (header) code = L"#ifndef " + guard + L"\r\n#define " + guard + L"\r\n\r\n";
  auto append = [&](CXSettingNode* child) {
    // Text nodes alone need to know the variant, so they are singled out for the call that takes
    // wpb.
    if (auto* text = dynamic_cast<CXSettingTextNode*>(child))
      code += text->GenChildrenCode(flag, wpb);
    else
      code += child->GenCode(flag);
    // A variable declared directly in the file needs its semicolon to compile.
    if (child->GetType() == VKT_SETTING_NODE_DECLARATOR) code += L";";
    code += L"\r\n";
  };
  if (header) {
    // C needs a name declared before its use, so a header puts includes, defines and simple types
    // ahead of structs. Children of one kind keep their tree order.
    static constexpr std::int32_t kOrder[] = {VKT_SETTING_NODE_INCLUDE, VKT_SETTING_NODE_TEXT,
                                              VKT_SETTING_NODE_DEFINE,  VKT_SETTING_NODE_ENUM,
                                              VKT_SETTING_NODE_TYPEDEF, VKT_SETTING_NODE_STRUCT};
    for (std::int32_t kind : kOrder)
      for (std::size_t i = 0; i < GetChildCount(); ++i)
        if (GetChild(i)->GetType() == kind) append(GetChild(i));
    // Second pass for the kinds absent from the table; without it they would be missing from the
    // header.
    for (std::size_t i = 0; i < GetChildCount(); ++i)
      if (std::find(std::begin(kOrder), std::end(kOrder), GetChild(i)->GetType()) == std::end(kOrder))
        append(GetChild(i));
    code += L"\r\n#endif /* " + guard + L" */";
  } else {
    for (std::size_t i = 0; i < GetChildCount(); ++i) append(GetChild(i));
  }
  return code;
}

bool CXSettingFileNode::GetData(void* record) {
  // Passes false for wpb, so the record carries the node's own file name.
  return record && GetFullPath(*static_cast<_VKT_SETTING_FILE_NODEVALUE*>(record), false);
}

bool CXSettingFileNode::SetData(const void* record) {
  if (!record) return false;
  const auto* data = static_cast<const _VKT_SETTING_FILE_NODEVALUE*>(record);
  const std::wstring full = plat::fromField(data->fullPath, 512);
  std::wstring relative;
  const std::wstring base = GetContext() ? plat::fromField(GetContext()->baseFolder, 1024) : std::wstring();
  // The full path is stored relative to the base folder: src\cfg\a.h splits into the path src\cfg
  // and the name a.h. If the conversion fails or the result has no backslash, the old path and
  // name stay, and the call still succeeds.
  if (!full.empty() && commMakeRelativePathW(base, full, relative, 260)) {
    std::wstring stored = plat::toStoredSeparators(relative);
    const std::size_t slash = stored.rfind(L'\\');
    if (slash != std::wstring::npos) {
      m_path = stored.substr(0, slash);
      m_fileName = stored.substr(slash + 1);
    }
  }
  m_wrapper = data->wrapper != 0;
  return true;
}

int CXSettingFileNode::GetDataSize() const { return sizeof(_VKT_SETTING_FILE_NODEVALUE); }

bool CXSettingFileNode::Save(std::string& text, int level) {
  std::string attributes = Attribute("filename", m_fileName) + Attribute("path", m_path);
  if (m_wrapper) attributes += Attribute("wrapper", L"true");
  return SaveElement(text, level, attributes, true);
}

bool CXSettingFileNode::LoadAttributes(XmlNode* element) {
  if (!ReadAttribute(element, L"filename", m_fileName)) {
    LoadFault() = XLacksAttribute(element, L"node", {L"filename"});
    return false;
  }
  ReadAttribute(element, L"path", m_path);
  m_wrapper = ReadFlag(element, L"wrapper");
  // The build writes "<path>/<filename>" below the base folder.
  for (const auto& [name, value, part] :
       {std::tuple{L"filename", &m_fileName, XPathPart::kName}, std::tuple{L"path", &m_path, XPathPart::kBelow}})
    if (!XStaysInFolder(*value, part)) {
      LoadFault() = vkt::wformat(L"Its file node %s: its %s \"%s\" leads out of its folder.", m_fileName,
                                 std::wstring(name), *value);
      return false;
    }
  return true;
}

// ----- paths -------------------------------------------------------------------------------------

bool CXSettingFileNode::_Folder(std::wstring& folder) const {
  // Both a context and a path are required, so a node with an empty path has no folder and
  // WriteFile fails for it.
  if (!GetContext() || m_path.empty()) return false;
  return commMakeAbsolutePathW(plat::fromField(GetContext()->baseFolder, 1024), m_path, folder, kFolderUnits);
}

bool CXSettingFileNode::GetFullPath(_VKT_SETTING_FILE_NODEVALUE& record, bool wpb) const {
  std::wstring full;
  std::wstring folder;
  // When a part is missing or the folder can't be built, the record gets an empty path and the
  // result is still true; callers must look at the text.
  if (!m_path.empty() && !m_fileName.empty() && _Folder(folder))
    full = folder + L"/" + (wpb && !IsHeaderName(m_fileName) ? WpbFileName(m_fileName) : m_fileName);
  plat::copyToField(record.fullPath, 512, full);
  record.wrapper = m_wrapper ? 1 : 0;
  record.reserved = 0;
  return true;
}

bool CXSettingFileNode::GetRelativePath(std::wstring& out) const {
  // An empty path is shown as the current folder, for example .\a.h.
  out = (m_path.empty() ? std::wstring(L".") : m_path) + L"\\" + m_fileName;
  return true;
}

// ----- writing ----------------------------------------------------------------------------------

void CXSettingFileNode::_ReportError(const std::wstring& text) const { PostBuildLine(3, text + L"\r\n"); }

bool CXSettingFileNode::_CheckFileName() const {
  // The name is appended to the folder as it stands, so separators and ".." are refused here. The
  // test is on plain text, so "a..h" is refused as well.
  if (m_fileName.find(L'\\') == std::wstring::npos && m_fileName.find(L'/') == std::wstring::npos &&
      m_fileName.find(L"..") == std::wstring::npos && !m_fileName.empty())
    return true;
  _ReportError(L"Invalid setting file name " + m_fileName);
  return false;
}

bool CXSettingFileNode::WriteFileDefault(_VKT_BUILD_CONTEXT* context) { return WriteFile(context, false); }

bool CXSettingFileNode::WriteFile(_VKT_BUILD_CONTEXT*, bool wpb) {
  // A wrapper counts as done without writing, so it doesn't fail the build.
  if (m_wrapper) return true;
  if (!_CheckFileName()) return false;
  std::wstring folder;
  if (!_Folder(folder)) return false;
  const bool header = IsHeaderName(m_fileName);
  const std::wstring target = folder + L"/" + (wpb && !header ? WpbFileName(m_fileName) : m_fileName);

  // The template receives the node's own name even when the target is the .w variant.
  const std::string head = TemplateHead(header ? L"setting_header.tmp" : L"setting_source.tmp",
                                        header ? "####HEADER_FILE_NAME####" : "####SOURCE_FILE_NAME####", m_fileName);

  // A define or an initializer without code would silently vanish from
  // the C text; a value without code leaves a placeholder that cannot compile.
  const CXSettingNode* codeless = findCodelessDefine(this);
  // Looks at direct children only, whereas the define search above goes through the whole subtree.
  for (std::size_t i = 0; !codeless && i < GetChildCount(); ++i)
    if (auto* initializer = dynamic_cast<CXSettingInitializerNode*>(GetChild(i)))
      if (initializer->_GenInitializerCode().empty()) codeless = initializer;
  if (codeless) {
    _ReportError(L"Generate setting file " + target + L" fail! No code for " + codeless->GetDisplayName());
    return false;
  }
  // Nothing to write when no child gives any text (a header's guard lines
  // alone are no content).
  bool content = false;
  // Stops at the first child with text. GenChildrenCode can't answer this, since it adds guards
  // and line breaks even for empty children.
  for (std::size_t i = 0; !content && i < GetChildCount(); ++i) {
    auto* text = dynamic_cast<CXSettingTextNode*>(GetChild(i));
    content = !(text ? text->GenChildrenCode(true, wpb) : GetChild(i)->GenCode(true)).empty();
  }
  // Fails without posting a message, unlike the checks around it.
  if (!content) return false;
  const std::wstring body = GenChildrenCode(true, wpb);
  // These markers stand in the generated text where a value had no code, so they can be found only
  // after the body is built.
  if (body.find(L"!!! Null code data !!!") != std::wstring::npos ||
      body.find(L"!!! Invalid code data !!!") != std::wstring::npos) {
    _ReportError(L"Generate setting file " + target + L" fail! No code for a value of " + m_fileName);
    return false;
  }
  std::string bytes = head;
  if (!bytes.empty()) bytes += "\r\n";
  // The body is converted to UTF-8 and joined to the template's bytes; an empty template adds no
  // blank line on top.
  bytes += plat::toUtf8(body) + "\r\n";

  // Made only after the checks have passed, so a node that can't be generated creates no folder.
  commCreateDirectoryW(folder + L"/");
  bool written = false;
  if (!plat::writeFileIfChanged(target, bytes, &written)) {
    _ReportError(L"Write file " + target + L" fail!");
    return false;
  }
  // Success alone doesn't mean the file was rewritten; the message is posted only when the flag
  // reports a real write.
  if (written) PostBuildLine(2, L"Generate setting file " + target + L"\r\n");
  return true;
}

bool CXSettingFileNode::DeleteBackup(_VKT_BUILD_CONTEXT*) {
  if (m_wrapper) return true;
  if (!_CheckFileName()) return false;
  std::wstring folder;
  if (!_Folder(folder)) return false;
  // The suffix goes after the full name, so a.h has the backup a.h.bk.
  const std::wstring backup = folder + L"/" + m_fileName + L".bk";
  // A missing backup is no failure: true is returned once name and folder are usable.
  if (plat::exists(backup)) plat::removeFile(backup);
  return true;
}
