// CXEngineCate: vendor block, commands, grouping, data file, clean and size
// line of the IME and handwriting categories.
#include "model/font/xenginecate.h"
#include "model/core/vkt_command_words.h"

#include <ostream>

#include "libcommon/comm_files.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "model/core/xcontext_folder.h"

// Reads hexadecimal texts and carries what the engine categories do alike. The kind record given
// at construction supplies the label, the INI key, the fixed file name and the build-context
// field, so one body of code serves each kind. Loading fills m_vendors from the category file, the
// vendor commands read or change it, and saving writes it out again. In a build, list entries
// become items through EntryName and _Item, and the data goes out through _WriteCusFile. That
// writer and CleanCus both take their path from DataFile, so the two must keep sharing it.
std::uint32_t XReadHexCode(std::wstring_view text) {
  std::size_t i = 0;
  if (text.size() >= 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) i = 2;
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    std::uint32_t digit;
    if (c >= L'0' && c <= L'9')
      digit = static_cast<std::uint32_t>(c - L'0');
    else if (c >= L'a' && c <= L'f')
      digit = static_cast<std::uint32_t>(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F')
      digit = static_cast<std::uint32_t>(c - L'A' + 10);
    else
      break;
    // "0x1F,2" skips the prefix, takes 1, then 1 * 16 + 15 = 31, and stops at the comma. Beyond
    // eight digits the highest ones drop out of the 32 bits: "123456789" gives 0x23456789.
    value = value * 16 + digit;
  }
  return value;
}

// The kind record is copied, but its texts are held as bare pointers, so they must outlive the
// category; string literals do.
CXEngineCate::CXEngineCate(std::uint32_t cateType, const XListKind& kind, const XEngineCateKind& engine,
                           const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXItemListCate(cateType, kind, fullName, ownerContext), m_engine(engine) {}

std::wstring CXEngineCate::ContextCusName(const _VKT_BUILD_CONTEXT* context) const {
  // The field is picked by a member pointer from the kind record. `context` is dereferenced
  // unchecked, so callers rule out null first, as CleanCus does.
  return plat::fromField(context->*m_engine.contextCusName, 512);
}

VKT_RESULT CXEngineCate::_LoadExtra(XmlDoc* doc, std::wstring& reason) {
  const std::wstring xpath = std::wstring(L"/") + RootElement() + L"/xdata/vendor_list/vendor";
  return m_vendors.Load(doc, xpath, &reason) == VKT_SUCCESS ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXEngineCate::_AppendExtra(std::string& text) { return m_vendors.Append(text); }

XNodeCommands<CXEngineCate> CXEngineCate::Commands() {
  using C = CXEngineCate;
  using Call = XCommandCall;
  // The handlers written in place capture nothing and get the category as `c`; being inside a
  // member function, they may reach the protected m_vendors.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_OP_ENGINECATE_CHILD_INFO, XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_OP_ENGINECATE_NAMES, XChange::kNothing, &XForwardCommand<C, &C::_getChildNameListCMD>},
      {VKT_OP_ENGINECATE_NEW_ITEM, XChange::kBaseOnly, &XForwardCommand<C, &C::_NewItemCMD>, L"add an item"},
      {VKT_OP_ENGINECATE_DELETE, XChange::kDelete, &XForwardCommand<C, &C::_DeleteItemCMD>},
      {VKT_OP_ENGINECATE_NODE_INFO, XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_OP_ENGINECATE_ITEM_NODES, XChange::kNothing, &XForwardCommand<C, &C::_GetItemNodesCMD>},
      {VKT_OP_ENGINECATE_SAVE, XChange::kSave,
       [](C& c, const Call& call) {
         const std::wstring name = plat::fromField(vktArgText(*call.request), 1024);
         return c.Save(name.c_str());
       }},
      {VKT_OP_ENGINECATE_GET_VENDORS, XChange::kNothing,
       [](C& c, const Call& call) { return c.m_vendors.GetCMD(call.reply, call.size); }},
      // The vendor table is the category file's, written by its save.
      {VKT_OP_ENGINECATE_SET_VENDORS, XChange::kBaseOnly,
       [](C& c, const Call& call) { return c.m_vendors.SetCMD(call.request); }, L"change the vendor table"},
  };
  return kRows;
}

// The words are the category's own type's (IME or handwriting).
VKT_RESULT CXEngineCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXEngineCate::_ExcueteCMD");
}
std::optional<XCommandInfo> CXEngineCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListCate>(*this, op);
}
std::vector<std::uint32_t> CXEngineCate::CommandOps() const { return XCommandOps<CXItemListCate>(*this); }

// ----- build helpers ---------------------------------------------------------------------------------

CXEngineItem* CXEngineCate::_Item(const std::wstring& name) const {
  // Null both when no child has the name and when the child is not an engine item.
  return dynamic_cast<CXEngineItem*>(GetChildByName(name));
}

