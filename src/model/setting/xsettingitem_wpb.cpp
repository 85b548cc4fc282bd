// CXSettingItem: the settings package of an item. The tree's files are
// written in their WPB form, a small C program around the settings variable
// is compiled for the firmware's 32-bit layout and run to write the setting
// binary, which is cut into RAI blocks and packed.
//
// Every run works in one private folder of its own (the generator source,
// the compile script, the include copies and the program), so nothing
// outside it is written or deleted by name; it is removed after success and
// kept (its path logged) after a failure.

#include <cstdint>
#include <string>
#include <vector>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/c_source_text.h"
#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingcate.h"
#include "model/setting/xsettingfilenode.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingitem.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr long kDefaultBlockSize = 10240;
constexpr long kMaxBlockSize = 65535;
const wchar_t* const kGenWPB = L"CXSettingItem::GenWPB()";

std::wstring iniValue(const std::wstring& section, const std::wstring& key) {
  std::wstring value;
  // A failed read leaves an empty text, so callers treat a missing key and an empty one alike.
  if (CXResBase::ReadIniValue(nullptr, section, key, value) != VKT_SUCCESS) value.clear();
  return value;
}

std::wstring programFile(const std::wstring& name) { return plat::programDir() + L"/" + name; }

void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
  // Replaces one occurrence per call and leaves the text alone when there is none. A placeholder
  // that stands twice in a template needs two calls.
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// Takes out the line that holds the first `placeholder`, its line end too.
void dropLineOf(std::string& text, const std::string& placeholder) {
  const std::size_t at = text.find(placeholder);
  if (at == std::string::npos) return;
  // The line runs from behind the previous line feed up to and including its own. In "a\nxP\nb"
  // the placeholder P is at 3, the line starts at 2 and ends at 4, so three characters go and
  // "a\nb" stays.
  const std::size_t before = text.rfind('\n', at);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  const std::size_t end = text.find('\n', at);
  text.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

// The range ends as the item keeps them: hexadecimal, "0x" optional,
// digits up to the first other character; beyond 32 bits 0xFFFFFFFF.
std::uint32_t rangeValue(const std::wstring& text) {
  // Reads blanks, one sign, an optional "0x" and then the digits. The sign is skipped without
  // effect, so "-10" gives 16 just as "10" does. A text without a digit gives 0.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
  if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) i += 2;
  std::uint64_t value = 0;
  for (; i < text.size() && std::iswxdigit(text[i]); ++i) {
    const wchar_t c = text[i];
    // Setting bit 0x20 folds capitals to small letters, so B and b both give 11. "0x1F" is read as
    // 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<std::uint64_t>(c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10);
    // Tested after each digit, so the 64-bit value stays below 37 bits and cannot wrap, however
    // long the text is.
    if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return static_cast<std::uint32_t>(value);
}

void appendRecord(std::string& out, std::uint32_t id, const std::string& data) {
  // A record is six bytes of head and then the data: the id in four bytes, lowest first, and the
  // length in two. Id 0x00010203 is written as 03 02 01 00, and a length of 10,240 (0x2800) as 00
  // 28.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((id >> (8 * i)) & 0xFF);
  // Keeps 16 bits, so the data must not exceed 65,535 bytes; _GenRAIFile makes sure of it by
  // limiting the block size.
  const auto length = static_cast<std::uint16_t>(data.size());
  out += static_cast<char>(length & 0xFF);
  out += static_cast<char>(length >> 8);
  out += data;
}

// A private working folder in the system's temporary folder; empty when
// none could be made.
std::wstring makeWorkFolder() { return plat::makePrivateTempFolder("vkt_settinggen_"); }

}  // namespace

