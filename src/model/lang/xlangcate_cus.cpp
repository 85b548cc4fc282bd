// CXLangCate: the String Table .cus data. Every language item of the build
// writes its item .cus file; the category links them into one file:
//
//   0  1      n, the number of languages
//   1  1      no-translation labels + 1
//   2  2      common labels
//   4  2      language code of the default language
//   6  6n+D   language table: code (2), L (2), display name (2L, with its 0
//             unit), build index (2), one entry per language
//   .  4n     byte offset of each item's data in the item area
//   .  ...    the item .cus files, whole and in order
//
// Little-endian, no padding. The counts and offsets have fixed widths: a
// build whose numbers do not fit them is refused with a build error text
// instead of writing a file the phone would misread. With [COMPRESS]
// LANGUAGE_CO in effect the link writes "LANGUAGE_NC.CUS" and the compress
// console turns it into the String Table file.
#include <algorithm>
#include <cwctype>
#include <limits>
#include <optional>

#include "libcommon/comm_files.h"
#include "libcommon/comm_ini.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "libcommon/langcode.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/lang/xlangcate.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/workers.h"

namespace {

constexpr const wchar_t* kUncompressedName = L"LANGUAGE_NC.CUS";
const std::wstring kStringTable = L"String Table";

void put8(std::string& out, std::uint32_t v) { out.push_back(static_cast<char>(v & 0xFF)); }
void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}

bool endsWithNoCase(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && plat::equalsNoCase(text.substr(text.size() - tail.size()), tail);
}

// Copies the uncompressed data over the compressed name when the console
// could not make it.
void copyOver(const std::wstring& from, const std::wstring& to) {
  std::string bytes;
  if (plat::readFile(from, bytes)) plat::writeFileAtomic(to, bytes);
}

}  // namespace

CXLangItem* CXLangCate::_FindItem(const std::wstring& name) const {
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (item && item->GetItemName() == name) return item;
  }
  return nullptr;
}

std::wstring CXLangCate::_ItemCusFile(const _VKT_BUILD_CONTEXT* context, const CXLangItem& item) {
  return _ContextFolder(context->projectCusFolder) + L"/" + item.GetItemName() + L".cus";
}

VKT_RESULT CXLangCate::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) {
  // The String Table needs the default language: GenCus with it is the one
  // that builds.
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXLangCate::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                              const std::wstring& defaultName) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring title = _BuildTitle();
  std::wstring condition;
  ReadIniValue(nullptr, L"COMPRESS", L"LANGUAGE_CO", condition);
  condition = plat::cutUtf16(condition, 259);
  const bool compress = commCheckCompileOptions(std::vector<std::wstring>{condition});

  const std::wstring section = _ContextFolder(context->projectCusFolder);
  if (section.empty()) return _FailBuild(vkt::wformat(L"[%s]: [%s] No output folder for the build.", kStringTable, title));
  plat::createDirectory(section);
  const std::wstring cusName = plat::fromField(context->languageCusName, 512);
  std::wstring linkTarget;
  std::wstring compressed;
  if (compress) {
    linkTarget = section + L"/" + kUncompressedName;
    compressed = commJoinBuildName(section, cusName);
  } else {
    linkTarget = commJoinBuildName(section, cusName);
  }

  bool changed = IsModifiedSince(commGetFileMTimeW(linkTarget), context);
  const VKT_RESULT items = _buildItemCus(context, names);
  if (items == VKT_SUCCESS_REBUILT) changed = true;
  if (items == VKT_ERR_UNSUCCESSFUL) return items;
  if (items == VKT_ERR_USER_CANCEL) {
    _FailBuild(vkt::wformat(L"[%s]: [%s] user canceled.", kStringTable, title));
    return VKT_ERR_USER_CANCEL;
  }

  VKT_RESULT result = Link(context, linkTarget, names, defaultName);

  if (VKT_SUCCEEDED(result) && compress && !compressed.empty()) {
    std::wstring configured;
    ReadIniValue(nullptr, L"COMPRESS", L"CONSOLE", configured);
    std::wstring console;
    if (!commMakeAbsolutePathW(plat::programDir(), configured, console, 512)) console.clear();
    // A console named "X.exe" is the program "X" here.
    if (!console.empty() && !plat::isRegularFile(console) && endsWithNoCase(console, L".exe") &&
        plat::isRegularFile(console.substr(0, console.size() - 4)))
      console.resize(console.size() - 4);
    if (!console.empty() && plat::isRegularFile(console)) {
      // The arguments go to the console as they are, one each: no path can
      // split or run anything.
      const std::vector<std::wstring> argv = {console, L"-f" + linkTarget, L"-o" + compressed, L"-a1"};
      const std::wstring shown = console + L" -f" + linkTarget + L" -o" + compressed + L" -a1";
      // A target left from an earlier build must not pass for this one's.
      plat::removeFile(compressed);
      if (commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false) != VKT_SUCCESS) {
        copyOver(linkTarget, compressed);
        OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_INFO,
                      vkt::wformat(L"[Warning]: Compress file failed. (Command: %s)\r\n", shown), true);
      } else if (!plat::isRegularFile(compressed)) {
        copyOver(linkTarget, compressed);
        OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_INFO,
                      vkt::wformat(L"[Warning]: Can not find compressed target. (Command: %s)\r\n", shown), true);
      }
    } else {
      copyOver(linkTarget, compressed);
      OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_INFO,
                    vkt::wformat(L"[Warning]: Can not find compress file console (%s)\r\n", console), true);
    }
  }

  if (VKT_FAILED(result)) {
    if (!linkTarget.empty()) plat::removeFile(linkTarget);
  } else if (changed) {
    result = VKT_SUCCESS_REBUILT;
  }
  if (result == VKT_SUCCESS_REBUILT &&
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L": Generate cus %s file.\r\n", linkTarget), true) ==
          VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return result;
}

