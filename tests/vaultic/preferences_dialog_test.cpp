// The preferences dialog: its fields, "OK" and "Cancel", the browse buttons and "Restore
// default settings".
#include "vaultic/preferences_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include "window_fixture.h"

namespace {

using vaultic::Settings;

class PreferencesDialogTest : public vaultic_test::WindowTest {
 protected:
  struct Binding {
    const char* edit;
    std::string Settings::*setting;
  };
  static constexpr Binding kBindings[] = {
      {"Edit1", &Settings::HMMIVDefEditPath},  {"Edit6", &Settings::HMMIVPath},
      {"Edit8", &Settings::HMMIIIDefEditPath}, {"Edit7", &Settings::HMMIIIPath},
      {"Edit2", &Settings::VersatPath},        {"Edit3", &Settings::GraphEditPath},
      {"Edit4", &Settings::MusicPlayPath},     {"Edit13", &Settings::ExtractPath},
      {"Edit9", &Settings::H4rMask},           {"Edit10", &Settings::LodMask},
      {"Edit11", &Settings::VidMask},          {"Edit12", &Settings::SndMask},
  };

  static vaultic::TForm2* Prefs(vaultic::TVaultic& w) { return w.Form2(); }
  static QLineEdit* Edit(vaultic::TVaultic& w, const char* name) {
    return Prefs(w)->findChild<QLineEdit*>(name);
  }
  static void Click(vaultic::TVaultic& w, const char* name) {
    Prefs(w)->findChild<QAbstractButton*>(name)->click();
  }
  static void ShowPrefs(vaultic::TVaultic& w) {
    w.findChild<QAction*>("Preference1")->trigger();
    QApplication::processEvents();
  }
};

// Each edit shows its setting; "OK" takes every edit into the settings, "Cancel" none, and
// the settings reach the registry when the window closes.
TEST_F(PreferencesDialogTest, OkTakesTheEditsCancelDropsThem) {
  auto w = Start();
  ASSERT_FALSE(Prefs(*w)->isVisible());
  auto* pages = Prefs(*w)->findChild<QTabWidget*>("PageControl1");
  ASSERT_EQ(pages->count(), 4);
  EXPECT_EQ(pages->tabText(0), "HMMIV Links");
  EXPECT_EQ(pages->tabText(3), "File Filters");
  EXPECT_EQ(Prefs(*w)->windowTitle(), "Preferences");
  int n = 0;
  for (const Binding& b : kBindings) w->SetIn().*b.setting = "value" + std::to_string(n++);
  w->findChild<QMenu*>("PopupM1")->findChild<QAction*>("Open")->setVisible(false);

  ShowPrefs(*w);
  ASSERT_TRUE(Prefs(*w)->isVisible());
  EXPECT_FALSE(Prefs(*w)->isModal());
  for (const Binding& b : kBindings) {
    EXPECT_EQ(Edit(*w, b.edit)->text().toStdString(), w->SetIn().*b.setting) << b.edit;
    // Only the masks are typed; the rest is browsed.
    const bool mask = &b - kBindings >= 8;
    EXPECT_EQ(Edit(*w, b.edit)->isReadOnly(), !mask) << b.edit;
  }
  Edit(*w, "Edit10")->setText("*.pcx");
  Edit(*w, "Edit2")->setText("/opt/versat");
  Click(*w, "SpeedButton1");
  EXPECT_FALSE(Prefs(*w)->isVisible());
  EXPECT_EQ(w->SetIn().LodMask, "*.pcx");
  EXPECT_EQ(w->SetIn().VersatPath, "/opt/versat");
  EXPECT_EQ(w->SetIn().SndMask, "value11");
  EXPECT_TRUE(w->findChild<QMenu*>("PopupM1")->findChild<QAction*>("Open")->isVisible());

  ShowPrefs(*w);
  EXPECT_EQ(Edit(*w, "Edit10")->text(), "*.pcx");
  Edit(*w, "Edit10")->setText("*.def");
  Click(*w, "SpeedButton2");
  EXPECT_FALSE(Prefs(*w)->isVisible());
  EXPECT_EQ(w->SetIn().LodMask, "*.pcx");

  // Reopened, the dialog shows the settings again, not what "Cancel" left.
  ShowPrefs(*w);
  EXPECT_EQ(Edit(*w, "Edit10")->text(), "*.pcx");
  Click(*w, "SpeedButton2");

  w->close();
  EXPECT_EQ(Settings()->ReadString("LOD"), "*.pcx");
  EXPECT_EQ(Settings()->ReadString("VersatPath"), "/opt/versat");
}

// "Preference" applies the mask of the open kind to the file panel after showing the dialog:
// a mask changed with "OK" reaches the panel at the next "Preference".
TEST_F(PreferencesDialogTest, PreferenceAppliesTheMaskOfTheOpenKind) {
  auto w = StartOn({{"A.TXT", {'a'}}});
  const auto folder = dir.path() / "panel";
  std::filesystem::create_directories(folder);
  fixtures::WriteFile(folder / "a.pcx", {1});
  fixtures::WriteFile(folder / "b.txt", {1});
  auto* panel = w->findChild<vaultic::FilePanel*>("Panel1");
  panel->SetFolder(folder);
  auto files = [&] {
    QStringList out;
    for (int i = 0; i < panel->files()->count(); ++i) out << panel->files()->item(i)->text();
    return out;
  };
  ASSERT_EQ(files(), QStringList({"b.txt"}));  // the default LOD mask
  ShowPrefs(*w);
  Edit(*w, "Edit10")->setText("*.pcx");
  Click(*w, "SpeedButton1");
  EXPECT_EQ(files(), QStringList({"b.txt"}));
  ShowPrefs(*w);
  EXPECT_EQ(files(), QStringList({"a.pcx"}));
}

// Programs and folders are browsed into the edits; a game folder must hold the game's
// program (any case of letters), and a cancelled browse changes nothing.
TEST_F(PreferencesDialogTest, BrowseButtonsFillTheirEdits) {
  auto w = Start();
  const auto h3 = dir.path() / "H3";
  const auto empty = dir.path() / "empty";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(h3);
  fixtures::WriteFile(h3 / "Heroes3.exe", {1});
  ShowPrefs(*w);
  Edit(*w, "Edit7")->setText("before");
  Edit(*w, "Edit6")->setText("before");

  struct Case {
    const char* button;
    std::optional<std::filesystem::path> chosen;
    const char* edit;
    std::string expected;
    std::string caption;  // of the file or folder dialog
    std::string message;  // shown after it, if any
  };
  const Case cases[] = {
      {"BitBtn7", h3, "Edit7", h3.string() + "/", "Please select path for HMMIII", ""},
      {"BitBtn6", empty, "Edit6", "before", "Please select path for HMMIV",
       "Sorry but HMMIV files not found on this folder"},
      {"BitBtn7", std::nullopt, "Edit7", h3.string() + "/", "Please select path for HMMIII", ""},
      {"BitBtn2", dir.path() / "versat.exe", "Edit2", (dir.path() / "versat.exe").string(),
       "Please select Path for Versator", ""},
      {"BitBtn8", std::nullopt, "Edit8", "", "Please select path for Defviewer", ""},
      {"BitBtn9", empty, "Edit13", empty.string() + "/",
       "Please select default path for extract files", ""},
  };
  for (const Case& c : cases) {
    dialogs.Clear();
    dialogs.QueuePath(c.chosen);
    Click(*w, c.button);
    EXPECT_EQ(Edit(*w, c.edit)->text().toStdString(), c.expected) << c.button;
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].caption, c.caption);
    if (c.message.empty()) {
      EXPECT_EQ(dialogs.shown().size(), 1u) << c.button;
    } else {
      ASSERT_EQ(dialogs.shown().size(), 2u) << c.button;
      EXPECT_EQ(dialogs.shown()[1].text, c.message);
      EXPECT_EQ(dialogs.shown()[1].caption, "Not Found");
    }
  }
  EXPECT_TRUE(Prefs(*w)->isVisible());
}