VKT_RESULT CXSettingItem::_PostBuildError(const std::wstring& text) {
  // Turns the posted line into the caller's result, so a failing step can post and return in one
  // statement. A cancel given while the line is shown takes precedence over the plain failure.
  return OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text, false) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL
                                                                                            : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXSettingItem::GenWPB(_VKT_BUILD_CONTEXT* context, std::vector<std::wstring>& packed) {
  // The steps build on files: GenFiles writes the WPB-form source, _GenSettingBin compiles it and
  // leaves the binary, _GenRAIFile cuts that binary into records, and the last loop packs the
  // result. Their order cannot be changed, and the first failure ends the run.
  const std::wstring name = GetName();
  const std::wstring out = context ? plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512)) : L"";
  if (!out.empty()) plat::createDirectory(out);
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, out + L"/" + name + L".wpb", false) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  if (!m_tree) return _PostBuildError(vkt::wformat(L"[%s]: : Invalid setting item.\r\n", name));
  // Comes before anything is generated, so a refused value leaves no new source behind. The
  // refusal has posted its own line already.
  if (const VKT_RESULT refused = _RefuseValueOutsideItsType(); refused != VKT_SUCCESS) return refused;
  // The WPB-form source includes the mapping header the ordinary build
  // writes; a package built on its own writes it too.
  if (auto* main = dynamic_cast<CXSettingInitializerNode*>(m_tree->GetNode(m_tree->GetMainInitializerId())))
    if (!main->GenMappingHeaderFile()) return _PostBuildError(vkt::wformat(L"[%s]: : Generate code fail.\r\n", name));
  if (!m_tree->GenFiles(context, true)) return _PostBuildError(vkt::wformat(L"[%s]: : Generate code fail.\r\n", name));
  if (_GenSettingBin(context) != VKT_SUCCESS)
    return _PostBuildError(vkt::wformat(L"[%s]: : Generate setting binary fail.\r\n", name));
  std::vector<std::wstring> rai;
  if (_GenRAIFile(context, rai) != VKT_SUCCESS)
    return _PostBuildError(vkt::wformat(L"[%s]: : Generate RAI fail.\r\n", name));
  // Without ranges the list is empty, so nothing is packed and the build still succeeds.
  for (const std::wstring& file : rai) {
    std::wstring wpb = file;
    const std::size_t slash = wpb.rfind(L'/');
    // The search starts behind the last slash, so dots in folder names do not count, and it takes
    // the first dot of the file name: "/o/cfg.v2.rai" becomes "/o/cfg.wpb".
    const std::size_t dot = wpb.find(L'.', slash == std::wstring::npos ? 0 : slash + 1);
    if (dot != std::wstring::npos) wpb.erase(dot);
    wpb += L".wpb";
    if (_GenWPBFile(file, wpb, L"0x00000000") != VKT_SUCCESS) return _PostBuildError(out + L"/" + name + L".wpb");
    if (_Dalvex({wpb}) != VKT_SUCCESS) return _PostBuildError(vkt::wformat(L"[%s]: : Dalvex fail.\r\n", name));
    // The caller gets the RAI file, not the WPB file made from it, and only after both packing
    // steps have succeeded.
    packed.push_back(file);
  }
  return VKT_SUCCESS;
}

bool CXSettingItem::_GetNodeInfo(std::wstring& file, std::wstring& data, std::wstring& type,
                                 std::wstring& reason) const {
  // The outputs are emptied first, because the final test tells by an empty text that something
  // was not found.
  file.clear();
  data.clear();
  type.clear();
  std::vector<CXSettingNode*> files;
  if (m_tree) m_tree->GetFileNodes(files);
  // Null when the count is not one as well as when the node is of another class; both end in the
  // same message.
  auto* node = files.size() == 1 ? dynamic_cast<CXSettingFileNode*>(files[0]) : nullptr;
  if (!node) {
    reason = vkt::wformat(L"[%s]: : The setting item needs exactly one file node, it has %d.\r\n", GetName(),
                          static_cast<int>(files.size()));
    return false;
  }
  if (CXSettingFileNode::IsHeaderName(node->GetFileName())) {
    reason = vkt::wformat(L"[%s]: : The setting file %s is a header, not a source.\r\n", GetName(), node->GetFileName());
    return false;
  }
  _VKT_SETTING_FILE_NODEVALUE record{};
  node->GetFullPath(record, true);
  file = plat::fromField(record.fullPath, 512);
  // Fallback for a node that gives no full path: its relative path is put on the base folder, and
  // the file name is then replaced by its WPB form. Without a slash, npos + 1 wraps to 0 and the
  // folder part is empty.
  std::wstring relative;
  node->GetRelativePath(relative);
  std::wstring absolute;
  if (file.empty() && GetParentContext() &&
      commMakeAbsolutePathW(plat::fromField(GetParentContext()->baseFolder, 1024), relative, absolute, 1024)) {
    const std::size_t slash = absolute.rfind(L'/');
    file = absolute.substr(0, slash + 1) + CXSettingFileNode::WpbFileName(node->GetFileName());
  }
  const ISettingLookup* global = XSettingLookup();
  std::vector<CXSettingNode*> initializers;
  for (std::size_t i = 0; i < node->GetChildCount(); ++i)
    if (node->GetChild(i)->GetType() == VKT_SETTING_NODE_INITIALIZER) initializers.push_back(node->GetChild(i));
  for (CXSettingNode* initializer : initializers) {
    const std::wstring typeName = initializer->GetText(CXSettingNode::Text::kType);
    CXSettingNode* typeNode = global ? global->GetDataTypeNode(typeName) : nullptr;
    // A type the global category does not know is passed over like a basic one. Each match
    // overwrites the one before, so with two suitable initializers the generator writes the
    // second.
    if (!typeNode || typeNode->GetType() == VKT_SETTING_NODE_BASICTYPE) continue;
    data = initializer->GetText(CXSettingNode::Text::kName);
    type = typeName;
  }
  // Both texts are needed: the generator includes or compiles the file and writes the variable.
  if (file.empty() || data.empty()) {
    reason = vkt::wformat(L"[%s]: : The setting file %s holds no initializer of a declared type.\r\n", GetName(),
                          node->GetFileName());
    return false;
  }
  return true;
}

