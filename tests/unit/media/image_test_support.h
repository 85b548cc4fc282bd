// The image item tests' small files and tree: an item below
// \Solution\default\Common\image with base files in <dir>/p and media in
// <dir>/p_Res/image (delta: <dir>/d, <dir>/d_Res/image).
#pragma once

#include <string>
#include <vector>

#include "model/media/ximageitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "unit/core/xresbase_test_node.h"

namespace image_test {

// Leaves the ximage element open; File closes it.
inline const std::string kHead = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage>\r\n<xheader>\r\n</xheader>\r\n";

// Makes one typed list with its start number. The result is plain text, so several lists can be
// joined and handed to File together.
inline std::string List(const std::string& type, int start, const std::string& records = {}) {
  return "\t<record_list type=\"" + type + "\" start=\"" + std::to_string(start) + "\">\r\n" + records +
         "\t</record_list>\r\n";
}
inline std::string File(const std::string& lists, bool delta = false) {
  return kHead + (delta ? "<xdelta>\r\n</xdelta>\r\n" : "") + "<xdata>\r\n" + lists + "</xdata>\r\n</ximage>\r\n";
}
// The opening tag comes third here, ahead of ec and the text ID, so a delta or disabled record
// needs no other arguments: Record("A", "a.bmp", kDisable).
inline std::string Record(const std::string& id, const std::string& file, const std::string& first = "\t\t<record>\r\n",
                          const std::string& ec = "false", const std::string& textId = "") {
  return first + "\t\t\t<id>" + id + "</id>\r\n\t\t\t<file_list>\r\n\t\t\t\t<file>" + file +
         "</file>\r\n\t\t\t</file_list>\r\n\t\t\t<text_id>" + textId +
         "</text_id>\r\n\t\t\t<description></description>\r\n"
         "\t\t\t<ec>" + ec + "</ec>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
}
// Opening tags for Record's first parameter. This one marks a delta record with an empty
// insert_after.
inline const std::string kDelta = "\t\t<record flag=\"delta\" insert_after=\"\">\r\n";
inline const std::string kDisable = "\t\t<record flag=\"disable\">\r\n";

// \Solution\<group>\Common\image\<item>; base files in <dir>/p, media in
// <dir>/p_Res/image (delta: <dir>/d, <dir>/d_Res/image).
struct ImageTree {
  vkt_test::TempDir dir;
  // Built from dir's path, so it must stay declared after dir.
  vkt_test::ProgramDirScope scope{dir.path()};
  core_test::TestNode root{1, 0, L"\\Solution"};
  _VKT_FILE_CONTEXT context{};
  CXImageItem* item = nullptr;

  // Sorting is switched off by default, so tests can rely on the order of their records. VKT.INI
  // is written before any node or item is made, and the context's folders are filled before the
  // item gets the context. With a name other than Main, pass Load a matching file, since its
  // default path still ends in Main.xml.
  explicit ImageTree(const std::string& ini = "[FEATURE]\r\nSORT_RESOURCE=0\r\n", const std::wstring& name = L"Main",
                     const std::wstring& group = L"default") {
    dir.write(L"VKT.INI", ini);
    core_test::TestNode* project = root.Add(group)->Add(L"Common");
    project->SetBaseFolder(L"..\\p_Res");
    project->SetDeltaFolder(L"..\\d_Res");
    plat::copyToField(context.baseFolder, 1024, dir.file(L"p"));
    plat::copyToField(context.deltaFolder, 1024, dir.file(L"d"));
    core_test::TestNode* cate = project->Add(L"image", VKT_CATE_IMAGE);
    item = new CXImageItem((cate->GetFullName() + L"\\" + name).c_str(), &context);
    cate->AddChild(item, name);
  }
  // Writes the file and loads it into the item; a path below d makes it the delta file.
  VKT_RESULT Load(const std::string& text, const std::wstring& file = L"p/project/image/Main.xml") {
    return item->Load(dir.write(file, text));
  }
  std::vector<std::wstring> Ids() const {
    std::vector<std::wstring> ids;
    for (const CXImageRecord* r : item->GetRecords()) ids.push_back(r->GetID());
    return ids;
  }
  // Gives an empty string both for an unknown record and for an attribute with no text, so a test
  // that must tell them apart has to check GetRecord first.
  std::wstring Attr(const std::wstring& id, Side mode, const std::wstring& name) const {
    std::wstring value;
    if (const CXImageRecord* r = item->GetRecord(id)) r->GetAttribute(mode, name, value);
    return value;
  }
  // Passes the whole list in one call, so its entries are applied or refused together as
  // SyncRecords decides.
  VKT_RESULT Sync(const std::vector<_VKT_IMAGE_SYNCINFO>& list) {
    return item->SyncRecords(list.data(), static_cast<std::int32_t>(list.size()));
  }
  // The reply's current size is the room offered to the command, so the caller must size the
  // vector beforehand; an empty one offers no room. The text goes into the request's argument
  // area, and the request is freed on return.
  VKT_RESULT Command(std::uint32_t word, std::vector<std::uint8_t>& reply, const std::wstring& text = {}) {
    auto request = core_test::MakeRequest(word, item->GetFullName());
    plat::copyToField(vktArgText(*request), 1024, text);
    return item->ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size()));
  }
};

}  // namespace image_test
