// CXEngineItem: what the IME and handwriting items share beyond the
// generator: the source list in the item file, save and export with the
// source copies, the get and set of the source and pair arrays, the command
// dispatcher and the search.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xml_holders.h"
#include "model/font/xengineitem.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The element name at the end of an XPath.
std::wstring engineXPathLeaf(const std::wstring& xpath) { return xpath.substr(xpath.rfind(L'/') + 1); }

// Must equal the WCHAR[1024] width of the request and reply entries, since copies in both
// directions are bounded by it.
constexpr std::size_t kTextUnits = 1024;

std::wstring fromText(const WCHAR* field) { return plat::fromField(field, kTextUnits); }

// A zeroed reply array that the receiver frees with free(); null when empty.
void* allocReplyArray(std::size_t count, std::size_t recordSize) {
  // A zero count gives null explicitly, because calloc may answer either null or a pointer for
  // size 0. The callers set the reply count from the pointer.
  return count == 0 ? nullptr : std::calloc(count, recordSize);
}

}  // namespace

VKT_RESULT CXEngineItem::_cleanSourceCode() {
  m_sources.clear();
  m_dataMap.clear();
  return VKT_SUCCESS;
}

VKT_RESULT CXEngineItem::ExportTranlationVersion(const std::wstring&, const std::wstring&) { return VKT_SUCCESS; }

// ----- load ------------------------------------------------------------------------------------------

bool CXEngineItem::_ReadTextList(XmlDoc* doc, const std::wstring& xpath, std::vector<std::wstring>& out) {
  XmlNodeList* list = nullptr;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(reinterpret_cast<XmlNode*>(doc), xpath, &list, &count)) return true;
  bool ok = true;
  // Stops at the first element without text; the texts before it stay in `out`, and the list is
  // released on both outcomes.
  for (long i = 0; ok && i < count; ++i) {
    std::wstring text;
    ok = XmlDom_getListItemText(list, i, text) && !text.empty();
    if (ok) out.push_back(text);
  }
  if (!ok) m_lacking = L"A <" + engineXPathLeaf(xpath) + L"> of it has no text.";
  XmlDom_releaseList(&list);
  return ok;
}

std::string CXEngineItem::BuildFileText() const {
  const std::string root = plat::toUtf8(XCateRootOf(GetCateType(), XCateFile::Item));
  std::string text = "<" + root + ">\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n";
  _AppendMembers(text);
  _AppendSourceList(text);
  return text + "\t</xdata>\r\n</" + root + ">";
}

VKT_RESULT CXEngineItem::Create(const std::wstring& file, const void* record) {
  if (!record || !_TakeNewRecord(file, record)) return VKT_ERR_UNSUCCESSFUL;
  return Save(file.c_str());
}

VKT_RESULT CXEngineItem::Load(const std::wstring& file) {
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  XmlDoc* doc = _OpenItemFile(file, m_kind.loadFailFormat, result);
  if (!doc) return result;
  // Cleared so that a reason from an earlier load is not reported for this file.
  m_lacking.clear();
  // The sources, below the item's path, are copied by the exports.
  if (const std::wstring leaves = _LeavingRecordValue(
          reinterpret_cast<XmlNode*>(doc), file,
          {{L"/*/xdata/path", XPathPart::kBelow}, {L"/*/xdata/source_list/source/@file", XPathPart::kBelow}});
      !leaves.empty()) {
    XmlDom_releaseDoc(&doc);
    return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(leaves, VKT_MESSAGE_UNITS), false) ==
                   VKT_ERR_USER_CANCEL
               ? VKT_ERR_USER_CANCEL
               : VKT_ERR_UNSUCCESSFUL;
  }
  const bool ok = _ReadItem(doc);
  // The document is freed before the result is judged, so _ReadItem must copy what it keeps and
  // not hold nodes.
  XmlDom_releaseDoc(&doc);
  if (ok) return VKT_SUCCESS;
  return m_lacking.empty() ? VKT_ERR_UNSUCCESSFUL : _ItemFileFault(file, m_lacking);
}

