// The user's work in the object editor's window: the game's lists from "Data", names with
// bytes above 0x7F, the folders the file dialogs open in, and a record that a failed Load or
// Paste leaves alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "checkcontrol/check_control.h"
#include "checkcontrol/check_image_list.h"
#include "main_form_fixture.h"
#include "objara/object_file.h"
#include "objara/object_transfer.h"
#include "objara/qt_clipboard.h"
#include "objara/window/cell_pictures.h"
#include "objara/window/start_show.h"
#include "qz/qz_stringer.h"
#include "record_fixture.h"
#include "support/window_manager_focus.h"
#include "withheld_block.h"

namespace objara {
namespace {

namespace fs = std::filesystem;
using objara::testing::MainFormTest;
using objara::testing::MakeRecord;
using objara::testing::RecordShape;

void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteRecord(const fs::path& path, const common::Bytes& record) {
  WriteBytes(path, std::string(record.begin(), record.end()));
}

common::Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return common::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Types text into a field the way a keyboard does, one character a key press, whatever
// script the characters belong to.
void Type(QWidget* field, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

std::vector<std::string> Items(const QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

// "caf" and the byte 0xE9, which the game's code page shows as a Cyrillic short i.
const std::string kCafe = "caf\xE9";
const QString kCafeShown = QString::fromUtf8("caf\xD0\xB9");

// Clicks the window's button of that object name, as a user does.
void ClickButton(TForm1& form, const char* name) {
  auto* button = form.findChild<QPushButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

class WorkTest : public MainFormTest {
 protected:
  WorkTest() {
    WriteBytes(folder_ / "Data" / "Objects.txt",
               "4\r\navxtree0.def 0 0 155 3 0 0\r\n" + kCafe +
                   ".def 0 0 134 2 0 0\r\navxmnt0.def 0 0 134 2 0 0\r\navcstl0.def 0 0 98 0 0 "
                   "0\r\n");
  }

  TForm1& MakeLoaded(const RecordShape& shape = {}) {
    PutOnClipboard(MakeRecord(shape));
    TForm1& form = Make();
    form.Start(kShowNormal);
    EXPECT_TRUE(form.RecordLoaded());
    return form;
  }

  // A window with nothing loaded, shown and active, on the real (emptied) clipboard.
  TForm1& MakeEmptyOn(QtClipboard& system) {
    formClipboard_ = &system;
    QGuiApplication::clipboard()->clear();
    TForm1& form = Make();
    form.Start(kShowNormal);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.RecordLoaded());
    return form;
  }
};

TEST_F(WorkTest, TheListsInDataFillThePicturesAndATypedNameSelectsItsTypes) {
  RecordShape shape;
  shape.name = "nothing.def";
  TForm1& form = MakeLoaded(shape);
  struct Case {
    QString typed;
    int type;
    int subtype;
    std::vector<std::string> pictures;
  };
  const Case cases[] = {
      {"avxtree0", 155, 3, {"avxtree0"}},
      {kCafeShown, 134, 2, {kCafeShown.toStdString(), "avxmnt0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QLineEdit* picture = form.ComboName()->lineEdit();
    picture->selectAll();
    QTest::keyClick(picture, Qt::Key_Delete);
    Type(picture, c.typed);
    EXPECT_EQ(form.ComboName()->currentText(), c.typed);
    EXPECT_EQ(ReadComboNumber(form.ComboBox3()->currentText().toStdString()), c.type);
    EXPECT_EQ(ReadComboNumber(form.ComboBox4()->currentText().toStdString()), c.subtype);
    EXPECT_EQ(Items(form.ComboName()), c.pictures);
  }
}

TEST_F(WorkTest, ANameAboveAsciiComesBackByteForByte) {
  // The monster list holds such a name too: "0 " and "Pikeman" in Cyrillic letters.
  WriteBytes(folder_ / "Data" / "Monsters.txt", "0 \xCF\xE8\xEA\xE8\xED\xE5\xF0\r\n");
  RecordShape shape;
  shape.name = kCafe + ".def";
  shape.size = 120;
  shape.type = 54;
  shape.subtype = 0;
  const common::Bytes record = MakeRecord(shape);
  WriteRecord(folder_ / "Objects" / "in.jra", record);
  TForm1& form = Make();
  form.Start(kShowNormal);

  dialogs_.QueuePath(folder_ / "Objects" / "in.jra");
  ClickButton(form, "Button6");  // "&Load"
  ASSERT_EQ(form.Record(), record);
  EXPECT_EQ(form.ComboName()->currentText(), kCafeShown);
  EXPECT_EQ(form.ComboBox2()->itemText(0), QString::fromUtf8("0 Пикинер"));
  // The known picture brought its type and subtype.
  EXPECT_EQ(ReadComboNumber(form.ComboBox3()->currentText().toStdString()), 134);

  dialogs_.QueuePath(folder_ / "Objects" / "out.jra");
  ClickButton(form, "Button4");  // "&Save"
  EXPECT_EQ(ReadBytes(folder_ / "Objects" / "out.jra"), record);

  ClickButton(form, "Button5");  // "&Copy"
  const auto block = clipboard_.GetBlock(form.FormatId(), nullptr);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->size(), 4096u);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), block->begin()));
  ClickButton(form, "Button3");  // "Paste"
  EXPECT_EQ(form.Record(), *block);
  EXPECT_EQ(form.CurrentFields().picture, kCafe);
  EXPECT_EQ(form.ComboName()->currentText(), kCafeShown);
}

TEST_F(WorkTest, ACharacterTheCodePageLacksIsRefusedWithAMessage) {
  TForm1& form = MakeLoaded();
  for (QComboBox* combo : {form.ComboName(), form.ComboBox1(), form.ComboBox3()}) {
    SCOPED_TRACE(combo->objectName().toStdString());
    const QString before = combo->currentText();
    dialogs_.Clear();
    // e with an acute accent: Latin, so not in the Cyrillic code page.
    Type(combo->lineEdit(), QString::fromUtf8("\xC3\xA9"));
    QApplication::processEvents();
    EXPECT_EQ(combo->currentText(), before);
    ASSERT_EQ(dialogs_.texts().size(), 1u);
    EXPECT_NE(dialogs_.texts()[0].find("\xC3\xA9"), std::string::npos);
    EXPECT_NE(dialogs_.texts()[0].find("Windows-1251"), std::string::npos);
  }
}

TEST_F(WorkTest, TheDialogsOpenWhereTheLastFileIsAndSaveWritesThatFile) {
  TForm1& form = MakeLoaded();
  RecordShape other;
  other.size = 200;
  other.type = 7;
  const fs::path mine = folder_ / "mine" / "wall.jra";
  WriteRecord(mine, MakeRecord(other));

  dialogs_.QueuePath(mine);
  ClickButton(form, "Button6");  // "&Load"
  ASSERT_EQ(FieldNumber(form.CurrentFields().typeText), 7);
  form.CheckBox17()->click();
  dialogs_.QueuePath(mine);
  dialogs_.QueueAnswer(platform::idYes);  // replace it
  ClickButton(form, "Button4");           // "&Save"
  dialogs_.QueuePath(std::nullopt);
  ClickButton(form, "Button6");  // "&Load"

  std::vector<std::tuple<std::string, std::string, std::string>> asked;
  for (const auto& shown : dialogs_.shown()) {
    if (shown.kind == "open" || shown.kind == "save")
      asked.emplace_back(shown.kind, shown.text, shown.file_name);
  }
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"open", (folder_ / "Objects").string(), ""},
      {"save", (folder_ / "mine").string(), "wall.jra"},
      {"open", (folder_ / "mine").string(), "wall.jra"},
  };
  EXPECT_EQ(asked, expected);
  const LoadedObjectFile saved = LoadObjectFile(mine);
  ASSERT_EQ(saved.status, LoadedObjectFile::Status::kLoaded);
  EXPECT_TRUE(saved.fields.partOfGround);
  EXPECT_EQ(saved.record, form.Record());
  // Nothing else was written, in the start folder or the current one.
  EXPECT_FALSE(fs::exists(folder_ / "Objects"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "wall.jra"));
}

