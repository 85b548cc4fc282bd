// The item data exchange shared by the DRU-font, IME, handwriting and third
// party items: the get copies a reply record's texts and arrays into the
// user interface's record and releases the arrays; the set builds the record
// and its arrays, which stay the sender's and are freed after the send.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/client_calls_font_records.h"
#include "libcommon/vkt_result.h"

class CXResBase;

namespace vkt::client {

VKT_RESULT getItemData(CXResBase* root, std::uint32_t word, std::wstring_view path, _VKT_DRUFONT_ITEMINFO& info);
VKT_RESULT getItemData(CXResBase* root, std::uint32_t word, std::wstring_view path, _VKT_IME_ITEMINFO& info);
VKT_RESULT getItemData(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       _VKT_HANDWRITING_ITEMINFO& info);
VKT_RESULT getItemData(CXResBase* root, std::uint32_t word, std::wstring_view path, _VKT_THIRD_ITEMINFO& info);

VKT_RESULT setItemData(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       const _VKT_DRUFONT_ITEMINFO& info);
VKT_RESULT setItemData(CXResBase* root, std::uint32_t word, std::wstring_view path, const _VKT_IME_ITEMINFO& info);
VKT_RESULT setItemData(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       const _VKT_HANDWRITING_ITEMINFO& info);
VKT_RESULT setItemData(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       const _VKT_THIRD_ITEMINFO& info);

}  // namespace vkt::client
