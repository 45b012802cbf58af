// Child program for the temporary-folder tests: makes the run's temporary folder, fills it as
// a run does (files, and subfolders made as the run's own), prints its path and the path of
// the deepest file, and then waits to be stopped by a signal ("wait") or ends at once ("exit").
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/work_files.h"
#include "platform/folders.h"

int main(int argc, char** argv) {
  const std::string folder = platform::TempFolder();
  const auto nested = common::MakeRunSubfolder(folder, "nested-", nullptr);
  const auto deeper = nested ? common::MakeRunSubfolder(*nested, "deeper-", nullptr) : nested;
  if (!deeper) return 1;
  std::ofstream(*deeper / "file.bin") << "data";
  std::ofstream(folder + "top.txt") << "data";
  std::printf("%s\n%s\n", folder.c_str(), (*deeper / "file.bin").c_str());
  std::fflush(stdout);
  if (argc > 1 && std::strcmp(argv[1], "exit") == 0) return 0;
  for (;;) ::pause();
}
