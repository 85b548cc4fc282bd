// CXMenuCate: the soft-key function table, its block of the category file
// and the category's commands.
#include "model/menu/xmenucate.h"

#include <cstring>
#include <memory>

#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "platform/text.h"

namespace {

// A name or value of _VKT_MENU_SKINFO.
constexpr std::size_t kSKUnits = 256;
// A name of the name list reply.
constexpr std::size_t kNameUnits = 1024;
// The value as the file takes it (cut at 511 characters).
constexpr std::size_t kValueCapacity = 512;

}  // namespace

CXMenuCate::CXMenuCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXItemListCateOf(VKT_CATE_MENU, XListKind{L"menu", L"CXMenuCate", false}, fullName, ownerContext) {}

// The cast relies on the category's children being CXMenuItem objects.
CXMenuItem* CXMenuCate::_FirstItem() const {
  return m_children.empty() ? nullptr : static_cast<CXMenuItem*>(m_children.front());
}

// ----- soft-key functions ---------------------------------------------------------------------------

VKT_RESULT CXMenuCate::_LoadExtra(XmlDoc* doc, std::wstring& reason) {
  // The selected node is released by hand once the list has been read, whether or not that worked,
  // so keep new returns out of the stretch between the two calls.
  XmlNode* list = nullptr;
  if (!XmlDom_selectNode(reinterpret_cast<XmlNode*>(doc), L"/xmenu_cate/xdata/skfun_list", &list) || !list) {
    reason = L"It has no soft-key function list.";
    return VKT_ERR_UNSUCCESSFUL;
  }
  const VKT_RESULT r = _LoadSKFunList(list);
  XmlDom_releaseNode(&list);
  if (r != VKT_SUCCESS) reason = L"Its soft-key function list cannot be read.";
  return r;
}

// Fills m_skNames, which holds the order, and m_skValues, which holds the texts, with the same set
// of names; the other methods rely on that. Entries that fit neither go to m_keptSoftKeys for
// _AppendExtra to write back.
VKT_RESULT CXMenuCate::_LoadSKFunList(XmlNode* list) {
  XmlNodeList* nodes = nullptr;
  long count = 0;
  // A failed query returns before the clearing, so the table in memory stays as it was.
  if (!XmlDom_selectNodesQuiet(list, L"skfun", &nodes, &count)) return VKT_ERR_UNSUCCESSFUL;
  m_skNames.clear();
  m_skValues.clear();
  m_keptSoftKeys.Clear();
  const std::wstring file = GetFilePath(Side::Base);
  // One entry with a name and a value is enough for the load to succeed; a list that has entries
  // but none of that sort fails.
  bool usable = false;
  bool readable = true;
  std::wstring previous;  // the name before, loaded or kept
  for (long i = 0; i < count && readable; ++i) {
    XmlNode* node = nullptr;
    std::wstring name, value;
    readable = XmlDom_getListItem(nodes, i, &node) && node;
    const bool named = readable && XmlDom_getText(node, name) && !name.empty() &&
                       XmlDom_getAttribute(node, L"value", value);
    usable = usable || named;
    // emplace leaves an existing entry alone, so the first value of a repeated name wins and the
    // repeat takes the branch below.
    if (named && m_skValues.emplace(name, value).second) {
      m_skNames.push_back(name);
      previous = name;
    } else if (readable) {
      // A second entry of a name, or one without its name or value, is kept
      // as read and written back in its place: a save never drops it.
      std::string markup;
      readable = XKeptMarkupOf(node, markup);
      // The number is the count of entries kept so far, which makes the keys unique within one
      // load. For A, A, A, B the second A is kept as "kept0" after "A", the third as "kept1" after
      // "kept0", and B is loaded as usual.
      const std::wstring key = L"kept" + std::to_wstring(m_keptSoftKeys.Entries().size());
      m_keptSoftKeys.Keep({}, previous, key, std::move(markup));
      previous = key;
      _PostLoadError(named ? vkt::wformat(L"[Error]: Duplicate soft key function %s in %s.\r\n", name, file)
                           : vkt::wformat(L"[Error]: A soft key function in %s has no name or value.\r\n", file));
    }
    XmlDom_releaseNode(&node);
  }
  XmlDom_releaseList(&nodes);
  // The program writes an empty table as an empty list; it loads as one.
  return readable && (usable || count == 0) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// Kept entries add one line for the whole file, however many there are.
std::vector<std::wstring> CXMenuCate::GetUnloadedItems() const {
  std::vector<std::wstring> items = CXItemListCate::GetUnloadedItems();
  if (!m_keptSoftKeys.Empty()) items.push_back(L"soft key functions of " + GetFilePath(Side::Base));
  return items;
}

// Merge combines the loaded functions, addressed by index in m_skNames, with the kept markup.
// Names and values are converted for the file on the way out; kept markup is already in file form
// and goes out unconverted.
VKT_RESULT CXMenuCate::_AppendExtra(std::string& text) {
  text += "<skfun_list>\r\n";
  m_keptSoftKeys.Merge(
      {}, m_skNames.size(), [&](std::size_t i) { return m_skNames[i]; },
      [&](std::size_t i) {
        std::wstring value;
        // The result needs no test: names in m_skNames have a value in m_skValues, and the
        // capacity is not 0.
        GetSKFunValue(m_skNames[i], value, kValueCapacity);
        text += "<skfun value=\"" + ToModelAttribute(value) + "\">" + ToModelText(m_skNames[i]) + "</skfun>\r\n";
      },
      [&](const std::string& markup) { text += markup + "\r\n"; });
  text += "</skfun_list>\r\n";
  return VKT_SUCCESS;
}

// `capacity` counts a closing null, so 512 leaves room for 511 characters. 0 is refused, since 0 -
// 1 would wrap to a huge size. `out` is untouched on failure.
VKT_RESULT CXMenuCate::GetSKFunValue(const std::wstring& name, std::wstring& out, std::size_t capacity) const {
  const auto it = m_skValues.find(name);
  if (it == m_skValues.end() || capacity == 0) return VKT_ERR_UNSUCCESSFUL;
  out = plat::cutUtf16(it->second, capacity - 1);
  return VKT_SUCCESS;
}

// Appends to what the list already holds; the caller clears it if need be.
VKT_RESULT CXMenuCate::GetSKFunList(std::vector<std::wstring>& list) const {
  list.insert(list.end(), m_skNames.begin(), m_skNames.end());
  return VKT_SUCCESS;
}

// ----- commands ----------------------------------------------------------------------------------------

XNodeCommands<CXMenuCate> CXMenuCate::Commands() {
  using C = CXMenuCate;
  using Call = XCommandCall;
  // A new command of this category needs a row here. The second column must match what the handler
  // alters: the queries and the build carry kNothing, while the two editing commands carry
  // kBaseOnly and a text for the action.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_MENUCATE_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_MENUCATE_BUILD), XChange::kNothing,
       [](C& c, const Call& call) { return c._BuildAllCMD(call.request); }},
      {VKT_CMD_CODE(VKT_CMD_MENUCATE_GET_SK_NAMES), XChange::kNothing,
       [](C& c, const Call& call) { return c._GetSKFunNameListCMD(call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_MENUCATE_GET_SK_LIST), XChange::kNothing,
       [](C& c, const Call& call) { return c._GetSKFunListCMD(call.reply, call.size); }},
      // The soft-key table is the category file's, written by its save.
      {VKT_CMD_CODE(VKT_CMD_MENUCATE_SET_SK_LIST), XChange::kBaseOnly,
       [](C& c, const Call& call) { return c._SetSKFunListCMD(call.request); }, L"change the soft-key functions"},
      {VKT_CMD_CODE(VKT_CMD_MENUCATE_MOVE), XChange::kBaseOnly, &XForwardCommand<C, &C::_MoveItemCMD>, L"move an item"},
  };
  return kRows;
}