VKT_RESULT CXLangCate::_buildItemCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  std::vector<CXLangItem*> items;
  _CollectBuildItem(names, items);
  // A batch of items at a time: their targets found in turn, their data made
  // side by side (each item only reads itself and this category), their
  // files written side by side; then each item answers in order, as if
  // built alone, and the first that failed ends the build.
  constexpr std::size_t kBatch = 16;
  constexpr unsigned kMostThreads = 4;
  VKT_RESULT result = VKT_SUCCESS;
  for (std::size_t first = 0; first < items.size();) {
    std::vector<CXLangItem::CusPlan> plans;
    while (first + plans.size() < items.size() && plans.size() < kBatch) {
      plans.emplace_back();
      items[first + plans.size() - 1]->_PlanCusTarget(context, plans.back());
      if (plans.back().result == VKT_ERR_UNSUCCESSFUL) break;  // the items after it are not built
    }
    std::vector<std::optional<std::wstring>> errors(plans.size());
    plat::runOnWorkers(plans.size(), std::min(plat::processorCount(), kMostThreads), [&](std::size_t k) {
      CXLangItem::CusPlan& plan = plans[k];
      if (plan.target.empty() || plan.result != VKT_SUCCESS) return;
      const CXResBase::BuildErrorCapture capture(errors[k]);
      try {
        plan.result = items[first + k]->_MakeCusData(*context, plan.data);
      } catch (const std::exception&) {
        plan.result = VKT_ERR_UNSUCCESSFUL;  // out of memory: the item fails as a failed fill does
      }
    });
    for (std::size_t k = 0; k < plans.size(); ++k) {
      if (errors[k]) SetBuildErrorText(errors[k]->c_str());
      if (plans[k].result == VKT_ERR_UNSUCCESSFUL) {
        plans.resize(k + 1);  // what the items after it made is dropped
        break;
      }
      items[first + k]->_PlanCusCompare(plans[k]);
    }
    std::vector<plat::FileToWrite> files;
    for (const CXLangItem::CusPlan& plan : plans)
      if (plan.write) files.push_back({plan.target, plan.data});
    const std::vector<VKT_RESULT> written = commWriteCusFiles(files);
    std::size_t next = 0;
    for (std::size_t k = 0; k < plans.size(); ++k) {
      const bool landed = plans[k].write && written[next++] == VKT_SUCCESS;
      const VKT_RESULT r = items[first + k]->EndCus(plans[k], landed);
      if (r == VKT_SUCCESS_REBUILT) result = VKT_SUCCESS_REBUILT;
      if (r == VKT_ERR_UNSUCCESSFUL || r == VKT_ERR_USER_CANCEL) return r;
    }
    first += plans.size();
  }
  return result;
}

