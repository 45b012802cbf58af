// Packed maps on disk for the tests: a private folder, packing and unpacking with the real
// gzip, and fake gzip scripts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cartivo_test {

using Bytes = std::vector<std::uint8_t>;

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Packs unpacked with "gzip -9" into file.
void WritePackedMap(const std::filesystem::path& file, const Bytes& unpacked);
// The unpacked content of a packed file.
Bytes ReadPackedMap(const std::filesystem::path& file);
Bytes ReadBytes(const std::filesystem::path& file);
// An executable shell script with body after "#!/bin/sh".
std::string WriteScript(const std::filesystem::path& folder, const std::string& name,
                        const std::string& body);

}  // namespace cartivo_test
