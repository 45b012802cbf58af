/*
 * Tests the object editor's main window through the MainFormTest fixture. Each test builds a form
 * with Make, usually calls Start with a show command, then drives it the way a user or the desktop
 * would: widget clicks, synthesized keys and mouse events, the fake tray's OnShow and OnExit, and
 * paths queued on the scripted dialogs. It then checks the form's widgets, its record, the
 * settings file and the message texts. LoadedFormTest starts each form with a default record
 * already on the fake clipboard, so the property group, the combos and the cell grid are filled
 * in. CutOff supports the layout tests by listing every shown child that sticks out of its parent.
 */
#include "objara/window/main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

#include "cartivo/help/help_form.h"
#include "checkcontrol/check_control.h"
#include "fake_tray_icon.h"
#include "main_form_fixture.h"
#include "objara/clipboard.h"
#include "objara/fake_clipboard.h"
#include "objara/object_file.h"
#include "objara/object_transfer.h"
#include "objara/settings_file.h"
#include "objara/window/cell_grid_widget.h"
#include "objara/window/cell_pictures.h"
#include "objara/window/start_show.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_class.h"
#include "qz/base/colors.h"
#include "qz/base/control.h"
#include "qz/base/environment.h"
#include "qz/flat_style/flat_style.h"
#include "record_fixture.h"
#include "support/window_manager_focus.h"
#include "support/x11_keys.h"

namespace objara {
namespace {

namespace fs = std::filesystem;
using objara::testing::FakeTrayIcon;
using objara::testing::MainFormTest;
using objara::testing::MakeRecord;
using objara::testing::RecordShape;

// The shown widgets that reach beyond their parent, so that part of them cannot be seen.
std::vector<std::string> CutOff(const QWidget& top) {
  // Each entry reads "child in parent", so a failing comparison names the widget and its
  // container.
  std::vector<std::string> cut;
  // findChildren searches recursively by default, so nested widgets are checked against their own
  // parents, not only the form's direct children.
  for (const QWidget* w : top.findChildren<QWidget*>()) {
    // Separate windows are skipped because their geometry is not relative to the parent.
    // isVisibleTo judges visibility relative to top, so widgets inside a hidden group box drop out
    // even when the form itself is not shown.
    if (w->isWindow() || !w->isVisibleTo(&top)) continue;
    // geometry is in parent coordinates and rect() starts at the origin, so a child reaching even
    // one pixel past an edge is caught.
    if (!w->parentWidget()->rect().contains(w->geometry())) {
      cut.push_back(w->objectName().toStdString() + " in " +
                    w->parentWidget()->objectName().toStdString());
    }
  }
  // The callers compare with an empty vector, so no cut-off widget means success.
  return cut;
}

// Table test: each case rebuilds the form with a fresh tray that reports the given availability.
TEST_F(MainFormTest, StartUpFollowsTheShowCommandAndTheTray) {
  struct Case {
    // The show command handed to Start.
    int command;
    bool trayAvailable;
    // Whether the main window should be visible after Start.
    bool windowShown;
    // Expected both for the tray icon's visibility and for the "Tray Icon" check box.
    bool trayOn;
  };
  // With a tray, the hiding and minimising commands start in the tray alone, and the other
  // commands show the window with the tray off. Without a tray, the window always shows, but a
  // minimising or hiding command still ticks the box and turns the icon on.
  const Case cases[] = {
      {kShowNormal, true, true, false},
      {kShowDefault, true, true, false},
      {kShowMaximized, true, true, false},
      {kShowHide, true, false, true},
      {kShowMinimized, true, false, true},
      {kShowMinNoActive, true, false, true},
      {kShowForceMinimize, true, false, true},
      {kShowNormal, false, true, false},
      // Without a tray a hidden start would leave the program out of reach.
      {kShowMinimized, false, true, true},
      {kShowHide, false, true, true},
  };
  for (const Case& c : cases) {
    // On failure, names the command number and the tray flag of the failing case.
    SCOPED_TRACE(::testing::Message() << c.command << " tray " << c.trayAvailable);
    // The old form is destroyed before the tray it was built with is replaced.
    form_.reset();
    tray_ = std::make_unique<FakeTrayIcon>(c.trayAvailable);
    TForm1& form = Make();
    form.Start(c.command);
    EXPECT_EQ(form.isVisible(), c.windowShown);
    EXPECT_EQ(tray_->Visible(), c.trayOn);
    EXPECT_EQ(form.CheckBox20()->isChecked(), c.trayOn);
    // The tooltip is set in every case, whether or not the icon is shown.
    EXPECT_EQ(tray_->toolTip, "Objara");
  }
}

// Constructing the form is enough to load the lists; Start is never called.
TEST_F(MainFormTest, TheListsComeFromTheStartFolderAndTheHelpFromTheProgramFolder) {
  // Counts every message naming Monsters.txt. dialogs_ is never cleared, so the count accumulates
  // over both forms: 0 then 1 means only the second form failed.
  const auto monsterErrors = [this] {
    const std::vector<std::string> texts = dialogs_.texts();
    return std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
      return t.find("Monsters.txt") != std::string::npos;
    });
  };
  // This folder gets no Data subfolder, so no list can be read from it.
  fs::create_directories(folder_ / "program");
  // The start folder is folder_, where the fixture wrote Data/Monsters.txt, so no error is
  // expected.
  form_ = std::make_unique<TForm1>(MainFormServices{dialogs_, OwnerlessSink(), clipboard_, *tray_,
                                                    folder_ / "program", folder_,
                                                    folder_ / "objara.cfg", std::nullopt});
  EXPECT_EQ(monsterErrors(), 0);
  // The folders are swapped, so the start folder is now the empty one and the list is missing
  // exactly once.
  form_ = std::make_unique<TForm1>(MainFormServices{dialogs_, OwnerlessSink(), clipboard_, *tray_,
                                                    folder_, folder_ / "program",
                                                    folder_ / "objara.cfg", std::nullopt});
  EXPECT_EQ(monsterErrors(), 1);
}

