/*
 * Moves media records between XML and memory and finds the files they name on disk. Reading joins
 * a record's folder and file name into its "file" attribute and also fills the file list; the
 * append functions turn those attributes back into CR LF lines. The lookup functions take an
 * item's project and file context, build the absolute media folder of a side, and resolve the
 * record's names in it. No state is held here between calls: results go to the record, the output
 * arguments or the disk.
 */
#include "model/media/media_record_io.h"

#include <algorithm>
#include <cstdlib>

#include "libcommon/comm_ascii.h"
#include "libcommon/comm_paths.h"
#include "model/core/xcompileoption.h"
#include "model/core/xml_holders.h"
#include "model/core/xresbase.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace media_io {
namespace {

bool hasChild(XmlNode* element, const std::wstring& name, XmlNodeHolder& child) {
  return XmlDom_findChildByName(element, name, &child.node) && child.node;
}

// "MID" and "a.mid" give "MID\a.mid"; an empty folder adds no leading backslash, which would make
// the name look absolute.
std::wstring joinFolder(const std::wstring& folder, const std::wstring& text) {
  return folder.empty() ? text : folder + L"\\" + text;
}

}  // namespace

bool ChildText(XmlNode* element, const std::wstring& name, std::wstring& text) {
  XmlNodeHolder child;
  // Cleared first, so a missing child leaves no text from an earlier call; ReadValues reuses one
  // string for several children.
  text.clear();
  if (!XmlDom_findChildByName(element, name, &child.node) || !child.node) return false;
  return XmlDom_getText(child.node, text);
}

bool HasChildNodes(XmlNode* element, bool& listed) {
  XmlListHolder children;
  long count = 0;
  listed = XmlDom_getChildNodes(element, &children.list, &count);
  return listed && count > 0;
}

VKT_RESULT ReplyTooSmall(void* reply, std::uint32_t replySize, std::uint64_t needed) {
  // A null reply or one below 24 bytes is left untouched, and the caller then learns only from the
  // result that its buffer was too small.
  if (reply && replySize >= 24) vktReplyHeader(reply)->bytesNeeded = needed;
  return VKT_ERR_BUFFER_TOO_SMALL;
}

WCHAR (*OptionBlock(const std::vector<std::wstring>& options, std::uint32_t& count))[1024] {
  // Each option takes 2048 bytes, zeroed. At least one slot is allocated, so null means that the
  // allocation failed and not that the list was empty; the count is 0 in both cases.
  auto* block = static_cast<WCHAR(*)[1024]>(std::calloc(options.empty() ? 1 : options.size(), 2048));
  count = 0;
  if (!block) return nullptr;
  for (std::size_t i = 0; i < options.size(); ++i) plat::copyToField(block[i], 1024, options[i]);
  count = static_cast<std::uint32_t>(options.size());
  return block;
}

void CopyMedia(const std::wstring& source, const std::wstring& target) {
  if (source.empty() || !plat::isRegularFile(source)) return;
  const std::wstring native = plat::toNativeSeparators(target);
  // If the target already names the source file, copying with replace would make the file
  // overwrite itself.
  if (auto existing = plat::findExisting(native); existing && *existing == source) return;
  const std::size_t cut = native.rfind(L'/');
  if (cut != std::wstring::npos) plat::createDirectories(native.substr(0, cut));
  plat::copyFile(source, native, true);
}

void CopyMediaBelow(const std::wstring& source, const std::wstring& folder, const std::wstring& relative) {
  // A leading separator or a colon is refused besides absolute paths, so drive forms such as "C:x"
  // do not pass either.
  if (relative.empty() || plat::isAbsolutePath(relative) || relative.front() == L'\\' || relative.front() == L'/' ||
      relative.find(L':') != std::wstring::npos)
    return;
  std::size_t start = 0;
  // Compares whole parts, split at either separator: "a\..\b" is refused at its second part, while
  // "a..b" passes. The loop may run with start equal to the size, after a trailing separator,
  // because compare accepts that position; one further would throw.
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find_first_of(L"\\/", start), relative.size());
    if (relative.compare(start, end - start, L"..") == 0) return;
    start = end + 1;
  }
  std::wstring base = folder;
  if (!base.empty() && base.back() != L'/' && base.back() != L'\\') base += L'/';
  CopyMedia(source, base + plat::toNativeSeparators(relative));
}

