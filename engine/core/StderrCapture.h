#pragma once
// Catches what libraries print straight to the process's standard error (file descriptor 2)
// while the object lives, so their chatter can go to the log file instead of the terminal.
// Sound drivers, for one, print several lines when no device is there.
#include <string>

namespace eng {

class StderrCapture {
 public:
  /// Points standard error at a temporary file. When that cannot be done nothing is caught
  /// and Finish returns an empty text.
  StderrCapture();
  /// Restores standard error (as Finish, dropping the text).
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  /// Restores standard error and returns what was printed meanwhile (at most 64 KiB; the rest
  /// is dropped). Later calls return an empty text.
  std::string Finish();

 private:
  int saved_ = -1;
  int file_ = -1;
};

}  // namespace eng
