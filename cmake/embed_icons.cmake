# Writes a C++ source that carries every SVG of ICON_DIR as a NUL-terminated
# byte array, named by its file name without ".svg", in file-name order:
#   cmake -DICON_DIR=<folder> -DOUTPUT=<file.cpp> -P embed_icons.cmake
# The studio draws its tool bar from these bytes (ui/shell/toolbar_icons.h),
# so the icons need no file beside the program.
file(GLOB icons RELATIVE ${ICON_DIR} ${ICON_DIR}/*.svg)
list(SORT icons)
set(arrays "")
set(rows "")
set(index 0)
foreach(icon ${icons})
  file(READ ${ICON_DIR}/${icon} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
         bytes "${bytes}")
  string(REGEX REPLACE "\\.svg$" "" name "${icon}")
  string(APPEND arrays "const unsigned char kEmbeddedIconBytes${index}[] = {\n    ${bytes}0x00};\n")
  string(APPEND rows "    {\"${name}\", reinterpret_cast<const char*>(kEmbeddedIconBytes${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Generated from resources/icons by cmake/embed_icons.cmake: do not edit.
#include \"ui/shell/toolbar_icons.h\"

namespace vkt::ui {
namespace {
${arrays}
const EmbeddedIcon kEmbeddedIcons[] = {
${rows}};
}  // namespace

std::span<const EmbeddedIcon> embeddedIcons() { return kEmbeddedIcons; }

}  // namespace vkt::ui
")
file(WRITE ${OUTPUT} "${text}")
