// CXLangCate: loading the base and the customize category file with the
// labels, layouts and language items they list.
//
// Labels are read before layouts and layouts before items, whatever the
// element order of the file. Warnings and errors go to the load pane; the
// client's stop-on-error flag decides whether one ends the step.
#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xload_aside.h"
#include "model/core/xml_holders.h"
#include "model/lang/xlangcate.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/workers.h"

namespace {

constexpr std::size_t kFileNameUnits = 1023;
constexpr std::size_t kItemNameUnits = 1023;
constexpr std::size_t kItemPathUnits = 520;
constexpr std::size_t kMessageUnits = 1024;

std::wstring message(std::wstring text) { return plat::cutUtf16(text, kMessageUnits); }

XmlNode* asNode(XmlDoc* doc) { return reinterpret_cast<XmlNode*>(doc); }

// The text of the first child element of that name; false when there is none.
bool childText(XmlNode* node, const std::wstring& name, std::wstring& text) {
  XmlNodeHolder child;
  if (!XmlDom_findChildByName(node, name, &child.node) || !child.node) return false;
  return XmlDom_getText(child.node, text);
}

// A start the numbering reads whole: blanks, an optional sign, digits.
bool isNumberText(const std::wstring& text) {
  std::size_t i = 0;
  auto blanks = [&] {
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  };
  blanks();
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i;
  if (i == digits) return false;
  blanks();
  return i == text.size();
}

std::wstring folderOf(const std::wstring& file) {
  std::wstring folder = file;
  commRemoveFileSpecW(folder);
  return folder;
}

std::wstring itemFile(const std::wstring& folder, const std::wstring& text) {
  return plat::toNativeSeparators(folder) + L"/lang/" + text + L".xml";
}

}  // namespace

VKT_RESULT CXLangCate::_PostLoadMessage(const std::wstring& text) {
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, message(text), false);
}

// ----- entry and probe ------------------------------------------------------------------------

VKT_RESULT CXLangCate::_LoadItemInForm(CXLangItem& item, XFileForm form, const std::wstring& file,
                                       const CLabelKeys* labelKeys, const XReadTexts* texts) {
  XFileFormScope scope(item, form);
  XReadTextsScope reading(item, texts);
  return item.LoadWithKeys(file, labelKeys);
}

