// The fixed WCHAR fields of the records as texts: read up to their terminator
// (or their whole size), written cut to fit with the terminator kept. The
// model and the window-free logic both use them. A file that calls them
// `field` and `setField` brings them in with a using-declaration in its
// unnamed namespace, so the files of one unity batch share one definition.
#pragma once

#include <cstddef>
#include <string>

#include "platform/text.h"
#include "platform/types.h"

namespace vkt_record_fields {

template <std::size_t N>
inline std::wstring field(const WCHAR (&f)[N]) {
  return plat::fromField(f, N);
}

template <std::size_t N>
inline void setField(WCHAR (&f)[N], const std::wstring& text) {
  plat::copyToField(f, N, text);
}

}  // namespace vkt_record_fields