std::wstring ExportFile(const std::wstring& exportRoot, const wchar_t* folder, const std::wstring& currentFile) {
  // "/w/tone.xml" loses its extension, then its folder, and leaves "tone".
  std::wstring title = currentFile;
  const std::size_t dot = title.rfind(L'.');
  if (dot != std::wstring::npos) title.erase(dot);
  const std::size_t cut = title.find_last_of(L"/\\");
  if (cut != std::wstring::npos) title.erase(0, cut + 1);
  const std::wstring target = plat::toNativeSeparators(exportRoot) + L"/project/" + folder;
  plat::createDirectories(target);
  return target + L"/" + title + L".xml";
}

void RenamedPaths(const std::wstring& baseFile, const std::wstring& fullName, const std::wstring& newName,
                  std::wstring& newFile, std::wstring& newFullName) {
  // With the new name "New", "p/Old.xml" becomes "p/New.xml" and "G\P\Image\Old" becomes
  // "G\P\Image\New". Without a separator just the new name remains. The node path is cut to 259
  // units, the file path is not.
  const std::size_t cut = baseFile.find_last_of(L"/\\");
  newFile = (cut == std::wstring::npos ? std::wstring() : baseFile.substr(0, cut + 1)) + newName + L".xml";
  const std::size_t nameCut = fullName.rfind(L'\\');
  newFullName = plat::cutUtf16(fullName.substr(0, nameCut == std::wstring::npos ? 0 : nameCut + 1) + newName, 259);
}

