/*
 * Opens an archive by its extension and prepares the window for it. Flat readers finish in
 * ShowFlatArchive, which sets path, table and kind together, clears the stamp, and refreshes the
 * list with the refresh function for AGG or the one for the other kinds. The LOD reader builds its
 * table from the LOD directory and stamps the file only after ShowFlatArchive, since that call
 * clears any earlier stamp.
 */
#include "formats/archive_opening.h"

#include <system_error>

#include "formats/agg/agg_opening.h"
#include "formats/h4r/h4r_opening.h"
#include "formats/snd_vid/snd_vid_opening.h"

namespace formats {

std::string CountPanelText(std::uint32_t count) {
  return "Count of Files: " + std::to_string(count);
}

std::string NamePanelText(const std::filesystem::path& path) {
  return "Resource File Name: " + path.filename().string();
}

std::string LodRecordName(const LodEntry& entry) {
  std::string name = entry.NameText();
  // Only the first 12 characters are upper-cased; anything after them keeps its case.
  for (std::size_t i = 0; i < name.size() && i < 12; ++i) name[i] = common::AsciiUpper(name[i]);
  const std::size_t dot = name.find('.');
  // For "hero.defXYZ", upper-casing gives "HERO.DEFXYZ", the dot is at 4, and the length 11
  // exceeds 8, so the name is cut to "HERO.DEF".
  if (dot != std::string::npos && dot < 12 && name.size() > dot + 4) name.resize(dot + 4);
  return name;
}

bool OpenLOD(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path) {
  // The old file name is kept so that a failed directory read leaves LOD1 pointing at the archive
  // that was already open.
  std::filesystem::path previous = archive.LOD1.FileName;
  archive.LOD1.FileName = path;
  if (!archive.LOD1.ReadDirectory()) {
    archive.LOD1.FileName = previous;
    view.ShowMessage(kLodOpenError);
    return false;
  }
  const std::uint32_t count = archive.LOD1.header().count;
  FileTable table(count);
  // Each entry is copied field by field; the loop relies on the directory holding count entries.
  for (std::uint32_t i = 0; i < count; ++i) {
    const LodEntry& e = archive.LOD1.directory()[i];
    FileRecord& r = table[i];
    r.name = LodRecordName(e);
    r.packed_size = e.packed_size;
    r.size = e.size;
    r.offset = e.offset;
  }
  ShowFlatArchive(archive, view, path, std::move(table), ArchiveKind::akLOD,
                  PanelsSet::kBeforeListing);
  // The header with the count, and the whole fixed directory.
  archive.stamp = TakeArchiveStamp(path, {{0, kLodDataStart}});
  return true;
}

void ShowFlatArchive(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path,
                     FileTable table, ArchiveKind kind, PanelsSet panels) {
  archive.table = std::move(table);
  archive.path = path;
  archive.kind = kind;
  // The reader of a kind that "Make" writes stamps the file once it is shown.
  archive.stamp.reset();
  archive.LodFollowsPath();
  auto set_panels = [&] {
    view.SetStatusText(0, CountPanelText(archive.FileCount()));
    view.SetStatusText(3, NamePanelText(path));
  };
  // The panels are set either before the listing or after it, never both, as the panels argument
  // chooses.
  if (panels == PanelsSet::kBeforeListing) set_panels();
  view.ClearTree();
  view.SetTreeVisible(false);
  view.SetFilterVisible(true);
  view.Cbchanger();
  // Both AGG generations use the AGG refresh; every other flat kind uses the LOD refresh.
  if (kind == ArchiveKind::akAggHMMI || kind == ArchiveKind::akAggHMMII)
    view.AGGRefresh();
  else
    view.LodRefresh();
  // AGG kinds have no mask setting of their own: the window gives them the "VID" mask.
  view.SetFileMask(kind);
  if (panels == PanelsSet::kAfterListing) set_panels();
}

bool Opens(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path,
           const OpenSettings& settings) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    view.ShowMessage(kFileNotExists);
    return false;
  }
  // Only the last four characters, upper-cased, decide the reader, so "x.lod" and "X.LOD" open
  // alike.
  const std::string ext = common::LastFourUpper(path.string());
  // The kind is told by the extension alone; any other file is not an archive.
  if (ext == ".SND") return OpenSnd(archive, view, path);
  if (ext == ".VID") return OpenVid(archive, view, path);
  if (ext == ".H4R") {
    // H4R does not go through ShowFlatArchive, so LodFollowsPath is called here, and only after a
    // successful open.
    if (!OpenH4r(archive, view, path, settings.ConfigFolder)) return false;
    archive.LodFollowsPath();
    return true;
  }
  if (ext == ".LOD") return OpenLOD(archive, view, path);
  if (ext == ".AGG") return OpenAGG(archive, view, path);
  // An unknown extension returns false without showing any message.
  return false;
}

}  // namespace formats
