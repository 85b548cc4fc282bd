#include "ui/logic/source_cate_setting.h"

#include <cstring>

#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "platform/text.h"
#include "ui/logic/workers.h"

namespace vkt::ui {

namespace {

const wchar_t* const kListNames[3] = {L"include paths", L"include files", L"compiler options"};

using Setter = VKT_RESULT (*)(CXResBase*, std::wstring_view, const std::deque<std::wstring>&);
using Getter = VKT_RESULT (*)(CXResBase*, std::wstring_view, std::deque<std::wstring>&);

std::array<Setter, 3> settersOf(bool theme) {
  if (theme) return {&ThemeCate_setIncPath, &ThemeCate_setIncFile, &ThemeCate_setClOpt};
  return {&VDDCate_setIncPath, &VDDCate_setIncFile, &VDDCate_setClOpt};
}

std::array<Getter, 3> gettersOf(bool theme) {
  if (theme) return {&ThemeCate_getIncPath, &ThemeCate_getIncFile, &ThemeCate_getClOpt};
  return {&VDDCate_getIncPath, &VDDCate_getIncFile, &VDDCate_getClOpt};
}

}  // namespace

std::optional<std::size_t> CateInsertPosition(const std::deque<std::wstring>& list, std::optional<int> row,
                                              bool after) {
  // Nothing before the first click; a click beside the rows anchors at the
  // start, so the first value of an empty list comes from Add Before (Add
  // After points past the end of an empty list: the value asked for is not
  // added).
  if (!row) return std::nullopt;
  std::size_t position = 0;
  if (*row >= 0) {
    const auto r = static_cast<std::size_t>(*row);
    if (r >= list.size() || list[r].empty()) return std::nullopt;
    position = r;
  }
  if (after) ++position;
  return position;
}

bool CateInsertValue(std::deque<std::wstring>& list, std::size_t position, const std::wstring& value) {
  if (position > list.size()) return false;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), value);
  return true;
}

std::optional<std::size_t> CateEditRow(const std::deque<std::wstring>& list, std::optional<int> row) {
  if (!row || *row < 0) return std::nullopt;
  const auto r = static_cast<std::size_t>(*row);
  if (r >= list.size() || list[r].empty()) return std::nullopt;
  return r;
}

std::wstring CateMirrorThemeListPath(const std::wstring& catePath) {
  // The components after the first, second and third "\".
  std::array<std::wstring, 3> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t slash = catePath.find(L'\\', start);
    if (slash == std::wstring::npos) return {};
    const std::size_t end = catePath.find(L'\\', slash + 1);
    parts[i] = catePath.substr(slash + 1, end == std::wstring::npos ? std::wstring::npos : end - slash - 1);
    start = slash + 1;
  }
  return L"\\" + parts[0] + L"\\" + parts[1] + L"_L\\" + parts[2] + L"\\theme\\theme_list";
}

void LoadCateSettingLists(CXResBase* root, bool theme, const std::wstring& path, CateSettingLists& lists) {
  const auto get = gettersOf(theme);
  for (std::size_t i = 0; i < 3; ++i) {
    if (get[i](root, path, lists[i]) != VKT_SUCCESS) return;
  }
}

CateSaveOutcome SaveCateSettingLists(CXResBase* root, bool theme, const std::wstring& path,
                                     const CateSettingLists& lists) {
  CateSaveOutcome out;
  // A value the category file could not keep as it is stops the OK before
  // anything is written; the dialog stays open with every value.
  for (std::size_t i = 0; i < 3; ++i)
    for (const std::wstring& value : lists[i])
      if (const std::wstring fault = XmlDom_listValueFault(value, kVktSettingValueUnits); !fault.empty()) {
        out.error = vkt::wformat(L"The value \"%s\" of the %s cannot be written: %s. Nothing was changed.",
                                 XmlDom_valueForMessage(value), kListNames[i], fault);
        out.caption = L"Warning";
        return out;
      }
  const auto set = settersOf(theme);
  auto writeAll = [&](const std::wstring& to) {
    for (std::size_t i = 0; i < 3; ++i) {
      const VKT_RESULT r = set[i](root, to, lists[i]);
      if (theme ? VKT_FAILED(r) : r != VKT_SUCCESS) {
        out.error = vkt::wformat(L"Can not write the %s of %s.", kListNames[i], to);
        out.caption = L"Warning";
        return false;
      }
      out.wroteAny = true;
      Solution_setModified(1);
    }
    return true;
  };
  if (theme) {
    const std::wstring mirror = CateMirrorThemeListPath(path);
    _VKT_NODE_INFO info{};
    if (!mirror.empty() && ThemeItem_getInfo(root, mirror, info) && info.hasDelta != 0) {
      if (!writeAll(mirror)) return out;
    }
  }
  if (!writeAll(path)) return out;
  Solution_setModified(1);
  _VKT_FILE_CONTEXT context{};
  if (Project_getContext(root, context) == VKT_ERR_UNSUCCESSFUL) {
    out.error = L"Can not read the global project.";
    out.caption = L"Warning";
    return out;
  }
  _VKT_BUILD_CONTEXT build;
  std::memset(&build, 0, sizeof build);
  build.buildFlag = 1;
  build.link = 1;
  plat::copyToField(build.vdfCusName, 512, readVktIni(L"CATAGORY_CUS_NAME", theme ? L"THEME_NAME" : L"VDF_NAME", 260));
  const bool cleaned = theme ? ThemeCate_CleanCus(root, path, build) : VDDCate_CleanCus(root, path, build);
  if (!cleaned) {
    out.error = L"Auto clean cus files for VDF fail!\nPlease rebuild the project!";
    out.caption = L"Warning";
  }
  out.closes = true;
  return out;
}

}  // namespace vkt::ui
