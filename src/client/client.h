// The client interface: the only door from the user interface into the
// model. It starts and stops the model side of the process (the log file,
// the stop-on-error flag, the language-code table), opens and closes the
// root of the resource tree, and sends every request as one command record
// to that root (Client_sendCMD). The user interface keeps the root handle and
// passes it to every call; the client keeps no pointer to it.
//
// The process-wide state that lower layers use too (the UI callback, the
// stop-on-error flag, one-line INI access, the language-code table) lives in
// libcommon and is re-exported here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "libcommon/client_state.h"
#include "libcommon/langcode.h"
#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"

class CXResBase;
class CXSolutionRoot;

// --- start and stop -------------------------------------------------------------
// Called once at start-up, before any other client call. With `logFlag` the
// log writer is set up on "<program folder>/VKT/VKT.log" at level 40. The
// stop-on-error flag is on exactly when `stopOnError` is 1. Loads the
// language-code table. Always VKT_SUCCESS.
VKT_RESULT Client_init(std::uint8_t logFlag, std::uint8_t stopOnError);
// Nothing unless Client_init ran: then closes the log (when it was asked for)
// and empties the language-code table. Always VKT_SUCCESS.
VKT_RESULT Client_term();
// Fills the program folder, starts the log writer with `fileName` and sets up
// the file (Client_setupLog with switch 1 and level 40).
void Client_openLog(std::wstring_view subFolder, std::wstring_view fileName,
                    std::wstring_view folder = {});
// Switch 1: turns logging on at `level`; the first time it also chooses the
// file "<folder>/<subFolder>/<fileName>" (the program folder when `folder` is
// empty). Any other switch turns logging off and the level to 0.
void Client_setupLog(std::wstring_view subFolder, std::wstring_view fileName, std::uint8_t logSwitch,
                     std::uint32_t level, std::wstring_view folder = {});

// --- the root object --------------------------------------------------------------
// Loads the solution file into the root: VKT_ERR_UNSUCCESSFUL for a null
// root, else the load's answer.
VKT_RESULT Solution_open(CXSolutionRoot* root, const std::wstring& file);
// Takes back the files and folders written for new nodes that no saved file
// lists (CXSolutionRoot::TakeBackNewNodes), destroys the whole tree and nulls
// the caller's handle; a null handle is left alone. Always VKT_SUCCESS.
VKT_RESULT Solution_close(CXSolutionRoot** root);
// Copies the solution's global file context without sending a command.
VKT_RESULT Solution_getContext(CXSolutionRoot* root, _VKT_FILE_CONTEXT* context);
// Links the categories of the customer, default and system projects to one
// another. VKT_ERR_UNSUCCESSFUL for a null root, else VKT_SUCCESS.
// (Solution_create comes with the solution class.)
VKT_RESULT Solution_linkDependencies(CXSolutionRoot* root);
// The root as the node every flat call addresses (null for null), so callers
// holding only the root handle need no model class.
CXResBase* Solution_rootNode(CXSolutionRoot* root);
// The modified flag of the user interface; the client never changes it itself.
std::uint8_t Solution_isModified();
void Solution_setModified(std::uint8_t modified);

// --- sending ----------------------------------------------------------------------
// The one path from the client into the model: the target's ExcueteCMD with
// the record, the reply buffer and its size. VKT_ERR_UNSUCCESSFUL for a null
// target or request.
VKT_RESULT Client_sendCMD(CXResBase* target, _VKT_CMD_REQUEST* request, void* reply,
                          std::uint32_t replySize);

// --- node paths and command words -----------------------------------------------------
std::wstring Path_getSolution();      // "\Solution"
std::wstring Path_getSystem();        // "\Solution\system"
std::wstring Path_getSystemGlobal();  // "\Solution\system\global"
// The path of that category of the global project; empty for the types the
// global project has no category of (menu, VDD, setting, theme, boot).
std::wstring Path_getGlobalCategory(std::uint32_t categoryType);
// The path (taken with at most 259 characters) without its last
// "\"-separated part. VKT_SUCCESS.
VKT_RESULT Path_getParent(std::wstring_view path, std::wstring& parent);
// The number of backslashes, which is the node level ("\Solution" 1, an item 5).
std::uint32_t Path_getLevel(std::wstring_view path);
// level << 24 | code: the word of a base command (category type 0).
std::uint32_t Cmd_makeWord(std::uint32_t code, std::uint32_t level);

// --- texts ------------------------------------------------------------------------
// True when the text begins with the escape marker "\x90" (lower-case x).
bool Text_isEscaped(std::wstring_view text);
// Decodes the "\x90" escape text of the string tables: the marker and the two
// length groups are skipped, then each pair of "\xHH" groups is one UTF-16
// unit (high byte first) up to a pair of zeros or the end of the text.
VKT_RESULT Text_decodeEscaped(std::wstring_view escaped, std::wstring& out);
// Appends the text (at most 1,023 characters of it) to `out` with < & > ' "
// written as XML entities. VKT_SUCCESS.
VKT_RESULT Text_escapeXml(std::wstring_view text, std::wstring& out);

// The flat calls of every subsystem.
#include "client/client_calls_base.h"
#include "client/client_calls_engine.h"
#include "client/client_calls_font.h"
#include "client/client_calls_media.h"
#include "client/client_calls_menu_plmn.h"
#include "client/client_calls_setting.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_calls_lang.h"
#include "client/client_calls_unsaved.h"
#include "client/client_build_context.h"
