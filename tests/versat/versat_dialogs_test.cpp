// The editor's find, replace, preferences, shell verb, cell box and help window, driven
// offscreen with scripted dialogs and a registry in a temporary folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "grid_editing.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "support/lod_fixture.h"
#include "table_bytes.h"
#include "versat/cell_box.h"
#include "versat/cell_box_text.h"
#include "versat/cell_text.h"
#include "versat/help_window.h"
#include "versat/preference_dialog.h"
#include "versat/replace_dialog.h"
#include "versat/table_model.h"
#include "versat/versat_window.h"

namespace {

using platform::RootKey;
using versat::TVersator;
using versat_test::Bytes;

// Each test gets its own temporary folder, scripted dialogs, and a registry stored in a subfolder,
// so settings one test writes never reach another.
class VersatDialogsTest : public ::testing::Test {
 protected:
  // A window holding the text table `text`.
  std::unique_ptr<TVersator> Start(const std::string& text) {
    // Every Start writes the same t.txt, so a test that starts two windows overwrites the first
    // window's file on disk.
    const auto path = dir.path() / "t.txt";
    fixtures::WriteFile(path, Bytes(text));
    auto w =
        std::make_unique<TVersator>(dialogs, registry, std::vector<std::string>{path.string()});
    w->show();
    QApplication::processEvents();
    // Dialogs shown while the window starts are cleared, so the tests count only what their own
    // actions show.
    dialogs.Clear();
    return w;
  }

  // Runs `act` on the modal window that `open` shows, once it is up.
  template <typename Window>
  static void WithModal(const std::function<void()>& open,
                        const std::function<void(Window&)>& act) {
    bool seen = false;
    // The zero-delay timer fires inside the event loop the modal window runs, so act sees the
    // window while open() is still blocked. A failing ASSERT leaves only this lambda; seen stays
    // false and the EXPECT after open() reports it.
    QTimer::singleShot(0, [&] {
      // qobject_cast yields null when the active modal widget is not of the expected type, which
      // fails the ASSERT.
      auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      seen = true;
      act(*window);
      // A window that act left open is rejected here, so open() returns and the test can go on.
      if (window->isVisible()) window->reject();
    });
    open();
    EXPECT_TRUE(seen);
  }

  // The current cell, as (column, row).
  static std::pair<int, int> Current(TVersator& w) { return w.CurrentCell(); }

  std::optional<std::string> Default(const char* key) {
    auto k = registry.OpenKey(RootKey::HKEY_CLASSES_ROOT, key, false);
    if (!k) return std::nullopt;
    // Reads the key's default value, the one with the empty name. A missing key gives nullopt.
    return k->ReadString("");
  }

  fixtures::TempDir dir;
  platform::ScriptedDialogs dialogs;
  platform::Registry registry{dir.path() / "registry"};
};

TEST_F(VersatDialogsTest, FindAndFindNext) {
  auto w = Start("q\tab\r\nx\tAB\tz\r\nnone\r\n");
  // Find asks for the text, then scans from the first cell, whatever case.
  w->SetLastFindText("ab");
  dialogs.QueueAnswer(platform::idOk);
  w->Find1Click();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, "form");
  EXPECT_EQ(dialogs.shown()[0].caption, "Text Search Programm");
  EXPECT_EQ(dialogs.shown()[0].text, "Enter Text For Search");
  EXPECT_EQ(Current(*w), std::make_pair(1, 0));

  // Find Next goes on after the hit, in later rows from column 0; it never wraps.
  w->FindNext1Click();
  EXPECT_EQ(Current(*w), std::make_pair(1, 1));
  dialogs.Clear();
  // Nothing matches after (1, 1). The current cell stays put and the not-found message is shown
  // under the caption "Message".
  w->FindNext1Click();
  EXPECT_EQ(Current(*w), std::make_pair(1, 1));
  ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"Sorry, but text not found"});
  EXPECT_EQ(dialogs.shown()[0].caption, "Message");

  // A cancelled prompt searches again for the previous text from the first cell.
  dialogs.QueueAnswer(platform::idCancel);
  // Cancel still searches for "ab" from the first cell and lands on (1, 0) again.
  w->Find1Click();
  EXPECT_EQ(Current(*w), std::make_pair(1, 0));
}

