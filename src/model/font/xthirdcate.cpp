// CXThirdCate: the commands, 3rd_data.h, the data file and the clean.
#include "model/font/xthirdcate.h"
#include "model/core/vkt_command_words.h"

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xcontext_folder.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr const wchar_t* kThirdCateLabel = L"Third Party";
constexpr const wchar_t* kHeaderName = L"3rd_data.h";

}  // namespace

CXThirdCate::CXThirdCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXItemListCateOf(VKT_CATE_3RD, XListKind{L"3rd", L"CXThirdCate", false}, fullName, ownerContext) {}

// Keeps the order of m_children and passes over children of another type. GenHeader and _WriteCus
// both walk this list, which is what keeps the names in the header in step with the entries of the
// offset table.
std::vector<CXThirdItem*> CXThirdCate::IncludedItems() const {
  std::vector<CXThirdItem*> items;
  for (CXResBase* child : m_children)
    if (auto* item = dynamic_cast<CXThirdItem*>(child); item && item->IsIncluded()) items.push_back(item);
  return items;
}

// An empty result means that no file name is configured. Callers must test for it before touching
// the disk, because the folder alone is not a data file.
std::wstring CXThirdCate::DataFile(const _VKT_BUILD_CONTEXT* context) {
  const std::wstring name = plat::fromField(context->thirdCusName, 512);
  if (name.empty()) return {};
  return XContextFolder(context->projectCusFolder) + L"/" + name;
}

// ----- commands --------------------------------------------------------------------------------------

XNodeCommands<CXThirdCate> CXThirdCate::Commands() {
  using C = CXThirdCate;
  using Call = XCommandCall;
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_THIRDCATE_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_THIRDCATE_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_THIRDCATE_NAMES), XChange::kNothing, &XForwardCommand<C, &C::_getChildNameListCMD>},
      {VKT_CMD_CODE(VKT_CMD_THIRDCATE_NEW_ITEM), XChange::kBaseOnly,
       [](C& c, const Call& call) {
         // Only success and "exists" reach the sender as they are; any other result, a cancel
         // included, becomes VKT_ERR_UNSUCCESSFUL.
         const VKT_RESULT r = c._NewItemCMD(call.request, call.reply, call.size);
         return r == VKT_SUCCESS || r == VKT_ERR_EXISTS ? r : VKT_ERR_UNSUCCESSFUL;
       },
       L"add an item"},
      {VKT_CMD_CODE(VKT_CMD_THIRDCATE_DELETE), XChange::kDelete, &XForwardCommand<C, &C::_DeleteItemCMD>},
  };
  return kRows;
}

VKT_RESULT CXThirdCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXThirdCate::_ExcueteCMD");
}
std::optional<XCommandInfo> CXThirdCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListCate>(*this, op);
}
std::vector<std::uint32_t> CXThirdCate::CommandOps() const { return XCommandOps<CXItemListCate>(*this); }

// ----- build -----------------------------------------------------------------------------------------

VKT_RESULT CXThirdCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::tm start = XLocalNow();
  // In TW3 mode the header is not generated, but the data file below still is. Otherwise a header
  // failure ends the build before any item is built.
  if (!CXSolution::IsTW3Mode()) {
    const VKT_RESULT r = GenHeader(context);
    if (VKT_FAILED(r)) return r;
  }
  const VKT_RESULT r = GenCus(context, names);
  if (VKT_FAILED(r)) return r;
  XLogTimeSpan(L"CXThirdCate::BuildAll", L"Build", start, XLocalNow());
  return VKT_SUCCESS;
}

