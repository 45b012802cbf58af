/*
 * Builds the modeless replace dialog and runs ReplaceOne or ReplaceAll on the main window's table.
 * Both buttons first commit an open cell edit, then add the two texts to the combo histories, then
 * turn them into cell bytes, refusing unstorable text before any cell changes. The search starts
 * at the grid's current cell in the mode set by the case and whole-word boxes. With the prompt box
 * checked, the grid moves to each occurrence before the question is asked. Changed cells are
 * reported to the window through CellChanged. Return in either combo runs "Ok".
 */
#include "versat/replace_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/click_on_return.h"
#include "platform/dialogs.h"
#include "platform/show_step.h"
#include "versat/cell_bytes_rule.h"
#include "versat/cell_text.h"
#include "versat/replace_all.h"
#include "versat/versat_window.h"

namespace versat {

namespace {

// Puts the text between backquotes for the messages.
std::string Quoted(const QString& text) {
  return "`" + text.toStdString() + "`";
}

}  // namespace

TReplace::TReplace(TVersator& main, platform::Dialogs& dialogs)
    : QDialog(&main, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      main_(main),
      dialogs_(dialogs) {
  setObjectName("Replace");
  setWindowTitle(kReplaceCaption);
  setModal(false);

  auto combo = [this](const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(true);
    // The lists are the dialog's own history, kept by "Ok" and "Repalce All".
    box->setInsertPolicy(QComboBox::NoInsert);
    // Return in either text runs "Ok", never "Repalce All".
    connect(box->lineEdit(), &QLineEdit::returnPressed, this, &TReplace::Button1Click);
    return box;
  };
  CB1_ = combo("CB1");
  CB2_ = combo("CB2");
  auto check = [this](const char* name, const char* text, bool on) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
  };
  // These starting states hold only until the user changes them, because FormShow clears only the
  // two texts.
  Chb1_ = check("Chb1", "Case sensetive", false);
  ChB2_ = check("ChB2", "Promt on repalce", true);
  Chb3_ = check("Chb3", "Whole words only", false);
  auto button = [this](const char* name, const char* text, void (TReplace::*slot)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    platform::ClickOnReturn(b);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };

  auto* fields = new QGridLayout;
  auto* label1 = new QLabel("Text to find:", this);
  label1->setObjectName("Label1");
  auto* label2 = new QLabel("Replace with:", this);
  label2->setObjectName("Label2");
  fields->addWidget(label1, 0, 0);
  fields->addWidget(CB1_, 0, 1);
  fields->addWidget(label2, 1, 0);
  fields->addWidget(CB2_, 1, 1);
  auto* options = new QGroupBox("Options", this);
  auto* checks = new QVBoxLayout(options);
  checks->addWidget(Chb1_);
  checks->addWidget(ChB2_);
  checks->addWidget(Chb3_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(button("Button1", "Ok", &TReplace::Button1Click));
  buttons->addWidget(button("Button2", "Repalce All", &TReplace::Button2Click));
  buttons->addWidget(button("Button3", "Cancel", &TReplace::Button3Click));
  buttons->addStretch();
  auto* lower = new QHBoxLayout;
  lower->addWidget(options, 1);
  lower->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(lower);
  resize(304, 163);
  platform::SetShowStep(*this, [this] { FormShow(); });
}

void TReplace::FormShow() {
  CB1_->setEditText({});
  CB2_->setEditText({});
  CB1_->setFocus();
}

// WindowActivate also fires when the user comes back from the grid to this modeless dialog.
bool TReplace::event(QEvent* event) {
  // Coming back to the dialog puts the caret into the find text again.
  if (event->type() == QEvent::WindowActivate) CB1_->setFocus();
  return QDialog::event(event);
}

void TReplace::History() {
  for (QComboBox* box : {CB1_, CB2_}) {
    const QString text = box->currentText();
    bool present = false;
    // The comparison is exact and case sensitive, so "Name" and "name" each get their own entry.
    for (int i = 0; i < box->count() && !present; ++i) present = box->itemText(i) == text;
    if (!present) {
      box->addItem(text);
      box->setEditText(text);  // adding to an empty list would select the new entry's text
    }
  }
}

std::int32_t TReplace::Mode() const {
  return SearchModeFor(Chb1_->isChecked(), Chb3_->isChecked());
}

// Only the replacement is checked with RefusedCellBytes, because the find text is never written
// into a cell; whether a TAB may stay depends on the window's CellsMayHoldTab.
bool TReplace::CellTexts(std::string& find, std::string& with) {
  const auto f = DisplayToCell(CB1_->currentText().toStdString());
  const auto w = DisplayToCell(CB2_->currentText().toStdString());
  if (!f || !w) {
    dialogs_.MessageBox("The text holds a character that a table cell can't store.", "Message",
                        platform::Buttons::OK);
    return false;
  }
  if (const char* refused = RefusedCellBytes(*w, main_.CellsMayHoldTab())) {
    dialogs_.MessageBox(refused, kUnstorableTextCaption, platform::Buttons::OK);
    return false;
  }
  find = *f;
  with = *w;
  return true;
}

void TReplace::NotFound() {
  dialogs_.MessageBox("Sorry, but text " + Quoted(CB1_->currentText()) + " not found", "Message",
                      platform::Buttons::OK);
}

void TReplace::Button1Click() {
  // The search reads the table as the grid shows it, with a cell's typed text.
  if (!main_.CommitCellEdit()) return;
  // An empty find text closes the dialog without searching and without touching the histories.
  if (CB1_->currentText().isEmpty()) {
    close();
    return;
  }
  History();
  std::string find, with;
  if (!CellTexts(find, with)) return;
  // The replacement starts at the grid's current cell.
  const auto [col, row] = main_.CurrentCell();
  std::function<ReplaceAnswer(const Finder&)> ask;
  if (ChB2_->isChecked()) {
    // "Ok" asks with OK and Cancel only, so any answer but OK becomes Cancel and leaves the cell
    // unchanged.
    ask = [this](const Finder& hit) {
      main_.MoveToCell(hit.Col(), hit.Row);
      return dialogs_.MessageBox("Replace this accurrance of " + Quoted(CB1_->currentText()),
                                 "Confirm", platform::Buttons::OKCancel) == platform::idOk
                 ? ReplaceAnswer::Yes
                 : ReplaceAnswer::Cancel;
    };
  }
  const ReplaceAllResult result =
      ReplaceOne(main_.doc().table, col, row, find, with, Mode(), main_.LastFindText(), ask);
  // On a hit the grid moves to it and the window hears of the cell only when it was replaced; a
  // miss shows the message. The dialog closes in every case.
  if (result.last.found) {
    main_.MoveToCell(result.last.Col(), result.last.Row);
    if (result.replaced) main_.CellChanged(result.last.Col(), result.last.Row);
  } else {
    NotFound();
  }
  close();
}

void TReplace::Button2Click() {
  // The search reads the table as the grid shows it, with a cell's typed text.
  if (!main_.CommitCellEdit()) return;
  if (CB1_->currentText().isEmpty()) {
    close();
    return;
  }
  History();
  std::string find, with;
  if (!CellTexts(find, with)) return;
  const auto [col, row] = main_.CurrentCell();
  std::function<ReplaceAnswer(const Finder&)> ask;
  if (ChB2_->isChecked()) {
    ask = [this](const Finder& hit) {
      main_.MoveToCell(hit.Col(), hit.Row);
      // Closing the question box, or any answer that is neither Yes nor No, stops the run like
      // Cancel.
      switch (dialogs_.MessageBox("Replace this accurrance of " + Quoted(CB1_->currentText()),
                                  "Confirm", platform::Buttons::YesNoCancel)) {
        case platform::idYes:
          return ReplaceAnswer::Yes;
        case platform::idNo:
          return ReplaceAnswer::No;
        default:
          return ReplaceAnswer::Cancel;
      }
    };
  }
  const ReplaceAllResult result =
      ReplaceAll(main_.doc().table, col, row, find, with, Mode(), main_.LastFindText(), ask,
                 [this](const Finder& hit) { main_.CellChanged(hit.Col(), hit.Row); });
  if (result.last.found) main_.MoveToCell(result.last.Col(), result.last.Row);
  // A run that was not cancelled ends only when Search misses, so the message marks the end of the
  // table even after replacements.
  if (!result.cancelled) NotFound();
  close();
}

void TReplace::Button3Click() {
  close();
}

}  // namespace versat
