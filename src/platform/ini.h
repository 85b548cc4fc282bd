// INI profile files with the semantics of the Windows private-profile
// functions the system was written against.
//
// Reading: section and key names compare without regard to case; a value is
// trimmed of blanks and tabs and one pair of surrounding double or single
// quotes is stripped; a missing file, section or key gives the default. The
// first section of a name and the first key of a name in it count.
//
// Writing keeps every other line of the file as it stands (comments, blank
// lines, lines without "=", key order): an existing key is replaced in place,
// a new key goes after the last line of its section, a new section goes to
// the end of the file, and a missing file is created. A file that began with
// a UTF-16LE byte-order mark is written back so; any other is written as
// UTF-8 (its UTF-8 byte-order mark kept). Lines end with CRLF. Every write
// goes through a temporary file renamed over the target.
//
// Nothing is cached: each call reads the file, so flushProfile is a no-op.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The value of [section] key, or nullopt when the file, the section or the
// key is missing.
std::optional<std::wstring> findProfileString(std::wstring_view file, std::wstring_view section,
                                              std::wstring_view key);
// The value of [section] key, or `defaultValue` when it is missing.
std::wstring getProfileString(std::wstring_view file, std::wstring_view section, std::wstring_view key,
                              std::wstring_view defaultValue = {});

// The private-profile write in one call:
//   section, key and value given: sets the value;
//   value missing: deletes the key;
//   key missing: deletes the section with all its lines;
//   all three missing: flushes the cache (there is none) and answers false.
// Deleting from a missing file or section answers true and writes nothing.
// Refuses (false) a section holding "]" or a line break, a key that is
// empty, holds "=" or a line break, and a value holding a line break: each
// would change other lines of the file when read back.
bool writeProfileString(std::wstring_view file, std::optional<std::wstring_view> section,
                        std::optional<std::wstring_view> key, std::optional<std::wstring_view> value);

bool setProfileString(std::wstring_view file, std::wstring_view section, std::wstring_view key,
                      std::wstring_view value);
bool deleteProfileKey(std::wstring_view file, std::wstring_view section, std::wstring_view key);
bool deleteProfileSection(std::wstring_view file, std::wstring_view section);

// The keys of the first [section] in file order (each name once, first
// spelling kept); empty when the file or section is missing.
std::vector<std::wstring> profileKeys(std::wstring_view file, std::wstring_view section);
// The section names in file order (each name once, first spelling kept).
std::vector<std::wstring> profileSections(std::wstring_view file);

// Nothing is cached; kept so callers can say when the original flushed.
void flushProfile(std::wstring_view file);

}  // namespace plat
