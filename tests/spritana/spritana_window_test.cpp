#include "spritana/window/spritana_window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "formats/def/def_frame_table.h"
#include "frame_fixture.h"
#include "platform/scripted_dialogs.h"
#include "spritana/assemble/def_assembly.h"
#include "spritana/assemble/fixed_size.h"
#include "support/lod_fixture.h"

namespace {

using spritana_fixtures::Figure;
using spritana_fixtures::FrameBmp;

class SpritanaWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a01.bmp", "b02.bmp", "c03.bmp"})
      fixtures::WriteFile(dir / name, FrameBmp(24, 20, Figure(24, 20, name[0])));
    form.show();
  }
  std::string Frame(const char* name) const { return (dir / name).string(); }
  void ClickLine(int row) {
    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                      form.ListBox1->visualItemRect(form.ListBox1->item(row)).center());
  }
  QImage Preview() const {
    return form.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The texts of all the window's labels.
  std::vector<std::string> Labels() const {
    std::vector<std::string> texts;
    for (const QLabel* label : form.findChildren<QLabel*>())
      texts.push_back(label->text().toStdString());
    return texts;
  }
  QImage FramePicture(const char* name) const {
    return QImage(QString::fromStdString(Frame(name))).convertToFormat(QImage::Format_RGB32);
  }

  fixtures::TempDir dir;
  platform::ScriptedDialogs dialogs;
  spritana::TForm1 form{dialogs};
};

TEST_F(SpritanaWindowTest, LoadedListGivesFramesGroupsAndTheDefName) {
  fixtures::WriteFile(dir / "walk.h3l", {'a',  '0', '1', '.', 'b', 'm', 'p', '\r', '\n', '\r',
                                         '\n', 'b', '0', '2', '.', 'b', 'm', 'p',  '+',  '\r',
                                         '\n', 'c', '0', '3', '.', 'b', 'm', 'p',  '+'});
  dialogs.QueuePath(dir / "walk.h3l");
  form.Button4->click();
  const std::string sep = spritana::SeparatorLine();
  EXPECT_EQ(form.FrameLines(), (std::vector<std::string>{Frame("a01.bmp"), Frame("b02.bmp"), sep,
                                                         Frame("c03.bmp"), sep}));
  EXPECT_EQ(form.Label8->text(), "2");
  EXPECT_EQ(form.Edit3->text(), "walk.def");
  EXPECT_EQ(form.Edit1->text(), "24");
  EXPECT_EQ(form.Edit2->text(), "20");
  EXPECT_TRUE(dialogs.shown().size() == 1 && dialogs.shown()[0].kind == "open");
}

// The size beside "Fixed Size:" comes from the frame's headers alone: a frame file far too
// large to be read whole (sparse here, nothing of it is stored) still shows its size.
TEST_F(SpritanaWindowTest, FirstFrameSizeIsReadFromTheHeadersAlone) {
  const auto huge = dir / "huge.bmp";
  const auto frame = FrameBmp(300, 200, Figure(300, 200, 3));
  fixtures::WriteFile(huge, common::Bytes(frame.begin(), frame.begin() + 54));
  std::filesystem::resize_file(huge, std::uint64_t{5} << 30);
  dialogs.QueuePath(huge);
  form.Button2->click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
  EXPECT_EQ(form.Edit1->text(), "300");
  EXPECT_EQ(form.Edit2->text(), "200");
}

TEST_F(SpritanaWindowTest, DeleteKeyCutsTheSelectionAndResetsTheSizeWhenEmpty) {
  dialogs.QueuePath(dir / "a01.bmp");
  form.Button2->click();
  EXPECT_EQ(form.Edit1->text(), "24");
  form.ListBox1->setCurrentRow(0);
  form.ListBox1->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(form.ListBox1, &press);
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_EQ(form.Edit1->text(), "0");
  EXPECT_EQ(form.Edit2->text(), "0");
}

