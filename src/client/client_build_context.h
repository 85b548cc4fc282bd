// The build context every build, link and clean request carries, filled the
// one way the studio's build worker and the console build tool share, so a
// build started from either writes the same files.
#pragma once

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

// One build, link or clean of a solution file at a time, whoever starts it
// (the studio, another studio, the console build tool): the lock is held on
// the solution file while this object lives, and the programs the build
// starts meanwhile (hooks, generators, compilers) hold it with it until
// each has ended. Two builds of one solution at once would write the same
// generated programs and outputs under each other; another solution file
// in the same folder builds beside it. A build that is killed leaves its
// lock only to the programs it started that still run.
class ClientBuildLock {
 public:
  explicit ClientBuildLock(const std::wstring& solutionFile);
  // Empty while the lock is held (or none can be taken there); else the
  // line that says why the build does not start: "Another build of
  // <solution file> is running."
  const std::wstring& refusal() const { return refusal_; }
  // Empty but where no lock could be taken (a file system that keeps no
  // such locks, a file that cannot be opened): the line that says the build
  // runs unguarded and why, "No build lock could be taken on <solution
  // file> (<reason>): another build of it is not kept out."
  const std::wstring& warning() const { return warning_; }

 private:
  plat::ExclusiveLock lock_;
  std::wstring refusal_;
  std::wstring warning_;
};
