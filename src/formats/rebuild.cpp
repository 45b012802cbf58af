#include "formats/rebuild.h"

#include <cstring>
#include <stdexcept>
#include <system_error>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "formats/archive_opening.h"
#include "formats/h4r/h4r_make.h"
#include "formats/snd_vid/snd_vid_make.h"

namespace formats {

namespace {

bool IsPictureSource(const std::filesystem::path& source) {
  const std::string ext = common::LastFourUpper(source.filename().string());
  return ext == ".BMP" || ext == ".PCX";
}

MakeResult Refuse(std::string message) {
  return {MakeStatus::kRefused, std::move(message)};
}
MakeResult Fail(std::string message) {
  return {MakeStatus::kFailed, std::move(message)};
}

MakeResult MakeLod(OpenArchive& archive, ArchiveView& view, const MakeOptions& options) {
  // Everything that could make the rebuild impossible is checked before a byte is written.
  std::uint32_t live = 0;
  std::size_t pending = 0;
  for (const FileRecord& r : archive.table) {
    if (r.state != FileState::fsDeleted) ++live;
    if (!IsPendingAddition(r.state)) continue;
    ++pending;
    const auto pending_name = LodPendingName(r);
    if (!pending_name)
      return Refuse("The name of " + r.second_name + " cannot be written into a LOD archive.");
    const std::string& name = *pending_name;
    if (name.size() > kLodNameLimit)
      return Refuse("The name \"" + name +
                    "\" is longer than the 12 characters a LOD archive holds.");
  }
  if (live > kLodDirectoryEntries)
    return Refuse("A LOD archive holds at most 10000 files; remove some before \"Make\".");

  common::InputFile probe(archive.path);
  common::OutputFile out = common::OutputFile::OpenExisting(archive.path);
  if (!probe.is_open() || !out.is_open())
    return Fail("Cannot open " + archive.path.string() + " for writing.");
  std::uint64_t end = probe.size();

  // New records are worked out in a copy; the table changes only when the archive has them.
  FileTable table = archive.table;
  std::size_t done = 0;
  common::Bytes stored;
  try {
    for (FileRecord& r : table) {
      if (!IsPendingAddition(r.state)) continue;
      std::filesystem::path source = r.second_name;
      if (IsPictureSource(source)) {
        auto converted = archive.LOD1.BmpToPcx(source, options.HMMIIIPath);
        if (!converted.ok()) return Fail(converted.message);
        r.name = *LodPendingName(r);
        source = converted.output;
        r.second_name = source.string();
      }
      // Packed in memory and appended at once: the archive's only new bytes are the
      // entries themselves, and nothing is left beside the user's files.
      auto bytes = common::ReadWholeFile(source);
      if (!bytes) return Fail("Can't open: " + source.string());
      PackedSizes sizes;
      if (!TLOD::PackBytes(source.filename().string(), *bytes, stored, sizes))
        return Fail("Cannot pack " + source.string());
      if (end + stored.size() > UINT32_MAX || sizes.source_length > UINT32_MAX)
        return Fail("The archive would grow past the 4 GB its offsets can address.");
      if (!out.WriteAt(end, stored.data(), stored.size()))
        return Fail("Cannot append " + source.string() + " to the archive.");
      r.offset = static_cast<std::uint32_t>(end);
      r.size = static_cast<std::uint32_t>(sizes.source_length);
      r.packed_size = static_cast<std::uint32_t>(sizes.packed_length);
      end += stored.size();
      if (options.progress) options.progress(++done, pending);
    }
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (!out.Sync()) return Fail("Cannot write to " + archive.path.string() + ".");

  // Only now the directory: in one piece, then the count, so that an error leaves either the
  // old directory or the new one in front of data that is all there.
  common::Bytes directory;
  std::uint32_t count = 0;
  for (const FileRecord& r : table) {
    if (r.state == FileState::fsDeleted) continue;
    std::uint8_t entry[kLodEntrySize] = {};
    std::memcpy(entry, r.name.data(), std::min<std::size_t>(r.name.size(), 16));
    common::PutU32(entry + 16, r.offset);
    common::PutU32(entry + 20, r.size);
    common::PutU32(entry + 28, r.packed_size);
    directory.insert(directory.end(), entry, entry + kLodEntrySize);
    ++count;
  }
  std::uint8_t count_bytes[4];
  common::PutU32(count_bytes, count);
  if (!out.WriteAt(kLodHeaderSize, directory.data(), directory.size()) ||
      !out.WriteAt(8, count_bytes, 4) || !out.Sync() || !out.Close())
    return Fail("Cannot write the directory of " + archive.path.string() + ".");

  const std::filesystem::path path = archive.path;
  if (!Opens(archive, view, path)) return Fail("The rebuilt archive cannot be reopened.");
  return {};
}

}  // namespace

std::optional<std::string> LodPendingName(const FileRecord& record) {
  const std::filesystem::path source = record.second_name;
  if (!IsPictureSource(source)) return record.name;
  auto file = common::Utf8ToCp1251(source.filename().string());
  if (!file) return std::nullopt;
  return common::AsciiUpper(file->substr(0, file->size() - 3)) + "PCX";
}

MakeResult ToolButton2Click(OpenArchive& archive, ArchiveView& view, const MakeOptions& options) {
  if (archive.FileCount() == 0) return {MakeStatus::kNoFiles, kMakeNoFiles};
  switch (archive.kind) {
    case ArchiveKind::akLOD:
      return MakeLod(archive, view, options);
    case ArchiveKind::akSND:
    case ArchiveKind::akVID:
      return MakeSndVid(archive, view, options);
    case ArchiveKind::akH4R:
      return MakeH4r(archive, view, options);
    case ArchiveKind::akAggHMMI:
    case ArchiveKind::akAggHMMII:
      return {MakeStatus::kNotWritten, {}};
    default:
      return Fail("This kind of archive is not rebuilt.");
  }
}

}  // namespace formats
