// CXThirdItem: the item file, the commands and the .3rd build.
#include "model/font/xthirditem.h"

#include <cstdlib>
#include <cstring>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/comm_compile.h"
#include "model/core/xcontext_folder.h"
#include "model/core/xml_holders.h"
#include "model/font/engine_record_io.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr const wchar_t* kThirdItemLabel = L"Third Party";
// Characters kept of an option text in a get-data reply (NUL-terminated).
constexpr std::size_t kOptionUnits = 1023;
// The longest values the item file holds: the ID (the node's display name),
// the description, a source file name and an option.
constexpr std::size_t kIdUnits = 255;
// One less than the 1024-character description field of the command record, which leaves room for
// the closing NUL. kIdUnits stands in the same relation to the 256-character id field.
constexpr std::size_t kDescriptionUnits = 1023;
// Serves source names and options alike, in Load and in BuildFileText, so a value that Load
// accepted is written back uncut.
constexpr std::size_t kSourceUnits = 4095;

// The bound N is deduced from the array type, so it follows the record if a field changes size. A
// plain pointer does not match this template.
template <std::size_t N>
std::wstring thirdItemField(const WCHAR (&f)[N]) {
  return plat::fromField(f, N);
}

}  // namespace

// Turns a full path into the name kept in the item file, the part below the last "3rd" folder:
// "D:\p\3rd\lib\a.bin" gives "lib\a.bin". A path without such a folder gives an empty name.
std::wstring XThirdFileOf(std::wstring_view path) {
  std::size_t best = std::wstring_view::npos;
  for (std::wstring_view marker : {std::wstring_view(L"\\3rd\\"), std::wstring_view(L"/3rd/")}) {
    const std::size_t at = path.rfind(marker);
    // The later of the two markers wins, so mixed separators still yield the innermost "3rd"
    // folder. A marker at position 0 does not count: some folder must come before it.
    if (at != std::wstring_view::npos && at > 0 && (best == std::wstring_view::npos || at > best)) best = at;
  }
  if (best == std::wstring_view::npos) return {};
  // Both markers are 5 characters long, so this skips the folder name together with its two
  // separators.
  std::wstring file(path.substr(best + 5));
  // Names are stored with backslashes; code that opens a file converts them with
  // toNativeSeparators first.
  for (wchar_t& c : file)
    if (c == L'/') c = L'\\';
  return file;
}

CXThirdItem::CXThirdItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXItemListItem(VKT_CATE_3RD, fullName, parentContext) {}

// ----- file ------------------------------------------------------------------------------------------

