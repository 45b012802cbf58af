/*
 * Builds the preferences dialog: a General tab with the open path, the default save format, the
 * column and row sizing options, the text-file link and two font buttons, with OK and Cancel below
 * the tab. Each showing runs FormShow, which refills every widget from the main window's current
 * settings and applies the stored font to the grid. OK copies the widgets into a copy of those
 * settings, writes them through the registry and then updates the shell verb; the dialog closes
 * and tells the window only when both succeed. The font and colour buttons write their choice to
 * the store at once, apart from OK, and then make the window reload its settings and repaint the
 * grid font.
 */
#include "versat/preference_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/click_on_return.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/show_step.h"
#include "versat/color_value.h"
#include "versat/shell_verb.h"
#include "versat/versat_window.h"

namespace versat {

// The flags give a title bar without the default window buttons, so OK and Cancel are the ways to
// close it. program_path_ starts as the running executable and is what OK hands to
// UpdateShellVerb.
TPreference::TPreference(TVersator& main, platform::Dialogs& dialogs, platform::Registry& registry)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(main),
      dialogs_(dialogs),
      registry_(registry),
      program_path_(QCoreApplication::applicationFilePath().toStdString()) {
  setObjectName("Preference");
  setWindowTitle(kPreferenceCaption);
  setModal(false);

  auto* pages = new QTabWidget(this);
  auto* general = new QWidget;
  pages->addTab(general, "General");

  auto* label1 = new QLabel("Default path for open documents:", general);
  label1->setObjectName("Label1");
  Edit1_ = new QLineEdit(general);
  Edit1_->setObjectName("Edit1");
  auto* browse = new QToolButton(general);
  browse->setObjectName("BitBtn1");
  browse->setToolTip("Browse");
  browse->setText("...");
  platform::ClickOnReturn(browse);
  connect(browse, &QToolButton::clicked, this, &TPreference::BitBtn1Click);
  auto* path_row = new QHBoxLayout;
  path_row->addWidget(Edit1_, 1);
  path_row->addWidget(browse);

  auto* rg1 = new QGroupBox("Defualt save documents As:", general);
  rg1->setObjectName("RG1");
  auto* rg1_layout = new QVBoxLayout(rg1);
  // The radio index is the SaveAs setting value itself: 0 as opened, 1 HMMIII, 2 HMMIV.
  const char* items[3] = {"As was be open", "Heroes of Might And Magic III",
                          "Heroes of Might And Magic IV"};
  for (int i = 0; i < 3; ++i) {
    RG1_[i] = new QRadioButton(items[i], rg1);
    RG1_[i]->setObjectName(QString("RG1Item%1").arg(i));
    rg1_layout->addWidget(RG1_[i]);
  }

  // Stores box `number` at CB_[number - 1], so CB1 (the link box) is CB_[0] and CB2 to CB5, the
  // sizing options, are CB_[1] to CB_[4].
  auto check = [&](int number, const char* text, QWidget* parent) {
    CB_[number - 1] = new QCheckBox(text, parent);
    CB_[number - 1]->setObjectName(QString("CB%1").arg(number));
    return CB_[number - 1];
  };
  auto* fonts = new QPushButton("Fonts setings", general);
  fonts->setObjectName("Button1");
  // Return in the text fields must not open the font dialog as the dialog's default button.
  fonts->setAutoDefault(false);
  platform::ClickOnReturn(fonts);
  connect(fonts, &QPushButton::clicked, this, &TPreference::Button1Click);
  // The font dialog offers no colour: the colour has a button of its own beside it.
  Button2_ = new QPushButton("Font color", general);
  Button2_->setObjectName("Button2");
  Button2_->setAutoDefault(false);
  platform::ClickOnReturn(Button2_);
  connect(Button2_, &QPushButton::clicked, this, &TPreference::Button2Click);
  auto* link_row = new QHBoxLayout;
  link_row->addWidget(check(1, "Link Txt files with HoMMVersator.", general), 1);
  link_row->addWidget(fonts);
  link_row->addWidget(Button2_);

  auto* sizes = new QGroupBox("Col and Row parametrs:", general);
  auto* sizes_layout = new QVBoxLayout(sizes);
  auto* label2 = new QLabel("Default col width:", sizes);
  label2->setObjectName("Label2");
  Edit2_ = new QSpinBox(sizes);
  Edit2_->setObjectName("Edit2");
  // A stored width outside 10 to 10000 is clamped by the spin box in FormShow, and OK then writes
  // the clamped value.
  Edit2_->setRange(10, 10000);
  auto* width_row = new QHBoxLayout;
  width_row->addWidget(label2);
  width_row->addWidget(Edit2_);
  sizes_layout->addLayout(width_row);
  sizes_layout->addWidget(check(2, "Cols auto resize.", sizes));
  sizes_layout->addWidget(check(3, "Rows auto resize.", sizes));
  sizes_layout->addWidget(check(4, "Fixed Cols auto detection", sizes));
  sizes_layout->addWidget(check(5, "Fixed Rows auto detection", sizes));

  auto* page = new QVBoxLayout(general);
  page->addWidget(label1);
  page->addLayout(path_row);
  auto* middle = new QHBoxLayout;
  middle->addWidget(rg1);
  middle->addWidget(sizes);
  page->addLayout(middle);
  page->addLayout(link_row);

  // These buttons belong to the dialog itself, below the tab, not to the General page.
  auto flat = [this](const char* name, const char* text, void (TPreference::*slot)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    platform::ClickOnReturn(b);
    connect(b, &QToolButton::clicked, this, slot);
    return b;
  };
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(flat("SpeedButton1", "OK", &TPreference::SpeedButton1Click));
  buttons->addWidget(flat("SpeedButton2", "Cancel", &TPreference::SpeedButton2Click));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addLayout(buttons);
  resize(393, 266);
  platform::SetShowStep(*this, [this] { FormShow(); });
}

// No item is checked before the first FormShow; 0 ("as opened") is returned then.
int TPreference::RG1Index() const {
  for (int i = 0; i < 3; ++i)
    if (RG1_[i]->isChecked()) return i;
  return 0;
}

// Every field is reloaded here, so choices left by a cancelled showing are gone the next time. A
// SaveAs outside 0 to 2 checks item 0.
void TPreference::FormShow() {
  const Settings& s = main_.CurrentSettings();
  Edit1_->setText(QString::fromStdString(s.OpenPath));
  RG1_[s.SaveAs >= 0 && s.SaveAs <= 2 ? s.SaveAs : 0]->setChecked(true);
  Edit2_->setValue(s.WidthColDefault);
  CB_[1]->setChecked(s.ColAutoResize);
  CB_[2]->setChecked(s.RowAutoResize);
  CB_[3]->setChecked(s.FixedColAutoDetect);
  CB_[4]->setChecked(s.FixedRowAutoDetect);
  CB_[0]->setChecked(s.LinkTxtFiles);
  FD1_font_ = main_.GridFontFor(s.FontName, s.FontSize);
  FD1_color_ = s.FontColor;
  ShowColor();
  main_.ApplyGridFont(FD1_font_, FD1_color_);
}

void TPreference::ShowColor() {
  QPixmap swatch(16, 16);
  swatch.fill(ColorFromValue(FD1_color_));
  Button2_->setIcon(QIcon(swatch));
}

// Starting from the current settings keeps the fields this dialog does not edit, such as the font
// name, size and colour, at their stored values. The preferences are written before the shell
// verb, so when only the verb fails the preferences are already stored while the dialog stays
// open.
void TPreference::SpeedButton1Click() {
  Settings chosen = main_.CurrentSettings();
  chosen.OpenPath = Edit1_->text().toStdString();
  chosen.SaveAs = RG1Index();
  chosen.WidthColDefault = Edit2_->value();
  chosen.LinkTxtFiles = CB_[0]->isChecked();
  chosen.ColAutoResize = CB_[1]->isChecked();
  chosen.RowAutoResize = CB_[2]->isChecked();
  chosen.FixedColAutoDetect = CB_[3]->isChecked();
  chosen.FixedRowAutoDetect = CB_[4]->isChecked();
  std::string error = WritePreferences(registry_, chosen);
  if (error.empty())
    error = UpdateShellVerb(UserApplicationsFolder(), chosen.LinkTxtFiles, program_path_);
  if (!error.empty()) {
    // The dialog stays open with the user's choices, so nothing of them is lost.
    dialogs_.ShowMessage(error);
    return;
  }
  // The dialog closes before the window is told, which happens only after both writes succeeded.
  close();
  main_.PreferencesConfirmed();
}

void TPreference::SpeedButton2Click() {
  close();
}

// The Qt font dialog runs inside dialogs_.ShowForm, whose result is idOk or idCancel; the picked
// font comes out through `chosen`, captured by reference.
void TPreference::Button1Click() {
  QFont chosen = FD1_font_;
  const int answer = dialogs_.ShowForm("Font", "Font", [this, &chosen] {
    QFontDialog dialog(FD1_font_, this);
    if (dialog.exec() != QDialog::Accepted) return static_cast<int>(platform::idCancel);
    chosen = dialog.selectedFont();
    return static_cast<int>(platform::idOk);
  });
  if (answer != platform::idOk) return;
  // A font with no positive whole point size falls back to its fractional size, rounded by lround;
  // 10.5 would give 11.
  const int size = chosen.pointSize() > 0 ? chosen.pointSize()
                                          : static_cast<int>(std::lround(chosen.pointSizeF()));
  // The colour in work is written with the font, so this write keeps the colour chosen earlier.
  const std::string error =
      WriteFontSettings(registry_, chosen.family().toStdString(), size, FD1_color_);
  if (!error.empty()) {
    dialogs_.ShowMessage(error);
    return;
  }
  // FD1_font_ changes only after the write succeeded, so a failed write leaves the dialog's font
  // as it was.
  FD1_font_ = chosen;
  // The window's settings, and the next showing of this dialog, follow the store even when
  // the dialog is then cancelled.
  main_.RefreshSettings();
  main_.ApplyGridFont(FD1_font_, FD1_color_);
}

// The colour dialog is Qt's own, not the native one; an invalid colour counts like a cancel.
void TPreference::Button2Click() {
  QColor chosen = ColorFromValue(FD1_color_);
  const int answer = dialogs_.ShowForm("Font color", "Font color", [this, &chosen] {
    QColorDialog dialog(chosen, this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return static_cast<int>(platform::idCancel);
    chosen = dialog.selectedColor();
    return static_cast<int>(platform::idOk);
  });
  if (answer != platform::idOk || !chosen.isValid()) return;
  // Stored at once, as the font choice is, and kept by the next font choice.
  const std::int32_t color = ValueFromColor(chosen);
  const std::string error = WriteFontColor(registry_, color);
  if (!error.empty()) {
    dialogs_.ShowMessage(error);
    return;
  }
  // As with the font, the colour in work changes only after the store took it, and the swatch on
  // the button is redrawn from it.
  FD1_color_ = color;
  ShowColor();
  main_.RefreshSettings();
  main_.ApplyGridFont(FD1_font_, FD1_color_);
}

// A cancelled folder choice leaves the field as it is; a chosen one gets a trailing slash. Either
// way the path is stored only when OK is pressed.
void TPreference::BitBtn1Click() {
  const auto folder = dialogs_.SelectFolder(kBrowseCaption, {});
  if (folder)
    Edit1_->setText(QString::fromStdString(platform::WithTrailingSlash(folder->string())));
}

}  // namespace versat
