// The node paths the system fixes, spelled once for the model, the client
// and the user interface: the global project (the system group's "global"),
// whose settings and tables every other project falls back on, and its
// string and font categories, the defaults of the layout renderer and of the
// string and font calls. Other paths below the global project are made from
// it where they are used (std::wstring(VKT_PATH_GLOBAL_PROJECT) + L"\\menu");
// a message that names it takes it as an argument.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace vkt_node_paths {

inline constexpr wchar_t kGlobalProject[] = L"\\Solution\\system\\global";

// `parent` + "\" + `name`, terminated, made at compile time.
template <std::size_t P, std::size_t N>
consteval std::array<wchar_t, P + N> below(const wchar_t (&parent)[P], const wchar_t (&name)[N]) {
  std::array<wchar_t, P + N> path{};
  std::copy_n(parent, P - 1, path.begin());
  path[P - 1] = L'\\';
  std::copy_n(name, N, path.begin() + P);
  return path;
}

inline constexpr auto kGlobalLang = below(kGlobalProject, L"lang");
inline constexpr auto kGlobalFont = below(kGlobalProject, L"font");

}  // namespace vkt_node_paths

inline constexpr std::wstring_view VKT_PATH_GLOBAL_PROJECT = vkt_node_paths::kGlobalProject;
inline constexpr std::wstring_view VKT_PATH_GLOBAL_LANG{vkt_node_paths::kGlobalLang.data(),
                                                        vkt_node_paths::kGlobalLang.size() - 1};
inline constexpr std::wstring_view VKT_PATH_GLOBAL_FONT{vkt_node_paths::kGlobalFont.data(),
                                                        vkt_node_paths::kGlobalFont.size() - 1};