VKT_RESULT CXThirdItem::Load(const std::wstring& file) {
  // A value longer than the field the file is written with is refused by
  // name, never cut by the next save.
  std::wstring tooLong;
  // This and its two neighbours carry the reason of a failure out of the callback, so that the
  // message is posted after _LoadBaseDocument has returned.
  std::wstring lacking;  // what the file lacks, for its failure line
  std::wstring leaves;   // a source that would be read from outside its folder
  const VKT_RESULT result = _LoadBaseDocument(file, L"CXThirdItem::Load", [&](XmlDoc* doc) {
    // Checked before any source is taken over, so a file with a source outside its folder adds
    // nothing to m_sources.
    leaves = _LeavingRecordValue(reinterpret_cast<XmlNode*>(doc), file,
                                 {{L"/x3rd/xdata/source_list/source/@file", XPathPart::kBelow}});
    if (!leaves.empty()) return VKT_ERR_UNSUCCESSFUL;
    XmlNodeList* list = nullptr;
    long count = 0;
    bool ok =
        XmlDom_selectNodesQuiet(reinterpret_cast<XmlNode*>(doc), L"/x3rd/xdata/source_list/source", &list, &count);
    // The loop ends at the first source that is refused. Each node is released at the foot of the
    // round, on the failure path too, so no early exit may be put in between.
    for (long i = 0; ok && i < count; ++i) {
      XmlNode* node = nullptr;
      std::wstring name;
      if (!XmlDom_getListItem(list, i, &node) || !node || !XmlDom_getAttribute(node, L"file", name) ||
          !_FitsField(name, kSourceUnits, L"source file", tooLong)) {
        // A name that is too long already has its own message; the missing attribute is looked for
        // only when that is not the cause.
        if (node && tooLong.empty()) lacking = XLacksAttribute(node, L"source", {L"file"});
        ok = false;
      } else {
        auto source = std::make_unique<CXResRecord>();
        source->SetAttribute(Side::Base, L"file", name);
        XmlNode* options = nullptr;
        // The element is optional. A source without it has no conditions, and IsSourceSelected
        // then takes it in every build.
        if (XmlDom_findChildByName(node, L"compile_option", &options) && options) {
          XmlNodeList* children = nullptr;
          long childCount = 0;
          if (XmlDom_getChildNodes(options, &children, &childCount)) {
            for (long k = 0; k < childCount; ++k) {
              XmlNode* child = nullptr;
              std::wstring tag, text;
              // Child nodes can also be white space or comments, hence the test of the tag. An
              // empty option is dropped, since it would otherwise count as a condition and make an
              // unconditional source depend on it.
              if (XmlDom_getListItem(children, k, &child) && child && XmlDom_getNodeName(child, tag) &&
                  tag == L"option" && XmlDom_getText(child, text) && !text.empty()) {
                if (_FitsField(text, kSourceUnits, L"option", tooLong))
                  source->AddCompileOption(Side::Base, text);
                else
                  ok = false;
              }
              XmlDom_releaseNode(&child);
            }
          }
          XmlDom_releaseList(&children);
        }
        XmlDom_releaseNode(&options);
        m_sources.push_back(std::move(source));
      }
      XmlDom_releaseNode(&node);
    }
    XmlDom_releaseList(&list);
    if (ok) {
      std::wstring id, description;
      XmlNode* idNode = nullptr;
      // The id element must be present, so its node is looked up separately from its text. The
      // description may be missing: the result of reading it is not tested.
      if (!XmlDom_selectNode(reinterpret_cast<XmlNode*>(doc), L"/x3rd/xdata/id", &idNode) || !idNode) {
        lacking = L"It has no <id>.";
        ok = false;
      }
      XmlDom_releaseNode(&idNode);
      XmlDom_getNodeText(reinterpret_cast<XmlNode*>(doc), L"/x3rd/xdata/id", id);
      XmlDom_getNodeText(reinterpret_cast<XmlNode*>(doc), L"/x3rd/xdata/description", description);
      ok = ok && _FitsField(id, kIdUnits, L"id", tooLong) &&
           _FitsField(description, kDescriptionUnits, L"description", tooLong);
      // Name and description are set only after both have passed the length check, so a refused
      // file changes neither.
      if (ok) {
        SetDisplayName(id);
        m_description = description;
      }
    }
    return ok ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  });
  // A source outside its folder is reported first, then a value that is too long, then a missing
  // part. Cancel is returned here only when the user answers a message with it.
  if (!leaves.empty()) return _PostItemLoadError(leaves, false) ? VKT_ERR_UNSUCCESSFUL : VKT_ERR_USER_CANCEL;
  if (!tooLong.empty() &&
      !_PostItemLoadError(vkt::wformat(L"[Error]: Load item file %s fail: %s.\r\n", file, tooLong), false))
    return VKT_ERR_USER_CANCEL;
  if (result == VKT_ERR_UNSUCCESSFUL && !lacking.empty()) return _ItemFileFault(file, lacking);
  return result;
}

// Produces the layout that Load reads: the element names and their nesting must stay the same in
// both.
std::string CXThirdItem::BuildFileText() const {
  std::string text = "<x3rd>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n";
  text += "\t\t<id>" + ToModelText(plat::cutUtf16(GetDisplayName(), kDescriptionUnits)) + "</id>\r\n";
  text += "\t\t<description>" + ToModelText(plat::cutUtf16(m_description, kDescriptionUnits)) + "</description>\r\n";
  text += "\t\t<source_list>\r\n";
  for (const auto& source : m_sources) {
    std::wstring file;
    source->GetAttribute(Side::Base, L"file", file);
    text += "\t\t\t<source file=\"" + ToModelAttribute(plat::cutUtf16(file, kSourceUnits)) + "\">\r\n";
    // Written even without options; Load reads the empty element as a source with no conditions.
    text += "\t\t\t\t<compile_option>\r\n";
    std::vector<std::wstring> options;
    // Only the base side goes into this file. Options on the delta side count in IsSourceSelected
    // but are not saved here.
    source->GetCompileOptionList(Side::Base, options);
    for (const std::wstring& option : options)
      text += "\t\t\t\t\t<option>" + ToModelText(plat::cutUtf16(option, kSourceUnits)) + "</option>\r\n";
    text += "\t\t\t\t</compile_option>\r\n";
    text += "\t\t\t</source>\r\n";
  }
  text += "\t\t</source_list>\r\n\t</xdata>\r\n</x3rd>";
  return text;
}

