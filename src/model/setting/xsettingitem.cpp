// CXSettingItem: the item file, its ranges and its tree.
#include "model/setting/xsettingitem.h"

#include <functional>
#include <optional>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xml_holders.h"
#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingbinding.h"
#include "model/setting/xsettingcate.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/fs.h"
#include "model/setting/xsettingstatement.h"
#include "model/solution/xcategory_factory.h"
#include "platform/text.h"

namespace {

// Applied on load and on save alike, so a range text has the same length limit in memory and in
// the file.
constexpr std::size_t kRangeUnits = 31;

}  // namespace

CXSettingItem::CXSettingItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* context, CXSettingCate* category)
    : CXSettingFileSlots(VKT_LEVEL_ITEM, VKT_CATE_SETTING, fullName, context, 0), m_category(category) {}

// Frees the tree while the item's other members and its base still exist, whatever the order in
// which the members are declared.
CXSettingItem::~CXSettingItem() { m_tree.reset(); }

// ----- load ----------------------------------------------------------------------------------------

void CXSettingItem::_LoadRangeList(XmlNode* document) {
  XmlListHolder ranges;
  long count = 0;
  // A failed selection returns before the clear, so ranges held already remain.
  if (!XmlDom_selectNodesQuiet(document, L"/xsetting/xdata/wpb/range_list/range", &ranges.list, &count)) return;
  m_ranges.clear();
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder range;
    if (!XmlDom_getListItem(ranges.list, i, &range.node) || !range.node) break;
    std::wstring start, end;
    // A range without both ends ends the list; the ranges before it stay.
    if (!XmlDom_getAttribute(range.node, L"start", start) || !XmlDom_getAttribute(range.node, L"end", end)) break;
    m_ranges.emplace_back(plat::cutUtf16(start, kRangeUnits), plat::cutUtf16(end, kRangeUnits));
  }
}

VKT_RESULT CXSettingItem::Load(const std::wstring& file) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXSettingItem::Load()", L"Load %ws", file);
  // The progress message doubles as the cancel point: a cancel is passed on before the file is
  // read.
  if (OutputMessage(VKT_MSG_LOAD, 0, file, false) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  XmlDocHolder document;
  std::wstring reason;
  document.doc = XLoadModelFile(file, 1, &reason, ReadTexts());
  if (!document.doc) {
    const std::wstring text = plat::cutUtf16(vkt::wformat(L"[Error] Load item file %s fail!\r\n%s", file, reason), 16383);
    // The error message can be answered with a cancel as well, and that result takes precedence
    // over the plain failure.
    return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, text, false) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL
                                                                                             : VKT_ERR_UNSUCCESSFUL;
  }
  if (!_CheckRootElement(document.doc, file, XCateRootOf(GetCateType(), XCateFile::Item))) return VKT_ERR_UNSUCCESSFUL;
  // Load itself sets no member before this point, so an unreadable file or a wrong root leaves the
  // former ranges and tree in place. A failure further down comes after the base file and the
  // ranges have changed.
  SetBaseFile(plat::cutUtf16(file, kFileUnits));
  XmlNode* top = reinterpret_cast<XmlNode*>(document.doc);
  _LoadRangeList(top);

  m_tree = std::make_unique<CXSettingTree>(m_parentContext);
  XmlNodeHolder nodeList;
  if (!XmlDom_selectNode(top, L"/xsetting/xdata/node_list", &nodeList.node) || !nodeList.node)
    return _ItemFileFault(file, L"It has no <node_list>.");
  if (!m_tree->Load(nodeList.node)) {
    // A partly loaded tree is dropped, so that saving, building and lookups meet their null checks
    // instead of working on incomplete nodes.
    m_tree.reset();
    // The fault text is static and not tied to the tree, so it can still be read after the reset.
    // An empty one means there is no detail to report.
    const std::wstring fault = CXSettingNode::LoadFault();
    return fault.empty() ? VKT_ERR_UNSUCCESSFUL : _ItemFileFault(file, fault);
  }
  SetDisplayName(GetName());
  return VKT_SUCCESS;
}

// ----- save ----------------------------------------------------------------------------------------

bool CXSettingItem::_BuildFileText(std::string& text) {
  if (!m_tree) return false;
  // Collected in a local string and moved out only at the end; when the tree fails to save, the
  // caller's text stays untouched.
  std::string out = "<xsetting>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<wpb>\r\n\t<range_list>\r\n";
  for (const Range& range : m_ranges) {
    out += "\t\t<range";
    out += CXSettingNode::Attribute("start", plat::cutUtf16(range.first, kRangeUnits));
    out += CXSettingNode::Attribute("end", plat::cutUtf16(range.second, kRangeUnits));
    out += "/>\r\n";
  }
  out += "\t</range_list>\r\n</wpb>\r\n<node_list>\r\n";
  if (!m_tree->Save(out, 0)) return false;
  out += "\r\n</node_list>\r\n</xdata>\r\n</xsetting>";
  text = std::move(out);
  return true;
}

// The name passed in is ignored: the item goes back to the file it was loaded from.
VKT_RESULT CXSettingItem::Save(const wchar_t*) { return _SaveActive(m_baseFile, {}); }

VKT_RESULT CXSettingItem::_SaveActive(const std::wstring& file, const std::wstring&) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, false) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  std::string text;
  // The complete text exists before anything is written, so a tree that cannot be saved leaves the
  // file on disk as it was.
  if (!_BuildFileText(text) || file.empty()) return VKT_ERR_UNSUCCESSFUL;
  return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- slots ----------------------------------------------------------------------------------------

