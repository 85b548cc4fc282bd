// The faults of the expression calculator: one family class per kind of
// fault under CVCalcParserException, and one leaf per fault with its fixed
// code and message. The calculator throws them; CxCalParser turns them into
// result lines.
#pragma once

#include <string>

// Carries a code, a text and a position. It does not derive from std::exception, so a handler for
// that type will not see it. Catch it by reference: a copy made as this type loses the leaf class.
class CVCalcParserException {
 public:
  // The message is taken by value and moved on from family to base, so passing it up the hierarchy
  // does not copy the text again.
  CVCalcParserException(int code, std::string message, int position)
      : m_code(code), m_message(std::move(message)), m_position(position) {}
  // Makes the type polymorphic, so code holding a reference to this base can still find the leaf
  // or family with dynamic_cast or typeid.
  virtual ~CVCalcParserException() = default;
  // The thousands digit follows the family: 1 syntax, 2 mathematic, 3 function, 4 parameter, 5
  // variable, 6 domain, 9 parser. Tell faults apart by code and not by message: 2007 and 6002
  // carry the same text, as do 2008 and 6003.
  int GetCode() const { return m_code; }
  // The text alone, without code or position. Named leaves put the offending character or name in
  // quotes, as in "Undefined variable 'x'".
  std::string GetMessage() const { return m_message; }
  // The number of characters the tokenizer had consumed when the fault was thrown, so it need not
  // mark where the faulty part starts: "2=3" reports 2, and "1.2.3" reports 4, at its second
  // period. Evaluate passes 0 when it replaces an exception of another type.
  int GetPosition() const { return m_position; }

 private:
  int m_code;
  std::string m_message;
  int m_position;
};

// Defines a family that adds nothing but its type, which lets a handler catch one whole kind of
// fault.
#define VKT_CALC_FAMILY(Name)                                                                         \
  class Name : public CVCalcParserException {                                                         \
   public:                                                                                            \
    Name(int code, std::string message, int position)                                                 \
        : CVCalcParserException(code, std::move(message), position) {}                                \
  };
// Families have to be declared before the leaves below, since each leaf macro names one as its
// base class. A new family goes in this list, ahead of the #undef.
VKT_CALC_FAMILY(CSyntaxException)
VKT_CALC_FAMILY(CMathematicException)
VKT_CALC_FAMILY(CFunctionException)
VKT_CALC_FAMILY(CParameterException)
VKT_CALC_FAMILY(CVariableException)
VKT_CALC_FAMILY(CDomainException)
VKT_CALC_FAMILY(CParserException)
#undef VKT_CALC_FAMILY

// A leaf with a fixed message.
#define VKT_CALC_LEAF(Name, Family, Code, Text)                                  \
  class Name : public Family {                                                   \
   public:                                                                       \
    explicit Name(int position) : Family(Code, Text, position) {}                \
  };
// A leaf whose message shows a character or a name between two pieces.
#define VKT_CALC_LEAF_NAMED(Name, Family, Code, Before, After)                                    \
  class Name : public Family {                                                                    \
   public:                                                                                        \
    Name(const std::string& what, int position) : Family(Code, Before + what + After, position) {} \
  };

VKT_CALC_LEAF_NAMED(CUnexpectedCharacterException, CSyntaxException, 1001, std::string("Unexpected character '"), "'")
VKT_CALC_LEAF(CPeriodUnexpectedException, CSyntaxException, 1002, "Period character unexpected ('.')")
VKT_CALC_LEAF(CClosingParenthesisExpectedException, CSyntaxException, 1003, "')' expected")
VKT_CALC_LEAF(CMathematicExpressionExpectedException, CSyntaxException, 1004, "Mathematic expression expected")
VKT_CALC_LEAF(CDivisionByZeroException, CMathematicException, 2001, "Division by 0")
VKT_CALC_LEAF(CNMustBePositiveException, CMathematicException, 2002, "'n' must be positive")
VKT_CALC_LEAF(CPMustBePositiveException, CMathematicException, 2003, "'p' must be positive")
VKT_CALC_LEAF(CPMustBeSmallerThanNException, CMathematicException, 2004, "'p' must be smaller than 'n'")
VKT_CALC_LEAF(CFactorialDefForPositiveIntsException, CMathematicException, 2005,
              "A factorial is defined for positive integers")
VKT_CALC_LEAF(CParameterOutOfRangeException, CMathematicException, 2006, "Parameter out of range")
VKT_CALC_LEAF(CMathParameterMustBePositiveException, CMathematicException, 2007, "Parameter must be positive")
VKT_CALC_LEAF(CMathParameterMustBeAnIntegerException, CMathematicException, 2008, "Parameter must be an integer")
VKT_CALC_LEAF_NAMED(CUnknownFunctionCalledException, CFunctionException, 3001,
                    std::string("Unknown function called ('"), "')")
VKT_CALC_LEAF_NAMED(CImplicitMultiplicationException, CFunctionException, 3002,
                    std::string("Implicit multiplication not supported ('"), "')")
VKT_CALC_LEAF_NAMED(CIllegalUseOfFonctionNameException, CFunctionException, 3003,
                    std::string("Illegal use of function name ('"), "')")
VKT_CALC_LEAF(CTooFewParametersException, CParameterException, 4001, "Too few parameters. ',' expected")
VKT_CALC_LEAF(CTooManyParametersException, CParameterException, 4002, "Too many parameters. ')' expected")
VKT_CALC_LEAF_NAMED(CConstantAssignationException, CVariableException, 5001, std::string("Cannot assign a constant ('"),
                    "')")
VKT_CALC_LEAF(CLiteralAssignationException, CVariableException, 5002, "Cannot assign a literal")
VKT_CALC_LEAF_NAMED(CUndefinedVariableException, CVariableException, 5003, std::string("Undefined variable '"), "'")
VKT_CALC_LEAF(CAnswerRequestedNotFoundException, CDomainException, 6001, "The answer requested was not found")
VKT_CALC_LEAF(CDomParameterMustBePositiveException, CDomainException, 6002, "Parameter must be positive")
VKT_CALC_LEAF(CDomParameterMustBeAnIntegerException, CDomainException, 6003, "Parameter must be an integer")
VKT_CALC_LEAF(CDomParametersMustBePositiveException, CDomainException, 6004, "Parameters must be positive")
VKT_CALC_LEAF(CDomParametersMustBeIntegersException, CDomainException, 6005, "Parameters must be integers")
VKT_CALC_LEAF_NAMED(CFunctionNotSupportedException, CParserException, 9001,
                    std::string("Warning: Function not supported yet ('"), "')")
VKT_CALC_LEAF(CUnknownException, CParserException, 9009, "Unknown exception")

#undef VKT_CALC_LEAF
#undef VKT_CALC_LEAF_NAMED
