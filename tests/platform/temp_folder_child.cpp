// Child program for the temporary-folder tests: makes the run's temporary folder, fills it,
// prints its path and then waits to be stopped by a signal ("wait") or ends at once ("exit").
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/folders.h"

int main(int argc, char** argv) {
  const std::string folder = platform::TempFolder();
  std::filesystem::create_directories(folder + "nested/deeper");
  std::ofstream(folder + "nested/deeper/file.bin") << "data";
  std::ofstream(folder + "top.txt") << "data";
  std::printf("%s\n", folder.c_str());
  std::fflush(stdout);
  if (argc > 1 && std::strcmp(argv[1], "exit") == 0) return 0;
  for (;;) ::pause();
}