TEST_F(MainFormTest, CarriesItsClassNameAndIsNeverMaximised) {
  TForm1& form = Make();
  EXPECT_EQ(platform::WindowClassName(form), "Objara Main Form");
  form.Start(kShowNormal);
  // The size is taken after Start so it reflects the form's own layout; a refused maximise must
  // leave it unchanged.
  const QSize size = form.size();
  form.showMaximized();
  // Lets the window-state change be delivered before it is checked.
  QApplication::processEvents();
  EXPECT_FALSE(form.isMaximized());
  EXPECT_EQ(form.size(), size);
}

TEST_F(MainFormTest, MinimisingHidesOnlyWithTheTrayIconOnAndATray) {
  struct Case {
    bool trayAvailable;
    bool ticked;
    bool hidden;
  };
  // Of the four combinations, only a tray that is available with the box ticked hides the window.
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                       Case{false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "tray " << c.trayAvailable << " ticked " << c.ticked);
    form_.reset();
    tray_ = std::make_unique<FakeTrayIcon>(c.trayAvailable);
    TForm1& form = Make();
    form.Start(kShowNormal);
    // Start with kShowNormal leaves the box unticked, so one click ticks it. The icon's visibility
    // then follows the box, even when the fake tray reports that it is unavailable.
    if (c.ticked) form.CheckBox20()->click();
    EXPECT_EQ(tray_->Visible(), c.ticked);
    form.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_EQ(form.isHidden(), c.hidden);
    if (c.hidden) {
      // OnShow acts as the user choosing to show the window from the tray. It must both show the
      // window and clear the minimised state.
      tray_->OnShow();
      EXPECT_TRUE(form.isVisible());
      EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
    }
  }
}

TEST_F(MainFormTest, TheWindowAndTheTrayShowTheProgramsOwnPicture) {
  TForm1& form = Make();
  ASSERT_FALSE(tray_->icon.isNull());
  // Equal cache keys mean the tray and the window share the same icon data, not merely pictures
  // that look alike.
  EXPECT_EQ(tray_->icon.cacheKey(), form.windowIcon().cacheKey());
  // Both small and large sizes must be present, for the tray and for the taskbar.
  const QList<QSize> sizes = tray_->icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

// The clipboard holds type 155 and the file holds type 7 with size 200, so the record that ends up
// loaded shows which source won.
TEST_F(MainFormTest, CommandLineFileWinsOverTheClipboard) {
  RecordShape onClipboard;
  onClipboard.type = 155;
  PutOnClipboard(MakeRecord(onClipboard));
  RecordShape inFile;
  inFile.type = 7;
  inFile.size = 200;
  const common::Bytes fileRecord = MakeRecord(inFile);
  const fs::path file = folder_ / "wall.jra";
  // Binary mode writes the record bytes with no newline translation.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(fileRecord.data()),
             static_cast<std::streamsize>(fileRecord.size()));

  // The path is passed as the command-line file.
  TForm1& form = Make(file.string());
  form.Start(kShowNormal);
  EXPECT_EQ(form.Record(), fileRecord);
  EXPECT_EQ(FieldNumber(form.CurrentFields().typeText), 7);
  // A shown GroupBox1 means a record is loaded.
  EXPECT_FALSE(form.GroupBox1()->isHidden());
}

// The fixture's fake clipboard starts empty and no file is given.
TEST_F(MainFormTest, StartWithoutFileOrClipboardShowsNoRecord) {
  TForm1& form = Make();
  form.Start(kShowNormal);
  EXPECT_FALSE(form.RecordLoaded());
  EXPECT_TRUE(form.GroupBox1()->isHidden());
  // An empty clipboard is not an error, so no box is shown.
  EXPECT_TRUE(dialogs_.texts().empty());
}