// A name typed without its extension is asked about as the file it will be saved as: "No"
// leaves that file alone and returns to the dialog; "Yes" replaces it.
TEST_F(WorkTest, SavingUnderANameWithoutItsExtensionAsksAboutTheFileItWouldReplace) {
  TForm1& form = MakeLoaded();
  const fs::path keep = folder_ / "mine" / "keep.jra";
  WriteBytes(keep, "the user's other object");  // another object of the user's
  dialogs_.QueuePath(folder_ / "mine" / "keep");
  dialogs_.QueueAnswer(platform::idNo);
  dialogs_.QueuePath(std::nullopt);
  ClickButton(form, "Button4");  // "&Save"
  EXPECT_EQ(dialogs_.texts(),
            std::vector<std::string>{"keep.jra already exists.\nDo you want to replace it?"});
  const std::string others = "the user's other object";
  EXPECT_EQ(ReadBytes(keep), common::Bytes(others.begin(), others.end()));
  EXPECT_EQ(fs::directory_iterator(folder_ / "mine")->path(), keep);  // nothing else written

  dialogs_.Clear();
  dialogs_.QueuePath(folder_ / "mine" / "keep");
  dialogs_.QueueAnswer(platform::idYes);
  ClickButton(form, "Button4");
  EXPECT_EQ(dialogs_.texts().size(), 1u);
  EXPECT_EQ(ReadBytes(keep), form.Record());
}