VKT_RESULT CXLangCate::Load(const std::wstring& file) {
  m_keepCheckedDoc = true;
  const VKT_RESULT result = CXResBase::Load(file);
  m_keepCheckedDoc = false;
  XmlDom_releaseDoc(&m_checkedDoc);
  m_checkedFile.clear();
  if (result != VKT_SUCCESS) return result;
  // One no-translation item at most, and it leads the child order: its
  // entries come first in the generated table.
  auto isNT = [](CXResBase* child) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    return item && item->GetLangType() == VKT_LANG_TYPE_NT;
  };
  if (std::count_if(m_children.begin(), m_children.end(), isNT) > 1) {
    const VKT_RESULT posted = _PostLoadMessage(vkt::wformat(
        L"[Error]: Category file %s lists more than one no-translation item!\r\n", GetFilePath(Side::Base)));
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  auto nt = std::find_if(m_children.begin(), m_children.end(), isNT);
  if (nt != m_children.end() && nt != m_children.begin()) std::rotate(m_children.begin(), nt, nt + 1);
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_CheckFileType(const std::wstring& file) {
  std::wstring reason;
  XmlDocHolder xml;
  xml.doc = XLoadModelFile(file, 1, &reason, ReadTexts());
  if (!xml.doc) {
    _PostLoadMessage(vkt::wformat(L"[Error] Load category file %s fail!\r\n%s", file, reason));
    return VKT_ERR_LOAD_FILE;
  }
  if (!_CheckRootElement(xml.doc, file, L"xlang_cate")) return VKT_ERR_LOAD_FILE;
  const VKT_RESULT answer = XmlHasNode(asNode(xml.doc), L"/xlang_cate/xdelta") ? VKT_SUCCESS_NO : VKT_SUCCESS_YES;
  if (m_keepCheckedDoc) {
    XmlDom_releaseDoc(&m_checkedDoc);
    m_checkedDoc = xml.doc;
    m_checkedFile = file;
    xml.doc = nullptr;
  }
  return answer;
}

VKT_RESULT CXLangCate::_LoadBase(const std::wstring& file) { return _LoadFile(Side::Base, file); }
VKT_RESULT CXLangCate::_LoadDelta(const std::wstring& file) { return _LoadFile(Side::Delta, file); }

VKT_RESULT CXLangCate::_LoadFile(Side side, const std::wstring& file) {
  const CLangIniSnapshot ini;  // the INI flags of every item, read once
  const bool base = side == Side::Base;
  VKT_LOG(VKT_LOG_DEBUG, base ? L"CXLangCate::_LoadBase" : L"CXLangCate::_LoadDelta", L"Load %ws", file);
  std::wstring reason;
  XmlDocHolder xml;
  if (m_checkedDoc && m_checkedFile == file) {
    xml.doc = m_checkedDoc;  // parsed by _CheckFileType a moment ago
    m_checkedDoc = nullptr;
    m_checkedFile.clear();
  } else {
    xml.doc = XLoadModelFile(file, 1, &reason, ReadTexts());
  }
  if (!xml.doc) {
    const VKT_RESULT posted = _PostLoadMessage(vkt::wformat(L"[Error] Load category file %s fail!\r\n%s", file, reason));
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  const std::wstring stored = plat::cutUtf16(file, kFileNameUnits);
  if (base) {
    SetBaseFile(stored);
    SetContextFile(stored);
  } else {
    SetDeltaFile(stored);
    SetContextFiles(stored, GetFilePath(Side::Base));
  }
  const std::wstring folder = folderOf(file);

  std::vector<std::wstring> ntAdded, commonAdded;
  const VKT_RESULT labels = _LoadLabels(side, xml.doc, ntAdded, commonAdded);
  if (labels != VKT_SUCCESS) return labels == VKT_ERR_USER_CANCEL ? labels : VKT_ERR_UNSUCCESSFUL;
  const VKT_RESULT layouts = _LoadLayout(side, xml.doc);
  if (layouts != VKT_SUCCESS) {
    ClearLayouts();
    return layouts;
  }
  return base ? _LoadItem(xml.doc, folder) : _LoadDeltaItem(xml.doc, folder, ntAdded, commonAdded);
}

// ----- labels ------------------------------------------------------------------------------------

VKT_RESULT CXLangCate::_LoadLabels(Side side, XmlDoc* doc, std::vector<std::wstring>& ntAdded,
                                   std::vector<std::wstring>& commonAdded) {
  for (auto& kept : m_keptLabels[side == Side::Delta ? 1 : 0]) kept.Clear();
  XmlListHolder lists;
  long count = 0;
  if (!XmlDom_selectNodes(asNode(doc), L"/xlang_cate/xdata/id_lists/id_list", &lists.list, &count))
    return VKT_ERR_UNSUCCESSFUL;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    if (!XmlDom_getListItem(lists.list, i, &node.node)) return VKT_ERR_UNSUCCESSFUL;
    std::wstring type, start;
    if (!XmlDom_getAttribute(node.node, L"type", type) || !XmlDom_getAttribute(node.node, L"start", start))
      return VKT_ERR_UNSUCCESSFUL;
    XmlListHolder items;
    long itemCount = 0;
    if (!XmlDom_selectNodesQuiet(node.node, L"id_item", &items.list, &itemCount)) return VKT_ERR_UNSUCCESSFUL;
    VKT_RESULT result = VKT_SUCCESS;
    if ((type == L"nt" || type == L"common") && !isNumberText(start)) {
      // The build reads it as 0; say so rather than number labels silently.
      const std::wstring warning = vkt::wformat(
          L"[Warning]: The start \"%s\" of the %s labels is not a number; the labels are numbered from 0.\r\n", start,
          type);
      if (_PostLoadMessage(warning) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    }
    if (type == L"nt") {
      m_ntLabels.SetStart(start);
      result = _LoadNTLabels(side, items.list, itemCount, ntAdded);
    } else if (type == L"common") {
      m_commonLabels.SetStart(start);
      result = _LoadCommLabels(side, items.list, itemCount, commonAdded);
    } else {
      VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::_LoadLabels", L"Load label failed, type:%ws", type);
      continue;
    }
    if (result != VKT_SUCCESS) return result == VKT_ERR_USER_CANCEL ? result : VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_LoadNTLabels(Side side, XmlNodeList* items, long count, std::vector<std::wstring>& added) {
  return _LoadLabelEntries(true, side, items, count, added);
}

VKT_RESULT CXLangCate::_LoadCommLabels(Side side, XmlNodeList* items, long count, std::vector<std::wstring>& added) {
  return _LoadLabelEntries(false, side, items, count, added);
}

VKT_RESULT CXLangCate::_LoadLabelEntries(bool nt, Side side, XmlNodeList* items, long count,
                                         std::vector<std::wstring>& added) {
  const wchar_t* word = nt ? L"NT" : L"common";
  CLabelList& list = nt ? m_ntLabels : m_commonLabels;
  if (side != Side::Base && side != Side::Delta) {
    _PostLoadMessage(vkt::wformat(L"[Warning]: Invalid record source! Load %s label fail!\r\n", word));
    return VKT_ERR_UNSUCCESSFUL;
  }
  XKeptEntries<std::string>& kept = m_keptLabels[side == Side::Delta ? 1 : 0][nt ? 1 : 0];
  // The key of the entry before, which a kept entry follows when written
  // back; kept entries get keys no label ID has (XML text holds no U+0001).
  std::wstring previous;
  auto keep = [&](XmlNode* element, long index) {
    std::string markup;
    if (!XKeptMarkupOf(element, markup)) return;
    std::wstring key = L"\x01" + std::to_wstring(index);
    kept.Keep({}, previous, key, std::move(markup));
    previous = std::move(key);
  };
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    std::map<std::wstring, std::wstring> children;
    if (!XmlDom_getListItem(items, i, &node.node) || !XmlDom_getChildMap(node.node, children))
      return VKT_ERR_UNSUCCESSFUL;

    std::wstring warning;
    bool alwaysGoOn = false;  // the warning does not depend on the stop-on-error flag
    auto idIt = children.find(L"id");
    if (idIt == children.end() || idIt->second.empty()) {
      warning = vkt::wformat(L"[Warning]: Invalid label ID! Index: %d\r\n", static_cast<int>(i));
      keep(node.node, i);
    } else {
      const std::wstring& id = idIt->second;
      if (commIsDummyID(id)) continue;
      std::wstring flag;
      const bool disable =
          side == Side::Delta && XmlDom_getAttribute(node.node, L"flag", flag) && flag == L"disable";
      std::wstring description, refId;
      std::vector<std::wstring> params, options;
      if (!disable) {
        auto descIt = children.find(L"description");
        if (descIt == children.end()) return VKT_ERR_UNSUCCESSFUL;
        description = descIt->second.empty() ? L"No description." : descIt->second;
        if (auto refIt = children.find(L"refid"); refIt != children.end()) refId = refIt->second;
        XmlNodeHolder optionNode;
        if (XmlDom_findChildByName(node.node, L"compile_option", &optionNode.node) && optionNode.node)
          _LoadCompileOpt(options, optionNode.node);
        XmlNodeHolder paramNode;
        if (XmlDom_findChildByName(node.node, L"stringparam_list", &paramNode.node) && paramNode.node) {
          XmlListHolder paramList;
          long paramCount = 0;
          if (XmlDom_selectNodesQuiet(paramNode.node, L"stringparam", &paramList.list, &paramCount)) {
            for (long p = 0; p < paramCount; ++p) {
              std::wstring text;
              if (!XmlDom_getListItemText(paramList.list, p, text)) text.clear();
              params.push_back(text);
            }
          }
        }
      }
      const std::wstring updateFail =
          (nt ? L"[Warning]: Update NT label " : L"[Warning]: Update common label ") + id + L" fail!\r\n";

      if (HasLabel(id)) {
        if (nt && id == L"TXT_NULL_ID") continue;
        if (side == Side::Base) {
          // The first definition stays the label; the second (in either
          // list) goes back into the file where it stood.
          warning = vkt::wformat(L"[Warning]: Duplicated %s label %s!\r\n", word, id);
          keep(node.node, i);
        } else if (disable) {
          if (!list.SetLabelDisabled(id, true)) {
            // A label with customize data cannot be disabled: the file
            // contradicts itself, so the load fails whatever the flag says.
            _PostLoadMessage(vkt::wformat(
                L"[Warning]: Disable %s label %s fail! Cannot disable customize label. (Disable base label only.)\r\n",
                word, id));
            return VKT_ERR_UNSUCCESSFUL;
          }
        } else if (!_UpdateLabel(list, Side::Delta, id, description, refId, params, options)) {
          warning = updateFail;
        }
      } else if (disable) {
        warning = L"[Warning]: Label doesn't exist. Cannot disable label " + id + L"!\r\n";
        alwaysGoOn = true;
      } else if (nt && id == L"TXT_NULL_ID") {
        continue;
      } else if (_AddLabel(list, side, id, description, refId, params, options)) {
        added.push_back(id);
      } else {
        warning = updateFail;
      }
      if (warning.empty()) previous = id;  // the entry stands in the list
    }
    if (warning.empty()) continue;
    if (!alwaysGoOn && Client_isStopOnError()) {
      return _PostLoadMessage(warning) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
    }
    if (_PostLoadMessage(warning) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  }
  if (m_sortEnabled) list.Sort();
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_LoadCompileOpt(std::vector<std::wstring>& options, XmlNode* node) {
  // An option without text ends the list; those before it are kept.
  bool ended = false;
  const bool read = XmlForEachChild(node, [&](XmlNode* child, const std::wstring& name) {
    if (name != L"option") return true;
    std::wstring text;
    ended = !XmlDom_getText(child, text) || text.empty();
    if (!ended) options.push_back(text);
    return !ended;
  });
  return read || ended ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- layouts ------------------------------------------------------------------------------------

VKT_RESULT CXLangCate::_LoadLayout(Side side, XmlDoc* doc) {
  XmlListHolder layouts;
  long count = 0;
  if (!XmlDom_selectNodes(asNode(doc), L"/xlang_cate/xdata/layout_list/layout", &layouts.list, &count))
    return VKT_ERR_UNSUCCESSFUL;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    if (!XmlDom_getListItem(layouts.list, i, &node.node)) return VKT_ERR_UNSUCCESSFUL;
    if (_LoadLayoutItem(side, node.node) != VKT_SUCCESS)
      VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::_LoadLayout", L"Load layout item failed, No.%d", static_cast<int>(i));
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_LoadLayoutItem(Side side, XmlNode* node) {
  if (side != Side::Base && side != Side::Delta) return VKT_ERR_UNSUCCESSFUL;
  std::wstring name;
  if (!childText(node, L"name", name) || name.empty()) return VKT_ERR_UNSUCCESSFUL;

  CLangLayout fresh;
  CLangLayout* target = &fresh;
  std::size_t index = 0;
  const bool exists = FindLayout(name, index);
  if (side == Side::Base && exists) return VKT_ERR_UNSUCCESSFUL;
  if (exists)
    target = &m_layouts[index];
  else
    fresh.SetAttribute(side, L"id", name);

  // An empty font element is what the writer gives a layout without font.
  std::wstring font;
  if (!childText(node, L"font", font)) return VKT_ERR_UNSUCCESSFUL;
  if (!font.empty()) target->SetAttribute(side, L"font", font);

  XmlNodeHolder rowList;
  if (!XmlDom_findChildByName(node, L"row_list", &rowList.node) || !rowList.node) return VKT_ERR_UNSUCCESSFUL;
  const bool read = XmlForEachChild(rowList.node, [&](XmlNode* row, const std::wstring& name) {
    if (name != L"row") return true;
    std::wstring text;
    if (!XmlDom_getText(row, text) || text.empty()) return false;
    target->AddRow(side, text);
    return true;
  });
  if (!read) return VKT_ERR_UNSUCCESSFUL;
  if (!exists) m_layouts.push_back(std::move(fresh));
  return VKT_SUCCESS;
}

// ----- items of a base file --------------------------------------------------------------------

namespace {

// What a line of a base category file's item list says.
struct BaseItemLine {
  std::wstring stored;  // the text as the file holds it
  std::wstring text;    // cut to an item name's length
  std::wstring name;    // before the first dot
  std::wstring file;
  bool validName = false;
  std::wstring typeText;
  std::int32_t type = VKT_LANG_TYPE_INVALID;
  std::optional<std::wstring> nativeText;
  bool native = false;
};

// False when the line holds no text.
bool readBaseItemLine(const CXLangCate& cate, XmlNode* node, const std::wstring& folder, BaseItemLine& line) {
  if (!XmlDom_getText(node, line.stored) || line.stored.empty()) return false;
  line.text = plat::cutUtf16(line.stored, kItemNameUnits);
  line.name = line.text.substr(0, line.text.find(L'.'));
  line.file = itemFile(folder, line.text);
  // The text becomes a file name under "lang": nothing that leaves the
  // folder or names another one is taken.
  line.validName = XIsValidNodeName(line.text) && XIsValidNodeName(line.name) &&
                   plat::utf16Length(line.file) < kItemPathUnits;
  XmlDom_getAttribute(node, L"type", line.typeText);
  line.type = cate.GetLangType(line.typeText);
  std::wstring native;
  if (XmlDom_getAttribute(node, L"native", native)) line.nativeText = native;
  line.native = line.nativeText && *line.nativeText == L"true";
  return true;
}

// The item a line makes, not yet loaded.
std::unique_ptr<CXLangItem> newItemOf(CXLangCate& cate, const BaseItemLine& line) {
  auto item = std::make_unique<CXLangItem>((cate.GetFullName() + L"\\" + line.name).c_str(),
                                           cate.GetParentContext(), line.type, line.native);
  item->SetCategory(&cate);
  return item;
}

// The keys an item of the type loads with (made once per list and kept).
const CLabelKeys& keysOf(const CXLangCate& cate, std::int32_t type) {
  return (type == VKT_LANG_TYPE_COMMON ? cate.GetCommonLabels() : cate.GetNTLabels()).GetKeys();
}

// The most threads a category's item files are read on.
constexpr unsigned kMostReadThreads = 4;

}  // namespace

// An item file read ahead: the item, the load's answer, what it posted and
// what it logged. An item no line takes goes unlogged.
struct CXLangCate::ReadAhead {
  ReadAhead() = default;
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  ~ReadAhead() { XDropUnseen(item); }
  std::wstring file;
  std::int32_t type = VKT_LANG_TYPE_INVALID;
  bool native = false;
  std::unique_ptr<CXLangItem> item;
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  std::vector<ClientKeptMessage> messages;
  std::vector<CommLogLine> log;
  std::exception_ptr failure;
};

// The item files of a large table are most of an open's work and do not
// depend on each other: each line that names a valid item has its file read
// here, on several threads, before the lines are walked one by one. What a
// load posts is kept and posted when its line is walked, so the messages,
// their order and every decision stay those of reading the files in turn.
std::map<long, CXLangCate::ReadAhead> CXLangCate::_ReadItemsAhead(XmlNodeList* items, long count,
                                                                 const std::wstring& folder) {
  std::map<long, ReadAhead> ahead;
  const unsigned threads = std::min(plat::processorCount(), kMostReadThreads);
  if (threads < 2 || count < 2) return ahead;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    BaseItemLine line;
    if (!XmlDom_getListItem(items, i, &node.node) || !readBaseItemLine(*this, node.node, folder, line)) break;
    if (!line.validName || line.type == VKT_LANG_TYPE_INVALID) continue;
    ReadAhead& job = ahead[i];
    job.file = line.file;
    job.type = line.type;
    job.native = line.native;
    job.item = newItemOf(*this, line);
  }
  if (ahead.size() < 2) return {};

  std::vector<ReadAhead*> jobs;
  for (auto& [i, job] : ahead) jobs.push_back(&job);
  // Made here, once: the helpers only read them.
  const CLabelKeys& commonKeys = keysOf(*this, VKT_LANG_TYPE_COMMON);
  const CLabelKeys& ntKeys = keysOf(*this, VKT_LANG_TYPE_NT);
  const CLangIniSnapshot::Value* ini = CLangIniSnapshot::Active();
  const XReadTexts* texts = ReadTexts();
  plat::runOnWorkers(jobs.size(), threads, [&](std::size_t k) {
    ReadAhead& job = *jobs[k];
    const CLangIniSnapshot shared(ini);
    ClientMessageCapture capture(job.messages);
    CommLogCapture logCapture(job.log);
    try {
      job.result = _LoadItemInForm(*job.item, XFileForm::Base, job.file,
                                   job.type == VKT_LANG_TYPE_COMMON ? &commonKeys : &ntKeys, texts);
    } catch (...) {
      job.failure = std::current_exception();
    }
  });
  return ahead;
}

VKT_RESULT CXLangCate::_LoadItem(XmlDoc* doc, const std::wstring& folder) {
  m_keptItems[0].clear();
  m_baseLines.clear();
  XmlListHolder items;
  long count = 0;
  if (!XmlDom_selectNodes(asNode(doc), L"/xlang_cate/xdata/item_list/item", &items.list, &count)) {
    const VKT_RESULT posted = _PostLoadMessage(L"[Error]: Get item list fail! Invalid Category file!\r\n");
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  if (count == 0) {
    const VKT_RESULT posted = _PostLoadMessage(
        vkt::wformat(L"[Error]: Category file %s lists no item!\r\n", GetFilePath(Side::Base)));
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  std::map<long, ReadAhead> ahead = _ReadItemsAhead(items.list, count, folder);

  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;  // an empty item list is a failure
  std::wstring stopMessage;
  FileIdentities identities;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    if (!XmlDom_getListItem(items.list, i, &node.node)) {
      stopMessage = L"[Error]: Get item list fail!\r\n";
      break;
    }
    BaseItemLine line;
    if (!readBaseItemLine(*this, node.node, folder, line)) {
      stopMessage = L"[Error]: Invalid item data!\r\n";
      break;
    }
    const std::wstring& text = line.text;
    const std::wstring& file = line.file;

    std::wstring error;
    bool counts = true;
    if (GetChildByName(text)) {
      error = vkt::wformat(L"[Error]: Duplicate item %s!\r\n", text);
      counts = false;
    } else if (!line.validName) {
      std::wstring why = XNodeNameFault(text);
      if (why.empty()) why = XNodeNameFault(line.name);
      error = vkt::wformat(L"[Error]: Load item %s fail! Invalid item name!\r\n", text) +
              (why.empty() ? std::wstring() : vkt::wformat(L"The item line %s names no item file: %s.\r\n", text, why));
    } else if (const CXResBase* owner = _ItemOfFile(file, identities)) {
      // Two items saving into one file would overwrite each other.
      error = vkt::wformat(L"[Error]: Load item %s fail! Its file %s is the file of item %s!\r\n", text, file,
                           owner->GetName());
    } else if (line.type == VKT_LANG_TYPE_INVALID) {
      error = vkt::wformat(L"[Error]: Load item %s fail! Invalid item type!\r\n", text);
    } else {
      std::unique_ptr<CXLangItem> item;
      VKT_RESULT loaded = VKT_ERR_UNSUCCESSFUL;
      auto read = ahead.find(i);
      if (read != ahead.end() && read->second.file == file && read->second.type == line.type &&
          read->second.native == line.native) {
        ReadAhead& done = read->second;
        if (done.failure) std::rethrow_exception(done.failure);
        loaded = done.result;
        commLog_writeKept(done.log);
        // A cancel answered to any of its lines stops the item as it would
        // have stopped the load that posted them.
        for (const ClientKeptMessage& message : done.messages) {
          if (Client_postKeptMessage(message) != 2) continue;
          loaded = VKT_ERR_USER_CANCEL;
          break;
        }
        item = std::move(done.item);
        ahead.erase(read);
      } else {
        item = newItemOf(*this, line);
        loaded = _LoadItemInForm(*item, XFileForm::Base, file, &keysOf(*this, line.type), ReadTexts());
      }
      if (loaded == VKT_SUCCESS) {
        AddChild(item.release(), text);
        KeptItemLine kept;
        kept.position = static_cast<std::size_t>(i);
        kept.text = line.stored;
        kept.type = line.typeText;
        if (line.nativeText) kept.native = *line.nativeText;
        kept.file = file;  // unread only once the item leaves the tree
        m_baseLines[text] = std::move(kept);
      } else {
        item.reset();
        VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::_LoadItem", L"Load item %s fail!", text);
        error = vkt::wformat(L"[Error]: Load item %s fail!\r\n", text);
      }
    }
    if (counts) result = VKT_SUCCESS;
    if (error.empty()) continue;
    // A line that names a file of its own that did not load keeps it unread.
    const bool unread = counts && line.validName && !_ItemOfFile(file, identities);
    _KeepItemLine(false, static_cast<std::size_t>(i), node.node, line.stored, unread ? file : std::wstring());
    if (Client_isStopOnError()) {
      stopMessage = error;
      break;
    }
    if (_PostLoadMessage(error) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  }
  if (!stopMessage.empty()) {
    // The items after the stop were not read: the category is incomplete,
    // and a save would drop them from the file.
    if (_PostLoadMessage(stopMessage) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    return VKT_ERR_UNSUCCESSFUL;
  }
  return result;
}

void CXLangCate::_KeepItemLine(bool delta, std::size_t position, XmlNode* node, const std::wstring& text,
                               const std::wstring& unreadFile) {
  KeptItemLine line;
  line.position = position;
  line.text = text;
  line.file = unreadFile;
  std::wstring value;
  if (node && XmlDom_getAttribute(node, L"type", value)) line.type = value;
  if (node && XmlDom_getAttribute(node, L"native", value)) line.native = value;
  m_keptItems[delta ? 1 : 0].push_back(std::move(line));
}

void CXLangCate::_DropItemKeepingLines(CXLangItem* item) {
  for (auto it = m_childMap.begin(); it != m_childMap.end();) {
    if (it->second == item) {
      if (auto line = m_baseLines.find(it->first); line != m_baseLines.end()) {
        m_keptItems[0].push_back(line->second);
        m_baseLines.erase(line);
      }
      it = m_childMap.erase(it);
    } else {
      ++it;
    }
  }
  m_children.erase(std::remove(m_children.begin(), m_children.end(), item), m_children.end());
  delete item;
}

const CXResBase* CXLangCate::_ItemOfFile(const std::wstring& file, FileIdentities& known) const {
  // As plat::isSamePath compares.
  auto identity = [](const std::wstring& path) { return plat::identityKey(path); };
  const std::wstring wanted = identity(file);
  if (wanted.empty()) return nullptr;
  for (const CXResBase* child : m_children) {
    for (Side kind : {Side::Base, Side::Delta}) {
      const std::wstring& other = child->GetFilePath(kind);
      if (other.empty()) continue;
      auto& [path, resolved] = known[{child, kind}];
      if (path != other || resolved.empty()) {
        path = other;
        resolved = identity(other);
      }
      if (!resolved.empty() && resolved == wanted) return child;
    }
  }
  return nullptr;
}

// ----- items of a customize file -----------------------------------------------------------------

VKT_RESULT CXLangCate::_LoadDeltaItem(XmlDoc* doc, const std::wstring& folder,
                                      const std::vector<std::wstring>& ntAdded,
                                      const std::vector<std::wstring>& commonAdded) {
  m_keptItems[1].clear();
  m_endedCustomizeLoad.clear();
  XmlListHolder items;
  long count = 0;
  if (!XmlDom_selectNodes(asNode(doc), L"/xlang_cate/xdata/item_list/item", &items.list, &count)) {
    const VKT_RESULT posted =
        _PostLoadMessage(L"[Error]: Get customize item list fail! Invalid Category file!\r\n");
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  // The keys of the added IDs, made once for all the items of a type.
  std::optional<CLabelKeys> commonAddedKeys, ntAddedKeys;
  auto addedOf = [&](std::int32_t type) -> const CLabelKeys& {
    std::optional<CLabelKeys>& keys = type == VKT_LANG_TYPE_COMMON ? commonAddedKeys : ntAddedKeys;
    if (!keys) keys.emplace(type == VKT_LANG_TYPE_COMMON ? commonAdded : ntAdded);
    return *keys;
  };
  auto endWith = [&](const std::wstring& text, VKT_RESULT answer) {
    return _PostLoadMessage(text + L"\r\n") == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : answer;
  };

  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  FileIdentities identities;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    std::wstring text, typeText, nativeText;
    if (!XmlDom_getListItem(items.list, i, &node.node) || !XmlDom_getText(node.node, text) || text.empty() ||
        !XmlDom_getAttribute(node.node, L"type", typeText) ||
        !XmlDom_getAttribute(node.node, L"native", nativeText))
      return endWith(vkt::wformat(L"[Error]: Invalid customize item data (item %d)!", static_cast<int>(i) + 1),
                     VKT_ERR_UNSUCCESSFUL);
    const std::int32_t type = GetLangType(typeText);
    if (type == VKT_LANG_TYPE_INVALID)
      return endWith(vkt::wformat(L"[Error]: Invalid customize item (%s) type!", text), VKT_ERR_UNSUCCESSFUL);
    const std::wstring stored = text;
    text = plat::cutUtf16(text, kItemNameUnits);
    const std::wstring name = text.substr(0, text.find(L'.'));
    const std::wstring file = itemFile(folder, text);

    std::wstring error;
    bool unread = false;  // the line names a file of its own that did not load
    CXResBase* child = GetChildByName(text);
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (!XIsValidNodeName(text) || !XIsValidNodeName(name) || plat::utf16Length(file) >= kItemPathUnits) {
      error = vkt::wformat(L"Invalid item name. Load customize item %s fail.", text);
    } else if (!item) {
      VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::_LoadDeltaItem", L"Do not support pure customize item %s", text);
      error = vkt::wformat(L"Do not support pure customize item. Load customize item %s fail.", text);
      unread = true;
    } else if (item->HasDeltaFile()) {
      error = vkt::wformat(L"Duplicate customize item %s.", text);
    } else if (const CXResBase* owner = _ItemOfFile(file, identities)) {
      error = vkt::wformat(L"Load customize item %s fail. Its file %s is the file of item %s.", text, file,
                           owner->GetName());
    } else {
      if (item->_CheckFileType(file) != VKT_SUCCESS_NO) {
        _KeepItemLine(true, static_cast<std::size_t>(i), node.node, stored, file);
        m_endedCustomizeLoad = file;
        return endWith(vkt::wformat(L"Invalid document type! Fail to load customize item file %s", file),
                       VKT_ERR_LENGTH_MISMATCH);
      }
      result = _LoadItemInForm(*item, XFileForm::Customize, file, &addedOf(item->GetLangType()), ReadTexts());
      if (VKT_FAILED(result)) {
        VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::_LoadDeltaItem", L"Load customize item %s fail!", text);
        error = vkt::wformat(L"Load customize item %s fail.", text);
        unread = true;
        // With the stop-on-error flag this file ends the load.
        if (Client_isStopOnError()) m_endedCustomizeLoad = file;
        // Half of its customize strings were read: a save of either file
        // would lose the rest, so it leaves the tree and its lines stay.
        _DropItemKeepingLines(item);
      }
    }
    if (error.empty()) continue;
    _KeepItemLine(true, static_cast<std::size_t>(i), node.node, stored, unread ? file : std::wstring());
    if (Client_isStopOnError()) return endWith(error, VKT_ERR_UNSUCCESSFUL);
    if (_PostLoadMessage(error + L"\r\n") == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  }

  // Every item of a customer project works on its customize file: the
  // string-table build checks that it exists, so one is written here for
  // each item the customize file did not list. An open that fails takes
  // back the files it wrote, and no item keeps naming an unwritten file.
  std::vector<std::pair<CXLangItem*, std::wstring>> created;
  auto takeBack = [&](const std::wstring& text, const std::wstring& ended) {
    m_endedCustomizeLoad = ended;
    for (const auto& [item, file] : created) {
      item->SetDeltaFile(L"");
      plat::removeFile(file);
    }
    return endWith(text, VKT_ERR_UNSUCCESSFUL);
  };
  for (const auto& [key, child] : GetChildMap()) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (!item || item->HasDeltaFile()) continue;
    // A kept customize line names this item: its file is damaged, not missing.
    bool kept = false;
    for (const KeptItemLine& line : m_keptItems[1]) kept = kept || line.text == item->GetName();
    if (kept) continue;
    const std::int32_t type = item->GetLangType();
    if (type != VKT_LANG_TYPE_COMMON && type != VKT_LANG_TYPE_NT)
      return takeBack(vkt::wformat(L"Invalid customize item (%s) type!", item->GetName()), {});
    const std::wstring file = itemFile(folder, item->GetName());
    if (!commIsFileExistW(file)) {
      CreateFolderTree(file);
      if (item->_SaveDelta(file) != VKT_SUCCESS) {
        item->SetDeltaFile(L"");
        return takeBack(vkt::wformat(L"[Error]: Write customize item file %s fail.", file), file);
      }
      created.emplace_back(item, file);
      // The customize file does not list the item yet: the next save does.
      FileMemory().LoadChanged(true);
    }
    if (_LoadItemInForm(*item, XFileForm::Customize, file, &addedOf(type), ReadTexts()) != VKT_SUCCESS) {
      item->SetDeltaFile(L"");
      return takeBack(vkt::wformat(L"Load customize item %s fail.", item->GetName()), file);
    }
  }
  return VKT_SUCCESS;
}