// Edit1 takes the format number and Button2 builds and registers the format name from it.
TEST_F(MainFormTest, LoadFormatRegistersTheTypedNumber) {
  TForm1& form = Make();
  form.Start(kShowNormal);
  form.Edit1()->setText("15");
  form.Button2()->click();
  const std::string name = "Heroes of Might and Magic III Map Editor Object Clipboard Format 15";
  EXPECT_EQ(form.FormatName(), name);
  // Relies on RegisterFormat returning the same id for the same name; the second call therefore
  // finds the form's id.
  EXPECT_EQ(form.FormatId(), clipboard_.RegisterFormat(name));
  // The new format is distinct from format 28, which PutOnClipboard uses.
  EXPECT_NE(form.FormatId(), clipboard_.RegisterFormat(ObjectClipboardFormatName(28)));
}

// The record arrives through Button3 after a start with nothing loaded, so the layout must already
// make room for the group box.
TEST_F(MainFormTest, AStartWithoutARecordLeavesRoomForOnePastedLater) {
  TForm1& form = Make();
  form.Start(kShowNormal);
  ASSERT_FALSE(form.RecordLoaded());
  PutOnClipboard(MakeRecord(RecordShape{}));
  form.Button3()->click();
  ASSERT_TRUE(form.RecordLoaded());
  EXPECT_EQ(CutOff(form), std::vector<std::string>{});
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

class LoadedFormTest : public MainFormTest {
 protected:
  // Gives the combo the keyboard focus, as a click into it does, and returns the widget that
  // a user's keys then go to.
  static QWidget* FocusForKeys(TForm1& form, QComboBox* combo) {
    // QApplication::focusWidget reports only on the active window, so the form is activated and
    // awaited first.
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    combo->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), combo);
    return QApplication::focusWidget();
  }

  // The record goes on the clipboard under format 28 before the form is built, so the automatic
  // paste picks it up.
  TForm1& MakeLoaded() {
    PutOnClipboard(MakeRecord(RecordShape{}));
    TForm1& form = Make();
    form.Start(kShowNormal);
    EXPECT_TRUE(form.RecordLoaded());
    return form;
  }
};

TEST_F(LoadedFormTest, TheCellsSpreadEvenlyOverTheirPanelBelowTheLegend) {
  TForm1& form = MakeLoaded();
  EXPECT_EQ(CutOff(form), std::vector<std::string>{});
  // Image12 stays hidden, and its geometry is the pattern for every cell: the first cell's
  // position and the common size.
  const QRect cell = form.Image12()->geometry();
  EXPECT_FALSE(form.Image12()->isVisibleTo(&form));
  const QFrame* panel = form.Panel1();
  CellGridWidget* grid = form.Grid();
  ASSERT_EQ(grid->parentWidget(), panel);
  // Moves grid cell rectangles into panel coordinates so they can be compared with Image12 and the
  // panel edges.
  const auto inPanel = [&](int i) { return grid->CellRect(i).translated(grid->pos()); };
  // The same margin at both sides; between columns gaps differing by one pixel at most.
  EXPECT_EQ(inPanel(0).topLeft(), cell.topLeft());
  // width()-1 is the panel's last pixel column. With width 300 and a left margin of 8, the last
  // cell must end at 291.
  EXPECT_EQ(panel->width() - 1 - inPanel(kGridColumns - 1).right(), cell.left());
  int narrowest = panel->width();
  int widest = 0;
  for (int column = 1; column < kGridColumns; ++column) {
    // QRect::right() is left+width-1, hence the extra -1. A cell ending at 40 and the next
    // starting at 45 leave a gap of 4 (pixels 41 to 44).
    const int gap = inPanel(column).left() - inPanel(column - 1).right() - 1;
    narrowest = std::min(narrowest, gap);
    widest = std::max(widest, gap);
  }
  // Leftover pixels are spread over the gaps, so no two gaps may differ by more than one.
  EXPECT_LE(widest - narrowest, 1);
  // Measured between the first cells of the first and second rows.
  const int rowGap = inPanel(kGridColumns).top() - inPanel(0).bottom() - 1;
  EXPECT_GE(rowGap, narrowest);
  EXPECT_LE(rowGap, widest);
  for (int i = 0; i < kGridCells; ++i) {
    EXPECT_EQ(inPanel(i).size(), cell.size()) << i;
    // Each row starts exactly one cell height plus the row gap below the one before it.
    EXPECT_EQ(inPanel(i).top(), cell.top() + (i / kGridColumns) * (cell.height() + rowGap)) << i;
  }
  // Below the last row as much room as above the legend.
  const int legendTop = form.LegendImage(0)->y();
  // The bottom margin under the last row equals the legend's distance from the panel top.
  EXPECT_EQ(panel->height() - 1 - inPanel(kGridCells - 1).bottom(), legendTop);
  // The legend and the button kinds: cell-sized, above the grid, their labels clear of each
  // other and of the images.
  std::vector<QRect> legend;
  // Four legend kinds, each with an image and a label.
  for (int i = 0; i < 4; ++i) {
    legend.push_back(form.LegendImage(i)->geometry());
    legend.push_back(form.LegendLabel(i)->geometry());
    EXPECT_EQ(form.LegendImage(i)->size(), cell.size()) << i;
  }
  for (QLabel* image : {form.Image15(), form.Image16()}) {
    EXPECT_EQ(image->size(), cell.size());
    legend.push_back(image->geometry());
  }
  // Every legend rectangle must sit above the first cell row and overlap no other legend
  // rectangle.
  for (std::size_t i = 0; i < legend.size(); ++i) {
    EXPECT_LT(legend[i].bottom(), cell.top()) << i;
    for (std::size_t j = i + 1; j < legend.size(); ++j)
      EXPECT_FALSE(legend[i].intersects(legend[j])) << i << " " << j;
  }
}

