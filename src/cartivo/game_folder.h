// The game's map folder, the open dialog's first folder: read from the game's registry keys,
// first in our settings store, then in the Wine prefix where the game is installed.
#pragma once

#include <filesystem>
#include <string>

#include "platform/registry.h"

namespace cartivo {

// Asked in this order; the second only when the first gave no folder.
inline constexpr const char* kExtensionKey =
    "SOFTWARE\\Orvenmoor\\Heroes of Might and Magic III\\3.5";
// The key's name holds the registered sign "(R)" after "Magic" as the game's installer wrote
// it: the single byte 0xAE of the Windows code page, as registry names are single-byte text
// here, not its two-byte UTF-8 form. The settings store keeps the name as those bytes; the
// lookup in a Wine prefix turns it into the sign through the code page table (Wine writes it
// there as "\xae").
inline constexpr const char* kGameKey =
    "SOFTWARE\\New World Computing\\Heroes of Might and Magic\xAE III\\1.0";

// "AppPath" of the first key that has one, with "/" and "Maps/" appended. A key that exists in
// the store answers for that key (an empty or missing "AppPath" still gives "/Maps/", as the
// installer leaves it); a key the store lacks is read from the Wine prefix, its Windows path
// mapped to the prefix's drives. Empty when neither key gives a folder; failures are silent.
std::string MapsFolder(platform::Registry& store, const std::filesystem::path& wine_prefix);

}  // namespace cartivo
