// The map reshaper's window with scripted dialogs: the controls a user sees with a map open and
// closed, and the questions of saving.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <stdexcept>

#include "cartivo/window/main_form.h"
#include "map_fixture.h"
#include "packed_files.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_class.h"
#include "qz/speed_button/qz_speed_button.h"
#include "qz/spin_edit/qz_spin_edit.h"

namespace cartivo_test {
namespace {

using namespace cartivo;
using tilecopa_fixtures::BuildMap;
using tilecopa_fixtures::FixtureMap;
using tilecopa_fixtures::SignatureTemplate;

namespace fs = std::filesystem;

// Members are declared folder_, dialogs_, form_ in that order, so both exist before form_ is built
// from them, and form_ is destroyed first.
class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() : form_({dialogs_, folder_.path().string() + "/", "gzip", "", MapRandom(7)}) {}

  // A packed map of version, 18 x 18 Tiles, with an underground Level.
  fs::path WriteMap(const std::string& name, std::int32_t version) {
    // A fixture map with one template, written packed under name in the temporary folder.
    FixtureMap fixture;
    fixture.version = version;
    fixture.size = 18;
    fixture.hasUnderground = 1;
    fixture.templates = {SignatureTemplate()};
    const fs::path file = folder_.path() / name;
    WritePackedMap(file, BuildMap(fixture));
    return file;
  }

  void Open(const fs::path& file) {
    // The scripted open dialog answers with the queued path when OpenClick asks for a file.
    dialogs_.QueuePath(file);
    form_.OpenClick();
  }

  // Opens a map and changes its size, so that leaving it asks to save.
  fs::path OpenModified() {
    const fs::path file = WriteMap("north.h3m", 28);
    Open(file);
    // The text is set directly and SizeChanged is called by hand, with no key presses.
    form_.SizeField()->Edit()->setText("36");
    form_.SizeChanged();
    return file;
  }

