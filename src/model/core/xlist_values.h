// The one rule of a category's setting lists (a theme or VDD category's
// include paths, include files and compiler options, the font category's
// types): the writer never writes a value the reader could not read back,
// so a list that holds one is refused whole, by name, before it changes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CXResBase;

// True, with the refusal posted through `node` naming the list, the value
// and why, when a value of `values` cannot be written as it is
// (XmlDom_listValueFault, at most `maxUnits` UTF-16 units). Values read
// from record fields of `fieldUnits` units: one that fills its field had
// no room for its terminator, so it is longer than the field could carry
// (the sender hands over a value too long for its field that way, never
// cut), and the refusal says so instead of a length it cannot know.
bool XRefuseListValues(CXResBase& node, const wchar_t* list, const std::vector<std::wstring>& values,
                       std::size_t maxUnits, std::size_t fieldUnits = 0);
