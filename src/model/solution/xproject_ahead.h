// The categories that follow a string table in a project file, loaded beside
// the table's item-file read (XLoadAlongside), each apart (XLoadAside), and
// kept until its line's turn takes it. A turn that finds the same kind and
// file takes the category as loaded; any other turn loads its line as
// before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "libcommon/xmldom.h"
#include "model/core/xload_aside.h"
#include "model/solution/xcategory.h"
#include "model/solution/xproject.h"

class CXProject::CategoriesAhead {
 public:
  // The project's category lines (alive while this is used).
  CategoriesAhead(CXProject& project, XmlNodeList* lines, long count);
  ~CategoriesAhead();
  CategoriesAhead(const CategoriesAhead&) = delete;
  CategoriesAhead& operator=(const CategoriesAhead&) = delete;

  // The loads of the lines after `position` whose kind loads aside
  // (XCateKind::loadsAside) and whose type no earlier line or category
  // has, one task each; a load that was spoiled or failed is dropped at
  // once. Made on the loading thread; the tasks may run on any.
  XLoadAlongside::Tasks Plan(std::size_t position);
  // The turn of the line at `position`, when a category of that kind and
  // file was loaded for it: its progress lines are posted, and `category`
  // and `answer` are what the turn's load gives (the category loaded
  // ahead; after a cancel answered to one of its lines, the line loaded
  // again with the answers given so far, as the turn would have gone on).
  // False when nothing fits: the turn loads the line itself (what was
  // loaded for it goes).
  bool Take(std::size_t position, std::uint32_t cateType, const std::wstring& file,
            std::unique_ptr<CXCategory>& category, VKT_RESULT& answer);

 private:
  struct Loaded {
    std::uint32_t cateType = 0;
    std::wstring fullName, file;
    std::unique_ptr<CXCategory> category;
    std::vector<ClientKeptMessage> progress;
  };
  // Loads the line into `line`, apart.
  void LoadApart(Loaded& line);

  CXProject& m_project;
  XmlNodeList* m_lines;
  long m_count;
  std::map<std::size_t, Loaded> m_loaded;
};
