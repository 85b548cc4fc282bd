// CXProject: the project file. The load entry the group uses, the base and
// delta loaders (settings, version, hooks, compile options and the
// categories, each loading its own file) and the two writers, which build
// the whole text and write it only when the bytes differ; a category's line
// written alone where the file holds it, when its file moved.
#include <algorithm>
#include <map>
#include <optional>

#include "libcommon/client_state.h"
#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "libcommon/xmldom_in_place.h"
#include "model/core/xml_holders.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xresbase_identity.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xproject_ahead.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Each version part is cut to this many UTF-16 units before _LoadVersion stores and compares it.
constexpr std::size_t kVersionUnits = 31;

// The text of an element: `fallback` when it is missing, empty when it has
// no text.
std::wstring elementText(XmlNode* doc, const std::wstring& xpath, const std::wstring& fallback = {}) {
  // The presence test keeps a missing element apart from an empty one, which both read as empty
  // text. A file without out_cus_dir gets the fallback, while a file with an empty out_cus_dir
  // keeps the empty value.
  if (!XmlHasNode(doc, xpath)) return fallback;
  std::wstring text;
  XmlDom_getNodeText(doc, xpath, text);
  return text;
}

// Characters above 127 as character references (the files declare ASCII).
std::string asciiText(std::wstring_view text) {
  // Markup characters pass through unchanged, since `<` and `&` are below 128, so the caller has
  // to escape them first. A character of code 233 comes out as `&#233;`.
  std::string out;
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 128) {
      out += static_cast<char>(code);
    } else {
      out += "&#" + std::to_string(code) + ";";
    }
  }
  return out;
}

// Runs `load` on every `category` line of a list in order and releases the
// list; the first answer other than VKT_SUCCESS ends the walk.
template <typename Load>
VKT_RESULT loadEachCategoryLine(XmlNodeList* list, long count, Load load) {
  // The list is taken over: it is released on every path, while the caller's own pointer still
  // holds the old address and must not be used afterwards. The node handed to `load` is released
  // right after the call, so `load` may not keep it. An empty list answers VKT_SUCCESS.
  VKT_RESULT result = VKT_SUCCESS;
  for (long i = 0; i < count && result == VKT_SUCCESS; ++i) {
    XmlNode* node = nullptr;
    if (!XmlDom_getListItem(list, i, &node)) {
      result = VKT_ERR_UNSUCCESSFUL;
      break;
    }
    result = load(node, static_cast<std::size_t>(i));
    XmlDom_releaseNode(&node);
  }
  XmlDom_releaseList(&list);
  return result;
}

std::string loadValueText(std::wstring_view text) { return CXResBase::ToModelText(text); }

std::string loadAttributeText(std::wstring_view text) { return CXResBase::ToModelAttribute(text); }

// The order matters: escaping comes first and the character references second. The other way
// round, the ampersand of `&#233;` would itself be escaped and the option would read back as the
// literal reference.
std::string optionText(std::wstring_view text) {
  std::wstring escaped;
  XmlDom_escapeW(escaped, text, 1);
  return asciiText(escaped);
}

// `value` is inserted as it stands, so it must already be escaped. An empty value still writes the
// element, which elementText reads back as empty text instead of its fallback.
std::string leaf(const char* tabs, const char* name, const std::string& value) {
  return std::string(tabs) + "<" + name + ">" + value + "</" + name + ">\r\n";
}

}  // namespace

// ----- load entry -------------------------------------------------------------------------------

VKT_RESULT CXProject::reportLoad(const std::wstring& text, VKT_RESULT failure) {
  // `failure` is the answer for every case but a cancel. Callers that may go on after the message
  // pass VKT_SUCCESS, so that any other answer can only mean the user cancelled.
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, 16383), false) == VKT_ERR_USER_CANCEL
             ? VKT_ERR_USER_CANCEL
             : failure;
}

