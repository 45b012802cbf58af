/*
 * A modal help window that shows an English or a Russian help text from the program's folder, with
 * an OK button and an RU toggle. The constructor builds the widgets and their controls.
 * ShowHelpText then picks the language from which files exist and the caller's help_in_russian_
 * flag, and writes the choice back to it, and LoadText reads and decodes the file. Minimising this
 * window also minimises every other visible top-level window, remembered in minimized_with_ and
 * watched through an event filter, so restoring any of them brings the whole program back.
 */
#include "cartivo/help/help_form.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "platform/click_on_return.h"
#include "platform/window_class.h"
#include "qz/base/control.h"
#include "qz/exception_handler.h"
#include "qz/flat_style/flat_style.h"
#include "qz/speed_button/qz_speed_button.h"

namespace cartivo {

namespace {

constexpr int kPanelWidth = 96;
constexpr int kPanelHeight = 25;
// Help texts are a few kilobytes; anything far larger is not one.
constexpr std::uint64_t kTextLimit = 16u << 20;

std::string FileOpenError(const std::string& path, int error) {
  return "Cannot open file \"" + path + "\". " + std::strerror(error);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The text as the window shows it: Windows-1251 decoded, line ends without their CR.
QString DecodeText(const common::Bytes& bytes) {
  std::string raw(bytes.begin(), bytes.end());
  std::string text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Only a CR directly before an LF is dropped, so "a\r\nb" becomes "a\nb" while a lone CR stays
    // in the text.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text += raw[i];
  }
  return QString::fromStdString(common::Cp1251ToUtf8(text));
}

}  // namespace

void THelpForm::FreeControls::operator()(qz::Control* c) const {
  qz::Component::Free(c);
}

THelpForm::THelpForm(QWidget* main_window, const HelpFormDesign& design, std::string folder,
                     bool& help_in_russian)
    : QWidget(main_window, Qt::Window),
      design_(design),
      folder_(std::move(folder)),
      help_in_russian_(help_in_russian) {
  setObjectName(design.form_name);
  setWindowTitle(design.caption);
  platform::SetWindowClassName(*this, design.window_class_name);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  resize(design.client_size);
  // The window is centred on the main window's screen, or on the primary screen when there is no
  // main window.
  if (const QScreen* screen = main_window ? main_window->screen() : QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  // The form is attached: Qt frees this widget, the controls free the widgets on it.
  form_control_.reset(new qz::Control(nullptr, this, qz::WidgetOwnership::Attach,
                                      {design.class_name, "TForm", "TCustomForm"}));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("Memo1");
  memo_->setReadOnly(true);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The desktop's two-pixel sunken edge, where the flat style draws its frame.
  memo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  memo_->setLineWidth(2);
  QFont font("MS Sans Serif");
  font.setPixelSize(13);
  memo_->setFont(font);
  new qz::Control(form_control_.get(), memo_, qz::WidgetOwnership::Own, qz::ClassNamesOf(memo_));

  panel_ = new QWidget(this);
  panel_->setObjectName("Panel1");
  panel_->resize(kPanelWidth, kPanelHeight);
  ok_ = new QPushButton("OK", panel_);
  ok_->setObjectName("Button1");
  // The panel is split in two: OK takes x 0 to 48 and RU takes x 48 to 96 of the 96-pixel panel.
  ok_->setGeometry(0, 0, kPanelWidth / 2, kPanelHeight);
  platform::ClickOnReturn(ok_);
  connect(ok_, &QPushButton::clicked, this, [this] { Button1Click(); });
  ru_ = new qz::TQzSpeedButton(form_control_.get(), panel_);
  ru_->Widget()->setObjectName("QzSpeedButton1");
  ru_->SetBounds(kPanelWidth / 2, 0, kPanelWidth / 2, kPanelHeight);
  ru_->SetCaption("RU");
  ru_->SetStyle(qz::TQzSpeedButtonStyle::QzsbStandard);
  ru_->SetGroupIndex(1);
  // A click toggles the button's down state, which QzSpeedButton1Click reads as the chosen
  // language.
  ru_->SetAllowAllUp(true);
  ru_->OnClick = [this](qz::Component*) { QzSpeedButton1Click(); };

  flat_style_ = new qz::TQzFlatStyle(form_control_.get());
  flat_style_->SetExcepting({"TQzSpinEdit", "TCustomComboBoxEx", "TShellComboBox"});
  flat_style_->SetTargets({"TCustomEdit", "TCustomCombo", "TCustomListBox", "TCustomTreeView",
                           "TCustomListView", "TDateTimePicker", "TDirectoryOutline"});
  flat_style_->FrameHotTrack().SetEnabled(false);
  flat_style_->SetControl(form_control_.get());

  if (!ShowHelpText()) {
    // The English file's name is reported even though neither file was found.
    throw std::runtime_error(FileOpenError(folder_ + kHelpFileName, ENOENT));
  }
  // The main window has its own taskbar entry: a restore from there must bring this window
  // back as well, or the program waits for a modal window the user cannot see.
  if (main_window) main_window->installEventFilter(this);
}

THelpForm::~THelpForm() {
  if (QWidget* main = parentWidget()) main->removeEventFilter(this);
  for (const QPointer<QWidget>& w : minimized_with_) {
    if (w) w->removeEventFilter(this);
  }
  form_control_.reset();
}

bool THelpForm::ShowHelpText() {
  const bool english = Exists(folder_ + kHelpFileName);
  const bool russian = Exists(folder_ + kHelpFileNameRussian);
  if (!english && !russian) return false;
  // A missing preferred file falls back to the other language, and the caller's flag records the
  // fallback. For example, with the flag true and only the English file present, the flag becomes
  // false.
  if (help_in_russian_ && !russian) {
    help_in_russian_ = false;
  } else if (!help_in_russian_ && !english) {
    help_in_russian_ = true;
  }
  ru_->SetDown(help_in_russian_);
  // With only one file there is nothing to switch to, so RU stays disabled.
  if (!(english && russian)) ru_->SetEnabled(false);
  if (help_in_russian_) {
    LoadText(kHelpFileNameRussian, kRussianCharset);
  } else {
    LoadText(kHelpFileName, kDefaultCharset);
  }
  return true;
}

void THelpForm::LoadText(const std::string& name, int charset) {
  const std::string path = folder_ + name;
  // errno is cleared first, so a failure that sets no error reports EIO instead of a stale code.
  errno = 0;
  const auto bytes = common::ReadWholeFile(path, kTextLimit);
  if (!bytes) throw std::runtime_error(FileOpenError(path, errno ? errno : EIO));
  memo_->setPlainText(DecodeText(*bytes));
  memo_charset_ = charset;
}

void THelpForm::Button1Click() {
  close();
}

void THelpForm::QzSpeedButton1Click() {
  try {
    // The button's new state becomes the language; ShowHelpText may still switch it if that file
    // has gone.
    help_in_russian_ = ru_->Down();
    if (!ShowHelpText()) {
      // Both files went while the window was open.
      help_in_russian_ = !ru_->Down();
      ru_->SetDown(help_in_russian_);
      ru_->SetEnabled(false);
    }
  } catch (...) {
    // Errors from reading the file go to the handler rather than out of the Qt slot.
    qz::HandleException(std::current_exception());
  }
}

bool THelpForm::SysCommand(int command) {
  // Only minimise is handled here. Returning false for anything else, such as SC_RESTORE, leaves
  // the restore to the caller.
  if (command != SC_MINIMIZE) return false;
  MinimizeApplication();
  return true;
}

void THelpForm::MinimizeApplication() {
  minimized_with_.clear();
  WithoutCommands([this] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Hidden and already minimised windows are skipped, so a restore brings back only what this
      // minimise hid.
      if (w == this || !w->isVisible() || w->isMinimized()) continue;
      w->showMinimized();
      minimized_with_.emplace_back(w);
      // The filter lets a restore of this window, made from the taskbar, bring the whole group
      // back.
      w->installEventFilter(this);
    }
  });
}

