// CXPLMNCate: commands, build, link, clean and reports of the PLMN category.
#include "model/plmn/xplmncate.h"

#include <cstring>
#include <memory>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xcontext_folder.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

CXPLMNCate::CXPLMNCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXItemListCateOf(VKT_CATE_PLMN, XListKind{L"plmn", L"CXPLMNCate", false}, fullName, ownerContext) {}

// The context is used unchecked, so callers test it for null first. A context without a PLMN file
// name gives an empty path and not the bare folder, which Link recognises and refuses.
std::wstring CXPLMNCate::DataFile(const _VKT_BUILD_CONTEXT* context) {
  const std::wstring name = plat::fromField(context->plmnCusName, 512);
  if (name.empty()) return {};
  return XContextFolder(context->projectCusFolder) + L"/" + name;
}

// Adds the class name to the message. Link passes the result on as its own, while GenCus ignores
// it and returns the code that fits its case.
VKT_RESULT CXPLMNCate::_FailBuild(const std::wstring& text) {
  return _BuildError(L"CXPLMNCate", text);
}

XNodeCommands<CXPLMNCate> CXPLMNCate::Commands() {
  using C = CXPLMNCate;
  using Call = XCommandCall;
  // The rows are static so that they outlive the call that returns them. Lambdas stand where a
  // method does not take the whole call: the build needs the request only, and Save gets a null
  // file name.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_PLMNCATE_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_PLMNCATE_BUILD), XChange::kNothing,
       [](C& c, const Call& call) { return c._BuildAllCMD(call.request); }},
      {VKT_CMD_CODE(VKT_CMD_PLMNCATE_SAVE), XChange::kSave, [](C& c, const Call&) { return c.Save(nullptr); }},
      {VKT_CMD_CODE(VKT_CMD_PLMNCATE_MOVE), XChange::kBaseOnly, &XForwardCommand<C, &C::_MoveItemCMD>, L"move an item"},
  };
  return kRows;
}

VKT_RESULT CXPLMNCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXPLMNCate::_ExcueteCMD");
}
std::optional<XCommandInfo> CXPLMNCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListCate>(*this, op);
}
std::vector<std::uint32_t> CXPLMNCate::CommandOps() const { return XCommandOps<CXItemListCate>(*this); }

// ----- build -----------------------------------------------------------------------------------------

VKT_RESULT CXPLMNCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  // The start time is taken before the build, and the span is logged whatever the result, so
  // failed and cancelled builds are timed too.
  const std::tm start = XLocalNow();
  const VKT_RESULT r = GenCus(context, names);
  XLogTimeSpan(L"CXPLMNCate::BuildAll", L"Build", start, XLocalNow());
  return r;
}

// Builds the items, then links their tables into one data file if needed. VKT_SUCCESS means that
// nothing had to be linked or that TW3 mode skipped the work; VKT_SUCCESS_REBUILT means that a new
// data file was written.
VKT_RESULT CXPLMNCate::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring label = VKT_PLMN_LABEL;
  const std::wstring title = _Title();
  commCreateDirectoryW(XContextFolder(context->projectCusFolder) + L"/");
  const std::wstring dataFile = DataFile(context);
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, vkt::wformat(L"%s\r\n", dataFile), true) ==
      VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  // Comes after the folder is created and the status is posted, so both also happen in TW3 mode,
  // but no item is built and the data file is left as it is.
  if (CXSolution::IsTW3Mode()) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXPLMNCate::GenCus", L"TW3 mode enable, skip GenCus.");
    return VKT_SUCCESS;
  }
  // There are two reasons to link, and either is enough: the category changed since the data file
  // was written, or an item was rebuilt. The flag is only ever raised below, never cleared.
  bool relink = IsModifiedSince(commGetFileMTimeW(dataFile), context);
  const VKT_RESULT built = _buildItemCus(context, names);
  if (built == VKT_ERR_UNSUCCESSFUL) {
    _FailBuild(vkt::wformat(L"[%s]: [%s]: Build item failed.", label, title));
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (built == VKT_ERR_USER_CANCEL) {
    _FailBuild(vkt::wformat(L"[%s]: [%s]: User cancel.", label, title));
    return VKT_ERR_USER_CANCEL;
  }
  if (built == VKT_SUCCESS_REBUILT) relink = true;
  if (!relink) return VKT_SUCCESS;
  const VKT_RESULT linked = Link(context, dataFile, names);
  if (linked == VKT_ERR_UNSUCCESSFUL || linked == VKT_ERR_USER_CANCEL) {
    // Link can be cancelled after it has written the file, and a failed link may leave an older
    // one in place. Removing it keeps a later step from taking that file for the result of this
    // build.
    plat::removeFile(plat::resolvePath(dataFile));
    return linked;
  }
  // Turns the plain success of Link into "rebuilt", so the caller can tell it from the early
  // return above.
  return linked == VKT_SUCCESS ? VKT_SUCCESS_REBUILT : linked;
}

