// The build context every build, link and clean request carries, filled the
// one way the studio's build worker and the console build tool share, so a
// build started from either writes the same files.
#pragma once

#include <optional>
#include <string>

#include "model/core/vkt_records.h"
#include "platform/lock.h"

// Zeroes and fills a build context: the two leading integers 1, the node path
// and the twelve category .cus names of VKT.INI [CATAGORY_CUS_NAME] in the
// program folder (each at most 259 characters; a missing key gives an empty
// name). The output folders stay empty: the model derives them.
void Client_fillBuildContext(_VKT_BUILD_CONTEXT& context, const std::wstring& nodePath);
// The same for the link: no node path, the image, melody, string-table, font,
// view-definition, PLMN, menu, theme, IME, handwriting and boot names as
// read, third party empty. The model joins each name to the project's .cus
// output folder, where the build wrote the file (an absolute name stands).
void Client_fillLinkContext(_VKT_BUILD_CONTEXT& context);

// One build, link or clean of a solution folder at a time, whoever starts
// it (the studio, another studio, the console build tool): every solution
// file of a folder writes the same outputs (the folder's out_cus and
// out_data, the generated programs), so the lock is held on the folder and
// on the solution file's name while this object lives; a second one of any
// solution file there is refused by name. The build's own children (the
// generators and compilers this thread and the helpers working for it
// start) hold it with it: a build that ends frees it at once, whatever
// still runs; one that is killed leaves it to those of its children that
// still run, until they end. A hook holds none: what it leaves running
// never keeps a later build out.
class ClientBuildLock {
 public:
  explicit ClientBuildLock(const std::wstring& solutionFile);
  // Empty while the lock is held (or none can be taken there); else the
  // line that says why the build does not start: "Another build of
  // <solution file> is running (process <id>, <program>)." naming the
  // solution file of the folder that is building and what holds the lock,
  // as far as they can be told.
  const std::wstring& refusal() const { return refusal_; }
  // Empty but where no lock could be taken (a file system that keeps no
  // such locks, a file that cannot be opened): the line that says the build
  // runs unguarded and why, "No build lock could be taken on <solution
  // file> (<reason>): another build of it is not kept out."
  const std::wstring& warning() const { return warning_; }
  // Said once, at the end of the build: the line that tells that a program
  // a hook started still runs (it keeps no build out); empty when none does.
  std::wstring hookProgramsLeft();

 private:
  std::optional<plat::ExclusiveLock> folder_;
  std::optional<plat::ExclusiveLock> file_;
  std::optional<plat::UserProgramWatch> hooks_;
  std::wstring refusal_;
  std::wstring warning_;
};
