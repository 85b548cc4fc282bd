// CXCategoryFactory: creates the category object of a type, and the one
// table of what each category kind is (its type name in the project file,
// its capabilities and its creator). Every category kind is created here and
// nowhere else, so the project never names a concrete category class, and
// only xcategory_factory.cpp includes a kind's own folder.
//
// A kind whose row has no creator yet is created as a CXPlaceholderCate
// (xplaceholdercate.h). When a subsystem lands it puts its creator into its
// row of kKinds (xcategory_factory.cpp), which replaces the placeholder.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/core/vkt_records.h"
#include "model/solution/xcategory.h"

// The files a kind owns, for the root element each must carry.
enum class XCateFile { Category, CustomizeCategory, Item, CustomizeItem };

// The root element of each file a kind owns ("ximage_cate", "ximage"); null
// where the kind has no such file. Every reader checks the root of the file
// it opens against this row, so a file of another kind fails the load by
// name instead of loading as an empty list that the next save writes back.
struct XCateRoots {
  const wchar_t* category;
  const wchar_t* customizeCategory;
  const wchar_t* item;
  const wchar_t* customizeItem;
};

// The kind's block in the project .CUS that the link writes.
struct XCateLink {
  std::uint8_t block = 0;  // the block kind in the file; 0: the link writes none
  int order = 0;           // the blocks stand in the file in ascending order
  WCHAR (_VKT_BUILD_CONTEXT::*cusName)[512] = nullptr;  // the kind's .cus file in the build context
  // The build writes the .cus from the items only: a category without items
  // has none, and the link says so when it misses it.
  bool fromItemsOnly = false;
};

// How a project build runs the kind's category (after the language pack's
// lists are read); steps other than Plain take more than the build context
// and the name list.
enum class XCateBuildStep {
  None,                // the project build does not run it
  Language,            // the pack's string tables; a rebuild cleans the image and melody data
  PackFonts,           // the pack's fonts, else the category's items
  PackIme,             // the pack's IME list and writing language, else the items and the first item's
  PackHandwriting,     // the pack's handwriting list, else the items
  Plain,               // the list the steps before left
  WithLanguage,        // and the language category (text numbers in the data)
  SettingWithWpb,      // a full build only: the build, then the WPB build
  ThemeOverCustomize,  // in a full build a customer project builds it only over a customize theme
};
// How the kind's single-category build (its own project word, the
// workspace's build of one category) runs; every one runs without hooks and
// fills the context's empty output folders as the project's build does.
enum class XCateSingleBuild {
  None,           // no word: the project does not know it
  Refused,        // the word is known, the build is not supported here
  Alone,          // the category's build
  AfterLanguage,  // the language category's build first (its text numbers), then the category's
  Language,       // the language category's; a rebuild cleans and builds every AfterLanguage kind again
  Setting,        // the category's build, refused with the setting's own line when it is not loaded
};
struct XCateBuild {
  int order = 0;  // the steps run in ascending order; the project header comes at kHeaderBuildOrder
  XCateBuildStep step = XCateBuildStep::None;
  const wchar_t* log = nullptr;  // the debug log line of the step ("... Ret=%d")
  std::uint32_t word = 0;        // the single-category build's project word (VKT_PRJ_BUILD_*); 0: none
  XCateSingleBuild single = XCateSingleBuild::None;
  const wchar_t* shownName = nullptr;  // the kind in "The project ... has no ... category to build."
};
// The project header <AP>_resource.h is written between the steps ordered
// below this and those above it.
inline constexpr int kHeaderBuildOrder = 12;

// A kind the user may add to a project: its file under <folder>/project/ and
// the item the new file starts with.
struct XCateCreate {
  bool allowed = false;
  const wchar_t* file = nullptr;       // null for the language kind (the project's Languages.xml)
  const wchar_t* firstItem = nullptr;  // null: none
};

// One row per category kind, keyed by its VKT_CATE_* constant.
struct XCateKind {
  std::uint32_t type;    // VKT_CATE_*
  const wchar_t* name;   // the `type` attribute in the project file ("lang")
  // (full name, owning project's file context) -> new category; null while
  // the kind is served by the placeholder.
  CXCategory* (*create)(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  // The roots of its files; a kind with a customize category file is one a
  // customer project overlays (and takes from its default project).
  XCateRoots roots;
  XCateLink link;
  XCateBuild build;
  XCateCreate creatable;
};

// Every row, in the order of the types; the row of `type`, or null for a
// type outside VKT_CATE_FIRST..VKT_CATE_LAST.
std::span<const XCateKind> XCateKinds();
const XCateKind* XCateKindOf(std::uint32_t type);
// The root element of the kind's file of that role; an empty text for an
// unknown type or a file the kind does not have.
const wchar_t* XCateRootOf(std::uint32_t type, XCateFile file);
// True when a customer project may hold a customize file of the kind.
bool XCateHasCustomize(std::uint32_t type);
// The rows of the kinds the link writes a block for, in the file's order;
// the rows the project build runs, in its order.
std::vector<const XCateKind*> XCateLinkOrder();
std::vector<const XCateKind*> XCateBuildOrder();
// The row whose single-category build is the project word `word`; null for
// any other word.
const XCateKind* XCateKindOfBuildWord(std::uint32_t word);

// Adds a row for the rest of the process, or until the returned guard goes:
// a kind that is no VKT_CATE_* constant (a test's fake kind) reaches every
// walk of the rows (the factory, the link, the build, the single-category
// build) as a listed kind does. The type must be new.
class XCateKindScope {
 public:
  explicit XCateKindScope(const XCateKind& kind);
  ~XCateKindScope();
  XCateKindScope(const XCateKindScope&) = delete;
  XCateKindScope& operator=(const XCateKindScope&) = delete;

 private:
  std::uint32_t m_type;
};

class CXCategoryFactory {
 public:
  // (full name, owning project's file context) -> new category, or null.
  using Creator = std::function<CXCategory*(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)>;

  // The new category of a row's type; null for any other type.
  static CXCategory* Create(std::uint32_t type, const std::wstring& fullName, _VKT_FILE_CONTEXT* ownerContext);
  // True when a row has the type.
  static bool IsKnownType(std::uint32_t type);
  // True when the type is still served by the placeholder.
  static bool IsPlaceholderType(std::uint32_t type);

  // Replaces the creator of a type for the rest of the process (tests, and
  // subsystems that cannot be listed in the table). An empty creator brings
  // back the table's entry.
  static void Register(std::uint32_t type, Creator creator);
};