// Every program browse offers the programs (files the user may run, whatever their names)
// first, then all files.
TEST_F(PreferencesDialogTest, ProgramBrowsesOfferProgramsThenAllFiles) {
  auto w = Start();
  ShowPrefs(*w);
  for (const char* button : {"BitBtn1", "BitBtn8", "BitBtn2", "BitBtn3", "BitBtn4"}) {
    SCOPED_TRACE(button);
    dialogs.Clear();
    dialogs.QueuePath(dir.path() / "tool");
    Click(*w, button);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "open");
    EXPECT_TRUE(dialogs.shown()[0].programs);
    EXPECT_EQ(dialogs.shown()[0].filter, "All files|*");
    EXPECT_LE(dialogs.shown()[0].filter_index, 1);  // "Programs" is chosen when it opens
  }
}

// "Restore default settings" writes the defaults at once, keeps the game folders, reloads the
// settings and the edits; "Cancel" afterwards does not undo it.
TEST_F(PreferencesDialogTest, RestoreDefaultsWritesAtOnce) {
  auto w = Start();
  vaultic::Settings& s = w->SetIn();
  s.HMMIIIPath = "/games/h3/";
  s.HMMIVPath = "/games/h4/";
  s.VersatPath = "/opt/versat";
  s.HMMIVDefEditPath = "/opt/df2";
  s.ExtractPath = "/out/";
  s.LodMask = "*.x";
  w->V3Click();
  ShowPrefs(*w);
  Click(*w, "Button1");

  auto key = Settings();
  ASSERT_TRUE(key);
  const std::string extract = w->OpenDialogFolder() + "/";
  const std::pair<const char*, std::string> expected[] = {
      {"ExtractPath", extract},
      {"HMMIIIPath", "/games/h3/"},
      {"HMMIVPath", "/games/h4/"},
      {"HMMIIIDefEditPath", ""},
      {"HMMIVDefEditPath", ""},
      {"VersatPath", ""},
      {"MusicPlayPath", ""},
      {"GraphEditPath", ""},
      {"DefEditPath", ""},
      {"H4R", "*.bmp;*.wav;*.df2;*.txt;*.spr;*.h4c;*.fnt"},
      {"LOD", "*.bmp;*.def;*.m82;*.msk;*.msg;*.txt;*.h3c;*.pal;*.fnt;*.xmi;"},
      {"VID", "*.smk;*.bik"},
      {"SND", "*.wav"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(key->ReadString(name), value) << name;
  EXPECT_EQ(key->ReadInteger("ViewIcon"), 0);

  EXPECT_EQ(s.ExtractPath, extract);
  EXPECT_EQ(s.VersatPath, "");
  EXPECT_EQ(s.HMMIVDefEditPath, "");
  EXPECT_EQ(s.HMMIIIPath, "/games/h3/");
  EXPECT_EQ(s.LodMask, "*.bmp;*.def;*.m82;*.msk;*.msg;*.txt;*.h3c;*.pal;*.fnt;*.xmi;");
  EXPECT_EQ(s.ViewIcon, 0);
  EXPECT_EQ(s.ProgramFolder, (dir.path() / "program").string() + "/");
  EXPECT_EQ(Edit(*w, "Edit13")->text().toStdString(), extract);
  EXPECT_EQ(Edit(*w, "Edit10")->text().toStdString(), s.LodMask);
  // The list keeps the style it has.
  EXPECT_TRUE(w->findChild<QAction*>("V3")->isChecked());

  Click(*w, "SpeedButton2");
  EXPECT_EQ(Settings()->ReadString("VersatPath"), "");
  EXPECT_EQ(s.LodMask, "*.bmp;*.def;*.m82;*.msk;*.msg;*.txt;*.h3c;*.pal;*.fnt;*.xmi;");
}

// Only a click restores the defaults: Return and Enter, on the dialog or in one of its edits,
// leave the store and the settings as they were.
TEST_F(PreferencesDialogTest, NoKeyRestoresTheDefaults) {
  auto w = Start();
  w->SetIn().VersatPath = "/opt/versat";
  const std::string lod = Settings()->ReadString("LOD").value_or("");
  ASSERT_EQ(lod.find("*.m82"), std::string::npos);  // the first start's mask, not the restored one
  ShowPrefs(*w);
  auto* pages = Prefs(*w)->findChild<QTabWidget*>("PageControl1");
  pages->setCurrentIndex(2);  // "General", where the button is
  QApplication::processEvents();
  ASSERT_TRUE(Prefs(*w)->findChild<QPushButton*>("Button1")->isVisible());
  QWidget* typed = Edit(*w, "Edit13");
  typed->setFocus();
  QApplication::processEvents();
  for (QWidget* target : {static_cast<QWidget*>(Prefs(*w)), typed}) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      QTest::keyClick(target, key);
      QApplication::processEvents();
      EXPECT_EQ(Settings()->ReadString("LOD"), lod) << target->objectName().toStdString();
      EXPECT_EQ(w->SetIn().VersatPath, "/opt/versat") << target->objectName().toStdString();
    }
  }
  EXPECT_TRUE(Prefs(*w)->isVisible());

  QTest::mouseClick(Prefs(*w)->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  EXPECT_NE(Settings()->ReadString("LOD"), lod);
  EXPECT_EQ(w->SetIn().VersatPath, "");
}

// A registry that refuses the write is reported; the settings in memory stay as they were.
TEST_F(PreferencesDialogTest, RestoreThatCannotBeWrittenChangesNoSetting) {
  fixtures::WriteFile(dir.path() / "file", {'x'});
  registry = std::make_unique<platform::Registry>(dir.path() / "file" / "registry");
  auto w = Start();
  w->SetIn().VersatPath = "/opt/versat";
  ShowPrefs(*w);
  dialogs.Clear();
  Click(*w, "Button1");
  ASSERT_EQ(dialogs.texts().size(), 1u);
  EXPECT_EQ(dialogs.texts()[0].rfind("Cannot write the settings: ", 0), 0u);
  EXPECT_EQ(w->SetIn().VersatPath, "/opt/versat");
  EXPECT_EQ(Edit(*w, "Edit2")->text(), "/opt/versat");
  EXPECT_TRUE(Prefs(*w)->isVisible());
}

// Another window of the program becoming active closes the dialog as "Cancel" does; its own
// file and folder dialogs do not.
TEST_F(PreferencesDialogTest, LeavingForTheMainWindowCancels) {
  auto w = Start();
  ShowPrefs(*w);
  ASSERT_EQ(QApplication::activeWindow(), Prefs(*w));
  Edit(*w, "Edit10")->setText("*.pcx");
  w->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), w.get());
  EXPECT_FALSE(Prefs(*w)->isVisible());
  EXPECT_NE(w->SetIn().LodMask, "*.pcx");
}

