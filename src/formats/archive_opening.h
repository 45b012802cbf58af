// Opening an archive: the reader is chosen by the file's extension.
#pragma once

#include <filesystem>
#include <string>

#include "formats/archive_view.h"
#include "formats/open_archive.h"

namespace formats {

inline constexpr const char* kFileNotExists = "File not exists";
inline constexpr const char* kLodOpenError = "Ошибка открытия файла";

// What the readers need of the window's settings. Every caller passes what it has.
struct OpenSettings {
  // ConfigFolder: where the H4R entry and tree caches are kept; empty keeps none.
  std::filesystem::path ConfigFolder;
};

// Opens path with the reader of its extension (".SND", ".VID", ".H4R", ".LOD", ".AGG", any
// case). Path, table and kind change together, and only when the open succeeds; the LOD
// component follows. Returns whether an archive was opened.
bool Opens(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path,
           const OpenSettings& settings);

// Reads the LOD at path into the table and prepares the window for it.
bool OpenLOD(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path);

// The record name of a LOD directory name: upper-cased within its first 12 bytes and cut
// after the third character past the first dot.
std::string LodRecordName(const LodEntry& entry);

// The status panel texts every reader sets.
std::string CountPanelText(std::uint32_t count);
std::string NamePanelText(const std::filesystem::path& path);

// When a flat archive's reader sets the two status panels: the LOD reader before it lists
// the entries, the SND, VID and AGG readers after.
enum class PanelsSet { kBeforeListing, kAfterListing };

// The end every reader of a flat archive (LOD, SND, VID, AGG) shares: path, table and kind
// become the open archive together, and the window lists it without the folder tree.
void ShowFlatArchive(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path,
                     FileTable table, ArchiveKind kind, PanelsSet panels);

}  // namespace formats