TEST_F(SpritanaWindowTest, ConvertBuildsTheDefOfFramesAddedInOneChoice) {
  dialogs.QueuePaths({dir / "a01.bmp", dir / "b02.bmp", dir / "a01.bmp"});
  form.Button2->click();
  EXPECT_EQ(form.FrameLines(),
            (std::vector<std::string>{Frame("a01.bmp"), Frame("b02.bmp"), Frame("a01.bmp")}));
  EXPECT_EQ(form.Edit1->text(), "0");  // the size is read only when the list holds one line
  dialogs.QueuePaths({});
  form.Button2->click();
  EXPECT_EQ(form.ListBox1->count(), 3);
  dialogs.QueuePath(dir / "out.def");
  form.BitBtn1->click();
  form.Button1->click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
  EXPECT_EQ(form.Label8->text(), "1");
  EXPECT_EQ(form.ListBox1->count(), 4);  // the closing separator was appended
  const auto table = formats::ReadDefFrameTable(fixtures::ReadFile(dir / "out.def"));
  ASSERT_TRUE(table.table) << table.error;
  EXPECT_EQ(table.table->header.type, 0x47u);
  EXPECT_EQ(table.table->frames.size(), 4u);
  EXPECT_EQ(table.table->frames[1].offset, table.table->frames[3].offset);
}

TEST_F(SpritanaWindowTest, ConvertOfAnEmptyListOrRiversTypeSaysWhy) {
  form.Button1->click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{spritana::kEmptyListMessage});
  dialogs.Clear();
  dialogs.QueuePath(dir / "a01.bmp");
  form.Button2->click();
  form.ComboBox2->setCurrentIndex(1);
  form.Edit3->setText(QString::fromStdString((dir / "out.def").string()));
  form.Button1->click();
  EXPECT_EQ(dialogs.shown().back().caption, spritana::kAssemblyCaption);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.def"));
}

TEST_F(SpritanaWindowTest, SavedListLoadsBack) {
  for (const char* name : {"a01.bmp", "b02.bmp"}) {
    dialogs.QueuePath(dir / name);
    form.Button2->click();
  }
  form.Button5->click();
  EXPECT_EQ(form.Label8->text(), "1");
  dialogs.QueuePath(dir / "saved.h3l");
  form.Button6->click();
  const auto text = fixtures::ReadFile(dir / "saved.h3l");
  EXPECT_EQ(std::string(text.begin(), text.end()), "a01.bmp\r\nb02.bmp+\r\n");
  const auto lines = form.FrameLines();
  form.SetFrameLines({});
  dialogs.QueuePath(dir / "saved.h3l");
  form.Button4->click();
  EXPECT_EQ(form.FrameLines(), lines);
}

TEST_F(SpritanaWindowTest, TypePresetsTheFormatAndMonstersEnableTheirChoice) {
  const int presets[][2] = {{0, 2}, {1, 4}, {2, 6}, {3, 4}};
  for (const auto& preset : presets) {
    form.ComboBox2->setCurrentIndex(preset[0]);
    form.ComboBox2Change();
    EXPECT_EQ(form.ComboBox1->currentIndex(), preset[1]);
  }
  EXPECT_EQ(form.ComboBox1->itemText(1).toStdString(), "$48 {Не встречал)");
  EXPECT_FALSE(form.ComboBox3->isEnabled());
  form.ComboBox1->setCurrentIndex(7);
  form.ComboBox1Change();
  EXPECT_TRUE(form.ComboBox3->isEnabled());
}

TEST_F(SpritanaWindowTest, ConvertNeverOverwritesTheLoadedList) {
  fixtures::WriteFile(dir / "walk.h3l", {'a', '0', '1', '.', 'b', 'm', 'p', '+'});
  dialogs.QueuePath(dir / "walk.h3l");
  form.Button4->click();
  form.Edit3->setText(QString::fromStdString((dir / "walk.h3l").string()));
  form.Button1->click();
  EXPECT_EQ(dialogs.shown().back().caption, spritana::kAssemblyCaption);
  const auto text = fixtures::ReadFile(dir / "walk.h3l");
  EXPECT_EQ(std::string(text.begin(), text.end()), "a01.bmp+");
}

TEST_F(SpritanaWindowTest, PreviewFollowsTheFirstFilterAndTheLineNumberAlways) {
  dialogs.QueuePath(dir / "a01.bmp", 1);
  form.Button2->click();
  dialogs.QueuePath(dir / "b02.bmp", 3);
  form.Button2->click();
  form.ListBox1->setCurrentRow(1);
  form.ListBox1Click();
  EXPECT_EQ(form.Label7->text(), "2");
  EXPECT_TRUE(form.Image1->pixmap().isNull());
  dialogs.QueuePath(dir / "c03.bmp", 1);
  form.Button2->click();
  form.ListBox1->setCurrentRow(0);
  form.ListBox1Click();
  EXPECT_EQ(form.Label7->text(), "1");
  EXPECT_FALSE(form.Image1->pixmap().isNull());
}

