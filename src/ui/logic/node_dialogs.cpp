/*
 * Maps a category type to the dialog that its Open runs and to the moment the node gets marked,
 * then turns that moment and the dialog's outcome into a yes or no. The two functions keep no
 * state, so a caller holds the mark from the first and passes it to the second when the dialog has
 * ended.
 */
#include "ui/logic/node_dialogs.h"

#include "client/client.h"

namespace vkt::ui {

std::optional<CategoryDialog> categoryOpenDialog(std::uint32_t cateType) {
  switch (cateType) {
    case VKT_CATE_LANG: return CategoryDialog{NodeDialogKind::StringIdManager, NodeMark::Never};
    case VKT_CATE_FONT: return CategoryDialog{NodeDialogKind::FontTypeManager, NodeMark::Never};
    case VKT_CATE_MENU: return CategoryDialog{NodeDialogKind::MenuSetting, NodeMark::Never};
    case VKT_CATE_VDD: return CategoryDialog{NodeDialogKind::VdfSetting, NodeMark::AfterOKWhenModified};
    case VKT_CATE_IME:
    case VKT_CATE_HANDWRITING: return CategoryDialog{NodeDialogKind::VendorManager, NodeMark::Never};
    case VKT_CATE_THEME: return CategoryDialog{NodeDialogKind::RsSetting, NodeMark::AfterOKWhenModified};
    default: return std::nullopt;
  }
}

bool marksNode(NodeMark mark, bool ok, bool solutionModified) {
  switch (mark) {
    case NodeMark::AfterOKWhenModified: return ok && solutionModified;
    case NodeMark::WhenModified: return solutionModified;
    case NodeMark::Never: return false;
  }
  // The switch returns for each enumerator; a value cast from outside the enum lands here and
  // marks nothing.
  return false;
}

}  // namespace vkt::ui
