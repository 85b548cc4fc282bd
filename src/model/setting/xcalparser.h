// CxCalParser: the one door of the settings model to the expression
// calculator. It evaluates a wide expression and answers one wide text: the
// value written as a whole number ("%.0f"), "WARNING: ..." or one
// "ERROR: <family> <code> : <message>" line. It never throws. Variables and
// answers carry over between evaluations on one object.
#pragma once

#include <string>

#include "model/setting/vcalcparser.h"

class CxCalParser {
 public:
  CxCalParser() = default;
  virtual ~CxCalParser() = default;

  // The result text; valid until the next call or the object's end. At most
  // 1,023 characters of the expression are read.
  const wchar_t* Evaluate(const wchar_t* expression);

 private:
  CVCalcParser m_parser;
  std::wstring m_result;
};
