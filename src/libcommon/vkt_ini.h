// VKT.INI, the program's own settings: its switches (the log, VKT2 builds,
// the features), the names of the category .cus files and the values the
// build steps read. The program's copy lies in the program folder and is
// read there, anew at every call (nothing is cached: tests move the program
// folder). The exports write a copy of it into the folders they make.
#pragma once

#include <cstdint>
#include <string>

namespace vkt {

inline constexpr const wchar_t* kVktIniName = L"VKT.INI";

// VKT.INI in `folder` (a native path without a separator at its end).
std::wstring vktIniIn(const std::wstring& folder);
// The program's VKT.INI: vktIniIn(plat::programDir()).
std::wstring vktIniPath();
// [section] key of the program's VKT.INI, cut to `size` - 1 UTF-16 units
// (commGetIniStringW); empty when missing.
std::wstring readVktIni(const std::wstring& section, const std::wstring& key, std::uint32_t size = 1024);

}  // namespace vkt
