// Extracts the entries of a LOD made of arbitrary bytes the way the window does (pictures
// converted to BMP, sprites' frames drawn), then runs "Make" with two pending files: a
// text file and a picture that is converted on the way.
//
// Input: one byte of switches, then the archive, laid over a sparse file as in lod_fuzz.
// Switch 1: mark the first entry deleted. Switch 2: the pending picture is the archive's
// own bytes (mostly not a picture, so its conversion fails) instead of a small valid BMP.
// Switch 4: extract the rows again over four threads; files and report must be the same.
//
// "Make" either reopens the archive with the pending files in it, the text file's bytes
// readable as they were, or fails leaving the file as long as it was and the table with the
// additions still pending.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "common/file_io.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "formats/parallel_extraction.h"
#include "formats/rebuild.h"
#include "support/null_view.h"
#include "support/picture_fixture.h"
#include "work_folder.h"

namespace {

const std::filesystem::path& Dir() {
  return fuzzing::WorkFolder();
}

int TypeCodeOf(const std::string& name) {
  const std::string ext = common::LastFourUpper(name);
  if (ext == ".PCX") return formats::kTypePicture;
  if (ext == ".DEF") return formats::kTypeAnimation;
  return formats::kTypeOther;
}

formats::AggPalettes NoAggPalettes() {
  return {};
}

// Every file under folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> FilesUnder(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
    auto bytes = common::ReadWholeFile(e.path());
    files[std::filesystem::relative(e.path(), folder).string()] =
        bytes ? std::move(*bytes) : std::vector<std::uint8_t>{'/'};
  }
  return files;
}

void Extract(formats::OpenArchive& archive, bool threaded) {
  const auto out = Dir() / "out";
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  std::vector<formats::ExtractRow> rows;
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(archive.FileCount(), 16); ++i)
    rows.push_back({i, TypeCodeOf(archive.table[i].name)});
  std::size_t calls = 0;
  const auto report = formats::ExtractRows(archive, rows, out, NoAggPalettes(),
                                           [&](std::size_t done, std::size_t total) {
                                             if (done != ++calls || total != rows.size())
                                               std::abort();
                                           });
  if (calls != rows.size() || report.written > rows.size()) std::abort();
  if (threaded) {
    // The same rows over threads, into the same folder name (reasons may name paths).
    const auto serial_out = Dir() / "out.serial";
    std::filesystem::remove_all(serial_out, ec);
    std::filesystem::rename(out, serial_out, ec);
    std::size_t threaded_calls = 0;
    const auto again = formats::ExtractRowsInParallel(archive, rows, out, NoAggPalettes(), 4,
                                                      [&](std::size_t done, std::size_t) {
                                                        if (done != ++threaded_calls) std::abort();
                                                      });
    if (threaded_calls != rows.size() || again.written != report.written ||
        again.failures != report.failures || again.short_rows != report.short_rows ||
        FilesUnder(out) != FilesUnder(serial_out))
      std::abort();
  }
  // Sprites: a few frames of each, drawn from the work buffer.
  for (const auto& row : rows) {
    if (row.type_code != formats::kTypeAnimation) continue;
    if (!archive.LOD1.ExtractEntry(row.record, 0, {})) continue;
    for (std::uint16_t frame : {0, 1, 2}) archive.LOD1.DefFrameToBmp(frame, Dir() / "frame.bmp");
  }
}

std::vector<std::uint8_t> ValidBmp() {
  fixtures::BmpSpec spec;
  spec.width = 5;
  spec.height = 3;
  return fixtures::MakeBmp(spec, fixtures::Pattern(15), fixtures::Pattern(1024, 7));
}

void Make(formats::OpenArchive& archive, const std::uint8_t* data, std::size_t size,
          bool delete_first, bool picture_from_input) {
  if (archive.FileCount() > 64) return;  // bounded: "Make" rewrites the whole directory
  const auto text = Dir() / "fuzz.txt";
  const auto picture = Dir() / "fuzz.bmp";
  const std::vector<std::uint8_t> text_bytes(data, data + size);
  if (!fuzzing::WriteInput(text, text_bytes, 0)) return;
  static const std::vector<std::uint8_t> valid = ValidBmp();
  if (!fuzzing::WriteInput(picture, picture_from_input ? text_bytes : valid, 0)) return;
  std::error_code ec;
  std::filesystem::create_directories(Dir() / "game", ec);

  std::uint32_t live = 0;
  if (delete_first && archive.FileCount() > 0) {
    auto& first = archive.table[0];
    first.second_name = first.name;
    first.name = "Deleted";
    first.state = formats::FileState::fsDeleted;
  }
  for (const auto& r : archive.table) live += r.state != formats::FileState::fsDeleted;
  archive.table.push_back({"FUZZ.TXT", text.string(), 0, 0, 0, formats::FileState::fsNew});
  archive.table.push_back({"FUZZ.BMP", picture.string(), 0, 0, 0, formats::FileState::fsNew});
  const std::uint64_t length_before = std::filesystem::file_size(archive.path, ec);

  formats::MakeOptions options;
  options.HMMIIIPath = Dir() / "game";
  options.ConfigFolder = Dir() / "config";
  options.progress = [](std::size_t done, std::size_t total) {
    if (done > total) std::abort();
  };
  fixtures::NullView view;
  const auto result = formats::ToolButton2Click(archive, view, options);
  if (result.status != formats::MakeStatus::kDone) {
    if (archive.FileCount() < 2 || archive.table.back().state != formats::FileState::fsNew)
      std::abort();
    if (std::filesystem::file_size(archive.path, ec) != length_before) std::abort();
    return;
  }
  if (archive.FileCount() != live + 2) std::abort();
  // The additions follow the kept entries in the order they were added; the archive's own
  // entries may carry any name, "FUZZ.TXT" too.
  const std::uint32_t text_index = archive.FileCount() - 2;
  if (archive.table[text_index].name != "FUZZ.TXT" ||
      archive.table[text_index + 1].name != "FUZZ.PCX")
    std::abort();
  if (!archive.LOD1.ExtractEntry(text_index, 0, {})) std::abort();
  const auto got = archive.LOD1.data();
  if (!std::equal(got.begin(), got.end(), text_bytes.begin(), text_bytes.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t switches = data[0];
  const auto path = Dir() / "input.lod";
  if (!fuzzing::WriteInput(path, {data + 1, size - 1}, formats::kLodDataStart + 4096)) return 0;
  // One archive for the process: its component's 5 MB work buffer is made once.
  static formats::OpenArchive archive;
  fixtures::NullView view;
  formats::OpenSettings settings;
  settings.ConfigFolder = Dir() / "config";
  if (!formats::Opens(archive, view, path, settings)) return 0;
  Extract(archive, switches & 4);
  Make(archive, data + 1, size - 1, switches & 1, switches & 2);
  return 0;
}
