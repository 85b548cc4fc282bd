// Shared pieces of the melody item tests: a program folder with VKT.INI, a
// small tree (root, group, project with its resource folders, category)
// holding one melody item, the file texts the item writes, and change-list
// entries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/media/xmelodyitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "unit/core/xresbase_test_node.h"

namespace melody_test {

inline const std::string kHead = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xmelody>\r\n<xheader>\r\n</xheader>\r\n";

// One list of the file text; `records` already formed.
inline std::string List(const std::string& type, const std::string& records = {}, int start = 0) {
  return "\t<record_list type=\"" + type + "\" start=\"" + std::to_string(start) + "\">\r\n" + records +
         "\t</record_list>\r\n";
}

// A whole file of the three lists (customize when `delta`).
inline std::string File(const std::string& common, const std::string& install = List("install"),
                        const std::string& theme = List("theme"), bool delta = false) {
  return kHead + (delta ? "<xdelta>\r\n</xdelta>\r\n" : "") + "<xdata>\r\n" + common + install + theme +
         "</xdata>\r\n</xmelody>\r\n";
}

// A base record with one file and no options, as the writer forms it.
inline std::string Record(const std::string& id, const std::string& file, const std::string& ec = "false",
                          const std::string& first = "\t\t<record>\r\n") {
  return first + "\t\t\t<id>" + id + "</id>\r\n\t\t\t<file_list>\r\n\t\t\t\t<file>" + file +
         "</file>\r\n\t\t\t</file_list>\r\n\t\t\t<text_id></text_id>\r\n\t\t\t<description></description>\r\n"
         "\t\t\t<ec>" + ec + "</ec>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
}

// A program folder (VKT.INI) and a tree \Solution\<group>\Common\melody\<item>
// whose project keeps its base files in <dir>/sol/prj and its resources in
// the relative folder "..\res" (so media lie in <dir>/sol/res/melody); with
// `delta` the file context also has <dir>/sol/dprj and "..\dres".
struct Tree {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  core_test::TestNode root{1, 0, L"\\Solution"};
  core_test::TestNode* project = nullptr;
  core_test::TestNode* category = nullptr;
  _VKT_FILE_CONTEXT context{};
  CXMelodyItem* item = nullptr;

  explicit Tree(const std::string& ini = "[FEATURE]\r\nSORT_RESOURCE=0\r\n", bool delta = false,
                const std::wstring& name = L"ring", const std::wstring& group = L"default") {
    dir.write(L"VKT.INI", ini);
    project = root.Add(group)->Add(L"Common");
    project->SetBaseFolder(L"..\\res");
    plat::copyToField(context.baseFolder, 1024, dir.file(L"sol/prj"));
    if (delta) {
      project->SetDeltaFolder(L"..\\dres");
      plat::copyToField(context.deltaFolder, 1024, dir.file(L"sol/dprj"));
    }
    category = project->Add(L"melody", VKT_CATE_MELODY);
    item = new CXMelodyItem((category->GetFullName() + L"\\" + name).c_str(), &context);
    category->AddChild(item, name);
  }
  std::wstring media(const std::wstring& relative) const { return dir.file(L"sol/res/melody/" + relative); }
  std::wstring deltaMedia(const std::wstring& relative) const { return dir.file(L"sol/dres/melody/" + relative); }
  // Writes an item file under sol/res/melody and loads it.
  VKT_RESULT Load(const std::string& text, const std::wstring& name = L"ring.xml") {
    return item->Load(dir.write(L"sol/res/melody/" + name, text));
  }
  std::vector<std::wstring> Ids() const {
    std::vector<std::wstring> ids;
    for (const CXMelodyRecord* r : item->GetRecords()) ids.push_back(r->GetID());
    return ids;
  }
  std::wstring Attr(const std::wstring& id, Side mode, const std::wstring& name) const {
    std::wstring value;
    if (const CXMelodyRecord* r = item->GetRecord(id)) r->GetAttribute(mode, name, value);
    return value;
  }
};

inline _VKT_MELODY_SYNCINFO Entry(std::uint32_t action, const std::wstring& id, const std::wstring& value,
                                  const std::wstring& mode = L"1") {
  _VKT_MELODY_SYNCINFO e{};
  e.action = action;
  plat::copyToField(e.id, 256, id);
  plat::copyToField(e.value, 256, value);
  plat::copyToField(e.mode, 256, mode);
  return e;
}

}  // namespace melody_test
