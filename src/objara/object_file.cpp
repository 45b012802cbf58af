#include "objara/object_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/file_io.h"
#include "common/users_file.h"

namespace objara {

namespace {

// An object file the user made read-only is saved over all the same: its read-only state is
// cleared first (the owner's write bit; the other bits stay). Where that is not the user's to
// change (a file of another owner), the save is refused as any write would be. A save that
// fails after all (a folder the user may not write, a full disk) gives the file back the bits
// it had: nothing about it changed.
class ReadOnlyCleared {
 public:
  explicit ReadOnlyCleared(const std::filesystem::path& path) {
    const auto real = common::UsersFileTarget(path, nullptr);
    struct stat st {};
    if (!real || ::stat(real->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (::faccessat(AT_FDCWD, real->c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES) return;
    if (::chmod(real->c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) return;
    real_ = *real;
    bits_ = st.st_mode & 07777;
  }
  ~ReadOnlyCleared() {
    if (!real_.empty()) ::chmod(real_.c_str(), bits_);
  }
  ReadOnlyCleared(const ReadOnlyCleared&) = delete;
  ReadOnlyCleared& operator=(const ReadOnlyCleared&) = delete;
  // The save went through: the file the new one replaced keeps no bits of its own.
  void Saved() { real_.clear(); }

 private:
  std::filesystem::path real_;
  mode_t bits_ = 0;
};

}  // namespace

LoadedObjectFile LoadObjectFile(const std::filesystem::path& path) {
  LoadedObjectFile result;
  common::InputFile file(path);
  if (!file.is_open()) {
    result.error = file.error();
    return result;
  }
  if (file.size() > kMaxObjectFileSize) {
    result.error = path.string() + ": the file is too large for an object file";
    return result;
  }
  common::Bytes bytes(static_cast<std::size_t>(file.size()));
  if (!bytes.empty() && !file.ReadAt(0, bytes.data(), bytes.size())) {
    result.error = path.string() + ": the file cannot be read";
    return result;
  }
  auto fields = LoadObjectRecord(bytes);
  if (!fields) {
    result.status = LoadedObjectFile::Status::kWrongData;
    return result;
  }
  result.status = LoadedObjectFile::Status::kLoaded;
  result.record = std::move(bytes);
  result.fields = std::move(*fields);
  return result;
}

std::filesystem::path ObjectFileNameForLoad(const std::filesystem::path& chosen) {
  std::error_code ec;
  if (chosen.has_extension() || std::filesystem::exists(chosen, ec)) return chosen;
  return std::filesystem::path(chosen.string() + ".jra");
}

std::filesystem::path ObjectFileNameForSave(const std::filesystem::path& chosen) {
  if (chosen.has_extension()) return chosen;
  return std::filesystem::path(chosen.string() + ".jra");
}

common::Bytes RebuildForSave(std::span<const std::uint8_t> loaded, const ObjectFields& fields) {
  const bool block = static_cast<std::int64_t>(loaded.size()) == kClipboardBlockSize;
  return BuildObjectBuffer(loaded, fields,
                           block ? TailFit::kFitClipboardBlock : TailFit::kKeepWholeTail);
}

SavedObjectFile SaveObjectFile(const std::filesystem::path& path,
                               std::span<const std::uint8_t> loaded, const ObjectFields& fields) {
  SavedObjectFile result;
  result.error = CheckObjectFields(fields);
  if (!result.error.empty()) return result;
  common::Bytes record = RebuildForSave(loaded, fields);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    result.error = path.parent_path().string() + ": " + ec.message();
    return result;
  }
  ReadOnlyCleared cleared(path);
  std::string error;
  if (!common::WriteUsersFileAtomic(path, record, &error)) {
    result.error = error;
    return result;
  }
  cleared.Saved();
  result.record = std::move(record);
  return result;
}

}  // namespace objara