VKT_RESULT CXThirdItem::Save(const wchar_t* file) {
  // A given path becomes the item's base file from now on; null or an empty string saves to the
  // present one.
  if (file && *file) SetBaseFile(file);
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  if (m_baseFile.empty()) return VKT_ERR_UNSUCCESSFUL;
  commCreateDirectoryW(m_baseFile);
  return _WriteFile(m_baseFile, BuildFileText(), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// The new item starts with exactly one source and no compile options, so it is part of every build
// until options are set. Any options in the record are not read here.
VKT_RESULT CXThirdItem::Create(const std::wstring& file, const void* record) {
  if (!record) return VKT_ERR_UNSUCCESSFUL;
  const auto r = XEngineRecordFrom<_VKT_THIRD_ITEMDATA>(record);
  // 255 is the limit Load sets for the id; a longer one would make the saved file unreadable to
  // Load.
  SetDisplayName(plat::cutUtf16(thirdItemField(r->id), 255));
  auto source = std::make_unique<CXResRecord>();
  source->SetAttribute(Side::Base, L"file", XThirdFileOf(thirdItemField(r->source)));
  m_description = thirdItemField(r->description);
  m_sources.clear();
  m_sources.push_back(std::move(source));
  return Save(file.c_str());
}

// ----- selection -------------------------------------------------------------------------------------

std::size_t CXThirdItem::GetCompileOptionList(int flag, std::vector<std::wstring>& list) const {
  // Cleared before the flag is tested, so a caller asking with another flag gets an empty list and
  // not its old content. An option that two sources share is listed twice.
  list.clear();
  if (flag != 0) return 0;
  for (const auto& source : m_sources) {
    for (Side mode : {Side::Base, Side::Delta}) {
      std::vector<std::wstring> options;
      source->GetCompileOptionList(mode, options);
      list.insert(list.end(), options.begin(), options.end());
    }
  }
  return list.size();
}

// A source without conditions is selected without asking commCheckCompileOptions. Base and delta
// conditions are judged together.
bool CXThirdItem::IsSourceSelected(const CXResRecord& source) {
  std::vector<std::wstring> conditions;
  source.GetCompileOptionList(Side::Both, conditions);
  return conditions.empty() || commCheckCompileOptions(conditions);
}

// One selected source is enough. An item without sources counts as included and keeps its place in
// the header and the offset table; an item drops out only when it has sources and none is
// selected.
bool CXThirdItem::IsIncluded() const {
  if (m_sources.empty()) return true;
  for (const auto& source : m_sources)
    if (IsSourceSelected(*source)) return true;
  return false;
}

// ----- folders ---------------------------------------------------------------------------------------

void CXThirdItem::ListNamedFiles(bool base, bool, std::vector<XNamedFile>& out) {
  for (Side kind : {Side::Base, Side::Active}) {
    std::wstring folder;
    // Nothing is listed unless base files are asked for. A side whose folder cannot be worked out
    // is passed over, and the other side is still listed.
    if (!base || !ThirdFolder(kind, folder)) continue;
    for (const auto& source : m_sources) {
      std::wstring file;
      source->GetAttribute(Side::Base, L"file", file);
      out.push_back({{}, folder + L"/" + plat::toNativeSeparators(file)});
    }
  }
}

// The sources lie in the global project's folder, not in that of the project owning the item.
// False when there is no global project or no parent context, so callers must not use `folder`
// then.
bool CXThirdItem::ThirdFolder(Side kind, std::wstring& folder) const {
  CXResBase* global = CXSolution::GetProject(nullptr);
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!global || !context) return false;
  const std::wstring base = plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024));
  return commMakeAbsolutePathW(base, global->GetRelativeFolder(kind) + L"\\3rd", folder, kCommPathChars);
}

// Built from GetName, not from the display name. The category opens the same path when it joins
// the files, so two items of one name would overwrite each other's output.
std::wstring CXThirdItem::CusFile(const _VKT_BUILD_CONTEXT* context) const {
  return XContextFolder(context->projectCusFolder) + L"/" + GetName() + L".3rd";
}