TEST_F(SpritanaWindowTest, ArrowKeysInTheListMoveThePreviewAndTheLineNumber) {
  dialogs.QueuePaths({dir / "a01.bmp", dir / "b02.bmp", dir / "c03.bmp"});
  form.Button2->click();
  form.Button5->click();
  QWidget* rows = form.ListBox1->viewport();
  QTest::mouseClick(rows, Qt::LeftButton, {},
                    form.ListBox1->visualItemRect(form.ListBox1->item(0)).center());
  ASSERT_EQ(form.Label7->text(), "1");
  const struct {
    Qt::Key key;
    const char* line;  // shown beside "Num Item:"
    const char* name;  // the frame in the preview
  } steps[] = {{Qt::Key_Down, "2", "b02.bmp"}, {Qt::Key_Down, "3", "c03.bmp"},
               {Qt::Key_Down, "4", "c03.bmp"},  // a separator has no picture
               {Qt::Key_Up, "3", "c03.bmp"},   {Qt::Key_Home, "1", "a01.bmp"},
               {Qt::Key_End, "4", "a01.bmp"},  {Qt::Key_PageUp, "1", "a01.bmp"}};
  for (const auto& step : steps) {
    QTest::keyClick(form.ListBox1, step.key);
    EXPECT_EQ(form.Label7->text().toStdString(), step.line);
    EXPECT_TRUE(Preview() == FramePicture(step.name)) << "line " << step.line;
  }
}

// Every click shows its line exactly once, a click on the line already chosen too (the frame
// may have changed on disk, or "Stretch On/Off").
TEST_F(SpritanaWindowTest, EachClickShowsItsLineOnce) {
  dialogs.QueuePaths({dir / "a01.bmp", dir / "b02.bmp", dir / "c03.bmp"});
  form.Button2->click();
  QSignalSpy shown(&form, &spritana::TForm1::lineShown);
  const struct {
    int row;
    const char* name;
  } clicks[] = {{1, "b02.bmp"}, {1, "b02.bmp"}, {2, "c03.bmp"}, {0, "a01.bmp"}};
  for (const auto& click : clicks) {
    shown.clear();
    ClickLine(click.row);
    EXPECT_EQ(shown.count(), 1) << "row " << click.row;
    EXPECT_EQ(form.Label7->text().toInt(), click.row + 1);
    EXPECT_TRUE(Preview() == FramePicture(click.name)) << "row " << click.row;
  }
}

// Cutting a line only removes it: the preview and "Num Item" keep the frame last chosen, though
// the list's selection moved on to a neighbour.
TEST_F(SpritanaWindowTest, CutAndDeleteLeaveThePreviewAndTheLineNumber) {
  const struct {
    int row;
    bool delete_key;  // else the "Cut File (Key: Delete)" button
    const char* name;
  } cuts[] = {
      {0, true, "a01.bmp"}, {0, false, "a01.bmp"}, {2, true, "c03.bmp"}, {2, false, "c03.bmp"}};
  for (const auto& cut : cuts) {
    form.SetFrameLines({Frame("a01.bmp"), Frame("b02.bmp"), Frame("c03.bmp")});
    ClickLine(cut.row);
    const QString line = form.Label7->text();
    ASSERT_EQ(line.toInt(), cut.row + 1);
    ASSERT_TRUE(Preview() == FramePicture(cut.name));
    QSignalSpy shown(&form, &spritana::TForm1::lineShown);
    if (cut.delete_key)
      QTest::keyClick(form.ListBox1, Qt::Key_Delete);
    else
      QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(form.ListBox1->count(), 2);
    EXPECT_EQ(shown.count(), 0) << "row " << cut.row;
    EXPECT_EQ(form.Label7->text(), line) << "row " << cut.row;
    EXPECT_TRUE(Preview() == FramePicture(cut.name)) << "row " << cut.row;
  }
}

