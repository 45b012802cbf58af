#include "formats/lod/lod_make.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "common/system_reason.h"
#include "common/work_files.h"
#include "formats/archive_append.h"
#include "formats/archive_opening.h"
#include "formats/pcx/bmp_to_pcx.h"
#include "formats/short_entry.h"

namespace formats {

using common::SystemReason;

namespace {

// A pending record made ready to append. Its packed bytes wait in one work file, a range
// each; a converted picture waits there too, in a range of its own, until it is written into
// the game folder.
struct Prepared {
  std::size_t record = 0;
  std::uint64_t packed_at = 0;
  std::uint64_t packed_length = 0;
  PackedSizes sizes;
  std::filesystem::path game_picture;  // empty for files that are not pictures
  std::uint64_t picture_at = 0;
  std::uint64_t picture_length = 0;
};

// The work file the prepared bytes are written to, one range after the other. It lies in our
// own temporary folder: nothing waits under a name in the game folder, where a "Make" that dies
// part-way would leave it with no one to remove it.
struct Spill {
  common::OutputFile out;
  std::uint64_t end = 0;

  bool Put(const common::Bytes& bytes, std::uint64_t* at, std::uint64_t* length) {
    *at = end;
    *length = bytes.size();
    if (!out.WriteAt(end, bytes.data(), bytes.size())) return false;
    end += bytes.size();
    return true;
  }
};

// Writes a converted picture from its range of the work file under its name in the game
// folder; an existing picture of that name is replaced whole. The new file has no name until
// it is complete. Empty when written, else why not.
std::string PlacePicture(const common::InputFile& spill, const Prepared& p, std::uint8_t* buffer) {
  common::AtomicFileWriter out(p.game_picture);
  if (!out.is_open()) return out.error();
  for (std::uint64_t done = 0; done < p.picture_length;) {
    const auto chunk =
        static_cast<std::size_t>(std::min<std::uint64_t>(p.picture_length - done, kCopyChunk));
    if (!spill.ReadAt(p.picture_at + done, buffer, chunk)) {
      const std::string why = SystemReason();
      return "cannot read the work file: " + why;
    }
    if (!out.Write(buffer, chunk)) return out.error();
    done += chunk;
  }
  if (!out.Commit(/*sync=*/false)) return out.error();
  return {};
}

// Directory index -> how many bytes the stream of a kept packed entry uses, for the entries
// whose packed size runs past the end of the file although their stream ends inside it.
using StreamLengths = std::map<std::uint32_t, std::uint64_t>;

// The end of the bytes the entries of the directory on disk use (the data start when none
// does). New data goes there: never before it, so that a "Make" that dies part-way leaves
// the old archive whole, and not after bytes no entry uses, which a "Make" that died before
// may have left. An entry of streams ends where its stream does, as reading it stops there;
// any other entry that runs past the end of the file counts to the end of the file.
std::optional<std::uint64_t> UsedEnd(const common::InputFile& in, const StreamLengths& streams) {
  std::uint8_t head[12];
  if (!in.ReadAt(0, head, sizeof head)) return std::nullopt;
  const std::uint32_t count = std::min(common::GetU32(head + 8), kLodDirectoryEntries);
  common::Bytes directory(count * kLodEntrySize);
  if (!in.ReadAt(kLodHeaderSize, directory.data(), directory.size())) return std::nullopt;
  std::uint64_t end = kLodDataStart;
  for (std::uint32_t i = 0; i < count; ++i) {
    const LodEntry e = LodEntry::Parse(directory.data() + i * kLodEntrySize);
    std::uint64_t stored = e.packed_size != 0 ? e.packed_size : e.size;
    if (const auto stream = streams.find(i); stream != streams.end()) stored = stream->second;
    if (stored == 0) continue;
    end = std::max(end, std::min<std::uint64_t>(e.offset + stored, in.size()));
  }
  return end;
}

// Converts (a picture source) and packs record r into the work file; the reason when it
// cannot, naming the file.
std::string Prepare(const FileRecord& r, const MakeOptions& options, Spill& spill, Prepared& p) {
  const std::filesystem::path source = r.second_name;
  std::string packed_name = source.filename().string();
  common::Bytes content;
  if (IsLodPictureSource(source)) {
    const auto bmp_path = FindPcxSource(source);
    if (!bmp_path) return "Can't open: " + source.string();
    const auto bmp = common::ReadWholeFile(*bmp_path, UINT32_MAX);
    if (!bmp) return "Can't open: " + bmp_path->string();
    PictureBytes pcx = BmpToPcxBytes(*bmp);
    if (!pcx.ok()) return pcx.message + ": " + bmp_path->string();
    p.game_picture = PcxOutputPath(source, options.HMMIIIPath);
    packed_name = p.game_picture.filename().string();
    content = std::move(pcx.bytes);
    // A game folder that cannot take the picture refuses the rebuild now, before anything is
    // written; the probe leaves nothing there.
    if (const common::AtomicFileWriter probe(p.game_picture); !probe.is_open())
      return "Can't create: " + p.game_picture.string() + ": " +
             common::ReasonAfterName(p.game_picture, probe.error());
    if (!spill.Put(content, &p.picture_at, &p.picture_length)) {
      const std::string why = SystemReason();
      return "Cannot write the work file for " + source.string() + ": " + why;
    }
  } else {
    auto bytes = common::ReadWholeFile(source, UINT32_MAX);
    if (!bytes) return "Can't open: " + source.string();
    content = std::move(*bytes);
  }
  common::Bytes stored;
  if (!TLOD::PackBytes(packed_name, content, stored, p.sizes))
    return "Cannot pack " + source.string();
  if (!spill.Put(stored, &p.packed_at, &p.packed_length)) {
    const std::string why = SystemReason();
    return "Cannot write the work file for " + source.string() + ": " + why;
  }
  return {};
}

}  // namespace

bool IsLodPictureSource(const std::filesystem::path& source) {
  const std::string ext = common::LastFourUpper(source.filename().string());
  return ext == ".BMP" || ext == ".PCX";
}

std::optional<std::string> LodPendingName(const FileRecord& record) {
  const std::filesystem::path source = record.second_name;
  if (!IsLodPictureSource(source)) return record.name;
  auto file = common::Utf8ToCp1251(source.filename().string());
  if (!file) return std::nullopt;
  return common::AsciiUpper(file->substr(0, file->size() - 3)) + "PCX";
}

MakeResult MakeLod(OpenArchive& archive, ArchiveView& view, const MakeOptions& options) {
  // Everything that could make the rebuild impossible is checked before a byte is written.
  std::uint32_t live = 0;
  for (const FileRecord& r : archive.table) {
    if (r.state != FileState::fsDeleted) ++live;
    if (!IsPendingAddition(r.state)) continue;
    const auto pending_name = LodPendingName(r);
    if (!pending_name)
      return MakeRefused("The name of " + r.second_name + " cannot be written into a LOD archive.");
    if (pending_name->size() > kLodNameLimit)
      return MakeRefused("The name \"" + *pending_name +
                         "\" is longer than the 12 characters a LOD archive holds.");
  }
  if (live > kLodDirectoryEntries)
    return MakeRefused("A LOD archive holds at most 10000 files; remove some before \"Make\".");

  common::InputFile probe(archive.path);
  if (!probe.is_open()) return MakeRefused("Can't open: " + archive.path.string());
  const std::uint64_t old_end = probe.size();
  // New records are worked out in a copy; the table changes only when the archive has them.
  FileTable table = archive.table;
  // The new directory would promise bytes that are not there. Only a packed entry whose stream
  // ends inside the file, inflating to the entry's size, is kept as extraction keeps it: its
  // packed size becomes the length of that stream. Entries that share their data are read
  // once, so a directory that points every entry at one stream costs one inflate.
  StreamLengths streams;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::optional<std::uint64_t>> read;
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    FileRecord& r = table[i];
    if (r.state != FileState::fsNone) continue;
    FileRecord stored = r;  // as the file holds it: packed or not
    if (r.packed_size != 0) stored.size = r.packed_size;
    if (!ShortEntryHeld(stored, old_end)) continue;
    if (r.packed_size != 0) {
      const auto [it, fresh] = read.try_emplace({r.offset, r.size});
      if (fresh)
        it->second = archive.LOD1.PackedStreamLength(
            probe, {.offset = r.offset, .size = r.size, .packed_size = r.packed_size});
      if (it->second) {
        r.packed_size = static_cast<std::uint32_t>(*it->second);
        streams[i] = *it->second;
        continue;
      }
    }
    return MakeRefused(ShortEntryRefusal(stored, archive.path, old_end));
  }
  const std::optional<std::uint64_t> used_end = UsedEnd(probe, streams);
  if (!used_end) return MakeRefused("Can't open: " + archive.path.string());