TEST_F(WorkTest, AFailedLoadOrPasteLeavesTheRecordAndTheWindowAsTheyWere) {
  TForm1& form = MakeLoaded();
  form.Terrain(2)->SetChecked(false);
  form.ComboBox2()->setEditText("9");
  const common::Bytes record = form.Record();
  const ObjectFields fields = form.CurrentFields();

  fs::create_directories(folder_ / "folder.jra");  // opens, but cannot be read
  WriteBytes(folder_ / "huge.jra", std::string(kMaxObjectFileSize + 1, '\0'));
  struct Case {
    std::string what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"missing file",
       [&] {
         dialogs_.QueuePath(folder_ / "missing.jra");
         ClickButton(form, "Button6");  // "&Load"
       }},
      {"unreadable file",
       [&] {
         dialogs_.QueuePath(folder_ / "folder.jra");
         ClickButton(form, "Button6");  // "&Load"
       }},
      {"file over the size cap",
       [&] {
         dialogs_.QueuePath(folder_ / "huge.jra");
         ClickButton(form, "Button6");  // "&Load"
       }},
      {"unreadable clipboard",
       [&] {
         clipboard_.FailNextGet("The clipboard cannot be locked");
         QTest::mouseClick(form.Button3(), Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.Clear();
    c.run();
    EXPECT_EQ(dialogs_.texts().size(), 1u);
    EXPECT_EQ(form.Record(), record);
    EXPECT_EQ(form.CurrentFields(), fields);
    EXPECT_TRUE(form.GroupBox1()->isVisible());
    EXPECT_TRUE(form.GroupBox4()->isVisible());
  }
}

TEST_F(WorkTest, APasteWhoseBlockDoesNotArriveLeavesTheRecordAndTheWindow) {
  QtClipboard system;
  formClipboard_ = &system;
  const std::string name = ObjectClipboardFormatName(28);
  ASSERT_TRUE(system.SetBlock(system.RegisterFormat(name), MakeRecord({}), nullptr));
  TForm1& form = Make();
  form.Start(kShowNormal);
  ASSERT_TRUE(form.RecordLoaded());
  form.ComboBox2()->setEditText("9");
  const common::Bytes record = form.Record();
  const ObjectFields fields = form.CurrentFields();

  QGuiApplication::clipboard()->setMimeData(
      new testing::WithheldBlock(QString::fromStdString(name)));
  dialogs_.Clear();
  QTest::mouseClick(form.Button3(), Qt::LeftButton);
  EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{std::string(kBlockNotObtainedMessage)});
  EXPECT_EQ(form.Record(), record);
  EXPECT_EQ(form.CurrentFields(), fields);
  EXPECT_TRUE(form.GroupBox1()->isVisible());
  EXPECT_TRUE(form.GroupBox4()->isVisible());
  form_.reset();
}

// A paste started from the keyboard holds off every other start until its box is closed:
// the application's activation or the window showing again while the box is open start no
// second paste, so there is one box and one request to the clipboard's owner a paste.
TEST_F(WorkTest, APasteWhoseBoxIsOpenIsNotStartedAgain) {
  QtClipboard system;
  TForm1& form = MakeEmptyOn(system);
  ASSERT_FALSE(form.RecordLoaded());
  int asks = 0;
  QGuiApplication::clipboard()->setMimeData(
      new testing::WithheldBlock(QString::fromStdString(ObjectClipboardFormatName(28)), &asks));
  struct Case {
    const char* during;
    std::function<void()> deliver;
  };
  const Case cases[] = {
      {"the application activated",
       [] { emit qApp->applicationStateChanged(Qt::ApplicationActive); }},
      {"the window shown again from the tray",
       [&] {
         form.hide();
         tray_->OnShow();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.during);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.Button3());
    dialogs_.Clear();
    asks = 0;
    bool delivered = false;
    dialogs_.duringMessage = [&] {
      c.deliver();
      delivered = true;
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{std::string(kBlockNotObtainedMessage)});
    EXPECT_EQ(asks, 1);
    EXPECT_FALSE(form.RecordLoaded());
  }
  // With the box closed, the activation pastes again once the clipboard holds something new.
  dialogs_.Clear();
  asks = 0;
  QGuiApplication::clipboard()->setMimeData(
      new testing::WithheldBlock(QString::fromStdString(ObjectClipboardFormatName(28)), &asks));
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{std::string(kBlockNotObtainedMessage)});
  EXPECT_EQ(asks, 1);
  QGuiApplication::clipboard()->clear();
  form_.reset();
}