  TempFolder folder_;
  platform::ScriptedDialogs dialogs_;
  TForm1 form_;
};

// The controls a closed map must show: the plain title, a hidden map panel, save, revert and map
// buttons disabled, and format radios hidden, while Open stays enabled.
void ExpectClosed(const TForm1& form) {
  EXPECT_EQ(form.windowTitle(), "Cartivo");
  EXPECT_TRUE(form.MapPanel()->isHidden());
  EXPECT_FALSE(form.SaveButton()->Enabled());
  EXPECT_FALSE(form.SaveAsButton()->Enabled());
  EXPECT_FALSE(form.SaveItem()->isEnabled());
  EXPECT_FALSE(form.SaveAsItem()->isEnabled());
  EXPECT_FALSE(form.RevertItem()->isEnabled());
  EXPECT_FALSE(form.UndergroundButton()->Enabled());
  EXPECT_FALSE(form.ExtendRoadsButton()->Enabled());
  EXPECT_FALSE(form.ConvertEntersButton()->Enabled());
  EXPECT_TRUE(form.OpenButton()->Enabled());
  EXPECT_TRUE(form.WyrdaneRadio()->isHidden());
  EXPECT_TRUE(form.SodRadio()->isHidden());
  EXPECT_FALSE(form.Modified());
}

TEST_F(MainFormTest, StartsWithNoMapOpen) {
  ExpectClosed(form_);
}

TEST_F(MainFormTest, CarriesItsClassNameAndIsNeverMaximised) {
  EXPECT_EQ(platform::WindowClassName(form_), "Cartivo Main Form");
  const QSize size = form_.size();
  form_.show();
  // The request to maximise is processed and refused, and the window keeps the size it had.
  form_.showMaximized();
  QApplication::processEvents();
  EXPECT_FALSE(form_.isMaximized());
  EXPECT_EQ(form_.size(), size);
}

TEST_F(MainFormTest, ControlsOfAnOpenMapFollowItsVersion) {
  struct Case {
    std::int32_t version;
    bool formats;
    bool wyrdane;
  };
  // Version 14 shows no format radios. 28 shows them with Sod checked, and 51 with Wyrdane
  // checked; Format() follows the same three cases.
  for (const Case c : {Case{14, false, false}, Case{28, true, false}, Case{51, true, true}}) {
    SCOPED_TRACE(c.version);
    const fs::path file = WriteMap("v" + std::to_string(c.version) + ".h3m", c.version);
    Open(file);
    // On failure, the dialog texts show why the map did not open.
    ASSERT_TRUE(form_.Map().IsOpen()) << ::testing::PrintToString(dialogs_.texts());
    EXPECT_EQ(form_.windowTitle().toStdString(), file.filename().string() + " - Cartivo");
    EXPECT_FALSE(form_.MapPanel()->isHidden());
    EXPECT_TRUE(form_.SaveAsButton()->Enabled());
    EXPECT_TRUE(form_.SaveAsItem()->isEnabled());
    EXPECT_FALSE(form_.SaveButton()->Enabled());
    EXPECT_FALSE(form_.SaveItem()->isEnabled());
    EXPECT_FALSE(form_.RevertItem()->isEnabled());
    EXPECT_TRUE(form_.UndergroundButton()->Enabled());
    // The fixture map has an underground, so its button starts down.
    EXPECT_TRUE(form_.UndergroundButton()->Down());
    EXPECT_FALSE(form_.ExtendRoadsButton()->Down());
    EXPECT_FALSE(form_.ConvertEntersButton()->Down());
    EXPECT_EQ(form_.SizeField()->Value(), 18);
    EXPECT_TRUE(form_.UndergroundExport()->isEnabled());
    EXPECT_EQ(form_.WyrdaneRadio()->isHidden(), !c.formats);
    EXPECT_EQ(form_.SodRadio()->isHidden(), !c.formats);
    if (c.formats) {
      EXPECT_EQ(form_.WyrdaneRadio()->isChecked(), c.wyrdane);
      EXPECT_EQ(form_.SodRadio()->isChecked(), !c.wyrdane);
    }
    EXPECT_EQ(form_.Format(), !c.formats  ? FormatChoice::Hidden
                              : c.wyrdane ? FormatChoice::Wyrdane
                                          : FormatChoice::Sod);
    // The ground picture is 18 pixels on a side, one pixel per Tile.
    EXPECT_EQ(form_.DisplayedLevel(LevelKind::Ground).side, 18);
  }
  // A map that fails to load closes the open one.
  const fs::path broken = folder_.path() / "broken.h3m";
  // Forty zero bytes, packed, do not parse as a map. Their single error message is the only dialog
  // text.
  WritePackedMap(broken, Bytes(40, 0));
  Open(broken);
  ExpectClosed(form_);
  EXPECT_EQ(dialogs_.texts().size(), 1u);
}

TEST_F(MainFormTest, SizeFieldSettlesOnWholeBlocksAndMarksTheMapModified) {
  Open(WriteMap("north.h3m", 28));
  form_.show();
  QLineEdit* edit = form_.SizeField()->Edit();
  edit->setFocus();
  edit->selectAll();
  // 100 is typed and Return pressed. Rounding settles it on 108, which the field, the current size
  // and the underground picture all follow.
  QTest::keyClicks(edit, "100");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(form_.SizeField()->Value(), 108);
  EXPECT_EQ(form_.CurrentSize(), 108);
  EXPECT_EQ(form_.DisplayedLevel(LevelKind::Underground).side, 108);
  EXPECT_TRUE(form_.Modified());
  EXPECT_TRUE(form_.SaveButton()->Enabled());
  EXPECT_TRUE(form_.RevertItem()->isEnabled());
}

TEST_F(MainFormTest, AnErrorInAControlsHandlerIsShownAndTheWindowGoesOn) {
  Open(WriteMap("north.h3m", 28));
  form_.show();
  qz::TQzSpinEdit* field = form_.SizeField();
  const qz::TWndMethod next = field->WindowProc;
  // Wraps the field's message handler so it throws on the character 7 and passes every other
  // message on.
  field->WindowProc = [next](qz::TMessage& m) {
    if (m.Msg == qz::WM_CHAR && m.WParam == '7') throw std::runtime_error("Seven is unlucky");
    next(m);
  };
  QLineEdit* edit = field->Edit();
  edit->setFocus();
  edit->selectAll();
  // Cleared so that the one message box counted is the error.
  dialogs_.Clear();
  QTest::keyClicks(edit, "175");
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  const auto& box = dialogs_.shown().front();
  EXPECT_EQ(box.text, "Seven is unlucky");
  EXPECT_EQ(box.caption, "Cartivo");
  EXPECT_EQ(box.icon, platform::Icon::Critical);
  // The 7 was lost with the error, so typing 175 leaves 15, and the window went on handling keys.
  EXPECT_EQ(edit->text().toStdString(), "15");
}

TEST_F(MainFormTest, ClosingAsksToSaveChanges) {
  struct Case {
    int answer;
    bool closes;
    bool saved;
  };
  // Yes saves and closes, No closes without saving, and Cancel keeps the window open and unsaved.
  for (const Case c : {Case{platform::idYes, true, true}, Case{platform::idNo, true, false},
                       Case{platform::idCancel, false, false}}) {
    SCOPED_TRACE(c.answer);
    platform::ScriptedDialogs dialogs;
    // Each case gets its own form and dialogs, so each answer starts from a freshly opened,
    // modified map.
    TForm1 form({dialogs, folder_.path().string() + "/", "gzip", "", MapRandom(7)});
    const fs::path file = WriteMap("north.h3m", 28);
    const Bytes before = ReadPackedMap(file);
    dialogs.QueuePath(file);
    form.OpenClick();
    form.SizeField()->Edit()->setText("36");
    form.SizeChanged();
    dialogs.QueueAnswer(c.answer);
    EXPECT_EQ(form.close(), c.closes);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Save changes to \"north.h3m\"?"});
    // The packed file differs from its earlier bytes only when the answer saved it.
    EXPECT_EQ(ReadPackedMap(file) != before, c.saved);
    EXPECT_EQ(form.Modified(), !c.saved);
  }
}