TEST_F(LoadedFormTest, EachTerrainToggleSitsTenPixelsRightOfThePrevious) {
  TForm1& form = MakeLoaded();
  for (int i = 1; i < kTerrainCount; ++i) {
    const QRect previous = form.Terrain(i - 1)->Widget()->geometry();
    const QRect own = form.Terrain(i)->Widget()->geometry();
    // The 10-pixel gap counts the pixels strictly between the two toggles.
    EXPECT_EQ(own.left(), previous.right() + 1 + 10) << i;
    EXPECT_EQ(own.top(), previous.top()) << i;
  }
}

TEST_F(LoadedFormTest, TheAllBoxesTickOrClearEveryTerrain) {
  TForm1& form = MakeLoaded();
  struct Case {
    QLabel* box;
    Qt::MouseButton button;
    bool checked;
  };
  // The cases run in order on one form, each starting from the state the previous one left. The
  // right button does the opposite of the box's left click: right on CheckAll clears every
  // terrain, right on CheckNone ticks every one.
  const Case cases[] = {
      {form.CheckNone(), Qt::LeftButton, false},
      {form.CheckAll(), Qt::RightButton, false},
      {form.CheckAll(), Qt::LeftButton, true},
      {form.CheckNone(), Qt::RightButton, true},
  };
  for (const Case& c : cases) {
    // The button enters the trace as its numeric Qt value.
    SCOPED_TRACE(c.box->objectName().toStdString() + " " + std::to_string(c.button));
    QTest::mouseClick(c.box, c.button);
    for (int i = 0; i < kTerrainCount; ++i) EXPECT_EQ(form.Terrain(i)->Checked(), c.checked) << i;
  }
  // A press that leaves the box before the button comes up is no click.
  QTest::mousePress(form.CheckNone(), Qt::LeftButton);
  // The release lands at (-5,-5), outside the box, so the terrains stay ticked from the last case.
  QTest::mouseRelease(form.CheckNone(), Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
  EXPECT_TRUE(form.Terrain(0)->Checked());
}

TEST_F(LoadedFormTest, ArrowKeysStepTheNumberOfAnEmptyListedCombo) {
  TForm1& form = MakeLoaded();
  struct Case {
    const char* text;
    Qt::Key key;
    const char* after;
  };
  // Down adds one and Up subtracts one, clamped to 0 through 2147483647, so neither end wraps or
  // overflows.
  const Case cases[] = {
      {"0", Qt::Key_Up, "0"},
      {"0", Qt::Key_Down, "1"},
      {"5", Qt::Key_Up, "4"},
      {"2147483647", Qt::Key_Down, "2147483647"},
      {"2147483646", Qt::Key_Down, "2147483647"},
  };
  for (QComboBox* combo :
       {form.ComboBox1(), form.ComboBox2(), form.ComboBox3(), form.ComboBox4()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << combo->objectName().toStdString() << " " << c.text);
      // Clearing the items leaves no list to move through, so the arrow keys must act on the
      // number itself.
      combo->clear();
      combo->setEditText(c.text);
      // The combo gets the focus anew for each key, as a user's click would give it.
      QTest::keyClick(FocusForKeys(form, combo), c.key);
      EXPECT_EQ(combo->currentText().toStdString(), c.after);
    }
  }
}

TEST_F(LoadedFormTest, TypingANumberReachesEachCombo) {
  TForm1& form = MakeLoaded();
  for (QComboBox* combo :
       {form.ComboBox1(), form.ComboBox2(), form.ComboBox3(), form.ComboBox4(), form.ComboName()}) {
    SCOPED_TRACE(combo->objectName().toStdString());
    combo->clear();
    combo->setEditText("");
    QTest::keyClicks(FocusForKeys(form, combo), "15");
    EXPECT_EQ(combo->currentText().toStdString(), "15");
  }
}

