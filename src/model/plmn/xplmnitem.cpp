// CXPLMNItem: the item file, the editor's commands and the search.
#include <cstring>
#include <map>

#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "libcommon/comm_record_fields.h"
#include "model/plmn/xplmnitem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

using vkt_record_fields::setField;

// Taking the field as an array reference keeps its size N in the type, so the read is bounded by
// the field's own capacity; a plain pointer would lose it.
template <std::size_t N>
std::wstring plmnField(const WCHAR (&f)[N]) {
  return plat::fromField(f, N);
}


// Stores a value read from the file; a value longer than its field is
// refused (the reason in `problem`), never cut, so a save cannot shorten it.
template <std::size_t N>
bool readField(WCHAR (&f)[N], const wchar_t* name, const std::wstring& text, std::wstring& problem) {
  // The limit is N - 1 because the last unit belongs to the terminating zero: an array of 4 units
  // takes a text of at most 3. A refusal returns before the field is touched.
  if (!CXItemListItem::_FitsField(text, N - 1, name, problem)) return false;
  setField(f, text);
  return true;
}

// Identifies a loaded row by its position, "#0" for the first. Load uses it as the anchor of a
// kept row and BuildFileText hands the same function to Merge, so both must produce the same text.
// The "#" keeps these keys apart from the "kept0" style keys of rows that did not load.
std::wstring rowKey(std::size_t index) { return L"#" + std::to_wstring(index); }

// A name as the item file holds it: XML-escaped with the quote, tab, line
// feed and carriage return as character references, then ASCII.
std::string escapedName(const std::wstring& text) {
  std::wstring escaped;
  XmlDom_escapeW(escaped, text, 1);
  return XmlDom_toAsciiText(escaped);
}

// n must not be negative: the cast would turn it into a huge length.
std::string tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

// The text of the named child element; false when there is none.
bool childText(XmlNode* node, const wchar_t* name, std::wstring& text) {
  XmlNode* child = nullptr;
  if (!XmlDom_findChildByName(node, name, &child) || !child) return false;
  // The result goes into a variable so that the child is released on success and failure alike.
  const bool ok = XmlDom_getText(child, text);
  XmlDom_releaseNode(&child);
  return ok;
}

// On failure the set may be partly filled. That does no harm, because readEntry then fails as well
// and Load does not add the entry to its list.
bool readLocalInfo(XmlNode* node, _VKT_PLMN_LOCALINFO& set, std::wstring& problem) {
  std::wstring code, longName, shortName;
  if (!XmlDom_getAttribute(node, L"code_iso639", code)) {
    problem = L"a local name has no code_iso639";
    return false;
  }
  if (!childText(node, L"lname_long", longName) || !childText(node, L"lname_short", shortName)) {
    problem = L"a local name lacks lname_long or lname_short";
    return false;
  }
  // The chain stops at the first value that does not fit, so `problem` names that field.
  return readField(set.code_iso639, L"code_iso639", code, problem) &&
         readField(set.lname_long, L"lname_long", longName, problem) &&
         readField(set.lname_short, L"lname_short", shortName, problem);
}

// One <item> element into an entry; false when an element or attribute the
// format needs is missing or there are more local name sets than the two
// the format holds. Missing sets stay empty.
bool readEntry(XmlNode* item, _VKT_PLMN_ITEMINFO& entry, std::wstring& problem) {
  // Load passes an entry without an initializer, so this is what makes a local name set absent
  // from the file read as empty.
  std::memset(&entry, 0, sizeof entry);
  std::map<std::wstring, std::wstring> children;
  // This failure sets no reason; the general text Load put into `problem` beforehand is then the
  // one reported.
  if (!XmlDom_getChildMap(item, children)) return false;
  // `auto&` keeps the array type of the target, which readField needs to deduce the field size.
  auto take = [&](const wchar_t* name, auto& target) {
    const auto it = children.find(name);
    if (it == children.end()) {
      problem = vkt::wformat(L"it has no %s", std::wstring(name));
      return false;
    }
    return readField(target, name, it->second, problem);
  };
  // Evaluated left to right and stopped at the first failure, so the reason names the first
  // missing or overlong field in this order.
  if (!take(L"country_init", entry.country_init) || !take(L"mcc", entry.mcc) || !take(L"mnc", entry.mnc) ||
      !take(L"ename_long", entry.ename_long) || !take(L"ename_short", entry.ename_short))
    return false;
  XmlNode* listNode = nullptr;
  if (!XmlDom_findChildByName(item, L"local_info_list", &listNode) || !listNode) {
    problem = L"it has no local_info_list";
    return false;
  }
  XmlNodeList* nodes = nullptr;
  long count = 0;
  // From here a failure is carried in `ok` instead of returned, so that the list and its parent
  // node are released below on every path.
  bool ok = XmlDom_getChildNodes(listNode, &nodes, &count);
  int set = 0;
  for (long i = 0; ok && i < count; ++i) {
    XmlNode* node = nullptr;
    if (!XmlDom_getListItem(nodes, i, &node) || !node) continue;
    std::wstring name;
    // Other child nodes are passed over. `set` counts only local_info elements, so it can lag
    // behind `i`, and the limit of two applies to sets, not to nodes.
    if (XmlDom_getNodeName(node, name) && name == L"local_info") {
      if (set < 2) {
        // The index advances even when the set fails to read, but `ok` then ends the loop after
        // the node is released.
        ok = readLocalInfo(node, entry.local_info[set++], problem);
      } else {
        problem = L"it has more than two local names";
        ok = false;
      }
    }
    XmlDom_releaseNode(&node);
  }
  XmlDom_releaseList(&nodes);
  XmlDom_releaseNode(&listNode);
  return ok;
}

}  // namespace

