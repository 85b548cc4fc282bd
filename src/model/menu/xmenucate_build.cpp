// CXMenuCate: the label header, clean, reports and the next-phase category file.
#include <set>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xcontext_folder.h"
#include "model/menu/xmenucate.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The build label of the menu category's build error texts.
constexpr const wchar_t* kLabel = L"Menu";
// The studio version the header names.
constexpr const char* kHeaderVersion = "0.5.6.9a";


// The five parameters the two meta types share, in their order.
#define VKT_MENU_META_TYPE_PARAMS                                    \
  "\t\t\t\t\t<param style=\"MDS_TEXT\" dsc=\"\">TEXTLABEL</param>\n" \
  "\t\t\t\t\t<param style=\"MDS_U32\" dsc=\"\">STARTTYPE</param>\n"  \
  "\t\t\t\t\t<param style=\"MDS_U16\" dsc=\"\">VIEWID</param>\n"     \
  "\t\t\t\t\t<param style=\"MDS_U16\" dsc=\"\">MODELID</param>\n"    \
  "\t\t\t\t\t<param style=\"MDS_SHORTCUT\" dsc=\"\">SHORTSID</param>\n"

// The fixed meta-data block of the next-phase category file; its lines end
// in a line feed only, unlike the rest of the file.
constexpr const char* kNextPhaseFixedBlock =
    "\t\t<include_file_list>\n"
    "\t\t</include_file_list>\n"
    "\t\t<meta_data_style_list>\n"
    "\t\t\t<style type=\"text\" byte=\"4\">MDS_TEXT</style>\n"
    "\t\t\t<style type=\"image\" byte=\"4\">MDS_IMAGE</style>\n"
    "\t\t\t<style type=\"melody\" byte=\"4\">MDS_MELODY</style>\n"
    "\t\t\t<style type=\"shortcut\" byte=\"4\">MDS_SHORTCUT</style>\n"
    "\t\t\t<style type=\"softkey\" byte=\"2\">MDS_SOFTKEY</style>\n"
    "\t\t\t<style type=\"user define\" byte=\"1\">MDS_U8</style>\n"
    "\t\t\t<style type=\"user define\" byte=\"2\">MDS_U16</style>\n"
    "\t\t\t<style type=\"user define\" byte=\"4\">MDS_U32</style>\n"
    "\t\t</meta_data_style_list>\n"
    "\t\t<meta_data_list>\n"
    "\t\t\t<meta_data name=\"Normal Item\">\n"
    "\t\t\t\t<param_list>\n"
    "\t\t\t\t\t<param style=\"MDS_SOFTKEY\" dsc=\"\">SKL</param>\n"
    "\t\t\t\t\t<param style=\"MDS_SOFTKEY\" dsc=\"\">SKM</param>\n"
    "\t\t\t\t\t<param style=\"MDS_SOFTKEY\" dsc=\"\">SKR</param>\n"
    "\t\t\t\t\t<param style=\"MDS_TEXT\" dsc=\"\">NAME</param>\n"
    "\t\t\t\t</param_list>\n"
    "\t\t\t</meta_data>\n"
    "\t\t\t<meta_data name=\"Meta Type01\">\n"
    "\t\t\t\t<param_list>\n" VKT_MENU_META_TYPE_PARAMS
    "\t\t\t\t</param_list>\n"
    "\t\t\t</meta_data>\n"
    "\t\t\t<meta_data name=\"Meta Type Main\">\n"
    "\t\t\t\t<param_list>\n"
    "\t\t\t\t\t<param style=\"MDS_U32\" dsc=\"\">THEMEID</param>\n" VKT_MENU_META_TYPE_PARAMS
    "\t\t\t\t</param_list>\n"
    "\t\t\t</meta_data>\n"
    "\t\t</meta_data_list>\n";

#undef VKT_MENU_META_TYPE_PARAMS

}  // namespace

// Stores the text as the build error, logs it and hands back the failure code, so a build step can
// end with a single return of this call. GenHeader uses it for each of its failures except a user
// cancel, which has to keep its own code.
VKT_RESULT CXMenuCate::_FailBuild(const std::wstring& text) {
  SetBuildErrorText(text.c_str());
  VKT_LOG(VKT_LOG_DEBUG, L"CXMenuCate", L"%s", text);
  return VKT_ERR_UNSUCCESSFUL;
}

// ----- build -------------------------------------------------------------------------------------------

