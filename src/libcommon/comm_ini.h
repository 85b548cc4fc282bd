// The program folder and INI access of the common library: thin entries over
// the profile layer of platform/ini.h, with the buffer-size rules callers
// rely on (a value is cut to size - 1 UTF-16 units, never inside a pair).
//
// Section and key texts that are empty count as not given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The program folder (the executable's folder, or the tests' override), in
// native form without a separator at its end. Answers false when it cannot
// be found (out is then empty). Never cut: a cut folder would name another one.
bool commGetModuleDirW(std::wstring& out);

// Reads [section] key of `file` into out (empty default), cut to *size - 1
// UTF-16 units; *size then holds the number of units stored. Answers true when
// section, key and size are given and the value is not empty. Without size or
// with *size 0, out is left untouched.
bool commGetIniStringW(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                       std::wstring& out, std::uint32_t* size);

// Writes [section] key = text (creating the file and the section). False
// without section or key; otherwise the write's answer, and a successful write
// is followed by a flush of the file's profile cache.
bool commSetIniStringW(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                       const std::wstring& text);
// The null text form: deletes the key.
bool commSetIniStringW(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                       std::nullptr_t);

// The [Display] value of `key` in "LangDisplayString.ini" in the program
// folder, cut to 259 UTF-16 units; true when not empty.
bool commGetLangDisplayStringW(const std::wstring& key, std::wstring& out);