VKT_RESULT CXSettingItem::_GenSettingBin(_VKT_BUILD_CONTEXT* context) {
  // Fills the generator template, writes it to a private folder and has it compiled and run.
  // Failures post the exact reason here, and GenWPB adds its general line to it.
  const std::wstring name = GetName();
  std::string text;
  if (!commReadTemplateHeaderW(commGetTemplateDirW() + L"/setting_genbin_data_C.tmp", text)) {
    _PostBuildError(vkt::wformat(L": %s Read Template file fail!\r\n", name));
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::wstring file, data, type, reason;
  if (!_GetNodeInfo(file, data, type, reason)) {
    _PostBuildError(reason);
    return VKT_ERR_UNSUCCESSFUL;
  }
  // The names reach the C text only as identifiers.
  if (!XIsCIdentifier(data) || !XIsCIdentifier(type)) {
    _PostBuildError(vkt::wformat(L"[%s]: : Invalid variable %s %s.\r\n", name, type, data));
    return VKT_ERR_UNSUCCESSFUL;
  }
  // The settings source is included by its path; a path that an #include
  // line cannot name goes to the compiler instead, and the template's line
  // of it is left out.
  if (commFitIncludeLines({file}))
    replaceFirst(text, "####VKT_SOURCE_FILE####", plat::toUtf8(file));
  else
    dropLineOf(text, "####VKT_SOURCE_FILE####");
  replaceFirst(text, "####VKT_SOURCE_DATA####", plat::toUtf8(data));
  // The type's placeholder occurs twice in the template and replaceFirst takes one occurrence per
  // call, hence the same call again.
  replaceFirst(text, "####VKT_TYPE_DATA####", plat::toUtf8(type));
  replaceFirst(text, "####VKT_TYPE_DATA####", plat::toUtf8(type));

  // Made only after the names have been checked, so a refused item leaves no folder behind.
  const std::wstring work = makeWorkFolder();
  if (work.empty() || !plat::writeFileAtomic(work + L"/GenSettingBin.c", text)) {
    _PostBuildError(vkt::wformat(L": %s Write GenSettingBin.c failed.\r\n", name));
    return VKT_ERR_UNSUCCESSFUL;
  }
  const std::wstring out = context ? plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512)) : L"";
  // The folder has to exist before the generator runs, since the program is given just the path of
  // the file to write.
  commCreateDirectoryW(out + L"/RAI/");
  // _GenRAIFile builds the same path on its own to read the binary back; both places must change
  // together.
  const std::wstring binary = out + L"/RAI/" + name;
  if (_CompilerGenSettingBin(work, work + L"/GenSettingBin.c", file, binary) != VKT_SUCCESS) {
    VKT_LOG(VKT_LOG_DEBUG, kGenWPB, L"The generator's folder %ws is kept.", work);
    return VKT_ERR_UNSUCCESSFUL;
  }
  plat::removeTree(work);
  // Only the WPB-form source is deleted (a header keeps its one name).
  plat::removeFile(file);
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_BuildPathFiles(const std::vector<std::wstring>& files, const std::wstring& folder) {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  // An item with a delta file takes the listed files from the delta folder, another one from the
  // base folder.
  const std::wstring base =
      context ? plat::fromField(HasDeltaFile() ? context->deltaFolder : context->baseFolder, 1024) : L"";
  for (const std::wstring& listed : files) {
    std::wstring absolute;
    const bool made = commMakeAbsolutePathW(base, listed, absolute, 1024);
    if (!made || !plat::isRegularFile(absolute)) {
      // The include copies are removed here because the caller returns at once on a failure,
      // before its own cleanup is set up.
      plat::removeTree(folder);
      _PostBuildError(vkt::wformat(L": %s Can not %s file!\r\n", GetName(), made ? absolute : listed));
      return VKT_ERR_UNSUCCESSFUL;
    }
    // The copies lie flat in the include folder, so only the last part of the path is kept:
    // "inc\a.h" is stored as "a.h".
    const std::wstring stored = plat::toStoredSeparators(listed);
    const std::size_t slash = stored.rfind(L'\\');
    plat::copyFile(absolute, folder + L"/" + (slash == std::wstring::npos ? stored : stored.substr(slash + 1)), true);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_CompilerGenSettingBin(const std::wstring& work, const std::wstring& source,
                                                 const std::wstring& settings, const std::wstring& binary) {
  const std::wstring name = GetName();
  std::wstring include;
  // In TW3 mode the headers come from the program's own include folder. It is shared and must
  // outlive the run; the other mode fills a folder inside the work folder that can be thrown away.
  if (CXSolution::IsTW3Mode()) {
    include = programFile(L"include");
  } else {
    include = work + L"/wpb_include";
    plat::createDirectory(include);
    std::vector<std::wstring> files;
    if (m_category) m_category->GetFileNameList(files);
    if (_BuildPathFiles(files, include) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  }
  // The compiler comes from the settings; an empty entry and "gcc.exe" both mean the gcc found by
  // the shell.
  std::wstring compiler = iniValue(L"TOOL", L"CL");
  if (compiler.empty() || compiler == L"gcc.exe") compiler = L"gcc";

  // One quoted argument each: option names come from the project file.
  std::vector<std::wstring> arguments = {compiler};
  for (const std::wstring& flag : commTargetCFlags()) arguments.push_back(flag);
  // A settings source that the generator's text cannot include comes
  // before that text as an argument, after <stdio.h>.
  if (!commFitIncludeLines({settings}))
    for (const std::wstring& argument : commIncludeArguments({L"stdio.h", settings})) arguments.push_back(argument);
  arguments.push_back(source);
  arguments.push_back(L"-D_WIN32");
  std::vector<std::wstring> options;
  if (auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject())) global->GetCompileOptionList(options);
  for (const std::wstring& option : options) arguments.push_back(L"-D" + option);
  arguments.push_back(L"-D__SDK_SIMULATION__");
  arguments.push_back(L"-I" + include);
  arguments.push_back(L"-o");
  // A relative name: the script runs with the work folder as its current folder, so the program
  // lands there and is looked for there below.
  arguments.push_back(L"SettingGen.exe");
  std::wstring script;
  // Quoted one by one and joined with blanks, so a path with a blank or an option with shell
  // characters stays one argument.
  for (const std::wstring& argument : arguments) script += (script.empty() ? L"" : L" ") + commShellQuote(argument);
  script += L"\n";

  // The returns from here on go through this helper, which removes the include copies and passes
  // the result along. The TW3 folder is left alone because it is not a copy.
  auto done = [&](VKT_RESULT result) {
    if (!CXSolution::IsTW3Mode()) plat::removeTree(include);
    return result;
  };
  const std::wstring scriptFile = work + L"/GenSettingBin.sh";
  if (!plat::writeFileAtomic(scriptFile, plat::toUtf8(script))) {
    _PostBuildError(vkt::wformat(L": %s Write GenSettingBin.bat failed.\r\n", name));
    return done(VKT_ERR_UNSUCCESSFUL);
  }
  CommProcessOptions inWork;
  inWork.workingFolder = work;
  commPrepareTargetRunner();
  if (commExecuteExternalProcess({L"/bin/sh", scriptFile}, true, VKT_WAIT_INFINITE, false, inWork) ==
      VKT_ERR_UNSUCCESSFUL) {
    _PostBuildError(vkt::wformat(L"[%s]: : Execute GenSettingBin.bat fail.\r\n", name));
    return done(VKT_ERR_UNSUCCESSFUL);
  }
  const std::wstring generator = work + L"/SettingGen.exe";
  // The result of the process alone does not prove that a program was written, so the file itself
  // is looked for before it is run.
  if (!plat::isRegularFile(generator)) {
    _PostBuildError(vkt::wformat(L"[%s]: : %s doesn't exist.\r\n", name, generator));
    return done(VKT_ERR_UNSUCCESSFUL);
  }
  // The target command may put a runner in front of the program; the binary's path is its last
  // argument. Whether the file was really written shows when _GenRAIFile reads it.
  std::vector<std::wstring> run = commTargetCommand(generator);
  run.push_back(binary);
  if (commExecuteExternalProcess(run, true, VKT_WAIT_INFINITE, false, inWork) == VKT_ERR_UNSUCCESSFUL) {
    _PostBuildError(vkt::wformat(L"[%s]: : execute %s fail!\r\n", name, L"SettingGen.exe"));
    return done(VKT_ERR_UNSUCCESSFUL);
  }
  return done(VKT_SUCCESS);
}

// ----- RAI blocks and packing ---------------------------------------------------------------------

long CXSettingItem::_GetRAIBlockSize() {
  const std::int64_t size = commLeadingDecimalW(iniValue(L"RAI", L"SIZE"));
  // Missing, zero and negative sizes give 10,240. The upper limit makes the value fit a 32-bit
  // long; sizes above 65,535 are returned as they are and refused by _GenRAIFile.
  return size > 0 ? static_cast<long>(std::min<std::int64_t>(size, 0x7FFFFFFF)) : kDefaultBlockSize;
}

VKT_RESULT CXSettingItem::_GenRAIFile(_VKT_BUILD_CONTEXT* context, std::vector<std::wstring>& list) {
  const std::wstring name = GetName();
  const std::wstring out = context ? plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512)) : L"";
  const std::wstring binaryFile = out + L"/RAI/" + name;
  // The generator must have written the binary, even when nothing is packed.
  std::string binary;
  if (!plat::readFile(binaryFile, binary))
    return _PostBuildError(vkt::wformat(L"[%s]: : Open setting binary file %s fail.\r\n", name, binaryFile));
  // An item without ranges has no ids to give its blocks, so it ends here successfully with
  // nothing added to the list.
  if (m_ranges.empty()) return VKT_SUCCESS;

  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  std::int32_t firstSize = 0;
  for (std::size_t n = 0; n < m_ranges.size(); ++n) {
    const std::uint32_t start = rangeValue(m_ranges[n].first);
    const std::uint32_t end = rangeValue(m_ranges[n].second);
    // The distance between both ends, one less than the number of ids: 0x10 to 0x1F gives 15 for
    // 16 ids. As a signed number it turns negative for a span of 2^31 or more, which is refused
    // too.
    const auto size = static_cast<std::int32_t>(end - start);
    bool overlaps = false;
    // Both ends belong to the range. 0x10-0x1F and 0x1F-0x2E share an id and are refused, while
    // 0x20-0x2F may follow 0x10-0x1F.
    for (const auto& [otherStart, otherEnd] : ranges) overlaps = overlaps || (start <= otherEnd && otherStart <= end);
    // The first range sets the size for the others. They must be equal because each range receives
    // the same blocks, and the check for enough ids below looks at this one size.
    if (n == 0) firstSize = size;
    if (size < 0 || size != firstSize || end < start || overlaps)
      return _PostBuildError(
          vkt::wformat(L"[%s]: : Invalid range: %s - %s.\r\n", name, m_ranges[n].first, m_ranges[n].second));
    ranges.emplace_back(start, end);
  }
  const long block = _GetRAIBlockSize();
  // The record's length field holds 16 bits.
  if (block > kMaxBlockSize)
    return _PostBuildError(vkt::wformat(L"[%s]: : RAI block size %d is above 65535.\r\n", name, static_cast<int>(block)));
  // Rounds up, so a rest gets a block of its own: 25,000 bytes at 10,240 give 35,239 / 10,240 = 3
  // blocks. An empty binary gives 0.
  const std::size_t blocks = (binary.size() + static_cast<std::size_t>(block) - 1) / static_cast<std::size_t>(block);
  // The distance plus one is the number of ids: a range 0x10-0x12 holds 3 blocks, and a binary
  // that needs 4 is refused before a file is written.
  if (blocks > static_cast<std::size_t>(firstSize) + 1)
    return _PostBuildError(vkt::wformat(L"[%s]: : Not enough RAI block for %d RAI objects. (%s - %s)\r\n", name,
                                        static_cast<int>(blocks), m_ranges[0].first, m_ranges[0].second));
  commCreateDirectoryW(out + L"/RAI/");
  const std::wstring whole = out + L"/" + name + L".rai";
  std::string wholeText;
  // Each range carries the whole binary under its own ids. With ranges from 0x10 and from 0x20,
  // block 1 is written once as 0x11 and once as 0x21. The records go to a file per block, a file
  // per range and one file with everything.
  for (std::size_t n = 0; n < ranges.size(); ++n) {
    std::string rangeText;
    for (std::size_t k = 0; k < blocks; ++k) {
      const std::uint32_t id = ranges[n].first + static_cast<std::uint32_t>(k);
      std::string record;
      // The last block may be shorter, as substr stops at the end: 25,000 bytes give two blocks of
      // 10,240 and one of 4,520.
      appendRecord(record, id, binary.substr(k * static_cast<std::size_t>(block), static_cast<std::size_t>(block)));
      // Named by id alone, which is unique in this run because overlapping ranges were refused
      // above.
      const std::wstring blockFile = out + L"/RAI/" + vkt::wformat(L"0x%08X.rai", id);
      if (!plat::writeFileAtomic(blockFile, record))
        return _PostBuildError(vkt::wformat(L"[%s]: : Create file %s fail.\r\n", name, blockFile));
      rangeText += record;
    }
    const std::wstring rangeFile = out + L"/RAI/" + name + L"_" + std::to_wstring(n) + L".rai";
    if (!plat::writeFileAtomic(rangeFile, rangeText))
      return _PostBuildError(vkt::wformat(L"[%s]: : Create file %s fail.\r\n", name, rangeFile));
    wholeText += rangeText;
  }
  if (!plat::writeFileAtomic(whole, wholeText))
    return _PostBuildError(vkt::wformat(L"[%s]: : Create file %s fail.\r\n", name, whole));
  // Only the file with all ranges is reported, so the caller packs one file however many ranges
  // there are.
  list.push_back(whole);
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_GenWPBFile(const std::wstring& rai, const std::wstring& wpb, const std::wstring& base) {
  const std::vector<std::wstring> argv = {programFile(L"trovik"), L"-b", base, L"-t", L"rai", L"-d", L"3.5.x.x",
                                          rai, wpb};
  // A file from an earlier run must go first; otherwise the check after the run would accept it as
  // the new result.
  plat::removeFile(wpb);
  if (commExecuteOutsideProgram(argv, true, VKT_WAIT_INFINITE, false) == VKT_ERR_UNSUCCESSFUL)
    return VKT_ERR_UNSUCCESSFUL;
  if (!plat::isRegularFile(wpb)) return _PostBuildError(vkt::wformat(L": Generate WPB %s file fail!\r\n", wpb));
  // The file is ready at this point, but a cancel given on this line is still passed on and stops
  // the caller.
  return OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L": Generate WPB %s file.\r\n", wpb), false) ==
                 VKT_ERR_USER_CANCEL
             ? VKT_ERR_USER_CANCEL
             : VKT_SUCCESS;
}

