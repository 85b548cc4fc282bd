// The media categories' commands (level 4, their type, codes 0 to 9), their
// builds, clean, reports and record queries.
#include <ctime>

#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/vkt_command_words.h"
#include "model/media/media_record_io.h"
#include "model/media/xmediacate.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

// Each row ties an operation code to the kind of change it makes and to its handler. The three
// kBaseOnly rows (new item, move, rename) also carry the words for the action. A handler has to
// take the category and the call, so member commands go through XForwardCommand and the short ones
// are lambdas.
XNodeCommands<CXMediaCate> CXMediaCate::Commands() {
  using C = CXMediaCate;
  using Call = XCommandCall;
  // Static storage keeps the rows alive after the return, whether the returned table copies them
  // or only points at them.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_OP_MEDIACATE_CHILD_INFO, XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_OP_MEDIACATE_NOTHING, XChange::kNothing, [](C&, const Call&) { return VKT_ERR_UNSUCCESSFUL; }},
      {VKT_OP_MEDIACATE_NEW_ITEM, XChange::kBaseOnly, &XForwardCommand<C, &C::_newItemCMD>, L"add an item"},
      {VKT_OP_MEDIACATE_SAVE, XChange::kSave, [](C& c, const Call&) { return c.Save(nullptr); }},
      {VKT_OP_MEDIACATE_DELETE, XChange::kDelete, &XForwardCommand<C, &C::_DeleteItemCMD>},
      {VKT_OP_MEDIACATE_MOVE, XChange::kBaseOnly, &XForwardCommand<C, &C::_MoveItemCMD>, L"move an item"},
      {VKT_OP_MEDIACATE_RENAME, XChange::kBaseOnly, &XForwardCommand<C, &C::_renameItemCMD>, L"rename an item"},
      {VKT_OP_MEDIACATE_NODE_INFO, XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_OP_MEDIACATE_RECORD_IDS, XChange::kNothing, &XForwardCommand<C, &C::_getRecordIDListCMD>},
  };
  return kRows;
}

VKT_RESULT CXMediaCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXMediaCate::_ExcueteCMD");
}
std::optional<XCommandInfo> CXMediaCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXListCate>(*this, op);
}
std::vector<std::uint32_t> CXMediaCate::CommandOps() const { return XCommandOps<CXListCate>(*this); }

// A boot item deleted by command would lose its file while nothing rewrites
// the boot category file: the boot category refuses the delete.
VKT_RESULT CXMediaCate::_DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (m_kind.boot) return VKT_ERR_UNSUCCESSFUL;
  return CXListCate::_DeleteItemCMD(request, reply, replySize);
}

// No client sends it and the item's New never succeeds; the melody category
// still answers an existing file as the original did.
VKT_RESULT CXMediaCate::_newItemCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  // Image and boot categories answer here, before the request's argument is looked at.
  if (GetCateType() != VKT_CATE_MELODY) return VKT_ERR_UNSUCCESSFUL;
  const auto* record = static_cast<const WCHAR*>(vktGetArgPointer(*request));
  if (!record) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = plat::fromField(record, 260);
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  CXResBase* global = CXSolution::GetProject(nullptr);
  if (context && global) {
    // With base folder "/work", project "P1" and name "ring" the file asked for is
    // "/work/P1/melody/ring.xml". Without a parent context or a project the check is skipped and
    // the command ends in the general failure below.
    const std::wstring file = plat::toNativeSeparators(plat::fromField(context->baseFolder, 260)) + L"/" +
                              global->GetName() + L"/melody/" + name + L".xml";
    if (plat::exists(file)) return VKT_ERR_EXISTS;
  }
  const std::wstring function = std::wstring(m_kind.className) + L"::_newItemCMD()";
  VKT_LOG(VKT_LOG_DEBUG, function.c_str(), L"New item failed, file: %ws", name);
  return VKT_ERR_UNSUCCESSFUL;
}

