// CXResBase: construction and destruction, accessors, the load and save
// skeleton with the file probe, file contexts and relative roots.
#include "model/core/xresbase.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xlog_time.h"
#include "model/core/xml_holders.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xresbase_identity.h"
#include "model/core/xsolution_root.h"
#include "model/core/xunread.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Fixed limits of the node's texts (UTF-16 units, terminator excluded).
constexpr std::size_t kFullNameUnits = 259;
// One unit less than the 1,024-unit fields that GetNodeInfo and the context setters fill, so a
// stored path fits there with its terminator.
constexpr std::size_t kFileUnits = 1023;
constexpr std::size_t kDisplayNameUnits = 256;

std::wstring g_buildErrorText;

// Takes either separator, so callers can pass native paths and backslash paths alike; npos means
// that the path has no folder part.
std::size_t lastSeparator(std::wstring_view path) {
  return path.find_last_of(L"\\/");
}

}  // namespace

// The new node is not attached to a parent: m_parent stays null until AddChild or _SwapChild calls
// SetParent, and until then GetRoot answers the node itself.
CXResBase::CXResBase(std::uint32_t level, std::uint32_t cateType, const wchar_t* fullName,
                     _VKT_FILE_CONTEXT* parentContext, std::int32_t kind)
    : m_parentContext(parentContext),
      m_level(level),
      m_cateType(cateType),
      m_kind(kind),
      m_context(std::make_unique<_VKT_FILE_CONTEXT>()) {
  if (fullName) m_fullName = plat::cutUtf16(fullName, kFullNameUnits);
}

// Deleting a node directly does not take it out of its parent's m_children, because the base
// OnChildDeleted does nothing. _DestroyChild and _SwapChild take it out of the list and the map
// first.
CXResBase::~CXResBase() {
  // Children first: each destroys its own subtree. The list is taken over so
  // that their OnChildDeleted calls see a consistent (empty) node.
  std::vector<CXResBase*> children;
  children.swap(m_children);
  m_childMap.clear();
  for (CXResBase* child : children) delete child;
  m_context.reset();
  // Has to run before the node is gone, since its address may later be given to a new node.
  ForgetNodeFileIdentity(this);
  VKT_LOG(VKT_LOG_DEBUG, L"~CXResBase", L"~FullObject:%ws", m_fullName);
  // The derived part of a node is already destroyed here. When the parent is itself in this
  // destructor, deleting its children, the call therefore lands in the empty base OnChildDeleted
  // and not in an override.
  if (m_parent) m_parent->OnChildDeleted(this);
  // Break every link that points at this node.
  std::vector<CXResBase*> references;
  // Links are kept on both ends: a node in m_references holds this one as a referrer, and the
  // other way round. Each list is moved to a local first, so a call that reaches back into this
  // node cannot disturb the loop.
  references.swap(m_references);
  for (CXResBase* node : references) node->RemoveReferrer(this);
  std::vector<CXResBase*> referrers;
  referrers.swap(m_referrers);
  for (CXResBase* node : referrers) node->RemoveReference(this);
}

// ----- virtual operations with a base behaviour -----------------------------------------

VKT_RESULT CXResBase::Load(const std::wstring& file) {
  const std::time_t start = std::time(nullptr);
  // The answer picks the reader: VKT_SUCCESS_YES leads to _LoadBase, VKT_ERR_LOAD_FILE ends the
  // load, and anything else leads to _LoadDelta.
  VKT_RESULT result = _CheckFileType(file);
  if (result == VKT_ERR_LOAD_FILE) {
    // The base probe has already posted why the file was refused, so no second message is made
    // here.
    result = VKT_ERR_UNSUCCESSFUL;
  } else if (result == VKT_SUCCESS_YES) {
    result = _LoadBase(file);
  } else {
    result = _LoadDelta(file);
  }
  if (VKT_SUCCEEDED(result)) _LogLoadTime(L"CXResBase::Load", start);
  return result;
}

