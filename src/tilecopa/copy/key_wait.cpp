#include "tilecopa/copy/key_wait.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace tilecopa {

void WaitForKey() {
  if (!::isatty(STDIN_FILENO)) return;
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  unsigned char key = 0;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  // Whatever else the key sent (the rest of an escape sequence) is not left for the shell.
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
}

}  // namespace tilecopa
