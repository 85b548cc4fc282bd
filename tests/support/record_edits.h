// Edits of a record list through the client, made as its editor makes them:
// the tests that save an edit beside something else (a kept record, a file
// another program changed) share them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/client_calls_media.h"
#include "client/client_calls_vdd_theme.h"
#include "libcommon/side.h"
#include "platform/text.h"

class CXSolutionRoot;

namespace vkt_test {

// One change of the base side of the records of a theme or view-definition
// item (`path`, a node path: "...\theme\..." is a theme), as its editor
// sends it: `action` (kChangeAddAfter 2, kChangeAddOption 10, ...) on record
// `id`, with `value` (the new record's ID, the option).
inline void syncBaseRecord(CXSolutionRoot* solution, const std::wstring& path, std::uint32_t action, const wchar_t* id,
                           const wchar_t* value) {
  const WCHAR base = static_cast<WCHAR>(SideNumber(Side::Base));
  if (path.find(L"\\theme\\") != std::wstring::npos) {
    _VKT_THEME_SYNCINFO change{};
    change.action = action;
    plat::copyToField(change.id, 256, id);
    plat::copyToField(change.value, 1024, value);
    change.text3[0] = base;
    ASSERT_FALSE(VKT_FAILED(ThemeItem_syncRecord(solution, path, L"default", std::vector{change})));
    return;
  }
  _VKT_VDD_SYNCINFO change{};
  change.action = action;
  plat::copyToField(change.id, 256, id);
  plat::copyToField(change.text1, 256, value);
  change.text3[0] = base;
  ASSERT_EQ(VDDItem_syncRecord(solution, path, std::vector{change}), VKT_SUCCESS);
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

}  // namespace vkt_test