// Builds the items in child order and stops at the first failure or cancel, leaving the rest
// unbuilt. One rebuilt item is enough: results of success, rebuilt, success give
// VKT_SUCCESS_REBUILT. Without items the answer is VKT_SUCCESS.
VKT_RESULT CXPLMNCate::_buildItemCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  bool rebuilt = false;
  for (CXResBase* item : m_children) {
    const VKT_RESULT r = item->GenCus(context, names);
    if (r == VKT_ERR_UNSUCCESSFUL || r == VKT_ERR_USER_CANCEL) return r;
    if (r == VKT_SUCCESS_REBUILT) rebuilt = true;
  }
  return rebuilt ? VKT_SUCCESS_REBUILT : VKT_SUCCESS;
}

VKT_RESULT CXPLMNCate::Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                            const std::vector<std::wstring>*) {
  const std::wstring label = VKT_PLMN_LABEL;
  const std::wstring title = _Title();
  if (target.empty() || !context) return _FailBuild(vkt::wformat(L"[%s]:%s, null file name for link.", label, title));
  // The item tables, whole and in child order.
  std::string data;
  // The tables are appended without padding: tables of 100 and 60 bytes give 160 bytes, the second
  // starting at offset 100. Nothing is written until every table has been read, so a missing one
  // leaves the target untouched here.
  for (CXResBase* child : m_children) {
    // The cast is not checked at run time; it holds only as long as every child of this category
    // is a CXPLMNItem.
    const std::wstring table = static_cast<CXPLMNItem*>(child)->TableFile(context);
    const auto found = plat::findExisting(table);
    if (!found || !plat::isRegularFile(*found)) {
      _FailBuild(vkt::wformat(L"[%s]:%s=>%s file not exist", label, title, table));
      VKT_LOG(VKT_LOG_DEBUG, L"CXPLMNCate::Link", L"[%s]:%s, get cus size failed.", label, title);
      return VKT_ERR_UNSUCCESSFUL;
    }
    std::string bytes;
    if (!plat::readFile(*found, bytes)) {
      _FailBuild(vkt::wformat(L"[%s]:%s, can't read file %s.", label, title, table));
      VKT_LOG(VKT_LOG_DEBUG, L"CXPLMNCate::Link", L"[%s]:%s, fill category cus data failed.", label, title);
      return VKT_ERR_UNSUCCESSFUL;
    }
    data += bytes;
  }
  // A category without items links an empty PLMN block, so an empty data
  // file is written (the .cus writer refuses no data).
  const bool written = data.empty() ? plat::writeFileIfChanged(target, data)
                                    : commWriteCusToFile(target, data.data(), data.size()) == VKT_SUCCESS;
  if (!written) return _FailBuild(vkt::wformat(L"[%s]:%s, can't write file %s.", label, title, target));
  // Posted after the write, so a cancel here returns with the file already on disk; GenCus then
  // deletes it.
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L": Generate cus file %s.\r\n", target), true) ==
      VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return VKT_SUCCESS;
}

VKT_RESULT CXPLMNCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  // GenCus produces nothing in TW3 mode, so there is nothing to clean; a null context counts as
  // success as well.
  if (!context || CXSolution::IsTW3Mode()) return VKT_SUCCESS;
  plat::removeFile(plat::resolvePath(XContextFolder(context->dataSectionFolder) + L"/zel_plmndata.c"));
  // Results of the items and of the removals are ignored, so one file that cannot be removed does
  // not stop the rest of the clean.
  for (CXResBase* item : m_children) item->CleanCus(context);
  plat::removeFile(plat::resolvePath(DataFile(context)));
  return VKT_SUCCESS;
}

// ----- reports ---------------------------------------------------------------------------------------

VKT_RESULT CXPLMNCate::GenReport(std::wstring& outFile) {
  // The report comes from the first item alone. The test also protects front(), which must not be
  // called on an empty list.
  if (m_children.empty()) return VKT_ERR_UNSUCCESSFUL;
  return m_children.front()->GenReport(outFile);
}

VKT_RESULT CXPLMNCate::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  // This value is the answer for a category without items. Otherwise each item writes to the
  // stream in child order and the last one's result is returned.
  VKT_RESULT r = VKT_ERR_UNSUCCESSFUL;
  for (CXResBase* item : m_children) r = item->GenReportCusSize(stream, cusFolder);
  return r;
}