TEST_F(SpritanaWindowTest, FrameNamesAreWrittenInTheGameCodePage) {
  const auto lion = dir / "лев01.bmp";
  fixtures::WriteFile(lion, FrameBmp(24, 20, Figure(24, 20, 5)));
  dialogs.QueuePath(lion);
  form.Button2->click();
  const auto def = dir / "out.def";
  form.Edit3->setText(QString::fromStdString(def.string()));
  constexpr std::size_t kFirstName = 784 + 16;  // after the header and the group record
  const struct {
    const char* prefix;
    std::string field;
  } cases[] = {{"", std::string("\xCD\xCD\xCD\xEB\xE5\xE2"
                                "01.pcx\0",
                                13)},
               {"бег", std::string("\xE1\xE5\xE3"
                                   "01.pcx\0\0\0\0",
                                   13)}};
  for (const auto& c : cases) {
    form.Edit4->setText(QString::fromUtf8(c.prefix));
    form.Button1->click();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
    const auto bytes = fixtures::ReadFile(def);
    ASSERT_GE(bytes.size(), kFirstName + 13);
    EXPECT_EQ(std::string(bytes.begin() + kFirstName, bytes.begin() + kFirstName + 13), c.field)
        << c.prefix;
  }

  // A name the code page cannot hold is refused by the frame's name, and the old DEF stays.
  const auto written = fixtures::ReadFile(def);
  const auto foreign = dir / "日本.bmp";
  fixtures::WriteFile(foreign, FrameBmp(24, 20, Figure(24, 20, 6)));
  dialogs.QueuePath(foreign);
  form.Button2->click();
  form.Edit4->clear();
  form.Button1->click();
  ASSERT_EQ(dialogs.texts().size(), 1u);
  EXPECT_NE(dialogs.texts()[0].find(foreign.string()), std::string::npos) << dialogs.texts()[0];
  EXPECT_EQ(fixtures::ReadFile(def), written);

  // A prefix the code page cannot hold is refused by the prefix, whatever the frames.
  dialogs.Clear();
  form.SetFrameLines({lion.string()});
  form.Edit4->setText(QString::fromUtf8("ä"));
  form.Button1->click();
  EXPECT_EQ(dialogs.texts(),
            std::vector<std::string>{
                "The prefix ä holds a character that the game's code page (Windows-1251) lacks"});
  EXPECT_EQ(fixtures::ReadFile(def), written);
}

TEST_F(SpritanaWindowTest, ConvertStopsOnAPaletteMismatchOrABadFixedSize) {
  // b02's palette sums 1025 more than a01's: beyond what the check lets pass.
  auto frame = FrameBmp(24, 20, Figure(24, 20, 2));
  std::fill(frame.begin() + 54, frame.begin() + 54 + 1024, std::uint8_t{0});
  fixtures::WriteFile(dir / "a01.bmp", frame);
  std::fill(frame.begin() + 54, frame.begin() + 54 + 5, std::uint8_t{205});
  fixtures::WriteFile(dir / "b02.bmp", frame);
  dialogs.QueuePaths({dir / "a01.bmp", dir / "b02.bmp"});
  form.Button2->click();
  form.Edit3->setText(QString::fromStdString((dir / "out.def").string()));
  form.CheckBox2->setChecked(true);
  dialogs.QueueAnswer(platform::idOk);
  dialogs.QueueAnswer(platform::idCancel);
  form.Button1->click();
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"Wrong palette in 2 Frame", spritana::kContinueQuestion}));
  EXPECT_FALSE(std::filesystem::exists(dir / "out.def"));

  dialogs.Clear();
  form.CheckBox2->setChecked(false);
  form.CB4->click();
  form.Edit1->setText("24");
  form.Edit2->setText("2O");
  form.Button1->click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{spritana::kFixedSizeMessage});
  EXPECT_FALSE(std::filesystem::exists(dir / "out.def"));
  form.Edit2->setText(" 16 ");
  form.Button1->click();
  const auto table = formats::ReadDefFrameTable(fixtures::ReadFile(dir / "out.def"));
  ASSERT_TRUE(table.table) << table.error;
  EXPECT_EQ(table.table->header.width, 24u);
  EXPECT_EQ(table.table->header.height, 16u);
}

TEST_F(SpritanaWindowTest, ClosingWithAnUnbuiltListAsks) {
  dialogs.QueuePath(dir / "a01.bmp");
  form.Button2->click();
  dialogs.QueueAnswer(platform::idNo);
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  dialogs.QueueAnswer(platform::idYes);
  EXPECT_TRUE(form.close());
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{spritana::kUnsavedQuestion, spritana::kUnsavedQuestion}));
}