// Both scopes restore the earlier values on every return, so a later plain Load expects the form
// that was set before this call, which is Any by default.
VKT_RESULT CXResBase::LoadAs(const std::wstring& file, XFileForm form, const XReadTexts* texts) {
  XFileFormScope scope(*this, form);
  // Without texts the node's own pointer is left alone, so ReadTexts still finds what an
  // ancestor's load was given.
  if (!texts) return Load(file);
  XReadTextsScope reading(*this, texts);
  return Load(file);
}

// The nearest node with texts wins and sets are not merged here. A node whose m_parent is not set
// yet cannot reach its future parent's texts, so its maker has to hand them to LoadAs.
const XReadTexts* CXResBase::ReadTexts() const {
  for (const CXResBase* node = this; node; node = node->m_parent)
    if (node->m_readTexts) return node->m_readTexts;
  return nullptr;
}

// The reentrant call fills this local struct instead of the buffer that std::localtime shares, so
// loads on several threads do not overwrite each other's time.
std::tm XLocalTime(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  return local;
}

std::tm XLocalNow() { return XLocalTime(std::time(nullptr)); }

// The label becomes part of the format string, so it must hold no percent sign. With "Load" and a
// start at 9:05:03 the first line ends in "Load time start: 09:05:03". No date is logged, so a
// span over midnight shows an end earlier than its start.
void XLogTimeSpan(const wchar_t* where, const wchar_t* label, const std::tm& start, const std::tm& end) {
  const std::wstring startFormat = std::wstring(label) + L" time start: %02d:%02d:%02d";
  const std::wstring endFormat = std::wstring(label) + L" time end: %02d:%02d:%02d";
  VKT_LOG(VKT_LOG_DEBUG, where, startFormat.c_str(), start.tm_hour, start.tm_min, start.tm_sec);
  VKT_LOG(VKT_LOG_DEBUG, where, endFormat.c_str(), end.tm_hour, end.tm_min, end.tm_sec);
}

void CXResBase::_LogLoadTime(const wchar_t* function, std::time_t start) {
  XLogTimeSpan(function, L"Load", XLocalTime(start), XLocalNow());
}

// A node with a delta file writes only that file. The name passed on is the stored one, cut to
// 1,023 units, and a new name stays in place even when the write then fails.
VKT_RESULT CXResBase::Save(const wchar_t* file) {
  if (HasDeltaFile()) {
    if (file) SetDeltaFile(file);
    return _SaveDelta(m_deltaFile);
  }
  if (file) SetBaseFile(file);
  return _SaveBase(m_baseFile);
}