// The request text holds two fields of 1024 units each, the old name at unit 0 and the new one at
// unit 1024. Every refusal comes before the item's own Rename, so a refused command has touched
// neither the file nor the map.
VKT_RESULT CXMediaCate::_renameItemCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring oldName = plat::fromField(vktArgText(*request), 1024);
  const std::wstring newName = plat::fromField(vktArgText(*request) + 1024, 1024);
  auto it = m_childMap.find(oldName);
  // The old name must be known and the new one free among the children. Renaming "ring" to "ring"
  // is refused too, since the lookup finds the item itself.
  if (it == m_childMap.end() || m_childMap.count(newName)) return VKT_ERR_UNSUCCESSFUL;
  if (_RefuseChildName(L"Rename", newName) || RefuseItemRename(oldName)) return VKT_ERR_UNSUCCESSFUL;
  auto* item = dynamic_cast<IXMediaItem*>(it->second);
  if (!item) return VKT_ERR_UNSUCCESSFUL;
  // The pointer is taken out first because erasing the entry below invalidates the iterator.
  CXResBase* child = it->second;
  const VKT_RESULT renamed = item->Rename(newName);
  if (renamed != VKT_SUCCESS) return renamed;
  // Only the key changes. The item object stays the same, so its pointer in m_children, and with
  // it the item's place in the order, needs no update.
  m_childMap.erase(it);
  m_childMap[newName] = child;
  const VKT_RESULT saved = Save(nullptr);
  // The customer views follow only once the category is saved. Success codes other than
  // VKT_SUCCESS count as saved here.
  if (VKT_SUCCEEDED(saved)) RenameCustomerViews(oldName, *child);
  return saved;
}

// The IDs of all items are gathered before the reply is written, so a reply that is too small can
// be answered with the full size needed. An ID takes 1024 units of two bytes, so three IDs need
// three fields of 2048 bytes.
VKT_RESULT CXMediaCate::_getRecordIDListCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  IXMediaItem::IdSet ids;
  for (const CXResBase* child : m_children)
    if (const auto* item = dynamic_cast<const IXMediaItem*>(child)) item->AddCategoryRecordIDs(ids);
  if (!_WriteNameFields(reply, replySize, ids, 1024))
    return media_io::ReplyTooSmall(reply, replySize, vktReplyBytesNeeded(ids.size(), 2048));
  return VKT_SUCCESS;
}

// ----- build --------------------------------------------------------------------------------------

VKT_RESULT CXMediaCate::_buildItemCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                                      CXCategory* languageCategory, bool threeArguments) {
  // Runs the items in list order. One rebuilt item marks the whole run: the answers VKT_SUCCESS,
  // VKT_SUCCESS_REBUILT, VKT_SUCCESS give VKT_SUCCESS_REBUILT. An empty list gives VKT_SUCCESS.
  bool rebuilt = false;
  for (CXResBase* child : m_children) {
    // The preset failure stands when a child is no IXMediaItem in the three-argument form, and it
    // then ends the run below.
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    if (threeArguments) {
      if (auto* item = dynamic_cast<IXMediaItem*>(child)) answer = item->GenCus(context, languages, languageCategory);
    } else {
      answer = child->GenCus(context, languages);
    }
    if (answer == VKT_SUCCESS_REBUILT) rebuilt = true;
    // Just these two answers end the run and leave the later items unbuilt. After another code the
    // loop goes on with the next item.
    if (answer == VKT_ERR_UNSUCCESSFUL || answer == VKT_ERR_USER_CANCEL) return answer;
  }
  return rebuilt ? VKT_SUCCESS_REBUILT : VKT_SUCCESS;
}

