// Builds LOD archives byte by byte for tests, benchmarks and the sample archive, written
// apart from the archive component so the two check each other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

struct LodFixtureEntry {
  std::string name;  // written into the 16-byte field, cut at 16
  std::vector<std::uint8_t> data;
  bool packed = true;
};

struct LodFixtureOptions {
  std::optional<std::uint32_t> count;  // header count to write instead of the entry count
};

std::vector<std::uint8_t> BuildLod(const std::vector<LodFixtureEntry>& entries,
                                   const LodFixtureOptions& options = {});
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data, int level = 6);
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& packed, std::size_t size);

// A fresh, empty folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace fixtures
