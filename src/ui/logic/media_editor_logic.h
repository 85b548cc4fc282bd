// What the melody and image editor views decide without windows: the half of
// a record they show and edit, the compile-option checks of ">>" and "-->",
// the resource-folder check of a chosen file, the preview's zoom, the pixel
// layouts of both views, the record-list refusals (delete, drop), the
// multiple compile-option edit over media records, and the multiple add
// (the folder scan, the duplicate test and the result texts).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/logic/media_doc_model.h"
#include "ui/logic/media_new_record.h"
#include "ui/logic/multi_co_logic.h"
#include "ui/logic/record_list_logic.h"

namespace vkt::ui {

// The view's tabs (also the current-list index).
enum MediaTab : int { MEDIA_TAB_DEFAULT = 0, MEDIA_TAB_DELTA = 1, MEDIA_TAB_ACTIVE = 2 };

// The half of a record the view shows and edits: Side::Base or Side::Delta;
// none for a disabled base in the group's tab, or no tab.
std::optional<Side> MediaEditMode(int itemKind, int tab, int state);

// The state a record list shows for an entry of the document's list: a
// disabled base in the group's tab shows as one (state 6), so its menu can
// offer "Enable Base".
int MediaListState(int tab, int entryState, int recordState);

// The list title and the type box entries of a kind.
const wchar_t* MediaListTitle(MediaKind kind);
std::vector<std::wstring> MediaTypeBoxEntries(MediaKind kind);

// ---- the resource folder of a chosen file -------------------------------------------------
// The folder a new file of the record must lie in: the project's media folder
// (ending in "/") and the sub-folder of the record's current file below it.
std::wstring MediaExpectedFolder(const std::wstring& mediaFolder, const std::wstring& currentFile);
// The refusal of a chosen path outside the expected folder (no case).
MediaRefusal MediaResourcePathRefusal(const std::wstring& expectedFolder, const std::wstring& chosen);

// ---- the image preview's zoom --------------------------------------------------------------
// The largest whole factor that fits the 400 x 160 preview, 0 to
// kMediaZoomMost; -1 without a picture (a size not both positive).
inline constexpr int kMediaZoomMost = 10;
int MediaZoomFit(int width, int height);
// The widest entry the zoom box may hold ("1000"): the box is placed wide
// enough to show it.
std::wstring MediaZoomWidestEntry();
struct MediaZoom {
  std::vector<std::wstring> entries;
  int selection = 0;
  int width = 0, height = 0;  // the preview's picture size
};
// The zoom box for fit `n` and the remembered selection (-1 for none).
MediaZoom MediaZoomOf(int n, int width, int height, int remembered);
// A chosen percentage: the picture size it shows, and whether the wide
// preview takes over (a picture over 400 x 220 at 100 % or more).
struct MediaZoomChoice {
  int width = 0, height = 0;
  bool wide = false;
};
MediaZoomChoice MediaZoomChoose(const std::wstring& entry, int width, int height);

// ---- layouts --------------------------------------------------------------------------------
// Controls of the two views, by role; each kind numbers them after its form.
enum MediaCtl : int {
  MC_FILTER_LABEL, MC_FILTER, MC_SUBMIT, MC_TABS, MC_LIST,
  MC_TYPE_LABEL, MC_TYPE, MC_ID_LABEL, MC_ID, MC_RENAME, MC_FILE_LABEL, MC_FILE, MC_BROWSE,
  MC_TEXT_ID_LABEL, MC_TEXT_ID, MC_DESC_LABEL, MC_DESC, MC_CLIENT, MC_PLAY,
  MC_CO_GROUP, MC_AVAIL_LABEL, MC_AVAIL, MC_STATEMENT, MC_ARROW, MC_ASSIGN, MC_UNASSIGN,
  MC_ASSIGNED_LABEL, MC_ASSIGNED, MC_OPT_DESC_LABEL, MC_OPT_DESC, MC_RESULT_LABEL, MC_RESULT,
  // image only
  MC_CONVERT_LABEL, MC_CONVERT, MC_SIZE_LABEL, MC_SIZE, MC_ZOOM_LABEL, MC_ZOOM, MC_PERCENT,
  MC_PREVIEW_GROUP, MC_PREVIEW,
  MC_COUNT
};
// The control number of a role in the kind's form (0: the kind has none).
int MediaControlId(MediaKind kind, MediaCtl role);

struct MediaRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const MediaRect&) const = default;
};
using MediaLayout = std::map<MediaCtl, MediaRect>;
// Sizes below zero are laid out as zero. `buttonWidth`: the "-->" button's
// and the Play button's own width; `browseWidth`: the File "..." button's,
// which ends at the fields' right edge. `fieldHeight`: the height of the
// toolkit's choices and buttons, which the rows that hold one take when it
// passes the form's 20 pixels (what lies below moves down as far as they
// need). MC_LIST is the lists' place in the tab.
MediaLayout MelodyLayout(int width, int height, int buttonWidth, int browseWidth = 20, int fieldHeight = 20);
// The width of the option lists' one centred column.
inline constexpr int kMediaOptionColumn = 300;
// The least height an option list keeps: a lower one shows one row under
// its header at most, too little to pick from.
inline constexpr int kMediaOptionListLeast = 60;
// The least height the melody layout is written for with choices and
// buttons `fieldHeight` high (a lower view scrolls): no more than keeps both
// option lists kMediaOptionListLeast high and the statement's "-->" below
// "<<", the button above it in the same column. Its width is the frame's
// least; the option lists then narrow, and their columns with them.
int MelodyLeastHeight(int fieldHeight);
// How far the rows below the labelled fields move down in the kind's layout
// with choices and buttons `fieldHeight` high: the least height the layout
// is written for grows by as much.
int MediaRowsMoved(MediaKind kind, int fieldHeight);
// `outerWidth`: the width of the view's window rectangle; `zoomWidth`: the
// zoom box's, which "%" and Play follow.
MediaLayout ImageLayout(int width, int height, int outerWidth, int buttonWidth, int browseWidth = 20,
                        int fieldHeight = 20, int zoomWidth = 50);
