// What a language item needs of the string category it belongs to. The
// category implements it; the item asks it after every change list so that
// its string order stays the category's label order: the item's entry e of
// the generated string table must be the category's label e, or the phone
// shows the wrong strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IXLangCategory {
 public:
  // Appends the label IDs of the list of that language type (1 common,
  // 0 no-translation) in the category's numbering order: sorted when
  // SORT_RESOURCE is on, else the list order.
  virtual void GetLabelOrder(std::int32_t langType, std::vector<std::wstring>& ids) = 0;

 protected:
  ~IXLangCategory() = default;
};
