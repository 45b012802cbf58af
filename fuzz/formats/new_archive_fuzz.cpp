// Makes a new archive of each kind the editor creates, adds files made of arbitrary bytes
// and runs "Make" on it, as a user does after "Create new resource".
//
// Input: one byte choosing the kind (low two bits) and the number of files (next two bits,
// 1 to 3), then the files' bytes, cut into that many parts; the whole input is also tried as
// the name the user typed for the archive. The empty archive must open; after "Make" the
// reopened archive lists exactly the files added, and (LOD, SND, VID) each file's bytes
// come back as they were.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/file_io.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "formats/new_archive.h"
#include "formats/rebuild.h"
#include "support/null_view.h"
#include "work_folder.h"

namespace {

using formats::ArchiveKind;

constexpr ArchiveKind kKinds[] = {ArchiveKind::akH4R, ArchiveKind::akLOD, ArchiveKind::akVID,
                                  ArchiveKind::akSND};

std::string EntryName(ArchiveKind kind, std::size_t i) {
  const std::string n = std::to_string(i);
  switch (kind) {
    case ArchiveKind::akLOD:
      return "FUZZ" + n + ".TXT";
    case ArchiveKind::akVID:
      return "fuzz" + n + ".bik";
    case ArchiveKind::akSND:
      return "fuzz" + n + ".wav";
    default:
      return "fuzz" + n + ".txt.h4d";
  }
}

void CheckChosenName(std::string_view text, ArchiveKind kind) {
  const std::string chosen(text.substr(0, 64));
  if (chosen.find('\0') != std::string::npos) return;
  const std::string path = formats::NewArchivePath(chosen, kind).string();
  const std::string ext = formats::NewArchiveExtension(kind);
  if (path.compare(0, chosen.size(), chosen) != 0 || path.size() < 4) std::abort();
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (tail != ext) std::abort();
}

common::Bytes EntryBytes(formats::OpenArchive& archive, std::uint32_t i) {
  if (archive.kind == ArchiveKind::akLOD) {
    if (!archive.LOD1.ExtractEntry(i, 0, {})) std::abort();
    const auto d = archive.LOD1.data();
    return {d.begin(), d.end()};
  }
  const auto out = fuzzing::WorkFolder() / "entry.out";
  if (!formats::SaveSNDVID(archive, archive.path, out, i, nullptr)) std::abort();
  auto bytes = common::ReadWholeFile(out, 64u << 20);
  if (!bytes) std::abort();
  return *bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ArchiveKind kind = kKinds[data[0] & 3];
  const std::size_t files = 1 + (data[0] >> 2 & 3) % 3;
  CheckChosenName({reinterpret_cast<const char*>(data), size}, kind);

  const auto& dir = fuzzing::WorkFolder();
  const auto path = dir / ("new" + formats::NewArchiveExtension(kind));
  std::string error;
  if (!formats::CreateEmptyArchive(path, kind, &error)) std::abort();
  static formats::OpenArchive archive;
  fixtures::NullView view;
  formats::OpenSettings settings;
  settings.ConfigFolder = dir / "config";
  if (!formats::Opens(archive, view, path, settings) || archive.FileCount() != 0) std::abort();

  std::vector<common::Bytes> contents;
  const std::size_t rest = size - 1;
  for (std::size_t i = 0; i < files; ++i) {
    const std::uint8_t* from = data + 1 + rest * i / files;
    const std::uint8_t* to = data + 1 + rest * (i + 1) / files;
    contents.emplace_back(from, to);
    const auto source = dir / ("source" + std::to_string(i) + ".txt");
    if (!fuzzing::WriteInput(source, contents.back(), 0)) return 0;
    archive.table.push_back(
        {EntryName(kind, i), source.string(), 0, 0, 0, formats::FileState::fsNew});
  }
  formats::MakeOptions options;
  options.HMMIIIPath = dir / "game";
  options.ConfigFolder = dir / "config";
  options.progress = [](std::size_t done, std::size_t total) {
    if (done > total) std::abort();
  };
  const auto result = formats::ToolButton2Click(archive, view, options);
  if (result.status != formats::MakeStatus::kDone) std::abort();  // nothing here can fail
  if (archive.FileCount() != files) std::abort();
  if (kind == ArchiveKind::akH4R) return 0;
  std::vector<common::Bytes> listed;
  for (std::uint32_t i = 0; i < archive.FileCount(); ++i) listed.push_back(EntryBytes(archive, i));
  std::sort(listed.begin(), listed.end());
  std::sort(contents.begin(), contents.end());
  if (listed != contents) std::abort();
  return 0;
}
