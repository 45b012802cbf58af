// Text typed into a cell of the grid and not yet ended with Enter: the commands that read or
// replace the table take it first, as Enter would. Driven by real keys and clicks offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "support/lod_fixture.h"
#include "table_bytes.h"
#include "versat/cell_bytes_rule.h"
#include "versat/cell_line_break.h"
#include "versat/table_model.h"
#include "versat/versat_window.h"

namespace {

using versat::TVersator;
using versat_test::Bytes;
using versat_test::Hmm4;

using Rows = std::vector<std::vector<std::string>>;

// The table of every test, and the same table once "ZZ" stands in cell (1, 1).
const Rows kRows = {{"a", "b", "c"}, {"d", "2", "f"}, {"g", "h", "i"}};
const Rows kTyped = {{"a", "b", "c"}, {"d", "ZZ", "f"}, {"g", "h", "i"}};

std::vector<std::uint8_t> Hmm3(const Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) text += (c ? "\t" : "") + row[c];
    text += "\r\n";
  }
  return Bytes(text);
}

class TypedTextTest : public ::testing::Test {
 protected:
  std::unique_ptr<TVersator> Start(const std::filesystem::path& path) {
    auto w =
        std::make_unique<TVersator>(dialogs, registry, std::vector<std::string>{path.string()});
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    dialogs.Clear();
    return w;
  }

  std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto p = dir / name;
    fixtures::WriteFile(p, bytes);
    return p;
  }

  // Clicks the cell (col, row) and types text as a user does: the first key opens the cell's
  // editor, the others go where the keyboard's focus then is. No Enter. The editor.
  static QLineEdit* TypeIntoCell(TVersator& w, int col, int row, const std::string& text) {
    QTableView* grid = w.SG1();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(w.model()->index(row, col)).center());
    for (char c : text) {
      QWidget* focus = QApplication::focusWidget();
      EXPECT_NE(focus, nullptr);
      if (!focus) return nullptr;
      QTest::keyClick(focus, c);
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(editor, nullptr);
    if (editor) EXPECT_EQ(editor->text().toStdString(), text);
    return editor;
  }

  static void ClickToolButton(TVersator& w, int number) {
    auto* button = w.findChild<QToolButton*>(QString("ToolButton%1").arg(number));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Opens the menu that holds the action and clicks the action's item in it.
  static void ClickMenuItem(QMenu* menu, QAction* action) {
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(action, nullptr);
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }

  static QMenu* MenuOf(TVersator& w, const char* action) {
    for (QMenu* menu : w.findChildren<QMenu*>())
      for (QAction* a : menu->actions())
        if (a->objectName() == action) return menu;
    return nullptr;
  }

  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  fixtures::TempDir dir;
  platform::ScriptedDialogs dialogs;
  platform::Registry registry{dir.path() / "registry"};
};