TEST_F(VersatDialogsTest, ReplaceOneOccurrence) {
  auto w = Start("xab\tab\r\nab\r\n");
  // The window owns the replace dialog; triggering the Replace1 action shows it without making it
  // modal.
  auto* r = w->Replace();
  w->findChild<QAction*>("Replace1")->trigger();
  EXPECT_TRUE(r->isVisible());
  EXPECT_FALSE(r->isModal());
  EXPECT_EQ(r->windowTitle(), "Replace Text");

  // "Ok" replaces in the current cell first, after asking.
  w->MoveToCell(1, 0);
  r->CB1()->setEditText("ab");
  r->CB2()->setEditText("cd");
  dialogs.QueueAnswer(platform::idOk);
  // The prompt is on by default, so the one queued Ok answers it. Only the current cell (1, 0)
  // changes, though (0, 0) also holds "ab", and the dialog hides afterwards.
  r->Button1Click();
  EXPECT_EQ(w->doc().table.Cell(1, 0), "cd");
  EXPECT_EQ(w->doc().table.Cell(0, 0), "xab");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "Replace this accurrance of `ab`");
  EXPECT_EQ(dialogs.shown()[0].caption, "Confirm");
  EXPECT_FALSE(r->isVisible());

  // The same texts again stand once in the lists; the dialog starts with empty texts.
  w->Replace1Click();
  EXPECT_EQ(r->CB1()->currentText(), "");
  r->CB1()->setEditText("ab");
  r->CB2()->setEditText("cd");
  // The prompt is switched off. With Chb3 checked, "xab" in (0, 0) still matches, because its "ab"
  // ends the cell.
  r->ChB2()->setChecked(false);
  r->Chb3()->setChecked(true);  // the cell's end only
  w->MoveToCell(0, 0);
  r->Button1Click();
  EXPECT_EQ(w->doc().table.Cell(0, 0), "xcd");
  // The pair "ab"/"cd" was entered twice, yet each history list holds it once.
  EXPECT_EQ(r->CB1()->count(), 1);
  EXPECT_EQ(r->CB2()->count(), 1);

  // A miss says so with the find text.
  dialogs.Clear();
  // Reopened with an empty find text, so only the text typed now, "zz", is searched for.
  w->Replace1Click();
  r->CB1()->setEditText("zz");
  r->Button1Click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Sorry, but text `zz` not found"});
}

TEST_F(VersatDialogsTest, ReplaceAllEndsAndOffersEachOccurrenceOnce) {
  // The cells are (0, 0) "a", (1, 0) "a a" and (0, 1) "A".
  auto w = Start("a\ta a\r\nA\r\n");
  auto* r = w->Replace();
  w->MoveToCell(0, 0);
  w->Replace1Click();
  r->ChB2()->setChecked(false);
  r->CB1()->setEditText("a");
  r->CB2()->setEditText("aa");  // holds the find text: still ends
  // Every occurrence becomes "aa", including the capital A. The inserted "aa" is not searched
  // again, so the scan ends and shows its not-found message once.
  r->Button2Click();
  EXPECT_EQ(w->doc().table.Cell(0, 0), "aa");
  EXPECT_EQ(w->doc().table.Cell(1, 0), "aa aa");
  EXPECT_EQ(w->doc().table.Cell(0, 1), "aa");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Sorry, but text `a` not found"});
  // The model's display text shows the new cell text as well as the table.
  EXPECT_EQ(w->model()->data(w->model()->index(0, 1), Qt::DisplayRole).toString(), "aa aa");

  // With the prompt: No is not asked again, Cancel ends without the closing message.
  dialogs.Clear();
  w->MoveToCell(0, 0);
  w->Replace1Click();
  r->ChB2()->setChecked(true);
  r->Chb1()->setChecked(true);
  r->CB1()->setEditText("aa");
  r->CB2()->setEditText("b");
  // With the prompt on, the three answers go in order. No keeps (0, 0) "aa" and that occurrence is
  // not offered again. Yes turns the first "aa" of (1, 0) into "b". Cancel stops at the second
  // "aa", so no closing message follows the three prompts.
  dialogs.QueueAnswer(platform::idNo);
  dialogs.QueueAnswer(platform::idYes);
  dialogs.QueueAnswer(platform::idCancel);
  r->Button2Click();
  EXPECT_EQ(w->doc().table.Cell(0, 0), "aa");
  EXPECT_EQ(w->doc().table.Cell(1, 0), "b aa");
  EXPECT_EQ(dialogs.texts().size(), 3u);
  EXPECT_EQ(dialogs.shown()[2].caption, "Confirm");
  // Cancel leaves the current cell on (1, 0), where the last offer was made.
  EXPECT_EQ(Current(*w), std::make_pair(1, 0));
}

TEST_F(VersatDialogsTest, AReplacementHoldingATabIsRefusedInATextTable) {
  // "Repalce All" and "Ok" (one occurrence), each with a replacement pasted into the dialog.
  for (const char* button : {"Button2", "Button1"}) {
    SCOPED_TRACE(button);
    auto w = Start("a\tb\r\n");
    auto* r = w->Replace();
    w->MoveToCell(0, 0);
    w->Replace1Click();
    r->ChB2()->setChecked(false);
    // The texts are typed and pasted through the line edits, so the tab arrives as a user's paste
    // would.
    QTest::keyClicks(r->CB1()->lineEdit(), "a");
    QApplication::clipboard()->setText("x\ty");
    QTest::keyClick(r->CB2()->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(r->CB2()->currentText(), "x\ty");
    QTest::mouseClick(r->findChild<QPushButton*>(button), Qt::LeftButton);
    // Only the refusal is shown. The cell and the modified flag stay as they were.
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{versat::kTabRefusedMessage});
    EXPECT_EQ(w->doc().table.Cell(0, 0), "a");
    EXPECT_FALSE(w->doc().Modified);
    // The dialog stays open with its texts, to be mended.
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->CB2()->currentText(), "x\ty");
    // The save writes the loaded table unchanged, byte for byte.
    w->SaveClick();
    EXPECT_EQ(versat_test::Text(fixtures::ReadFile(dir.path() / "t.txt")), "a\tb\r\n");
  }
}