// "Load DefList" over a list the user edited asks first, as closing does; No keeps the list
// and all shown of it, and the window still knows the list is unsaved.
TEST_F(SpritanaWindowTest, LoadingOverAnEditedListAsksFirst) {
  fixtures::WriteFile(dir / "list.h3l",
                      {'a', '0', '1', '.',  'b',  'm', 'p', '\r', '\n', 'b', '0', '2', '.',
                       'b', 'm', 'p', '\r', '\n', 'c', '0', '3',  '.',  'b', 'm', 'p', '+'});
  dialogs.QueuePath(dir / "list.h3l");
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  const std::vector<std::string> loaded = form.FrameLines();
  ASSERT_EQ(loaded.size(), 4u);
  ClickLine(0);
  QTest::keyClick(form.ListBox1, Qt::Key_Delete);
  QTest::keyClick(form.ListBox1, Qt::Key_Delete);
  const std::vector<std::string> edited = form.FrameLines();
  ASSERT_EQ(edited.size(), 2u);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});  // the first load had nothing to ask

  dialogs.QueueAnswer(platform::idNo);
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  ASSERT_EQ(dialogs.shown().size(), 2u);  // the open dialog of the first load, and the question
  EXPECT_EQ(dialogs.shown()[1].kind, "box");
  EXPECT_EQ(dialogs.shown()[1].text, spritana::kReplaceUnsavedQuestion);
  EXPECT_EQ(form.FrameLines(), edited);
  dialogs.QueueAnswer(platform::idNo);
  EXPECT_FALSE(form.close());
  EXPECT_EQ(dialogs.texts().back(), spritana::kUnsavedQuestion);

  dialogs.Clear();
  dialogs.QueueAnswer(platform::idYes);
  dialogs.QueuePath(dir / "list.h3l");
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  ASSERT_EQ(dialogs.shown().size(), 2u);
  EXPECT_EQ(dialogs.shown()[0].text, spritana::kReplaceUnsavedQuestion);
  EXPECT_EQ(dialogs.shown()[1].kind, "open");
  EXPECT_EQ(form.FrameLines(), loaded);
  EXPECT_TRUE(form.close());  // the list is the one on disk again
  EXPECT_EQ(dialogs.shown().size(), 2u);
}

// "Save DefList" onto a link writes the list the link leads to, with that file's permissions;
// a link that leads nowhere is refused with the reason, and nothing is made in its place.
TEST_F(SpritanaWindowTest, SavedListGoesThroughALinkToTheRealFile) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "game");
  const auto real = dir / "game" / "real.h3l";
  fixtures::WriteFile(real, {'o', 'l', 'd', '+'});
  ::chmod(real.c_str(), 0640);
  const auto link = dir / "link.h3l";
  fs::create_symlink("game/real.h3l", link);
  dialogs.QueuePaths({dir / "a01.bmp", dir / "b02.bmp"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);

  dialogs.QueuePath(link);
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_symlink(link));
  // The frames lie outside the real list's folder: their whole paths are written.
  const auto text = fixtures::ReadFile(real);
  EXPECT_EQ(std::string(text.begin(), text.end()),
            Frame("a01.bmp") + "\r\n" + Frame("b02.bmp") + "\r\n");
  EXPECT_EQ(fs::status(real).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(form.close());  // saved

  fs::remove(real);
  dialogs.QueuePath(dir / "c03.bmp");
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  dialogs.QueuePath(link);
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(),
            std::vector<std::string>{"Cannot write: " + link.string() + " is a symbolic link to " +
                                     real.string() + ", which does not exist"});
  EXPECT_TRUE(fs::is_empty(dir / "game"));
  EXPECT_TRUE(fs::is_symlink(link));
}

// A list saved through a link names its frames relative to the folder of the file the link leads
// to, where the text lies, so it reads the same through the link and directly: frames beside
// the link keep their whole paths, frames beside the real list their bare names.
TEST_F(SpritanaWindowTest, ListThroughALinkNamesFramesFromTheRealListsFolder) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "work");
  fs::create_directory(dir / "lists");
  fixtures::WriteFile(dir / "work/w1.bmp", FrameBmp(24, 20, Figure(24, 20, 'w')));
  fixtures::WriteFile(dir / "lists/l1.bmp", FrameBmp(24, 20, Figure(24, 20, 'l')));
  const auto link = dir / "work/knight.h3l";
  fs::create_symlink("../lists/knight.h3l", link);
  fixtures::WriteFile(dir / "lists/knight.h3l", {'o', 'l', 'd'});
  dialogs.QueuePaths({dir / "work/w1.bmp", dir / "lists/l1.bmp", dir / "a01.bmp"});
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  const std::vector<std::string> frames = form.FrameLines();
  ASSERT_EQ(frames.size(), 3u);

  dialogs.QueuePath(link);
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
  const auto text = fixtures::ReadFile(dir / "lists/knight.h3l");
  EXPECT_EQ(std::string(text.begin(), text.end()),
            Frame("work/w1.bmp") + "\r\nl1.bmp\r\n" + Frame("a01.bmp") + "\r\n");

  for (const fs::path& list : {link, dir / "lists/knight.h3l"}) {
    form.SetFrameLines({});
    dialogs.QueuePath(list);
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    EXPECT_EQ(form.FrameLines(), frames) << list;
  }
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
}

