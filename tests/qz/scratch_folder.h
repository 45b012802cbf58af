// A fresh folder for one test under the tests' temporary folder, removed when it goes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qz_test {

class ScratchFolder {
 public:
  // Must be built while a test runs, since the folder name comes from current_test_info; '/' in
  // parameterized test names becomes '_' so the name stays a single path component.
  ScratchFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name) {
      if (ch == '/') ch = '_';
    }
    path_ = std::filesystem::path(MODSUITE_TEST_TMP) / name;
    // Clears whatever an earlier run of the same test left behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace qz_test