VKT_RESULT CXMenuCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  const std::tm start = XLocalNow();
  // In TW3 mode success is returned before the context is looked at, so neither copy of the header
  // is written or compared.
  if (CXSolution::IsTW3Mode()) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXMenuCate::BuildAll", L"TW3 mode enable, gen header/cus file.");
    return VKT_SUCCESS;
  }
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  std::deque<_VKT_MENU_NODEDATA> list;
  // Collecting ends before GenHeader starts, so an item without a tree fails the build while both
  // header copies are still as they were.
  if (_CollectData(list) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  if (GenHeader(context, list) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  XLogTimeSpan(L"CXMenuCate::BuildAll", L"Build", start, XLocalNow());
  return VKT_SUCCESS;
}

VKT_RESULT CXMenuCate::_CollectData(std::deque<_VKT_MENU_NODEDATA>& list) const {
  // The cast is unchecked and relies on every child of this category being a CXMenuItem. One
  // failing item ends the walk, and the records of the items before it stay in the list, so a
  // caller must not use the list after a failure.
  for (CXResBase* child : m_children)
    if (static_cast<CXMenuItem*>(child)->GetAllNodeData(list) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return VKT_SUCCESS;
}

// The numbers run on across all items in record order: three records come out as 0, 1 and 2, and
// moving a node changes the value of those it passes. The text is set only after every record has
// been accepted, so it is untouched when a duplicate is found. An empty list gives a count of 0
// and an empty enumeration.
bool CXMenuCate::MakeHeaderText(const std::string& templateText, const std::deque<_VKT_MENU_NODEDATA>& list,
                                std::string& text, std::wstring& duplicate) {
  std::string enumeration;
  std::set<std::wstring> seen;
  std::size_t index = 0;
  for (const _VKT_MENU_NODEDATA& record : list) {
    const std::wstring id = MenuLabelID(plat::fromField(record.ap, 260), plat::fromField(record.name, 260));
    // insert reports false when the ID is already in the set. The set lives for the whole list, so
    // the same ID in two different items is caught here, although each item's own tree accepted
    // it.
    if (!seen.insert(id).second) {
      duplicate = id;
      return false;
    }
    // The separator goes in front of every entry but the first, so the last entry has no comma
    // after it.
    if (index > 0) enumeration += ",\r\n";
    enumeration += plat::toUtf8(id) + "=" + std::to_string(index++);
  }
  text = templateText;
  commReplaceStringA(text, "####VKT_MENU_LABEL_NUM####", std::to_string(list.size()), false);
  commReplaceStringA(text, "####VKT_MENU_LABEL_ENUM####", enumeration, false);
  commReplaceStringA(text, "####HEADER_FILE_NAME####", plat::toUtf8(VKT_MENU_HEADER), false);
  commReplaceStringA(text, "####VKT_VERSION####", kHeaderVersion, false);
  // The time mark is filled with one blank and not with a time. The same template and the same
  // menu therefore give the same bytes, which the comparison in GenHeader needs to leave the files
  // alone.
  commReplaceStringA(text, "####VKT_FILE_GENTIME####", " ", false);
  return true;
}

VKT_RESULT CXMenuCate::GenHeader(_VKT_BUILD_CONTEXT* context, const std::deque<_VKT_MENU_NODEDATA>& list) {
  const std::wstring title = _Title();
  const std::wstring target = XContextFolder(context->dataSectionFolder) + L"/" + VKT_MENU_HEADER;
  const std::wstring work = XContextFolder(context->projectCusFolder) + L"/" + VKT_MENU_HEADER;
  const std::wstring templateFile = commGetTemplateDirW() + L"/" + VKT_MENU_HEADER_TEMPLATE;
  std::string templateText;
  if (!commReadTemplateHeaderW(templateFile, templateText))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Load template file %s failed!", kLabel, title, templateFile));
  std::string text;
  std::wstring duplicate;
  if (!MakeHeaderText(templateText, list, text, duplicate))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Duplicate menu ID: %s", kLabel, title, duplicate));

  // The text is made on every build, so removed or reordered items never
  // leave stale numbers; the files change only when their bytes do.
  commCreateDirectoryW(target);
  commCreateDirectoryW(work);
  bool written = false;
  if (!plat::writeFileIfChanged(plat::resolvePath(work), text, &written))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Write file %s failed!", kLabel, title, work));
  // The message depends on the work copy alone. A cancel here leaves the new work copy on disk and
  // the target as it was; the next build finds the work copy unchanged, posts nothing and still
  // brings the target up to date below.
  if (written && OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, target + L"\r\n", true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  if (!plat::writeFileIfChanged(plat::resolvePath(target), text))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Write file %s failed!", kLabel, title, target));
  return VKT_SUCCESS;
}

VKT_RESULT CXMenuCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (CXSolution::IsTW3Mode()) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXMenuCate::CleanCus", L"TW3 mode enable, delete header/cus file.");
    return VKT_SUCCESS;
  }
  // A missing context counts as nothing to clean, whereas BuildAll takes it as a failure.
  if (!context) return VKT_SUCCESS;
  // The copy is removed where the build put it.
  const std::wstring work = XContextFolder(context->projectCusFolder);
  // The results of the removals are not looked at, so a file that was never built does not fail
  // the clean.
  for (const std::wstring& file : {XContextFolder(context->dataSectionFolder) + L"/" + VKT_MENU_HEADER,
                                   work + L"/" + VKT_MENU_HEADER, work + L"/zel_menu_data.c"})
    plat::removeFile(plat::resolvePath(file));
  return VKT_SUCCESS;
}

VKT_RESULT CXMenuCate::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_SUCCESS; }