VKT_RESULT CXResBase::BuildAll(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  return VKT_ERR_UNSUCCESSFUL;
}
VKT_RESULT CXResBase::Link(_VKT_BUILD_CONTEXT*, const std::wstring&, const std::vector<std::wstring>*) {
  return VKT_ERR_UNSUCCESSFUL;
}
VKT_RESULT CXResBase::GenReport(std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::SaveAll() { return VKT_ERR_UNSUCCESSFUL; }
// The three size reports answer success with nothing written, so a caller that walks its children
// does not take a node without sizes for a failure.
VKT_RESULT CXResBase::GenReportCusSizeSummary(std::ostream&, const std::wstring&, const std::wstring&) {
  return VKT_SUCCESS;
}
VKT_RESULT CXResBase::GenReportCusSize(std::ostream&, const std::wstring&) { return VKT_SUCCESS; }
VKT_RESULT CXResBase::GenReportCusSizeOfList(std::ostream&, const std::vector<std::wstring>&,
                                             const std::wstring&) {
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_GenChildIndexPage(const std::wstring& file, const std::string& heading, bool addLineEnd) {
  // The heading is inserted as given, so the caller must pass it ready for use in HTML.
  std::string text = "<html>\n<head>\n<title>Project</title>\n</head>\n<body>\n<h2>" + heading + "</h2>\n";
  VKT_RESULT result = VKT_SUCCESS;
  for (CXResBase* child : m_children) {
    std::wstring childFile;
    const VKT_RESULT childResult = child->GenReport(childFile);
    // Only the exact value VKT_SUCCESS earns a link. With three children of which the second
    // fails, the page links the first and third, and the second's code is the answer.
    if (childResult == VKT_SUCCESS) {
      // Names go into the page as text, never as markup.
      text += "<a href=\"" + plat::toUtf8(commFileUrlW(childFile)) + "\">" +
              plat::toUtf8(commHtmlEscapeW(child->GetName())) + "</a><p>\n";
    } else if (result == VKT_SUCCESS) {
      result = childResult;
    }
  }
  text += "</body>\n</html>\n";
  // The page is written even when a child failed. A failed write outranks that: its
  // VKT_ERR_UNSUCCESSFUL replaces the child's code.
  if (!plat::writeFileAtomic(file, text)) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + file + L" fail!", addLineEnd);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return result;
}

std::wstring CXResBase::GetRelativeFolder(Side kind) {
  if (kind == Side::Delta) return m_deltaFolder;
  // Active goes by whether a delta folder is set, not by HasDeltaFile as GetFilePath does, so a
  // node with a delta file but no delta folder gets its base folder here.
  if (kind == Side::Active) return m_deltaFolder.empty() ? m_baseFolder : m_deltaFolder;
  return m_baseFolder;
}

bool CXResBase::CreateEmptyDelta(const std::wstring&) { return true; }
VKT_RESULT CXResBase::ExportDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXResBase::ConvertToNextPhase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

VKT_RESULT CXResBase::AfterLoad() {
  // The children's answers are not collected: every child is called and this node reports success.
  // An override that does not call this version cuts its subtree off from the step; the same holds
  // for _PostLoad.
  for (CXResBase* child : m_children) child->AfterLoad();
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::SetBaseFolder(const std::wstring& folder) {
  m_baseFolder = folder;
  return VKT_SUCCESS;
}
VKT_RESULT CXResBase::SetDeltaFolder(const std::wstring& folder) {
  m_deltaFolder = folder;
  return VKT_SUCCESS;
}
VKT_RESULT CXResBase::MoveFolder(const std::wstring&) { return VKT_SUCCESS; }
VKT_RESULT CXResBase::UpdateFolders() { return VKT_SUCCESS; }

VKT_RESULT CXResBase::_PostLoad() {
  for (CXResBase* child : m_children) child->_PostLoad();
  return VKT_SUCCESS;
}

void CXResBase::SetRelativeRoot(const std::wstring& root) {
  m_relativeRoot = root;
  // With root "res" here, a child gets "..\res" and a grandchild "..\..\res". Only children
  // present now are reached, so one added later needs its own call.
  for (CXResBase* child : m_children) child->SetRelativeRoot(L"..\\" + root);
}

VKT_RESULT CXResBase::CopyHookSettings(CXResBase*) { return VKT_SUCCESS; }

XmlDoc* CXResBase::_LoadProbeDocument(const std::wstring& file) {
  std::wstring error;
  // Reading through ReadTexts lets the probe of a reload see the same text that the load after it
  // will read, rather than the file on disk. The document passes to the caller.
  XmlDoc* doc = XLoadModelFile(file, 1, &error, ReadTexts());
  if (!doc)
    OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                  plat::cutUtf16(vkt::wformat(L"[Error] Load item file %s fail!\r\n%s", file,
                                              plat::cutUtf16(error, 1023)),
                                 16383),
                  false);
  return doc;
}

bool CXResBase::_CheckRootElement(XmlDoc* doc, const std::wstring& file, std::wstring_view root) {
  XmlNode* node = nullptr;
  std::wstring name;
  const bool found = doc && XmlDom_selectNode(reinterpret_cast<XmlNode*>(doc), L"/*", &node) && node &&
                     XmlDom_getNodeName(node, name);
  // The name has been copied by now, so the node can be released before either outcome.
  XmlDom_releaseNode(&node);
  if (found && name == root) {
    // When no form is asked and the kind reads both, _CheckFileForm could only say yes, so the
    // search for "xdelta" is skipped.
    if (m_expectedForm == XFileForm::Any && HasCustomizeForm()) return true;
    return _CheckFileForm(file, XmlHasNode(doc, L"/" + std::wstring(root) + L"/xdelta"));
  }
  OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                plat::cutUtf16(vkt::wformat(L"[Error]: Load file %s fail! Its root element is <%s>, not <%s>.\r\n",
                                            file, name, std::wstring(root)),
                               16383),
                false);
  return false;
}

