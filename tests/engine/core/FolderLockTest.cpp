// One copy of the game per data folder.
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/FolderLock.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

TEST(FolderLock, ASecondLockOnTheFolderIsRefusedUntilTheFirstIsDropped) {
  test::TempDir dir;
  // Owned through a pointer so that reset() can drop the lock midway while the folder lives on.
  auto first = std::make_unique<FolderLock>(dir.path());
  ASSERT_EQ(first->status(), FolderLock::Status::Held) << first->error();
  EXPECT_EQ(first->path(), dir.path() / FolderLock::kFileName);
  EXPECT_EQ(*Files::Read(first->path()), std::to_string(::getpid()) + "\n");
  {
    // Both locks belong to one process, so this also proves that a process cannot take the same
    // folder twice.
    FolderLock second(dir.path());
    EXPECT_EQ(second.status(), FolderLock::Status::InUse);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.holderPid(), ::getpid());
  }
  first.reset();
  FolderLock third(dir.path());
  EXPECT_TRUE(third.held());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / FolderLock::kFileName)) << "the lock file stays; only the lock goes";
}

TEST(FolderLock, GarbageInTheLockFileNeitherBlocksNorBreaksIt) {
  test::TempDir dir;
  auto file = dir.path() / FolderLock::kFileName;
  // The literal has 15 characters, so a length of 16 takes in its terminating zero byte as well.
  ASSERT_TRUE(Files::WriteAtomic(file, std::string("\x01\xff not a pid \n\n", 16)));
  FolderLock first(dir.path());
  ASSERT_TRUE(first.held()) << "a lock file left by an earlier run holds nothing";
  EXPECT_EQ(*Files::Read(file), std::to_string(::getpid()) + "\n");
  // Whatever the holder's file says, a second copy is still kept out.
  { std::ofstream(file, std::ios::trunc) << "-12x"; }
  FolderLock second(dir.path());
  EXPECT_EQ(second.status(), FolderLock::Status::InUse);
  EXPECT_EQ(second.holderPid(), 0) << "an unreadable process id is unknown";
}

TEST(FolderLock, AMissingFolderFailsWithAReason) {
  test::TempDir dir;
  FolderLock lock(dir.path() / "not-there");
  EXPECT_EQ(lock.status(), FolderLock::Status::Failed);
  EXPECT_FALSE(lock.error().empty());
  // A failed attempt must not create the folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "not-there"));
}

TEST(FolderLock, AnotherProcessHoldsItUntilItIsKilled) {
  test::TempDir dir;
  // The child sends one byte once its attempt is over; without it the parent could try the folder
  // first and win.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The loop below has no exit, so this destructor does not run and only the death of the
    // process can release the lock.
    FolderLock lock(dir.path());
    char ok = lock.held() ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();  // held until killed
  }
  ::close(ready[1]);
  // However the test ends, the child does not outlive it.
  struct Reaper {
    pid_t pid;
    ~Reaper() {
      // Zero marks a child already collected. It must not reach kill(), where pid 0 means the
      // whole process group.
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } reaper{child};
  char ok = 0;
  // The parent has closed its own write end, so a child that dies early gives a read of 0 here,
  // not a hang.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(ok, 'y');
  {
    FolderLock mine(dir.path());
    EXPECT_EQ(mine.status(), FolderLock::Status::InUse);
    EXPECT_EQ(mine.holderPid(), child);
  }
  // A kill gives no chance to clean up; the system drops the lock anyway.
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child has been collected and its number may be reused, so the reaper must not signal it
  // again.
  reaper.pid = 0;
  EXPECT_TRUE(WIFSIGNALED(status));
  FolderLock after(dir.path());
  EXPECT_TRUE(after.held());
}

}  // namespace