VKT_RESULT CXMenuCate::Link(_VKT_BUILD_CONTEXT*, const std::wstring&, const std::vector<std::wstring>*) {
  return VKT_ERR_UNSUCCESSFUL;
}

// The report covers the first item only. Without an item the call fails and leaves outFile alone.
VKT_RESULT CXMenuCate::GenReport(std::wstring& outFile) {
  CXMenuItem* first = _FirstItem();
  return first ? first->GenReport(outFile) : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXMenuCate::GenReportCusSize(std::ostream&, const std::wstring&) { return VKT_SUCCESS; }

VKT_RESULT CXMenuCate::ExportDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

// ----- next phase -------------------------------------------------------------------------------------

VKT_RESULT CXMenuCate::ConvertToNextPhase(const std::wstring& argument) { return ConvertToNextPhaseSave(argument); }

std::string CXMenuCate::NextPhaseText(const std::vector<std::wstring>& aps) const {
  std::string items;
  // These lines go into both select_list and item_list below, so the two lists name the same APs
  // in the same order.
  for (const std::wstring& ap : aps) items += "\t\t\t<item>" + ToModelText(ap) + "</item>\r\n";
  std::string text = "<xmenu_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xbase>\r\n";
  text += "\t\t<select_list uniq_id=\"true\">\r\n" + items + "\t\t</select_list>\r\n";
  text += "\t</xbase>\r\n\t<xdata>\r\n";
  text += kNextPhaseFixedBlock;
  text += "\t\t<skfun_list>\r\n";
  for (const std::wstring& name : m_skNames) {
    std::wstring value;
    // The capacity of 512 cuts a longer value to 511 characters. The variable is new in each
    // round, so a name without a value gives an empty attribute and not the value of the name
    // before it.
    GetSKFunValue(name, value, 512);
    text += "\t\t\t<skfun value=\"" + ToModelAttribute(value) + "\">" + ToModelText(name) + "</skfun>\r\n";
  }
  text += "\t\t</skfun_list>\r\n";
  text += "\t\t<item_list>\r\n" + items + "\t\t</item_list>\r\n";
  text += "\t</xdata>\r\n</xmenu_cate>\r\n";
  return text;
}

VKT_RESULT CXMenuCate::ConvertToNextPhaseSave(const std::wstring& file) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  // Only the first item is converted; the file lists its APs.
  CXMenuItem* first = _FirstItem();
  std::vector<std::wstring> aps;
  // Without an item the file is still written, with both of its AP lists empty.
  if (first) {
    first->GetAPNameList(aps);
    // Every AP is checked before anything is written.
    if (first->CheckNextPhaseAPs() != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  }
  const std::wstring target = file.empty() ? m_baseFile + L".phase6" : file;
  // A category without a base file would give the bare name ".phase6", which is refused. So is a
  // target that FindNodeOfFile already knows, because the write below would replace the file of
  // another node.
  if (target == L".phase6" || FindNodeOfFile(target)) return VKT_ERR_UNSUCCESSFUL;
  if (!_WriteFile(target, NextPhaseText(aps), true)) return VKT_ERR_UNSUCCESSFUL;
  // The item is converted only once the category file is on disk. Its result becomes the result of
  // the whole call, and the category file stays even if this last step fails, which is why the APs
  // are checked before the write.
  return first ? first->ConvertToNextPhase(L"") : VKT_SUCCESS;
}
