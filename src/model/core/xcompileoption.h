// Compile-option conditions as the rest of the model uses them: whether a
// condition text holds for the compile options of the global project
// ("\Solution\system\global"), and the same condition written as a C
// preprocessor condition for the "#if" lines of generated sources. Each call
// parses the text afresh, so nothing is cached between calls.
#pragma once

#include <string>

class CXCompileOption {
 public:
  CXCompileOption() = default;
  virtual ~CXCompileOption() = default;

  // True when the text parses and the condition holds; a malformed text
  // does not hold.
  bool Evaluate(const std::wstring& condition) const;
  // The condition as defined() guards, e.g. "(defined(A) && !defined(B))";
  // the empty text when the text does not parse.
  std::wstring GetCondition(const std::wstring& condition) const;
};
