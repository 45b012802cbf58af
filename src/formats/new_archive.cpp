/*
 * Makes empty archives of the kinds that can be created. It picks the extension for a kind, builds
 * a path from the name the user chose and builds the bytes of an empty archive. CreateEmptyArchive
 * refuses any other kind before anything is written, then writes those bytes whole through an
 * atomic write of the user's file.
 */
#include "formats/new_archive.h"

#include <cstring>

#include "common/file_io.h"
#include "formats/h4r/h4r_header.h"
#include "formats/lod/Lod.h"

namespace formats {
namespace {

// Only the ASCII capitals change; any other byte passes as it is, which is enough to compare with
// the all-ASCII extensions.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

bool IsCreatableKind(ArchiveKind kind) {
  return kind == ArchiveKind::akH4R || kind == ArchiveKind::akLOD || kind == ArchiveKind::akVID ||
         kind == ArchiveKind::akSND;
}

std::string NewArchiveExtension(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::akH4R:
      return ".h4r";
    case ArchiveKind::akLOD:
      return ".lod";
    case ArchiveKind::akVID:
      return ".vid";
    case ArchiveKind::akSND:
      return ".snd";
    default:
      return {};
  }
}

std::filesystem::path NewArchivePath(const std::filesystem::path& chosen, ArchiveKind kind) {
  const std::string extension = NewArchiveExtension(kind);
  std::string path = chosen.string();
  // A name shorter than four characters is compared whole: for LOD, "ab" becomes "ab.lod", and
  // "Save.LOD" stays as it is.
  const std::string last_four = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  if (LowerAscii(last_four) != extension) path += extension;
  return path;
}

common::Bytes EmptyArchiveBytes(ArchiveKind kind) {
  common::Bytes bytes;
  switch (kind) {
    case ArchiveKind::akH4R:
      // The directory follows the header at once and lists nothing.
      bytes.resize(kH4rHeaderSize + 4, 0);
      std::memcpy(bytes.data(), kH4rMagic.data(), kH4rMagic.size());
      // Offset 4 holds where the directory starts, the end of the header; the directory's first
      // four bytes are its count.
      common::PutU32(bytes.data() + 4, static_cast<std::uint32_t>(kH4rHeaderSize));
      common::PutU32(bytes.data() + kH4rHeaderSize, 0);
      break;
    case ArchiveKind::akLOD:
      bytes = TLOD::EmptyArchiveBytes();
      break;
    default:
      break;  // a sound or video archive without entries is an empty file
  }
  return bytes;
}

bool CreateEmptyArchive(const std::filesystem::path& path, ArchiveKind kind, std::string* error) {
  if (!IsCreatableKind(kind)) {
    if (error) *error = "This kind of archive cannot be created.";
    return false;
  }
  // The user named the file in a save dialog: a link there leads to the archive to replace.
  std::string why;
  if (common::WriteUsersFileAtomic(path, EmptyArchiveBytes(kind), &why)) return true;
  // The reason, when there is one, follows the quoted path as ReasonAfterName words it.
  if (error) {
    *error = "Cannot create file \"" + path.string() + "\"." +
             (why.empty() ? "" : " " + common::ReasonAfterName(path, why));
  }
  return false;
}

}  // namespace formats