VKT_RESULT CXSettingItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  if (!m_tree) return VKT_ERR_UNSUCCESSFUL;
  // Runs before any output: a value that does not fit stops the build while the mapping header and
  // the generated files are still untouched.
  if (const VKT_RESULT refused = _RefuseValueOutsideItsType(); refused != VKT_SUCCESS) return refused;
  // When the id leads to no initializer the cast gives null, and the header step is skipped
  // without an error.
  if (auto* main = dynamic_cast<CXSettingInitializerNode*>(m_tree->GetNode(m_tree->GetMainInitializerId())))
    if (!main->GenMappingHeaderFile()) return VKT_ERR_UNSUCCESSFUL;
  return m_tree->GenFiles(context, false) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXSettingItem::_RefuseValueOutsideItsType() {
  std::optional<CXSettingValueNode::OutOfRange> found;
  // Each top value answers for the values below it.
  std::function<bool(CXSettingNode*)> walk = [&](CXSettingNode* node) {
    if (!node) return false;
    if (auto* value = dynamic_cast<CXSettingValueNode*>(node)) {
      // The first misfit ends the walk, so one build posts one error even when several values do
      // not fit. The message below may read the result unchecked, since the walk returns true only
      // when it is set.
      found = value->FindValueOutsideItsType();
      return found.has_value();
    }
    for (std::size_t i = 0; i < node->GetChildCount(); ++i)
      if (walk(node->GetChild(i))) return true;
    return false;
  };
  if (!m_tree || !walk(m_tree->GetRoot())) return VKT_SUCCESS;
  return _PostBuildError(vkt::wformat(
      L"[Error]: [%s]: The value %s of %s does not fit its type %s; the setting item is not built.\r\n", GetName(),
      found->value, found->field, found->type));
}

VKT_RESULT CXSettingItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (m_tree) m_tree->DeleteBackups(context);
  // Backups are handled even without a context, but the item's own outputs can only be located
  // through one.
  if (!context) return VKT_SUCCESS;
  const std::wstring out = plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512));
  // An empty folder has to stop here; the stem would otherwise begin with "/" and name files in
  // the root of the file system.
  if (out.empty()) return VKT_SUCCESS;
  const std::wstring stem = out + L"/" + GetName();
  // Item "cfg" loses cfg.rai, cfg.wpb and cfg.wpb.bak. The results are not checked, so a file that
  // cannot be removed does not fail the clean.
  for (const wchar_t* extension : {L".rai", L".wpb", L".wpb.bak"}) plat::removeFile(stem + extension);
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::ExportBase(const std::wstring& target) {
  const std::wstring folder = plat::toNativeSeparators(target) + L"/project/setting/";
  commCreateDirectoryW(folder);
  // The export is produced from the tree in memory, so edits not yet saved are included, and the
  // item keeps its own base file.
  return _SaveActive(folder + XSettingFileTitle(GetFilePath(Side::Active)) + L".xml", target);
}

int CXSettingItem::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                          bool wholeWord, int) {
  // The caller's last argument is not passed on; the base gets 0 in its place.
  return CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
}

VKT_RESULT CXSettingItem::Import(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXSettingItem::_ImportBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXSettingItem::_ImportDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

// ----- lookups ----------------------------------------------------------------------------------------

CXSettingNode* CXSettingItem::GetNode(std::uint32_t id) const { return m_tree ? m_tree->GetNode(id) : nullptr; }

CXSettingNode* CXSettingItem::GetDataTypeNode(const std::wstring& name) const {
  // Two steps: the name gives an id within this tree, and the id gives the node. Other items are
  // not asked here.
  return m_tree ? m_tree->GetNode(m_tree->FindDataType(name)) : nullptr;
}

// ----- statements -------------------------------------------------------------------------------------

// The item's operands are the #defines of its category (which asks its
// own tree first, then the items).
bool CXSettingItem::GetDefineValue(const std::wstring& name, std::int32_t& value) const {
  bool found = false;
  return XSettingTreeDefineValue(m_tree.get(), name, _CategoryDefines(), value, found);
}

bool CXSettingItem::_CalculateStatement(const std::wstring& statement, std::int32_t& value) const {
  return XSettingCalculate(statement, _CategoryDefines(), value);
}

XSettingDefineLookup CXSettingItem::_CategoryDefines() const {
  // The returned function holds the item's pointer and must not outlive it. Without a category no
  // name is found.
  return [this](const std::wstring& name, std::int32_t& out) {
    return m_category && m_category->GetDefineValue(name, out);
  };
}

// ----- binding ----------------------------------------------------------------------------------------

VKT_RESULT CXSettingItem::InitializerValueAfterLoad() {
  const ISettingLookup* global = XSettingLookup();
  // Types are resolved through the global lookup, not just this tree, so that lookup has to be in
  // place before the values are bound.
  if (!global || !m_tree) return VKT_ERR_UNSUCCESSFUL;
  XSettingBinder binder([global](const std::wstring& name) { return global->GetDataTypeNode(name); }, true);
  bool stopped = false;
  // Only the binder's result is returned; the stopped flag is not handed to the caller.
  return binder.BindTree(m_tree.get(), L"CXSettingItem::InitializerValueAfterLoad()", stopped);
}
