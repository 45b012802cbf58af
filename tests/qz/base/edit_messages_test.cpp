/*
 * Tests how a QLineEdit's context menu and its edit commands travel as messages through a
 * control's WindowProc. The menu request arrives as WM_CONTEXTMENU, and each chosen item comes
 * back as WM_CUT, WM_COPY, WM_PASTE or WM_CLEAR; refusing that message leaves the text alone. The
 * fixture wraps the control's procedure so that one message number can be swallowed, while every
 * other message is recorded after its base handling. Other tests send a handler's exception to the
 * installed exception handler, check that WM_CLEAR respects the selection and read-only state, and
 * check that a middle click pastes through WM_PASTE.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "qz/base/control.h"
#include "qz/base/messages.h"
#include "qz/edit_menu_support.h"
#include "qz/exception_handler.h"

namespace qz {
namespace {

// A line edit with a control in a shown window; every message the control hears is noted, with
// the result its base handling gave.
class QzEditMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(200, 60);
    edit_ = new QLineEdit("abc", window_.get());
    edit_->setGeometry(10, 10, 150, 24);
    control_ =
        std::make_unique<Control>(nullptr, edit_, WidgetOwnership::Attach, ClassNamesOf(edit_));
    TWndMethod next = control_->WindowProc;
    // A refused message returns before next, so it is neither handled nor recorded. Other messages
    // are pushed after next, so their Result is the one the base handling set.
    control_->WindowProc = [this, next](TMessage& m) {
      if (m.Msg == refused_) return;
      next(m);
      got_.push_back(m);
    };
    window_->show();
    // The window must be exposed so that the menu and the mouse clicks reach a shown widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    control_.reset();
    window_.reset();
  }

  // Returns the first recorded message with that number, or null. The pointer points into got_, so
  // a later push_back or clear invalidates it.
  const TMessage* Got(std::uint32_t msg) const {
    for (const TMessage& m : got_) {
      if (m.Msg == msg) return &m;
    }
    return nullptr;
  }
  std::string Text() const { return edit_->text().toStdString(); }

  std::unique_ptr<QWidget> window_;
  QLineEdit* edit_ = nullptr;
  std::unique_ptr<Control> control_;
  std::vector<TMessage> got_;
  // 0 refuses only a message numbered 0.
  std::uint32_t refused_ = 0;
};

TEST_F(QzEditMessages, TheContextMenuComesAsAMessageAndItsEditCommandsComeBackAsMessages) {
  // after is the text expected when the message passes, starting from "abc" all selected with
  // "77abc" on the clipboard: Cut leaves "", Copy keeps "abc", Paste replaces the selection with
  // "77abc", and Delete leaves "".
  const struct Case {
    const char* item;
    std::uint32_t msg;
    const char* after;
  } cases[] = {
      {"Cu&t", WM_CUT, ""},
      {"&Copy", WM_COPY, "abc"},
      {"&Paste", WM_PASTE, "77abc"},
      {"Delete", WM_CLEAR, ""},
  };
  for (const Case& k : cases) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(::testing::Message() << k.item << (refused ? " refused" : ""));
      edit_->setText("abc");
      edit_->selectAll();
      QApplication::clipboard()->setText("77abc");
      got_.clear();
      // If the text stays "abc" while k.msg is refused, the menu item acts only through its
      // message.
      refused_ = refused ? k.msg : 0;
      QMenu* menu = testing::OpenContextMenu(edit_, QPoint(5, 5));
      ASSERT_NE(menu, nullptr);
      const TMessage* request = Got(WM_CONTEXTMENU);
      ASSERT_NE(request, nullptr);
      // WParam carries the control's address, and LParam the global click point packed by
      // MakeLParam.
      EXPECT_EQ(request->WParam, reinterpret_cast<std::intptr_t>(control_.get()));
      const QPoint at = edit_->mapToGlobal(QPoint(5, 5));
      EXPECT_EQ(request->LParam, MakeLParam(at.x(), at.y()));
      ASSERT_TRUE(testing::ChooseEditMenuItem(menu, k.item));
      EXPECT_EQ(Text(), refused ? "abc" : k.after);
      if (!refused) EXPECT_NE(Got(k.msg), nullptr);
    }
  }
}

TEST_F(QzEditMessages, AnErrorOfAHandlerOfAMenuItemGoesToTheProgramsHandler) {
  std::vector<std::string> errors;
  ScopedExceptionHandler handler(
      [&errors](std::exception_ptr e) { errors.push_back(ExceptionText(e)); });
  const TWndMethod next = control_->WindowProc;
  // The throw comes before next, so the paste never runs. ChooseEditMenuItem must still return
  // normally, and the handler gets the exception's text.
  control_->WindowProc = [next](TMessage& m) {
    if (m.Msg == WM_PASTE) throw std::runtime_error("Nothing to paste here");
    next(m);
  };
  edit_->setText("abc");
  QApplication::clipboard()->setText("77");
  QMenu* menu = testing::OpenContextMenu(edit_, QPoint(5, 5));
  ASSERT_NE(menu, nullptr);
  EXPECT_NO_THROW(EXPECT_TRUE(testing::ChooseEditMenuItem(menu, "&Paste")));
  EXPECT_EQ(errors, std::vector<std::string>{"Nothing to paste here"});
  EXPECT_EQ(Text(), "abc");
}

// Three steps: a bare cursor at 1 removes nothing, a selection in a read-only field stays, and
// once the field is writable setSelection(1, 2) removes "bc", leaving "ad".
TEST_F(QzEditMessages, ClearDeletesOnlyTheSelectionOfAnEditableField) {
  edit_->setText("abcd");
  edit_->setCursorPosition(1);
  control_->Perform(WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(), "abcd");
  edit_->setSelection(1, 2);
  edit_->setReadOnly(true);
  control_->Perform(WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(), "abcd");
  edit_->setReadOnly(false);
  control_->Perform(WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(), "ad");
}

// X11 pastes its selection where the middle button comes up; that paste is the field's
// WM_PASTE, and the button's own message no longer carries it. Where the platform has no
// selection (offscreen), Qt pastes nothing and only the route can be seen.
TEST_F(QzEditMessages, AMiddleClickPastesTheSelectionThroughWmPaste) {
  QClipboard* clipboard = QApplication::clipboard();
  const bool selection = clipboard->supportsSelection();
  if (selection) clipboard->setText("77", QClipboard::Selection);
  edit_->setText("abc");
  // The refused pass runs first, so "abc" is checked before any paste could change it; the passed
  // pass then puts "77" in front, giving "77abc".
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "passed");
    got_.clear();
    refused_ = refused ? WM_PASTE : 0;
    QTest::mouseClick(edit_, Qt::MiddleButton, {}, QPoint(2, 5));
    const TMessage* up = Got(WM_MBUTTONUP);
    ASSERT_NE(up, nullptr);
    // Result 0 on the button-up shows that its base handling no longer ran Qt's release handling;
    // that now happens inside WM_PASTE.
    EXPECT_EQ(up->Result, 0);
    const TMessage* paste = Got(WM_PASTE);
    if (refused) {
      EXPECT_EQ(paste, nullptr);
      EXPECT_EQ(Text(), "abc");
      continue;
    }
    ASSERT_NE(paste, nullptr);
    // The recorded WM_PASTE carries a non-null event pointer; it is only compared with null here,
    // after the event is gone.
    EXPECT_NE(paste->Event, nullptr);
    // Qt's own handling of the release ran inside the paste message.
    EXPECT_EQ(paste->Result, 1);
    if (selection) EXPECT_EQ(Text(), "77abc");
  }
}

}  // namespace
}  // namespace qz
