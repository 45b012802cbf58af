/*
 * Reads a file's modification time, to the nanosecond, and its size with stat. A file stat cannot
 * read gives a stamp with exists false.
 */
#include "vaultic/launcher/file_stamp.h"

#include <sys/stat.h>

namespace vaultic {

FileStamp StampOf(const std::filesystem::path& file) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.seconds = st.st_mtim.tv_sec;
  stamp.nanoseconds = st.st_mtim.tv_nsec;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  return stamp;
}

}  // namespace vaultic
