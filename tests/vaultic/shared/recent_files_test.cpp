/*
 * Tests the recent-files list kept as values Open1 to Open6 under one registry key. WriteRecent
 * puts the opened path on top: an earlier copy is removed, otherwise the last entry drops off, and
 * paths are compared with case. RecentFiles writes only when the key already exists, rebuilds the
 * menu from the non-empty entries and checks the top one.
 */
#include "vaultic/shared/recent_files.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include "support/lod_fixture.h"

namespace {

const std::string kKey = "\\Software\\Korvath\\Vaultic2\\";

class RecentFilesTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  platform::Registry registry{dir.path()};

  // Writes all kRecentCount slots, empty ones included, so each case starts from the same stored
  // list.
  void Store(const vaultic::RecentPaths& paths) {
    auto key = registry.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, kKey, true);
    ASSERT_TRUE(key);
    for (int i = 0; i < vaultic::kRecentCount; ++i)
      ASSERT_TRUE(key->WriteString("Open" + std::to_string(i + 1), paths[i]));
  }
};

TEST_F(RecentFilesTest, OpeningAPathPutsItOnTop) {
  const vaultic::RecentPaths list = {"A", "B", "C", "D", "E", "F"};
  struct Case {
    std::string opened;
    vaultic::RecentPaths expected;
  } cases[] = {
      {"C", {"C", "A", "B", "D", "E", "F"}},
      {"G", {"G", "A", "B", "C", "D", "E"}},
      {"A", {"A", "B", "C", "D", "E", "F"}},
      {"a", {"a", "A", "B", "C", "D", "E"}},  // another case is another file
  };
  for (const auto& c : cases) {
    Store(list);
    std::string error;
    ASSERT_TRUE(vaultic::WriteRecent(registry, kKey, c.opened, list, &error)) << error;
    EXPECT_EQ(vaultic::ReadRecent(registry, kKey), c.expected) << c.opened;
  }
}

TEST_F(RecentFilesTest, TwoOpensInARowBothStayAndAMissingKeyIsLeftAlone) {
  QMenu pm2;
  vaultic::RecentFiles recent(registry, kKey, &pm2);
  recent.SaveOpenrefresh("/maps/one.lod");  // no key yet: nothing written
  EXPECT_FALSE(registry.KeyExists(platform::RootKey::HKEY_LOCAL_MACHINE, kKey));
  EXPECT_TRUE(pm2.actions().isEmpty());

  // Two stored entries plus two opened paths give four menu actions; empty slots add none.
  Store({"A", "B", "", "", "", ""});
  recent.SaveOpenrefresh("/maps/one.lod");
  recent.SaveOpenrefresh("/maps/R&D.lod");
  auto stored = vaultic::ReadRecent(registry, kKey);
  EXPECT_EQ(stored[0], "/maps/R&D.lod");
  EXPECT_EQ(stored[1], "/maps/one.lod");
  EXPECT_EQ(stored[2], "A");
  ASSERT_EQ(pm2.actions().size(), 4);
  // The '&' is doubled in the menu text, since a single '&' in a Qt action's text marks a shortcut
  // letter; the path sent on trigger keeps one '&'.
  EXPECT_EQ(pm2.actions()[0]->text(), "/maps/R&&D.lod");
  EXPECT_TRUE(pm2.actions()[0]->isChecked());

  std::string opened;
  QObject::connect(&recent, &vaultic::RecentFiles::OpenRequested,
                   [&](const std::string& p) { opened = p; });
  pm2.actions()[0]->trigger();
  EXPECT_EQ(opened, "/maps/R&D.lod");
  EXPECT_TRUE(pm2.actions()[0]->isChecked());  // a click never unchecks
}

}  // namespace
