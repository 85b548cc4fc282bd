// Edits of a record list through the client, made as its editor makes them:
// the tests that save an edit beside something else (a kept record, a file
// another program changed) share them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/client_calls_lang.h"
#include "client/client_calls_media.h"
#include "client/client_calls_vdd_theme.h"
#include "libcommon/side.h"
#include "platform/text.h"

class CXSolutionRoot;

namespace vkt_test {

// One change of the records of a theme or view-definition item (`path`, a
// node path: "...\\theme\\..." is a theme) on `side`, as its editor sends it:
// `action` (kChangeAddAfter 2, kChangeDelete 3, kChangeAddOption 10, ...) on
// record `id`, with `value` (the new record's ID, the option). The model's
// answer.
inline VKT_RESULT syncSourceRecord(CXSolutionRoot* solution, const std::wstring& path, std::uint32_t action,
                                   const wchar_t* id, const wchar_t* value, Side side) {
  const WCHAR number = static_cast<WCHAR>(SideNumber(side));
  if (path.find(L"\\theme\\") != std::wstring::npos) {
    _VKT_THEME_SYNCINFO change{};
    change.action = action;
    plat::copyToField(change.id, 256, id);
    plat::copyToField(change.value, 1024, value);
    change.text3[0] = number;
    return ThemeItem_syncRecord(solution, path, L"default", std::vector{change});
  }
  _VKT_VDD_SYNCINFO change{};
  change.action = action;
  plat::copyToField(change.id, 256, id);
  plat::copyToField(change.text1, 256, value);
  change.text3[0] = number;
  return VDDItem_syncRecord(solution, path, std::vector{change});
}

// One change of the records of an image or melody item (`path`, a node
// path: "...\image\..." is an image) on `side`, as its editor sends it:
// `action` (SYNC_REMOVE, SYNC_SET_DESCRIPTION, ...) on record `id` with
// `value`. The model's answer.
inline VKT_RESULT syncMediaRecord(CXSolutionRoot* solution, const std::wstring& path, std::uint32_t action,
                                  const wchar_t* id, const wchar_t* value, Side side) {
  const std::wstring number = std::to_wstring(SideNumber(side));
  if (path.find(L"\\image\\") != std::wstring::npos) {
    _VKT_IMAGE_SYNCINFO change{};
    change.action = action;
    plat::copyToField(change.id, 256, id);
    plat::copyToField(change.text1, 256, value);
    plat::copyToField(change.text3, 256, number);
    return ImageItem_syncRecord(solution, path, std::vector{change});
  }
  _VKT_MELODY_SYNCINFO change{};
  change.action = action;
  plat::copyToField(change.id, 256, id);
  plat::copyToField(change.value, 256, value);
  plat::copyToField(change.mode, 256, number);
  return MelodyItem_syncRecord(solution, path, std::vector{change});
}

// The same on the base side, which the model takes.
inline void syncBaseRecord(CXSolutionRoot* solution, const std::wstring& path, std::uint32_t action, const wchar_t* id,
                           const wchar_t* value) {
  ASSERT_FALSE(VKT_FAILED(syncSourceRecord(solution, path, action, id, value, Side::Base)));
}

// The example's theme record RS_DEMO_MAIN and view-definition record
// VDD_DEMO_MAIN changed by the customer project Common of `group` (an option
// `option` on the customize side of each), as that project's editors send
// it, and both items saved: the customer group then customizes them.
inline void customizeExampleSources(CXSolutionRoot* solution, const std::wstring& group, const wchar_t* option) {
  const std::wstring project = L"\\Solution\\" + group + L"\\Common";
  ASSERT_EQ(syncSourceRecord(solution, project + L"\\theme\\rs_list", 10, L"RS_DEMO_MAIN", option, Side::Delta),
            VKT_SUCCESS);
  ASSERT_EQ(ThemeItem_save(solution, project + L"\\theme\\rs_list"), VKT_SUCCESS);
  ASSERT_EQ(syncSourceRecord(solution, project + L"\\vdd\\vdf_list", 10, L"VDD_DEMO_MAIN", option, Side::Delta),
            VKT_SUCCESS);
  ASSERT_EQ(VDDItem_save(solution, project + L"\\vdd\\vdf_list"), VKT_SUCCESS);
}

// An option added to the base side of record `id` of a theme or
// view-definition item.
inline void addBaseOption(CXSolutionRoot* solution, const std::wstring& path, const wchar_t* id,
                          const wchar_t* option) {
  syncBaseRecord(solution, path, 10, id, option);
}

// The base side of record `id` of an image or melody item (`path`, a node
// path: "...\image\..." is an image) given another description.
inline void describeBase(CXSolutionRoot* solution, const std::wstring& path, const wchar_t* id,
                         const wchar_t* text) {
  if (path.find(L"\\image\\") != std::wstring::npos) {
    _VKT_IMAGE_SYNCINFO change{};
    change.action = SYNC_SET_DESCRIPTION;
    plat::copyToField(change.id, 256, id);
    plat::copyToField(change.text1, 256, text);
    plat::copyToField(change.text3, 256, L"1");  // the base side
    ASSERT_EQ(ImageItem_syncRecord(solution, path, std::vector{change}), VKT_SUCCESS);
    return;
  }
  _VKT_MELODY_SYNCINFO change{};
  change.action = SYNC_SET_DESCRIPTION;
  plat::copyToField(change.id, 256, id);
  plat::copyToField(change.value, 256, text);
  plat::copyToField(change.mode, 256, L"1");
  ASSERT_EQ(MelodyItem_syncRecord(solution, path, std::vector{change}), VKT_SUCCESS);
}

// A label `id` added to the common string tables of the category `path`,
// as the String ID Manager adds one.
inline void addLabel(CXSolutionRoot* solution, const std::wstring& path, const wchar_t* id) {
  _VKT_LANG_SYNCINFO label{};
  label.action = VKT_LANG_ACT_ADD_BEFORE;
  label.layoutSide = 1;
  label.labelSide[0] = 1;
  plat::copyToField(label.text, VKT_LANG_TEXT_UNITS, id);
  ASSERT_EQ(LangCate_syncLangCommonAll(solution, path, {label}), VKT_SUCCESS);
}

}  // namespace vkt_test
