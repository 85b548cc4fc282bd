// The system's printf-style message texts ("%s", "%ws", "%d", "%02d", "%x",
// "%04x", "%.2f", "%%", ...) filled type-safely. The texts stay as the system
// words them; they never reach printf. A conversion without a matching
// argument, or an unknown one, is copied literally, so a text from outside can
// never read memory it does not own.
//
//   vkt::wformat(L"Command length over %d.", 8192)
//   vkt::wformat(L"[%s]: %s", name, text)    // std::wstring, const wchar_t*,
//                                            // std::string (UTF-8), char16_t*...
//
// "%s", "%ws", "%S", "%hs", "%ls" all take any text argument. "%c" takes a
// character or an integer. Integer conversions take any integer (or bool);
// "%x"/"%X"/"%o"/"%u" print the value as unsigned of the argument's own width
// (a negative 32-bit value prints as 8 hex digits, as the original did).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vkt {

struct FormatArg {
  enum class Kind { Signed, Unsigned, Double, Text, Char, Pointer } kind;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
  std::wstring text;
  int width = 4;  // byte width of an integer argument
};

namespace detail {
FormatArg makeArg(const std::wstring& v);
FormatArg makeArg(std::wstring_view v);
FormatArg makeArg(const wchar_t* v);
FormatArg makeArg(wchar_t* v);
FormatArg makeArg(const std::string& v);
FormatArg makeArg(std::string_view v);
FormatArg makeArg(const char* v);
FormatArg makeArg(char* v);
FormatArg makeArg(const std::u16string& v);
FormatArg makeArg(const char16_t* v);
FormatArg makeArg(char16_t* v);
FormatArg makeArg(char v);
FormatArg makeArg(wchar_t v);
FormatArg makeArg(char16_t v);
FormatArg makeArg(double v);
FormatArg makeArg(const void* v);

template <typename T, bool = std::is_enum_v<T>>
struct IntegerOf {
  using type = T;
};
template <typename T>
struct IntegerOf<T, true> {
  using type = std::underlying_type_t<T>;
};

template <typename T>
FormatArg makeArg(T v) requires std::is_integral_v<T> || std::is_enum_v<T> {
  FormatArg a;
  using U = typename IntegerOf<T>::type;
  U value = static_cast<U>(v);
  a.width = sizeof(U) < 4 ? 4 : static_cast<int>(sizeof(U));
  if constexpr (std::is_signed_v<U>) {
    a.kind = FormatArg::Kind::Signed;
    a.i = value;
  } else {
    a.kind = FormatArg::Kind::Unsigned;
    a.u = value;
  }
  return a;
}
inline FormatArg makeArg(float v) { return makeArg(static_cast<double>(v)); }
}  // namespace detail

// Fills `format` with `args`.
std::wstring wformatArgs(std::wstring_view format, const std::vector<FormatArg>& args);
std::string formatArgs(std::string_view format, const std::vector<FormatArg>& args);  // UTF-8

template <typename... Args>
std::wstring wformat(std::wstring_view format, const Args&... args) {
  return wformatArgs(format, std::vector<FormatArg>{detail::makeArg(args)...});
}

// Narrow twin: format and result are UTF-8.
template <typename... Args>
std::string format(std::string_view format, const Args&... args) {
  return formatArgs(format, std::vector<FormatArg>{detail::makeArg(args)...});
}

}  // namespace vkt
