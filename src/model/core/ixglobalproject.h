// What the foundation needs of the global project ("\Solution\system\global"):
// its defined compile options, its section name and its output folders. The
// project class implements it; the hook environment and the compile-option
// expressions reach the project only through this interface, so the
// foundation does not depend on the project model.
#pragma once

#include <string>
#include <string_view>

class IXGlobalProject {
 public:
  virtual ~IXGlobalProject() = default;
  // True when the compile option is defined for the project.
  virtual bool IsCompileOptionDefined(std::wstring_view name) const = 0;
  // [SECTION] NAME of the project settings.
  virtual std::wstring GetSectionName() const = 0;
  // The output .cus folder and the output data folder, as absolute native paths.
  virtual std::wstring GetOutCUSPath() const = 0;
  virtual std::wstring GetOutDataPath() const = 0;
};