void THelpForm::RestoreApplication() {
  WithoutCommands([this] {
    for (const QPointer<QWidget>& w : minimized_with_) {
      if (w && w->isMinimized()) w->showNormal();
    }
    // Last, so that the window manager stacks it above the ones just brought back.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isVisible()) {
      raise();
      activateWindow();
    }
  });
  minimized_with_.clear();
}

void THelpForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // State changes made while applying_ is set are ignored, so the program's own minimising and
  // restoring do not start the cycle again.
  if (event->type() != QEvent::WindowStateChange || applying_) return;
  const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
  const bool is = windowState() & Qt::WindowMinimized;
  if (is && !was) {
    SysCommand(SC_MINIMIZE);
  } else if (was && !is && !SysCommand(SC_RESTORE)) {
    // Restoring the window brings the program back as a whole.
    RestoreApplication();
  }
}

bool THelpForm::eventFilter(QObject* watched, QEvent* event) {
  // Only the window system's own restores: the program's changes of state (the tray's
  // included) take their own course.
  if (event->type() != QEvent::WindowStateChange || !event->spontaneous() || applying_) {
    return QWidget::eventFilter(watched, event);
  }
  // A window counts as ours when it is the main window or one this form minimised. A spontaneous
  // change of any of them from minimised to normal restores all of them.
  auto* window = qobject_cast<QWidget*>(watched);
  const bool ours = window && (window == parentWidget() ||
                               std::find(minimized_with_.begin(), minimized_with_.end(), window) !=
                                   minimized_with_.end());
  const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
  if (ours && was && !window->isMinimized() && !SysCommand(SC_RESTORE)) RestoreApplication();
  return QWidget::eventFilter(watched, event);
}

void THelpForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The text grows with the window; the buttons keep to the bottom, centred where they were.
  const QSize d = design_.client_size;
  const int w = width(), h = height();
  // The memo keeps its design left and top, and the same right and bottom margins it had in the
  // design size.
  memo_->setGeometry(design_.memo.left(), design_.memo.top(),
                     w - (d.width() - design_.memo.width()),
                     h - (d.height() - design_.memo.height()));
  // The panel's design centre is scaled with the width. For example, with a design width of 400
  // and panel x 152, the centre is 200; at w 600 it becomes 300 and the panel moves to x 252.
  const int centre = (design_.panel.x() + kPanelWidth / 2) * w / d.width();
  // The panel keeps its design distance from the bottom edge.
  panel_->move(centre - kPanelWidth / 2, h - (d.height() - design_.panel.y()));
}

}  // namespace cartivo
