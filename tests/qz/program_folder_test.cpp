/*
 * Checks that ProgramFolder is non-empty, ends in a slash and holds the qz_tests program.
 */
#include "qz/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramWithItsSlash) {
  const std::string& folder = qz::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "qz_tests"));
}

}  // namespace