TEST_F(LoadedFormTest, EnterSelectsTheTypedNumberInTheProperties) {
  TForm1& form = MakeLoaded();
  QComboBox* type = form.ComboBox1();
  // Row 15 must exist for the expected selection.
  ASSERT_GT(type->count(), 20);
  // "015" is the same number in a text that no row begins with.
  for (const char* typed : {"15", "015"}) {
    SCOPED_TRACE(typed);
    // Selection and text are cleared first, so the typed text alone decides the row.
    type->setCurrentIndex(-1);
    type->lineEdit()->clear();
    QWidget* keys = FocusForKeys(form, type);
    QTest::keyClicks(keys, typed);
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_EQ(type->currentIndex(), 15);
    // The row is found from the typed number, and the combo then shows that row's full text.
    EXPECT_EQ(type->currentText().toStdString(), "15  Cover of Darkness");
  }
}

TEST_F(LoadedFormTest, AnArrowKeyInTheTypeComboSelectsTheTypedNumber) {
  TForm1& form = MakeLoaded();
  QComboBox* type = form.ComboBox1();
  ASSERT_GT(type->count(), 3);
  type->setCurrentIndex(-1);
  type->lineEdit()->clear();
  QWidget* keys = FocusForKeys(form, type);
  // "2" is typed into an empty type combo.
  QTest::keyClicks(keys, "2");
  // The key-down selects the number typed instead of moving through the list.
  QTest::keyClick(keys, Qt::Key_Down);
  EXPECT_EQ(type->currentIndex(), 2);
  // ReadComboNumber takes the number from the front of the row text.
  EXPECT_EQ(ReadComboNumber(type->currentText().toStdString()), 2);
}

TEST_F(LoadedFormTest, DeleteLeavesTheTypeCombosAloneButEditsTheOthers) {
  TForm1& form = MakeLoaded();
  const struct Case {
    QComboBox* combo;
    const char* after;
  } cases[] = {
      // Their controllers keep every key-down, and Delete comes as nothing else.
      {form.ComboBox1(), "12"},
      {form.ComboBox2(), "12"},
      {form.ComboBox3(), "2"},
      {form.ComboBox4(), "2"},
  };
  // The cursor sits before "12", so a Delete that gets through removes the "1" and leaves "2".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combo->objectName().toStdString());
    c.combo->clear();
    c.combo->setEditText("12");
    c.combo->lineEdit()->setCursorPosition(0);
    test_support::ClickDelete(FocusForKeys(form, c.combo));
    EXPECT_EQ(c.combo->currentText().toStdString(), c.after);
  }
}

TEST_F(LoadedFormTest, ShiftInsertLeavesTheTypeCombosAloneButCtrlVPastesThroughItsCharacter) {
  TForm1& form = MakeLoaded();
  // Both key helpers take the widget returned by FocusForKeys.
  const auto shiftInsert = [](QWidget* keys) {
    QTest::keyClick(keys, Qt::Key_Insert, Qt::ShiftModifier);
  };
  const auto ctrlV = [](QWidget* keys) { test_support::ClickCtrlLetter(keys, Qt::Key_V); };
  const struct Case {
    const char* what;
    QComboBox* combo;
    std::function<void(QWidget*)> key;
    const char* after;
  } cases[] = {
      // Their controllers keep every key-down; Ctrl+V comes again as its character.
      {"shift+insert", form.ComboBox2(), shiftInsert, "3"},
      {"shift+insert", form.ComboBox1(), shiftInsert, "3"},
      {"ctrl+v", form.ComboBox2(), ctrlV, "377"},
      {"shift+insert", form.ComboBox3(), shiftInsert, "377"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.combo->objectName().toStdString() << " " << c.what);
    c.combo->clear();
    c.combo->setEditText("3");
    // Moves the cursor to the end without selecting, so a paste appends instead of replacing.
    c.combo->lineEdit()->end(false);
    // The system clipboard is separate from the fake clipboard that holds object records.
    QApplication::clipboard()->setText("77");
    c.key(FocusForKeys(form, c.combo));
    EXPECT_EQ(c.combo->currentText().toStdString(), c.after);
  }
}

// Shows that an exception thrown while the window handles a message surfaces as a box and does not
// stop later messages.
TEST_F(LoadedFormTest, AnErrorInAControlsHandlerIsShownAndTheWindowGoesOn) {
  TForm1& form = MakeLoaded();
  QLineEdit* edit = form.ComboName()->lineEdit();
  qz::Control* control = qz::Control::Of(edit);
  ASSERT_NE(control, nullptr);
  // The previous handler is kept and called for every other message, so the wrapper adds only the
  // throw.
  const qz::TWndMethod next = control->WindowProc;
  control->WindowProc = [next](qz::TMessage& m) {
    if (m.Msg == qz::WM_CHAR && m.WParam == 'q') throw std::runtime_error("No q here");
    next(m);
  };
  edit->clear();
  // Drops earlier boxes so that only those caused by the typing are counted.
  dialogs_.Clear();
  QTest::keyClicks(edit, "aqb");
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  const auto& box = dialogs_.shown().front();
  EXPECT_EQ(box.text, "No q here");
  EXPECT_EQ(box.caption, "Objara");
  EXPECT_EQ(box.icon, platform::Icon::Critical);
  // The 'q' that threw is never inserted, but the 'b' typed after it is.
  EXPECT_EQ(edit->text().toStdString(), "ab");
}

