// The key wait on a real terminal (a pseudo-terminal here): one key, no Enter, no echo.
#include "tilecopa/copy/key_wait.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

TEST(KeyWait, TakesOneKeyWithoutEchoAndRestoresTheTerminal) {
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    tilecopa::WaitForKey();
    termios after{};
    ::tcgetattr(STDIN_FILENO, &after);
    ::_exit((after.c_lflag & ICANON) && (after.c_lflag & ECHO) ? 0 : 3);
  }
  // The key goes in once the child's terminal is in raw mode.
  termios mode{};
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(::tcgetattr(master, &mode), 0);
    if (!(mode.c_lflag & ICANON)) break;
    ::usleep(1000);
  }
  ASSERT_FALSE(mode.c_lflag & ICANON) << "the child never switched to raw mode";
  ASSERT_EQ(::write(master, "x", 1), 1);

  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Nothing came back: the key was not echoed.
  std::string echoed;
  pollfd p{master, POLLIN, 0};
  char buf[64];
  while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    echoed.append(buf, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(echoed.find('x'), std::string::npos);
  ::close(master);
}

}  // namespace
