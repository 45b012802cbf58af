// Opens arbitrary bytes as an H4R archive (with its caches), extracts every entry under
// every kind, rebuilds it with one file added, and reads the bytes as a raw bitmap, as the
// first frames of a DF2 file and as both cache files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "formats/h4r/df2_to_bmp.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/h4r/raw_bitmap.h"
#include "formats/rebuild.h"
#include "formats/short_entry.h"
#include "support/null_view.h"
#include "work_folder.h"

namespace {

constexpr int kTypes[] = {formats::kTypePicture, formats::kTypeSound, formats::kTypeAnimation,
                          formats::kTypeTable,   formats::kTypeVideo, formats::kTypeCampaign,
                          formats::kTypeOther};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const common::Bytes file(data, data + size);
  const auto& dir = fuzzing::WorkFolder();
  static const bool folders = [&] {
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_directories(dir / "out");
    return true;
  }();
  (void)folders;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  formats::ParseH4rEntryCache(text);
  formats::ParseH4rTreeCache(text);

  const auto raw = dir / "input.h4U";
  if (fuzzing::WriteInput(raw, file, 0)) formats::ConvertPCXtoBMP(raw, dir / "out" / "input.bmp");
  const auto df2 = dir / "input.df2";
  if (fuzzing::WriteInput(df2, file, 0))
    for (std::uint32_t n = 1; n <= 3; ++n)
      formats::HMMIV_Df2_2_BMP(df2, dir / "out" / "frame.bmp", n);

  const auto path = dir / "input.h4r";
  if (!common::WriteFileAtomic(path, file, false)) return 0;
  // A cache left by the previous input stands in for a namesake archive's.
  // One archive for the process: its 5 MB work and copy buffers are made once.
  static formats::OpenArchive archive;
  fixtures::NullView view;
  formats::OpenSettings settings;
  settings.ConfigFolder = dir / "config";
  if (!formats::Opens(archive, view, path, settings)) return 0;
  bool any_short = false;
  for (std::uint32_t i = 0; i < archive.FileCount(); ++i) {
    any_short = any_short || formats::ShortEntryHeld(archive.table[i], file.size());
    if (i < 8) formats::uncompress(archive, i, kTypes[i % 7], dir / "out", nullptr);
  }
  if (archive.FileCount() > 32) return 0;
  const std::uint32_t before = archive.FileCount();
  const auto added = dir / "added.txt";
  common::WriteFileAtomic(added, common::Bytes{'n', 'e', 'w'}, false);
  archive.table.push_back(
      {"strings.added.h4d", added.string(), 0, 0, 0, formats::FileState::fsNew});
  formats::MakeOptions options;
  options.ConfigFolder = dir / "config";
  const auto result = formats::ToolButton2Click(archive, view, options);
  // A rebuilt archive lists the old entries and the new one; a failed one keeps its table
  // with the addition still pending.
  if (archive.FileCount() != before + 1) std::abort();
  // No archive is rebuilt from an entry the file holds only in part.
  if (any_short && result.status == formats::MakeStatus::kDone) std::abort();
  if (result.status != formats::MakeStatus::kDone &&
      archive.table.back().state != formats::FileState::fsNew)
    std::abort();
  return 0;
}