CXPLMNItem::CXPLMNItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXItemListItem(VKT_CATE_PLMN, fullName, parentContext) {}

// ----- file ----------------------------------------------------------------------------------------

VKT_RESULT CXPLMNItem::Load(const std::wstring& file) {
  // The entries are read into a new list, so a failed reload keeps the old one.
  std::deque<_VKT_PLMN_ITEMINFO> entries;
  // Filled side by side with `entries` and moved into the object together with it: its anchors are
  // positions in that very list and would point at wrong rows beside another one.
  XKeptEntries<std::string> kept;
  // Holds a reason for which the whole file fails; it is posted after the document has been dealt
  // with. Trouble with a single kept row is posted inside the loop instead.
  std::wstring problem;
  const VKT_RESULT loaded = _LoadBaseDocument(file, L"CXPLMNItem::Load", [&](XmlDoc* doc) {
    auto* root = reinterpret_cast<XmlNode*>(doc);
    // Starts as a failure, so the version branch has only to set its text.
    VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
    std::wstring version;
    if (!XmlDom_getNodeText(root, L"/xplmn/xdoc/version", version) || version != L"1.0") {
      problem = vkt::wformat(L"[Error]: Load item file %s fail! Its version is not 1.0.\r\n", file);
    } else {
      XmlNodeList* list = nullptr;
      long count = 0;
      // A query that selects nothing counts as zero rows, and the load goes on to succeed with an
      // empty table.
      if (!XmlDom_selectNodesQuiet(root, L"/xplmn/xdata/item_list/item", &list, &count)) count = 0;
      result = VKT_SUCCESS;
      std::wstring previous;  // the row before, loaded or kept
      for (long i = 0; i < count && result == VKT_SUCCESS; ++i) {
        XmlNode* node = nullptr;
        _VKT_PLMN_ITEMINFO entry;
        // The fallback reason, used when the node cannot be fetched or readEntry fails without
        // giving its own.
        std::wstring reason = L"it cannot be read";
        const bool read = XmlDom_getListItem(list, i, &node) && node;
        if (read && readEntry(node, entry, reason)) {
          // Taken before push_back, while the list size is still the index the new entry will get.
          previous = rowKey(entries.size());
          entries.push_back(entry);
        } else {
          // The row is kept as read, never cut or dropped: the save writes it
          // back in its place and a build refuses the item until it is mended.
          std::string markup;
          // A row can be kept only when its markup can be obtained. Without it a later save would
          // lose the row, so the branch below fails the whole load.
          if (read && XKeptMarkupOf(node, markup)) {
            const std::wstring key = L"kept" + std::to_wstring(kept.Entries().size());
            // Each kept row is anchored to the row directly before it, loaded or kept. Rows good,
            // bad, bad, good give "#0", then "kept0" after "#0", "kept1" after "kept0", and "#1".
            // A bad first row has an empty anchor.
            kept.Keep({}, previous, key, std::move(markup));
            previous = key;
            const std::wstring message = vkt::wformat(L"[Error]: Operator %d of item file %s is not loaded: %s.\r\n",
                                                      static_cast<int>(i + 1), file, reason);
            // A cancel does not leave the loop at once: the node is released first, then the loop
            // condition ends the run.
            if (!_PostItemLoadError(message, false)) result = VKT_ERR_USER_CANCEL;
          } else {
            problem = vkt::wformat(L"[Error]: Load item file %s fail! Operator %d: %s.\r\n", file,
                                   static_cast<int>(i + 1), reason);
            result = VKT_ERR_UNSUCCESSFUL;
          }
        }
        XmlDom_releaseNode(&node);
      }
      XmlDom_releaseList(&list);
    }
    return result;
  });
  // Both lists are replaced only on success. A load that kept some rows still counts as one;
  // HasUnloadedParts is what tells a build about them.
  if (loaded == VKT_SUCCESS) {
    m_entries = std::move(entries);
    m_keptRows = std::move(kept);
  }
  if (!problem.empty() && !_PostItemLoadError(problem, false)) return VKT_ERR_USER_CANCEL;
  return loaded;
}