// ----- the link ----------------------------------------------------------------------------------

VKT_RESULT CXLangCate::_getDisplayNameSize(const std::vector<std::wstring>* names, std::size_t& bytes,
                                           std::wstring* missing) {
  bytes = 0;
  if (!names) return VKT_SUCCESS;
  for (const std::wstring& name : *names) {
    const CXLangItem* item = _FindItem(name);
    if (!item) {
      if (missing) *missing = name;
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (_IsNTItem(item)) {
      bytes += 2;
      continue;
    }
    std::wstring display;
    commGetLangDisplayStringW(upper(item->GetItemName()), display);
    bytes += 2 * (plat::utf16Length(display) + 1);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_getAllItemCusSize(const _VKT_BUILD_CONTEXT* context, const std::vector<CXLangItem*>& items,
                                          std::uint64_t& bytes) {
  bytes = 0;
  for (const CXLangItem* item : items) {
    const auto size = plat::fileSize(_ItemCusFile(context, *item));
    if (!size) {
      VKT_LOG(VKT_LOG_DEBUG, L"CXLangCate::_getAllItemCusSize()", L"[LANGUAGE]:can't get cus size");
      return VKT_ERR_UNSUCCESSFUL;
    }
    bytes += *size;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_fillLangBlockData(const std::vector<CXLangItem*>& items, std::string& out) {
  for (std::size_t i = 1; i < items.size(); ++i) items[i]->SetBuildIndex(static_cast<std::int32_t>(i));
  for (const CXLangItem* item : items) {
    if (_IsNTItem(item)) {
      put16(out, 0);
      put16(out, 1);
      put16(out, 0);
      put16(out, 0);
      continue;
    }
    const std::wstring key = upper(item->GetItemName());
    std::wstring codeText;
    std::uint32_t code = 0;
    if (LangCode_getNameByCode(key, codeText) != VKT_SUCCESS || !commHexToIntW(codeText, code))
      return _FailBuild(vkt::wformat(L"[%s]: [%s] The language %s has no number in VKT_Language_Code.INI.",
                                     kStringTable, _BuildTitle(), key));
    std::wstring display;
    commGetLangDisplayStringW(key, display);
    const std::u16string units = plat::toUtf16(display);
    put16(out, code);
    put16(out, static_cast<std::uint32_t>(units.size() + 1));
    for (char16_t unit : units) put16(out, unit);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(item->GetBuildIndex()));
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::_fillCateCusData(const _VKT_BUILD_CONTEXT* context, const std::vector<CXLangItem*>& items,
                                        std::string& offsets, std::string& area) {
  const std::wstring title = _BuildTitle();
  for (const CXLangItem* item : items) {
    const std::wstring file = _ItemCusFile(context, *item);
    if (!plat::isRegularFile(file)) {
      _FailBuild(vkt::wformat(L"[%s]:%s=>Can't open %s", kStringTable, title, file));
      return VKT_ERR_UNSUCCESSFUL;
    }
    std::string bytes;
    if (!plat::readFile(file, bytes)) {
      _FailBuild(vkt::wformat(L"[%s]:%s=>Can't read %s", kStringTable, title, file));
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (area.size() > std::numeric_limits<std::uint32_t>::max()) {
      _FailBuild(vkt::wformat(L"[%s]: [%s] The item data outgrow the 32-bit offsets of the String Table.",
                              kStringTable, title));
      return VKT_ERR_UNSUCCESSFUL;
    }
    put32(offsets, area.size());
    area += bytes;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                            const std::vector<std::wstring>* names, const std::wstring& defaultName) {
  const std::wstring title = _BuildTitle();
  const wchar_t* where = L"CXLangCate::Link()";
  if (target.empty() || !context)
    return _FailBuild(vkt::wformat(L"[%s]: [%s] Null file name for link.", kStringTable, title));

  std::size_t displayBytes = 0;
  std::wstring missing;
  if (_getDisplayNameSize(names, displayBytes, &missing) != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, where, L"[%s]: [%s] Get display name size failed.", kStringTable, title);
    // Else the build would fail without a word: the language pack names a
    // table the project does not have.
    return _FailBuild(vkt::wformat(L"[%s]: [%s] The language pack lists the string table %s, which the project "
                                   L"does not have.",
                                   kStringTable, title, missing));
  }
  std::vector<CXLangItem*> items;
  _CollectBuildItem(names, items);
  std::uint64_t itemBytes = 0;
  if (_getAllItemCusSize(context, items, itemBytes) != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, where, L"[%s]: [%s] Get cus size failed.", kStringTable, title);
    return VKT_ERR_UNSUCCESSFUL;
  }
  VKT_RESULT r = _CheckBuildItems(items);
  if (r != VKT_SUCCESS) return r;

  // The header's counts are one byte, one byte and two bytes wide.
  const std::size_t languages = items.size();
  const std::size_t ntEntries = m_ntLabels.GetCount() + 1;
  const std::size_t commonLabels = m_commonLabels.GetCount();
  if (languages > 0xFF)
    return _FailBuild(vkt::wformat(L"[%s]: [%s] %d languages do not fit the String Table, which holds at most 255.",
                                   kStringTable, title, static_cast<int>(languages)));
  if (ntEntries > 0xFF)
    return _FailBuild(vkt::wformat(
        L"[%s]: [%s] %d no-translation labels do not fit the String Table, which holds at most 254.", kStringTable,
        title, static_cast<int>(ntEntries - 1)));
  if (commonLabels > 0xFFFF)
    return _FailBuild(vkt::wformat(
        L"[%s]: [%s] %d common labels do not fit the String Table, which holds at most 65535.", kStringTable, title,
        static_cast<int>(commonLabels)));

  std::string data;
  data.reserve(6 + 10 * languages + displayBytes + itemBytes);
  put8(data, static_cast<std::uint32_t>(languages));
  put8(data, static_cast<std::uint32_t>(ntEntries));
  put16(data, static_cast<std::uint32_t>(commonLabels));

  std::uint32_t defaultCode = 0;
  const CXLangItem* defaultItem = defaultName.empty() ? nullptr : _FindItem(defaultName);
  if (!defaultItem || !commHexToIntW(defaultItem->GetLangCode(), defaultCode)) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"Get default language code fail!", true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  put16(data, defaultCode);

  if (_fillLangBlockData(items, data) != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, where, L"[%s]: [%s] Fill Code & Index failed.", kStringTable, title);
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::string offsets;
  std::string area;
  if (_fillCateCusData(context, items, offsets, area) != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, where, L"[%s]: [%s] Fill category cus data failed.", kStringTable, title);
    return VKT_ERR_UNSUCCESSFUL;
  }
  data += offsets;
  data += area;
  // A String Table that holds these bytes already stays as it is, so that a
  // build without a change leaves it and the links made from it untouched
  // (a read-only one still fails as a write would).
  std::string old;
  if (plat::readFile(target, old) && old == data && !plat::isReadOnly(target)) return VKT_SUCCESS;
  r = commWriteCusToFile(target, data.data(), data.size());
  if (r != VKT_SUCCESS) return _FailBuild(vkt::wformat(L"[%s]: [%s] Can't write %s file.", kStringTable, title, target));
  return r;
}

// ----- clean -----------------------------------------------------------------------------------

VKT_RESULT CXLangCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  for (CXResBase* child : m_children) child->CleanCus(context);
  const std::wstring ap = GetAPName();
  for (const std::wstring& folder : {_ContextFolder(context->dataFolder), _ContextFolder(context->projectCusFolder)}) {
    if (folder.empty()) continue;
    plat::removeFile(folder + L"/" + ap + L"_textlabel.h");
    plat::removeFile(folder + L"/" + ap + L"_all_lang_data.c");
  }
  const std::wstring section = _ContextFolder(context->projectCusFolder);
  const std::wstring cusName = plat::fromField(context->languageCusName, 512);
  if (!section.empty() && !cusName.empty()) plat::removeFile(commJoinBuildName(section, cusName));
  return VKT_SUCCESS;
}
