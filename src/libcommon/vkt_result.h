// Result codes of every model operation and command. Success codes have the
// top bits 0x2, failures 0xE, so a failure is negative as a signed 32-bit
// number: callers test `VKT_FAILED(r)`.
#pragma once

#include <cstdint>

using VKT_RESULT = std::uint32_t;

inline constexpr VKT_RESULT VKT_SUCCESS = 0x20000000u;
inline constexpr VKT_RESULT VKT_SUCCESS_REBUILT = 0x20000010u;
inline constexpr VKT_RESULT VKT_SUCCESS_NEWER = 0x20000012u;
inline constexpr VKT_RESULT VKT_SUCCESS_NOT_NEWER = 0x20000013u;
inline constexpr VKT_RESULT VKT_SUCCESS_YES = 0x20000020u;
inline constexpr VKT_RESULT VKT_SUCCESS_NO = 0x20000021u;
inline constexpr VKT_RESULT VKT_ERR_UNSUCCESSFUL = 0xE0000001u;
inline constexpr VKT_RESULT VKT_ERR_LOAD_FILE = 0xE0000002u;
inline constexpr VKT_RESULT VKT_ERR_BUFFER_TOO_SMALL = 0xE0000003u;
inline constexpr VKT_RESULT VKT_ERR_EXISTS = 0xE0000006u;
inline constexpr VKT_RESULT VKT_ERR_USER_CANCEL = 0xE0000008u;
inline constexpr VKT_RESULT VKT_ERR_NOT_SUPPORTED = 0xE0000009u;
inline constexpr VKT_RESULT VKT_ERR_MISMATCH = 0xE000000Bu;
inline constexpr VKT_RESULT VKT_ERR_NOT_HANDLED = 0xE000000Cu;
inline constexpr VKT_RESULT VKT_ERR_LENGTH_MISMATCH = 0xE0000014u;

constexpr bool VKT_FAILED(VKT_RESULT r) { return static_cast<std::int32_t>(r) < 0; }
constexpr bool VKT_SUCCEEDED(VKT_RESULT r) { return !VKT_FAILED(r); }

// For a run of steps that all go on after a failure: `result` takes the
// step's answer when it is the first failure.
constexpr void vktKeepFirstFailure(VKT_RESULT& result, VKT_RESULT step) {
  if (!VKT_FAILED(result) && VKT_FAILED(step)) result = step;
}