  // Every source is converted and packed first: one that cannot be refuses the rebuild while
  // the archive is untouched.
  WorkFolder work;
  if (!work.ok()) {
    const std::string why = SystemReason();
    return MakeFailed("Cannot make a temporary folder for the packed files: " + why + ".");
  }
  const std::filesystem::path spill_path = work.path() / "packed";
  Spill spill;
  std::string why;
  if (common::WriteFileAtomic(spill_path, {}, /*sync=*/false, &why)) {
    spill.out = common::OutputFile::OpenExisting(spill_path);
    if (!spill.out.is_open()) why = SystemReason();
  }
  if (!spill.out.is_open())
    return MakeFailed("Cannot make a work file for the packed files: " + why + ".");
  std::vector<Prepared> prepared;
  std::uint64_t grown = *used_end;
  for (std::size_t i = 0; i < archive.table.size(); ++i) {
    const FileRecord& r = archive.table[i];
    if (!IsPendingAddition(r.state)) continue;
    Prepared p;
    p.record = i;
    if (std::string error = Prepare(r, options, spill, p); !error.empty())
      return MakeRefused(error);
    grown += p.packed_length;
    if (grown > UINT32_MAX)
      return MakeRefused("The archive would grow past the 4 GB its offsets can address.");
    prepared.push_back(std::move(p));
  }
  if (!spill.out.Close()) {
    const std::string why = SystemReason();
    return MakeFailed("Cannot write the work file of the packed files: " + why + ".");
  }
  const common::InputFile packed(spill_path);
  if (!packed.is_open()) {
    const std::string why = SystemReason();
    return MakeFailed("Cannot read the work file of the packed files: " + why + ".");
  }

