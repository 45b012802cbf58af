// The monster list (the subtypes of type 54), read at start from the game's monster names.
#pragma once

#include <filesystem>
#include <string>

#include "objara/code_lists.h"

namespace objara {

struct MonsterListResult {
  std::string error;    // the file could not be read: the list stays empty
  std::string warning;  // the first row out of place, reported once
};

// Fills list with the file's rows, one per line (CR LF or LF). The list is found by position,
// so a row whose leading number is not its position is skipped; the first such row is named
// in the warning.
MonsterListResult LoadMonsterList(const std::filesystem::path& path, CodeList& list);

}  // namespace objara
