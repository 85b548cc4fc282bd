// commRewriteVdfDoctype: the VDF copy that names the program's DTD.
#include "libcommon/comm_vdf.h"

std::optional<std::string> commRewriteVdfDoctype(std::string_view text, std::string_view dtdPath) {
  const std::size_t at = text.find("!DOCTYPE App SYSTEM");
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t begin = at > 0 && text[at - 1] == '<' ? at - 1 : at;
  const std::size_t close = text.find('>', at);
  std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
  // Only a comment still open at the declaration encloses it; one that
  // closed before it is an unrelated comment and stays.
  const std::size_t comment = at >= 4 ? text.rfind("<!--", at - 1) : std::string_view::npos;
  if (comment != std::string_view::npos) {
    const std::size_t commentEnd = text.find("-->", comment + 4);
    if (commentEnd == std::string_view::npos || commentEnd + 3 > at) {
      begin = comment;
      if (commentEnd != std::string_view::npos && commentEnd + 3 > end) end = commentEnd + 3;
    }
  }
  std::string out(text.substr(0, begin));
  out += "<!DOCTYPE App SYSTEM \"";
  out += dtdPath;
  out += "\">";
  out += text.substr(end);
  return out;
}