TEST_F(MainFormTest, AFailingSaveOnClosingKeepsTheWindowOpen) {
  const fs::path file = OpenModified();
  fs::remove_all(folder_.path() / "north.h3m");
  fs::create_directory(file);  // the map's name now names a folder: the save cannot rename
  dialogs_.Clear();
  dialogs_.QueueAnswer(platform::idYes);
  // Yes was answered but the save failed, so close is refused and the map stays modified.
  EXPECT_FALSE(form_.close());
  EXPECT_EQ(dialogs_.texts().size(), 2u);  // the question, then the error
  EXPECT_TRUE(form_.Modified());
}

TEST_F(MainFormTest, SaveAsAddsTheMapExtension) {
  OpenModified();
  // The typed name has no extension; the saved file, the form's map name and the title all get
  // .h3m.
  dialogs_.QueuePath(folder_.path() / "south");
  form_.SaveAsClick();
  EXPECT_EQ(form_.MapFileName(), (folder_.path() / "south.h3m").string());
  EXPECT_EQ(form_.windowTitle(), "south.h3m - Cartivo");
  EXPECT_TRUE(fs::exists(folder_.path() / "south.h3m"));
  EXPECT_FALSE(form_.Modified());
}

TEST_F(MainFormTest, FailedSaveAsKeepsThePreviousName) {
  const fs::path file = OpenModified();
  dialogs_.Clear();
  // A path into a folder that does not exist, so the save fails with one error message.
  dialogs_.QueuePath(folder_.path() / "missing" / "south.h3m");
  form_.SaveAsClick();
  EXPECT_EQ(form_.MapFileName(), file.string());
  EXPECT_EQ(form_.windowTitle(), "north.h3m - Cartivo");
  EXPECT_EQ(dialogs_.texts().size(), 1u);
  EXPECT_TRUE(form_.Modified());
}

TEST_F(MainFormTest, ReopeningTheOpenMapAsksToReopenNotToSave) {
  const fs::path file = OpenModified();
  dialogs_.Clear();
  dialogs_.QueuePath(file);
  // Answers the reopen question; the map is read again at its saved 18, dropping the change to 36.
  dialogs_.QueueAnswer(platform::idOk);
  form_.OpenClick();
  EXPECT_EQ(dialogs_.texts(),
            std::vector<std::string>{"Are you sure you want to reopen \"north.h3m\"?"});
  EXPECT_EQ(form_.CurrentSize(), 18);
  EXPECT_FALSE(form_.Modified());
}

TEST_F(MainFormTest, RevertShowsTheLoadedMapAndStaysModified) {
  OpenModified();
  // Confirms the revert: the view goes back to 18, but the map stays modified and Revert is
  // disabled.
  dialogs_.QueueAnswer(platform::idOk);
  form_.RevertClick();
  EXPECT_EQ(form_.CurrentSize(), 18);
  EXPECT_EQ(form_.SizeField()->Value(), 18);
  EXPECT_TRUE(form_.Modified());
  EXPECT_FALSE(form_.RevertItem()->isEnabled());
}

TEST_F(MainFormTest, HelpWithoutItsTextsSaysSo) {
  // No help text was written to the folder, so Help reports that, naming ReadMe.txt.
  form_.HelpClick();
  ASSERT_EQ(dialogs_.texts().size(), 1u);
  EXPECT_NE(dialogs_.texts().front().find("ReadMe.txt"), std::string::npos);
}

}  // namespace
}  // namespace cartivo_test
