// CXVDDCate: the empty customize files of the view-definition category.
#include "model/vdd/xvddcate.h"

#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "model/solution/xsourcexml.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/text.h"

CXVDDCate::CXVDDCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXSourceCateOf(VKT_CATE_VDD, XListKind{L"vdd", L"CXVDDCate", true, true}, fullName, ownerContext) {}

bool CXVDDCate::CreateEmptyDelta(const std::wstring& file) {
  // The item files always go below the project's customize folder; an
  // item's failure is reported by the item and does not stop the others.
  // A base project making its customize project has no customize folder
  // yet: the new project's folder holds "project/<title>.xml".
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  std::wstring deltaFolder =
      context ? plat::toNativeSeparators(plat::fromField(context->deltaFolder, 1024)) : std::wstring();
  if (deltaFolder.empty()) deltaFolder = XSourceFolderOf(XSourceFolderOf(plat::toNativeSeparators(file)));
  if (deltaFolder.empty()) return false;
  const std::wstring itemFolder = deltaFolder + L"/project/vdd/";
  commCreateDirectoryW(itemFolder);
  for (CXResBase* child : GetChildren()) {
    std::wstring title;
    child->GetFileTitle(title);
    child->CreateEmptyDelta(itemFolder + title + L".xml");
  }
  // Written, not taken as this category's own customize file: the file is
  // the new customer project's, which loads it as its own.
  const bool saved = !VKT_FAILED(_WriteForm(true, m_deltaFile, file, true));
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                vkt::wformat(saved ? L": Create delta category %s file.\r\n" : L": Create delta category %s file fail.\r\n",
                             file),
                false);
  return saved;
}
