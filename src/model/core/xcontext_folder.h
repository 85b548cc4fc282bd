// The folder fields of a build or file context as paths: read up to their
// terminator (or their whole size) with native separators.
#pragma once

#include <cstddef>
#include <string>

#include "platform/fs.h"
#include "platform/text.h"
#include "platform/types.h"

template <std::size_t N>
inline std::wstring XContextFolder(const WCHAR (&field)[N]) {
  return plat::toNativeSeparators(plat::fromField(field, N));
}
