// CXLangCate: the string-table build entry, the selection of the languages
// to build, and the two generated sources: the label header
// "<AP>_textlabel.h" (one numbered constant per label, with compile-option
// guards) and, for the global project only, the language table source
// "<AP>_all_lang_data.c". Both are made from the templates in the program's
// Template folder, written into the project's .cus folder only when their
// bytes change, and copied into the data folder when the copy differs.
#include <ctime>
#include <cwctype>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/core/vkt_node_paths.h"
#include "model/core/xcompileoption.h"
#include "model/core/xlog_time.h"
#include "model/lang/xlangcate.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr const char* kVktVersion = "0.5.6.9a";
constexpr const wchar_t* kHeaderSuffix = L"textlabel.h";
constexpr const wchar_t* kSourceSuffix = L"all_lang_data.c";
constexpr const wchar_t* kHeaderTemplate = L"zel_textlabel_H.tmp";
constexpr const wchar_t* kSourceTemplate = L"zel_all_lang_data_C.tmp";

// The number of a text label sits below the format field, which starts at
// bit 12 of the text ID: a larger number would change the ID's format.
constexpr std::int64_t kMaxLabelNumber = 0x0FFF;

std::string upperNarrow(std::wstring_view text) {
  std::wstring upper(text);
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return plat::toUtf8(upper);
}

// A description inside "/* ... */" on one line: a "*/" or a line break of
// the text would end the comment or the line early and break the header.
std::string commentText(const std::wstring& text) {
  std::wstring safe;
  safe.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      safe += L' ';
    } else if (c == L'*' && i + 1 < text.size() && text[i + 1] == L'/') {
      safe += L"* ";
    } else {
      safe += c;
    }
  }
  return plat::toUtf8(safe);
}

}  // namespace

// ----- helpers shared by the build, .cus and report sources -----------------------------------

std::wstring CXLangCate::_ContextFolder(const WCHAR* field) {
  return plat::toNativeSeparators(plat::fromField(field, 512));
}

std::wstring CXLangCate::GetAPName() const {
  if (const _VKT_FILE_CONTEXT* context = GetParentContext()) {
    const std::wstring title = plat::fromField(context->baseTitle, 260);
    if (!title.empty()) return title;
  }
  // A category made without its project's context: the project's node name.
  return GetPathPart(m_fullName, 2);
}

std::wstring CXLangCate::_BuildTitle() const {
  std::wstring title;
  GetFileTitle(title);
  return title;
}

VKT_RESULT CXLangCate::_FailBuild(const std::wstring& text) {
  SetBuildErrorText(text.c_str());
  VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate", L"%s", text);
  return VKT_ERR_UNSUCCESSFUL;
}

std::int64_t CXLangCate::_StartNumber(const CLabelList& list) {
  // Read as C's atoi reads it; a text that is no number counts as 0.
  return commLeadingDecimalW(list.GetStart());
}

bool CXLangCate::_IsNTItem(const CXLangItem* item) {
  return item && item->GetLangType() == VKT_LANG_TYPE_NT;
}

VKT_RESULT CXLangCate::_CheckBuildItems(const std::vector<CXLangItem*>& items) {
  // Entry 0 of the language table and of the String Table is the
  // no-translation item: the phone finds the no-translation strings there.
  if (items.empty() || !_IsNTItem(items.front()))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] The first language of the build must be the no-translation item %s.",
                                   std::wstring(L"String Table"), _BuildTitle(), std::wstring(L"LANGUAGE_NT")));
  return VKT_SUCCESS;
}

// ----- build entry ---------------------------------------------------------------------------

void CXLangCate::_DefaultBuildList(std::vector<std::wstring>& names, std::wstring& defaultName) const {
  names.clear();
  GetChildNameList(names);
  if (!defaultName.empty()) return;
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (item && item->IsNative()) {
      defaultName = item->GetItemName();
      return;
    }
  }
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (item && item->GetLangType() == VKT_LANG_TYPE_COMMON) {
      defaultName = item->GetItemName();
      return;
    }
  }
}

VKT_RESULT CXLangCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  return BuildAll(context, names, std::wstring());
}

