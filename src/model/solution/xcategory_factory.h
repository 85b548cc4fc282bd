// CXCategoryFactory: creates the category object of a type. Every category
// kind is created here and nowhere else, so the project never names a
// concrete category class.
//
// A kind whose subsystem is not built yet is created as a CXPlaceholderCate
// (xplaceholdercate.h). When a subsystem lands it registers its creator in
// the table of xcategory_factory.cpp, which replaces the placeholder of its
// type.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/core/vkt_records.h"
#include "model/solution/xcategory.h"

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