  // The last checks that can refuse, before the first file is written: the archive is still
  // the one the table was read from, and it opens for writing.
  if (std::string changed = ArchiveChangedRefusal(archive.path, archive.stamp); !changed.empty())
    return MakeRefused(changed);
  common::OutputFile out = common::OutputFile::OpenExisting(archive.path);
  if (!out.is_open()) {
    const std::string why = SystemReason();
    return MakeFailed("Cannot open " + archive.path.string() + " for writing: " + why + ".");
  }
  // A failure from here on leaves the old directory in force in a file of a new date.
  RestampOnFailure restamp(archive.path, archive.stamp);

  // The converted pictures stay in the game folder, as the game reads them from there.
  for (const Prepared& p : prepared) {
    if (p.game_picture.empty()) continue;
    if (std::string error = PlacePicture(packed, p, archive.CopyBuffer()); !error.empty())
      return MakeRefused("Can't create: " + p.game_picture.string() + ": " +
                         common::ReasonAfterName(p.game_picture, error));
  }

  // Until the directory is rewritten, the appended bytes belong to nothing.
  CutBackOnFailure cut_back(archive.path, old_end);

  std::uint64_t end = *used_end;
  std::uint8_t* buffer = archive.CopyBuffer();
  try {
    std::size_t done = 0;
    for (const Prepared& p : prepared) {
      FileRecord& r = table[p.record];
      const std::uint64_t offset = end;
      if (!AppendRange(packed, p.packed_at, p.packed_length, out, &end, buffer)) {
        const std::string why = SystemReason();
        return MakeFailed("Cannot append " + r.second_name + " to the archive: " + why + ".");
      }
      if (!p.game_picture.empty()) {
        r.name = *LodPendingName(r);
        r.second_name = p.game_picture.string();
      }
      r.offset = static_cast<std::uint32_t>(offset);
      r.size = static_cast<std::uint32_t>(p.sizes.source_length);
      r.packed_size = static_cast<std::uint32_t>(p.sizes.packed_length);
      if (options.progress) options.progress(++done, prepared.size());
    }
  } catch (const std::exception& e) {
    return MakeFailed(e.what());
  }
  if (!out.Sync()) {
    const std::string why = SystemReason();
    return MakeFailed("Cannot write to " + archive.path.string() + ": " + why + ".");
  }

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
  cut_back.Release();
  if (!out.WriteAt(kLodHeaderSize, directory.data(), directory.size()) ||
      !out.WriteAt(8, count_bytes, 4) || !out.Sync() || !out.Close()) {
    const std::string why = SystemReason();
    return MakeFailed("Cannot write the directory of " + archive.path.string() + ": " + why + ".");
  }
  // The new directory is in force: whatever lies past the new data belongs to no entry. A
  // file that keeps it is still whole, so a failure here is no failure of "Make".
  (void)::truncate(archive.path.c_str(), static_cast<off_t>(end));

  // The archive holds the launcher's copies now: each goes with the work folder it sits alone in.
  for (const FileRecord& r : archive.table)
    if (r.state == FileState::fsNewTemp) common::RemoveWorkFile(r.second_name);

  restamp.Release();
  const std::filesystem::path path = archive.path;
  if (!Opens(archive, view, path, OpenSettings{options.ConfigFolder}))
    return MakeFailed("The rebuilt archive cannot be reopened.");
  return {};
}

}  // namespace formats