VKT_RESULT CXLangCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                                const std::wstring& defaultStringTable) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // A build without a language list (the category's own build command)
  // builds every item, with the native item as the default language.
  std::vector<std::wstring> all;
  std::wstring defaultName = defaultStringTable;
  if (!names || names->empty()) {
    _DefaultBuildList(all, defaultName);
    names = &all;
  }

  const std::tm start = XLocalNow();
  if (!CXSolution::IsTW3Mode()) {
    const VKT_RESULT r = GenCode(context, names);
    if (VKT_FAILED(r)) return r;
  }
  const VKT_RESULT result = GenCus(context, names, defaultName);
  if (VKT_FAILED(result)) return result;
  XLogTimeSpan(L"CXLangCate::BuildAll()", L"Build", start, XLocalNow());
  return result;
}

VKT_RESULT CXLangCate::_CollectBuildItem(const std::vector<std::wstring>* names, std::vector<CXLangItem*>& items) {
  if (!names) return VKT_SUCCESS;
  // The items are collected without regard to case.
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (!item) continue;
    for (const std::wstring& name : *names)
      if (plat::equalsNoCase(item->GetItemName(), name)) items.push_back(item);
  }
  for (const std::wstring& name : *names) {
    bool found = false;
    for (const CXLangItem* item : items)
      if (plat::equalsNoCase(item->GetItemName(), name)) found = true;
    if (found) continue;
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L": %s not found.\r\n", name), true) ==
        VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  return VKT_SUCCESS;
}

// ----- generated sources -------------------------------------------------------------------

VKT_RESULT CXLangCate::_CheckLabelNumbers() {
  // The first and last number of each list, checked before any sum can
  // overflow: a start far out of range fails at its first label.
  struct Range {
    const CLabelList* list;
    std::int64_t first = 0, last = -1;
  };
  Range ranges[2] = {{&m_ntLabels}, {&m_commonLabels}};
  for (int k = 0; k < 2; ++k) {
    const std::vector<std::wstring>& ids = ranges[k].list->GetIds();
    if (ids.empty()) continue;
    const std::int64_t start = _StartNumber(*ranges[k].list);
    const std::int64_t offset = k == 0 ? 1 : 0;
    const auto count = static_cast<std::int64_t>(ids.size());
    // The first label out of range and its number, without a sum that overflows.
    std::size_t bad = ids.size();
    std::wstring number;
    if (start < -offset) {
      bad = 0;
      number = std::to_wstring(start + offset);
    } else if (start > kMaxLabelNumber - offset) {
      bad = 0;
      number = std::to_wstring(static_cast<std::uint64_t>(start) + static_cast<std::uint64_t>(offset));
    } else if (start > kMaxLabelNumber - offset - (count - 1)) {
      bad = static_cast<std::size_t>(kMaxLabelNumber - offset - start + 1);
      number = std::to_wstring(kMaxLabelNumber + 1);
    }
    if (bad < ids.size())
      return _FailBuild(vkt::wformat(L"[%s]: [%s] Label %s gets the number %s, outside 0 to %d of a text label.",
                                     std::wstring(L"String Table"), _BuildTitle(), ids[bad], number,
                                     static_cast<int>(kMaxLabelNumber)));
    ranges[k].first = start + offset;
    ranges[k].last = start + offset + count - 1;
  }
  // Each list numbers its labels one after another; two lists whose ranges
  // meet would give two labels one number.
  const Range& nt = ranges[0];
  const Range& common = ranges[1];
  if (nt.last < nt.first || common.last < common.first) return VKT_SUCCESS;
  const std::int64_t shared = std::max(nt.first, common.first);
  if (shared > std::min(nt.last, common.last)) return VKT_SUCCESS;
  const std::wstring& ntId = m_ntLabels.GetIds()[static_cast<std::size_t>(shared - nt.first)];
  const std::wstring& commonId = m_commonLabels.GetIds()[static_cast<std::size_t>(shared - common.first)];
  return _FailBuild(vkt::wformat(L"[%s]: [%s] Labels %s and %s both get the number %d: the NT labels (start %s) and "
                                 L"the common labels (start %s) overlap.",
                                 std::wstring(L"String Table"), _BuildTitle(), ntId, commonId,
                                 static_cast<int>(shared), m_ntLabels.GetStart(), m_commonLabels.GetStart()));
}

