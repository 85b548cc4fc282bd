// CXMenuItem: the widget template text of one menu and the next-phase menu files.
#include <array>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "model/menu/xmenuitem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Widget template files by model number.
constexpr std::array<const wchar_t*, VKT_MENU_MODEL_COUNT> kWidgetTemplates = {
    L"menu_model_textwidge.tmp",
    L"menu_model_imagewidget.tmp",
    L"menu_model_imagetextimagewidget.tmp",
    L"menu_model_imagetextwidget.tmp",
    L"menu_model_textimagewidget.tmp",
    L"menu_model_double_text_widget.tmp",
    L"menu_model_it_stext_widget.tmp",
    L"menu_model_it_sit_widget.tmp",
    L"menu_model_image_double_text_widget.tmp",
    L"menu_model_image_titext_widget.tmp",
    L"menu_model_image_titi_widget.tmp",
    L"menu_model_textpick_textwidget.tmp",
    L"menu_model_textpick_imagetextwidget.tmp",
    L"menu_model_imagetextpick_imagetextwidget.tmp",
};

// A template of the template folder as wide text (narrow: UTF-8, else
// Windows-1252); false when it cannot be read.
bool readTemplate(const wchar_t* name, std::wstring& text) {
  std::string bytes;
  // The name is joined to the template folder, so callers pass bare file names. On a failed read
  // `text` keeps what it held.
  if (!commReadTemplateHeaderW(commGetTemplateDirW() + L"/" + name, bytes)) return false;
  text = plat::fromNarrow(bytes);
  return true;
}

// The last occurrence only; an earlier copy of the placeholder stays.
void replaceLast(std::wstring& text, std::wstring_view placeholder, std::wstring_view value) {
  commReplaceStringW(text, placeholder, value, false);
}

// Writes one node and, by recursion, its whole subtree, depth first. `depth` is only the number of
// leading tabs: the top nodes come in with 0, their children with 1. Names and attribute values go
// through ToModelAttribute and param texts through ToModelText, so a new field needs the call that
// fits its place.
void appendNextPhaseNode(std::string& text, const CMenuNode* node, int depth) {
  const std::string tabs(static_cast<std::size_t>(depth), '\t');
  text += tabs + "<node name=\"" + CXResBase::ToModelAttribute(node->GetAttribute(VKT_MENU_NAME)) + "\" ap=\"" +
          CXResBase::ToModelAttribute(node->GetAttribute(VKT_MENU_AP)) + "\" md_id=\"MD_NORMAL_ITEM\" lock=\"" +
          (node->IsLocked() ? "true" : "false") + "\" lockinfo=\"" +
          CXResBase::ToModelAttribute(node->GetAttribute(VKT_MENU_LOCKINFO)) + "\">\r\n";
  text += tabs + "\t<param_list>\r\n";
  // The params carry no key of their own, so only their position tells them apart. Keep this
  // order: SKL, SKM, SKR, TEXTID.
  for (const wchar_t* key : {VKT_MENU_SKL, VKT_MENU_SKM, VKT_MENU_SKR, VKT_MENU_TEXTID})
    text += tabs + "\t\t<param>" + CXResBase::ToModelText(node->GetAttribute(key)) + "</param>\r\n";
  text += tabs + "\t</param_list>";
  // A leaf closes on the same line as its param list. A node with children ends that line first
  // and then puts its closing tag on a line of its own, indented like the opening one.
  if (!node->HasChildren()) {
    text += "</node>\r\n";
    return;
  }
  text += "\r\n";
  for (const CMenuNode* child : node->GetChildren()) appendNextPhaseNode(text, child, depth + 1);
  text += tabs + "</node>\r\n";
}

}  // namespace

// ----- menu model code ----------------------------------------------------------------------------

bool CXMenuItem::_GenMenuModelBasic(const CMenuNode* menu, std::wstring& text) const {
  std::wstring frame;
  // The null test has to come first, as the name is read from `menu` below. Working on a local
  // frame leaves the caller's text alone when the answer is false.
  if (!menu || !readTemplate(L"menu_model_basic.tmp", frame)) return false;
  replaceLast(frame, L"###TMP_MENU_NAME###", menu->GetAttribute(VKT_MENU_NAME));
  text = std::move(frame);
  return true;
}

