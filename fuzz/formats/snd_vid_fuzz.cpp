// Opens arbitrary bytes as a sound and as a video archive, extracts every entry the
// directory lists, and rebuilds the archive with "Make".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "formats/rebuild.h"
#include "formats/short_entry.h"
#include "support/null_view.h"
#include "work_folder.h"

namespace {

void Exercise(const common::Bytes& file, const char* name) {
  const auto path = fuzzing::WorkFolder() / name;
  if (!common::WriteFileAtomic(path, file, false)) return;
  static formats::OpenArchive archive;
  fixtures::NullView view;
  formats::OpenSettings settings;
  settings.ConfigFolder = fuzzing::WorkFolder() / "config";
  if (!formats::Opens(archive, view, path, settings)) return;
  const auto out = fuzzing::WorkFolder() / "entry.bin";
  for (std::uint32_t i = 0; i < archive.FileCount(); ++i) {
    const formats::FileRecord& r = archive.table[i];
    // A copy holds exactly what the file holds of the entry, and never more than the file.
    const auto held = formats::ShortEntryHeld(r, file.size());
    if (formats::SaveSNDVID(archive, archive.path, out, i, nullptr) &&
        std::filesystem::file_size(out) != held.value_or(r.size))
      std::abort();
  }
  if (archive.FileCount() == 0 || archive.FileCount() > 64) return;
  const std::uint32_t before = archive.FileCount();
  formats::MakeOptions options;
  options.ConfigFolder = fuzzing::WorkFolder() / "config";
  options.progress = [](std::size_t done, std::size_t total) {
    if (done > total) std::abort();
  };
  const auto result = formats::ToolButton2Click(archive, view, options);
  // A rebuilt archive lists no more entries than before, and a refused one is untouched.
  if (result.status == formats::MakeStatus::kDone && archive.FileCount() > before) std::abort();
  if (result.status != formats::MakeStatus::kDone && archive.FileCount() != before) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const common::Bytes file(data, data + size);
  Exercise(file, "input.snd");
  Exercise(file, "input.vid");
  return 0;
}