VKT_RESULT CXSettingItem::_Dalvex(const std::vector<std::wstring>& files) {
  std::uint32_t converter = 0;
  // The step is optional: without a readable number other than 0 in the settings it counts as
  // done. The test for an empty list also protects the access to files[0] below.
  if (!commDecToIntW(iniValue(L"CUS_EXTENDED_HEADER", L"CUS_CONVERTER"), converter) || converter == 0 ||
      files.empty())
    return VKT_SUCCESS;
  // The program gets one folder and bare file names, so the folder is taken from the first file
  // and compared with that of each following one.
  const std::size_t slash = files[0].rfind(L'/');
  const std::wstring folder = slash == std::wstring::npos ? std::wstring(L".") : files[0].substr(0, slash);
  std::vector<std::wstring> argv = {programFile(L"Dalvex"), L"-w", folder};
  for (const std::wstring& file : files) {
    const std::size_t cut = file.rfind(L'/');
    if ((cut == std::wstring::npos ? std::wstring(L".") : file.substr(0, cut)) != folder) {
      _PostBuildError(L": WPB must in the same folder.\r\n");
      break;
    }
    argv.push_back(L"-bnew");
    // For a name without a slash npos + 1 wraps to 0, and the whole text is used.
    argv.push_back(file.substr(cut + 1));
  }
  argv.push_back(L"-o");
  argv.push_back(folder);
  argv.push_back(L"-s");
  argv.push_back(L"1");
  if (commExecuteOutsideProgram(argv, true, VKT_WAIT_INFINITE, false) == VKT_ERR_UNSUCCESSFUL) {
    _PostBuildError(L": Dalvex.exe fail!\r\n");
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}
