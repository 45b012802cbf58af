/*
 * Looks the program folder up once on first call and keeps it in a function-local static.
 */
#include "qz/program_folder.h"

#include "platform/folders.h"

namespace qz {

const std::string& ProgramFolder() {
  static const std::string folder = platform::ProgramFolder();
  return folder;
}

}  // namespace qz
