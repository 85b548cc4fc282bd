// The fixed WCHAR fields of the client's records as texts, for the
// window-free logic: read up to their terminator (or their whole size),
// written cut to fit with the terminator kept. A file brings them in with
// using-declarations in its unnamed namespace, so the files of one unity
// batch share one definition.
#pragma once

#include <cstddef>
#include <string>

#include "platform/text.h"
#include "platform/types.h"

namespace vkt_ui_record_fields {

template <std::size_t N>
inline std::wstring field(const WCHAR (&f)[N]) {
  return plat::fromField(f, N);
}

template <std::size_t N>
inline void put(WCHAR (&f)[N], const std::wstring& text) {
  plat::copyToField(f, N, text);
}

}  // namespace vkt_ui_record_fields
