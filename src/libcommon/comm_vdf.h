// The document-type declaration of a view-definition (VDF) file. Before the
// outside parser checks a VDF against the program's DTD, and before the VDF
// editor does, the copy they read must name that DTD: the declaration
// "<!DOCTYPE App SYSTEM ...>" is replaced by one naming the DTD by its path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text with its first "!DOCTYPE App SYSTEM" declaration (from the "<"
// before it to its ">") replaced by `<!DOCTYPE App SYSTEM "<dtdPath>">`.
// A declaration that stands inside a comment ("<!--" before it whose "-->"
// comes after it) is replaced together with that comment, so the copy's
// declaration is active; any other comment stays. Nothing when the text
// holds no "!DOCTYPE App SYSTEM" (the caller copies the file as it is).
std::optional<std::string> commRewriteVdfDoctype(std::string_view text, std::string_view dtdPath);
