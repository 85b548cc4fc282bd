// The flat calls of the string tables: a string category (labels, their
// parameters and reference IDs, layouts and rows, items, the reference
// language, change lists, CSV export and import, saving) and a language item
// (its strings, type, code, file, change lists, saving and import).
//
// Every call sends one command record to the root (the handle Solution_create
// gave) and answers the model's result code unless its comment says
// otherwise; on failure no out argument is changed. Lists are appended to,
// never emptied first. A category command sent with the path of one of its
// items is answered by the category (delete, reload, reference language).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_node_paths.h"
#include "model/core/vkt_records.h"
#include "model/lang/vkt_lang_records.h"

class CXResBase;

// VKT_PATH_GLOBAL_LANG (model/core/vkt_node_paths.h) is the default of LangCate_getLayoutList.
// Characters of the text field of a change-list entry that reach the model.
inline constexpr std::size_t VKT_LANG_SYNC_TEXT_CHARS = 32780;
// The longest string LangItem_setStringByLabel can carry (the argument area
// after the 256-character label ID field, less the terminator).
inline constexpr std::size_t VKT_LANGITEM_SET_STRING_CHARS = VKT_ARG_TEXT_UNITS - 256 - 1;

// ===== string category (level 4, type 2) =======================================================
// True when the answer is not negative.
bool LangCate_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
// The option arrays of the records belong to the caller: LangCate_freeLabelList.
VKT_RESULT LangCate_getLabelCommonAll(CXResBase* root, std::wstring_view path,
                                      std::vector<_VKT_LANG_LABELINFO>& labels);
VKT_RESULT LangCate_getLabelNTAll(CXResBase* root, std::wstring_view path,
                                  std::vector<_VKT_LANG_LABELINFO>& labels);
// One label; the record is copied on any success code.
VKT_RESULT LangCate_getLabelCommon(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                   _VKT_LANG_LABELINFO& label);
VKT_RESULT LangCate_getLabelNT(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                               _VKT_LANG_LABELINFO& label);
// Frees the option arrays of every record (counts set to 0, pointers to null).
VKT_RESULT LangCate_freeLabelList(std::vector<_VKT_LANG_LABELINFO>& labels);
VKT_RESULT LangCate_freeLabel(_VKT_LANG_LABELINFO& label);
VKT_RESULT LangCate_getStrParamCommon(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                      std::vector<std::wstring>& params);
VKT_RESULT LangCate_getStrParamNT(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                  std::vector<std::wstring>& params);
VKT_RESULT LangCate_getLabelCommonListByRefID(CXResBase* root, std::wstring_view path, std::wstring_view refId,
                                              std::vector<std::wstring>& ids);
VKT_RESULT LangCate_getLabelNTListByRefID(CXResBase* root, std::wstring_view path, std::wstring_view refId,
                                          std::vector<std::wstring>& ids);
// The node path of the reference-language item (at most 259 characters).
VKT_RESULT LangCate_getRefObjName(CXResBase* root, std::wstring_view path, std::wstring& objectPath);
VKT_RESULT LangCate_getSupportISO639(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& codes);
// The short names of the common items.
VKT_RESULT LangCate_getLangCommon(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names);
// The short name of the reference-language item.
VKT_RESULT LangCate_getRefLang(CXResBase* root, std::wstring_view path, std::wstring& name);
// Makes the item of `itemPath` the reference language of its category.
VKT_RESULT LangCate_setRefLang(CXResBase* root, std::wstring_view itemPath);
VKT_RESULT LangCate_newItemCommon(CXResBase* root, std::wstring_view path, std::wstring_view itemName,
                                  std::wstring_view langCode);
VKT_RESULT LangCate_newItemNT(CXResBase* root, std::wstring_view path);
// Deletes the item and its current file. True on success.
bool LangCate_deleteItemCommon(CXResBase* root, std::wstring_view itemPath);
bool LangCate_deleteItem(CXResBase* root, std::wstring_view itemPath);
// Places the child `itemPath` behind `afterPath` (empty: at the front). True on success.
bool LangCate_moveItem(CXResBase* root, std::wstring_view path, std::wstring_view itemPath,
                       std::wstring_view afterPath);
VKT_RESULT LangCate_reloadItem(CXResBase* root, std::wstring_view itemPath);
VKT_RESULT LangCate_saveAll(CXResBase* root, std::wstring_view path);
// Change lists; each entry's texts are cut to their fields (the text to
// VKT_LANG_SYNC_TEXT_CHARS). Only the layout list carries layoutSide.
// `follow`: VKT_SYNC_FOLLOWS_BASE for the lists a base project's category
// took, passed on to the same category of a customer project;
// VKT_SYNC_FOLLOWS_BASE_CHECK asks that category first whether it would
// follow them (nothing changes).
VKT_RESULT LangCate_syncLangCommonAll(CXResBase* root, std::wstring_view path,
                                      const std::deque<_VKT_LANG_SYNCINFO>& changes, std::uint32_t follow = 0);
VKT_RESULT LangCate_syncLangNTAll(CXResBase* root, std::wstring_view path,
                                  const std::deque<_VKT_LANG_SYNCINFO>& changes, std::uint32_t follow = 0);
VKT_RESULT LangCate_syncLangLayout(CXResBase* root, std::wstring_view path,
                                   const std::deque<_VKT_LANG_SYNCINFO>& changes);
// An empty path asks the global project's string category.
VKT_RESULT LangCate_getLayoutList(CXResBase* root, std::wstring_view path, std::vector<std::wstring>& names);
// The row arrays of the records belong to the caller: LangCate_freeLayoutRecords.
VKT_RESULT LangCate_getLayoutRecords(CXResBase* root, std::wstring_view path,
                                     std::deque<_VKT_LANGLAYOUT_RECORD>& layouts);