// The ini values are read before Load because loadBaseCategory looks at m_settingsEnabled while it
// walks the category lines. Every failing load, a cancel included, is answered as
// VKT_ERR_UNSUCCESSFUL, and the post-load step and hook run after a successful load only.
VKT_RESULT CXProject::LoadProject(const std::wstring& file) {
  SetContextFile(file);
  std::wstring value;
  m_imageExt = VKT_SUCCEEDED(ReadIniValue(nullptr, L"RESOURCE", L"IMAGE_EXT", value)) ? value : std::wstring();
  m_melodyExt = VKT_SUCCEEDED(ReadIniValue(nullptr, L"RESOURCE", L"MELODY_EXT", value)) ? value : std::wstring();
  // Only the exact text "0" switches the setting category off. A missing entry or any other value
  // leaves the flag as it was.
  if (VKT_SUCCEEDED(ReadIniValue(nullptr, L"SETTING", L"ENABLE", value)) && value == L"0") m_settingsEnabled = false;
  // A project that fails to load takes back the files its loaders wrote.
  plat::CreationJournal created;
  if (VKT_FAILED(Load(file))) {
    created.takeBack();
    return VKT_ERR_UNSUCCESSFUL;
  }
  _PostLoad();
  RunPostloadHook();
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::Load(const std::wstring& file) {
  // The full name is derived from the file name only when none was set before. The title stops at
  // the first dot, not the last: `C:\prj\MAIN.V2.xml` gives the title `MAIN` and the full name
  // `\MAIN`. A path without a separator gives an empty title and so the name `\`. The child
  // categories' full names are built on this one, so it has to be there before they load.
  if (m_fullName.empty()) {
    const std::size_t sep = file.find_last_of(L"\\/");
    std::wstring title = sep == std::wstring::npos ? std::wstring() : file.substr(sep + 1);
    const std::size_t dot = title.find(L'.');
    if (dot != std::wstring::npos) title.resize(dot);
    m_fullName = plat::cutUtf16(L"\\" + title, 259);
  }
  const VKT_RESULT result = CXResBase::Load(file);
  // The flag is brought up to date after a failed load too; the load's own answer is what the
  // caller gets.
  updateActiveFlag();
  return result;
}

VKT_RESULT CXProject::_PostLoad() { return CXResBase::_PostLoad(); }

// ----- pieces shared by both loaders --------------------------------------------------------------

VKT_RESULT CXProject::_LoadVersion(Side kind, XmlDoc* doc) {
  // All four elements must be there, but only major and minor decide whether the file is accepted;
  // build and reserved are just stored. The comparison is between texts, so "05" does not match
  // "5". The parts are stored before they are judged, so a refused file leaves its values in the
  // fields.
  Version& version = kind == Side::Delta ? m_deltaVersion : m_baseVersion;
  const wchar_t* const names[4] = {L"major", L"minor", L"build", L"reserved"};
  std::wstring* fields[4] = {&version.major, &version.minor, &version.build, &version.reserved};
  for (int i = 0; i < 4; ++i) {
    const std::wstring xpath = std::wstring(L"/xproject/xheader/ver/") + names[i];
    if (!XmlHasNode(doc, xpath)) return VKT_ERR_UNSUCCESSFUL;
    *fields[i] = plat::cutUtf16(elementText(doc, xpath), kVersionUnits);
  }
  const std::wstring program = VKT_PROJECT_FILE_VERSION;
  // The program's version is split at its dots. Were it "5.2.7", `major` would be "5", `first`
  // would be 2, the index after the first dot, and `minor` would be "2", the text up to the next
  // dot.
  const std::wstring major = program.substr(0, program.find(L'.'));
  const std::size_t first = program.find(L'.') + 1;
  const std::wstring minor = program.substr(first, program.find(L'.', first) - first);
  return version.major == major && version.minor == minor ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXProject::loadInDir(XmlDoc* doc) {
  XmlNodeList* list = nullptr;
  long count = 0;
  // When the selection itself fails, m_appendData keeps its former value, because the clearing
  // comes after this return. _LoadDelta relies on knowing this and clears the value itself in that
  // case.
  if (!XmlDom_selectNodesQuiet(doc, L"/xproject/xheader/in_dir", &list, &count)) return VKT_ERR_UNSUCCESSFUL;
  m_appendData.clear();
  for (long i = 0; i < count; ++i) {
    XmlNode* node = nullptr;
    std::wstring type, text;
    // Only entries of the type "theme", in any letter case, with a non-empty text count. With
    // several of them the last one wins. The writer's empty in_dir element therefore reads back as
    // no append data.
    if (XmlDom_getListItem(list, i, &node) && XmlDom_getAttribute(node, L"type", type) &&
        XmlDom_getText(node, text) && !text.empty() && plat::equalsNoCase(type, L"theme"))
      m_appendData = text;
    XmlDom_releaseNode(&node);
  }
  XmlDom_releaseList(&list);
  return VKT_SUCCESS;
}

void CXProject::_LoadCompileOptions(XmlDoc* doc, Side mode) {
  XmlNode* options = nullptr;
  if (XmlDom_selectNode(doc, L"/xproject/xdata/compile_option", &options) && options) {
    // The options are gathered in a local list first, so a section with one bad option adds none
    // of them. The load itself goes on, as this method has no answer to give.
    std::vector<std::wstring> list;
    if (VKT_SUCCEEDED(_LoadCompileOpt(list, options)))
      for (const std::wstring& option : list) m_compileOptions.AddCompileOption(mode, option);
  }
  XmlDom_releaseNode(&options);
}

VKT_RESULT CXProject::_LoadCompileOpt(std::vector<std::wstring>& list, XmlNode* node) {
  XmlNodeList* children = nullptr;
  long count = 0;
  // An element whose children cannot be listed counts as having no options. In the walk below,
  // children of other names, such as white space and comments, are passed over, while an `option`
  // without text fails the whole list.
  if (!XmlDom_getChildNodes(node, &children, &count)) return VKT_SUCCESS;
  VKT_RESULT result = VKT_SUCCESS;
  for (long i = 0; i < count && VKT_SUCCEEDED(result); ++i) {
    XmlNode* child = nullptr;
    std::wstring name;
    if (!XmlDom_getListItem(children, i, &child) || !XmlDom_getNodeName(child, name)) {
      result = VKT_ERR_UNSUCCESSFUL;
    } else if (name == L"option") {
      std::wstring text;
      if (!XmlDom_getText(child, text) || text.empty())
        result = VKT_ERR_UNSUCCESSFUL;
      else
        list.push_back(text);
    }
    XmlDom_releaseNode(&child);
  }
  XmlDom_releaseList(&children);
  return result;
}

// An empty result has two meanings: the project names no setting file, or its path could not be
// resolved. The callers tell them apart by testing `setting` itself. With no setting file the
// compile options of both sides are cleared, so both loaders have to call this before
// _LoadCompileOptions adds the options of the file being read.
std::wstring CXProject::_SettingFileOf(const std::wstring& setting, Side kind) {
  std::wstring absolute;
  if (setting.empty()) {
    clearSettingsFromFile();
    m_compileOptions.ClearCompileOptions(Side::Base);
    m_compileOptions.ClearCompileOptions(Side::Delta);
  } else if (!commMakeAbsolutePathW(GetContextFolder(kind), setting, absolute, kCommPathChars)) {
    absolute.clear();
  }
  return absolute;
}

VKT_RESULT CXProject::_LoadxBaseSection(XmlDoc* doc) {
  m_mresLabels[L""] = _VKT_LAYOUT_PAIR{};
  m_activeMResLabel.clear();
  // The label list the writer writes is read back (entries of other names
  // join the table; the empty-name entry is always there).
  XmlNodeList* list = nullptr;
  long count = 0;
  if (XmlDom_selectNodesQuiet(doc, L"/xproject/xbase/mres_label_list/mres_label", &list, &count)) {
    for (long i = 0; i < count; ++i) {
      XmlNode* node = nullptr;
      std::wstring name, width, height;
      if (XmlDom_getListItem(list, i, &node)) {
        XmlDom_getText(node, name);
        XmlDom_getAttribute(node, L"width", width);
        XmlDom_getAttribute(node, L"height", height);
        _VKT_LAYOUT_PAIR pair{};
        // The fields hold 32 units, and BuildFileText reads them back with the same size; the two
        // have to change together.
        plat::copyToField(pair.width, 32, width);
        plat::copyToField(pair.height, 32, height);
        // Names are cut to 259 units before they serve as the key, so a repeated name, or two
        // names that differ only beyond that length, leave one entry with the later size.
        m_mresLabels[plat::cutUtf16(name, 259)] = pair;
      }
      XmlDom_releaseNode(&node);
    }
    XmlDom_releaseList(&list);
  }
  // The fallbacks apply when the element is missing. An element that is there but empty gives an
  // empty folder text, which the next save writes back as empty.
  m_outCusDir = elementText(doc, L"/xproject/xbase/out_cus_dir", L".\\out_cus");
  m_outDataDir = elementText(doc, L"/xproject/xbase/out_data_dir", L".\\out_data");
  const std::wstring setting = elementText(doc, L"/xproject/xbase/prj_setting");
  const std::wstring file = _SettingFileOf(setting, Side::Base);
  // A setting file that cannot be loaded ends the load only when the client stops on errors.
  // Otherwise the project goes on without it and m_prjSetting still takes the text from the file,
  // so the next save keeps the reference. That text is the one as written, not the resolved path.
  if (!setting.empty() && VKT_FAILED(_LoadxBaseProjectSetting(file)) && Client_isStopOnError())
    return VKT_ERR_UNSUCCESSFUL;
  m_prjSetting = setting;
  m_pavoStudio = elementText(doc, L"/xproject/xbase/pavo_studio");
  return _LoadHookContent(doc, L"//xproject//xbase", Side::Base) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXProject::_LoadxDeltaSection(XmlDoc* doc) {
  // This runs over a base that has already loaded. The two output folders are not read here, so
  // the base project's values stay and are what a save of the customize file writes. The setting
  // file and pavo_studio, in contrast, are replaced, even by an empty text. A setting file that
  // fails to load does not end the load.
  m_activeMResLabel.clear();
  const std::wstring setting = elementText(doc, L"/xproject/xdelta/prj_setting");
  const std::wstring file = _SettingFileOf(setting, Side::Delta);
  if (!setting.empty()) _LoadxDeltaProjectSetting(file);
  m_prjSetting = setting;
  m_pavoStudio = elementText(doc, L"/xproject/xdelta/pavo_studio");
  return _LoadHookContent(doc, L"//xproject//xdelta", Side::Delta) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- base file ------------------------------------------------------------------------------------

VKT_RESULT CXProject::_LoadBase(const std::wstring& file) { return _LoadBaseST(file); }

VKT_RESULT CXProject::_LoadBaseST(const std::wstring& file) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_LoadBaseST", L"Load base %ws", file);
  std::wstring error;
  XmlDoc* doc = XLoadModelFile(file, 1, &error, ReadTexts());
  if (!doc)
    return reportLoad(vkt::wformat(L"[Error] Load project file %s fail!\r\n%s", file, plat::cutUtf16(error, 1023)),
                      VKT_ERR_UNSUCCESSFUL);
  // The guard holds a reference to the pointer because the release call takes its address. It is
  // declared after the null test and covers each return below, so no path has to release the
  // document by hand.
  struct DocGuard {
    XmlDoc*& d;
    ~DocGuard() { XmlDom_releaseDoc(&d); }
  } guard{doc};

  SetBaseFile(file);
  if (VKT_FAILED(_LoadVersion(Side::Base, doc)))
    return reportLoad(L"[Error]: Invalid project version.\r\n", VKT_ERR_UNSUCCESSFUL);
  if (VKT_FAILED(loadInDir(doc))) return VKT_ERR_UNSUCCESSFUL;
  if (_LoadxBaseSection(doc) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;

  _LoadCompileOptions(doc, Side::Base);

  // The hook runs between two steps it depends on or can affect: _LoadxBaseSection has read the
  // hook content by now, and no category file has been read yet.
  RunPreloadHook();
  // The option map is built from the options gathered so far and before the categories load. For a
  // customize project _LoadDelta builds it again once the customize file's own options have been
  // added.
  if (VKT_FAILED(_BuildMapForComiplerOption()) && Client_isStopOnError()) return VKT_ERR_UNSUCCESSFUL;

  XmlNodeList* list = nullptr;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(doc, L"/xproject/xdata/category", &list, &count)) {
    OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, L"[Error]: Get category list fail! Invalid Project file!\r\n",
                  false);
    return VKT_ERR_UNSUCCESSFUL;
  }
  // The kept positions count the category lines of this one file, so entries of an earlier load
  // must go before the walk adds new ones.
  m_keptBase.clear();
  // This object has to outlive the walk, since each call of loadBaseCategory asks it for its
  // line's category. It is destroyed after loadEachCategoryLine has released the list, so its
  // destructor must not touch the list.
  CategoriesAhead ahead(*this, list, count);
  return loadEachCategoryLine(list, count, [this, &ahead](XmlNode* node, std::size_t position) {
    return loadBaseCategory(node, position, ahead);
  });
}

// Turns a category line into two results: `text`, the line's content as written, which is what a
// kept line is saved from, and `file`, the absolute path to load. The line carries no extension,
// so `lang\main` is resolved as `lang\main.xml` against the context folder of the given side. Both
// loaders use it, and a failure here ends their walk whether or not the client stops on errors.
VKT_RESULT CXProject::categoryFileOf(XmlNode* node, const std::wstring& type, Side kind, std::wstring& text,
                                     std::wstring& file) {
  const std::wstring& projectFile = GetFilePath(kind);
  // Element children (markup inside the line) leave no file name either.
  XmlListHolder children;
  long count = 0;
  bool markup = false;
  if (XmlDom_getChildNodes(node, &children.list, &count)) {
    for (long i = 0; i < count && !markup; ++i) {
      XmlNode* child = nullptr;
      std::wstring name;
      if (XmlDom_getListItem(children.list, i, &child) && XmlDom_getNodeName(child, name))
        markup = !name.empty() && name.front() != L'#';
      XmlDom_releaseNode(&child);
    }
  }
  if (markup || !XmlDom_getText(node, text) || text.empty())
    return reportLoad(vkt::wformat(L"[Error]: The %s category line of project file %s names no file!\r\n", type,
                                   projectFile),
                      VKT_ERR_UNSUCCESSFUL);
  if (!commMakeAbsolutePathW(GetContextFolder(kind), text + L".xml", file, kCommNameChars))
    return reportLoad(vkt::wformat(L"[Error]: The %s category file %s of project file %s cannot be found!\r\n",
                                   type, text, projectFile),
                      VKT_ERR_UNSUCCESSFUL);
  // A category file that is a project's, group's or the solution's file
  // (a customize category's base file is the base project's category file).
  // Only those nodes are searched: resolving the files of every category
  // and item loaded so far made a project's load grow with the square of
  // its files.
  const CXResBase* owner = FindNodeOfFileBelowLevel(this, file, VKT_LEVEL_CATEGORY);
  if (owner)
    return reportLoad(vkt::wformat(L"[Error]: The %s category file %s of project file %s is the file of %s!\r\n",
                                   type, file, projectFile, owner->GetFullName()),
                      VKT_ERR_UNSUCCESSFUL);
  return VKT_SUCCESS;
}

const CXResBase* CXProject::_CategoryOwningFile(const std::wstring& file) {
  // This passes the item level where categoryFileOf passes the category level. loadDeltaCategory
  // needs the wider search because a customize file could also be one that another category holds.
  return FindNodeOfFileNear(this, file, VKT_LEVEL_ITEM);
}

// VKT_SUCCESS goes on with the next category; any other answer ends the load.
VKT_RESULT CXProject::loadBaseCategory(XmlNode* node, std::size_t position, CategoriesAhead& ahead) {
  std::wstring type;
  if (!XmlDom_getAttribute(node, L"type", type))
    return reportLoad(vkt::wformat(L"[Error]: A category line of project file %s has no type!\r\n",
                                   GetFilePath(Side::Base)),
                      VKT_ERR_UNSUCCESSFUL);
  // Only categories that were attached are found here, so two lines of the same unknown type are
  // both kept further down. A repeated line of a loaded type is not kept: when the load goes on,
  // the next save writes one line for that type.
  if (GetChildByName(type)) {
    const VKT_RESULT answer = reportLoad(vkt::wformat(L"[Error]: Duplicate category type %s!\r\n", type), VKT_SUCCESS);
    if (answer == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    return Client_isStopOnError() ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
  }
  std::wstring text, file;
  // The file name is settled before the type is judged, so a line of an unknown type that names no
  // file ends the load as well.
  if (const VKT_RESULT named = categoryFileOf(node, type, Side::Base, text, file); named != VKT_SUCCESS)
    return named;
  const std::wstring fullName = m_fullName + L"\\" + type;
  const std::uint32_t cateType = GetCateType(type);
  if (cateType == 0) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_LoadBaseST", L"Load Project=unknown category type:%wd",
            static_cast<int>(cateType));
    // Kept, so the next save writes the reference back as it stands.
    m_keptBase.push_back({position, type, text});
    return VKT_SUCCESS;
  }
  if (cateType == VKT_CATE_SETTING && !m_settingsEnabled) {
    // The line is kept for the same reason as one of an unknown type: with the setting category
    // switched off, a save would otherwise drop its reference from the project file.
    m_keptBase.push_back({position, type, text});
    return VKT_SUCCESS;
  }
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  std::unique_ptr<CXCategory> loaded;
  // When Take answers true, it has filled `loaded` and `result`, and they are used just like those
  // of a load made here. An empty `loaded` then means that the category failed.
  if (!ahead.Take(position, cateType, file, loaded, result)) loaded = _LoadBaseCategory(cateType, fullName, file, result);
  CXCategory* category = loaded.release();
  if (!category) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_LoadBaseST", L"Load Category failed, type:%wd", static_cast<int>(cateType));
    // A category that fails to load ends the project's load even when the client does not stop on
    // errors, unlike a duplicate line.
    return result;
  }
  AttachCategory(category);
  // Setting values learn their members once the category is in the tree; a
  // failure is a warning, the category stays.
  if (cateType == VKT_CATE_SETTING && VKT_FAILED(category->AfterLoad()))
    VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_LoadBaseST", L"Setting Category after load failed!");
  return VKT_SUCCESS;
}

