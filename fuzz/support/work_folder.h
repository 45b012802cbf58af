// Files for the fuzz targets: one private folder per fuzzing process, and inputs written
// into it without copying padding.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace fuzzing {

// A folder private to this process (mode 0700), made on first use and removed at exit, or
// after a crash by the next target that starts. It lies on the memory file system /dev/shm
// where there is one, so that writing an input costs no disk work; else under the system's
// temporary folder.
const std::filesystem::path& WorkFolder();

// Makes path hold exactly data, then, when length is larger, extends it to length bytes
// with a hole: the padding reads as zeros but is never written, so a reader that needs a
// large file (a LOD directory) costs only the bytes the fuzzer gave. False when the file
// cannot be written.
bool WriteInput(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                std::uint64_t length);

}  // namespace fuzzing