VKT_RESULT CXResBase::_ItemFileFault(const std::wstring& file, const std::wstring& reason) {
  const std::wstring text = vkt::wformat(L"[Error] Load item file %s fail! %s\r\n", file, reason);
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, 16383), false) == VKT_ERR_USER_CANCEL
             ? VKT_ERR_USER_CANCEL
             : VKT_ERR_UNSUCCESSFUL;
}

bool CXResBase::_CheckFileForm(const std::wstring& file, bool customize) {
  const bool customizeRole = m_expectedForm == XFileForm::Customize;
  std::wstring reason;
  // The kind is checked before the role: a kind without a customize form refuses "xdelta" even
  // when the expected form is Any or Base.
  if (!HasCustomizeForm() && (customize || customizeRole))
    reason = customize ? L"it holds <xdelta>, and this kind has no customize form" : L"this kind has no customize form";
  else if (customize && m_expectedForm == XFileForm::Base)
    reason = L"it is in the customize form (it holds <xdelta>)";
  else if (!customize && customizeRole)
    reason = L"it is in the base form (it holds no <xdelta>)";
  // No reason means that the form fits. For a kind with a customize form, Any always ends here,
  // whether or not the file holds "xdelta".
  if (reason.empty()) return true;
  const wchar_t* role = customizeRole ? L"customize " : m_expectedForm == XFileForm::Base ? L"base " : L"";
  const wchar_t* what = m_level == VKT_LEVEL_CATEGORY ? L"category file"
                        : m_level == VKT_LEVEL_ITEM   ? L"item file"
                                                      : L"file";
  OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                plat::cutUtf16(vkt::wformat(L"[Error]: Load file %s fail! It is read as the %s%s of %s, but %s.\r\n",
                                            file, std::wstring(role), std::wstring(what), m_fullName, reason),
                               16383),
                false);
  return false;
}

VKT_RESULT CXResBase::_CheckFileType(const std::wstring& file) {
  XmlDocHolder probe;
  probe.doc = _LoadProbeDocument(file);
  if (!probe.doc) return VKT_ERR_LOAD_FILE;
  // The node base probes project files.
  if (m_level == VKT_LEVEL_PROJECT && !_CheckRootElement(probe.doc, file, L"xproject")) return VKT_ERR_LOAD_FILE;
  // A project file with "xbase" under its root answers yes and is loaded by _LoadBase; one without
  // it answers no and goes to _LoadDelta. A kind whose files have another root would always get
  // no, so it needs its own override.
  return XmlHasNode(probe.doc, L"/xproject/xbase") ? VKT_SUCCESS_YES : VKT_SUCCESS_NO;
}

void CXResBase::SetParent(CXResBase* parent) { m_parent = parent; }

void CXResBase::AddChild(CXResBase* child, const std::wstring& shortName) {
  if (!child) return;
  m_children.push_back(child);
  // If the name was taken, the earlier child loses only its map entry. It stays in m_children and
  // is still destroyed with this node.
  m_childMap[shortName] = child;
  child->SetParent(this);
}

void CXResBase::OnChildDeleted(CXResBase*) {}

_VKT_FILE_CONTEXT* CXResBase::GetContext() { return m_context.get(); }

IXGlobalProject* CXResBase::AsGlobalProject() { return nullptr; }

// ----- accessors -----------------------------------------------------------------------

std::wstring CXResBase::GetName() const { return GetFileNameOfPath(m_fullName); }

std::wstring CXResBase::GetFileName() const {
  const std::wstring& file = GetFilePath(Side::Active);
  const std::size_t pos = lastSeparator(file);
  return pos == std::wstring::npos ? file : file.substr(pos + 1);
}

// The reference is to the member itself, so a later SetBaseFile or SetDeltaFile changes what the
// caller holds. Copy it to keep the old path.
const std::wstring& CXResBase::GetFilePath(Side kind) const {
  if (kind == Side::Base) return m_baseFile;
  if (kind == Side::Delta) return m_deltaFile;
  return HasDeltaFile() ? m_deltaFile : m_baseFile;
}

