/*
 * Builds the non-modal preferences dialog from one table of rows, each tying a line edit to a
 * string member of Settings through fields_. FormShow copies the settings into the edits. OK
 * copies every edit back and then calls show_open_item. Cancel, or activation moving to another
 * window of this program, closes without writing. browsing_ is raised around each chooser and
 * message this dialog opens, so their own activation does not count as leaving.
 */
#include "vaultic/preferences_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "platform/click_on_return.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/show_step.h"

namespace vaultic {
namespace {

// After "Programs" (the files the user may run, whatever their names).
constexpr const char* kProgramFilter = "All files|*";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TForm2::TForm2(Settings& SetIn, platform::Dialogs& dialogs, PreferencesHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      SetIn_(SetIn),
      dialogs_(dialogs),
      hooks_(std::move(hooks)) {
  setObjectName("Form2");
  setWindowTitle("Preferences");
  setModal(false);

  auto* pages = new QTabWidget(this);
  pages->setObjectName("PageControl1");
  struct Row {
    const char* page;
    const char* label;
    const char* edit;
    const char* browse;  // nullptr: typed, not browsed
    // The setting this row edits, kept with its edit in fields_ for FormShow and
    // SpeedButton1Click.
    std::string Settings::*setting;
    void (TForm2::*click)();
  };
  // Rows of one page must be adjacent: a new tab starts whenever the page name differs from the
  // row before, so this order gives TabSheet1 to TabSheet4 as HMMIV Links, HMMIII Links, General
  // and File Filters.
  const Row rows[] = {
      {"HMMIV Links", "Path for HMMIV DefEditor:", "Edit1", "BitBtn1", &Settings::HMMIVDefEditPath,
       &TForm2::BitBtn1Click},
      {"HMMIV Links", "HMMIV path:", "Edit6", "BitBtn6", &Settings::HMMIVPath,
       &TForm2::BitBtn6Click},
      {"HMMIII Links", "Path for HMMIII DefEditor:", "Edit8", "BitBtn8",
       &Settings::HMMIIIDefEditPath, &TForm2::BitBtn8Click},
      {"HMMIII Links", "HMMIII path:", "Edit7", "BitBtn7", &Settings::HMMIIIPath,
       &TForm2::BitBtn7Click},
      {"General", "Path for TextEdiitor:", "Edit2", "BitBtn2", &Settings::VersatPath,
       &TForm2::BitBtn2Click},
      {"General", "Path for GarphEditor(Pbrush, ACDSee, etc.):", "Edit3", "BitBtn3",
       &Settings::GraphEditPath, &TForm2::BitBtn3Click},
      {"General", "Path for MusicPlayer(WinAmp, MPlayer, etc.):", "Edit4", "BitBtn4",
       &Settings::MusicPlayPath, &TForm2::BitBtn4Click},
      {"General", "Extract path:", "Edit13", "BitBtn9", &Settings::ExtractPath,
       &TForm2::BitBtn9Click},
      {"File Filters", "H4R", "Edit9", nullptr, &Settings::H4rMask, nullptr},
      {"File Filters", "LOD", "Edit10", nullptr, &Settings::LodMask, nullptr},
      {"File Filters", "VID", "Edit11", nullptr, &Settings::VidMask, nullptr},
      {"File Filters", "SND", "Edit12", nullptr, &Settings::SndMask, nullptr},
  };
  QGridLayout* grid = nullptr;
  QString page_name;
  int line = 0;
  for (const Row& r : rows) {
    if (page_name != r.page) {
      page_name = r.page;
      auto* page = new QWidget(pages);
      page->setObjectName(QString("TabSheet%1").arg(pages->count() + 1));
      grid = new QGridLayout(page);
      pages->addTab(page, page_name);
      line = 0;
    }
    auto* label = new QLabel(r.label);
    auto* edit = new QLineEdit;
    edit->setObjectName(r.edit);
    // Browsed paths are read-only and change only through their chooser; the four filter masks are
    // typed.
    edit->setReadOnly(r.browse != nullptr);
    fields_.push_back({edit, r.setting});
    // Each row takes two grid lines: the label across both columns, then the edit in column 0 with
    // the browse button in column 1.
    grid->addWidget(label, line++, 0, 1, 2);
    grid->addWidget(edit, line, 0);
    if (r.browse) {
      auto* browse = new QToolButton;
      browse->setObjectName(r.browse);
      browse->setText("...");
      platform::ClickOnReturn(browse);
      connect(browse, &QToolButton::clicked, this, [this, click = r.click] { (this->*click)(); });
      grid->addWidget(browse, line, 1);
    }
    ++line;
    // The restore button gets its own line after the Extract path row, on the General page.
    if (r.setting == &Settings::ExtractPath) {
      auto* restore = new QPushButton("Restore default settings");
      restore->setObjectName("Button1");
      // It rewrites the store at once: only a click runs it. A dialog's push buttons take
      // Return and Enter by default, and a focused one takes Space.
      restore->setAutoDefault(false);
      restore->setDefault(false);
      restore->setFocusPolicy(Qt::NoFocus);
      connect(restore, &QPushButton::clicked, this, &TForm2::Button1Click);
      grid->addWidget(restore, line++, 0, 1, 2);
    }
  }
  for (int i = 0; i < pages->count(); ++i) {
    // line still holds the last page's count, 8 for the four filter rows, so row 9 stretches on
    // every page. General's lines run 0 to 8 with the restore button on 8, and the other pages use
    // fewer, so the stretch sits below all content and keeps it at the top.
    static_cast<QGridLayout*>(pages->widget(i)->layout())->setRowStretch(line + 1, 1);
  }
  pages->setCurrentIndex(0);

  auto* ok = new QToolButton;
  ok->setObjectName("SpeedButton1");
  ok->setText("OK");
  ok->setAutoRaise(true);
  platform::ClickOnReturn(ok);
  connect(ok, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
  auto* cancel = new QToolButton;
  cancel->setObjectName("SpeedButton2");
  cancel->setText("Cancel");
  cancel->setAutoRaise(true);
  platform::ClickOnReturn(cancel);
  connect(cancel, &QToolButton::clicked, this, &TForm2::SpeedButton2Click);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addLayout(buttons);
  resize(330, 224);
  platform::SetShowStep(*this, [this] { FormShow(); });
}

// findChild searches all descendants, which reaches the edits inside the tab pages.
QLineEdit* TForm2::Edit(const char* name) const {
  return findChild<QLineEdit*>(name);
}

void TForm2::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Only an activation change that leaves this dialog inactive counts, and not while browsing_
  // marks a chooser or message of its own as open.
  if (event->type() != QEvent::ActivationChange || isActiveWindow() || browsing_) return;
  // Only a window of this program taking over closes the dialog, not a switch to another
  // program (nothing of ours is active then).
  const QWidget* now = QApplication::activeWindow();
  // Leaving this way discards the edits, as Cancel does.
  if (isVisible() && now && now != this) FormDeactivate();
}

void TForm2::FormShow() {
  // Overwrites whatever was typed and not yet confirmed with OK.
  for (const Field& f : fields_) f.edit->setText(Q(SetIn_.*f.setting));
}

void TForm2::SpeedButton1Click() {
  // Nothing is checked: any text becomes the setting as it stands.
  for (const Field& f : fields_) SetIn_.*f.setting = f.edit->text().toStdString();
  // The hook runs after every setting is written, so it sees the new values.
  if (hooks_.show_open_item) hooks_.show_open_item();
  close();
}

void TForm2::SpeedButton2Click() {
  close();
}

void TForm2::FormDeactivate() {
  SpeedButton2Click();
}

void TForm2::ChooseProgram(QLineEdit* edit, const char* title) {
  platform::FileDialogOptions o;
  o.title = title;
  o.filter = kProgramFilter;
  o.programs = true;
  // The chooser is a window of this program; without the flag its activation would close the
  // dialog through changeEvent.
  browsing_ = true;
  const auto chosen = dialogs_.OpenFile(o);
  browsing_ = false;
  if (chosen) edit->setText(Q(chosen->string()));
}

void TForm2::ChooseGameFolder(QLineEdit* edit, const char* caption, const char* program,
                              const char* not_found) {
  browsing_ = true;
  const auto chosen = dialogs_.SelectFolder(caption, {});
  // A cancelled choice or an empty folder leaves the edit as it was.
  if (!chosen || chosen->empty()) {
    browsing_ = false;
    return;
  }
  const std::string folder = chosen->string();
  // The folder is taken only when it holds the game's program, found without regard to case, and
  // is stored with a trailing slash; otherwise the edit keeps its text and the user is told.
  if (!platform::FindFileNoCase(folder, program).empty()) {
    edit->setText(Q(platform::WithTrailingSlash(folder)));
  } else {
    dialogs_.MessageBox(not_found, "Not Found", platform::Buttons::OK);
  }
  // Cleared only after the message box as well, which is also a window of this program.
  browsing_ = false;
}

void TForm2::BitBtn1Click() {
  ChooseProgram(Edit("Edit1"), "Please select Path for HMMIV DefEditor");
}

void TForm2::BitBtn8Click() {
  ChooseProgram(Edit("Edit8"), "Please select path for Defviewer");
}

void TForm2::BitBtn2Click() {
  ChooseProgram(Edit("Edit2"), "Please select Path for Versator");
}

void TForm2::BitBtn3Click() {
  ChooseProgram(Edit("Edit3"), "Please select path for any Graphics programm");
}

void TForm2::BitBtn4Click() {
  ChooseProgram(Edit("Edit4"), "Please select path for any Music player programm");
}

void TForm2::BitBtn6Click() {
  ChooseGameFolder(Edit("Edit6"), "Please select path for HMMIV", "heroes4.exe",
                   "Sorry but HMMIV files not found on this folder");
}

void TForm2::BitBtn7Click() {
  ChooseGameFolder(Edit("Edit7"), "Please select path for HMMIII", "heroes3.exe",
                   "Sorry but HMMIII files(heroes3.exe) not found on this folder");
}

void TForm2::BitBtn9Click() {
  browsing_ = true;
  // Unlike the game folders, any folder is taken for extraction, with a trailing slash added.
  const auto chosen = dialogs_.SelectFolder("Please select default path for extract files", {});
  browsing_ = false;
  if (chosen && !chosen->empty())
    Edit("Edit13")->setText(Q(platform::WithTrailingSlash(chosen->string())));
}

void TForm2::Button1Click() {
  if (!hooks_.restore_defaults) return;
  if (const auto error = hooks_.restore_defaults()) {
    browsing_ = true;
    dialogs_.ShowMessage("Cannot write the settings: " + *error);
    browsing_ = false;
    return;
  }
  // On success the edits are reloaded from the settings the hook left, replacing anything typed
  // and not yet confirmed.
  FormShow();
}

}  // namespace vaultic