VKT_RESULT CXMenuCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXMenuCate::_ExcueteCMD");
}
std::optional<XCommandInfo> CXMenuCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListCate>(*this, op);
}
std::vector<std::uint32_t> CXMenuCate::CommandOps() const { return XCommandOps<CXItemListCate>(*this); }

VKT_RESULT CXMenuCate::_GetSKFunNameListCMD(void* reply, std::uint32_t replySize) {
  return _WriteNameFields(reply, replySize, m_skNames, kNameUnits) ? VKT_SUCCESS : VKT_ERR_BUFFER_TOO_SMALL;
}

VKT_RESULT CXMenuCate::_GetSKFunListCMD(void* reply, std::uint32_t replySize) {
  // The reply size is tested for the full count before the first record is written, so the loop
  // below needs no bounds test.
  if (!_WriteReplyCount(reply, replySize, m_skNames.size(), sizeof(_VKT_MENU_SKINFO))) return VKT_ERR_BUFFER_TOO_SMALL;
  std::uint8_t* out = vktReplyRecords(reply);
  for (const std::wstring& name : m_skNames) {
    _VKT_MENU_SKINFO info;
    plat::copyToField(info.name, kSKUnits, name);
    // The lookup with [] would add a missing name, but names in m_skNames have their entry, so
    // nothing is inserted.
    plat::copyToField(info.value, kSKUnits, m_skValues[name]);
    std::memcpy(out, &info, sizeof info);
    out += sizeof info;
  }
  return VKT_SUCCESS;
}

// Replaces the whole table rather than merging into it. A null argument pointer counts as no
// records and so empties the table. Entries in m_keptSoftKeys are not touched and remain for the
// next save.
VKT_RESULT CXMenuCate::_SetSKFunListCMD(_VKT_CMD_REQUEST* request) {
  const auto* records = static_cast<const std::uint8_t*>(vktGetArgPointer(*request));
  const std::uint32_t count = records ? request->argCount : 0;
  std::vector<std::wstring> names;
  std::map<std::wstring, std::wstring> values;
  for (std::uint32_t i = 0; i < count; ++i) {
    _VKT_MENU_SKINFO info;
    // Copied into a local record because the bytes of the request need not be aligned for the
    // structure.
    std::memcpy(&info, records + i * sizeof info, sizeof info);
    const std::wstring name = plat::fromField(info.name, kSKUnits);
    // A nameless entry would be written as one the file cannot load back.
    if (name.empty()) continue;
    // A name given twice keeps its first place and takes the last value.
    if (!values.count(name)) names.push_back(name);
    values[name] = plat::fromField(info.value, kSKUnits);
  }
  // Both containers are swapped in together after the loop, which keeps names and values in step.
  m_skNames = std::move(names);
  m_skValues = std::move(values);
  return VKT_SUCCESS;
}
