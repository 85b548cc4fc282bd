// The rules of the record list (CDeltaTreeList) that need no window: record
// states and their images, name paths, when an emptied folder goes, the
// Shift range order, and the context menu 249 for a list mode, title, record
// state and selection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vkt::ui {

// Images of the record list; the state of an item is its image with the
// crossed images counted plain.
enum RecordImage : int {
  REC_IMAGE_ROOT = 0,
  REC_IMAGE_BASE = 1,
  REC_IMAGE_BASE_CROSSED = 2,
  REC_IMAGE_DELTA_ON_BASE = 3,
  REC_IMAGE_DELTA_ON_BASE_CROSSED = 4,
  REC_IMAGE_PURE_DELTA = 5,
  REC_IMAGE_DISABLED_BASE = 6,
  REC_IMAGE_FOLDER = 7,
  REC_IMAGE_MISSING = 8,  // also the state of a name not in the list
};
int ImageToState(int image);

// What a row of the record list shows of its record: the image (the
// record state, crossed when its options do not hold for the project) and
// the "*" of a record changed since the last save. A row that was never
// given an image (a name just added) has image -1.
struct DeltaRowState {
  int image = REC_IMAGE_BASE;
  bool modified = false;
  // The record state: the image with the crossed images counted plain.
  int State() const { return ImageToState(image); }
  bool IsFolder() const { return image == REC_IMAGE_FOLDER; }
  bool operator==(const DeltaRowState&) const = default;
};

// List modes (menu 249 popups by position).
enum RecordListMode : int {
  REC_MODE_BASE = 0,
  REC_MODE_BASE_OF_DELTA = 1,
  REC_MODE_DELTA = 2,
  REC_MODE_ACTIVE = 3,
};

// Commands of the record list's context menus. Resource ids of the
// system: owners and derived lists rely on the numbers.
enum RecordListCommand : int {
  ID_DELTALIST_DELETE = 33053,
  ID_DELTALIST_ENABLE_BASE = 33054,
  ID_DELTALIST_DISABLE_BASE_ALT = 33055,
  ID_DELTALIST_DISABLE_BASE = 33057,
  ID_DELTALIST_DELTA_BASE = 33061,
  ID_DELTALIST_SCAN = 33062,
  ID_DELTALIST_ADD_DELTA_PURE = 33064,
  ID_DELTALIST_ADD_DELTA_ON_BASE = 33065,
  ID_DELTALIST_ADD = 33066,
  ID_DELTALIST_ADD_MULTI = 33083,
  ID_DELTALIST_ADD_DELTA_PURE_MULTI = 33087,
  ID_DELTALIST_EDIT_CO = 33090,
  ID_DELTALIST_CHECK_REFID = 33123,
  ID_DELTALIST_BUILD_ONE = 33141,
};

// One record of a record list to load: its name path and state (the
// image to show).
struct DeltaListRecord {
  std::wstring name;
  std::uint32_t state = 1;
};

// A name path "IMAGE\1. System\logo" split at "\" (each part cut to 1,023
// characters); the last part is the leaf.
std::vector<std::wstring> SplitNamePath(std::wstring_view path);
// The part after the last "\" (the whole path without one).
std::wstring LeafOfNamePath(std::wstring_view path);

// Whether a folder left without children after a delete goes too: never the
// root, never a fixed heading ("IMAGE", "MELODY", "VDF", "String Table",
// "RS", "1. System", "2. Predefine", "3. Theme").
bool RemovesEmptiedFolder(bool parentIsRoot, std::wstring_view parentText, std::size_t childrenLeft);

// Shift range: the two ends ordered so the first has the lesser text
// (ordinal), or nothing when their parents' texts differ.
std::optional<std::pair<std::wstring, std::wstring>> OrderRangeEnds(std::wstring_view parentA,
                                                                    std::wstring_view parentB,
                                                                    std::wstring_view a, std::wstring_view b);

// The resource group of a node path: its second part ("default" for
// \Solution\default\ap1\image\logo), empty when there is none.
std::wstring GroupOfNodePath(std::wstring_view nodePath);

// One entry of a context menu: command 0 is a separator; a non-empty popup
// puts the entry into a sub-menu of that text.
struct RecordMenuEntry {
  int command = 0;
  std::wstring text = {};
  bool enabled = true;
  std::wstring popup = {};
};

// What the right click on a record shows.
struct RecordMenuQuery {
  int mode = REC_MODE_BASE;
  std::wstring title;      // the list title
  int state = 1;           // the clicked item's state
  int selected = 1;        // number of selected items
  int itemCount = 1;       // items of the list, the root included
  std::wstring nodePath;   // node path of the owner's document
};
// The entries of menu 249 for the query; empty when no menu shows (a folder,
// mode 1, mode 2 for "RS" or a record that is not a disabled base).
std::vector<RecordMenuEntry> BuildRecordListMenu(const RecordMenuQuery& q);

}  // namespace vkt::ui