// Both frames in colours of their own, so that the corners tell which one is drawn.
constexpr qz::TColor kFrameColors[4] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0};

TEST_F(LoadedFormTest, EditsAndCombosShowTheReliefFrame) {
  // The theme switch is pinned to a function returning false for this test and removed at the end.
  qz::InstallThemeSwitch([] { return false; });
  TForm1& form = MakeLoaded();
  qz::TQzEditPainter& frame = form.QzFlatStyle1()->Frame();
  EXPECT_EQ(frame.PaintStyle(), qz::TQzEditPaintStyle::QzepsRelief);
  EXPECT_FALSE(form.QzFlatStyle1()->FrameHotTrack().Enabled());
  // Four distinct colours, so the colour found at each corner pixel tells which of the four frame
  // lines drew it.
  frame.SetColor1(kFrameColors[0]);
  frame.SetColor2(kFrameColors[1]);
  frame.SetColor3(kFrameColors[2]);
  frame.SetColor4(kFrameColors[3]);
  for (QWidget* w : std::initializer_list<QWidget*>{form.Edit1(), form.ComboBox1(),
                                                    form.ComboBox4(), form.ComboName()}) {
    SCOPED_TRACE(w->objectName().toStdString());
    // grab() renders the widget into a pixmap, so no real screen is read.
    const QImage img = w->grab().toImage();
    const int r = img.width() - 1, b = img.height() - 1;
    // Masking with 0xFFFFFF drops the alpha byte before the pixel is converted to a TColor. Pixels
    // (0,0) and (r,b) are the outer corners; (1,1) and (r-1,b-1) lie one pixel further in.
    EXPECT_EQ(qz::PixelToColor(img.pixel(0, 0) & 0xFFFFFF), kFrameColors[0]);
    EXPECT_EQ(qz::PixelToColor(img.pixel(1, 1) & 0xFFFFFF), kFrameColors[1]);
    EXPECT_EQ(qz::PixelToColor(img.pixel(r - 1, b - 1) & 0xFFFFFF), kFrameColors[2]);
    EXPECT_EQ(qz::PixelToColor(img.pixel(r, b) & 0xFFFFFF), kFrameColors[3]);
  }
  // The form is destroyed while the switch is still installed, and only then is the switch
  // cleared, so later tests start without it.
  form_.reset();
  qz::InstallThemeSwitch({});
}