VKT_RESULT CXLangCate::_AppendLabelBlock(const CLabelList& list, bool nt, const std::string& idPrefix,
                                         std::string& block) {
  const std::int64_t start = _StartNumber(list);
  const std::vector<std::wstring>& ids = list.GetIds();
  // _CheckLabelNumbers keeps every number in range; this guards other callers.
  if (!ids.empty() && (start < -1 || start > kMaxLabelNumber))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Label %s gets a number outside 0 to %d of a text label.",
                                   std::wstring(L"String Table"), _BuildTitle(), ids.front(),
                                   static_cast<int>(kMaxLabelNumber)));
  const CXCompileOption compileOption;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::wstring& id = ids[i];
    const std::int64_t number = start + static_cast<std::int64_t>(i) + (nt ? 1 : 0);
    if (number < 0 || number > kMaxLabelNumber)
      return _FailBuild(vkt::wformat(L"[%s]: [%s] Label %s gets the number %d, outside 0 to %d of a text label.",
                                     std::wstring(L"String Table"), _BuildTitle(), id, static_cast<int>(number),
                                     static_cast<int>(kMaxLabelNumber)));

    std::vector<std::wstring> options;
    bool holds = true;
    if (!list.IsLabelDisabled(id)) {
      list.GetCompileOptionList(Side::Both, id, options);
      holds = commCheckCompileOptions(options);
    }
    if (!options.empty()) {
      std::wstring guard = holds ? L"#if " : L"/* #if ";
      for (std::size_t j = 0; j < options.size(); ++j) {
        if (options[j].empty()) continue;
        guard += compileOption.GetCondition(options[j]);
        if (j + 1 != options.size()) guard += L" || ";
      }
      if (!holds) guard += L" */";
      block += plat::toUtf8(guard) + "\r\n";
    }

    block += "\t" + plat::toUtf8(id) + "=" + idPrefix + std::to_string(number) + ", ";
    std::wstring description;
    list.GetDescription(Side::Active, id, description);
    if (!description.empty()) block += "/* " + commentText(description) + " */ ";
    block += "\r\n";
    m_labelNumbers[id] = static_cast<std::uint16_t>(number);

    if (!options.empty()) block += holds ? "#endif\r\n" : "/* #endif */\r\n";
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_WriteGenerated(const std::wstring& file, const std::string& text, bool& written) {
  written = false;
  commCreateDirectoryW(file);
  if (!plat::writeFileIfChanged(file, text, &written))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Can't write %s file.", std::wstring(L"String Table"), _BuildTitle(),
                                   file));
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_CopyGenerated(const std::wstring& sectionFile, const std::wstring& dataFile) {
  if (dataFile.empty() || !plat::isRegularFile(sectionFile) || !commIsFileDifferentW(dataFile, sectionFile))
    return VKT_SUCCESS;
  std::string bytes;
  commCreateDirectoryW(dataFile);
  if (!plat::readFile(sectionFile, bytes) || !plat::writeFileAtomic(dataFile, bytes))
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Can't write %s file.", std::wstring(L"String Table"), _BuildTitle(),
                                   dataFile));
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, dataFile + L"\r\n", true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::GenCode(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring ap = GetAPName();
  const std::wstring sectionFolder = _ContextFolder(context->projectCusFolder);
  const std::wstring dataFolder = _ContextFolder(context->dataFolder);
  if (sectionFolder.empty())
    return _FailBuild(vkt::wformat(L"[%s]: [%s] No output folder for the build.", std::wstring(L"String Table"),
                                   _BuildTitle()));
  const std::string apUpper = upperNarrow(ap);
  auto dataPath = [&](const wchar_t* suffix) {
    return dataFolder.empty() ? std::wstring() : dataFolder + L"/" + ap + L"_" + suffix;
  };

  if (const VKT_RESULT r = _CheckLabelNumbers(); r != VKT_SUCCESS) return r;

  // The label header.
  if (!dataFolder.empty()) plat::createDirectory(dataFolder);
  const std::wstring headerData = dataPath(kHeaderSuffix);
  const std::wstring headerSection = sectionFolder + L"/" + ap + L"_" + kHeaderSuffix;
  if (!headerData.empty()) commCreateDirectoryW(headerData);
  commCreateDirectoryW(headerSection);
  bool rebuilt = false;
  if (IsModifiedSince(commGetFileMTimeW(headerSection), context)) {
    std::string text;
    const std::wstring templateFile = commGetTemplateDirW() + L"/" + kHeaderTemplate;
    if (!commReadTemplateHeaderW(templateFile, text))
      return _FailBuild(vkt::wformat(L"[%s]: [%s] Cannot read the template file %s.", std::wstring(L"String Table"),
                                     _BuildTitle(), templateFile));
    const std::string idPrefix = upperNarrow(L"(AP_ID_" + ap + L" << 16) + (FORMAT_LANGUAGE << 12) + ");
    std::string block;
    VKT_RESULT r = _AppendLabelBlock(m_ntLabels, true, idPrefix, block);
    if (r == VKT_SUCCESS) r = _AppendLabelBlock(m_commonLabels, false, idPrefix, block);
    if (r != VKT_SUCCESS) return r;
    const std::size_t count = m_ntLabels.GetCount() + 1 + m_commonLabels.GetCount();
    commReplaceStringA(text, "####VKT_TEXT_LABEL_ID#### ", block, false);
    commReplaceStringA(text, "####VKT_TEXT_LABEL_NUM####", std::to_string(count), false);
    commReplaceStringA(text, "####HEADER_FILE_NAME####", plat::toUtf8(kHeaderSuffix), false);
    commReplaceStringA(text, "####VKT_VERSION####", kVktVersion, false);
    commReplaceStringA(text, "####VKT_FILE_GENTIME####", " ", false);
    commReplaceStringA(text, "###AP###", apUpper, true);
    r = _WriteGenerated(headerSection, text, rebuilt);
    if (r != VKT_SUCCESS) return r;
  }
  VKT_RESULT r = _CopyGenerated(headerSection, headerData);
  if (r != VKT_SUCCESS) return r;

  // The language table source of the global project.
  std::wstring parent;
  commGetParentPathW(m_fullName, parent);
  if (parent == VKT_PATH_GLOBAL_PROJECT) {
    const std::wstring sourceData = dataPath(kSourceSuffix);
    const std::wstring sourceSection = sectionFolder + L"/" + ap + L"_" + kSourceSuffix;
    if (!sourceData.empty()) commCreateDirectoryW(sourceData);
    commCreateDirectoryW(sourceSection);
    std::string text;
    if (IsModifiedSince(commGetFileMTimeW(sourceSection), context) &&
        commReadTemplateHeaderW(commGetTemplateDirW() + L"/" + kSourceTemplate, text)) {
      std::vector<CXLangItem*> items;
      _CollectBuildItem(names, items);
      r = _CheckBuildItems(items);
      if (r != VKT_SUCCESS) return r;
      const std::size_t k = items.size();
      std::string block = std::to_string(k - 1) + ", " + "\r\n";
      for (std::size_t i = 1; i < k; ++i) {
        items[i]->SetBuildIndex(static_cast<std::int32_t>(i));
        block += "ZEL_LANG_" + upperNarrow(items[i]->GetItemName()) + ", " + std::to_string(i) + ", ";
        if (i + 1 < k) block += "\r\n";
      }
      commReplaceStringA(text, "####VKT_LAND_ID####", block, false);
      commReplaceStringA(text, "####SOURCE_FILE_NAME####", plat::toUtf8(kSourceSuffix), false);
      commReplaceStringA(text, "####VKT_VERSION####", kVktVersion, false);
      commReplaceStringA(text, "####VKT_FILE_GENTIME####", " ", false);
      commReplaceStringA(text, "###AP###", apUpper, true);
      bool written = false;  // a new language table alone does not count as rebuilt
      r = _WriteGenerated(sourceSection, text, written);
      if (r != VKT_SUCCESS) return r;
    }
    r = _CopyGenerated(sourceSection, sourceData);
    if (r != VKT_SUCCESS) return r;
  }
  return rebuilt ? VKT_SUCCESS_REBUILT : VKT_SUCCESS;
}