TEST_F(TypedTextTest, EveryCommandTakesTheTextTypedIntoACellFirst) {
  const auto other = Write("other.txt", Bytes("o\r\n"));
  {
    auto first = Start(other);  // writes the settings key, which holds the recent list
  }
  struct Case {
    const char* name;
    bool hmm4;
    std::function<void(TVersator&)> give;  // the user's key or click
    std::vector<int> answers;              // to the questions the command asks
    bool file_dialog;                      // it shows one, which the user cancels
    std::string cell;                      // cell (1, 1) afterwards; empty: another table
    bool saved;                            // the file in work holds the typed text
    bool asked;                            // the question about unsaved changes came
  };
  auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    return [k, mods](TVersator&) { QTest::keyClick(QApplication::focusWidget(), k, mods); };
  };
  auto button = [](int number) { return [number](TVersator& w) { ClickToolButton(w, number); }; };
  auto item = [](const char* name) {
    return [name](TVersator& w) { ClickMenuItem(MenuOf(w, name), w.findChild<QAction*>(name)); };
  };
  const int yes = platform::idYes, cancel = platform::idCancel;
  const Case cases[] = {
      {"Save F2, HMMIV", true, key(Qt::Key_F2), {}, false, "ZZ", true, false},
      {"Save button", false, button(2), {}, false, "ZZ", true, false},
      {"Save menu", false, item("SaveTxtFile1"), {}, false, "ZZ", true, false},
      {"Save as Ctrl+F2",
       false,
       key(Qt::Key_F2, Qt::ControlModifier),
       {},
       true,
       "ZZ",
       false,
       false},
      {"Exit F12", false, key(Qt::Key_F12), {yes}, false, "ZZ", true, true},
      {"Exit button", true, button(4), {cancel}, false, "ZZ", false, true},
      {"Open F5", false, key(Qt::Key_F5), {cancel}, false, "ZZ", false, true},
      {"Open button", false, button(1), {yes}, true, "ZZ", true, true},
      {"Open recent",
       false,
       [](TVersator& w) { ClickMenuItem(w.PM2(), w.PM2()->actions().value(0)); },
       {yes},
       false,
       "",
       true,
       true},
      {"Close", false, item("Close1"), {cancel}, false, "ZZ", false, false},
      {"Find F7", false, key(Qt::Key_F7), {cancel}, false, "ZZ", false, false},
      {"Find Next F3", false, key(Qt::Key_F3), {cancel}, false, "ZZ", false, false},
      {"Replace F6", false, key(Qt::Key_F6), {}, false, "ZZ", false, false},
      {"+FL", false, button(5), {}, false, "ZZ", false, false},
      {"-FL", false, button(6), {}, false, "ZZ", false, false},
      {"-FC", false, button(7), {}, false, "ZZ", false, false},
      {"+FC", false, button(8), {}, false, "ZZ", false, false},
      {"-Col", false, button(11), {}, false, "ZZ", false, false},
      {"+Col", false, button(12), {}, false, "ZZ", false, false},
      {"-Line", false, button(13), {}, false, "ZZ", false, false},
      {"+Line", false, button(14), {}, false, "ZZ", false, false},
      {"System Symbol",
       false,
       button(15),
       {},
       false,
       std::string("ZZ") + versat::CellLineBreak,
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = Write("t.txt", c.hmm4 ? Hmm4(kRows) : Hmm3(kRows));
    auto w = Start(path);
    auto settings =
        registry.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
    ASSERT_TRUE(settings && settings->WriteString("Open1", other.string()));
    emit w->PM2()->aboutToShow();
    TypeIntoCell(*w, 1, 1, "ZZ");
    if (HasFatalFailure()) return;
    ASSERT_EQ(w->doc().table.Cell(1, 1), "2");  // typed, not yet stored
    for (int answer : c.answers) dialogs.QueueAnswer(answer);
    if (c.file_dialog) dialogs.QueuePath(std::nullopt);

    c.give(*w);
    Settle();

    if (!c.cell.empty()) EXPECT_EQ(w->doc().table.Cell(1, 1), c.cell);
    EXPECT_EQ(w->SG1()->indexWidget(w->model()->index(1, 1)), nullptr);  // the editor closed
    const auto written = fixtures::ReadFile(path);
    if (c.saved)
      EXPECT_EQ(written, c.hmm4 ? Hmm4(kTyped) : Hmm3(kTyped));
    else
      EXPECT_EQ(written, c.hmm4 ? Hmm4(kRows) : Hmm3(kRows));
    bool asked = false;
    for (const auto& shown : dialogs.shown()) asked |= shown.text == versat::kUnsavedChangesMessage;
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(dialogs.unanswered(), 0u);
    // A typed text that was not written is an unsaved change, which Exit asks about.
    if (!c.cell.empty() && !c.saved) EXPECT_TRUE(w->doc().Modified);
  }
}

TEST_F(TypedTextTest, ARefusedTextKeepsItsEditorOpenAndStopsTheCommand) {
  struct Case {
    const char* name;
    Qt::Key key;
  };
  const Case cases[] = {{"Save", Qt::Key_F2}, {"Exit", Qt::Key_F12}, {"Find", Qt::Key_F7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = Write("t.txt", Hmm3(kRows));
    auto w = Start(path);
    // Held weakly: a text that ends its edit would take the editor with it.
    QPointer<QLineEdit> editor = TypeIntoCell(*w, 1, 1, "x");
    if (HasFatalFailure() || !editor) return;
    QApplication::clipboard()->setText("\ty");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(editor->text(), "x\ty");
    // The message takes the keyboard's focus away from the editor, as a real box does.
    QWidget elsewhere;
    dialogs.DuringNextQuestion([&] {
      elsewhere.show();
      elsewhere.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
      QApplication::processEvents();
    });

    QTest::keyClick(editor, c.key);
    Settle();

    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{versat::kTabRefusedMessage});
    EXPECT_TRUE(w->isVisible());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(w->SG1()->indexWidget(w->model()->index(1, 1)), editor);
    EXPECT_EQ(editor->text(), "x\ty");
    EXPECT_EQ(w->doc().table.Cell(1, 1), "2");
    EXPECT_EQ(fixtures::ReadFile(path), Hmm3(kRows));
    EXPECT_FALSE(w->doc().Modified);
    // The user mends the text and the next command goes on with it.
    elsewhere.hide();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_X);
    ASSERT_EQ(editor->text(), "x");
    dialogs.Clear();
    QTest::keyClick(editor, Qt::Key_F2);
    Settle();
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(w->doc().table.Cell(1, 1), "x");
    EXPECT_EQ(fixtures::ReadFile(path), Hmm3({{"a", "b", "c"}, {"d", "x", "f"}, {"g", "h", "i"}}));
  }
}

}  // namespace