// ----- build -----------------------------------------------------------------------------------------

VKT_RESULT CXThirdItem::_FailBuild(const std::wstring& text) {
  return _BuildError(L"CXThirdItem", text);
}

VKT_RESULT CXThirdItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring output = CusFile(context);
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, output, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  // Existence is checked where the data is read: the customize folder of the
  // global project when it has one, else its base folder.
  std::wstring folder;
  if (!ThirdFolder(Side::Active, folder)) return VKT_ERR_UNSUCCESSFUL;
  // The item file itself is checked along with the sources. The loop below adds every source, also
  // those the compile options leave out, so an unselected source that is missing fails the build
  // too.
  std::vector<std::wstring> files{GetFilePath(Side::Active)};
  for (const auto& source : m_sources) {
    std::wstring file;
    source->GetAttribute(Side::Base, L"file", file);
    files.push_back(plat::resolvePath(folder + L"/" + plat::toNativeSeparators(file)));
  }
  std::wstring missing;
  VKT_RESULT result = FileIsExist(files, missing);
  if (result != VKT_SUCCESS)
    result = _FailBuild(vkt::wformat(L"[%s]: [%s] Can't open %s file.\r\n", kThirdItemLabel, GetName(), missing));
  else
    result = _WriteCus(context, output);
  if (VKT_FAILED(result)) {
    if (result == VKT_ERR_UNSUCCESSFUL)
      VKT_LOG(VKT_LOG_DEBUG, L"CXThirdItem::GenCus", L"[%s]: [%s] Link failed.\r\n", kThirdItemLabel, GetName());
    // A .3rd file left from an earlier build must not stay behind after a failure, or it could
    // later be taken for the result of this one.
    plat::removeFile(plat::resolvePath(output));
  }
  return result;
}

VKT_RESULT CXThirdItem::_WriteCus(_VKT_BUILD_CONTEXT*, const std::wstring& output) {
  std::wstring folder;
  if (!ThirdFolder(Side::Active, folder)) return VKT_ERR_UNSUCCESSFUL;
  // The bytes are made on every build: the compile options that choose the
  // sources may have changed with no file touched.
  std::string data;
  for (const auto& source : m_sources) {
    // Selected sources are joined in list order. If none is selected the data is empty, and an
    // empty .3rd file is the result.
    if (!IsSourceSelected(*source)) continue;
    std::wstring file;
    source->GetAttribute(Side::Base, L"file", file);
    const std::wstring path = plat::resolvePath(folder + L"/" + plat::toNativeSeparators(file));
    if (!plat::fileSize(path)) return VKT_ERR_UNSUCCESSFUL;
    std::string bytes;
    if (!plat::readFile(path, bytes))
      return _FailBuild(vkt::wformat(L"[%s][%s] Cannot read %s\r\n", kThirdItemLabel, GetName(), path));
    data += bytes;
  }
  std::int32_t alignment = 4;
  // Only a positive size replaces the default of 4, which also keeps the remainder below from
  // dividing by zero.
  if (auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr)); global && global->GetCUSAlignmentSize() > 0)
    alignment = global->GetCUSAlignmentSize();
  // With alignment 4, 10 bytes leave a rest of 2 and get two 0xFF bytes, making 12. A length of 12
  // leaves 0 and is not padded. As each item's length is a multiple of the alignment, the offsets
  // the category adds up grow in the same steps.
  if (const std::size_t rest = data.size() % static_cast<std::size_t>(alignment); rest != 0)
    data.append(static_cast<std::size_t>(alignment) - rest, '\xFF');

  const std::wstring target = plat::resolvePath(output);
  std::string old;
  // An unchanged result leaves the file and its time stamp alone and posts no "Generate file"
  // line.
  if (plat::isRegularFile(target) && plat::readFile(target, old) && old == data) return VKT_SUCCESS;
  commCreateDirectoryW(output);
  if (!plat::writeFileAtomic(output, data))
    return _FailBuild(vkt::wformat(L"[%s][%s] Cannot create %s\r\n", kThirdItemLabel, GetName(), output));
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO,
                    vkt::wformat(L"[%s]:  Generate file %s\r\n", GetName(), output), false) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return VKT_SUCCESS;
}

VKT_RESULT CXThirdItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (context) plat::removeFile(plat::resolvePath(CusFile(context)));
  return VKT_SUCCESS;
}

