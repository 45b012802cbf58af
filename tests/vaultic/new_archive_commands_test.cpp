// "Create new resource" from the toolbar and the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QToolButton>

#include "formats/new_archive.h"
#include "window_fixture.h"

namespace {

using formats::ArchiveKind;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kSaveTitle = "Please select or enter new name H4R file";

class NewArchiveCommandsTest : public vaultic_test::WindowTest {
 protected:
  static QToolButton* Button(vaultic::TVaultic& w, const char* name) {
    return w.findChild<QToolButton*>(name);
  }
  // A LOD of two entries with one file dropped in and not yet made.
  std::unique_ptr<vaultic::TVaultic> StartWithPendingDrop() {
    auto w = StartOn({{"A.TXT", {'a'}}, {"B.TXT", {'b'}}});
    const auto file = dir.path() / "drop" / "new.txt";
    std::filesystem::create_directories(file.parent_path());
    fixtures::WriteFile(file, {'n'});
    DropFile(*w, file);
    EXPECT_EQ(w->archive().FileCount(), 3u);
    return w;
  }
  // The open archive is still the one StartWithPendingDrop opened, pending drop and all.
  void ExpectUntouched(vaultic::TVaultic& w) {
    EXPECT_EQ(w.archive().path, dir.path() / "game.lod");
    EXPECT_EQ(w.archive().kind, ArchiveKind::akLOD);
    EXPECT_EQ(w.archive().FileCount(), 3u);
    EXPECT_EQ(List(w)->count(), 3);
    EXPECT_TRUE(Button(w, "ToolButton2")->isEnabled());
  }
};

// The chosen filter entry decides the kind; the toolbar opens what it made, as an empty
// archive of its kind.
TEST_F(NewArchiveCommandsTest, ToolbarCreatesEachKindAndOpensIt) {
  struct Case {
    int filter;
    std::string typed;
    std::string file;
    ArchiveKind kind;
  };
  const Case cases[] = {
      {1, "test.H4R", "test.H4R", ArchiveKind::akH4R},
      {2, "Untitled", "Untitled.lod", ArchiveKind::akLOD},
      {3, "movies.vid", "movies.vid", ArchiveKind::akVID},
      {4, "test.LOD", "test.LOD.snd", ArchiveKind::akSND},
  };
  auto w = StartWithPendingDrop();
  for (const Case& c : cases) {
    dialogs.Clear();
    dialogs.QueuePath(dir.path() / c.typed, c.filter);
    const bool pending = &c == &cases[0];
    if (pending) dialogs.QueueAnswer(platform::idNo);  // the pending drop is discarded
    Button(*w, "ToolButton14")->click();
    ASSERT_EQ(dialogs.shown().size(), pending ? 2u : 1u) << c.typed;
    EXPECT_EQ(dialogs.shown()[0].caption, kSaveTitle);
    const auto path = dir.path() / c.file;
    EXPECT_EQ(w->archive().path, path);
    EXPECT_EQ(w->archive().kind, c.kind);
    EXPECT_EQ(w->archive().FileCount(), 0u);
    EXPECT_EQ(List(*w)->count(), 0);
    EXPECT_FALSE(Button(*w, "ToolButton2")->isEnabled());
    EXPECT_EQ(fixtures::ReadFile(path), formats::EmptyArchiveBytes(c.kind)) << c.file;
    if (c.kind == ArchiveKind::akH4R) {
      // An empty folder tree is kept for the name; no entry cache until "Make".
      EXPECT_TRUE(fixtures::ReadFile(w->ConfigFolder() + "test.tmp").empty());
      EXPECT_FALSE(std::filesystem::exists(w->ConfigFolder() + "test.rek"));
    }
    EXPECT_EQ(w->StatusText(3).toStdString(), "Resource File Name: " + c.file);
    EXPECT_EQ(w->StatusText(0).toStdString(), "Count of Files: 0");
  }
}

// The menu item makes the archive the open one without reading it: what is dropped next
// becomes its record 0.
TEST_F(NewArchiveCommandsTest, MenuCreatesWithoutOpening) {
  auto w = StartWithPendingDrop();
  dialogs.Clear();
  dialogs.QueuePath(dir.path() / "voices", 4);
  dialogs.QueueAnswer(platform::idNo);  // the pending drop is discarded
  w->findChild<QAction*>("Createnewresource1")->trigger();
  dialogs.Clear();
  const auto path = dir.path() / "voices.snd";
  EXPECT_EQ(w->archive().path, path);
  EXPECT_EQ(w->archive().kind, ArchiveKind::akSND);
  EXPECT_EQ(w->archive().FileCount(), 0u);
  EXPECT_EQ(w->StatusText(3).toStdString(), "Resource File Name: none");
  EXPECT_TRUE(std::filesystem::exists(path));

  const auto wav = dir.path() / "drop" / "hit.wav";
  fixtures::WriteFile(wav, {'R', 'I', 'F', 'F'});
  DropFile(*w, wav);
  ASSERT_EQ(w->archive().FileCount(), 1u);
  EXPECT_EQ(w->archive().table[0].second_name, wav.string());
  EXPECT_EQ(w->archive().rowMap.rows, std::vector<std::uint32_t>{0});
  ASSERT_TRUE(Button(*w, "ToolButton2")->isEnabled());

  // "Make" writes it into the new archive, which is then read back.
  Button(*w, "ToolButton2")->click();
  EXPECT_TRUE(dialogs.texts().empty());
  EXPECT_EQ(w->archive().path, path);
  ASSERT_EQ(w->archive().FileCount(), 1u);
  EXPECT_EQ(w->archive().table[0].state, formats::FileState::fsNone);
  EXPECT_EQ(w->archive().table[0].size, 4u);
  EXPECT_EQ(w->StatusText(3).toStdString(), "Resource File Name: voices.snd");
}

// A file dropped into an archive just made from the menu, while another archive was open, is
// extracted from the file itself: never as the entry the other archive had in its place, and
// never as an empty file.
TEST_F(NewArchiveCommandsTest, DroppedFileOfANewArchiveExtractsAsItself) {
  struct Case {
    const char* typed;
    int filter;
    const char* dropped;
    const char* written;
  };
  const Case cases[] = {{"fresh", 2, "new.txt", "NEW.TXT"}, {"voices", 4, "hit.wav", "HIT.WAV"}};
  for (const Case& c : cases) {
    auto w = StartOn({{"NEW.TXT", {'o', 'l', 'd'}}, {"B.TXT", {'b'}}});
    dialogs.Clear();
    dialogs.QueuePath(dir.path() / c.typed, c.filter);
    w->findChild<QAction*>("Createnewresource1")->trigger();
    const auto file = dir.path() / "drop" / c.dropped;
    std::filesystem::create_directories(file.parent_path());
    fixtures::WriteFile(file, {'d', 'r', 'o', 'p'});
    DropFile(*w, file);
    ASSERT_EQ(List(*w)->count(), 1) << c.typed;
    const auto out = dir.path() / "out" / c.typed;
    w->SetIn().ExtractPath = out.string() + "/";
    Select(*w, {0});
    w->findChild<QToolButton*>("SaveSingle")->click();
    EXPECT_TRUE(dialogs.texts().empty()) << c.typed;
    EXPECT_EQ(fixtures::ReadFile(out / c.written), (Bytes{'d', 'r', 'o', 'p'})) << c.typed;
  }
}

// A cancelled dialog, a refused replacement and a file that cannot be made change nothing:
// the open archive keeps its pending changes and is not read again.
TEST_F(NewArchiveCommandsTest, CreationThatDoesNotHappenChangesNothing) {
  auto w = StartWithPendingDrop();
  const auto taken = dir.path() / "test.LOD.snd";
  fixtures::WriteFile(taken, {1, 2});

  dialogs.QueuePath(std::nullopt);
  Button(*w, "ToolButton14")->click();
  ExpectUntouched(*w);

  // The user typed "test.LOD"; the file that would be written is another one, and "No" goes
  // back to the dialog, which the user then cancels.
  dialogs.Clear();
  dialogs.QueuePath(dir.path() / "test.LOD", 4);
  dialogs.QueueAnswer(platform::idNo);
  dialogs.QueuePath(std::nullopt);
  Button(*w, "ToolButton14")->click();
  ExpectUntouched(*w);
  EXPECT_EQ(fixtures::ReadFile(taken), (Bytes{1, 2}));
  EXPECT_EQ(dialogs.texts(),
            std::vector<std::string>{"test.LOD.snd already exists.\nDo you want to replace it?"});

  dialogs.Clear();
  dialogs.QueuePath(dir.path() / "missing" / "new", 2);
  dialogs.QueueAnswer(platform::idNo);  // discarding the pending drop is asked first
  w->findChild<QAction*>("Createnewresource1")->trigger();
  ExpectUntouched(*w);
  ASSERT_EQ(dialogs.texts().size(), 2u);
  EXPECT_NE(dialogs.texts()[1].find("Cannot create file"), std::string::npos);
  EXPECT_EQ(dialogs.shown().back().caption, "Error");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));

  dialogs.QueuePath(dir.path() / "test.LOD", 4);
  dialogs.QueueAnswer(platform::idYes);
  dialogs.QueueAnswer(platform::idNo);
  Button(*w, "ToolButton14")->click();
  EXPECT_EQ(w->archive().path, taken);
  EXPECT_TRUE(fixtures::ReadFile(taken).empty());
}

}  // namespace
