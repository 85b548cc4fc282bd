// Code under test: opening a file in the desktop's default program
// (src/platform/desktop.cpp), with stand-in openers on a PATH of their own.
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include "support/desktop_opener.h"

namespace {

// The first opener found takes the file; a failure or a desktop without an
// opener is answered in words that can follow the file's name.
TEST(DesktopOpen, TheFirstOpenerFoundTakesTheFileAndAFailureSaysWhy) {
  const std::wstring file = L"/r/my report.html";
  struct Case {
    const char* what;
    const char* program;  // empty: no opener at all
    const char* error;    // the opener's complaint; empty: it succeeds
    std::wstring answer;
    const char* log;
  } cases[] = {
      {"xdg-open", "xdg-open", "", L"", "/r/my report.html\n\n"},
      {"gio alone", "gio", "", L"", "open\n/r/my report.html\n\n"},
      {"a failing opener", "xdg-open", "xdg-open: no method available for opening '/r/my report.html'",
       L"xdg-open could not open it (exit code 4): xdg-open: no method available for opening '/r/my report.html'",
       "/r/my report.html\n\n"},
      {"no opener", "", "", L"no program opens files here: neither xdg-open nor gio is installed", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::DesktopOpenerScope opener(c.program, c.error);
    EXPECT_EQ(plat::openInDefaultProgram(file), c.answer);
    EXPECT_EQ(opener.log(), c.log);
  }
}

}  // namespace
