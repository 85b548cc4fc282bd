// The language-code table: the code:name pairs of "VKT_Language_Code.INI" in
// the program folder, held process-wide in order of the code's characters.
// Filled once at start-up (Client_init) and emptied at shut-down
// (Client_term); the string-table model looks names up by code.
#pragma once

#include <string>
#include <vector>

#include "libcommon/vkt_result.h"

// Reads [ISO639] LANG_000, LANG_001, ... (three upper-case hexadecimal
// digits) up to the first missing or empty key. Each value is "code:name"
// (without a colon the whole value is both); a code seen again takes the new
// name. Always VKT_SUCCESS, also when the file is missing.
VKT_RESULT LangCode_load();
VKT_RESULT LangCode_clear();
// Appends every code in table order (ascending code).
VKT_RESULT LangCode_getList(std::vector<std::wstring>& codes);
// The first code in table order whose name equals `name` exactly;
// VKT_ERR_LOAD_FILE (code left as it was) when no name matches.
VKT_RESULT LangCode_getCodeByName(const std::wstring& name, std::wstring& code);
// VKT_ERR_LOAD_FILE (name left as it was) when the code is not in the table.
VKT_RESULT LangCode_getNameByCode(const std::wstring& code, std::wstring& name);