// Closing the box of a paste gives the focus back through the window manager: the box had
// it, then the main window, none, and the main window again, so the application goes
// inactive and active again. That activation leaves alone a clipboard whose owner refused
// the block and that holds nothing new since; a new content, and the Paste button, paste.
TEST_F(WorkTest, ClosingTheBoxOfAFailedPasteStartsNoPasteUntilTheClipboardChanges) {
  using test_support::WindowManagerFocus;
  QtClipboard system;
  TForm1& form = MakeEmptyOn(system);
  ASSERT_FALSE(form.RecordLoaded());

  int asks = 0;
  const auto refusingOwner = [&] {
    QGuiApplication::clipboard()->setMimeData(
        new testing::WithheldBlock(QString::fromStdString(ObjectClipboardFormatName(28)), &asks));
  };
  const auto boxes = [&] { return dialogs_.texts().size(); };
  // The window of the message box, which takes the focus while the box is open.
  QWidget box;
  box.resize(200, 100);
  // The user comes from another program and clicks the main window. A box shown then has the
  // focus until the user closes it (Return, Escape or OK); the window manager gives it to the
  // main window, to none while it moves it, and to the main window again.
  const auto comeBack = [&] {
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) WindowManagerFocus(nullptr);
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationInactive);
    dialogs_.duringMessage = [&] {
      box.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    };
    WindowManagerFocus(form.windowHandle());
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    dialogs_.duringMessage = nullptr;
    if (!box.isVisible()) return;
    box.hide();
    WindowManagerFocus(form.windowHandle());
    WindowManagerFocus(nullptr);
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationInactive);
    WindowManagerFocus(form.windowHandle());
  };

  refusingOwner();
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    comeBack();
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(boxes(), 1u);
  }
  EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{std::string(kBlockNotObtainedMessage)});

  // Something new on the clipboard is pasted on the next activation, once.
  refusingOwner();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    comeBack();
    EXPECT_EQ(asks, 2);
    EXPECT_EQ(boxes(), 2u);
  }

  // The Paste button asks the owner again whatever it refused before; closing its box starts
  // nothing either.
  ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
  QTest::mouseClick(form.Button3(), Qt::LeftButton);
  EXPECT_EQ(asks, 3);
  EXPECT_EQ(boxes(), 3u);
  WindowManagerFocus(nullptr);
  WindowManagerFocus(form.windowHandle());
  comeBack();
  EXPECT_EQ(asks, 3);
  EXPECT_EQ(boxes(), 3u);
  EXPECT_EQ(dialogs_.texts().back(), kBlockNotObtainedMessage);
  EXPECT_FALSE(form.RecordLoaded());

  QGuiApplication::clipboard()->clear();
  form_.reset();
}

TEST_F(WorkTest, LoadingARecordClearsTheAppearanceOfTheOneBefore) {
  RecordShape known;
  known.name = "avcstl0.def";
  TForm1& form = MakeLoaded(known);
  ASSERT_EQ(form.ComboBox3()->currentText(), "98  Town");
  ASSERT_GT(form.ComboBox4()->count(), 0);

  RecordShape unknown;
  unknown.name = "nothing.def";
  unknown.size = 100;
  WriteRecord(folder_ / "nothing.jra", MakeRecord(unknown));
  dialogs_.QueuePath(folder_ / "nothing.jra");
  ClickButton(form, "Button6");  // "&Load"
  EXPECT_EQ(form.ComboName()->currentText(), "nothing");
  EXPECT_EQ(form.ComboBox3()->currentText(), "");
  EXPECT_EQ(form.ComboBox4()->currentText(), "");
  EXPECT_EQ(form.ComboBox4()->count(), 0);
  EXPECT_EQ(form.ComboName()->count(), 0);
}

TEST_F(WorkTest, TheTerrainTogglesShowTheirPicturesWholeAndTheWindowFitsASmallScreen) {
  TForm1& form = MakeLoaded();
  for (int i = 0; i < kTerrainCount; ++i) {
    const checkcontrol::CheckImageList* images = form.Terrain(i)->ImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->Width(), 33) << i;
    EXPECT_EQ(images->Height(), 33) << i;
    EXPECT_GE(form.Terrain(i)->Widget()->width(), 33) << i;
    EXPECT_GE(form.Terrain(i)->Widget()->height(), 33) << i;
  }
  // A title bar and a frame of a common desktop above and around the window.
  EXPECT_LE(form.height() + 40, 768);
}