// _GroupByVendor passes over an unknown entry silently, while this posts an error. The code from
// _FailBuild is dropped here, so the caller must itself fail the build on null.
CXEngineItem* CXEngineCate::_ListedItem(const std::wstring& entry) {
  CXEngineItem* item = _Item(EntryName(entry));
  if (!item)
    _FailBuild(
        vkt::wformat(L"[%s]: Item %s is missing: the build's list (the language pack's, or else the "
                     L"category's items) names it, but category %s does not hold it.\r\n",
                     std::wstring(KindLabel()), EntryName(entry), GetFullName()));
  return item;
}

std::map<std::wstring, std::vector<std::wstring>> CXEngineCate::_GroupByVendor(
    const std::vector<std::wstring>& list) const {
  std::map<std::wstring, std::vector<std::wstring>> groups;
  for (const std::wstring& entry : list) {
    const std::wstring name = EntryName(entry);
    const CXEngineItem* item = _Item(name);
    if (!item || item->GetVendor().empty()) continue;
    // Vendors come out in the map's key order, not list order, and an entry listed twice is added
    // twice. With A and C of vendor 1 and B of vendor 2, the list A, B, C gives 1: {A, C} and 2:
    // {B}.
    groups[item->GetVendor()].push_back(name);
  }
  return groups;
}

std::wstring CXEngineCate::DataFile(const _VKT_BUILD_CONTEXT* context) const {
  std::wstring name = ContextCusName(context);
  if (name.empty() && ReadIniValue(nullptr, L"CATAGORY_CUS_NAME", CusNameKey(), name) != VKT_SUCCESS) name.clear();
  // Without this return the result would be the bare folder plus "/", and callers could no longer
  // tell by an empty text that there is no file.
  if (name.empty()) return {};
  return XContextFolder(context->projectCusFolder) + L"/" + name;
}

VKT_RESULT CXEngineCate::_FailBuild(const std::wstring& text) {
  return _BuildError(L"CXEngineCate", text);
}

VKT_RESULT CXEngineCate::_StatusLine(const _VKT_BUILD_CONTEXT* context) {
  std::wstring name = ContextCusName(context);
  if (name.empty()) ReadIniValue(nullptr, L"CATAGORY_CUS_NAME", CusNameKey(), name);
  // Only a user's cancel is passed on; any other answer to the message lets the build continue.
  return OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, name, true) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL
                                                                                             : VKT_SUCCESS;
}

VKT_RESULT CXEngineCate::_WriteCusFile(const _VKT_BUILD_CONTEXT* context, const std::string& data) {
  const std::wstring file = DataFile(context);
  // With no "/" found, npos + 1 wraps to 0, so an empty path yields an empty name instead of
  // throwing.
  const std::wstring name = file.substr(file.find_last_of(L'/') + 1);
  if (!file.empty()) {
    commCreateDirectoryW(file);
    if (plat::writeFileAtomic(file, data)) return VKT_SUCCESS;
    // Removes what lies at the path, or a file left by an earlier build could pass for this one's
    // output.
    plat::removeFile(plat::resolvePath(file));
  }
  return _FailBuild(vkt::wformat(L"[%s] Cannot create CUS %s file.\r\n", KindLabel(), name));
}

VKT_RESULT CXEngineCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  // Must come before DataFile, which reads through `context`.
  if (!context) return VKT_SUCCESS;
  for (CXResBase* item : m_children) item->CleanCus(context);
  if (const std::wstring file = DataFile(context); !file.empty()) plat::removeFile(plat::resolvePath(file));
  return VKT_SUCCESS;
}

VKT_RESULT CXEngineCate::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  const std::string group = plat::toUtf8(GetPathPart(m_fullName, 1));
  const std::string project = plat::toUtf8(GetPathPart(m_fullName, 2));
  const std::string category = plat::toUtf8(GetPathPart(m_fullName, 3));
  // The file the build writes: the VKT.INI name, the fixed one without it.
  std::wstring name;
  if (ReadIniValue(nullptr, L"CATAGORY_CUS_NAME", CusNameKey(), name) != VKT_SUCCESS || name.empty())
    name = FixedCusName();
  std::int64_t size = 0;
  // A missing file, a folder of that name or an unreadable size leaves 0, so the category still
  // gets its line in the report.
  if (const auto found = plat::findExisting(plat::toNativeSeparators(cusFolder) + L"/" + name);
      found && plat::isRegularFile(*found))
    size = static_cast<std::int64_t>(plat::fileSize(*found).value_or(0));
  stream << group << "," << project << "," << plat::toUtf8(KindLabel()) << "," << category << "," << size << "\n";
  _AddCusSize(size);
  return VKT_SUCCESS;
}