VKT_RESULT LangCate_freeLayoutRecords(std::deque<_VKT_LANGLAYOUT_RECORD>& layouts);
// The base font of the layout (at most 1,023 characters); any success code.
VKT_RESULT LangCate_getFontByLayoutName(CXResBase* root, std::wstring_view path, std::wstring_view layoutName,
                                        std::wstring& font);
// The active rows; any success code.
VKT_RESULT LangCate_getRowByLayoutName(CXResBase* root, std::wstring_view path, std::wstring_view layoutName,
                                       std::vector<std::wstring>& rows);
// Replaces every layout: the i-th font goes with the i-th name (a missing
// font is empty).
VKT_RESULT LangCate_setLayoutNameFontList(CXResBase* root, std::wstring_view path,
                                          const std::vector<std::wstring>& names,
                                          const std::vector<std::wstring>& fonts);
VKT_RESULT LangCate_setRowByLayoutName(CXResBase* root, std::wstring_view path, std::wstring_view layoutName,
                                       const std::vector<std::wstring>& rows);
// The texts: the row prefix ("<group>,<project>,"), the item names, then the CSV file.
VKT_RESULT LangCate_exportCSV(CXResBase* root, std::wstring_view path, const std::vector<std::wstring>& texts);
// The rows of the file loaded with LoadImportCSVFile (model/lang/xlangcate_csv.h).
VKT_RESULT LangCate_importCSV(CXResBase* root, std::wstring_view path, std::wstring_view file = {});

// The process-wide state of the two-pass CSV import, the string-table
// model's own (model/lang/xlangcate_csv.h), declared again here so the user
// interface reaches it without a model header. The import lines (header
// first), the IDs no item held, and the match flag (true: a line goes only to
// the project its first two fields name).
bool LoadImportCSVFile(const std::wstring& file);
bool FilterImportCSVFile(std::vector<std::wstring> ids);
extern std::vector<std::wstring> g_ImportCSVLines;
extern bool g_ImportMatchThemeAP;
extern std::vector<std::wstring> g_ImportMissingIDs;

// ===== language item (level 5, type 2) =========================================================
// True on success.
bool LangItem_getInfo(CXResBase* root, std::wstring_view path, _VKT_NODE_INFO& info);
// The label's base string and customize string (empty without customize data).
VKT_RESULT LangItem_getStringByID(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                  std::wstring& baseString, std::wstring& deltaString);
// Sets the active string. An ID over 255 characters or a string over
// VKT_LANGITEM_SET_STRING_CHARS does not fit the request: VKT_ERR_UNSUCCESSFUL
// without sending.
VKT_RESULT LangItem_setStringByLabel(CXResBase* root, std::wstring_view path, std::wstring_view labelId,
                                     std::wstring_view text);
// 1 common, 0 no translation.
VKT_RESULT LangItem_getLangType(CXResBase* root, std::wstring_view path, std::int32_t& langType);
VKT_RESULT LangItem_getLangCode(CXResBase* root, std::wstring_view path, std::wstring& code);
// The customize file when the item has one, else the base file; at most
// `maxChars` - 1 characters (the system's buffer of that length).
VKT_RESULT LangItem_getFilePath(CXResBase* root, std::wstring_view path, std::wstring& file,
                                std::size_t maxChars = 1024);
// `follow`: VKT_SYNC_FOLLOWS_BASE for the base-side changes a base
// project's table took, sent on to a customer project's table of the same
// name; VKT_SYNC_FOLLOWS_BASE_CHECK asks that table first whether it would
// follow them (nothing changes).
VKT_RESULT LangItem_syncLangItem(CXResBase* root, std::wstring_view path, const std::deque<_VKT_LANG_SYNCINFO>& changes,
                                 std::uint32_t follow = 0);
VKT_RESULT LangItem_save(CXResBase* root, std::wstring_view path);
VKT_RESULT LangItem_import(CXResBase* root, std::wstring_view path, std::wstring_view file);

// ===== a whole table at once (the string editor's load) ========================================
// One label of a string category as the user interface keeps it: the texts
// of its record, the option arrays copied (nothing to free).
class CVKTLangLabel {
 public:
  std::wstring id;
  bool disabled = false;
  std::wstring refId;
  std::wstring baseDescription;
  std::wstring deltaDescription;
  std::vector<std::wstring> baseOptions;
  std::vector<std::wstring> deltaOptions;
};
// LangCate_getLabelCommonAll and LangCate_getLabelNTAll as those records,
// read straight from the one reply (no copy of the whole list of fixed
// records on the way); appended in reply order.
VKT_RESULT LangCate_getLabelRecordsCommon(CXResBase* root, std::wstring_view path, std::vector<CVKTLangLabel>& labels);
VKT_RESULT LangCate_getLabelRecordsNT(CXResBase* root, std::wstring_view path, std::vector<CVKTLangLabel>& labels);

// The answer of LangItem_getStringByID for one label.
struct CVKTLangStrings {
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  std::wstring base;   // empty unless result is VKT_SUCCESS
  std::wstring delta;
};
// LangItem_getStringByID for each of `ids` in turn, through one request
// record and one reply buffer for them all: one entry per ID appended to
// `strings`, in the order of `ids`. VKT_SUCCESS when every ID answered it,
// else the first other answer.
VKT_RESULT LangItem_getStringsByIDs(CXResBase* root, std::wstring_view path, const std::vector<std::wstring_view>& ids,
                                    std::vector<CVKTLangStrings>& strings);