TEST_F(WorkTest, TheCodeListsAreNamedComponentsAndTheirErrorsShowAsVariants) {
  TForm1& form = MakeLoaded();
  for (const FixedCodeList& fixed : FixedCodeLists()) {
    SCOPED_TRACE(std::string(fixed.name));
    const qz::TQzStringer* list = form.CodeStringer(std::string(fixed.name));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ClassName(), "TQzStringer");
    EXPECT_EQ(list->Tag(), static_cast<int>(fixed.tag));
    if (fixed.name != "ListC") {
      EXPECT_EQ(list->Items(), std::vector<std::string>(fixed.rows.begin(), fixed.rows.end()));
    }
  }
  EXPECT_EQ(form.CodeStringer("ListC")->Items(),
            (std::vector<std::string>{"0 Pikeman", "1 Halberdier"}));

  // The window reads the lists from the components: a broken row shows up when it is used.
  qz::TQzStringer* subtypes = form.CodeStringer("ListSubtypes");
  struct Case {
    const char* row;
    const char* shown;
  };
  for (const Case c : {Case{"5 A1", "Internal Error: Wrong List End 0 "},
                       Case{"99999999999\tA1", "Internal Error: Wrong list 0 "}}) {
    SCOPED_TRACE(c.row);
    subtypes->Items()[0] = c.row;
    dialogs_.Clear();
    ownerless_.clear();
    form.ComboBox1()->setCurrentIndex(-1);
    QLineEdit* type = form.ComboBox1()->lineEdit();
    type->clear();
    QTest::keyClicks(type, "5");
    QTest::keyClick(type, Qt::Key_Return);
    // In a box without an owner window, none of the window's own.
    ASSERT_FALSE(ownerless_.empty());
    EXPECT_EQ(ownerless_.back(), c.shown);
    EXPECT_EQ(dialogs_.shown().size(), 0u);
    EXPECT_EQ(form.ComboBox2()->count(), 0);
  }
}

TEST_F(WorkTest, ThePasteButtonHasTheFocusOnceTheWindowShows) {
  TForm1& form = MakeLoaded();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), form.Button3());
  // Given through the button's own window, which exists from then on.
  EXPECT_NE(form.Button3()->internalWinId(), 0u);
}

// A focused button takes Return and Enter as a click, as it takes Space: the whole work of
// the window done from the keyboard, starting on "Paste", which has the focus at the start.
TEST_F(WorkTest, ReturnOnAFocusedButtonClicksIt) {
  std::ofstream(folder_ / "ReadMe.txt") << "Help\r\n";
  TForm1& form = MakeLoaded();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  RecordShape pasted;
  pasted.type = 7;
  PutOnClipboard(MakeRecord(pasted));
  RecordShape loaded;
  loaded.type = 9;
  const fs::path file = folder_ / "mine" / "wall.jra";
  WriteRecord(file, MakeRecord(loaded));
  struct Case {
    const char* button;
    Qt::Key key;
    std::function<void()> before;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"Button3", Qt::Key_Return,  // "Paste"
       [&] { EXPECT_NE(FieldNumber(form.CurrentFields().typeText), 7); },
       [&] { return FieldNumber(form.CurrentFields().typeText) == 7; }},
      {"Button6", Qt::Key_Enter, [&] { dialogs_.QueuePath(file); },  // "&Load"
       [&] { return FieldNumber(form.CurrentFields().typeText) == 9; }},
      {"Button4", Qt::Key_Return, [&] { dialogs_.QueuePath(folder_ / "saved.jra"); },  // "&Save"
       [&] { return ReadBytes(folder_ / "saved.jra") == form.Record(); }},
      {"Button5", Qt::Key_Return, [] {},  // "&Copy": over the pasted record
       [&] { return PasteObject(clipboard_, form.FormatId()).record == form.Record(); }},
      {"Button2", Qt::Key_Return, [&] { form.Edit1()->setText("15"); },  // "Load Format"
       [&] { return form.FormatName() == ObjectClipboardFormatName(15); }},
      {"Button1", Qt::Key_Return, [] {},  // "Help"
       [&] { return form.HelpOpen(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    c.before();
    auto* button = form.findChild<QPushButton*>(c.button);
    if (c.button != std::string("Button3")) button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, c.key);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace objara
