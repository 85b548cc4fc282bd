// A program of another user, for the tests of what this user's programs
// make of it: a forked child that becomes the user nobody, does its setup
// and waits until it is killed.
#pragma once

#include <functional>
#include <string>

namespace vkt_test {

class OtherUsersProgram {
 public:
  // `setup` runs in the child once it is the user nobody (descriptors this
  // process opened are open there too); its answer says whether it did
  // what it was to do. Nothing runs where this process cannot become
  // another user (not root): started() is then false.
  explicit OtherUsersProgram(const std::function<bool()>& setup);
  // Kills the child and reaps it.
  ~OtherUsersProgram();
  OtherUsersProgram(const OtherUsersProgram&) = delete;
  OtherUsersProgram& operator=(const OtherUsersProgram&) = delete;

  bool started() const { return started_; }
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  bool started_ = false;
};

// Binds the abstract socket address `name` (no leading zero byte) and, with
// `listen`, listens on it; the descriptor stays open. False on failure.
bool bindAbstractName(const std::string& name, bool listen);

}  // namespace vkt_test