// Fills the frame from _GenMenuModelBasic in two steps: the widget texts of the children are
// collected in `entries`, then put into the frame in one replacement. `text` is assigned only at
// the end, so a child that fails halfway leaves the caller's string as it was.
bool CXMenuItem::_GenMenuModelCode(const CMenuNode* menu, std::uint32_t model, std::wstring& text) const {
  std::wstring frame;
  if (!_GenMenuModelBasic(menu, frame)) return false;
  std::wstring entries;
  const std::size_t count = menu->GetChildCount();
  for (std::size_t i = 0; i < count; ++i) {
    const CMenuNode* child = menu->GetChild(i);
    std::wstring widget;
    std::wstring id;
    // The range test must stay in front, because it guards the index into kWidgetTemplates: 13
    // picks the last template, 14 stops before the array is touched. The template is read anew for
    // each child since the replacements below use up its placeholders.
    if (model >= VKT_MENU_MODEL_COUNT || !readTemplate(kWidgetTemplates[model], widget) || !child->GetLabelID(id))
      return false;
    // Placeholders without data for a menu child are listed with an empty value, so that their
    // marker text does not stay in the generated code.
    const std::pair<const wchar_t*, std::wstring> values[] = {
        {L"###TMP_MENUITEM_FLAG###", L"MENUMODEL_ITEM_VISABLE"},
        {L"###SK_TYPE_1###", L"LEFT_SK"},
        {L"###SK_TYPE_2###", L"MIDDLE_SK"},
        {L"###SK_TYPE_3###", L"RIGHT_SK"},
        {L"###SK_TYPE_VALUE_1###", child->GetAttribute(VKT_MENU_SKL)},
        {L"###SK_TYPE_VALUE_2###", child->GetAttribute(VKT_MENU_SKM)},
        {L"###SK_TYPE_VALUE_3###", child->GetAttribute(VKT_MENU_SKR)},
        {L"###BIN_VALUE_0###", id},
        {L"###BIN_VALUE_1###", L""},
        {L"###BIN_VALUE_2###", L""},
        {L"###STRING_ID_1###", child->GetAttribute(VKT_MENU_TEXTID)},
        {L"###STRING_ID_2###", L""},
        {L"###STRING_ID_3###", L""},
        {L"###IMAGE_ID_1###", L""},
        {L"###IMAGE_ID_2###", L""},
        {L"###IMAGE_ID_3###", L""},
    };
    for (const auto& [placeholder, value] : values) replaceLast(widget, placeholder, value);
    // The line break goes between widgets and not after the last one: three children give two
    // breaks.
    if (i + 1 < count) widget += L"\r\n";
    entries += widget;
  }
  // For a menu without children `entries` is empty, so the placeholder is simply taken out and the
  // frame is still a valid answer.
  replaceLast(frame, L"###TMP_MENU_ITEM_CONTEXTS###", entries);
  text = std::move(frame);
  return true;
}

// ----- next phase ---------------------------------------------------------------------------------

VKT_RESULT CXMenuItem::CheckNextPhaseAPs() {
  // A node kept unloaded (its AP names a file elsewhere) would be missing
  // from the converted files.
  if (HasUnloadedParts()) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  vkt::wformat(L"[Error][%s]: : Nodes of the menu did not load; it is not converted.", GetName()),
                  true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::vector<std::wstring> aps;
  GetAPNameList(aps);
  std::wstring title;
  GetFileTitle(title);
  const std::wstring folder = _BaseFolder();
  // Stops at the first AP that is refused, so one run reports one bad AP at most.
  for (const std::wstring& ap : aps) {
    // An AP becomes a file name beside the item's own file: it must neither
    // lead elsewhere nor replace a file of the model.
    if (XIsValidNodeName(ap) && !plat::equalsNoCase(ap, title) && !FindNodeOfFile(folder + L"/" + ap + L".xml"))
      continue;
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  vkt::wformat(L"[Error][%s]: : The AP %s cannot name a menu file.", GetName(), ap), true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// Cuts at the last separator of either kind: "menu/sub\a.xml" gives "menu/sub". A bare file name
// gives ".", so that callers can add "/" and a name in both cases.
std::wstring CXMenuItem::_BaseFolder() const {
  const std::size_t pos = m_baseFile.find_last_of(L"/\\");
  return pos == std::wstring::npos ? std::wstring(L".") : m_baseFile.substr(0, pos);
}

VKT_RESULT CXMenuItem::ConvertToNextPhase(const std::wstring&) {
  if (!m_tree) return VKT_ERR_UNSUCCESSFUL;
  // All APs are checked before the first file is written, so a refused AP does not leave a half
  // converted set behind.
  const VKT_RESULT checked = CheckNextPhaseAPs();
  if (checked != VKT_SUCCESS) return checked;
  std::vector<std::wstring> aps;
  GetAPNameList(aps);
  VKT_RESULT result = VKT_SUCCESS;
  // A failed write does not stop the loop: the other APs still get their files and the last
  // failure is returned. A cancel ends it at once, and files written before it stay.
  for (const std::wstring& ap : aps) {
    std::vector<CMenuNode*> nodes;
    m_tree->GetAPNodes(ap, nodes);
    const VKT_RESULT r = ConvertToNextPhaseSaveItem(_BaseFolder() + L"/" + ap + L".xml", nodes);
    if (r == VKT_ERR_USER_CANCEL) return r;
    if (r != VKT_SUCCESS) result = r;
  }
  return result;
}

VKT_RESULT CXMenuItem::ConvertToNextPhaseSaveItem(const std::wstring& file, const std::vector<CMenuNode*>& nodes) {
  // The status message is also the point where the user can cancel, so it comes before any work on
  // this file.
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, file, true) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  std::string text = "<xmenu>\r\n<xheader>\r\n</xheader>\r\n<base>\r\n</base>\r\n<xdata>\r\n";
  // The text is built whole in memory and handed over in one write. Every node given here becomes
  // a top node of the file, whatever its place in the tree.
  for (const CMenuNode* node : nodes) appendNextPhaseNode(text, node, 0);
  text += "</xdata>\r\n</xmenu>\r\n";
  return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}
