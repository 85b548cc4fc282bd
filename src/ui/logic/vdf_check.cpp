/*
 * Validates VDF text against a DTD by way of files named after the source, and builds the page
 * that previews it. VdfCheckDtd writes the working copy, lets VdfPreProcess rewrite its DOCTYPE,
 * reads it back and validates it; the outcome decides whether copy and log are removed or a log is
 * written. VdfPreviewTarget works from the text itself, since a passed check has removed the copy.
 * Two checks with the same `n` use the same files, so they must not overlap.
 */
#include "ui/logic/vdf_check.h"

#include <vector>

#include "libcommon/comm_text.h"
#include "libcommon/comm_vdf.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vkt::ui {

std::wstring VdfDtdPath(const std::wstring& programDir) { return programDir + L"/ViewDefinitionLanguage.dtd"; }

VKT_RESULT VdfPreProcess(const std::wstring& source, const std::wstring& dest, const std::wstring& dtdPath,
                         VdfBox& box) {
  std::string bytes;
  if (!plat::isRegularFile(plat::resolvePath(source))) {
    // The path is cut to 1000 units to keep the box text bounded.
    box = {vkt::wformat(L"BDF file %s not exist.", plat::cutUtf16(source, 1000)), L"Error"};
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (!plat::readFile(plat::resolvePath(source), bytes)) return VKT_ERR_UNSUCCESSFUL;
  const std::optional<std::string> rewritten = commRewriteVdfDoctype(bytes, plat::toUtf8(dtdPath));
  const std::wstring target = dest.empty() ? source : dest;
  if (!rewritten) {
    // With nothing to rewrite, an in-place call is already done; a call with a destination still
    // has to produce that file, so the bytes are copied unchanged.
    if (dest.empty()) return VKT_SUCCESS;
    if (plat::writeFileAtomic(dest, bytes)) return VKT_SUCCESS;
  } else if (plat::writeFileAtomic(plat::resolvePath(target), *rewritten)) {
    return VKT_SUCCESS;
  }
  // Reached only when one of the two writes above failed.
  box = {vkt::wformat(L"Create file %s fail.\r\n", plat::cutUtf16(target, 1000)), L"Error"};
  return VKT_ERR_UNSUCCESSFUL;
}

VdfCheckResult VdfCheckDtd(const std::wstring& n, std::string_view text, const std::wstring& programDir, bool pavo) {
  VdfCheckResult result;
  if (pavo) {
    result.passed = true;
    return result;
  }
  const std::wstring working = n + L".vdf";
  const std::wstring log = n + L".log";
  std::vector<std::wstring> messages;
  if (!plat::writeFileAtomic(working, text)) {
    messages.push_back(vkt::wformat(L"Can not write the working copy %s.", working));
  } else {
    // The empty destination means in place, so this must run before the read below for the
    // validator to see the new DOCTYPE.
    if (VdfPreProcess(working, {}, VdfDtdPath(programDir), result.box) != VKT_SUCCESS) return result;
    std::string copy;
    if (!plat::readFile(working, copy)) {
      messages.push_back(vkt::wformat(L"Can not read the working copy %s.", working));
    } else {
      result.passed = XmlDom_validateAgainstDtd(copy, VdfDtdPath(programDir), messages);
    }
  }
  // A copy that could not be written or read leaves `passed` false, so its message takes the same
  // way to the log as validation errors.
  if (result.passed) {
    plat::removeFile(working);
    plat::removeFile(log);
  } else {
    // The messages are kept in two forms: "a" becomes "a\r\n" in the result and "a\n" in UTF-8 in
    // the log file.
    for (const std::wstring& line : messages) result.log += line + L"\r\n";
    std::string bytes;
    for (const std::wstring& line : messages) bytes += plat::toUtf8(line) + "\n";
    plat::writeFileAtomic(log, bytes);
  }
  // These two names are removed after a passed and a failed check alike.
  plat::removeFile(n + L".xml");
  plat::removeFile(n + L".c");
  return result;
}

std::wstring VdfPreviewTarget(const std::wstring& n, std::string_view text, const std::wstring& programDir,
                              const std::wstring& previewFolder, bool pavo, bool dorlet) {
  if (pavo && !dorlet) return programDir + L"/VKTVDD.html";
  // Without a folder the page path would start at "/", so nothing is written.
  if (previewFolder.empty()) return {};
  // The text goes escaped into a page of its own, named after the file, so
  // the web view shows it as it stands whatever its doctype or style.
  const std::size_t slash = n.find_last_of(L"/\\");
  // "dir/view" gives "view", and a path without a separator is taken whole. A path that ends in a
  // separator gives an empty name: the page is then "preview.html" and its title stays empty.
  const std::wstring name = slash == std::wstring::npos ? n : n.substr(slash + 1);
  const std::wstring page = previewFolder + L"/" + (name.empty() ? std::wstring(L"preview") : name) + L".html";
  // Escaped because the name goes into the markup twice; the page's file name uses it unescaped.
  const std::string escapedName = plat::toUtf8(commHtmlEscapeW(name));
  const std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escapedName +
                           "</title></head>\n<body><p><b>" + escapedName +
                           "</b></p>\n<pre>" + plat::toUtf8(commHtmlEscapeW(plat::fromUtf8(std::string(text)))) +
                           "</pre></body></html>\n";
  return plat::writeFileAtomic(page, html) ? page : std::wstring();
}

}  // namespace vkt::ui
