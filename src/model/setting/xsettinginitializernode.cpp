/*
 * Turns one initialised variable into C text and, when the mapping fields are filled in, into a
 * mapping table and a header holding the matching enum. GenCode joins the initializer and the
 * table, while GenMappingHeaderFile runs on its own and writes to disk. Both mapping outputs find
 * the struct by its type name and read the IDs from its declarators, so rows and enum entries have
 * one source. GetData and SetData convert the header location between a full path and the stored
 * relative folder and file; edits of values go to CXSettingValueNode.
 */
#include "model/setting/xsettinginitializernode.h"

#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingdeclaratornode.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Empty for a node that is no declarator, and for null too, because dynamic_cast of a null pointer
// yields null.
std::wstring conditionOf(const CXSettingNode* node) {
  const auto* declarator = dynamic_cast<const CXSettingDeclaratorNode*>(node);
  return declarator ? declarator->GetCompileCondition() : std::wstring();
}

// The mapping id of a declarator (its "mappingid").
std::wstring mappingIdOf(CXSettingNode* declarator) {
  // The record starts zeroed and the result of GetData is not looked at: if nothing is filled in,
  // the id is empty, which both callers take as "not mapped".
  auto record = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
  *record = {};
  declarator->GetData(record.get());
  return plat::fromField(record->mappingId, 260);
}

CXSettingNode* dataType(const std::wstring& name) {
  const ISettingLookup* lookup = XSettingLookup();
  return lookup ? lookup->GetDataTypeNode(name) : nullptr;
}

}  // namespace

CXSettingInitializerNode::CXSettingInitializerNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingFieldNode(VKT_SETTING_NODE_INITIALIZER, _Shape(), parent, context) {}

std::wstring CXSettingInitializerNode::GetDisplayName() const { return m_type + L" " + m_name; }

CXSettingNode* CXSettingInitializerNode::GetValueByName(const std::wstring& name) const {
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* child = GetChild(i);
    if (child && child->GetType() == VKT_SETTING_NODE_VALUE && child->GetDisplayName() == name) return child;
  }
  return nullptr;
}

bool CXSettingInitializerNode::GetDeclaratorValues(std::uint32_t declarator, std::vector<CXSettingNode*>& list) const {
  CXSettingValueNode::CollectDeclaratorValues(this, declarator, false, list);
  return true;
}

bool CXSettingInitializerNode::MoveValue(std::uint32_t moved, std::uint32_t target) {
  return CXSettingValueNode::MoveChildValue(this, moved, target);
}

bool CXSettingInitializerNode::ReplaceValueText(const std::wstring& oldText, const std::wstring& newText) {
  return CXSettingValueNode::ReplaceInChildren(this, oldText, newText, false);
}

// ----- records -------------------------------------------------------------------------------------

bool CXSettingInitializerNode::GetData(void* record) {
  if (!CXSettingFieldNode::GetData(record)) return false;
  auto* data = static_cast<VKT_SETTING_INITIALIZER_DATA*>(record);
  std::wstring output;
  std::wstring folder;
  // The output stays empty when half of the location is missing or the folder cannot be resolved,
  // so the record never carries a partial path.
  if (!m_mappingPath.empty() && !m_mappingFile.empty() && GetContext() &&
      commMakeAbsolutePathW(plat::fromField(GetContext()->baseFolder, 1024), m_mappingPath, folder, 260))
    output = folder + L"/" + m_mappingFile;
  plat::copyToField(data->outputFile, 512, output);
  data->constFlag = m_const ? 1 : 0;
  data->pointerFlag = m_pointer ? 1 : 0;
  data->spareFlag = m_spare ? 1 : 0;
  return true;
}