std::string CsvValue(const std::wstring& text) {
  const std::string value = plat::toUtf8(text);
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  // Going byte by byte is sound in UTF-8, since no byte of a multi-byte character equals a quote.
  // The text a"b,c becomes "a""b,c".
  for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void PostBlankWarning(CXResBase& node, bool path, const std::wstring& text, const std::wstring& id) {
  // Looks for the plain space alone; tabs and other blanks raise no warning.
  if (text.find(L' ') == std::wstring::npos) return;
  node.OutputMessage(VKT_MSG_GENERATOR, 0,
                     path ? L"Error Identify. The [[Path]] has a space character:"
                          : L"Error Identify. The [[File]] has a space character:",
                     true);
  node.OutputMessage(VKT_MSG_GENERATOR, 0, plat::cutUtf16(text + L"    (ID:" + id + L") ", 16383), true);
}

VKT_RESULT ReadFileList(CXResBase& node, CXResRecord& record, Side side, XmlNode* element, const std::wstring& folder) {
  const CXCompileOption options;
  std::wstring id;
  record.GetAttribute(side, L"id", id);
  const bool read = XmlForEachChild(element, [&](XmlNode* child, const std::wstring& name) {
    if (name != L"file") return true;
    std::wstring text;
    // Returning false here reports the unreadable text to the walk, whereas children of other
    // names are passed over with true.
    if (!XmlDom_getText(child, text)) return false;
    const std::wstring full = joinFolder(folder, text);
    std::wstring condition;
    const bool guarded = XmlDom_getAttribute(child, L"if_compile_option", condition);
    // A present but empty condition never applies.
    const bool applies = !guarded || (!condition.empty() && options.Evaluate(condition));
    std::wstring current;
    record.GetAttribute(side, L"file", current, false);
    // For a, b and c where the condition of a does not hold, "file" becomes b, and c no longer
    // changes it. A "file" already on this side is kept too, so the record should come without
    // one.
    if (applies && current.empty()) record.SetAttribute(side, L"file", full);
    // The file joins the list even when its condition does not hold now; the condition is stored
    // with it so that AppendFileList can write both back.
    record.AddFile(side, full, condition);
    PostBlankWarning(node, false, full, id);
    return true;
  });
  return read ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT ReadCompileOptions(CXResRecord& record, Side side, XmlNode* element) {
  return record.ReadCompileOptions(side, element) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

std::wstring RecordLacks(XmlNode* element) {
  std::wstring id;
  // The ID is checked first because the second message quotes it. An empty answer does not prove
  // that the record loads: ReadValues can also fail on text it cannot read.
  if (!ChildText(element, L"id", id)) return L"A <record> has no <id>.";
  XmlNodeHolder single, list;
  if (!hasChild(element, L"file", single) && !hasChild(element, L"file_list", list))
    return L"Its record " + id + L" has neither <file> nor <file_list>.";
  return {};
}

VKT_RESULT ReadValues(CXResBase& node, CXResRecord& record, Side side, XmlNode* element, const std::wstring& id,
                      bool withRdFlag) {
  std::wstring folder;
  {
    XmlNodeHolder path;
    if (hasChild(element, L"path", path)) {
      std::wstring text;
      if (!XmlDom_getText(path.node, text)) return VKT_ERR_UNSUCCESSFUL;
      PostBlankWarning(node, true, text, id);
      // The file name keeps its case: folder "Mid" and file "a.mid" end up as "MID\a.mid".
      folder = commUpperAscii(text);  // only the ASCII letters, as the stored folders always were
    }
  }
  // The folder is already joined into "file" below. Storing it here as well would make
  // ItemMediaFile and NamedMediaFiles put it in front a second time.
  record.SetAttribute(side, L"path", L"");
  std::wstring text;
  if (withRdFlag) record.SetAttribute(side, L"rd_flag", ChildText(element, L"rd_flag", text) ? text : L"");
  {
    XmlNodeHolder single, list;
    if (hasChild(element, L"file", single)) {
      if (!XmlDom_getText(single.node, text)) return VKT_ERR_UNSUCCESSFUL;
      const std::wstring full = joinFolder(folder, text);
      record.SetAttribute(side, L"file", full);
      record.AddFile(side, full, L"");
      // Checks the bare file name, as the folder had its own warning above; ReadFileList checks
      // the joined name instead.
      PostBlankWarning(node, false, text, id);
    } else if (hasChild(element, L"file_list", list)) {
      if (ReadFileList(node, record, side, list.node, folder) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
    } else {
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  record.SetAttribute(side, L"text_id", ChildText(element, L"text_id", text) ? text : L"");
  record.SetAttribute(side, L"description", ChildText(element, L"description", text) ? text : L"");
  record.SetAttribute(side, L"ec", ChildText(element, L"ec", text) ? text : L"false");
  XmlNodeHolder options;
  if (hasChild(element, L"compile_option", options)) ReadCompileOptions(record, side, options.node);
  return VKT_SUCCESS;
}

// ----- writing ---------------------------------------------------------------------------------------

std::string ValueText(const std::wstring& text) { return CXResBase::ToModelText(text); }

std::string FileText(const std::wstring& text) {
  std::wstring escaped;
  XmlDom_escapeW(escaped, text, 1);
  return XmlDom_toAsciiText(escaped);
}

void AppendFileList(std::string& text, const CXResRecord& record, Side mode) {
  text += "\t\t\t<file_list>\r\n";
  std::vector<std::wstring> files;
  record.GetFileList(mode, files);
  for (const auto& file : files) {
    // Conditions are looked up by file name, not by position in the list.
    std::wstring condition;
    record.GetFileCondition(mode, file, condition);
    text += condition.empty() ? std::string("\t\t\t\t<file>")
                              : "\t\t\t\t<file if_compile_option=\"" + FileText(condition) + "\">";
    text += FileText(file) + "</file>\r\n";
  }
  text += "\t\t\t</file_list>\r\n";
}

void AppendOptions(std::string& text, const CXResRecord& record, Side mode, bool withOptions) {
  // The element is written even when it stays empty, with or without options asked for.
  text += "\t\t\t<compile_option>\r\n";
  if (withOptions) {
    std::vector<std::wstring> options;
    record.GetCompileOptionList(mode, options);
    for (const auto& option : options) text += "\t\t\t\t<option>" + FileText(option) + "</option>\r\n";
  }
  text += "\t\t\t</compile_option>\r\n";
}

bool CompileOptionsHold(const CXResRecord& record) {
  std::vector<std::wstring> options;
  record.GetCompileOptionList(Side::Both, options);
  return commCheckCompileOptions(options);
}

void AppendPlaceholder(std::string& text, const std::wstring& id, bool withPath) {
  text += "\t\t<record flag=\"delta\" insert_after=\"\">\r\n";
  text += "\t\t\t<id>" + ValueText(id) + "</id>\r\n";
  if (withPath) text += "\t\t\t<path></path>\r\n";
  // The empty file element has to stay: ReadValues refuses a record that has neither a file nor a
  // file_list child.
  text += "\t\t\t\t\t\t<file></file>\r\n";
  text += "\t\t\t<text_id></text_id>\r\n";
  text += "\t\t\t<description></description>\r\n";
  text += "\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n";
  text += "\t\t</record>\r\n";
}

// ----- media folders ---------------------------------------------------------------------------------

CXResBase* FindItemProject(const CXResBase& item) {
  const std::wstring& fullName = item.GetFullName();
  const std::size_t last = fullName.rfind(L'\\');
  // A separator at position 0 is refused because last - 1 would wrap around and make the next
  // search start from the end again.
  if (last == std::wstring::npos || last == 0) return nullptr;
  const std::size_t cate = fullName.rfind(L'\\', last - 1);
  if (cate == std::wstring::npos || cate == 0) return nullptr;
  // For "G\P\Image\Boot" the last separators are at 9 and 3, which leaves "G\P".
  const std::wstring projectPath = fullName.substr(0, cate);
  auto& self = const_cast<CXResBase&>(item);
  CXResBase* root = self.GetRoot();
  // An item that is its own root has no tree to search, so the lookup goes straight to the open
  // solution.
  if (root && root != &self) {
    if (CXResBase* found = root->FindNode(projectPath)) return found;
  }
  return CXSolution::GetProject(projectPath.c_str());
}

bool ItemMediaFolder(const CXResBase& item, Side side, const wchar_t* folder, std::wstring& out, CXResBase* project) {
  if (!project) project = FindItemProject(item);
  const _VKT_FILE_CONTEXT* context = item.GetParentContext();
  if (!project || !context) return false;
  const std::wstring relative = plat::cutUtf16(project->GetRelativeFolder(side), 259);
  // A relative folder with ":" is a Windows drive form: it names nothing here.
  if (relative.find(L':') != std::wstring::npos) return false;
  const std::wstring base = plat::fromField(side == Side::Delta ? context->deltaFolder : context->baseFolder, 1024);
  // The side's context folder is the base and the project's relative folder goes below it: "proj"
  // and "image" resolve as "proj\image\" there.
  return commMakeAbsolutePathW(base, relative + L"\\" + folder + L"\\", out, 1024);
}

VKT_RESULT ItemMediaFolderOfMode(const CXResBase& item, Side mode, const wchar_t* folder, std::wstring& out,
                                 CXResBase* project) {
  // The range test relies on the sides from Base to Active being consecutive values of the enum,
  // so reordering them would change which modes pass.
  if (mode < Side::Base || mode > Side::Active) {
    out.clear();
    return VKT_SUCCESS;
  }
  // Active is settled by the delta file alone, whether or not the folder exists; ItemMediaFile, in
  // contrast, falls back to the base folder file by file.
  const Side side = mode == Side::Active ? (item.HasDeltaFile() ? Side::Delta : Side::Base) : mode;
  std::wstring found;
  if (!ItemMediaFolder(item, side, folder, found, project)) return VKT_ERR_UNSUCCESSFUL;
  out = found;
  return VKT_SUCCESS;
}

VKT_RESULT ItemMediaFile(const CXResBase& item, const CXResRecord& record, Side mode, const wchar_t* folder,
                         bool refuseEscape, std::wstring& out, CXResBase* project) {
  out.clear();
  if (mode < Side::Base || mode > Side::Active) return VKT_ERR_UNSUCCESSFUL;
  std::wstring path, file;
  // Both values are read once for the mode, so the fallback below looks for the same name in the
  // base folder.
  if (!record.GetAttribute(mode, L"path", path) || !record.GetAttribute(mode, L"file", file) || file.empty())
    return VKT_ERR_UNSUCCESSFUL;
  const std::wstring tail = path.empty() ? file : path + L"\\" + file;
  if (refuseEscape && (!XStaysInFolder(path, XPathPart::kBelow) || !XStaysInFolder(file, XPathPart::kBelow)))
    return VKT_ERR_UNSUCCESSFUL;
  auto candidate = [&](Side side, std::wstring& full) {
    std::wstring root;
    if (!ItemMediaFolder(item, side, folder, root, project)) return false;
    return commMakeAbsolutePathW(root, tail, full, 1024);
  };
  auto answer = [&](const std::wstring& full) {
    if (auto found = plat::findExisting(full)) {
      // Hands out the name as found on disk instead of the computed one.
      out = *found;
      return VKT_SUCCESS;
    }
    out = full;
    return VKT_ERR_UNSUCCESSFUL;
  };
  std::wstring full;
  if (mode == Side::Active && item.HasDeltaFile()) {
    // The customize file is taken only if it exists. Otherwise the base folder decides, so the
    // path reported for a missing file is then the base one.
    if (candidate(Side::Delta, full) && plat::exists(full)) return answer(full);
    full.clear();
    if (!candidate(Side::Base, full)) return VKT_ERR_UNSUCCESSFUL;
    return answer(full);
  }
  // Active arrives here only for an item without a delta file and therefore uses the base folder.
  if (!candidate(mode == Side::Delta ? Side::Delta : Side::Base, full)) return VKT_ERR_UNSUCCESSFUL;
  return answer(full);
}

void NamedMediaFiles(const std::wstring& folder, const CXResRecord& record, Side side, std::vector<XNamedFile>& out) {
  // A customize side without values writes nothing (the files a change
  // list left on it included); its lookups still try the base name there.
  std::vector<std::wstring> names;
  if (side == Side::Base || record.HasDelta()) record.GetFileList(side, names);
  std::wstring path, file;
  // ReadValues puts a single file both in "file" and in the list, so the output can hold the same
  // path twice.
  if (record.GetAttribute(side, L"path", path) && record.GetAttribute(side, L"file", file) && !file.empty())
    names.push_back(path.empty() ? file : path + L"\\" + file);
  for (const std::wstring& name : names) {
    std::wstring full;
    // A name that cannot be made absolute is left out without an error.
    if (commMakeAbsolutePathW(folder, name, full, 1024)) out.push_back({record.GetID(), full});
  }
}

bool RelativeToFolder(const std::wstring& folder, const std::wstring& file, std::wstring& relative) {
  const std::wstring native = plat::toNativeSeparators(file);
  // Only the file is converted, so the folder must come with native separators and no trailing
  // one. The added slash keeps "/p/images/b.bmp" from counting as below "/p/image", while
  // "/p/image/A/b.bmp" gives "A\b.bmp".
  const std::wstring prefix = folder + L"/";
  if (native.size() <= prefix.size() || !plat::equalsNoCase(native.substr(0, prefix.size()), prefix)) return false;
  const std::wstring rest = native.substr(prefix.size());
  // The slashes around the rest let one search also find a dot part at the start or end: "../x"
  // becomes "/../x/".
  const std::wstring wrapped = L"/" + rest + L"/";
  if (wrapped.find(L"/../") != std::wstring::npos || wrapped.find(L"/./") != std::wstring::npos) return false;
  relative = plat::toStoredSeparators(rest);
  return true;
}

bool KeepRecord(KeptRecords& kept, const std::wstring& list, const std::wstring& after, XmlNode* element) {
  std::string markup;
  // Nothing is added to the kept records when the markup cannot be taken.
  if (!XKeptMarkupOf(element, markup)) return false;
  kept.Keep(list, after, {}, std::move(markup));
  return true;
}

void AppendValueLines(std::string& text, const CXResRecord& record, Side mode, bool withValues, bool withRdFlag) {
  for (const wchar_t* name : {L"text_id", L"description", L"ec"}) {
    const std::string tag = plat::toUtf8(name);
    // These three lines appear in every case, empty without values, so the record keeps its shape.
    text += "\t\t\t<" + tag + ">" + ValueText(withValues ? record.Attribute(mode, name) : std::wstring()) + "</" +
            tag + ">\r\n";
  }
  const std::wstring rd = withValues && withRdFlag ? record.Attribute(mode, L"rd_flag") : std::wstring();
  // Leaving out an empty flag loses nothing, since ReadValues stores a missing one as empty text.
  if (!rd.empty()) text += "\t\t\t<rd_flag>" + ValueText(rd) + "</rd_flag>\r\n";
}

}  // namespace media_io
