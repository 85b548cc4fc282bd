// The layout segment of a string ID: "TXT_", the layout name, "_" and the
// rest. Model and editors decide with the same rule which IDs a layout
// delete or rename reaches.
#pragma once

#include <string>
#include <string_view>

// True when `segment` is the whole ID segment right after the four-character
// prefix ("TXT_"): the ID continues with "_" or ends after it. "MAIN" is the
// segment of "TXT_MAIN_OK" and "TXT_MAIN", not of "TXT_MAIN2_OK". An empty
// segment matches nothing.
bool LangId_hasSegment(std::wstring_view id, std::wstring_view segment);
// The ID with that segment replaced (the caller has checked LangId_hasSegment).
std::wstring LangId_replaceSegment(std::wstring_view id, std::wstring_view oldSegment,
                                   std::wstring_view newSegment);
