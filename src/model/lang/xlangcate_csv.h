// The translation CSV exchange of the string tables: the file form and the
// process-wide state of a two-pass import.
//
// File: UTF-16LE with the byte-order mark FF FE; records end in CR LF. The
// header is "Theme,AP,ID," and the language item names; each further record
// is group, project, label ID and one text per language. A field holding a
// comma, a double quote, a CR or a LF is written between double quotes with
// its double quotes doubled, so a text with line breaks spans lines in the
// file and is read back whole.
//
// Import: the user interface loads the file once (LoadImportCSVFile), sends
// the import command to each string category with g_ImportMatchThemeAP true
// (each takes only the rows of its own group and project), then narrows the
// lines to the IDs no item knew (FilterImportCSVFile with g_ImportMissingIDs),
// sets g_ImportMatchThemeAP false and offers the rest to every category. The
// state is plain globals: imports run on one worker thread while the
// interface waits, and the interface touches them only before and after.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"

// The records of the loaded import file, header first, without record ends
// (a quoted field keeps its line breaks).
extern std::vector<std::wstring> g_ImportCSVLines;
// True: a category imports only the rows whose "Theme" and "AP" name its own
// resource group and project.
extern bool g_ImportMatchThemeAP;
// Label IDs an item was asked to import and holds no record for; no duplicates.
extern std::vector<std::wstring> g_ImportMissingIDs;

// Empties g_ImportCSVLines and fills it from the file. False for a missing or
// unreadable file, one shorter than two bytes or without the byte-order mark.
bool LoadImportCSVFile(const std::wstring& file);
// Keeps the header and the records whose third field is one of `ids`. True.
bool FilterImportCSVFile(std::vector<std::wstring> ids);
// Appends the fields of one record. VKT_SUCCESS.
VKT_RESULT _ParseCSVText(const std::wstring& line, std::vector<std::wstring>& fields);

// Splits a file text into its non-empty records: outside double quotes a CR
// is dropped and a LF ends the record; inside them both are kept.
void CSV_splitRecords(std::wstring_view text, std::vector<std::wstring>& records);
// One field as written: quoted when it holds a comma, a quote, a CR or a LF.
std::wstring CSV_quoteField(std::wstring_view text);
