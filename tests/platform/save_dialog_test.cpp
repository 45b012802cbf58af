#include "platform/save_dialog.h"

#include <gtest/gtest.h>

#include "platform/scripted_dialogs.h"
#include "support/lod_fixture.h"

namespace {

namespace fs = std::filesystem;

// The program's rule for the tests: ".jra" is added to a name without an extension.
fs::path WithJra(const fs::path& chosen, int) {
  return chosen.has_extension() ? chosen : fs::path(chosen.string() + ".jra");
}

// The question is asked about the name that will be written, once, whether the user typed it
// whole or the program completes it; "No" goes back to the dialog where the user left it, and
// only a kept name is returned.
TEST(SaveFileCompletedTest, AsksOnceAboutTheNameThatWillBeWritten) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir / "keep.jra", {1});
  fs::create_symlink("gone.jra", dir / "dangling.jra");
  struct Case {
    const char* typed;
    std::vector<int> answers;  // to the questions, in order; a second dialog is cancelled
    const char* written;       // nothing: cancelled
    std::size_t questions;
    std::size_t dialogs;
  };
  const Case cases[] = {
      {"keep", {platform::idNo}, nullptr, 1, 2},
      {"keep", {platform::idYes}, "keep.jra", 1, 1},
      {"keep.jra", {platform::idYes}, "keep.jra", 1, 1},
      {"keep.jra", {platform::idNo}, nullptr, 1, 2},
      {"new", {}, "new.jra", 0, 1},
      {"dangling", {}, "dangling.jra", 0, 1},  // replaces nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    platform::ScriptedDialogs dialogs;
    dialogs.QueuePath(dir / c.typed);
    for (int answer : c.answers) dialogs.QueueAnswer(answer);
    platform::FileDialogOptions options;
    options.filter = "Objects|*.jra";
    const auto written = platform::SaveFileCompleted(dialogs, options, WithJra);
    EXPECT_EQ(written, c.written ? std::optional<fs::path>(dir / c.written) : std::nullopt);
    std::size_t questions = 0, shown = 0;
    for (const auto& s : dialogs.shown()) {
      if (s.kind == "box") {
        ++questions;
        const std::string name = fs::path(WithJra(c.typed, 1)).filename().string();
        EXPECT_EQ(s.text, name + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(s.caption, "Confirm Save As");
      }
      if (s.kind == "save") ++shown;
    }
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(shown, c.dialogs);
    if (shown == 2) {  // back where the user left it
      EXPECT_EQ(dialogs.shown().back().text, dir.path().string());
      EXPECT_EQ(dialogs.shown().back().file_name, c.typed);
    }
  }
  EXPECT_EQ(fixtures::ReadFile(dir / "keep.jra"), std::vector<std::uint8_t>{1});
}

// The completion sees the filter the user left selected, and the caller hears of it only
// with a name that is kept.
TEST(SaveFileCompletedTest, TheChosenFilterCompletesTheName) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir / "a.snd", {1});
  platform::ScriptedDialogs dialogs;
  dialogs.QueuePath(dir / "a", 2);
  dialogs.QueueAnswer(platform::idNo);
  dialogs.QueuePath(dir / "a", 1);
  int chosen = 0;
  platform::FileDialogOptions options;
  options.filter = "Archives|*.lod|Sounds|*.snd";
  options.chosen_filter = &chosen;
  const auto written = platform::SaveFileCompleted(
      dialogs, options, [](fs::path name, int f) { return name += f == 2 ? ".snd" : ".lod"; });
  EXPECT_EQ(written, dir / "a.lod");
  EXPECT_EQ(chosen, 1);
  ASSERT_EQ(dialogs.shown().size(), 3u);
  EXPECT_EQ(dialogs.shown()[2].filter_index, 2);  // reopened with the filter the user had
}

}  // namespace
