// Elements' texts written into the bytes of an XML document where they
// lie, every other byte of the document kept: values stored alone, while
// what else the file holds stays as it is on disk.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The bytes of the document `bytes` with the content of the first element
// at `path` in document order (element names from the root, "a/b/c",
// without prefixes) replaced by `markup` (element content as it is to
// stand: the caller escapes it); an empty element written "<c/>" is
// written "<c>markup</c>". Where the document has no element at the path,
// the missing ones are added, holding only the next and `markup`, as the
// first content of the first element that is there (the root at least).
// Nothing else of the document changes, byte for byte. None when the bytes
// are not a document this reads to the end (the markup is unbalanced, a
// document type declaration comes first, the root is another) or the path
// is empty; the caller reads the result back, as the file's reader reads it,
// before it writes.
std::optional<std::string> XmlDom_setElementTextInPlace(std::string_view bytes, std::string_view path,
                                                         std::string_view markup);
// The bytes of the document `bytes` with the content of elements at `path`
// replaced: `markups` gives, for an element by its place among the elements
// at the path in document order (0 the first), the content it is to hold,
// as XmlDom_setElementTextInPlace writes it. Nothing else of the document
// changes, byte for byte. None where XmlDom_setElementTextInPlace answers
// none, and when an element named is not there (none is added); the caller
// reads the result back before it writes.
std::optional<std::string> XmlDom_setElementTextsInPlace(std::string_view bytes, std::string_view path,
                                                         const std::map<std::size_t, std::string>& markups);
// The bytes of the document `bytes` with `lines` (whole lines of markup,
// each ending in its line end, indented as they are to stand) added as the
// last content of the first element at `path`: before the line of its end
// tag when that tag stands on a line of its own, else right before the end
// tag; "<c/>" becomes "<c>", a line end, the lines and "</c>". Nothing else
// of the document changes, byte for byte. None where
// XmlDom_setElementTextInPlace answers none, and when no element is at the
// path; the caller reads the result back before it writes.
std::optional<std::string> XmlDom_appendLinesInPlace(std::string_view bytes, std::string_view path,
                                                     std::string_view lines);