// Only composes the text and changes nothing in the item; Save and _SaveActive both write this
// result, so the two files have the same form.
std::string CXPLMNItem::BuildFileText() const {
  std::string text;
  _AppendStandardHead(text, "xplmn");
  text += "<xdoc>\r\n\t<version>1.0</version>\r\n</xdoc>\r\n<xdata>\r\n\t<item_list>\r\n";
  // Merge gets the same empty first argument and the same row keys that Load used with Keep, which
  // is how kept rows find their places. The first callback writes a loaded row by index, the
  // second puts back kept markup as it was read.
  m_keptRows.Merge(
      {}, m_entries.size(), rowKey,
      [&](std::size_t i) {
        const _VKT_PLMN_ITEMINFO& e = m_entries[i];
        text += tabs(2) + "<item>\r\n";
        text += tabs(3) + "<country_init>" + ToModelText(plmnField(e.country_init)) + "</country_init>\r\n";
        text += tabs(3) + "<mcc>" + ToModelText(plmnField(e.mcc)) + "</mcc>\r\n";
        text += tabs(3) + "<mnc>" + ToModelText(plmnField(e.mnc)) + "</mnc>\r\n";
        text += tabs(3) + "<ename_long>" + escapedName(plmnField(e.ename_long)) + "</ename_long>\r\n";
        text += tabs(3) + "<ename_short>" + escapedName(plmnField(e.ename_short)) + "</ename_short>\r\n";
        text += tabs(3) + "<local_info_list>\r\n";
        // Both sets are written even when unused, so a saved row has exactly two local_info
        // elements, the most readEntry accepts.
        for (const _VKT_PLMN_LOCALINFO& set : e.local_info) {
          text += tabs(4) + "<local_info code_iso639=\"" + ToModelAttribute(plmnField(set.code_iso639)) + "\">\r\n";
          text += tabs(5) + "<lname_long>" + escapedName(plmnField(set.lname_long)) + "</lname_long>\r\n";
          text += tabs(5) + "<lname_short>" + escapedName(plmnField(set.lname_short)) + "</lname_short>\r\n";
          text += tabs(4) + "</local_info>\r\n";
        }
        text += tabs(3) + "</local_info_list>\r\n";
        text += tabs(2) + "</item>\r\n";
      },
      [&](const std::string& markup) { text += tabs(2) + markup + "\r\n"; });
  text += "\t</item_list>\r\n</xdata>\r\n</xplmn>\r\n";
  return text;
}

