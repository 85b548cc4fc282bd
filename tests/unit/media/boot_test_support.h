// The boot item tests' tree: a boot item below the global project
// \Solution\system\global\boot, base files in <dir>/p and pictures in
// <dir>/p_Res/boot (delta: <dir>/d, <dir>/d_Res/boot), the global project's
// CUS alignment chosen by the test.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/media/xbootitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "unit/core/xresbase_test_node.h"

namespace boot_test {

// Leaves the xboot element open; File adds the data and the closing tag.
inline const std::string kHead = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xboot>\r\n<xheader>\r\n</xheader>\r\n";

// Wraps the records in a single record_list. With delta set, an xdelta block goes between the
// header and the data.
inline std::string File(const std::string& records, bool delta = false, const std::string& type = "img") {
  return kHead + (delta ? "<xdelta>\r\n</xdelta>\r\n" : "") + "<xdata>\r\n\t<record_list type=\"" + type + "\">\r\n" +
         records + "\t</record_list>\r\n</xdata>\r\n</xboot>\r\n";
}
// An empty rd leaves the rd_flag element out altogether instead of writing an empty one. Pass
// first to open the record with a tag of your own, for example one with attributes; it must then
// hold the whole line with its line end.
inline std::string Record(const std::string& id, const std::string& file, const std::string& rd = "",
                          const std::string& ec = "false", const std::string& first = "\t\t<record>\r\n") {
  return first + "\t\t\t<id>" + id + "</id>\r\n\t\t\t<file_list>\r\n\t\t\t\t<file>" + file +
         "</file>\r\n\t\t\t</file_list>\r\n\t\t\t<description></description>\r\n\t\t\t<ec>" + ec + "</ec>\r\n" +
         (rd.empty() ? "" : "\t\t\t<rd_flag>" + rd + "</rd_flag>\r\n") +
         "\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
}

// A boot item whose global project's CUS alignment the test chooses (the
// stand-in global project has no settings file).
class TestBootItem : public CXBootItem {
 public:
  TestBootItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* context, std::uint32_t alignment)
      : CXBootItem(fullName, context), m_alignment(alignment) {}

 protected:
  std::uint32_t _Alignment() const override { return m_alignment; }

 private:
  std::uint32_t m_alignment;
};

struct BootTree {
  vkt_test::TempDir dir;
  // Declared after dir because it is built from dir's path; members are destroyed in reverse
  // order, so the scope ends while the folder object still exists.
  vkt_test::ProgramDirScope scope{dir.path()};
  core_test::TestNode root{1, 0, L"\\Solution"};
  core_test::TestGlobalProject* project = nullptr;
  // Copied into each item when AddItem makes it, so changing it later affects only items added
  // afterwards.
  std::uint32_t alignment = 4;
  core_test::TestNode* cate = nullptr;
  _VKT_FILE_CONTEXT context{};
  CXBootItem* item = nullptr;

  // The alignment is set before the body runs because AddItem reads it. The context's folders are
  // filled before the first item is made from it. Without a delta folder that field keeps the
  // empty string it was initialised with.
  explicit BootTree(const std::string& ini = "", std::uint32_t m = 4, bool withDeltaFolder = true) : alignment(m) {
    dir.write(L"VKT.INI", ini);
    core_test::TestNode* group = root.Add(L"system");
    project = new core_test::TestGlobalProject(3, 0, L"\\Solution\\system\\global");
    group->AddChild(project, L"global");
    // Relative to the project's own folder: from <dir>/p this leads to <dir>/p_Res.
    project->SetBaseFolder(L"..\\p_Res");
    project->SetDeltaFolder(L"..\\d_Res");
    plat::copyToField(context.baseFolder, 1024, dir.file(L"p"));
    if (withDeltaFolder) plat::copyToField(context.deltaFolder, 1024, dir.file(L"d"));
    cate = project->Add(L"boot", VKT_CATE_BOOT);
    item = AddItem(L"Logo");
  }
  // Adds one more item to the boot category, with the context and alignment the others have. It
  // does not change the member item, which stays on Logo, so Load and Ids do not follow the new
  // one.
  CXBootItem* AddItem(const std::wstring& name) {
    auto* made = new TestBootItem((cate->GetFullName() + L"\\" + name).c_str(), &context, alignment);
    cate->AddChild(made, name);
    return made;
  }
  // Writes the text to a file below the temporary folder and loads it into Logo. The default path
  // is the base file; give a path below d to load a delta file.
  VKT_RESULT Load(const std::string& text, const std::wstring& file = L"p/project/boot/Logo.xml") {
    return item->Load(dir.write(file, text));
  }
  // Keeps the order of the item's records, so a test can check the order as well as the content.
  std::vector<std::wstring> Ids() const {
    std::vector<std::wstring> ids;
    for (const CXBootRecord* r : item->GetRecords()) ids.push_back(r->GetID());
    return ids;
  }
  // A build context writing below <dir>/cus with the item file BOOT.CUS.
  std::unique_ptr<_VKT_BUILD_CONTEXT> Context() const {
    // Fields other than the two set here stay zero, so a test sets whatever else its build depends
    // on.
    auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(context.get(), 0, sizeof(*context));
    plat::copyToField(context->projectCusFolder, 512, dir.file(L"cus"));
    plat::copyToField(context->bootCusName, 512, L"BOOT.CUS");
    return context;
  }
};

}  // namespace boot_test