bool CXSettingInitializerNode::SetData(const void* record) {
  if (!CXSettingFieldNode::SetData(record)) return false;
  const auto* data = static_cast<const VKT_SETTING_INITIALIZER_DATA*>(record);
  const std::wstring output = plat::fromField(data->outputFile, 512);
  std::wstring relative;
  // An empty path, or one that cannot be made relative, leaves the stored folder and file as they
  // were instead of clearing them.
  if (!output.empty() && GetContext() &&
      commMakeRelativePathW(plat::fromField(GetContext()->baseFolder, 1024), output, relative, 260)) {
    const std::wstring stored = plat::toStoredSeparators(relative);
    // "cfg\map.h" is split into "cfg" and "map.h". Without a backslash both old parts stay, yet
    // the flags below are still taken over.
    const std::size_t slash = stored.rfind(L'\\');
    if (slash != std::wstring::npos) {
      m_mappingPath = stored.substr(0, slash);
      m_mappingFile = stored.substr(slash + 1);
    }
  }
  m_const = data->constFlag != 0;
  m_pointer = data->pointerFlag != 0;
  m_spare = data->spareFlag != 0;
  return true;
}

// ----- code ----------------------------------------------------------------------------------------

std::wstring CXSettingInitializerNode::GenCode(bool) {
  std::wstring code = _GenInitializerCode();
  const std::wstring table = _GenMappingTableCode();
  if (!table.empty()) code += L"\r\n" + table;
  return code;
}

std::wstring CXSettingInitializerNode::_GenInitializerCode() {
  std::wstring code = (m_const ? L"const " : L"") + m_type + L" " + m_name + L" = \r\n{\r\n";
  const std::size_t count = GetChildCount();
  for (std::size_t i = 0; i < count; ++i) {
    CXSettingNode* child = GetChild(i);
    std::wstring condition;
    if (auto* value = dynamic_cast<CXSettingValueNode*>(child)) condition = conditionOf(value->GetDeclarator());
    // The guard encloses the comma as well as the value, so compiling a member out takes its
    // separator along. A comma left before the closing brace is valid C.
    AppendGuardOpen(code, condition);
    const std::wstring text = child->GenCode(false);
    // One child without text discards the whole initializer; skipping it would shift the values
    // after it onto the wrong members.
    if (text.empty()) return {};
    code += text;
    if (i + 1 < count) {
      // A comma after a block would remain when the block is compiled out, so blocks get only the
      // line break.
      const bool block = child->GetType() == VKT_SETTING_NODE_IFDEF || child->GetType() == VKT_SETTING_NODE_IFNDEF;
      if (!block) code += L",";
      code += L"\r\n";
    }
    AppendGuardClose(code, condition);
  }
  return code + L"\r\n};";
}

std::wstring CXSettingInitializerNode::_GenMappingTableCode() {
  CXSettingNode* type = dataType(m_type);
  if (!type || m_mappingType.empty() || m_mappingName.empty() || m_mappingStart.empty() || m_mappingEnd.empty())
    return {};
  // Values and members are paired by index below. Equal counts keep GetChild(i) on the type within
  // range; unequal ones give no table.
  if (type->GetChildCount() != GetChildCount()) return {};
  std::wstring code = m_mappingType + L" " + m_mappingName + L"[] = \r\n{ \r\nCFGSRVTABLE_EMPTYITEM(" + m_mappingStart +
                      L"), \r\n";
  auto row = [&](CXSettingNode* declarator, CXSettingNode* value) -> bool {
    // Only a name mismatch returns false, and that drops the whole table. A member without a
    // mapping id just gets no row.
    if (value->GetDisplayName() != declarator->GetText(Text::kName)) return false;
    const std::wstring id = mappingIdOf(declarator);
    if (id.empty()) return true;
    const std::wstring condition = conditionOf(declarator);
    AppendGuardOpen(code, condition);
    // With macro MAP, id ID_A and member a the row reads "MAP(ID_A, a), ".
    code += m_mappingMacro + L"(" + id + L", " + declarator->GetText(Text::kName) + L"), \r\n";
    AppendGuardClose(code, condition);
    return true;
  };
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* value = GetChild(i);
    CXSettingNode* member = type->GetChild(i);
    if (member->GetType() != VKT_SETTING_NODE_DECLARATOR) continue;
    if (value->GetType() == VKT_SETTING_NODE_VALUE) {
      if (!row(member, value)) return {};
    } else if (value->GetType() == VKT_SETTING_NODE_IFDEF) {
      // The block takes up one position, so each value in it has to carry the name of the member
      // at that same index.
      for (std::size_t k = 0; k < value->GetChildCount(); ++k)
        if (value->GetChild(k)->GetType() == VKT_SETTING_NODE_VALUE && !row(member, value->GetChild(k))) return {};
    }
  }
  return code + L"CFGSRVTABLE_EMPTYITEM(" + m_mappingEnd + L")\r\n};";
}

