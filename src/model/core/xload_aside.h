// Loads done on the loading thread while helper threads read a string
// table's item files. The open hands the categories that follow a string
// table in its project to the table's load (XLoadMeanwhile), which runs them
// while its item files are read (plat::runOnWorkers' meanwhile) instead of
// waiting. Each is loaded as its turn would load it, but apart
// (XLoadAside): it changes no file, names no file as Windows-1252 and
// keeps what it posts. A load that kept more than its progress lines (the
// file names it loads), or would have changed or named a file, is dropped
// and its turn loads it again; the turn of a load that is taken posts its
// progress lines, so every message comes in its order and with its answer.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "libcommon/client_state.h"
#include "platform/fs.h"

// The work the next item-file read on this thread may do meanwhile; taken
// once. Given for the length of one category's load.
class XLoadMeanwhile {
 public:
  explicit XLoadMeanwhile(std::function<void()> work);
  ~XLoadMeanwhile();
  XLoadMeanwhile(const XLoadMeanwhile&) = delete;
  XLoadMeanwhile& operator=(const XLoadMeanwhile&) = delete;

  // The work given on this thread and not yet taken (empty when none).
  static std::function<void()> Take();

 private:
  std::function<void()> m_work;
  XLoadMeanwhile* m_outer;
};

// A load apart, for as long as it lives on the thread.
class XLoadAside {
 public:
  XLoadAside();
  ~XLoadAside();
  XLoadAside(const XLoadAside&) = delete;
  XLoadAside& operator=(const XLoadAside&) = delete;

  // A load can be done apart on this thread: no write boundary is open on
  // it (an outer boundary would let its changes through).
  static bool Possible();
  // The load posted more than progress lines, tried to change a file or
  // held back a notice: it is not the load its turn would do.
  bool Spoiled() const;
  // The progress lines it posted, in order, for its turn to post.
  std::vector<ClientKeptMessage> TakeMessages() { return std::move(m_messages); }
  // A notice that would be posted and remembered now is held back instead:
  // true while a load apart lives on this thread (which is then spoiled).
  static bool HoldBackNotice();

 private:
  std::vector<ClientKeptMessage> m_messages;
  ClientMessageCapture m_capture;
  plat::WriteBoundary m_refuseChanges;
  bool m_spoiled = false;
  XLoadAside* m_outer;
};