// A quick drag comes as a few moves far apart: the cells between them are passed too.
TEST_F(LoadedFormTest, AQuickDragPaintsTheCellsBetweenItsMoves) {
  TForm1& form = MakeLoaded();
  CellGridWidget* grid = form.Grid();
  // The second row, so that nothing tested here depends on the first row's state.
  const QPoint first = grid->CellRect(kGridColumns).center();  // the second row
  const QPoint last = grid->CellRect(kGridColumns + kGridColumns - 1).center();
  // A single move goes straight from the first cell of the row to the last, so the middle cells
  // can only be painted by filling in the cells between moves.
  QMouseEvent press(QEvent::MouseButtonPress, first, grid->mapToGlobal(first), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid, &press);
  QMouseEvent move(QEvent::MouseMove, last, grid->mapToGlobal(last), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(grid, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, last, grid->mapToGlobal(last), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grid, &release);
  // The whole row takes the left button's kind, including the cells the pointer never stopped on.
  for (int column = 0; column < kGridColumns; ++column)
    EXPECT_EQ(grid->grid().Kind(kGridColumns + column), CellKind::kObject) << column;
}

TEST_F(LoadedFormTest, DraggingPaintsEveryCellPassedWithThatButtonsKind) {
  TForm1& form = MakeLoaded();
  // Right button: "Enter", picked by a right click on its legend.
  QLabel* enterLegend = form.LegendImage(2);
  // The context-menu event stands for a right click; on a legend image it picks that kind for the
  // right button.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2),
                         enterLegend->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(enterLegend, &menu);
  ASSERT_EQ(form.RightKind(), CellKind::kEnter);
  ASSERT_EQ(form.LeftKind(), CellKind::kObject);

  struct Case {
    Qt::MouseButton pressed;
    Qt::MouseButtons held;
    int row;
    std::optional<CellKind> painted;  // nothing: the row stays as it was past the pressed cell
  };
  // Left and right each paint their own row. Left pressed with both buttons held changes only the
  // pressed cell.
  const Case cases[] = {
      {Qt::LeftButton, Qt::LeftButton, 0, CellKind::kObject},
      {Qt::RightButton, Qt::RightButton, 1, CellKind::kEnter},
      {Qt::LeftButton, Qt::LeftButton | Qt::RightButton, 2, std::nullopt},
  };
  CellGridWidget* grid = form.Grid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // A copy of the grid before the drag, used to check that untouched cells keep their kind.
    const CellGrid before = grid->grid();
    const auto at = [&](int column) {
      return grid->CellRect(c.row * kGridColumns + column).center();
    };
    QMouseEvent press(QEvent::MouseButtonPress, at(0), grid->mapToGlobal(at(0)), c.pressed, c.held,
                      Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    // Across the row, through the gaps between the cells too.
    for (int x = at(0).x(); x <= at(kGridColumns - 1).x(); x += 3) {
      const QPoint p(x, at(0).y());
      QMouseEvent move(QEvent::MouseMove, p, grid->mapToGlobal(p), Qt::NoButton, c.held,
                       Qt::NoModifier);
      QApplication::sendEvent(grid, &move);
    }
    for (int cell = 0; cell < kGridCells; ++cell) {
      const bool inRow = cell / kGridColumns == c.row;
      // The pressed cell takes the pressed button's kind; the moves paint only with one
      // button held.
      CellKind want = inRow && c.painted ? *c.painted : before.Kind(cell);
      // The pressed cell takes the pressed button's kind even when both buttons are held.
      if (cell == c.row * kGridColumns) {
        want = c.pressed == Qt::LeftButton ? form.LeftKind() : form.RightKind();
      }
      EXPECT_EQ(grid->grid().Kind(cell), want) << cell;
    }
  }
  // The fields the form reports must carry the painted grid.
  EXPECT_EQ(form.CurrentFields().grid, grid->grid());
}

TEST_F(LoadedFormTest, EditedFieldsTravelThroughCopySaveAndLoad) {
  TForm1& form = MakeLoaded();
  // "Not an object" for the left button, by a click on its legend; then a cell painted.
  QTest::mouseClick(form.LegendImage(0), Qt::LeftButton);
  ASSERT_EQ(form.LeftKind(), CellKind::kNotAnObject);
  QTest::mouseClick(form.LegendImage(1), Qt::LeftButton);
  ASSERT_EQ(form.LeftKind(), CellKind::kObject);
  // A press and release at the same point paint cell 9.
  const QPoint cell = form.Grid()->CellRect(9).center();
  QTest::mousePress(form.Grid(), Qt::LeftButton, Qt::NoModifier, cell);
  QTest::mouseRelease(form.Grid(), Qt::LeftButton, Qt::NoModifier, cell);
  form.Terrain(8)->SetChecked(false);
  // Per the check below, CheckBox17 maps to the partOfGround field.
  form.CheckBox17()->setChecked(true);
  const ObjectFields edited = form.CurrentFields();
  ASSERT_EQ(edited.grid.Kind(9), CellKind::kObject);

  // Copy writes to the fake clipboard under the form's format id, and PasteObject reads it back as
  // a record.
  form.Copy();
  const auto copied = PasteObject(clipboard_, form.FormatId());
  ASSERT_EQ(copied.status, PasteResult::Status::kLoaded);
  EXPECT_EQ(copied.fields.grid, edited.grid);
  EXPECT_FALSE(copied.fields.terrains[8]);
  EXPECT_TRUE(copied.fields.partOfGround);

  // The queued path has no extension; the save puts the file at Objects/wall.jra.
  dialogs_.QueuePath(folder_ / "Objects" / "wall");
  form.SaveFile();
  ASSERT_TRUE(fs::exists(folder_ / "Objects" / "wall.jra"));
  const LoadedObjectFile saved = LoadObjectFile(folder_ / "Objects" / "wall.jra");
  ASSERT_EQ(saved.status, LoadedObjectFile::Status::kLoaded);
  EXPECT_EQ(saved.fields.grid, edited.grid);
  // The saved file holds exactly the form's current record bytes.
  EXPECT_EQ(saved.record, form.Record());

  RecordShape other;
  other.type = 7;
  other.size = 120;
  const common::Bytes otherRecord = MakeRecord(other);
  std::ofstream(folder_ / "other.jra", std::ios::binary)
      .write(reinterpret_cast<const char*>(otherRecord.data()),
             static_cast<std::streamsize>(otherRecord.size()));
  // Loading is also given a path without an extension, and it finds other.jra.
  dialogs_.QueuePath(folder_ / "other");
  form.LoadFile();
  EXPECT_EQ(form.Record(), otherRecord);
  EXPECT_EQ(FieldNumber(form.CurrentFields().typeText), 7);

  // A two-byte text file, too short to hold a record.
  std::ofstream(folder_ / "bad.jra") << "xx";
  dialogs_.QueuePath(folder_ / "bad.jra");
  form.LoadFile();
  // A failed load drops the old record instead of keeping it.
  EXPECT_FALSE(form.RecordLoaded());
  EXPECT_TRUE(form.GroupBox1()->isHidden());
  EXPECT_EQ(dialogs_.texts().back(), kFileWrongDataMessage);
}

TEST_F(MainFormTest, HelpFlagIsSetOnlyWhenTheHelpWindowExists) {
  // Make passes folder_ as the program folder, where ReadMe.txt is looked for.
  TForm1& form = Make();
  form.Start(kShowNormal);
  form.ShowHelp();
  EXPECT_FALSE(form.HelpOpen());
  // With no ReadMe.txt, ShowHelp shows exactly one box and opens no help.
  EXPECT_EQ(dialogs_.texts().size(), 1u);

  std::ofstream(folder_ / "ReadMe.txt") << "Help\r\n";
  form.ShowHelp();
  EXPECT_TRUE(form.HelpOpen());
}

TEST_F(MainFormTest, TheTrayBringsBackTheHelpWindowWithTheMainWindow) {
  std::ofstream(folder_ / "ReadMe.txt") << "Help\r\n";
  TForm1& form = Make();
  form.Start(kShowNormal);
  // Ticks "Tray Icon", so minimising hides the window into the tray.
  form.CheckBox20()->click();
  form.ShowHelp();
  ASSERT_TRUE(form.HelpOpen());
  QWidget* help = form.findChild<cartivo::TForm2*>();
  ASSERT_NE(help, nullptr);
  form.setWindowState(Qt::WindowMinimized);
  QApplication::processEvents();
  EXPECT_TRUE(form.isHidden());
  // The help window is hidden together with the main window.
  EXPECT_TRUE(help->isHidden());
  tray_->OnShow();
  EXPECT_TRUE(form.isVisible());
  // OnShow restores both windows.
  EXPECT_TRUE(help->isVisible());
}

TEST_F(MainFormTest, AutomaticPasteDoesNotRunAgainWhileItsBoxIsOpen) {
  // Ten 0xFF bytes are too short for a record, so the automatic paste fails with a message.
  PutOnClipboard(common::Bytes(10, 0xFF));  // too short for a record
  int activations = 0;
  // Runs once, because the ShowMessage override clears it with std::exchange. While the box is
  // open, it reports the application as active again, as a return to the program would.
  dialogs_.duringMessage = [&] {
    ++activations;
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
  };
  TForm1& form = Make();
  // Make alone runs the automatic paste, so the box opens during construction.
  EXPECT_EQ(activations, 1);
  // The activation raised while the box is open causes no second paste and no second message.
  EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{"Wrong data"});
  EXPECT_FALSE(form.RecordLoaded());
}