VKT_RESULT CXResBase::GetFileTitle(std::wstring& out) const {
  std::wstring name = GetFileName();
  const std::size_t dot = name.rfind(L'.');
  // Only the last extension goes: "a.b.xml" gives "a.b", and ".xml" gives an empty title.
  if (dot != std::wstring::npos) name.resize(dot);
  out = plat::cutUtf16(name, 255);
  return VKT_SUCCESS;
}

void CXResBase::SetDisplayName(const std::wstring& name) {
  m_displayName = plat::cutUtf16(name, kDisplayNameUnits);
}
void CXResBase::SetBaseFile(const std::wstring& file) {
  m_baseFile = plat::cutUtf16(file, kFileUnits);
  // The new path may name another file, so what was noted for the old one must not be kept.
  ForgetNodeFileIdentity(this);
}
void CXResBase::SetDeltaFile(const std::wstring& file) {
  m_deltaFile = plat::cutUtf16(file, kFileUnits);
  ForgetNodeFileIdentity(this);
}

CXResBase* CXResBase::GetRoot() {
  CXResBase* node = this;
  while (node->m_parent) node = node->m_parent;
  return node;
}

VKT_RESULT CXResBase::GetNodeInfo(_VKT_NODE_INFO& info) const {
  info.hasBase = HasBaseFile() ? 1 : 0;
  info.hasDelta = HasDeltaFile() ? 1 : 0;
  info.active = m_active ? 1 : 0;
  info.level = m_level;
  info.cateType = m_cateType;
  plat::copyToField(info.fullName, 260, m_fullName);
  plat::copyToField(info.file, 1024, GetFilePath(Side::Active));
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::GetChildNameList(std::vector<std::wstring>& list) const {
  for (const CXResBase* child : m_children) list.push_back(child->GetName());
  return VKT_SUCCESS;
}

// Compares whole node paths in list order. GetChildByName goes by the map instead, so of two
// children added under one short name this side meets the first and the map gives the last.
CXResBase* CXResBase::FindChild(const std::wstring& fullName) const {
  for (CXResBase* child : m_children)
    if (child->m_fullName == fullName) return child;
  return nullptr;
}

CXResBase* CXResBase::GetChildByName(const std::wstring& shortName) const {
  auto it = m_childMap.find(shortName);
  return it == m_childMap.end() ? nullptr : it->second;
}

bool CXResBase::HasChildName(const std::wstring& name) const {
  // Compares the name taken from each child's full path, not the key it was added under in
  // m_childMap.
  return std::any_of(m_children.begin(), m_children.end(),
                     [&](const CXResBase* c) { return plat::equalsNoCase(c->GetName(), name); });
}

bool CXResBase::HasChildDisplayName(const std::wstring& name) const {
  return std::any_of(m_children.begin(), m_children.end(),
                     [&](const CXResBase* c) { return plat::equalsNoCase(c->m_displayName, name); });
}

// The search starts at the root whichever node it is called on. For "\Solution\system\global",
// part 0 must equal the root's name, parts 1 and 2 step down through GetChildByName, and the empty
// part 3 ends the walk at "global".
CXResBase* CXResBase::FindNode(std::wstring_view fullPath) {
  CXResBase* node = GetRoot();
  if (fullPath.empty() || fullPath.front() != L'\\') return nullptr;
  const std::wstring rootName = node->GetName();
  if (GetPathPart(fullPath, 0) != rootName) return nullptr;
  for (int i = 1;; ++i) {
    const std::wstring part = GetPathPart(fullPath, i);
    if (part.empty()) break;
    node = node->GetChildByName(part);
    if (!node) return nullptr;
  }
  return node;
}

std::wstring CXResBase::GetContextFolder(Side kind) const {
  const _VKT_FILE_CONTEXT& c = *m_context;
  switch (kind) {
    case Side::Base:
      return plat::fromField(c.baseFolder, 1024);
    case Side::Delta:
      return plat::fromField(c.deltaFolder, 1024);
    case Side::Active: {
      std::wstring delta = plat::fromField(c.deltaFolder, 1024);
      return delta.empty() ? plat::fromField(c.baseFolder, 1024) : delta;
    }
    default:
      return {};
  }
}

// Sets the base half only; the delta half keeps its values. "/work/lang.xml" gives the title
// "lang" and the folder "/work", and a name without a separator gives an empty folder.
void CXResBase::SetContextFile(const std::wstring& file) {
  std::wstring path = plat::cutUtf16(file, kFileUnits);
  const std::size_t sep = lastSeparator(path);
  const std::size_t dot = path.rfind(L'.');
  // In "/work/v1.2/lang" the last dot lies before the last separator, so it belongs to the folder
  // and nothing is cut.
  if (dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep)) path.resize(dot);
  const std::size_t cut = lastSeparator(path);
  const std::wstring title = cut == std::wstring::npos ? path : path.substr(cut + 1);
  const std::wstring folder = cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
  plat::copyToField(m_context->baseTitle, 260, title);
  plat::copyToField(m_context->baseFolder, 1024, folder);
}

