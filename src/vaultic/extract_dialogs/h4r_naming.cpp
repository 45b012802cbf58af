/*
 * Maps an H4R type word to the extension its entries are written under. Also turns an entry name
 * into a folder and a file name under the target for each naming option, refusing names whose
 * parts are not plain file names.
 */
#include "vaultic/extract_dialogs/h4r_naming.h"

#include "common/entry_name.h"

namespace vaultic {

namespace {

struct WordExtension {
  const char* word;
  const char* extension;
};

// Searched in order for an exact word. A word that is not listed gets "spr".
constexpr WordExtension kExtensions[] = {
    {"bink", "spr"},           {"sound", "mp3"},      {"game_maps", "spr"},
    {"strings", "txt"},        {"table", "txt"},      {"layers", "df2"},
    {"animation", "df2"},      {"adv_object", "df2"}, {"combat_object", "df2"},
    {"actor_sequence", "df2"}, {"terrain", "df2"},    {"battlefield_preset_map", "df2"},
    {"font", "fnt"},           {"bitmap_raw", "h4u"},
};

}  // namespace

std::string H4rTypeExtension(const std::string& type_word) {
  for (const WordExtension& e : kExtensions) {
    if (type_word == e.word) return e.extension;
  }
  return "spr";
}

std::vector<std::string> CatalogParts(const std::string& name) {
  // q: where the first "h4" after the first character begins (the name's end when none).
  std::size_t q = name.size() > 1 ? name.find("h4", 1) : std::string::npos;
  if (q == std::string::npos) q = name.size() + 1;
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < q && i < name.size(); ++i) {
    if (name[i] != '.') continue;
    parts.push_back(name.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

std::string SimpleName(const std::string& name) {
  if (name.size() < 5) return name;
  // For "sound.heroes.click.h4d" the search goes back from position 17, finds the dot at 12 and
  // keeps "click.h4d".
  const std::size_t dot = name.rfind('.', name.size() - 5);
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::optional<H4rDestination> DestinationOf(const std::filesystem::path& target,
                                            const std::string& name, H4rNaming naming) {
  H4rDestination out{target, name};
  // The entry's own file name is checked here too, so that no name is cut down to only its
  // new extension.
  if (!common::EntryTargetPath(target, name)) return std::nullopt;
  if (naming == H4rNaming::FullName) return out;
  // Each part becomes one more nested folder and is checked as it is added. A single bad part
  // refuses the whole destination.
  for (const std::string& part : CatalogParts(name)) {
    const auto folder = common::EntryTargetPath(out.folder, part);
    if (!folder) return std::nullopt;
    out.folder = *folder;
  }
  if (naming == H4rNaming::CatalogsSimpleName) out.file_name = SimpleName(name);
  return out;
}

}  // namespace vaultic