bool CXSettingInitializerNode::GenMappingHeaderFile() {
  CXSettingNode* type = dataType(m_type);
  if (!type) return false;
  if (m_mappingPath.empty() || m_mappingFile.empty()) return true;
  std::wstring folder;
  if (!GetContext() ||
      !commMakeAbsolutePathW(plat::fromField(GetContext()->baseFolder, 1024), m_mappingPath, folder, 512))
    return false;
  const std::wstring target = folder + L"/" + m_mappingFile;

  const std::string head = TemplateHead(L"setting_header.tmp", "####HEADER_FILE_NAME####", m_mappingFile);

  std::wstring guard;
  // The first dot is tested and replaced: "cfg_map.h" has it at 7, and the guard becomes
  // "__CFG_MAP_H__".
  const std::size_t dot = m_mappingFile.find(L'.');
  if (dot != std::wstring::npos && dot + 1 < m_mappingFile.size() && m_mappingFile[dot + 1] == L'h') {
    guard = L"__" + m_mappingFile;
    // The two leading underscores move each character by two places, hence 2 + dot.
    guard[2 + dot] = L'_';
    guard += L"__";
    for (wchar_t& c : guard)
      if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  std::wstring body;
  if (!guard.empty()) body = L"#ifndef " + guard + L"\r\n#define " + guard + L"\r\n\r\n";
  body += L"#include \"mmi_cfgsrv_common_table.h\"\r\n\r\nenum\r\n{\r\n" + m_mappingStart;
  // The start tag sets the base of the IDs: a start of 100 gives the first compiled entry 101.
  // Without it C numbers the tag 0.
  if (type->GetType() == VKT_SETTING_NODE_STRUCT && !type->GetText(Text::kMappingIdStart).empty())
    body += L"=" + type->GetText(Text::kMappingIdStart);
  body += L", \r\n";
  for (std::size_t i = 0; i < type->GetChildCount(); ++i) {
    CXSettingNode* member = type->GetChild(i);
    if (!member) return false;
    if (member->GetType() != VKT_SETTING_NODE_DECLARATOR) continue;
    const std::wstring id = mappingIdOf(member);
    if (id.empty()) continue;
    const std::wstring condition = conditionOf(member);
    // The condition is the one that guards the table row in _GenMappingTableCode, so an ID is
    // declared wherever its row is compiled.
    AppendGuardOpen(body, condition);
    body += id + L", \r\n";
    AppendGuardClose(body, condition);
  }
  body += m_mappingEnd + L"\r\n};\r\n";
  if (!guard.empty()) body += L"\r\n#endif /* " + guard + L" */";

  std::string content = head;
  if (!content.empty()) content += "\r\n";
  content += plat::toUtf8(body) + "\r\n";
  // The folder is not created: a mapping header goes where its project keeps it.
  if (!plat::isDirectory(folder)) return false;
  bool written = false;
  if (!plat::writeFileIfChanged(target, content, &written)) return false;
  // Posted only when the file was really written, so a build with the same content stays quiet.
  if (written) PostBuildLine(2, L"Generate setting file " + target + L".\r\n");
  return true;
}
