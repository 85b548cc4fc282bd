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

#include "model/core/vkt_records.h"
#include "model/solution/xcategory.h"

// The yes/no facts of a category kind, one bit each, so a new fact is a new
// enumerator and a column of the table, not a new virtual per fact.
enum class XCateCap : std::uint32_t {
  None = 0,
  // The project link writes a block for the category into the project .CUS.
  LinkBlock = 1u << 0,
};
constexpr XCateCap operator|(XCateCap a, XCateCap b) {
  return static_cast<XCateCap>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool XCateHas(XCateCap set, XCateCap cap) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(cap)) != 0;
}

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

// One row per category kind, keyed by its VKT_CATE_* constant.
struct XCateKind {
  std::uint32_t type;    // VKT_CATE_*
  const wchar_t* name;   // the `type` attribute in the project file ("lang")
  XCateCap caps;
  // (full name, owning project's file context) -> new category; null while
  // the kind is served by the placeholder.
  CXCategory* (*create)(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  XCateRoots roots;
};

// Every row, in the order of the types; the row of `type`, or null for a
// type outside VKT_CATE_FIRST..VKT_CATE_LAST.
std::span<const XCateKind> XCateKinds();
const XCateKind* XCateKindOf(std::uint32_t type);
// The root element of the kind's file of that role; an empty text for an
// unknown type or a file the kind does not have.
const wchar_t* XCateRootOf(std::uint32_t type, XCateFile file);
// True when the kind of `type` has the capability (false for an unknown type).
bool XCateHasCapability(std::uint32_t type, XCateCap cap);

class CXCategoryFactory {
 public:
  // (full name, owning project's file context) -> new category, or null.
  using Creator = std::function<CXCategory*(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)>;

  // The new category of the type (1 to 14); null for any other type.
  static CXCategory* Create(std::uint32_t type, const std::wstring& fullName, _VKT_FILE_CONTEXT* ownerContext);
  // True when the type is 1 to 14.
  static bool IsKnownType(std::uint32_t type);
  // True when the type is still served by the placeholder.
  static bool IsPlaceholderType(std::uint32_t type);

  // Replaces the creator of a type for the rest of the process (tests, and
  // subsystems that cannot be listed in the table). An empty creator brings
  // back the table's entry.
  static void Register(std::uint32_t type, Creator creator);
};
