// CXCategoryFactory: creates the category object of a type, and the one
// table of what each category kind is (its type name in the project file,
// its creator and every per-kind fact the project asks: the roots of its
// files, its .cus name, link block, build step, clean, reports and exports).
// Every category kind is created here and nowhere else, so the project never
// names a concrete category class, and only xcategory_factory.cpp includes a
// kind's own folder. Every row has a creator.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/core/vkt_records.h"
#include "model/solution/xcategory.h"
#include "platform/noncopyable.h"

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

// The kind's .cus file name in the build context: its field, and its key in
// the program's VKT.INI [CATAGORY_CUS_NAME], where the client reads it (and
// the model, for a name its caller left empty).
struct XCateCusName {
  WCHAR (_VKT_BUILD_CONTEXT::*field)[512] = nullptr;  // null: the context holds no name of the kind
  const wchar_t* iniKey = nullptr;
};

// The kind's block in the project .CUS that the link writes (from the file
// its cus column names).
struct XCateLink {
  std::uint8_t block = 0;  // the block kind in the file; 0: the link writes none
  int order = 0;           // the blocks stand in the file in ascending order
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
  Plain,               // the list the steps before left (and the language category, XCateBuild::textNumbers)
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
  // Its data holds text numbers: its builds take the language category, and
  // a project build whose language step rebuilt cleans its outputs first.
  bool textNumbers = false;
};
// The project header <AP>_resource.h is written between the steps ordered
// below this and those above it.
inline constexpr int kHeaderBuildOrder = 12;

// The kind's parts in the project's reports; an order of 0 leaves it out,
// the others stand in ascending order.
struct XCateReport {
  int page = 0;                    // its link on the HTML report page (index.html)
  const char* pageLabel = nullptr;  // the link's text
  int cusSize = 0;                 // its rows in the .cus size report
  int cusSizeSummary = 0;          // its rows in the .cus size summary of a language pack
  // The summary's rows are those of the pack's font list (of the category's
  // items without a pack), not the category's own.
  bool summaryOfPackFonts = false;
};

// What the project's exports write of the kind (the delta project's empty
// customize files are those of the kinds with customize roots,
// XCateHasCustomize). Each export checks the categories it takes part of
// before it writes.
struct XCateExports {
  // The project files an export writes (the delta file, the active project
  // file) may name it: the delta file leaves it out, the active file fails.
  bool projectLine = true;
  bool tw3Delta = false;      // the TW3 delta export writes its customize files
  bool tw3DeltaLine = false;  // and the TW3 delta project file names it
  bool translation = false;   // the translation version carries it
};
// One export part of the rows (XCateExports), for XCateTakesPart.
enum class XCateExport { ProjectLine, TW3Delta, TW3DeltaLine, Translation };

// A kind the user may add to a project: its file under <folder>/project/ and
// the item the new file starts with.
struct XCateCreate {
  bool allowed = false;
  const wchar_t* file = nullptr;       // null for the language kind (the project's Languages.xml)
  const wchar_t* firstItem = nullptr;  // null: none
};

// One row per category kind, keyed by its VKT_CATE_* constant.
struct XCateKind {
  std::uint32_t type = VKT_CATE_NONE;  // VKT_CATE_*
  const wchar_t* name = nullptr;       // the `type` attribute in the project file ("lang")
  // (full name, owning project's file context) -> new category; never null.
  CXCategory* (*create)(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext) = nullptr;
  // The roots of its files; a kind with a customize category file is one a
  // customer project overlays (and takes from its default project).
  XCateRoots roots = {};
  XCateCusName cus = {};
  XCateLink link = {};
  XCateBuild build = {};
  // The project clean cleans its category in ascending order (0: never).
  int clean = 0;
  XCateReport report = {};
  XCateExports exports = {};
  XCateCreate creatable = {};
  // Its base load reads nothing of the tree but its own files, its project
  // and the solution (no other category's nodes): the open may load it
  // apart, on another thread, while the project's other lines load in turn
  // (and loads it again in its turn when that load would have said or
  // changed something).
  bool loadsAside = false;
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
// The rows whose `order` is above 0, in ascending order of it (rows of the
// same order in the order of the types).
std::vector<const XCateKind*> XCateOrdered(int (*order)(const XCateKind& kind));
// The rows of the kinds the link writes a block for, in the file's order;
// the rows the project build runs, in its order.
std::vector<const XCateKind*> XCateLinkOrder();
std::vector<const XCateKind*> XCateBuildOrder();
// True when the kind of `type` takes that part of the exports; false for a
// type no row has.
bool XCateTakesPart(std::uint32_t type, XCateExport part);
// The row whose single-category build is the project word `word`; null for
// any other word.
const XCateKind* XCateKindOfBuildWord(std::uint32_t word);

// Adds a row for the rest of the process, or until the returned guard goes:
// a kind that is no VKT_CATE_* constant (a test's fake kind) reaches every
// walk of the rows (the factory, the link, the build, the single-category
// build, the clean, the reports and the exports) as a listed kind does. The
// type must be new and the row must have a creator (else nothing is added).
class XCateKindScope : private plat::NonCopyable {
 public:
  explicit XCateKindScope(const XCateKind& kind);
  ~XCateKindScope();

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

  // Replaces the creator of a type for the rest of the process (tests, and
  // subsystems that cannot be listed in the table). An empty creator brings
  // back the table's entry.
  static void Register(std::uint32_t type, Creator creator);
};
