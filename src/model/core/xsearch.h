// The sink of the resource search: the user interface implements it and the
// model's Search operations report every hit to it.
#pragma once

#include <string>

namespace XSearch {

class IXSearchOutput {
 public:
  virtual ~IXSearchOutput() = default;
  // One hit: the node path ("\Solution\...") and the text found.
  virtual void Output(const std::wstring& path, const std::wstring& text) = 0;
};

}  // namespace XSearch
