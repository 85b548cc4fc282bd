#include "client/client_calls_unsaved.h"

#include <utility>

#include "client/client_calls_lang.h"
#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xresbase.h"
#include "model/core/xshared_file.h"
#include "model/core/xsolution_root.h"
#include "model/core/xtake_back.h"

namespace {

// The node at `path` reads its files again in its place, each file `texts`
// holds a text for as that text.
VKT_RESULT readFilesAgain(CXResBase* root, std::wstring_view path, const XReadTexts& texts) {
  CXResBase* node = root->FindNode(path);
  if (node == nullptr) return VKT_ERR_UNSUCCESSFUL;
  // A string table is read again in place by its category, which holds the
  // labels its strings belong to.
  if (node->GetLevel() == VKT_LEVEL_ITEM && node->GetCateType() == VKT_CATE_LANG) {
    const XReadTextsScope reading(*node, &texts);
    return LangCate_reloadItem(root, path);
  }
  if (XSharedFile::Reload(*node, &texts) == nullptr) return VKT_ERR_UNSUCCESSFUL;
  root->LinkDependencies();
  return VKT_SUCCESS;
}

}  // namespace

bool Node_texts(CXResBase* root, std::wstring_view path, NodeTexts& texts) {
  CXResBase* node = root != nullptr ? root->FindNode(path) : nullptr;
  if (node == nullptr) return false;
  texts.files.clear();
  for (XSaveProbe::Seen& one : XSharedFile::Look(*node, true))
    texts.files.push_back({one.node->GetFullName(), one.file, std::move(one.whole)});
  return true;
}

bool Node_holdsUnsaved(CXResBase* root, std::wstring_view path) {
  CXResBase* node = root != nullptr ? root->FindNode(path) : nullptr;
  if (node == nullptr) return false;
  for (const XSaveProbe::Seen& one : XSharedFile::Look(*node))
    if (one.changed) return true;
  // A customer project's first customization whose line no save wrote yet
  // (its save failed at the project's file): the files match what the
  // tree would write, but a close without a save takes them back.
  auto* solution = dynamic_cast<CXSolutionRoot*>(root->GetRoot());
  return solution != nullptr && solution->NewNodes().HoldsUnlistedFirstCustomization(*root, node->GetFullName());
}

std::optional<NodeTexts> NodeTexts_takeBack(const NodeTexts& before, const NodeTexts& sent, const NodeTexts& now) {
  if (before.files.size() != sent.files.size() || now.files.size() != sent.files.size()) return std::nullopt;
  NodeTexts back;
  for (std::size_t i = 0; i < sent.files.size(); ++i) {
    const NodeTexts::File& file = sent.files[i];
    const auto same = [&file](const NodeTexts::File& other) {
      return other.node == file.node && other.file == file.file;
    };
    if (!same(before.files[i]) || !same(now.files[i])) return std::nullopt;
    std::optional<std::string> text = XTakeBackText(before.files[i].text, file.text, now.files[i].text);
    if (!text) return std::nullopt;
    back.files.push_back({file.node, file.file, std::move(*text)});
  }
  return back;
}

VKT_RESULT Node_holdTexts(CXResBase* root, std::wstring_view path, const NodeTexts& texts) {
  CXResBase* node = root != nullptr ? root->FindNode(path) : nullptr;
  if (node == nullptr) return VKT_ERR_UNSUCCESSFUL;
  XReadTexts read;
  for (const NodeTexts::File& file : texts.files) {
    // A text that does not parse would leave the node without what it held.
    XmlDocHolder parsed;
    parsed.doc = XmlDom_loadMemory(file.text, 1, nullptr);
    if (!parsed.doc) return VKT_ERR_UNSUCCESSFUL;
    read.Add(file.file, file.text);
  }
  // What each node of the subtree remembers of its files, by node path.
  std::vector<std::pair<std::wstring, XFileMemory>> memories;
  std::vector<CXResBase*> pending{node};
  while (!pending.empty()) {
    CXResBase* at = pending.back();
    pending.pop_back();
    memories.emplace_back(at->GetFullName(), at->FileMemory());
    pending.insert(pending.end(), at->GetChildren().begin(), at->GetChildren().end());
  }
  if (readFilesAgain(root, path, read) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  for (const auto& [name, memory] : memories)
    if (CXResBase* again = root->FindNode(name)) again->FileMemory() = memory;
  return VKT_SUCCESS;
}
