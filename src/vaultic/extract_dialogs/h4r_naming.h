// How the extraction dialogs name generation IV entries on disk: the extension each type word
// is written under, and where an entry goes under each naming option. No windows here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vaultic {

// The options of the dialogs: the whole dotted name in the target folder, or one folder per
// dotted part with the whole name or only the entry's own name inside.
enum class H4rNaming { FullName, Catalogs, CatalogsSimpleName };

// The extension word an entry of this type word is written under ("h4d" replaced by it).
std::string H4rTypeExtension(const std::string& type_word);

// The folder parts of a name under Catalogs: every '.' in front of the first "h4" that does
// not begin the name, except the '.' right before it, ends a part. A name without "h4" is
// scanned to its end.
std::vector<std::string> CatalogParts(const std::string& name);

// The entry's own name with its ending: the text after the last '.' at or before the fifth
// character from the end, or the whole name when there is none (a name shorter than five
// characters included).
std::string SimpleName(const std::string& name);

// Where an entry's file goes: the folder (made by Prepare) and the file name that its last
// three characters are replaced in.
struct H4rDestination {
  std::filesystem::path folder;
  std::string file_name;  // single-byte text; goes through the name sanitiser when written
};

// The destination of name under target; nothing when a folder part is not a plain file name
// (it would step outside target). Folders are not made here.
std::optional<H4rDestination> DestinationOf(const std::filesystem::path& target,
                                            const std::string& name, H4rNaming naming);

}  // namespace vaultic