std::unique_ptr<CXCategory> CXProject::_LoadBaseCategory(std::uint32_t cateType, const std::wstring& fullName,
                                                         const std::wstring& file, VKT_RESULT& answer,
                                                         const XReadTexts* texts) {
  // The category is given its parent but is not made a child of the project: callers attach it, or
  // swap it in, once they know it loaded. `answer` starts as a failure so that a type the factory
  // cannot create is reported as one too.
  std::unique_ptr<CXCategory> category(CXCategoryFactory::Create(cateType, fullName, m_context.get()));
  answer = VKT_ERR_UNSUCCESSFUL;
  if (!category) return nullptr;
  // This has to be set before LoadAs reads the file. With a relative root of `..\res`, the
  // language category gets `..\..\res`, one level further up.
  if (cateType == VKT_CATE_LANG) category->SetRelativeRoot(L"..\\" + m_relativeRoot);
  category->SetParent(this);
  answer = category->LoadAs(file, XFileForm::Base, texts);
  if (VKT_FAILED(answer)) category.reset();
  return category;
}

// Builds the replacement completely before the tree changes. If the base file or the customize
// file fails to load, the answer is null, the half-made category is destroyed and the old child
// stays in place.
CXResBase* CXProject::_ReloadChild(CXResBase* child, const XReadTexts* texts) {
  const std::uint32_t cateType = child->GetCateType();
  // Only the category that the project holds for its type can be reloaded. An item, or a category
  // that is not the registered one, is refused.
  if (child->GetLevel() != VKT_LEVEL_CATEGORY || GetCategory(cateType) != child) return nullptr;
  VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
  std::unique_ptr<CXCategory> fresh =
      _LoadBaseCategory(cateType, child->GetFullName(), child->GetFilePath(Side::Base), answer, texts);
  if (!fresh) return nullptr;
  if (child->HasDeltaFile() &&
      fresh->LoadAs(child->GetFilePath(Side::Delta), XFileForm::Customize, texts) != VKT_SUCCESS)
    return nullptr;
  CXCategory* category = fresh.release();
  _ReplaceChild(child, category);
  // m_categories is a second index beside the child list and has to follow the swap, or a lookup
  // by type would still lead to the old category. `cateType` was copied at the start, so `child`
  // is not needed after the swap.
  m_categories[cateType] = category;
  if (cateType == VKT_CATE_SETTING && VKT_FAILED(category->AfterLoad()))
    VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_ReloadChild", L"Setting Category after load failed!");
  return category;
}

