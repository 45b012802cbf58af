// The fixture the archive tests share: a temporary folder, the open archive and a window that
// records what it is asked to do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_view.h"
#include "formats/archive_opening.h"
#include "formats/open_archive.h"
#include "support/lod_fixture.h"

namespace fixtures {

template <class View = RecordingView>
class ArchiveTest : public ::testing::Test {
 protected:
  TempDir dir;
  formats::OpenArchive archive;
  View view;

  std::filesystem::path Write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    auto p = dir / file;
    WriteFile(p, bytes);
    return p;
  }

  // Opening path fails with exactly message, and the archive open before (at good, of kind,
  // with the one record first_name) stays as it was.
  void ExpectRefusedKeeping(const std::filesystem::path& path, const std::string& message,
                            const std::filesystem::path& good, formats::ArchiveKind kind,
                            const std::string& first_name) {
    view.calls.clear();
    view.messages.clear();
    EXPECT_FALSE(formats::Opens(archive, view, path, {})) << path;
    EXPECT_EQ(view.messages, std::vector<std::string>{message}) << path;
    EXPECT_EQ(view.calls.size(), 1u) << path;
    EXPECT_EQ(archive.path, good);
    EXPECT_EQ(archive.kind, kind);
    ASSERT_EQ(archive.FileCount(), 1u);
    EXPECT_EQ(archive.table[0].name, first_name);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& r : archive.table) names.push_back(r.name);
    return names;
  }
};

}  // namespace fixtures
