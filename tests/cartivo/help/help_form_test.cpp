/*
 * These tests open real help windows over a scratch folder written by HelpSheet. They check which
 * help file fills the memo, the state of the RU speed button and the shared HelpInRussian choice,
 * the window class names, the flat frame style on the memo, and how minimising moves the main
 * window or sends both to the tray. Each test builds its own HelpSheet, which resets HelpInRussian
 * on construction and destruction. Windows are held through QPointer, so a window that frees
 * itself by deferred deletion reads as null after Settle.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "help_window_sheet.h"
#include "platform/window_class.h"
#include "qz/flat_style/flat_style.h"
#include "qz/hooks/win_proc_man.h"
#include "qz/speed_button/qz_speed_button.h"

namespace cartivo::test {
namespace {

// This returns the memo's plain text, compared against kEnglishText and kRussianText.
std::string Text(const THelpForm* f) {
  return f->Memo1()->toPlainText().toStdString();
}

// A click on the speed button's widget toggles between the two texts.
void ClickRU(THelpForm* f) {
  QTest::mouseClick(f->QzSpeedButton1()->Widget(), Qt::LeftButton);
}

// The Russian text shows when its file exists and either it was chosen before or the English file
// is missing. The button is enabled only when both files exist, and afterwards HelpInRussian
// always matches the button's down state.
TEST(HelpForm, FilesThereDecideTheTextAndTheButton) {
  struct Case {
    const char* name;
    bool english, russian, russian_before;
    const char* text;
    bool down, enabled;
    int charset;
  };
  const Case cases[] = {
      {"both", true, true, false, kEnglishText, false, true, kDefaultCharset},
      {"both, Russian chosen before", true, true, true, kRussianText, true, true, kRussianCharset},
      {"only Russian", false, true, false, kRussianText, true, false, kRussianCharset},
      {"only English", true, false, false, kEnglishText, false, false, kDefaultCharset},
      {"only English, Russian chosen before", true, false, true, kEnglishText, false, false,
       kDefaultCharset},
  };
  for (const Case& k : cases) {
    HelpSheet s;
    s.Write(k.english, k.russian);
    // This static choice is what the window reads when it opens, so it is set before Open.
    TForm3::HelpInRussian = k.russian_before;
    QPointer<TForm3> f = s.Open<TForm3>();
    ASSERT_TRUE(f) << k.name;
    EXPECT_EQ(platform::WindowClassName(*f), "Cartivo Help Form");
    EXPECT_EQ(Text(f), k.text) << k.name;
    EXPECT_EQ(f->QzSpeedButton1()->Down(), k.down) << k.name;
    EXPECT_EQ(f->QzSpeedButton1()->Widget()->isEnabled(), k.enabled) << k.name;
    EXPECT_EQ(f->MemoCharset(), k.charset) << k.name;
    EXPECT_EQ(TForm3::HelpInRussian, k.down) << k.name;
    // Closing schedules deletion, and Settle runs it, after which the QPointer must read null.
    f->close();
    HelpSheet::Settle();
    EXPECT_FALSE(f) << k.name;
  }
}

// Without any help file the constructor throws before a window exists. An unchanged count of
// top-level widgets shows that nothing was left behind.
TEST(HelpForm, WithoutHelpFilesNoWindowIsMadeAndTheFileOpenErrorSaysWhy) {
  HelpSheet s;
  const auto before = QApplication::topLevelWidgets().size();
  try {
    // This lambda answers whether the tray icon is ticked, and here it is never ticked.
    TForm2 f(&s.main, s.Folder(), [] { return false; });
    ADD_FAILURE() << "made a window";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + s.Folder() + "ReadMe.txt\". No such file or directory");
  }
  EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

// The choice lives in the static HelpInRussian, so a window opened after the first one closes
// starts in Russian. Clicking RU again switches back and records English.
TEST(HelpForm, RUShowsTheRussianTextAndTheChoiceOutlivesTheWindow) {
  HelpSheet s;
  s.Write(true, true);
  QPointer<TForm3> f = s.Open<TForm3>();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isModal());
  ClickRU(f);
  EXPECT_TRUE(f->QzSpeedButton1()->Down());
  EXPECT_EQ(Text(f), kRussianText);
  EXPECT_EQ(f->MemoCharset(), kRussianCharset);
  // The OK button closes the window, which frees itself once Settle runs.
  QTest::mouseClick(f->Button1(), Qt::LeftButton);
  HelpSheet::Settle();
  ASSERT_FALSE(f);

  f = s.Open<TForm3>();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->QzSpeedButton1()->Down());
  EXPECT_EQ(Text(f), kRussianText);
  ClickRU(f);
  EXPECT_FALSE(f->QzSpeedButton1()->Down());
  EXPECT_EQ(Text(f), kEnglishText);
  EXPECT_EQ(f->MemoCharset(), kDefaultCharset);
  // The second window is still open, so it is deleted directly.
  delete f;
}

// A focused "OK" takes Return and Enter as a click, as it takes Space.
TEST(HelpForm, ReturnOnTheFocusedOkClosesTheWindow) {
  // Both keys are tried, each against a fresh sheet and window.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
    HelpSheet s;
    s.Write(true, false);
    QPointer<TForm3> f = s.Open<TForm3>();
    ASSERT_TRUE(f);
    // The window must be active before the button can hold focus and receive the key.
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->Button1()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f->Button1());
    QTest::keyClick(f->Button1(), key);
    HelpSheet::Settle();
    EXPECT_FALSE(f);
    delete f;
  }
}

// The files are removed after the window opens. The click then finds no Russian file, so the
// button ends up up and disabled, the choice stays English, and the English text remains.
TEST(HelpForm, RUWithBothFilesGoneKeepsTheTextAndDisablesTheButton) {
  HelpSheet s;
  s.Write(true, true);
  QPointer<TForm2> f = s.Open<TForm2>([] { return false; });
  ASSERT_TRUE(f);
  s.Remove();
  ClickRU(f);
  EXPECT_FALSE(f->QzSpeedButton1()->Down());
  EXPECT_FALSE(f->QzSpeedButton1()->Widget()->isEnabled());
  EXPECT_FALSE(TForm2::HelpInRussian);
  EXPECT_EQ(Text(f), kEnglishText);
  delete f;
}

// The memo's flat frame comes from QzFlatStyle1: frame drawing on, hot-tracking off, and no frame
// on XP. The memo's window-procedure manager must hold the style's registered hook.
TEST(HelpForm, TextViewIsFramedFlatByItsStyle) {
  HelpSheet s;
  s.Write(true, false);
  QPointer<TForm3> f = s.Open<TForm3>();
  ASSERT_TRUE(f);
  qz::TQzFlatStyle* style = f->QzFlatStyle1();
  EXPECT_TRUE(style->Activated());
  EXPECT_FALSE(style->FrameHotTrack().Enabled());
  EXPECT_TRUE(style->Frame().Enabled());
  EXPECT_FALSE(style->Frame().EnabledOnXP());
  qz::Control* memo = qz::Control::Of(f->Memo1());
  ASSERT_NE(memo, nullptr);
  EXPECT_NE(qz::TQzWinProcMan::GetWinProcMan(memo)->FindWindowProcHook(style->RegisteredHook()),
            nullptr);
  delete f;
}

// Minimising Cartivo's help window minimises the main window too, and restoring it restores the
// main window.
TEST(HelpForm, MinimisingCartivosHelpMinimisesTheProgramAndRestoringBringsItBack) {
  HelpSheet s;
  s.Write(true, false);
  s.main.show();
  QPointer<TForm3> f = s.Open<TForm3>();
  ASSERT_TRUE(f);
  f->showMinimized();
  EXPECT_TRUE(s.main.isMinimized());
  f->showNormal();
  EXPECT_FALSE(s.main.isMinimized());
  EXPECT_TRUE(s.main.isVisible());
  delete f;
}

// The tray lambda is read at each minimise, so flipping `tray` between steps changes what
// minimising does.
TEST(HelpForm, ObjarasHelpGoesToTheTrayWithTheMainWindowWhileTrayIconIsTicked) {
  HelpSheet s;
  s.Write(true, false);
  bool tray = true;
  s.main.show();
  QPointer<TForm2> f = s.Open<TForm2>([&] { return tray; });
  ASSERT_TRUE(f);
  EXPECT_EQ(platform::WindowClassName(*f), "Objara Help Form");
  f->showMinimized();
  HelpSheet::Settle();
  // Hidden, not closed: the window lives on until the tray brings it back.
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->isVisible());
  EXPECT_FALSE(s.main.isVisible());

  // Without the tray, minimising minimises the program; a restore once the tray is ticked
  // shows both windows.
  f->show();
  s.main.show();
  // With the tray unticked, minimising falls back to minimising the main window.
  tray = false;
  f->showMinimized();
  EXPECT_TRUE(s.main.isMinimized());
  tray = true;
  f->showNormal();
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(s.main.isVisible());
  EXPECT_FALSE(f->isMinimized());
  EXPECT_FALSE(s.main.isMinimized());
  delete f;
}

}  // namespace
}  // namespace cartivo::test