// The paste at start that found damaged data is not run again by the window showing, at
// start or from the tray, nor by the application's activation, until the clipboard holds
// something new.
TEST_F(MainFormTest, AnAutomaticPasteThatFailedWaitsForANewClipboardContent) {
  PutOnClipboard(common::Bytes(10, 0xFF));  // too short for a record
  TForm1& form = Make();
  const std::vector<std::string> once{"Wrong data"};
  EXPECT_EQ(dialogs_.texts(), once);
  form.Start(kShowNormal);
  // Showing the window and activating it must not repeat the failed paste.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(dialogs_.texts(), once);
  form.hide();
  // The window is brought back from the tray.
  tray_->OnShow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Focus is taken from every window and then handed back, as a window manager's switch would.
  test_support::WindowManagerFocus(nullptr);
  test_support::WindowManagerFocus(form.windowHandle());
  EXPECT_EQ(dialogs_.texts(), once);
  EXPECT_FALSE(form.RecordLoaded());

  // New clipboard content.
  PutOnClipboard(MakeRecord(RecordShape{}));
  test_support::WindowManagerFocus(nullptr);
  test_support::WindowManagerFocus(form.windowHandle());
  // The same kind of refocus now pastes the new record, without any further message.
  EXPECT_TRUE(form.RecordLoaded());
  EXPECT_EQ(dialogs_.texts(), once);
}

TEST_F(MainFormTest, AMessageBoxClosingDoesNotEndTheProgramInTheTray) {
  TForm1& form = Make();
  // The program starts hidden in the tray, so no window of its own is shown.
  form.Start(kShowHide);
  ASSERT_TRUE(form.isHidden());
  auto* box = new QWidget;
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  // The box closes on the first pass of the event loop.
  QTimer::singleShot(0, box, [box] { box->close(); });
  // The exit code 7 proves the loop ran until this timer, instead of quitting when the last shown
  // window closed.
  QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QCoreApplication::exec(), 7);
}

TEST_F(MainFormTest, ClosingWritesTheSettings) {
  TForm1& form = Make();
  form.Start(kShowNormal);
  form.CheckBox20()->click();
  // Per the settings read back, CheckBox21 sets typesAlphabetical.
  form.CheckBox21()->click();
  // The tray's exit command closes the window and writes the settings file.
  tray_->OnExit();
  EXPECT_FALSE(form.isVisible());
  EditorSettings read;
  // The file is read back into a fresh EditorSettings to confirm that both ticks were saved.
  ReadSettingsFile(folder_ / "objara.cfg", read);
  EXPECT_TRUE(read.trayIcon);
  EXPECT_TRUE(read.typesAlphabetical);
}

}  // namespace
}  // namespace objara