// Wraps _buildItemCus with the log lines and the timing of a full build. The item run's answer is
// passed on unchanged in every case.
VKT_RESULT CXMediaCate::_TimedBuild(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                                    CXCategory* languageCategory, bool threeArguments) {
  const std::time_t start = std::time(nullptr);
  std::wstring title;
  GetFileTitle(title);
  const std::wstring function = std::wstring(m_kind.className) + L"::BuildAll()";
  VKT_RESULT result = _buildItemCus(context, languages, languageCategory, threeArguments);
  if (result == VKT_ERR_UNSUCCESSFUL) {
    // The text goes in as an argument of "%s", so a percent sign in the title is not read as a
    // format.
    VKT_LOG(VKT_LOG_DEBUG, function.c_str(), L"%s",
            plat::cutUtf16(vkt::wformat(L"[%s]: [%s]: Build item fail.\r\n", m_kind.subject, title), 1023));
    return result;
  }
  if (result == VKT_ERR_USER_CANCEL) {
    const std::wstring text = plat::cutUtf16(vkt::wformat(L"[%s]: [%s]: User cancel.\r\n", m_kind.subject, title), 1023);
    VKT_LOG(VKT_LOG_DEBUG, function.c_str(), L"%s", text);
    // A cancel also becomes the build error text, while a failed item is only logged here.
    SetBuildErrorText(text.c_str());
    return result;
  }
  // Reached with VKT_SUCCESS or VKT_SUCCESS_REBUILT only, so times are logged for completed runs.
  _LogBuildTimes(function.c_str(), start, std::time(nullptr));
  return result;
}

VKT_RESULT CXMediaCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                                 CXCategory* languageCategory) {
  if (m_kind.boot) return VKT_ERR_UNSUCCESSFUL;
  return _TimedBuild(context, languages, languageCategory, true);
}

VKT_RESULT CXMediaCate::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                               CXCategory* languageCategory) {
  if (m_kind.boot) return VKT_ERR_UNSUCCESSFUL;
  // Builds the same items as BuildAll but without its log lines, times and build error text.
  return _buildItemCus(context, languages, languageCategory, true);
}

VKT_RESULT CXMediaCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages) {
  if (!m_kind.boot) return VKT_ERR_UNSUCCESSFUL;
  // The null language category is never read, because _buildItemCus passes it on in the
  // three-argument form only.
  return _TimedBuild(context, languages, nullptr, false);
}

VKT_RESULT CXMediaCate::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages) {
  if (!m_kind.boot) return VKT_ERR_UNSUCCESSFUL;
  return _buildItemCus(context, languages, nullptr, false);
}

VKT_RESULT CXMediaCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  // The items' answers are not looked at, so one item's failure does not keep the later ones from
  // being cleaned.
  for (CXResBase* child : m_children) child->CleanCus(context);
  return VKT_SUCCESS;
}

// ----- reports and queries --------------------------------------------------------------------------

VKT_RESULT CXMediaCate::GenReport(std::wstring& outFile) {
  if (m_childMap.empty()) return VKT_ERR_UNSUCCESSFUL;
  // The first entry of the child map answers for the category, which need not be the first item of
  // m_children. The empty map is refused above because there would be no entry to dereference.
  return m_childMap.begin()->second->GenReport(outFile);
}

VKT_RESULT CXMediaCate::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  // Every item writes to the stream in list order, and the answer is the last item's. Without
  // items it stays VKT_ERR_UNSUCCESSFUL.
  for (CXResBase* child : m_children) result = child->GenReportCusSize(stream, cusFolder);
  return result;
}

bool CXMediaCate::HasRecord(const std::wstring& recordId) const {
  // The boot category denies every record without asking its items, although _getRecordIDListCMD
  // does collect their IDs.
  if (m_kind.boot) return false;
  for (const CXResBase* child : m_children)
    if (const auto* item = dynamic_cast<const IXMediaItem*>(child); item && item->HasMediaRecord(recordId)) return true;
  return false;
}

// Items are asked in child-map order until one knows the record.
std::size_t CXMediaCate::GetMelodyURL(const std::wstring& id, std::wstring& out) const {
  out.clear();
  for (const auto& [name, child] : m_childMap) {
    if (const auto* item = dynamic_cast<const IXMediaItem*>(child)) {
      // A length of 0 means the item does not know the record, and the next one is asked.
      if (const std::size_t length = item->GetMelodyURL(id, out)) return length;
    }
  }
  // Cleared again because an item that answered 0 may still have written to it.
  out.clear();
  return 0;
}
