// Library chatter on standard error is caught instead of shown.
#include <cstdio>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/StderrCapture.h"

using namespace eng;

namespace {

void Say(const char* text) { (void)!::write(2, text, std::char_traits<char>::length(text)); }

TEST(StderrCapture, CatchesWhatIsPrintedAndThenGivesStandardErrorBack) {
  // The outer capture stands for the terminal: it must see only what the inner one did not catch.
  StderrCapture terminal;
  std::string caught;
  {
    StderrCapture inner;
    Say("ALSA lib pcm.c: Unknown PCM default\n");
    std::fprintf(stderr, "second line %d\n", 2);
    caught = inner.Finish();
    EXPECT_EQ(inner.Finish(), "") << "a second Finish has nothing more";
    Say("after the inner capture\n");
  }
  std::string shown = terminal.Finish();
  EXPECT_EQ(caught, "ALSA lib pcm.c: Unknown PCM default\nsecond line 2\n");
  EXPECT_EQ(shown, "after the inner capture\n");
}

TEST(StderrCapture, KeepsAtMostItsLimitOfAFlood) {
  StderrCapture capture;
  std::string block(4096, 'n');
  for (int i = 0; i < 40; ++i) Say(block.c_str());
  std::string caught = capture.Finish();
  EXPECT_EQ(caught.size(), 64u * 1024u);
  EXPECT_EQ(caught.find_first_not_of('n'), std::string::npos);
}

}  // namespace
