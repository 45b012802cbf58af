// The fixture the archive tests share: a temporary folder, the open archive and a window that
// records what it is asked to do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_view.h"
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

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& r : archive.table) names.push_back(r.name);
    return names;
  }
};

}  // namespace fixtures
