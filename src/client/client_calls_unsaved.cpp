#include "client/client_calls_unsaved.h"

#include "client/client_calls_lang.h"
#include "model/core/xresbase.h"
#include "model/core/xshared_file.h"
#include "platform/text.h"

bool Node_unsavedContent(CXResBase* root, std::wstring_view path, std::string& content) {
  CXResBase* node = root != nullptr ? root->FindNode(path) : nullptr;
  if (node == nullptr) return false;
  content.clear();
  const std::vector<XSaveProbe::Seen> seen = XSharedFile::Look(*node);
  bool changed = false;
  for (const XSaveProbe::Seen& one : seen) changed = changed || one.changed;
  if (!changed) return true;
  for (const XSaveProbe::Seen& one : seen) {
    content += plat::toUtf8(one.file) + '\n' + std::to_string(one.text.size) + ' ' + std::to_string(one.text.hash) +
               (one.changed ? " changed\n" : "\n");
  }
  return true;
}

VKT_RESULT Node_readFilesAgain(CXResBase* root, std::wstring_view path) {
  CXResBase* node = root != nullptr ? root->FindNode(path) : nullptr;
  if (node == nullptr) return VKT_ERR_UNSUCCESSFUL;
  // A string table is read again in place by its category, which holds the
  // labels its strings belong to.
  if (node->GetLevel() == VKT_LEVEL_ITEM && node->GetCateType() == VKT_CATE_LANG)
    return LangCate_reloadItem(root, path);
  if (XSharedFile::Reload(*node) == nullptr) return VKT_ERR_UNSUCCESSFUL;
  root->LinkDependencies();
  return VKT_SUCCESS;
}