// On success the caller owns the document and must release it. `result` is set to failure up
// front, so the paths that return null need to change it just for a user's cancel.
XmlDoc* CXEngineItem::_OpenItemFile(const std::wstring& file, const wchar_t* failFormat, VKT_RESULT& result) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXEngineItem::Load", L"Load %s", file);
  result = VKT_ERR_UNSUCCESSFUL;
  if (OutputMessage(VKT_MSG_LOAD, 0, plat::cutUtf16(file, VKT_MESSAGE_UNITS), true) == VKT_ERR_USER_CANCEL) {
    result = VKT_ERR_USER_CANCEL;
    return nullptr;
  }
  std::wstring reason;
  XmlDoc* doc = XLoadModelFile(plat::resolvePath(file), 1, &reason, ReadTexts());
  if (!doc) {
    const std::wstring message = vkt::wformat(failFormat, file, reason);
    if (OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(message, VKT_MESSAGE_UNITS), true) ==
        VKT_ERR_USER_CANCEL)
      result = VKT_ERR_USER_CANCEL;
    return nullptr;
  }
  if (!_HasItemRoot(doc, file)) {
    XmlDom_releaseDoc(&doc);
    return nullptr;
  }
  // Set once the file has parsed and its root fits, so a failed open leaves the base file
  // unchanged.
  SetBaseFile(file);
  return doc;
}

bool CXEngineItem::_ReadMember(XmlDoc* doc, const std::wstring& xpath, std::wstring& member) {
  // Cleared first, so a missing element leaves the member empty rather than holding the text of an
  // earlier load.
  member.clear();
  if (XmlDom_getNodeText(reinterpret_cast<XmlNode*>(doc), xpath, member)) return true;
  m_lacking = L"It has no <" + engineXPathLeaf(xpath) + L">.";
  return false;
}

// Adds to the source list and data map without emptying them, so a reload needs them cleared
// before. No matching element is a success. On failure the loop stops, and the sources read before
// it stay in the members.
bool CXEngineItem::_LoadSourceList(XmlDoc* doc, const std::wstring& xpath) {
  XmlNodeList* list = nullptr;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(reinterpret_cast<XmlNode*>(doc), xpath, &list, &count)) count = 0;
  bool ok = true;
  for (long i = 0; ok && i < count; ++i) {
    XmlNode* source = nullptr;
    std::wstring file;
    // A source without a `file` attribute fails the load, while one whose attribute is empty is
    // skipped without a message.
    if (!XmlDom_getListItem(list, i, &source) || !source || !XmlDom_getAttribute(source, L"file", file)) {
      if (source) m_lacking = XLacksAttribute(source, L"source", {L"file"});
      ok = false;
    } else if (!file.empty()) {
      XmlNode* dataList = nullptr;
      XmlNodeList* children = nullptr;
      long childCount = 0;
      std::vector<std::wstring> arrays;
      if (!XmlDom_findChildByName(source, L"data_list", &dataList) || !dataList ||
          !XmlDom_getChildNodes(dataList, &children, &childCount)) {
        m_lacking = L"Its source " + file + L" has no <data_list>.";
        ok = false;
      } else {
        // Children other than a data element with text, such as whitespace or comments, are passed
        // over without failing the load.
        for (long k = 0; k < childCount; ++k) {
          XmlNode* child = nullptr;
          std::wstring name, text;
          if (XmlDom_getListItem(children, k, &child) && child && XmlDom_getNodeName(child, name) &&
              name == L"data" && XmlDom_getText(child, text) && !text.empty())
            arrays.push_back(text);
          XmlDom_releaseNode(&child);
        }
        m_sources.push_back(file);
        // For a file listed twice the map keeps the arrays of the later element, while the list
        // holds the name twice.
        m_dataMap[file] = std::move(arrays);
      }
      XmlDom_releaseList(&children);
      XmlDom_releaseNode(&dataList);
    }
    XmlDom_releaseNode(&source);
  }
  XmlDom_releaseList(&list);
  return ok;
}

// ----- save and export -----------------------------------------------------------------------------

void CXEngineItem::_AppendSourceList(std::string& text) const {
  text += "\t\t<source_list>\r\n";
  // In source-list order (a load keeps file order, so a save and reload
  // keeps the array indexes); a name listed twice is written once.
  std::set<std::wstring> written;
  for (const std::wstring& source : m_sources) {
    if (!written.insert(source).second) continue;
    text += "\t\t\t<source file=\"" + ToModelAttribute(source) + "\">\r\n";
    text += "\t\t\t\t<data_list>\r\n";
    // A source without a map entry still gets an empty data_list, because _LoadSourceList fails on
    // a source that lacks the element.
    if (const auto it = m_dataMap.find(source); it != m_dataMap.end())
      for (const std::wstring& array : it->second) text += "\t\t\t\t\t<data>" + ToModelText(array) + "</data>\r\n";
    text += "\t\t\t\t</data_list>\r\n";
    text += "\t\t\t</source>\r\n";
  }
  text += "\t\t</source_list>\r\n";
}