TEST_F(VersatDialogsTest, PreferencesRoundTripThroughTheRegistry) {
  auto w = Start("a\r\n");
  auto* p = w->Preference();
  w->Preference1Click();
  EXPECT_TRUE(p->isVisible());
  EXPECT_FALSE(p->isModal());
  // A fresh registry gives the defaults: the path "./", the width 100, and the first save-as
  // choice.
  EXPECT_EQ(p->Edit1()->text(), "./");
  EXPECT_EQ(p->Edit2()->value(), 100);
  EXPECT_TRUE(p->RG1Item(0)->isChecked());

  // The queued path answers the browse dialog. A trailing slash is added to the chosen folder.
  dialogs.QueuePath(dir.path() / "tables");
  p->BitBtn1Click();
  EXPECT_EQ(dialogs.shown().back().caption, "Please choose default path for open txt files");
  EXPECT_EQ(p->Edit1()->text().toStdString(), (dir.path() / "tables").string() + "/");
  // Going by the stored values checked below, RG1Item(2) sets SaveAs 2, CB(2) sets ColAutoResize,
  // and CB(5) sets FixedRowAutoDetect. RowAutoResize is untouched and stays 0.
  p->RG1Item(2)->setChecked(true);
  p->Edit2()->setValue(250);
  p->CB(2)->setChecked(true);
  p->CB(5)->setChecked(true);
  // OK stores all the values and hides the dialog.
  p->SpeedButton1Click();
  EXPECT_FALSE(p->isVisible());

  auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadString("OpenPath"), (dir.path() / "tables").string() + "/");
  EXPECT_EQ(key->ReadInteger("SaveAs"), 2);
  EXPECT_EQ(key->ReadInteger("WidthColDefault"), 250);
  EXPECT_EQ(key->ReadInteger("ColAutoResize"), 1);
  EXPECT_EQ(key->ReadInteger("RowAutoResize"), 0);
  EXPECT_EQ(key->ReadInteger("FixedRowAutoDetect"), 1);
  // The window's own settings and its SpinEdit1 take the new values at once, without a restart.
  EXPECT_EQ(w->CurrentSettings().SaveAs, 2);
  EXPECT_EQ(w->CurrentSettings().WidthColDefault, 250);
  EXPECT_EQ(w->SpinEdit1()->value(), 250);

  // Shown again, the dialog holds what was stored; Cancel changes nothing.
  w->Preference1Click();
  EXPECT_TRUE(p->RG1Item(2)->isChecked());
  EXPECT_EQ(p->Edit2()->value(), 250);
  EXPECT_TRUE(p->CB(2)->isChecked());
  p->Edit2()->setValue(10);
  // Cancel drops the width of 10, and the store keeps 250.
  p->SpeedButton2Click();
  EXPECT_EQ(registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false)
                ->ReadInteger("WidthColDefault"),
            250);

  // The font choice is stored at once, its style always as "Courier".
  w->Preference1Click();
  dialogs.QueueAnswer(platform::idOk);
  // The font button, answered with Ok, writes the font values at once. The stored size equals the
  // point size of the dialog's FD1Font.
  p->Button1Click();
  key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
  EXPECT_EQ(key->ReadString("FontStyle"), "Courier");
  EXPECT_EQ(key->ReadInteger("FontSize"), p->FD1Font().pointSize());
  EXPECT_TRUE(dialogs.unanswered() == 0);
  p->SpeedButton2Click();
}

// Scripted dialogs that show the forms themselves, for a test that answers them.
class ShownForms : public platform::ScriptedDialogs {
 public:
  // Calls show and returns its result, so a real modal form comes up for WithModal to drive.
  int ShowForm(const std::string&, const std::string&, const std::function<int()>& show) override {
    return show();
  }
};

TEST_F(VersatDialogsTest, TheFontColourIsChosenStoredAndApplied) {
  const auto path = dir.path() / "t.txt";
  fixtures::WriteFile(path, Bytes("a\r\n"));
  ShownForms forms;
  // Stored as 0x908012: the blue 0x90 in the high byte, the green 0x80 in the middle, and the red
  // 0x12 in the low byte.
  const QColor teal(0x12, 0x80, 0x90);
  {
    // The window lives in its own scope and is destroyed before the second start reads the store.
    TVersator w(forms, registry, {path.string()});
    w.show();
    QApplication::processEvents();
    auto* p = w.Preference();
    w.Preference1Click();
    auto* button = p->findChild<QPushButton*>("Button2");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    WithModal<QColorDialog>([&] { QTest::mouseClick(button, Qt::LeftButton); },
                            [&](QColorDialog& dialog) {
                              // The colour dialog starts at black, which is the default FontColor
                              // of 0.
                              EXPECT_EQ(dialog.currentColor(), QColor(Qt::black));
                              dialog.setCurrentColor(teal);
                              dialog.accept();
                            });
    // Stored at once as a Windows colour value, and the grid shows it.
    auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
    EXPECT_EQ(key->ReadInteger("FontColor"), 0x908012);
    // The colour choice touched only FontColor, so FontName keeps its default.
    EXPECT_EQ(key->ReadString("FontName"), "Default");
    EXPECT_EQ(w.SG1()->palette().color(QPalette::Text), teal);
    // A font chosen afterwards keeps the colour.
    WithModal<QFontDialog>(
        [&] { QTest::mouseClick(p->findChild<QPushButton*>("Button1"), Qt::LeftButton); },
        [&](QFontDialog& dialog) { dialog.accept(); });
    key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
    EXPECT_EQ(key->ReadInteger("FontColor"), 0x908012);
    EXPECT_EQ(w.SG1()->palette().color(QPalette::Text), teal);
    p->SpeedButton2Click();
  }
  // The next start paints the grid in it.
  TVersator again(forms, registry, {path.string()});
  again.show();
  QApplication::processEvents();
  EXPECT_EQ(again.SG1()->palette().color(QPalette::Text), teal);
}

