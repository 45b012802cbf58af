// Opens arbitrary bytes as a LOD archive and reads the entries the directory lists.
//
// The bytes are laid over the start of an archive of the smallest length the reader takes
// (header, the 10000-entry directory and a little data); the rest of that length is a hole
// in a file on the memory file system, so an input costs the bytes it has, not 324 KB.
// Entries and their data can point anywhere in it, also into unused directory entries,
// which is where the seeds keep their data.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formats/archive_opening.h"
#include "support/null_view.h"
#include "work_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& dir = fuzzing::WorkFolder();
  const auto path = dir / "input.lod";
  if (!fuzzing::WriteInput(path, {data, size}, formats::kLodDataStart + 4096)) return 0;

  static formats::OpenArchive archive;
  fixtures::NullView view;
  formats::OpenSettings settings;
  settings.ConfigFolder = dir / "config";
  if (!formats::Opens(archive, view, path, settings)) return 0;
  const auto out = dir / "entry.bin";
  // A directory lists up to 10000 entries; the first ones are enough to reach every path
  // of the reader, and only a few are written out as files.
  const std::uint32_t n = std::min<std::uint32_t>(archive.FileCount(), 64);
  for (std::uint32_t i = 0; i < n; ++i) {
    archive.LOD1.ExtractEntry(i, i < 4 ? 1 : 0, out);
    std::uint8_t sink[64];
    archive.LOD1.set_read_position(static_cast<std::int64_t>(i) * 7);
    archive.LOD1.ReadBuf(sink, sizeof sink);
  }
  return 0;
}
