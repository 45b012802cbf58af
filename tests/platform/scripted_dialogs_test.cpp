/*
 * Tests the scripted dialogs used by other tests. Answers and paths wait in one queue and are
 * taken in order by whichever dialog comes next. Every dialog shown is recorded with its kind,
 * text, caption, icon and filter. File dialogs report a chosen filter only when a path is
 * returned.
 */
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::ScriptedDialogs;

TEST(ScriptedDialogsTest, AnswersInOrderAndRecordsEverything) {
  ScriptedDialogs d;
  d.QueueAnswer(platform::idNo);
  d.QueuePath(std::filesystem::path("/x/a.lod"));
  d.QueueAnswer(platform::idYes);
  // A plain message takes nothing from the queue but is still recorded, first in shown().
  d.ShowMessage("File not exists");
  EXPECT_EQ(d.MessageBox("Delete?", "Warning", platform::Buttons::YesNo), platform::idNo);
  EXPECT_EQ(d.OpenFile({"Please select H4R file", "Data/", "", ""}),
            std::filesystem::path("/x/a.lod"));
  EXPECT_EQ(d.MessageBox("Again?", "Message", platform::Buttons::OKCancel), platform::idYes);
  EXPECT_EQ(d.unanswered(), 0u);
  // Nothing queued: the box counts as closed.
  EXPECT_EQ(d.MessageBox("More?", "Message", platform::Buttons::OKCancel), platform::idCancel);
  EXPECT_EQ(d.unanswered(), 1u);
  // The five records are the message, three boxes and the open dialog. texts() leaves out the open
  // dialog, so it has four entries.
  ASSERT_EQ(d.shown().size(), 5u);
  EXPECT_EQ(d.shown()[1].caption, "Warning");
  EXPECT_EQ(d.shown()[2].kind, "open");
  EXPECT_EQ(d.shown()[2].caption, "Please select H4R file");
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"File not exists", "Delete?", "Again?", "More?"}));
}

TEST(ScriptedDialogsTest, FileDialogsReportTheChosenFilter) {
  struct Case {
    int preselected;  // filter_index of the options
    int queued;       // the filter queued with the path; 0: none queued
    int expected;     // what chosen_filter receives
  };
  // With nothing queued, the chosen filter is the preselected one, where 0 counts as 1; a queued
  // filter wins, so {1, 2} gives 2.
  const Case cases[] = {{0, 0, 1}, {2, 0, 2}, {1, 2, 2}, {2, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.preselected << " " << c.queued);
    ScriptedDialogs d;
    if (c.queued)
      d.QueuePath(std::filesystem::path("/x/t.txt"), c.queued);
    else
      d.QueuePath(std::filesystem::path("/x/t.txt"));
    int chosen = -1;
    platform::FileDialogOptions o;
    o.title = "Save As";
    o.filter = "Three|*.txt|Four|*.txt";
    o.filter_index = c.preselected;
    o.chosen_filter = &chosen;
    EXPECT_EQ(d.SaveFile(o), std::filesystem::path("/x/t.txt"));
    EXPECT_EQ(chosen, c.expected);
    // The record keeps the preselected index, not what was chosen.
    EXPECT_EQ(d.shown()[0].filter_index, c.preselected);
  }

  // Cancelled: the chosen filter is left alone.
  ScriptedDialogs d;
  // A queued empty path acts as a cancel.
  d.QueuePath(std::nullopt);
  int chosen = -1;
  platform::FileDialogOptions o;
  o.chosen_filter = &chosen;
  EXPECT_EQ(d.OpenFile(o), std::nullopt);
  EXPECT_EQ(chosen, -1);
}

TEST(ScriptedDialogsTest, BoxesRecordTheirIcon) {
  ScriptedDialogs d;
  d.MessageBox("Plain", "Caption", platform::Buttons::OK);
  d.MessageBox("Clear all data?", "Are you sure?", platform::Buttons::OKCancel,
               platform::Icon::Question);
  ASSERT_EQ(d.shown().size(), 2u);
  // A box shown without an icon argument records Icon::None.
  EXPECT_EQ(d.shown()[0].icon, platform::Icon::None);
  EXPECT_EQ(d.shown()[1].icon, platform::Icon::Question);
}

}  // namespace