void CXResBase::SetContextFiles(const std::wstring& deltaFile, const std::wstring& baseFile) {
  auto split = [](const std::wstring& file, std::wstring& folder, std::wstring& title) {
    std::wstring path = file;
    // Only a dot of the last component starts an extension (a dot in a
    // folder name must not cut the folder).
    const std::size_t sep = lastSeparator(path);
    const std::size_t dot = path.rfind(L'.');
    if (dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep)) path.resize(dot);
    const std::size_t cut = lastSeparator(path);
    title = cut == std::wstring::npos ? path : path.substr(cut + 1);
    folder = cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
  };
  // Folders keep up to the field's 1,023 units: a folder cut shorter would
  // name another folder.
  std::wstring folder, title;
  // The lambda assigns both outputs on every call, so the locals can be reused for the delta file
  // without base values leaking in. An empty delta file gives an empty folder and title, and
  // GetContextFolder then answers the base folder for Active.
  split(baseFile, folder, title);
  plat::copyToField(m_context->baseFolder, 1024, folder);
  plat::copyToField(m_context->baseTitle, 260, title);
  split(deltaFile, folder, title);
  plat::copyToField(m_context->deltaFolder, 1024, folder);
  plat::copyToField(m_context->deltaTitle, 260, title);
}

bool CXResBase::IsCustomizeGroup() const {
  const std::wstring group = GetPathPart(m_fullName, 1);
  // The group is told by the exact text of path part 1, case included; the node's role is not
  // consulted.
  return group != L"default" && group != L"system";
}

bool CXResBase::KeepsCustomizeRecord(const std::wstring& id) const {
  return HasDeltaFile() && XUnread::Of(*this).KeepsRecord(*this, Side::Delta, id);
}

std::wstring CXResBase::GetPathPart(std::wstring_view path, int index) {
  std::wstring part;
  // One leading backslash is skipped, so in "\A\B" index 0 is "A" and index 1 is "B". An index
  // past the end must leave the part empty, because FindNode ends its walk on that.
  if (!path.empty()) commTextPart(path.substr(path.front() == L'\\' ? 1 : 0), L'\\', index, part);
  return part;
}

std::wstring CXResBase::GetFileNameOfPath(std::wstring_view path) {
  // Splits at a backslash only, as node paths do; a "/" stays part of the name. File paths go
  // through lastSeparator instead.
  const std::size_t pos = path.rfind(L'\\');
  return std::wstring(pos == std::wstring_view::npos ? path : path.substr(pos + 1));
}

namespace {
// Points at the target of the innermost capture living on this thread, or is null when there is
// none.
thread_local std::optional<std::wstring>* t_buildErrorCapture = nullptr;
}  // namespace

void CXResBase::SetBuildErrorText(const wchar_t* text) {
  // Under a capture a null text is stored as an empty string, not as an empty optional, so the
  // owner can tell a cleared text from one that was never set.
  if (t_buildErrorCapture != nullptr) {
    *t_buildErrorCapture = text ? std::wstring(text) : std::wstring();
    return;
  }
  if (text)
    g_buildErrorText = text;
  else
    g_buildErrorText.clear();
}