// The font and its colour are stored the moment they are chosen: the dialog shows and keeps
// them whether it was closed with OK or Cancel.
TEST_F(VersatDialogsTest, TheChosenFontAndColourOutliveACancelledDialog) {
  const auto path = dir.path() / "t.txt";
  fixtures::WriteFile(path, Bytes("a\r\n"));
  ShownForms forms;
  const QColor teal(0x12, 0x80, 0x90);
  for (const char* close : {"SpeedButton1", "SpeedButton2"}) {
    SCOPED_TRACE(close);
    // Each close button gets its own registry folder, so the two cases share no stored values.
    platform::Registry store{dir.path() / (std::string("registry-") + close)};
    TVersator w(forms, store, {path.string()});
    w.show();
    QApplication::processEvents();
    auto* p = w.Preference();
    auto click = [&](const char* name) {
      auto* button = p->findChild<QAbstractButton*>(name);
      ASSERT_NE(button, nullptr) << name;
      QTest::mouseClick(button, Qt::LeftButton);
    };
    const int size_before = w.CurrentSettings().FontSize;
    int size = 0;
    w.Preference1Click();
    WithModal<QFontDialog>([&] { click("Button1"); },
                           [&](QFontDialog& dialog) {
                             QFont font = dialog.currentFont();
                             // Adding 7 points makes the chosen size differ from the size at
                             // start, as the ASSERT below requires.
                             font.setPointSize(font.pointSize() + 7);
                             dialog.setCurrentFont(font);
                             size = dialog.currentFont().pointSize();
                             dialog.accept();
                           });
    ASSERT_NE(size, size_before);
    WithModal<QColorDialog>([&] { click("Button2"); },
                            [&](QColorDialog& dialog) {
                              dialog.setCurrentColor(teal);
                              dialog.accept();
                            });
    click(close);
    ASSERT_FALSE(p->isVisible());
    // The dialog is reopened and cancelled once more, to show that a second Cancel does not undo
    // the stored choices either.
    w.Preference1Click();
    click("SpeedButton2");

    w.Preference1Click();
    // Reopened, the dialog shows the stored colour and font, and the grid uses both.
    EXPECT_EQ(p->FD1Color(), 0x908012);
    EXPECT_EQ(p->FD1Font().pointSize(), size);
    EXPECT_EQ(w.SG1()->palette().color(QPalette::Text), teal);
    EXPECT_EQ(w.SG1()->font().pointSize(), size);
    // A font chosen now keeps the colour.
    WithModal<QFontDialog>([&] { click("Button1"); },
                           [&](QFontDialog& dialog) { dialog.accept(); });
    auto key = store.OpenKey(RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
    EXPECT_EQ(key->ReadInteger("FontColor"), 0x908012);
    EXPECT_EQ(key->ReadInteger("FontSize"), size);
    EXPECT_EQ(w.SG1()->palette().color(QPalette::Text), teal);
    click("SpeedButton2");
  }
}

// The user's data folder lies in the test's folder while a test runs.
class DataHome {
 public:
  // Points XDG_DATA_HOME at the folder for the object's lifetime.
  explicit DataHome(const std::filesystem::path& folder) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  // Puts back the earlier value, or unsets the variable if there was none. This runs when the
  // scope ends, even after a failed ASSERT.
  ~DataHome() {
    if (old_)
      setenv("XDG_DATA_HOME", old_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

 private:
  // Empty when the variable was unset before, which makes the destructor unset it again.
  std::optional<std::string> old_;
};

TEST_F(VersatDialogsTest, LinkTxtFilesWritesADesktopEntryAndUncheckedRemovesIt) {
  const DataHome data(dir.path() / "data");
  const auto entry = dir.path() / "data" / "applications" / "versat-open-as-hmm-txt.desktop";
  auto w = Start("a\r\n");
  auto* p = w->Preference();
  // A program path with a space shows that the entry's Exec line quotes the path.
  p->set_program_path("/opt/mod tools/Versat");
  w->Preference1Click();
  p->CB(1)->setChecked(true);
  p->SpeedButton1Click();
  EXPECT_TRUE(dialogs.texts().empty());
  EXPECT_FALSE(p->isVisible());
  // The whole entry is compared, so any change to its lines or their order fails here.
  EXPECT_EQ(versat_test::Text(fixtures::ReadFile(entry)),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Open as HMM txt\n"
            "Exec=\"/opt/mod tools/Versat\" %f\n"
            "MimeType=text/plain;\n"
            "NoDisplay=true\n"
            "Terminal=false\n");
  EXPECT_TRUE(w->CurrentSettings().LinkTxtFiles);
  EXPECT_EQ(registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false)
                ->ReadInteger("LinkTxtFiles"),
            1);

  // Confirmed again from a program that moved: the entry names where it is now.
  p->set_program_path("/elsewhere/Versat");
  w->Preference1Click();
  p->SpeedButton1Click();
  EXPECT_NE(versat_test::Text(fixtures::ReadFile(entry)).find("Exec=\"/elsewhere/Versat\" %f\n"),
            std::string::npos);

  w->Preference1Click();
  EXPECT_TRUE(p->CB(1)->isChecked());
  // Unchecking removes the entry file but leaves the applications folder in place.
  p->CB(1)->setChecked(false);
  p->SpeedButton1Click();
  EXPECT_TRUE(dialogs.texts().empty());
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_TRUE(std::filesystem::exists(entry.parent_path()));
  EXPECT_FALSE(w->CurrentSettings().LinkTxtFiles);
}

TEST_F(VersatDialogsTest, AnEntryThatCantBeWrittenIsReportedAndTheDialogKeepsTheChoice) {
  const DataHome data(dir.path() / "data");
  // A file where the applications folder should be.
  std::filesystem::create_directories(dir.path() / "data");
  // A plain file stands where the folder must go, so the entry cannot be written.
  fixtures::WriteFile(dir.path() / "data" / "applications", Bytes("x"));
  auto w = Start("a\r\n");
  auto* p = w->Preference();
  w->Preference1Click();
  p->CB(1)->setChecked(true);
  // OK reports one message, keeps the dialog open and keeps the box checked. The Cancel below then
  // closes the dialog.
  p->SpeedButton1Click();
  ASSERT_EQ(dialogs.texts().size(), 1u);
  EXPECT_NE(dialogs.texts()[0].find("Can't link txt files"), std::string::npos);
  EXPECT_TRUE(p->isVisible());
  EXPECT_TRUE(p->CB(1)->isChecked());
  p->SpeedButton2Click();
}

TEST_F(VersatDialogsTest, CellBoxShowsTheLinesAndPutsThemBack) {
  struct Case {
    std::string cell;
    QString shown;
    std::function<void(QPlainTextEdit&)> edit;  // none: Ok without changes
    std::string stored;
    // The cell box shows a cell's text as lines; in these cases, byte 0x1D in the cell becomes a
    // line break in the box.
    bool binary = false;  // a cell of a binary table, the only one that keeps a CR
  };
  auto type = [](const QString& s) {
    // Replaces the box's whole text.
    return [s](QPlainTextEdit& m) {
      m.selectAll();
      m.insertPlainText(s);
    };
  };
  auto append = [](const QString& s) {
    // Adds text at the end of the box.
    return [s](QPlainTextEdit& m) {
      m.moveCursor(QTextCursor::End);
      m.insertPlainText(s);
    };
  };
  auto enter = [](QPlainTextEdit& m) {
    // A real Return key event, carrying "\r" as its text the way a key press does, instead of
    // inserted text.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&m, &key);
  };
  // Each case gives the cell's text, the box text expected, an optional edit, and the cell after
  // Ok. The case with "keep" types text the code page cannot store, so the cell keeps its text and
  // one message is shown, as checked after the loop.
  const std::vector<Case> cases = {
      {"a\x1D"
       "b",
       "a\nb",
       {},
       "a\x1D"
       "b"},
      // A cell that ends in a break loses it, whether the box was edited or not.
      {"a\x1D", "a\n", {}, "a"},
      // A CR stays a CR within its line, also when another line is edited.
      {"p\rq", QString::fromUtf8("p\xE2\x90\x8Dq"), {}, "p\rq", true},
      {"p\rq\x1D"
       "z",
       QString::fromUtf8("p\xE2\x90\x8Dq\nz"), append("!"),
       "p\rq\x1D"
       "z!",
       true},
      {"", "", {}, ""},
      {"", "", type("one"), "one"},
      {"\xC0\xA0z", QString::fromUtf8("\xD0\x90\xC2\xA0z"), {}, "\xC0\xA0z"},
      {"a\x1D"
       "b",
       "a\nb", type(QString::fromUtf8("x\n\xD0\x90\xC2\xA0")), "x\x1D\xC0\xA0"},
      {"keep", "keep", type(QString::fromUtf8("\xE4\xB8\x80")), "keep"},  // not in the code page
      // An empty last line adds no break, whether typed or left by a stray Enter.
      {"a", "a", type("a\nb\n"),
       "a\x1D"
       "b"},
      {"a", "a", type("x\n\n"), "x\x1D"},
      {"a\x1D"
       "b",
       "a\nb", enter,
       "a\x1D"
       "b"},
      {"", "", enter, ""},
  };
  auto binary = Start(versat_test::Text(versat_test::Hmm4({{"a", "b"}, {"c", "d"}})));
  auto w = Start("a\tb\r\nc\td\r\n");
  for (const Case& c : cases) {
    // The cases that keep a CR go to the window holding the binary table.
    TVersator& in = c.binary ? *binary : *w;
    // The box edits the current cell, so the cell is stored and then made current.
    in.StoreCell(1, 1, c.cell);
    in.MoveToCell(1, 1);
    WithModal<versat::TForm5>([&] { in.EditBox1Click(); },
                              [&](versat::TForm5& box) {
                                EXPECT_EQ(box.windowTitle(), "Versat Box");
                                // The raw text: the plain one would show a no-break space as a
                                // blank.
                                QString raw = box.Memo1()->document()->toRawText();
                                // toRawText separates blocks with paragraph separators. Replacing
                                // them with '\n' gives text comparable to the expected value.
                                raw.replace(QChar::ParagraphSeparator, '\n');
                                EXPECT_EQ(raw, c.shown);
                                if (c.edit) c.edit(*box.Memo1());
                                // Button2 is the box's Ok and Button1 its Cancel.
                                box.Button2Click();
                              });
    EXPECT_EQ(in.doc().table.Cell(1, 1), c.stored) << c.shown.toStdString();
  }
  // The one text the code page can't store was reported, not dropped in silence.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{versat::kUnstorableTextMessage});

  // Enter adds an empty line at the end and leaves the line in work whole; Cancel keeps the
  // cell.
  w->StoreCell(1, 1,
               "ab\x1D"
               "c");
  // Opened through the grid's EditBox1 action instead of EditBox1Click.
  WithModal<versat::TForm5>([&] { w->SG1()->findChild<QAction*>("EditBox1")->trigger(); },
                            [&](versat::TForm5& box) {
                              QTextCursor cursor = box.Memo1()->textCursor();
                              // The cursor sits between "a" and "b". Return still adds an empty
                              // line at the end instead of splitting "ab".
                              cursor.setPosition(1);
                              box.Memo1()->setTextCursor(cursor);
                              QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                              "\r");
                              QApplication::sendEvent(box.Memo1(), &enter);
                              EXPECT_EQ(box.Memo1()->toPlainText(), "ab\nc\n");
                              // Cancel leaves the cell as it was stored.
                              box.Button1Click();
                            });
  EXPECT_EQ(w->doc().table.Cell(1, 1),
            "ab\x1D"
            "c");
}

TEST_F(VersatDialogsTest, TabInTheCellBoxMovesOnAndATextTableKeepsItsColumns) {
  auto w = Start("a\tb\tc\r\nd\te\tf\r\n");
  w->MoveToCell(1, 0);
  WithModal<versat::TForm5>([&] { w->EditBox1Click(); },
                            [&](versat::TForm5& box) {
                              QApplication::setActiveWindow(&box);
                              ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
                              box.Memo1()->setFocus();
                              ASSERT_EQ(QApplication::focusWidget(), box.Memo1());
                              box.Memo1()->moveCursor(QTextCursor::End);
                              // Tab at the end moves the focus out of the box instead of inserting
                              // a tab. Typing after refocusing gives "bx".
                              QTest::keyClick(box.Memo1(), Qt::Key_Tab);
                              EXPECT_EQ(box.Memo1()->toPlainText(), "b");
                              EXPECT_NE(QApplication::focusWidget(), box.Memo1());
                              box.Memo1()->setFocus();
                              QTest::keyClicks(box.Memo1(), "x");
                              box.Button2Click();
                            });
  EXPECT_EQ(w->doc().table.Cell(1, 0), "bx");
  EXPECT_TRUE(dialogs.texts().empty());

  // A pasted TAB is refused: the box stays open and the cell keeps its text.
  WithModal<versat::TForm5>([&] { w->EditBox1Click(); },
                            [&](versat::TForm5& box) {
                              box.Memo1()->moveCursor(QTextCursor::End);
                              // A tab inserted as text is refused on Ok. The box stays open until
                              // Cancel closes it.
                              box.Memo1()->insertPlainText("\ty");
                              box.Button2Click();
                              EXPECT_TRUE(box.isVisible());
                              box.Button1Click();
                            });
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{versat::kTabRefusedMessage});
  EXPECT_EQ(w->doc().table.Cell(1, 0), "bx");

  // Saved and read again, every row still has its three cells.
  w->SaveClick();
  // The saved file keeps three cells in each row.
  EXPECT_EQ(versat_test::Text(fixtures::ReadFile(dir.path() / "t.txt")), "a\tbx\tc\r\nd\te\tf\r\n");
}