// A focused button takes Return and Enter as a click, as it takes Space.
TEST_F(PreferencesDialogTest, ReturnOnAFocusedButtonClicksIt) {
  const auto chosen = dir.path() / "chosen";
  std::filesystem::create_directories(chosen);
  struct Case {
    const char* button;
    int page;  // the one the button is on
    Qt::Key key;
    bool open;
    std::string extract_edit;
    std::string mask;  // the setting afterwards
  };
  const Case cases[] = {
      {"BitBtn9", 2, Qt::Key_Return, true, chosen.string() + "/", "*.lod"},
      {"SpeedButton2", 0, Qt::Key_Return, false, "", "*.lod"},  // "Cancel"
      {"SpeedButton1", 0, Qt::Key_Enter, false, "", "*.pcx"},   // "OK"
  };
  auto w = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    dialogs.Clear();
    w->SetIn().LodMask = "*.lod";
    w->SetIn().ExtractPath.clear();
    ShowPrefs(*w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Prefs(*w)));
    Prefs(*w)->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(c.page);
    Edit(*w, "Edit10")->setText("*.pcx");
    dialogs.QueuePath(chosen);
    auto* button = Prefs(*w)->findChild<QToolButton*>(c.button);
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, c.key);
    EXPECT_EQ(Prefs(*w)->isVisible(), c.open);
    EXPECT_EQ(Edit(*w, "Edit13")->text().toStdString(), c.extract_edit);
    EXPECT_EQ(dialogs.shown().size(), c.open ? 1u : 0u);
    EXPECT_EQ(w->SetIn().LodMask, c.mask);
    if (c.open) Click(*w, "SpeedButton2");
  }
}

}  // namespace