// The context must not be null here; BuildAll checks it before the call.
VKT_RESULT CXThirdCate::GenHeader(_VKT_BUILD_CONTEXT* context) {
  const std::wstring headerFolder = XContextFolder(context->dataFolder);
  commCreateDirectoryW(headerFolder + L"/");
  const std::wstring templateFile = commGetTemplateDirW() + L"/3rd_data_H.tmp";
  std::string text;
  if (!commReadTemplateHeaderW(templateFile, text)) {
    const std::wstring message =
        vkt::wformat(L"[%s]: [%s] Load template file %s failed!", kThirdCateLabel, GetName(), templateFile);
    SetBuildErrorText(message.c_str());
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::string lines;
  // Items A and B give "A, \r\nB, \r\n". The display name goes in unchanged apart from the UTF-8
  // conversion, so it has to be usable as an enumerator name.
  for (const CXThirdItem* item : IncludedItems()) lines += plat::toUtf8(item->GetDisplayName()) + ", \r\n";
  commReplaceStringA(text, "####VKT_THIRD_DATA_ENUM####", lines, false);
  commReplaceStringA(text, "####HEADER_FILE_NAME####", "3rd_data.h", false);
  return _PublishHeader(text, XContextFolder(context->projectCusFolder) + L"/" + kHeaderName,
                        headerFolder + L"/" + kHeaderName, false);
}

VKT_RESULT CXThirdCate::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // Every child is built, also one that IncludedItems leaves out. This must come before _WriteCus,
  // which reads the .3rd files back from disk; the first failure stops the loop and no data file
  // is written.
  for (CXResBase* child : m_children) {
    const VKT_RESULT r = child->GenCus(context, names);
    if (VKT_FAILED(r)) return r;
  }
  return _WriteCus(context);
}

VKT_RESULT CXThirdCate::_WriteCus(_VKT_BUILD_CONTEXT* context) {
  // The whole file is made in memory and written at once: a failure leaves
  // no half-written data file.
  std::vector<std::string> parts;
  // Offsets count from the 0xFFFFFFFF word after the table, so the first item starts at 4, just
  // past that word. Items of 8 and 12 bytes give 4, 12 and 24; the last entry is the end of the
  // data, so an item's size is the next offset minus its own.
  std::vector<std::uint32_t> offsets{4};
  for (const CXThirdItem* item : IncludedItems()) {
    std::string bytes;
    const std::wstring file = plat::resolvePath(item->CusFile(context));
    // An item whose sources are empty still needs its .3rd file here. It adds no bytes, and its
    // offset is then the same as the next one.
    if (!plat::isRegularFile(file) || !plat::readFile(file, bytes)) return VKT_ERR_UNSUCCESSFUL;
    offsets.push_back(offsets.back() + static_cast<std::uint32_t>(bytes.size()));
    parts.push_back(std::move(bytes));
  }
  std::string data;
  // The count is that of the offsets, one more than the items. Two items give 3, and the data
  // begins at byte 20: 4 for the two counts, 12 for the table, 4 for the end word. Without items
  // the file is 12 bytes long.
  commAppendLe16(data, static_cast<std::uint32_t>(offsets.size()));
  commAppendLe16(data, 0);
  for (std::uint32_t offset : offsets) commAppendLe32(data, offset);
  commAppendLe32(data, 0xFFFFFFFF);
  for (const std::string& part : parts) data += part;

  const std::wstring file = DataFile(context);
  // A missing file name and a failed write both end in the error below. An absent name is
  // therefore a build error here, while CleanCus just passes over it.
  if (!file.empty()) {
    commCreateDirectoryW(file);
    if (plat::writeFileAtomic(file, data)) return VKT_SUCCESS;
  }
  const std::wstring message = vkt::wformat(L"[%s] Cannot create CUS %s file.\r\n", kThirdCateLabel,
                                            plat::fromField(context->thirdCusName, 512));
  SetBuildErrorText(message.c_str());
  VKT_LOG(VKT_LOG_DEBUG, L"CXThirdCate::_WriteCus", L"%s", message);
  return VKT_ERR_UNSUCCESSFUL;
}

// Results of the children are ignored, so one item that cannot be cleaned does not keep the others
// or the category's own files from being removed. Both copies of the header go, the one in the
// work folder and the one in the output folder.
VKT_RESULT CXThirdCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  for (CXResBase* child : m_children) child->CleanCus(context);
  plat::removeFile(plat::resolvePath(XContextFolder(context->projectCusFolder) + L"/" + kHeaderName));
  plat::removeFile(plat::resolvePath(XContextFolder(context->dataFolder) + L"/" + kHeaderName));
  if (const std::wstring file = DataFile(context); !file.empty()) plat::removeFile(plat::resolvePath(file));
  return VKT_SUCCESS;
}

// ----- export and save -------------------------------------------------------------------------------

VKT_RESULT CXThirdCate::ExportBase(const std::wstring&) {
  // The project's base export stops here; the line tells the user why.
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, XCateUnexportableText(VKT_CATE_3RD), true) ==
      VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  // The refusal is returned even when the user lets the message pass; only a cancel is told apart,
  // so the caller can stop without treating it as an error.
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXThirdCate::_SaveBase(const std::wstring& file) { return Save(file.empty() ? nullptr : file.c_str()); }
