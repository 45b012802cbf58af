/*
 * Tests the folder helpers and the temporary folder's life. The temporary folder must be a private
 * directory that stays the same within one run, and the user folder follows the XDG cache rules. A
 * separate child program is spawned and reports its temporary folder and a file inside it on its
 * stdout. The tests check that the folder disappears after a normal exit and after a stop signal.
 * After SIGKILL the folder stays behind until the next run removes it.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(FoldersTest, TempFolderIsPrivateAndStable) {
  const std::string folder = platform::TempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // Only the permission bits are compared, and they must be exactly owner read, write and search.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(platform::TempFolder(), folder);
}

TEST(FoldersTest, ProgramAndUserFolders) {
  const std::string program = platform::ProgramFolder();
  EXPECT_EQ(program.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(program + "platform_tests"));
  ::setenv("XDG_CACHE_HOME", "/cache", 1);
  EXPECT_EQ(platform::UserFolder("Vaultic2"), "/cache/modsuite/Vaultic2/");
  ::setenv("XDG_CACHE_HOME", "relative", 1);  // not absolute: ignored, as XDG says
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(platform::UserFolder("Vaultic2"), "/home/u/.cache/modsuite/Vaultic2/");
  EXPECT_EQ(platform::WithTrailingSlash("/a"), "/a/");
  EXPECT_EQ(platform::WithTrailingSlash("/a/"), "/a/");
  // An empty path stays empty instead of becoming the root.
  EXPECT_EQ(platform::WithTrailingSlash(""), "");
}

// Starts the child program with mode ("wait" or "exit") and returns its pid, with the path
// of its temporary folder and of the deepest file in it as it printed them.
pid_t StartChild(const char* mode, std::string& folder, std::string* deep_file = nullptr) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout goes into the pipe, and the child drops its copy of the read end.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // A signal ignored by the test's parent (a shell's background job) would be inherited.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  // These signals are reset to their default action in the child, and its mask is cleared next, so
  // the kill below reaches the child's own handling.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char* argv[] = {const_cast<char*>(MODSUITE_TEMP_FOLDER_CHILD), const_cast<char*>(mode), nullptr};
  pid_t pid = -1;
  // If spawning fails, pid is -1 and the reads below hit end-of-file at once, leaving folder
  // empty.
  if (posix_spawn(&pid, argv[0], &actions, &attr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[1]);
  folder.clear();
  std::string file;
  // Closing the parent's write end above lets these reads end when the child closes stdout instead
  // of blocking. The first line read is the folder, the second the file.
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') folder.push_back(c);
  while (::read(fds[0], &c, 1) == 1 && c != '\n') file.push_back(c);
  if (deep_file) *deep_file = file;
  ::close(fds[0]);
  return pid;
}

TEST(FoldersTest, TempFolderIsRemovedWhenAStopSignalEndsTheProgram) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    std::string folder, file;
    const pid_t pid = StartChild("wait", folder, &file);
    ASSERT_GT(pid, 0);
    ASSERT_FALSE(folder.empty()) << sig;
    // rfind at position 0 is a prefix test, so the file must lie inside the folder.
    EXPECT_EQ(file.rfind(folder, 0), 0u) << file;
    EXPECT_TRUE(std::filesystem::exists(file)) << sig;
    ASSERT_EQ(::kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The child must end by the very signal sent rather than by exiting, after its folder is gone.
    EXPECT_TRUE(WIFSIGNALED(status)) << sig << " status " << status;
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), sig);
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
  }
}

TEST(FoldersTest, TempFolderIsRemovedAtExit) {
  std::string folder;
  const pid_t pid = StartChild("exit", folder);
  ASSERT_GT(pid, 0);
  ASSERT_FALSE(folder.empty());
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

TEST(FoldersTest, TheFolderOfAKilledRunIsRemovedByTheNextRun) {
  std::string killed, file;
  const pid_t pid = StartChild("wait", killed, &file);
  ASSERT_GT(pid, 0);
  ASSERT_FALSE(killed.empty());
  ASSERT_EQ(file.rfind(killed, 0), 0u) << file;
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // No handler runs on SIGKILL: the folder is still there with what the run wrote.
  ASSERT_TRUE(std::filesystem::exists(file)) << file;

  std::string next;
  // A plain run must clear the killed run's leftover folder as well as its own.
  const pid_t second = StartChild("exit", next);
  ASSERT_GT(second, 0);
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_FALSE(std::filesystem::exists(killed)) << killed;
  EXPECT_FALSE(std::filesystem::exists(next)) << next;
}

}  // namespace