VKT_RESULT CXPLMNItem::Save(const wchar_t* file) {
  // A name passed in becomes the item's base file before the write and stays so even if the write
  // fails. Null or empty means the present base file.
  if (file && *file) SetBaseFile(file);
  // An item that has no base file and was given none has nowhere to write.
  if (m_baseFile.empty()) return VKT_ERR_UNSUCCESSFUL;
  return _WriteFile(m_baseFile, BuildFileText(), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// Unlike Save, this leaves m_baseFile as it is: the target gets the text, but the item keeps
// belonging to its own file.
VKT_RESULT CXPLMNItem::_SaveActive(const std::wstring& target, const std::wstring&) {
  return _WriteFile(target, BuildFileText(), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- commands --------------------------------------------------------------------------------

XNodeCommands<CXPLMNItem> CXPLMNItem::Commands() {
  using C = CXPLMNItem;
  // Static, so the rows outlive the call that returns the table. The change kind in each row must
  // match what its handler does to the item.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_PLMNITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_PLMNITEM_GET_ALL), XChange::kNothing, &XForwardCommand<C, &C::_getItemAll>},
      // The entries are the item's base file, written by its save.
      {VKT_CMD_CODE(VKT_CMD_PLMNITEM_SET_ALL), XChange::kBaseOnly, &XForwardCommand<C, &C::_setItemAll>,
       L"change the PLMN entries"},
      {VKT_CMD_CODE(VKT_CMD_PLMNITEM_SAVE), XChange::kSave, &XForwardCommand<C, &C::_SaveCMD>},
  };
  return kRows;
}

VKT_RESULT CXPLMNItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXPLMNItem::_ExcueteCMD");
}
std::optional<XCommandInfo> CXPLMNItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListItem>(*this, op);
}
std::vector<std::uint32_t> CXPLMNItem::CommandOps() const { return XCommandOps<CXItemListItem>(*this); }

VKT_RESULT CXPLMNItem::_getItemAll(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  // The count is written and the room checked before any record is copied, so a reply buffer that
  // is too small gets no partial list.
  if (!_WriteReplyCount(reply, replySize, m_entries.size(), sizeof(_VKT_PLMN_ITEMINFO)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  std::uint8_t* out = vktReplyRecords(reply);
  for (const _VKT_PLMN_ITEMINFO& entry : m_entries) {
    // Copied as raw bytes, so the record position in the reply needs no particular alignment.
    std::memcpy(out, &entry, sizeof entry);
    out += sizeof entry;
  }
  return VKT_SUCCESS;
}

// Replaces the whole list rather than merging: a sender that wants to change one entry must send
// all of them.
VKT_RESULT CXPLMNItem::_setItemAll(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* records = static_cast<const std::uint8_t*>(vktGetArgPointer(*request));
  // Without a record pointer the count is taken as 0 whatever argCount says, and the table becomes
  // empty.
  const std::uint32_t count = records ? request->argCount : 0;
  std::deque<_VKT_PLMN_ITEMINFO> entries(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::memcpy(&entries[i], records + i * sizeof(_VKT_PLMN_ITEMINFO), sizeof(_VKT_PLMN_ITEMINFO));
    // Every text ends inside its field whatever the sender wrote.
    auto terminate = [](auto& f) { f[sizeof(f) / sizeof(f[0]) - 1] = 0; };
    _VKT_PLMN_ITEMINFO& e = entries[i];
    terminate(e.country_init), terminate(e.mcc), terminate(e.mnc), terminate(e.ename_long),
        terminate(e.ename_short);
    for (_VKT_PLMN_LOCALINFO& set : e.local_info)
      terminate(set.code_iso639), terminate(set.lname_long), terminate(set.lname_short);
  }
  // Swapped in only after every record is copied and terminated, so m_entries holds no
  // unterminated text from a request.
  m_entries = std::move(entries);
  return VKT_SUCCESS;
}

// ----- search ----------------------------------------------------------------------------------

int CXPLMNItem::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                       bool wholeWord, int) {
  // The total starts with the base class's own matches; each matching field below adds one, so an
  // entry can count several times.
  int count = CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
  // Only the field text is matched. The label is put in front for the output line and cannot
  // itself produce a hit.
  auto test = [&](const std::wstring& label, const std::wstring& text) {
    if (!IsTextMatched(text, pattern, matchCase, wholeWord)) return;
    // Output is optional: with a null pointer the search still counts.
    if (output) output->Output(m_fullName, label + text);
    ++count;
  };
  for (const _VKT_PLMN_ITEMINFO& e : m_entries) {
    test(L"Info->Country = ", plmnField(e.country_init));
    test(L"Info->MCC = ", plmnField(e.mcc));
    test(L"Info->MNC = ", plmnField(e.mnc));
    test(L"Info->ENameL = ", plmnField(e.ename_long));
    test(L"Info->ENameS = ", plmnField(e.ename_short));
    for (int i = 0; i < 2; ++i) {
      const std::wstring prefix = L"Info->Local info list[" + std::to_wstring(i) + L"]->";
      test(prefix + L"CodeISO639 = ", plmnField(e.local_info[i].code_iso639));
      // Local names are compared as stored, in escape text, so a pattern of decoded characters
      // does not match their escaped form.
      test(prefix + L"LNameL = ", plmnField(e.local_info[i].lname_long));
      test(prefix + L"LNameS = ", plmnField(e.local_info[i].lname_short));
    }
  }
  return count;
}
