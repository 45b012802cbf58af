#include "formats/h4r/h4r_make.h"

#include <system_error>

#include "common/file_io.h"
#include "common/system_reason.h"
#include "common/work_files.h"
#include "formats/archive_append.h"
#include "formats/archive_opening.h"
#include "formats/gzip/gzip_member.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/h4r/h4r_io.h"
#include "formats/h4r/raw_bitmap.h"
#include "formats/short_entry.h"

namespace formats {

namespace {

std::string LastThreeLower(const std::string& path) {
  return common::AsciiLower(path.size() > 3 ? path.substr(path.size() - 3) : path);
}

// The bytes to append for a pending record: the file itself (a campaign with its prefix), or
// a gzip member of it. Sets *unpacked to the length of the entry's content.
struct Prepared {
  std::filesystem::path data;
  std::uint64_t unpacked = 0;
  std::string error;
};

Prepared Prepare(const FileRecord& r, const std::filesystem::path& work) {
  const std::filesystem::path own = r.second_name;
  const std::string ext = LastThreeLower(r.second_name);
  const std::filesystem::path converted = work / (own.filename().string() + ".tmp");
  Prepared p;
  if (ext == "h4c") {
    const PictureResult c = CampainCompress(own, converted);
    if (!c.ok()) return {{}, 0, c.message};
    p.data = converted;
    p.unpacked = common::InputFile(converted).size();
    return p;
  }
  std::filesystem::path source = own;
  if (ext == "bmp") {
    const PictureResult c = BitmapCompress(own, converted);
    if (!c.ok()) return {{}, 0, c.message};
    source = converted;
  }
  const common::InputFile in(source);
  if (!in.is_open()) return {{}, 0, "Can't open: " + source.string()};
  p.unpacked = in.size();
  TGzip gzip;
  gzip.FileSource = source;
  gzip.FileDestination = work / (source.filename().string() + ".Zg");
  if (gzip.CompressFile(0) != kGzOk) return {{}, 0, gzip.ErrorText()};
  p.data = gzip.FileDestination;
  return p;
}

}  // namespace

MakeResult MakeH4r(OpenArchive& archive, ArchiveView& view, const MakeOptions& options) {
  // Everything that would make the rebuild impossible is checked before a byte is written.
  common::InputFile probe(archive.path);
  if (!probe.is_open()) return MakeRefused("Can't open: " + archive.path.string());
  const std::uint64_t old_end = probe.size();
  std::size_t live = 0;
  std::size_t pending = 0;
  for (const FileRecord& r : archive.table) {
    if (r.state == FileState::fsDeleted) continue;
    ++live;
    if (r.name.size() > UINT16_MAX)
      return MakeRefused("The name of " + r.name.substr(0, 150) +
                         "... is too long for an archive.");
    if (IsPendingAddition(r.state)) {
      ++pending;
      if (!common::InputFile(r.second_name).is_open())
        return MakeRefused("Can't open: " + r.second_name);
    } else if (ShortEntryHeld(r, old_end)) {
      return MakeRefused(ShortEntryRefusal(r, archive.path, old_end));
    }
  }
  if (live > kFileTableCapacity)
    return MakeRefused("An archive holds at most 20000 files; remove some before \"Make\".");

  if (std::string changed = ArchiveChangedRefusal(archive.path, archive.stamp); !changed.empty())
    return MakeRefused(changed);

  WorkFolder work;
  if (!work.ok()) {
    const std::string why = common::SystemReason();
    return MakeFailed("Cannot make a temporary folder for the packed files: " + why + ".");
  }
  common::OutputFile out = common::OutputFile::OpenExisting(archive.path);
  if (!out.is_open()) {
    const std::string why = common::SystemReason();
    return MakeFailed("Cannot open " + archive.path.string() + " for writing: " + why + ".");
  }
  // A failure from here on leaves the old directory in force in a file of a new date.
  RestampOnFailure restamp(archive.path, archive.stamp);

  // Until the header points at the new directory, a failure cuts the archive back to its old
  // length: the old directory never saw the bytes after it.
  CutBackOnFailure cut_back(archive.path, old_end);

  FileTable table = archive.table;
  std::uint64_t end = old_end;
  std::size_t done = 0;
  std::uint8_t* buffer = archive.CopyBuffer();
  for (FileRecord& r : table) {
    if (!IsPendingAddition(r.state)) continue;
    const Prepared p = Prepare(r, work.path());
    if (!p.error.empty()) return MakeFailed(p.error);
    const std::uint64_t offset = end;
    if (!AppendFile(p.data, out, &end, buffer)) {
      const std::string why = common::SystemReason();
      return MakeFailed("Cannot append " + r.second_name + " to the archive: " + why + ".");
    }
    std::error_code ec;
    std::filesystem::remove(p.data, ec);
    if (end > UINT32_MAX || p.unpacked > UINT32_MAX)
      return MakeFailed("The archive would grow past the 4 GB its offsets can address.");
    r.offset = static_cast<std::uint32_t>(offset);
    r.size = static_cast<std::uint32_t>(end - offset);
    r.packed_size = static_cast<std::uint32_t>(p.unpacked);
    if (options.progress) options.progress(++done, pending);
  }
  if (!out.Sync()) {
    const std::string why = common::SystemReason();
    return MakeFailed("Cannot write to " + archive.path.string() + ": " + why + ".");
  }

  // The directory in one piece after the data, then the header: an error before the header
  // is written leaves the old directory in force.
  common::Bytes directory;
  common::AppendU32(directory, static_cast<std::uint32_t>(live));
  FileTable written;
  for (const FileRecord& r : table) {
    if (r.state == FileState::fsDeleted) continue;
    if (!SerializeH4rEntry(MakeH4rEntry(r.name, r.offset, r.size, r.packed_size), directory))
      return MakeFailed("The entry " + r.name + " cannot be written.");
    written.push_back({r.name, {}, r.offset, r.size, r.packed_size, FileState::fsNone});
  }
  if (end + directory.size() > std::uint64_t{UINT32_MAX} + 1)
    return MakeFailed("The archive would grow past the 4 GB its offsets can address.");
  if (!out.WriteAt(end, directory.data(), directory.size()) || !out.Sync()) {
    const std::string why = common::SystemReason();
    return MakeFailed("Cannot write the directory of " + archive.path.string() + ": " + why + ".");
  }
  H4rHeader header;
  if (std::uint8_t magic[4]; probe.size() >= 4 && probe.ReadAt(0, magic, 4))
    std::copy(magic, magic + 4, header.magic.begin());
  header.directory_offset = static_cast<std::uint32_t>(end);
  std::uint8_t head[kH4rHeaderSize];
  SerializeH4rHeader(header, head);
  cut_back.Release();
  if (!out.WriteAt(0, head, sizeof head) || !out.Sync() || !out.Close()) {
    const std::string why = common::SystemReason();
    return MakeFailed("Cannot write the header of " + archive.path.string() + ": " + why + ".");
  }

  // The archive is complete: the launcher's copies have served, and the caches follow it.
  // Each copy sits alone in a folder of the launcher's, which goes with it.
  for (const FileRecord& r : archive.table)
    if (r.state == FileState::fsNewTemp) common::RemoveWorkFile(r.second_name);
  if (!options.ConfigFolder.empty()) {
    if (auto text = SerializeH4rEntryCache(H4rCacheRecords(written)))
      WriteH4rCacheFile(H4rCachePath(options.ConfigFolder, archive.path, kH4rEntryCacheExtension),
                        *text);
    const auto tree_cache =
        H4rCachePath(options.ConfigFolder, archive.path, kH4rTreeCacheExtension);
    const auto tree_text = options.tree ? SerializeH4rTreeCache(*options.tree) : std::nullopt;
    if (tree_text) {
      WriteH4rCacheFile(tree_cache, *tree_text);
    } else {
      // Without the window's tree, or with one the file cannot carry, the saved one is
      // stale: the reopening builds it anew from the names.
      std::error_code ec;
      std::filesystem::remove(tree_cache, ec);
    }
  }

  restamp.Release();
  const std::filesystem::path path = archive.path;
  if (!Opens(archive, view, path, OpenSettings{options.ConfigFolder}))
    return MakeFailed("The rebuilt archive cannot be reopened.");
  return {};
}

}  // namespace formats
