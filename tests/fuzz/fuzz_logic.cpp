// The compile-option expression parser on any text: parse, print as a
// preprocessor condition, evaluate (no global project: every option is
// undefined), both through the parser itself and through the model's
// compile-option front.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "model/core/logicparser.h"
#include "model/core/xcompileoption.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = plat::fromUtf8(vkt_fuzz::bytesOf(data, size));
  LogicVarList vars;
  LogicNode node;
  node.SetVarList(&vars);
  if (node.Parse(text)) {
    node.Evaluate();
    node.ToString();
  }
  CXCompileOption option;
  option.Evaluate(text);
  option.GetCondition(text);
  return 0;
}