// A Convert that is refused, by the assembly or by the window, leaves the list and every label
// as the user saw them, "Number Separator" among them.
TEST_F(SpritanaWindowTest, ARefusedConvertChangesNoLabel) {
  const struct {
    const char* what;
    std::vector<const char*> steps;  // a frame to add, or "-" for "AddSeparator"
    bool fixed_size_typo;
    std::string message;
    const char* separators;  // "Number Separator" before and after
  } cases[] = {
      {"empty last group",
       {"a01.bmp", "b02.bmp", "-", "-"},
       false,
       "A group without frames cannot be built: remove the separator at line 4",
       "2"},
      {"empty group, list not closed",
       {"a01.bmp", "-", "-", "b02.bmp"},
       false,
       "A group without frames cannot be built: remove the separator at line 3",
       "2"},
      {"fixed size mistyped, list not closed",
       {"a01.bmp", "-", "b02.bmp"},
       true,
       spritana::kFixedSizeMessage,
       "1"},
  };
  form.Edit3->setText(QString::fromStdString((dir / "out.def").string()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form.SetFrameLines({});
    for (const char* step : c.steps) {
      if (std::string(step) != "-") dialogs.QueuePath(dir / step);
      QTest::mouseClick(std::string(step) == "-" ? form.Button5 : form.Button2, Qt::LeftButton);
    }
    ClickLine(1);
    if (c.fixed_size_typo != form.CB4->isChecked()) QTest::mouseClick(form.CB4, Qt::LeftButton);
    form.Edit2->setText("2O");
    const std::vector<std::string> lines = form.FrameLines();
    const std::vector<std::string> labels = Labels();
    dialogs.Clear();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(form.FrameLines(), lines);
    EXPECT_EQ(Labels(), labels);
    EXPECT_EQ(form.Label8->text(), c.separators);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.def"));
  }
}

// A focused button takes Return and Enter as a click, as it takes Space: the whole work of
// the window done from the keyboard.
TEST_F(SpritanaWindowTest, ReturnOnAFocusedButtonClicksIt) {
  fixtures::WriteFile(dir / "list.h3l", {'a', '0', '1', '.', 'b', 'm', 'p'});
  struct Case {
    QPushButton* button;
    Qt::Key key;
    std::optional<std::filesystem::path> chosen;  // by the file dialog it opens
    std::size_t lines;                            // in the list afterwards
  };
  const Case cases[] = {
      {form.Button4, Qt::Key_Return, dir / "list.h3l", 1},   // "Load DefList"
      {form.Button2, Qt::Key_Enter, dir / "b02.bmp", 2},     // "ADD File"
      {form.Button5, Qt::Key_Return, std::nullopt, 3},       // "AddSeparator"
      {form.Button3, Qt::Key_Return, std::nullopt, 2},       // "Cut File": the first line
      {form.Button6, Qt::Key_Return, dir / "saved.h3l", 2},  // "Save DefList"
      {form.BitBtn1, Qt::Key_Return, dir / "out.def", 2},    // "Save As"
      {form.Button1, Qt::Key_Return, std::nullopt, 2},       // "Convert"
  };
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->text().toStdString());
    if (c.chosen) dialogs.QueuePath(*c.chosen);
    form.ListBox1->setCurrentRow(0);
    c.button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.button);
    QTest::keyClick(c.button, c.key);
    EXPECT_EQ(form.FrameLines().size(), c.lines);
    EXPECT_EQ(dialogs.unanswered(), 0u);
  }
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
  EXPECT_EQ(form.FrameLines(),
            (std::vector<std::string>{Frame("b02.bmp"), spritana::SeparatorLine()}));
  EXPECT_TRUE(std::filesystem::exists(dir / "saved.h3l"));
  EXPECT_TRUE(formats::ReadDefFrameTable(fixtures::ReadFile(dir / "out.def")).table);
}

}  // namespace
