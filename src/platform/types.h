// Fixed-width names shared by the binary records of the model and the client
// interface. WCHAR is a UTF-16 code unit: records keep the byte layout the
// system defines, whatever wchar_t is on this platform.
#pragma once

#include <cstdint>

using WCHAR = char16_t;