VKT_RESULT CXEngineItem::Save(const wchar_t* file) {
  // A null or empty name saves to the present base file; another name becomes the base file and
  // stays so even when the write fails.
  if (file && *file) SetBaseFile(file);
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  if (m_baseFile.empty()) return VKT_ERR_UNSUCCESSFUL;
  return _WriteFile(m_baseFile, BuildFileText(), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

bool CXEngineItem::_ExportSourceFolder(std::wstring& folder) {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!context) return false;
  // _Res is added without a separator: a base folder /p/cus/ gives /p/cus/_Res/ime, and one
  // without the closing slash gives /p/cus_Res/ime. The target in _SaveActive is formed the same
  // way, so the two layouts match.
  folder = plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) + L"_Res/" + FolderWord();
  return true;
}

// Copies the sources first, then writes the item file. A source that cannot be resolved or read is
// passed over, and after the cancel check the answer depends on writing `target` alone.
VKT_RESULT CXEngineItem::_SaveActive(const std::wstring& target, const std::wstring& exportFolder) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  const std::string text = BuildFileText();
  std::wstring from;
  if (_ExportSourceFolder(from)) {
    const std::wstring to = plat::toNativeSeparators(exportFolder) + L"_Res/" + FolderWord();
    const std::wstring path = plat::toNativeSeparators(SourcePath());
    for (const std::wstring& source : m_sources) {
      // Without a `path` part the source name alone is the relative path (a
      // leading "/" would make it absolute).
      const std::wstring relative =
          path.empty() ? plat::toNativeSeparators(source) : path + L"/" + plat::toNativeSeparators(source);
      std::wstring src, dst;
      if (!commMakeAbsolutePathW(from, relative, src, kCommPathChars) ||
          !commMakeAbsolutePathW(to, relative, dst, kCommPathChars))
        continue;
      // The copy never lands on its own source.
      if (plat::resolvePath(src) == plat::resolvePath(dst)) continue;
      commCreateDirectoryW(dst);
      std::string bytes;
      if (plat::readFile(plat::resolvePath(src), bytes)) plat::writeFileAtomic(dst, bytes);
    }
  }
  return _WriteFile(target, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// Checks the source before it changes the item, so a refused record leaves the members as they
// were. Further sources in the record are ignored: a count of 3 still creates an item with the
// first alone.
bool CXEngineItem::_CreateFrom(const std::wstring& file, const WCHAR* displayName, const WCHAR (*sources)[1024],
                               std::uint32_t sourceCount) {
  // A new item names one source; without one there is nothing to create.
  if (!sources || sourceCount == 0) return false;
  const std::wstring first = fromText(sources[0]);
  if (first.empty()) return false;
  SetDisplayName(plat::fromField(displayName, 256));
  SetBaseFile(file);
  commCreateDirectoryW(file);  // the kind's item folder may not exist yet
  m_sources = {first};
  // The empty entry makes the source known to the map, so _GetDataListOfSource answers true for it
  // although it has no arrays yet.
  m_dataMap[first] = {};
  return true;
}

// ----- get and set ----------------------------------------------------------------------------------

bool CXEngineItem::_GetItemSourceFolder(std::wstring& folder) {
  if (!SourceFolder(folder)) return false;
  folder += std::wstring(L"/") + FolderWord() + L"/";
  if (const std::wstring path = plat::toNativeSeparators(m_path); !path.empty()) folder += path + L"/";
  return true;
}

// Flattens the map to one pair per source and array, in source-list order: b.c with X and NULL,
// then a.c with Y give (b.c, X), (b.c, NULL), (a.c, Y). A source without arrays shows up in
// `sources` alone. The receiver frees both arrays.
void CXEngineItem::_FillSourceArrays(WCHAR (*&sources)[1024], std::uint32_t& sourceCount,
                                     _VKT_DATAARRAY_PAIR*& pairs, std::uint32_t& pairCount) const {
  sources = static_cast<WCHAR(*)[1024]>(allocReplyArray(m_sources.size(), sizeof(WCHAR[1024])));
  // The count follows the pointer: when the allocation fails it is 0, so neither the loop below
  // nor the receiver goes through a null array.
  sourceCount = sources ? static_cast<std::uint32_t>(m_sources.size()) : 0;
  for (std::uint32_t i = 0; i < sourceCount; ++i) plat::copyToField(sources[i], kTextUnits, m_sources[i]);
  std::vector<std::pair<std::wstring, std::wstring>> list;
  for (const std::wstring& source : m_sources)
    if (const auto it = m_dataMap.find(source); it != m_dataMap.end())
      for (const std::wstring& array : it->second) list.emplace_back(source, array);
  pairs = static_cast<_VKT_DATAARRAY_PAIR*>(allocReplyArray(list.size(), sizeof(_VKT_DATAARRAY_PAIR)));
  pairCount = pairs ? static_cast<std::uint32_t>(list.size()) : 0;
  for (std::uint32_t i = 0; i < pairCount; ++i) {
    plat::copyToField(pairs[i].source, kTextUnits, list[i].first);
    plat::copyToField(pairs[i].dataArray, kTextUnits, list[i].second);
  }
}

// The reverse of _FillSourceArrays. Pairs are scanned again for each source, which keeps their
// order within it, and thus the array indexes in the data file. A pair naming a source that is not
// in `sources` is dropped; null `pairs` gives sources without arrays.
void CXEngineItem::_TakeSourceArrays(const WCHAR (*sources)[1024], std::uint32_t sourceCount,
                                     const _VKT_DATAARRAY_PAIR* pairs, std::uint32_t pairCount) {
  // Emptied before the null check, so a request with null `sources` clears the item's lists.
  _cleanSourceCode();
  if (!sources) return;
  for (std::uint32_t i = 0; i < sourceCount; ++i) {
    const std::wstring name = fromText(sources[i]);
    std::vector<std::wstring> arrays;
    for (std::uint32_t k = 0; pairs && k < pairCount; ++k)
      if (fromText(pairs[k].source) == name) arrays.push_back(fromText(pairs[k].dataArray));
    m_sources.push_back(name);
    m_dataMap[name] = std::move(arrays);
  }
}

XNodeCommands<CXEngineItem> CXEngineItem::Commands() {
  using C = CXEngineItem;
  // The rows have static storage, so they outlive the call. _getDataCMD and _setDataCMD are pure
  // virtual here, so those two rows reach the kind's own handlers through the member pointers.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_OP_ENGINEITEM_CHILD_INFO, XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_OP_ENGINEITEM_INFO, XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_OP_ENGINEITEM_SAVE, XChange::kSave, &XForwardCommand<C, &C::_SaveCMD>},
      {VKT_OP_ENGINEITEM_GET_DATA, XChange::kNothing, &XForwardCommand<C, &C::_getDataCMD>},
      // The item's texts, sources and data arrays: its base file holds them,
      // written by the item's save.
      {VKT_OP_ENGINEITEM_SET_DATA, XChange::kBaseOnly, &XForwardCommand<C, &C::_setDataCMD>, L"change the item's data"},
      {VKT_OP_ENGINEITEM_FILE, XChange::kNothing, &XForwardCommand<C, &C::_getFilePathCMD>},
  };
  return kRows;
}