// A focused button takes Return and Enter as a click, as it takes Space.
TEST_F(VersatDialogsTest, ReturnOnAFocusedCellBoxButtonClicksIt) {
  struct Case {
    const char* what;
    int tabs;  // from the text to the button: 1 "Ok", 2 "Cancel"
    Qt::Key key;
    int result;
    const char* stored;
  };
  const Case cases[] = {
      {"Return on Ok", 1, Qt::Key_Return, QDialog::Accepted, "ax"},
      {"Enter on Ok", 1, Qt::Key_Enter, QDialog::Accepted, "ax"},
      {"Return on Cancel", 2, Qt::Key_Return, QDialog::Rejected, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = Start("a\tb\r\n");
    w->MoveToCell(0, 0);
    WithModal<versat::TForm5>([&] { w->EditBox1Click(); },
                              [&](versat::TForm5& box) {
                                QApplication::setActiveWindow(&box);
                                ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
                                box.Memo1()->setFocus();
                                box.Memo1()->moveCursor(QTextCursor::End);
                                QTest::keyClicks(box.Memo1(), "x");
                                for (int i = 0; i < c.tabs; ++i)
                                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                auto* button =
                                    qobject_cast<QPushButton*>(QApplication::focusWidget());
                                ASSERT_NE(button, nullptr);
                                EXPECT_EQ(button->text(), c.tabs == 1 ? "Ok" : "Cancel");
                                // Return or Enter on the focused button clicks it: Ok stores "ax",
                                // and Cancel keeps "a".
                                QTest::keyClick(button, c.key);
                                EXPECT_FALSE(box.isVisible());
                                EXPECT_EQ(box.result(), c.result);
                              });
    EXPECT_EQ(w->doc().table.Cell(0, 0), c.stored);
  }
}

TEST_F(VersatDialogsTest, ReturnOnAFocusedReplaceButtonClicksIt) {
  struct Case {
    const char* button;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"Button1", "b", "a a"},  // "Ok": the current cell
      {"Button2", "b", "b b"},  // "Repalce All"
      {"Button3", "a", "a a"},  // "Cancel"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The cells are (0, 0) "a" and (1, 0) "a a". "a" is replaced with "b" with the prompt off.
    auto w = Start("a\ta a\r\n");
    auto* r = w->Replace();
    w->MoveToCell(0, 0);
    w->findChild<QAction*>("Replace1")->trigger();
    QApplication::setActiveWindow(r);
    ASSERT_TRUE(QTest::qWaitForWindowActive(r));
    r->ChB2()->setChecked(false);
    QTest::keyClicks(r->CB1()->lineEdit(), "a");
    QTest::keyClicks(r->CB2()->lineEdit(), "b");
    auto* button = r->findChild<QPushButton*>(c.button);
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    // Return on the focused button acts like a click: Ok replaces only in the current cell,
    // Replace All changes both cells, and Cancel changes neither. The dialog hides in each case.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(w->doc().table.Cell(0, 0), c.first);
    EXPECT_EQ(w->doc().table.Cell(1, 0), c.second);
  }
}

