// The file functions every generator and linker of the model uses: file
// times and up-to-date tests, the program's Template folder, reading a
// template whole and replacing its placeholders, writing narrow, UTF-16 and
// .cus files, the 26 dummy IDs and the "\x90" escape form of a text.
//
// Existing files are found case-insensitively where the exact name is
// missing; every write goes through a temporary file renamed over the target
// (plat::writeFileAtomic), so a failed write never leaves half a file and a
// written file holds exactly the new bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "platform/fs.h"

// The file time of a file that cannot be examined.
inline constexpr std::int64_t COMM_FILE_TIME_INVALID = 0x7FFFFFFFFFFFFFFF;

// Modification time in seconds since 1970-01-01 UTC; COMM_FILE_TIME_INVALID
// when the file cannot be examined.
std::int64_t commGetFileMTimeW(std::wstring_view file);
// True when the target is missing; else false when the source is missing;
// else true when the target is empty or the source is newer (by a second or
// more); else false.
bool commIsFileNewerW(std::wstring_view source, std::wstring_view target);
// True when the target is missing; else false when the source is missing;
// else true when size or any byte differs. False when either cannot be read.
bool commIsFileDifferentW(std::wstring_view target, std::wstring_view source);
// True when a file or folder of that name exists.
bool commIsFileExistW(std::wstring_view path);

// The program folder + "/Template", computed from the current program folder
// on every call.
std::wstring commGetTemplateDirW();
// The whole file as bytes (a zero byte ends the text); false, `text`
// unchanged, when the file cannot be read.
bool commReadTemplateHeaderW(std::wstring_view file, std::string& text);

// Appends `count` tab characters (none for a count of 0 or below); true.
bool commAppendTabs(std::string& text, int count);
// Replaces the last occurrence of `placeholder`, or with `all` every
// occurrence, last first. Nothing happens for an empty text or placeholder.
// A replacement is never searched again. Answers the number replaced.
std::size_t commReplaceStringA(std::string& text, std::string_view placeholder, std::string_view replacement,
                               bool all);
std::size_t commReplaceStringW(std::wstring& text, std::wstring_view placeholder,
                               std::wstring_view replacement, bool all);

// Writes the bytes of `text` as the whole file (created when missing,
// replaced when present); true when written. `overwrite` is kept for callers:
// either way the file holds exactly the text afterwards, never a stale tail
// of a longer old file.
bool commWriteFileAnsiStrW(std::wstring_view file, std::string_view text, bool overwrite);
// The same with the bytes FF FE followed by the text as UTF-16LE.
bool commWriteFileW(std::wstring_view file, std::wstring_view text, bool overwrite);
// Writes `size` bytes of `buffer` as the whole file. VKT_SUCCESS, or
// VKT_ERR_UNSUCCESSFUL after a log line (no data, cannot open, cannot write).
VKT_RESULT commWriteCusToFile(std::wstring_view file, const void* buffer, std::size_t size);
// Several such files, written side by side (plat::writeFilesAtomic): one
// answer per file, in order, each as commWriteCusToFile gives it.
std::vector<VKT_RESULT> commWriteCusFiles(const std::vector<plat::FileToWrite>& files);

// Appends the 26 dummy IDs "A000000DUMMY_ID" ... "Z000000DUMMY_ID" in order:
// mode 0 the ID, mode 1 `text` + ID, mode 2 ID + `text`, any other mode
// nothing. The list is not cleared. True.
bool commGetDummyIDList(std::wstring_view text, int mode, std::vector<std::wstring>& list);
// True when the text contains "000000DUMMY_ID".
bool commIsDummyID(std::wstring_view text);

// The escape text of `text`: "\x90", the number of UTF-16 units as two bytes
// and every UTF-16 unit as two bytes, high byte first, each byte written as
// "\x" and two upper-case hexadecimal digits ("" gives "\x90\x00\x00").
// Answers the number of characters written, the terminator counted (13 for
// ""). A text longer than 65,535 UTF-16 units (more than the two length bytes
// can count) is cut to 65,535 units, never inside a surrogate pair.
int commEncodeEscapeStringW(std::wstring_view text, std::wstring& out);

// True when the text begins with the marker "\x90" (lower-case x).
bool commIsEscapeStringW(std::wstring_view text);

// The text of an escape text: the marker and the two length groups are
// skipped, then each pair of "\xHH" groups is one UTF-16 unit, high byte
// first, up to a unit of 0, the end, or the first group that is not "\xHH"
// (a damaged text keeps what came before the damage). The whole input is decoded (it is not cut to the
// original's 32,767-character buffer), so every text the encoder writes reads
// back. The one codec for every reader of the form.
void commDecodeEscapeStringW(std::wstring_view escaped, std::wstring& out);