// The wide preview of a picture shown larger than the form's preview: a
// preview column as high as the form on the right, moved left by what the
// picture (`previewWidth` x `previewHeight`, its window) is wider than the
// form's 390 pixels; the fields narrower by as much, the compile options
// beside the column (their rows as in the form, their lists narrower).
MediaLayout ImageWideLayout(int width, int height, int outerWidth, int previewWidth, int previewHeight,
                            int buttonWidth, int browseWidth = 20, int fieldHeight = 20, int zoomWidth = 50);
// The least size the wide preview needs: wide enough that the option lists
// keep their column's width beside the preview, high enough for the picture
// in its column.
struct MediaGrowth {
  int width = 0, height = 0;
};
MediaGrowth ImageWideLeast(int previewWidth, int previewHeight);

// ---- record-list operations --------------------------------------------------------------
// "Delete %s ?" or, images, "Delete the %s item(s)?". A customer project's
// delete takes its customizations' files with it (`files`, those the
// records name on the customize side): the question names each of them.
std::wstring MediaDeleteQuestion(MediaKind kind, std::size_t count, const std::vector<std::wstring>& files = {});
// The names a delete or a multiple option edit acts on: every name in an
// item of kind 1; in kind 2 only the delta records (Active state 3 or 5).
std::vector<std::wstring> MediaActionNames(int itemKind, const std::vector<std::wstring>& selected,
                                           const std::function<int(const std::wstring&)>& activeState);

// The drop of a record on another item.
enum class MediaDrop { Move, Ignore, Refuse };
struct MediaDropInput {
  int itemKind = kMediaItemBase;
  int tab = MEDIA_TAB_DEFAULT;
  std::wstring title;          // the list title
  std::wstring dragged, target;
  bool targetIsFolder = false;
  int draggedState = MEDIA_STATE_BASE;
  std::wstring draggedPath, targetPath;  // the items' name paths
};
struct MediaDropOutcome {
  MediaDrop action = MediaDrop::Ignore;
  std::wstring message;  // caption "Warning"
};
MediaDropOutcome MediaCheckDrop(const MediaDropInput& in);

// ---- compile options of many records --------------------------------------------------------
// The units of the multiple editor over the records `ids` of the document:
// the project's options, then each record's base and then delta options not
// yet listed. False (nothing built) when a record is missing.
bool MediaBuildMultiCOUnits(const CXMediaDocModel& doc, const std::vector<std::wstring>& projectOptions,
                            const std::deque<std::wstring>& ids,
                            const std::function<std::wstring(const std::wstring&)>& comment, MultiCOUnitMap& units);
// The field 7 and 8 changes of the editor's answer, in unit order; `missing`
// is set when a record is gone (the changes before it stand).
struct MediaOptionChange {
  std::wstring id;
  int field = MEDIA_FIELD_ADD_OPTION;
  std::wstring option;
  bool operator==(const MediaOptionChange&) const = default;
};
std::vector<MediaOptionChange> MediaMultiCOChanges(const CXMediaDocModel& doc, const MultiCOUnitMap& units,
                                                   const std::deque<std::wstring>& ids, bool keepOriginal,
                                                   bool* missing = nullptr);

// ---- multiple add ---------------------------------------------------------------------------
// One scanned file.
struct _MULTIADD_UNIT {
  std::wstring id;        // the file name up to its first "." (case kept)
  std::wstring path;      // folder and name
  std::wstring relative;  // below the scan root, "\"-separated
  std::wstring name;      // the bare file name
  int selected = 0;
};
// Whether the file's upper-case extension occurs in the extension list text.
bool MediaExtensionQualifies(const std::wstring& fileName, const std::wstring& extensions);
// Scans `root` and every sub-folder in name order: one list entry (relative
// path, state 1) and one unit per qualifying file.
void MediaScanFolder(const std::wstring& root, const std::wstring& extensions, std::vector<DeltaListRecord>& entries,
                     std::vector<_MULTIADD_UNIT>& units);
// The ids of selected units that another selected unit shares with another path.
std::set<std::wstring> MediaDuplicateIds(const std::vector<_MULTIADD_UNIT>& units);
// "Total successful items: " (or the error head), the count, then the
// lines sorted, each ended with "\r\n"; "Too many items..." in place of the
// rest once the text would reach 65,536 characters.
std::wstring MediaResultText(const std::wstring& head, std::vector<std::wstring> lines);
inline constexpr const wchar_t* kMediaSuccessHead = L"Total successful items: ";
inline constexpr const wchar_t* kMediaErrorHead = L"Total error items: ";
// The folder of a preset last file ("" when it has no separator).
std::wstring MediaFolderOfFile(const std::wstring& file);

}  // namespace vkt::ui