// Refused without a message; the category's ExportBase is the one that tells the user.
VKT_RESULT CXThirdItem::ExportBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXThirdItem::_SaveActive(const std::wstring&, const std::wstring&) { return VKT_SUCCESS; }

// ----- commands --------------------------------------------------------------------------------------

XNodeCommands<CXThirdItem> CXThirdItem::Commands() {
  using C = CXThirdItem;
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_THIRDITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_THIRDITEM_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_THIRDITEM_GET_DATA), XChange::kNothing, &XForwardCommand<C, &C::_getDataCMD>},
      // The item's source, description and compile options: its base file
      // holds them, written by the item's save.
      {VKT_CMD_CODE(VKT_CMD_THIRDITEM_SET_DATA), XChange::kBaseOnly, &XForwardCommand<C, &C::_setDataCMD>,
       L"change the item's source, description or compile options"},
      {VKT_CMD_CODE(VKT_CMD_THIRDITEM_SAVE), XChange::kSave, &XForwardCommand<C, &C::_SaveCMD>},
      {VKT_CMD_CODE(VKT_CMD_THIRDITEM_FILE), XChange::kNothing, &XForwardCommand<C, &C::_getFilePathCMD>},
  };
  return kRows;
}

VKT_RESULT CXThirdItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXThirdItem::_ExcueteCMD");
}
std::optional<XCommandInfo> CXThirdItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListItem>(*this, op);
}
std::vector<std::uint32_t> CXThirdItem::CommandOps() const { return XCommandOps<CXItemListItem>(*this); }

VKT_RESULT CXThirdItem::_getDataCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return XReplyEngineRecord<_VKT_THIRD_ITEMDATA>(reply, replySize, [&](_VKT_THIRD_ITEMDATA& r) {
    std::wstring folder;
    // Replies with the base folder, whereas the build reads from the active one.
    if (!ThirdFolder(Side::Base, folder)) return false;
    plat::copyToField(r.id, 256, GetDisplayName());
    plat::copyToField(r.description, 1024, m_description);
    // An item without sources answers its id and description only.
    if (!m_sources.empty()) {
      const CXResRecord& first = *m_sources.front();
      std::wstring file;
      first.GetAttribute(Side::Base, L"file", file);
      // The full path goes out, and _setDataCMD cuts it back with XThirdFileOf, so a record that
      // is read and sent back keeps the same stored name.
      plat::copyToField(r.source, 512, folder + L"/" + plat::toNativeSeparators(file));
      std::vector<std::wstring> options;
      first.GetCompileOptionList(Side::Base, options);
      // The block belongs to the receiver, which frees it with free().
      auto* block = options.empty() ? nullptr
                                    : static_cast<WCHAR(*)[1024]>(std::calloc(options.size(), sizeof(WCHAR[1024])));
      // If there are no options or the allocation fails, block is null and the count is 0, so the
      // receiver never gets a count without a block.
      const std::uint32_t count = block ? static_cast<std::uint32_t>(options.size()) : 0;
      for (std::uint32_t i = 0; i < count; ++i) plat::copyToField(block[i], kOptionUnits + 1, options[i]);
      r.options = block;
      r.optionCount = count;
    }
    return true;
  });
}

VKT_RESULT CXThirdItem::_setDataCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  // The id in the record is not used, so this command cannot rename the item. Changes stay in
  // memory until the item is saved.
  const auto r = XEngineRecordFrom<_VKT_THIRD_ITEMDATA>(request->args);
  // The options block stays the sender's; only the first source changes.
  if (m_sources.empty()) return VKT_SUCCESS;
  CXResRecord& first = *m_sources.front();
  first.SetAttribute(Side::Base, L"file", XThirdFileOf(thirdItemField(r->source)));
  m_description = thirdItemField(r->description);
  // The sent list replaces the old one. Sending no options therefore makes the source
  // unconditional.
  first.ClearCompileOptions(Side::Base);
  const WCHAR(*options)[1024] = r->options;
  // A null block counts as an empty list, whatever optionCount says. Empty entries are skipped, as
  // they are in Load.
  for (std::uint32_t i = 0; options && i < r->optionCount; ++i) {
    const std::wstring option = plat::fromField(options[i], 1024);
    if (!option.empty()) first.AddCompileOption(Side::Base, option);
  }
  return VKT_SUCCESS;
}