// ----- delta file -----------------------------------------------------------------------------------

VKT_RESULT CXProject::_LoadDelta(const std::wstring& file) {
  // Only the version and the base reference of the customize file are read at first. The base
  // project is then loaded in full, and the rest of the customize file is laid over it, so the
  // order of the steps below is fixed.
  VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_LoadDelta", L"Load customize %ws", file);
  XmlDoc* doc = XLoadModelFile(file, 1, nullptr, ReadTexts());
  if (!doc) return reportLoad(vkt::wformat(L"Load customize project file %s fail.", file), VKT_ERR_UNSUCCESSFUL);
  struct DocGuard {
    XmlDoc*& d;
    ~DocGuard() { XmlDom_releaseDoc(&d); }
  } guard{doc};

  if (VKT_FAILED(_LoadVersion(Side::Delta, doc)))
    return reportLoad(L"[Error]: Invalid customize project version.\r\n", VKT_ERR_UNSUCCESSFUL);
  const std::wstring baseText = elementText(doc, L"/xproject/xdelta/base");
  if (!XmlHasNode(doc, L"/xproject/xdelta/base") || baseText.empty()) return VKT_ERR_UNSUCCESSFUL;
  std::wstring baseFile;
  // The base reference is relative to the customize file's folder and carries its `.xml`
  // extension, unlike a category line, so nothing is appended here.
  if (!commMakeAbsolutePathW(commFolderOfW(file), baseText, baseFile, 520)) return VKT_ERR_UNSUCCESSFUL;
  // A customize project over its own file would load that file as its own
  // base and write it back in the base form: refused before anything loads.
  if (plat::isSamePath(baseFile, file))
    return reportLoad(vkt::wformat(L"[Error]: Load customize project file %s fail! Its base is the file itself.\r\n",
                                   file),
                      VKT_ERR_UNSUCCESSFUL);
  // Both context files are set before the base loads, because the base's setting file and category
  // lines are already resolved against the context folder of the base side.
  SetContextFiles(file, baseFile);
  // The base project loads as a base project; the delta file name is set
  // once it has loaded, so its hooks and paths are those of its own kind.
  if (_LoadBase(baseFile) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  SetDeltaFile(file);

  // loadInDir leaves the former value when it fails, and that would be the base project's append
  // data. It is cleared so that it is not taken for the customize project's own.
  if (VKT_FAILED(loadInDir(doc))) m_appendData.clear();
  if (_LoadxDeltaSection(doc) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  _LoadCompileOptions(doc, Side::Delta);
  if (VKT_FAILED(_BuildMapForComiplerOption()) && Client_isStopOnError()) return VKT_ERR_UNSUCCESSFUL;

  XmlNodeList* list = nullptr;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(doc, L"/xproject/xdata/category", &list, &count))
    return reportLoad(L"[Error]: Get category list fail! Invalid Delta Project file!\r\n", VKT_ERR_UNSUCCESSFUL);
  // The lines kept from the base file stay in m_keptBase, filled by _LoadBase above. The two lists
  // are separate because a position counts the lines of its own file.
  m_keptDelta.clear();
  return loadEachCategoryLine(list, count, [this](XmlNode* node, std::size_t position) {
    return loadDeltaCategory(node, position);
  });
}

VKT_RESULT CXProject::loadDeltaCategory(XmlNode* node, std::size_t position) {
  std::wstring type, text, file;
  if (!XmlDom_getAttribute(node, L"type", type))
    return reportLoad(vkt::wformat(L"[Error]: A category line of customize project file %s has no type!\r\n",
                                   GetFilePath(Side::Delta)),
                      VKT_ERR_UNSUCCESSFUL);
  if (const VKT_RESULT named = categoryFileOf(node, type, Side::Delta, text, file); named != VKT_SUCCESS)
    return named;
  const std::uint32_t cateType = GetCateType(type);
  CXCategory* category = GetCategory(cateType);
  std::wstring message;
  bool formatted = false;  // `message` is the text itself, not a format of the type
  VKT_RESULT categoryAnswer = VKT_SUCCESS;
  // The boot type changes the wording only. A message that begins with "[Warning]" still ends the
  // load below when the client stops on errors.
  const bool boot = cateType == VKT_CATE_BOOT;
  if (cateType == 0) {
    message = L"Unknown resource type %s.";
    m_keptDelta.push_back({position, type, text});
  } else if (!XCateHasCustomize(cateType)) {
    message = L"%s doesn't support customize!";
    m_keptDelta.push_back({position, type, text});
  } else {
    // A second line for a category that is already customized is reported but not kept, so the
    // next save writes that category once.
    if (category && category->HasDeltaFile()) {
      message = boot ? L"[Warning]: Existed customize category %s!\r\n" : L"Existed customize category %s.";
    } else if (!category) {
      message = boot ? L"[Warning]: No base for customize category %s!\r\n"
                     : cateType == VKT_CATE_IMAGE ? L"No base for customize category %s"
                                                  : L"No base for customize category %s.";
      // Not read: the file the line names is kept with it (XUnread).
      m_keptDelta.push_back({position, type, text, false, file});
    } else if (const CXResBase* owner = _CategoryOwningFile(file)) {
      // A customize line naming a file another node holds (the base
      // project's category file, another project's customize file) would
      // have this project's saves write into that file: the line is kept
      // and the category keeps its base content.
      m_keptDelta.push_back({position, type, text, true, file});
      // This text is complete and holds file paths. Passed through wformat again, a `%` in a path
      // would be read as a format.
      formatted = true;
      const std::wstring whose = owner == category ? std::wstring(L"the base file it would customize")
                                                   : L"the file of " + owner->GetFullName();
      message = vkt::wformat(
          L"[Error]: The customize %s category file %s of project file %s is %s, not a "
          L"customize file of its own!\r\n",
          type, file, GetFilePath(Side::Delta), whose);
    } else {
      // The customize file is laid over the category that is already in the tree, so a failure may
      // leave it partly changed. That is why the branch below replaces the whole category instead
      // of going on with it.
      categoryAnswer = category->LoadAs(file, XFileForm::Customize);
      if (VKT_FAILED(categoryAnswer)) {
        // The customize file could not be laid over the category: the
        // category goes back to its base content and the reference stays
        // in the delta file.
        const std::wstring baseFile = category->GetFilePath(Side::Base);
        // Both values are read from the category before RemoveCategory, as the pointer must not be
        // used after it.
        const std::wstring ended = category->CustomizeLoadEndedAt();
        RemoveCategory(category->GetFullName());
        VKT_RESULT reloaded = VKT_ERR_UNSUCCESSFUL;
        AttachCategory(_LoadBaseCategory(cateType, m_fullName + L"\\" + type, baseFile, reloaded).release());
        m_keptDelta.push_back({position, type, text, true, ended.empty() ? file : ended});
        message = L"Load customize %s category fail!";
      }
    }
  }
  // An empty message is the sign that the line loaded without trouble. The branches above only set
  // the text and the kept lines; whether the load goes on is decided here for all of them.
  if (message.empty()) return VKT_SUCCESS;
  if (reportLoad(formatted ? message : vkt::wformat(message, type), VKT_SUCCESS) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  // A failed customize load passes on its own code; the other cases have none and answer
  // VKT_ERR_UNSUCCESSFUL. When the client does not stop on errors, the walk goes on with the next
  // line.
  if (Client_isStopOnError()) return VKT_FAILED(categoryAnswer) ? categoryAnswer : VKT_ERR_UNSUCCESSFUL;
  return VKT_SUCCESS;
}

// ----- writing ----------------------------------------------------------------------------------------

VKT_RESULT CXProject::BuildFileText(bool delta, std::string& text) const {
  // Composes the file in memory and writes nothing to disk, so WriteCategoryLineAlone can use it
  // as well as saveFile. After a failure `text` holds a partial document and must not be written.
  text.clear();
  _AppendThe1stLine(text);
  text += "<xproject>\r\n";
  text += "<xheader>\r\n";
  text += "\t<ver>\r\n";
  text += leaf("\t\t", "major", loadValueText(m_baseVersion.major));
  text += leaf("\t\t", "minor", loadValueText(m_baseVersion.minor));
  text += leaf("\t\t", "build", loadValueText(m_baseVersion.build));
  text += leaf("\t\t", "reserved", loadValueText(m_baseVersion.reserved));
  text += "\t</ver>\r\n";
  text += "\t<in_dir type=\"theme\">" + loadValueText(m_appendData) + "</in_dir>\r\n";
  text += "</xheader>\r\n";
  text += delta ? "<xdelta>\r\n" : "<xbase>\r\n";
  text += leaf("\t", "mres_label_active", loadValueText(m_activeMResLabel));
  if (!delta) {
    text += "\t<mres_label_list>\r\n";
    for (const auto& [name, pair] : m_mresLabels) {
      text += "\t\t<mres_label width=\"" + loadAttributeText(plat::fromField(pair.width, 32)) + "\" height=\"" +
              loadAttributeText(plat::fromField(pair.height, 32)) + "\">" + loadValueText(name) + "</mres_label>\r\n";
    }
    text += "\t</mres_label_list>\r\n";
  } else {
    const std::wstring baseFolder = GetContextFolder(Side::Base);
    std::wstring relative;
    // Without a relative path between the two folders the absolute base folder is written. With a
    // relative folder of `..\base` and a base title of `MAIN` the element holds
    // `..\base\MAIN.xml`, which _LoadDelta resolves against the customize file's folder.
    if (!commMakeRelativePathW(GetContextFolder(Side::Delta), baseFolder, relative, kCommNameChars))
      relative = baseFolder;
    text += leaf("\t", "base", loadValueText(relative + L"\\" + plat::fromField(m_context->baseTitle, 260) + L".xml"));
  }
  text += leaf("\t", "out_cus_dir", loadValueText(m_outCusDir));
  text += leaf("\t", "out_data_dir", loadValueText(m_outDataDir));
  text += leaf("\t", "prj_setting", loadValueText(m_prjSetting));
  text += leaf("\t", "pavo_studio", loadValueText(m_pavoStudio));
  const_cast<CXProject*>(this)->_AppendHookContent(text);
  text += delta ? "</xdelta>\r\n" : "</xbase>\r\n";
  text += "<xdata>\r\n";
  std::vector<std::wstring> options;
  // Each file carries the options of its own side only; the base's options are not repeated in the
  // customize file.
  m_compileOptions.GetCompileOptionList(delta ? Side::Delta : Side::Base, options);
  if (!options.empty()) {
    text += "\t<compile_option>\r\n";
    for (const std::wstring& option : options) text += "\t\t<option>" + optionText(option) + "</option>\r\n";
    text += "\t</compile_option>\r\n";
  }
  // Category lines in child order, with the kept references at the places
  // they had in the file that was loaded.
  const std::vector<KeptCategoryLine>& kept = delta ? m_keptDelta : m_keptBase;
  // `next` is the first kept line not yet written, and `written` counts all category lines so far,
  // kept ones included. Say the file had lang, foo and image, with foo unknown and kept at
  // position 1. Before lang, 1 <= 0 fails; before image, `written` is 1, so foo goes out first and
  // the old order is restored. The kept lines have to be in ascending position, which the loader's
  // walk gives.
  std::size_t next = 0;
  std::size_t written = 0;
  auto flushKept = [&](bool all) {
    while (next < kept.size() && (all || kept[next].position <= written)) {
      text += "\t<category type=\"" + loadAttributeText(kept[next].type) + "\">" + loadValueText(kept[next].text) +
              "</category>\r\n";
      ++next;
      ++written;
    }
  };
  for (const CXResBase* child : m_children) {
    // A child skipped here or below does not raise `written`, so it takes no place among the
    // lines. Where children have gone, kept lines may find their position is not reached, and the
    // final flushKept(true) writes those at the end.
    if (delta && (!child->HasDeltaFile() || unlistedBaseOf(*child) != nullptr)) continue;
    // A category a first customization made is listed only once its own
    // files were written (listCustomizations, SaveAllForGroup): its line
    // would otherwise name customize files without the changes whose save
    // failed.
    if (std::find(m_unlistedCustomize.begin(), m_unlistedCustomize.end(), child->GetFullName()) !=
            m_unlistedCustomize.end() &&
        std::find(m_listableNow.begin(), m_listableNow.end(), child->GetFullName()) == m_listableNow.end())
      continue;
    const std::string line = categoryLineText(*child, delta);
    // A type without a name fails the whole text, so that no file is saved that silently lacks one
    // of its categories.
    if (line.empty()) return VKT_ERR_UNSUCCESSFUL;
    flushKept(false);
    text += line;
    ++written;
  }
  flushKept(true);
  text += "</xdata>\r\n";
  text += "</xproject>\r\n";
  return VKT_SUCCESS;
}

std::string CXProject::categoryLineText(const CXResBase& child, bool delta) const {
  _VKT_NODE_INFO info{};
  child.GetNodeInfo(info);
  const wchar_t* name = XCateTypeName(info.cateType);
  // The line carries the name of the type, which is what GetCateType turns back into a type on the
  // next load. A type without a name gives an empty line, and BuildFileText treats that as a
  // failure.
  if (!name) return {};
  const std::wstring folder = delta && HasDeltaFile() ? GetContextFolder(Side::Delta) : GetContextFolder(Side::Base);
  return "\t<category type=\"" + loadAttributeText(name) + "\">" +
         loadValueText(CategoryPathText(folder, CategoryLineFile(child, delta))) + "</category>\r\n";
}

std::wstring CXProject::CategoryLineFile(const CXResBase& child, bool delta) {
  // An empty answer means that the child has no line in the customize file; WriteCategoryLineAlone
  // then has nothing to write.
  if (delta) return child.HasDeltaFile() ? child.GetFilePath(Side::Active) : std::wstring();
  return child.HasBaseFile() ? child.GetFilePath(Side::Base) : child.GetFilePath(Side::Active);
}

namespace {

// The type and text of every category line of a project file's document,
// in document order, as the loader reads them.
std::vector<std::pair<std::wstring, std::wstring>> categoryLinesOf(XmlDoc* doc) {
  std::vector<std::pair<std::wstring, std::wstring>> lines;
  XmlForEachNode(reinterpret_cast<XmlNode*>(doc), L"/xproject/xdata/category", [&lines](XmlNode* node, long) {
    std::wstring type, text;
    if (node != nullptr) {
      XmlDom_getAttribute(node, L"type", type);
      XmlDom_getText(node, text);
    }
    // A pair is added even for a missing node, so that an index in this list stays the index of
    // the element in the file. WriteCategoryLineAlone uses these indexes to say which elements to
    // edit.
    lines.emplace_back(type, text);
    return true;
  });
  return lines;
}

}  // namespace

bool CXProject::WriteCategoryLineAlone(const CXResBase& category, const std::wstring& was, const std::string& before,
                                       std::string& held) {
  const bool delta = HasDeltaFile();
  const Side kind = delta ? Side::Delta : Side::Base;
  const std::wstring now = CategoryLineFile(category, delta);
  // With no line in this form of the file, or a file that has not moved, there is nothing to do,
  // and that counts as success.
  if (now.empty() || now == was) return true;
  std::string after;
  if (VKT_FAILED(BuildFileText(delta, after))) return false;
  const std::wstring text = CategoryPathText(GetContextFolder(kind), now);
  // The edit works on the bytes it is given and changes nothing but the text of the matching
  // lines, so the rest of the file stays as it is. It answers nothing when the bytes cannot be
  // parsed or edited, and the bytes unchanged when no line names the old file.
  const auto edit = [&](std::string_view bytes) -> std::optional<std::string> {
    XmlDocHolder read;
    read.doc = XmlDom_loadMemory(bytes, 1, nullptr);
    if (read.doc == nullptr) return std::nullopt;
    // The lines that name the old file, as the loader finds it.
    std::vector<std::pair<std::wstring, std::wstring>> lines = categoryLinesOf(read.doc);
    std::map<std::size_t, std::string> markups;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::wstring file;
      // Lines are matched by the file they lead to, resolved with `.xml` as in categoryFileOf, not
      // by their spelling. Each line that leads to the old file is changed, if there are several.
      if (!lines[i].second.empty() &&
          commMakeAbsolutePathW(GetContextFolder(kind), lines[i].second + L".xml", file, kCommNameChars) &&
          plat::isSamePath(file, was)) {
        // The markup is escaped because it goes into the file's bytes, while `lines` takes the
        // plain text, because that is what the parser gives back in the comparison below.
        markups[i] = loadValueText(text);
        lines[i].second = text;
      }
    }
    if (markups.empty()) return std::string(bytes);
    std::optional<std::string> edited = XmlDom_setElementTextsInPlace(bytes, "xproject/xdata/category", markups);
    if (!edited) return edited;
    // Written only as the loader reads it back: those lines name the new
    // file, every other line as it was.
    XmlDocHolder written;
    written.doc = XmlDom_loadMemory(*edited, 1, nullptr);
    if (written.doc == nullptr || categoryLinesOf(written.doc) != lines) return std::nullopt;
    return edited;
  };
  return _WriteOwnFileInPlace(delta, before, after, edit, L"The new place of the string table " + now, L"project",
                              &held);
}

// Answers the base category that holds back a customize category, or null when nothing does. A
// category is held back when the project belongs to a customize group, the child has a customize
// file and the default category of its type is still marked as unlisted at the solution root. Both
// the writer and the save loop skip such a child, since its line would customize a category that
// no file lists.
const CXResBase* CXProject::unlistedBaseOf(const CXResBase& child) const {
  if (!IsCustomizeGroup() || !child.HasDeltaFile()) return nullptr;
  auto* self = const_cast<CXProject*>(this);
  auto* root = dynamic_cast<CXSolutionRoot*>(self->GetRoot());
  if (root == nullptr || root->NewNodes().Empty()) return nullptr;
  const CXResBase* base = self->defaultCategoryOf(child.GetCateType());
  return base != nullptr && root->NewNodes().Unlisted(base->GetFullName()) ? base : nullptr;
}

VKT_RESULT CXProject::saveFile(bool delta, const std::wstring& file) {
  std::string text;
  if (VKT_FAILED(BuildFileText(delta, text))) return VKT_ERR_UNSUCCESSFUL;
  VKT_RESULT saved = _SaveFileText(delta, file, text);
  // The save took its new children as listed: those it left out are not.
  if (auto* root = dynamic_cast<CXSolutionRoot*>(GetRoot()); root != nullptr && VKT_SUCCEEDED(saved)) {
    // The list can also hold nodes below a category, so the tests keep to the project's own child
    // categories. Those in m_listableNow are left out because the text just saved does list them.
    for (const std::wstring& node : m_unlistedCustomize)
      if (GetChildByName(GetFileNameOfPath(node)) != nullptr && GetPathPart(node, 4).empty() &&
          std::find(m_listableNow.begin(), m_listableNow.end(), node) == m_listableNow.end())
        root->NewNodes().ListedChild(node, false);
    // A new category over a base category that no saved file lists was left
    // out: the save answers that it did not write it.
    for (const CXResBase* child : m_children) {
      const CXResBase* base = delta ? unlistedBaseOf(*child) : nullptr;
      if (base == nullptr) continue;
      root->NewNodes().ListedChild(child->GetFullName(), false);
      OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                    plat::cutUtf16(vkt::wformat(L"[Error]: Save %s fail! Its new category %s is not written: %s, the "
                                                L"category it customizes, is not in %s yet. Save again once that "
                                                L"file is written.\r\n",
                                                m_fullName, child->GetFullName(), base->GetFullName(),
                                                base->GetParent()->GetFilePath(Side::Active)),
                                   VKT_MESSAGE_UNITS),
                    false);
      // The file has been written by now, but the answer turns into a failure. SaveAllForGroup
      // therefore keeps its m_unlistedCustomize entries, and a later save tries again.
      saved = VKT_ERR_UNSUCCESSFUL;
    }
  }
  return saved;
}

