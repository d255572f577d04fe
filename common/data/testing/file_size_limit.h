// While it lives, the process may write files of at most Bytes: a write beyond fails as
// on a full disk (the signal such a write raises is ignored meanwhile).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace kelmor {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    valid_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    valid_ = valid_ && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Valid() const { return valid_; }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
  bool valid_ = false;
};

}  // namespace kelmor
