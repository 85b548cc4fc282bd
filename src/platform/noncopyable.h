// plat::NonCopyable: the private base of a class whose objects must not be
// copied: scopes that install and restore process- or thread-wide state,
// and owners of resources that one object alone may release. Deriving from
// it deletes the copy (and with it the implicit move) in one place.
#pragma once

namespace plat {

class NonCopyable {
 public:
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;

 protected:
  NonCopyable() = default;
  ~NonCopyable() = default;
};

}  // namespace plat