TEST_F(VersatDialogsTest, ReturnOnAFocusedPreferencesButtonClicksIt) {
  struct Case {
    const char* button;
    const char* asks;  // the caption of what the button opens, or none
    int width;         // the column width the window holds afterwards
  };
  // The confirming one last: the store keeps its values for the next start.
  const Case cases[] = {
      {"SpeedButton2", nullptr, 100},            // "Cancel"
      {"BitBtn1", versat::kBrowseCaption, 100},  // browse
      {"Button1", "Font", 100},
      {"Button2", "Font color", 100},
      {"SpeedButton1", nullptr, 250},  // "OK"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto w = Start("a\r\n");
    auto* p = w->Preference();
    w->Preference1Click();
    QApplication::setActiveWindow(p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    p->Edit2()->setValue(250);
    // Return in a text field clicks no button.
    for (QWidget* field : std::initializer_list<QWidget*>{p->Edit1(), p->Edit2()}) {
      field->setFocus();
      QTest::keyClick(field, Qt::Key_Return);
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(p->isVisible());

    const bool browse = c.asks && std::string(c.asks) == versat::kBrowseCaption;
    // The browse dialog is answered with a cancelled path, and a font form with Cancel. Each of
    // these leaves the preferences open after showing exactly one dialog with its caption.
    if (browse)
      dialogs.QueuePath(std::nullopt);
    else if (c.asks)
      dialogs.QueueAnswer(platform::idCancel);
    auto* button = p->findChild<QAbstractButton*>(c.button);
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(p->isVisible(), c.asks != nullptr);
    EXPECT_EQ(dialogs.shown().size(), c.asks ? 1u : 0u);
    if (c.asks && !dialogs.shown().empty()) EXPECT_EQ(dialogs.shown().back().caption, c.asks);
    // Only OK stores the width of 250; every other button leaves the window at 100.
    EXPECT_EQ(w->CurrentSettings().WidthColDefault, c.width);
    p->SpeedButton2Click();
  }
}

TEST_F(VersatDialogsTest, ATabOfABinaryTableCellStaysThroughTheCellBox) {
  auto w = Start(versat_test::Text(versat_test::Hmm4({{"a\tb", "c"}})));
  // A generation IV table loads as a binary table, where a tab is allowed in a cell.
  ASSERT_EQ(w->doc().LoadedMode, versat::kLoadedHmm4);
  w->MoveToCell(0, 0);
  WithModal<versat::TForm5>([&] { w->EditBox1Click(); },
                            [&](versat::TForm5& box) {
                              EXPECT_EQ(box.Memo1()->toPlainText(), "a\tb");
                              box.Memo1()->moveCursor(QTextCursor::End);
                              box.Memo1()->insertPlainText("\tz");
                              box.Button2Click();
                            });
  // The tab the box showed and the one added both reach the cell, with no message.
  EXPECT_EQ(w->doc().table.Cell(0, 0), "a\tb\tz");
  EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(VersatDialogsTest, CrAndLfMarksAreRefusedInATextTableCell) {
  auto w = Start("p\tb\r\n");
  w->MoveToCell(0, 0);
  for (const char* mark : {versat::kBoxCrMark, versat::kBoxLfMark}) {
    SCOPED_TRACE(mark);
    dialogs.Clear();
    WithModal<versat::TForm5>(
        [&] { w->EditBox1Click(); },
        [&](versat::TForm5& box) {
          auto* memo = box.Memo1();
          memo->moveCursor(QTextCursor::End);
          QApplication::clipboard()->setText(QString::fromUtf8(mark));
          QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
          // Return inside the box starts a new line and Ctrl+End moves to its end, so the text is
          // the mark, a line break, and "q".
          QTest::keyClick(memo, Qt::Key_Return);
          QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
          QTest::keyClicks(memo, "q");
          ASSERT_EQ(memo->toPlainText(), "p" + QString::fromUtf8(mark) + "\nq");
          QTest::mouseClick(box.findChild<QPushButton*>("Button2"), Qt::LeftButton);
          // Ok refuses the text and the box stays open; WithModal then rejects it.
          EXPECT_TRUE(box.isVisible());
        });
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{versat::kLineEndRefusedMessage});
    // The cell keeps "p" after each mark is refused.
    EXPECT_EQ(w->doc().table.Cell(0, 0), "p");
  }
  // Saved and read again, the table still has its one row.
  w->SaveClick();
  EXPECT_EQ(versat_test::Text(fixtures::ReadFile(dir.path() / "t.txt")), "p\tb\r\n");
}

TEST_F(VersatDialogsTest, ACellKeepsATabOnlyWhenSaveWritesABinaryTable) {
  struct Case {
    std::string file;
    int save_as;  // the preference's choice: 1 HMMIII, 2 HMMIV
    bool refused;
  };
  // The rule follows the save-as choice, not the loaded format. A binary file set to save as
  // HMMIII refuses the tab, and a text file set to save as HMMIV keeps it.
  const Case cases[] = {
      {versat_test::Text(versat_test::Hmm4({{"a", "b"}})), 1, true},
      {"a\tb\r\n", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save_as);
    auto w = Start(c.file);
    auto* p = w->Preference();
    w->Preference1Click();
    QTest::mouseClick(p->RG1Item(c.save_as), Qt::LeftButton);
    p->SpeedButton1Click();
    ASSERT_EQ(w->CurrentSettings().SaveAs, c.save_as);
    dialogs.Clear();
    w->MoveToCell(0, 0);
    WithModal<versat::TForm5>([&] { w->EditBox1Click(); },
                              [&](versat::TForm5& box) {
                                box.Memo1()->moveCursor(QTextCursor::End);
                                QApplication::clipboard()->setText("\tz");
                                QTest::keyClick(box.Memo1(), Qt::Key_V, Qt::ControlModifier);
                                ASSERT_EQ(box.Memo1()->toPlainText(), "a\tz");
                                QTest::mouseClick(box.findChild<QPushButton*>("Button2"),
                                                  Qt::LeftButton);
                                EXPECT_EQ(box.isVisible(), c.refused);
                              });
    EXPECT_EQ(dialogs.texts(), c.refused ? std::vector<std::string>{versat::kTabRefusedMessage}
                                         : std::vector<std::string>{});
    EXPECT_EQ(w->doc().table.Cell(0, 0), c.refused ? "a" : "a\tz");

    // The grid's own editor follows the same rule.
    dialogs.Clear();
    // The grid's own editor pastes "x\ty" into cell (1, 0), and the same rule applies there.
    versat_test::PasteTabIntoGridCell(*w, 1, 0);
    if (HasFatalFailure()) return;
    EXPECT_EQ(dialogs.texts(), c.refused ? std::vector<std::string>{versat::kTabRefusedMessage}
                                         : std::vector<std::string>{});
    EXPECT_EQ(w->doc().table.Cell(1, 0), c.refused ? "b" : "x\ty");
  }
}

TEST_F(VersatDialogsTest, HelpOpensOnItsSecondPage) {
  auto w = Start("a\r\n");
  WithModal<versat::Thelp>([&] { w->Help1Click(); },
                           [](versat::Thelp& help) {
                             EXPECT_EQ(help.windowTitle(), "Help");
                             ASSERT_EQ(help.pages()->count(), 4);
                             // The help window opens modal on index 1, the second of its four
                             // tabs. Each tab is a read-only text view with some text in it.
                             EXPECT_EQ(help.pages()->currentIndex(), 1);
                             EXPECT_EQ(help.pages()->tabText(0), "Versator");
                             EXPECT_EQ(help.pages()->tabText(1), "History");
                             EXPECT_TRUE(help.pages()->tabText(2).endsWith("(HMMIII)"));
                             EXPECT_EQ(help.pages()->tabText(3), "OBJECT FAQ(HMMIII)");
                             for (int i = 0; i < 4; ++i) {
                               auto* text = qobject_cast<QPlainTextEdit*>(help.pages()->widget(i));
                               ASSERT_NE(text, nullptr);
                               EXPECT_TRUE(text->isReadOnly());
                               EXPECT_FALSE(text->toPlainText().isEmpty());
                             }
                           });
}

}  // namespace
