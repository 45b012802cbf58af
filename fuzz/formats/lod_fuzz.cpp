// Opens arbitrary bytes as a LOD archive and extracts every entry the directory lists.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "formats/archive_opening.h"
#include "support/null_view.h"

namespace {

const std::filesystem::path& WorkFolder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("lod_fuzz." + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Small inputs describe a directory of a few entries: the fuzzer's bytes are laid over the
  // start of an otherwise empty archive, so entries and their data can point anywhere.
  common::Bytes file(formats::kLodDataStart + 4096, 0);
  for (std::size_t i = 0; i < size && i < file.size(); ++i) file[i] = data[i];
  if (size > file.size()) file.insert(file.end(), data + file.size(), data + size);
  const auto path = WorkFolder() / "input.lod";
  if (!common::WriteFileAtomic(path, file, false)) return 0;

  static formats::OpenArchive archive;
  fixtures::NullView view;
  if (formats::Opens(archive, view, path, {})) {
    const auto out = WorkFolder() / "entry.bin";
    for (std::uint32_t i = 0; i < archive.FileCount(); ++i) {
      archive.LOD1.ExtractEntry(i, static_cast<std::uint16_t>(i % 2), out);
      std::uint8_t sink[64];
      archive.LOD1.set_read_position(static_cast<std::int64_t>(i) * 7);
      archive.LOD1.ReadBuf(sink, sizeof sink);
    }
  }
  return 0;
}
