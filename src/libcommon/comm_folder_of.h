// The folder part of a path, as the model's readers form an item's folder.
#pragma once

#include <string>
#include <string_view>

// The text before the last "/" or "\" of a path; empty when it has none.
std::wstring commFolderOfW(std::wstring_view path);
