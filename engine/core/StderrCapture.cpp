/*
 * Points descriptor 2 at an unnamed temporary file until Finish restores it and returns the text,
 * which also catches output that bypasses the stderr stream.
 */
#include "engine/core/StderrCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {
constexpr size_t kMostKept = 64 * 1024;
}  // namespace

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  std::FILE* tmp = std::tmpfile();
  if (!tmp) return;
  file_ = ::dup(::fileno(tmp));
  std::fclose(tmp);  // the duplicate keeps the unnamed file open
  if (file_ < 0) return;
  // Starting at 3 keeps the copy off the standard streams' numbers.
  saved_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (saved_ < 0 || ::dup2(file_, 2) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(file_);
    saved_ = file_ = -1;
  }
}

StderrCapture::~StderrCapture() { Finish(); }

std::string StderrCapture::Finish() {
  std::string text;
  if (saved_ < 0) return text;
  std::fflush(stderr);
  ::dup2(saved_, 2);
  ::close(saved_);
  saved_ = -1;
  off_t size = ::lseek(file_, 0, SEEK_END);
  if (size > 0) {
    // Longer output keeps its beginning and loses the rest.
    text.resize(std::min(size_t(size), kMostKept));
    ssize_t n = ::pread(file_, text.data(), text.size(), 0);
    text.resize(n > 0 ? size_t(n) : 0);
  }
  ::close(file_);
  file_ = -1;
  return text;
}

}  // namespace eng
