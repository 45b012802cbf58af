#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::ScriptedDialogs;

TEST(ScriptedDialogsTest, AnswersInOrderAndRecordsEverything) {
  ScriptedDialogs d;
  d.QueueAnswer(platform::idNo);
  d.QueuePath(std::filesystem::path("/x/a.lod"));
  d.QueueAnswer(platform::idYes);
  d.ShowMessage("File not exists");
  EXPECT_EQ(d.MessageBox("Delete?", "Warning", platform::Buttons::YesNo), platform::idNo);
  EXPECT_EQ(d.OpenFile({"Please select H4R file", "Data/", "", ""}),
            std::filesystem::path("/x/a.lod"));
  EXPECT_EQ(d.MessageBox("Again?", "Message", platform::Buttons::OKCancel), platform::idYes);
  EXPECT_EQ(d.unanswered(), 0u);
  // Nothing queued: the box counts as closed.
  EXPECT_EQ(d.MessageBox("More?", "Message", platform::Buttons::OKCancel), platform::idCancel);
  EXPECT_EQ(d.unanswered(), 1u);
  ASSERT_EQ(d.shown().size(), 5u);
  EXPECT_EQ(d.shown()[1].caption, "Warning");
  EXPECT_EQ(d.shown()[2].kind, "open");
  EXPECT_EQ(d.shown()[2].caption, "Please select H4R file");
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"File not exists", "Delete?", "Again?", "More?"}));
}

}  // namespace