// The words are the item's own type's (IME, handwriting or DRU font).
VKT_RESULT CXEngineItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXEngineItem::_ExcueteCMD");
}
std::optional<XCommandInfo> CXEngineItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListItem>(*this, op);
}
std::vector<std::uint32_t> CXEngineItem::CommandOps() const { return XCommandOps<CXItemListItem>(*this); }

// ----- search ---------------------------------------------------------------------------------------

int CXEngineItem::_SearchMore(const std::wstring&, XSearch::IXSearchOutput*, bool, bool) { return 0; }

// Adds up the matches of the base class's search, the kind's own texts, the source and array
// names, and _SearchMore. The depth argument is ignored. A source name and its arrays are tested
// apart, so one source can add several matches.
int CXEngineItem::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                         bool wholeWord, int) {
  int count = CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
  auto report = [&](const std::wstring& line) {
    if (output) output->Output(m_fullName, line);
    ++count;
  };
  for (const std::wstring* text : _SearchedTexts())
    if (IsTextMatched(*text, pattern, matchCase, wholeWord)) report(L"Description = " + *text);
  // The map is walked, not the source list: matches come in key order, and a file listed twice is
  // reported once.
  for (const auto& [source, arrays] : m_dataMap) {
    if (IsTextMatched(source, pattern, matchCase, wholeWord)) report(L"In source file list : " + source);
    for (const std::wstring& array : arrays)
      if (IsTextMatched(array, pattern, matchCase, wholeWord))
        report(L"Data in source file `" + source + L"` : " + array);
  }
  return count + _SearchMore(pattern, output, matchCase, wholeWord);
}