// Captures nest: each remembers the one before it and the destructor puts that back. They must
// therefore end on the same thread in reverse order, and `kept` must outlive the capture.
CXResBase::BuildErrorCapture::BuildErrorCapture(std::optional<std::wstring>& kept) : m_outer(t_buildErrorCapture) {
  t_buildErrorCapture = &kept;
}

CXResBase::BuildErrorCapture::~BuildErrorCapture() { t_buildErrorCapture = m_outer; }

// Reads the process-wide text only. A text held by a live capture does not show here until its
// owner passes it on.
void CXResBase::GetBuildErrorText(std::wstring& out) { out = g_buildErrorText; }

// The old child is destroyed at once, after `fresh` has taken its place, so its destructor runs
// with the tree already complete.
void CXResBase::_ReplaceChild(CXResBase* child, CXResBase* fresh) { _SwapChild(child, fresh).reset(); }

std::unique_ptr<CXResBase> CXResBase::_SwapChild(CXResBase* child, CXResBase* fresh) {
  // `child` must be one of this node's children. Otherwise nothing is replaced in the list, yet
  // `fresh` still gets this parent and the answer still takes ownership of `child`.
  std::replace(m_children.begin(), m_children.end(), child, fresh);
  // All entries are walked, because a child may be mapped under more than one name.
  for (auto& [name, node] : m_childMap)
    if (node == child) node = fresh;
  fresh->SetParent(this);
  return std::unique_ptr<CXResBase>(child);
}

VKT_RESULT CXResBase::_ListNewChild(CXResBase* child, plat::CreationJournal& made) {
  const VKT_RESULT listed = Save(nullptr);
  if (VKT_SUCCEEDED(listed)) return VKT_SUCCESS;
  // After this the caller's `child` pointer is dead, so a failed answer means that the child must
  // not be touched. The child leaves the tree before its files are taken back.
  _DestroyChild(child);
  made.takeBack();
  VKT_LOG(VKT_LOG_DEBUG, L"CXResBase::_ListNewChild", L"%ws: the new child could not be listed", m_fullName);
  return listed;
}

void CXResBase::_NoteNewChild(const CXResBase& child, plat::CreationJournal& made) {
  auto* root = dynamic_cast<CXSolutionRoot*>(GetRoot());
  // In a tree whose root is not a CXSolutionRoot nothing is noted, and the files simply stay.
  if (root == nullptr) return;
  root->NewNodes().Note(*this, child, made);
  // The folders the command made are the solution's where they lie now.
  root->ResolveOpenedFolders();
}

VKT_RESULT CXResBase::_RefuseFound(const std::wstring& node, const std::vector<std::wstring>& files) {
  // Each file gets its own line. The answers of OutputMessage are not looked at, so a cancel does
  // not shorten the list.
  for (const std::wstring& file : files)
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  plat::cutUtf16(vkt::wformat(L"[Error]: Create %s fail! The file %s exists already and is not "
                                              L"overwritten.\r\n",
                                              node, plat::toNativeSeparators(file)),
                                 VKT_MESSAGE_UNITS),
                  false);
  return files.empty() ? VKT_SUCCESS : VKT_ERR_EXISTS;
}

bool CXResBase::_RefuseChildName(const wchar_t* verb, const std::wstring& name) {
  const std::wstring fault = XNewNodeNameFault(name);
  if (fault.empty()) return false;
  OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                plat::cutUtf16(vkt::wformat(L"[Error]: %s %s\\%s fail! The name \"%s\" cannot be used: %s.\r\n", verb,
                                            m_fullName, name, name, fault),
                               VKT_MESSAGE_UNITS),
                false);
  return true;
}

void CXResBase::_DestroyChild(CXResBase* child) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  // The child leaves the list and the map before it is deleted, so the OnChildDeleted call from
  // its destructor finds this node without it.
  if (it != m_children.end()) m_children.erase(it);
  for (auto m = m_childMap.begin(); m != m_childMap.end();) {
    // Entries are matched by pointer, not by name, since the child's short name may by now be
    // mapped to another child.
    if (m->second == child)
      m = m_childMap.erase(m);
    else
      ++m;
  }
  delete child;
}