VKT_RESULT CXProject::_SaveBase(const std::wstring& file) { return saveFile(false, file); }
VKT_RESULT CXProject::_SaveDelta(const std::wstring& file) { return saveFile(true, file); }
VKT_RESULT CXProject::Save(const wchar_t* file) { return CXResBase::Save(file); }

VKT_RESULT CXProject::SaveAllForGroup() {
  // The categories are saved before the project's file, because BuildFileText lists a newly
  // customized category only when its name is in m_listableNow. A category that fails does not
  // stop the others, and the project's file is still saved; the failure is carried in `result`.
  VKT_RESULT result = VKT_SUCCESS;
  // The categories a first customization made whose files this save wrote:
  // the project's file lists them now, and they are listed once it is written.
  m_listableNow.clear();
  for (CXResBase* category : m_children) {
    // Written once its base category is listed (this project's save says so).
    if (unlistedBaseOf(*category) != nullptr) continue;
    const VKT_RESULT saved = category->SaveAll();
    vktKeepFirstFailure(result, saved);
    if (VKT_SUCCEEDED(saved)) m_listableNow.push_back(category->GetFullName());
  }
  const VKT_RESULT listed = Save(nullptr);
  vktKeepFirstFailure(result, listed);
  if (VKT_SUCCEEDED(listed))
    for (const std::wstring& name : m_listableNow)
      // Its file lists its items as they are now.
      std::erase_if(m_unlistedCustomize, [&](const std::wstring& node) { return commIsNodeOrBelow(node, name); });
  // The names hold for this one save. Left in place, they would let a later plain Save list a
  // category whose files were not written by it.
  m_listableNow.clear();
  return result;
}

VKT_RESULT CXProject::SaveAll() { return SaveAllForGroup(); }

std::wstring CXProject::CategoryPathText(const std::wstring& folder, const std::wstring& file) {
  std::wstring relative;
  // The counterpart of categoryFileOf, which puts `.xml` back when it reads the line. Without a
  // relative path the full path is written, also without its extension.
  if (!commMakeRelativePathW(folder, file, relative, kCommNameChars)) relative = file;
  const std::size_t dot = relative.rfind(L'.');
  const std::size_t sep = relative.find_last_of(L"\\/");
  // Only a dot after the last separator starts an extension. `..\lang\main.xml` becomes
  // `..\lang\main`, while in `..\v1.2\lang` the last dot is at 5 and the last separator at 7, so
  // the text stays whole.
  if (dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep)) relative.resize(dot);
  return relative;
}
