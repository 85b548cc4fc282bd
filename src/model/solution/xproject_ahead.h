// The categories of a project file whose loads read no other category's
// nodes, loaded apart (XLoadAside) on threads of their own while the
// project's other lines load in turn (a string table reads its item files
// meanwhile), each kept until its line's turn takes it. A turn that finds
// the same kind and file takes the category as loaded; any other turn loads
// its line as before.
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
#include "platform/workers.h"

class CXProject::CategoriesAhead {
 public:
  // The project's category lines (alive while this is used). The loads of
  // the lines whose kind loads aside (XCateKind::loadsAside) and whose type
  // no earlier line has begin here, each apart, on threads of their own,
  // while the loading thread goes through the lines in turn.
  CategoriesAhead(CXProject& project, XmlNodeList* lines, long count);
  // Waits for the loads still running; those not begun are not. What no
  // turn took goes without a line in the log.
  ~CategoriesAhead();
  CategoriesAhead(const CategoriesAhead&) = delete;
  CategoriesAhead& operator=(const CategoriesAhead&) = delete;

  // The turn of the line at `position`, when a category of that kind and
  // file was loaded for it (waited for): its progress lines are posted, and
  // `category` and `answer` are what the turn's load gives (the category
  // loaded apart, its log lines written now; after a cancel answered to one
  // of its lines, the line loaded again with the answers given so far, as
  // the turn would have gone on). False when nothing fits: the turn loads
  // the line itself (what was loaded for it goes, unlogged).
  bool Take(std::size_t position, std::uint32_t cateType, const std::wstring& file,
            std::unique_ptr<CXCategory>& category, VKT_RESULT& answer);

 private:
  struct Loaded {
    std::uint32_t cateType = 0;
    std::wstring fullName, file;
    std::size_t task = 0;
    std::unique_ptr<CXCategory> category;
    std::vector<ClientKeptMessage> progress;
    std::vector<CommLogLine> log;
  };
  // Loads the line into `line`, apart.
  void LoadApart(Loaded& line);

  CXProject& m_project;
  std::map<std::size_t, Loaded> m_loaded;
  std::unique_ptr<plat::TasksApart> m_apart;  // last: goes first
};
