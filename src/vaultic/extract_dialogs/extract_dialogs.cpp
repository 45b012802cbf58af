/*
 * Builds the modal extraction dialogs. TExtractDialog lays out the target folder, the naming
 * options, the totals and the gauge, and drives a run; TForm1 extracts the whole archive and
 * TExtrFolder one H4R folder. Each subclass fills the labels in its constructor and supplies
 * FormShow, which fills the totals and target when the dialog appears, and Run, which does the
 * work. Button1Click reads the naming choice, disables the controls, calls Run with a
 * gauge-painting progress callback, reports failures and closes the dialog.
 */
#include "vaultic/extract_dialogs/extract_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "common/cp1251.h"
#include "formats/agg/agg_palette_source.h"
#include "platform/click_on_return.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/show_step.h"
#include "vaultic/editing.h"
#include "vaultic/extract_report.h"

namespace vaultic {

TExtractDialog::TExtractDialog(formats::OpenArchive& archive, platform::Dialogs& dialogs,
                               std::string extract_path, std::string home, QWidget* parent)
    : QDialog(parent),
      archive_(archive),
      dialogs_(dialogs),
      extract_path_(std::move(extract_path)),
      home_(std::move(home)) {
  // These flags keep the title but show no close or minimise buttons in the title bar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(421, 252);
  auto place = [](QWidget* w, const char* name, int x, int y, int width, int height) {
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
  };
  Label1_ = new QLabel("Extract To:", this);
  place(Label1_, "Label1", 8, 6, 120, 16);
  Edit1_ = new QLineEdit(this);
  place(Edit1_, "Edit1", 8, 24, 372, 22);
  Edit1_->setReadOnly(true);
  QPalette grey = Edit1_->palette();
  grey.setColor(QPalette::Base, QColor(180, 180, 180));
  Edit1_->setPalette(grey);
  BitBtn1_ = new QToolButton(this);
  place(BitBtn1_, "BitBtn1", 386, 23, 27, 24);
  BitBtn1_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  // A tool button leaves Return to the dialog, which would begin the extraction.
  platform::ClickOnReturn(BitBtn1_);

  RG1_ = new QGroupBox("Options", this);
  place(RG1_, "RG1", 8, 54, 250, 66);
  FullName_ = new QRadioButton("Use FullName Engine", RG1_);
  place(FullName_, "RG1Item0", 10, 18, 230, 20);
  Catalogs_ = new QRadioButton("Use Catalogs Engine", RG1_);
  place(Catalogs_, "RG1Item1", 10, 40, 230, 20);
  FullName_->setChecked(true);
  auto* group = new QButtonGroup(this);
  group->addButton(FullName_, 0);
  group->addButton(Catalogs_, 1);
  CB1_ = new QCheckBox("Use simple name", this);
  place(CB1_, "CB1", 270, 96, 143, 20);
  // The checkbox starts disabled. RG1Click enables it only while "Catalogs" is chosen in an
  // enabled group.
  CB1_->setEnabled(false);

  auto* info = new QGroupBox("Info", this);
  place(info, "GroupBox1", 8, 124, 405, 66);
  Label2_ = new QLabel(info);
  place(Label2_, "Label2", 10, 20, 200, 18);
  Label3_ = new QLabel(info);
  place(Label3_, "Label3", 10, 40, 200, 18);
  Label4_ = new QLabel("0", info);
  place(Label4_, "Label4", 214, 20, 180, 18);
  Label5_ = new QLabel("0", info);
  place(Label5_, "Label5", 214, 40, 180, 18);

  Bar_ = new QProgressBar(this);
  place(Bar_, "Bar", 8, 196, 405, 16);
  Bar_->setRange(0, 100);
  Bar_->setValue(0);
  Button1_ = new QPushButton("Begin Extract", this);
  place(Button1_, "Button1", 238, 220, 90, 25);
  Button2_ = new QPushButton("Cancel", this);
  place(Button2_, "Button2", 334, 220, 79, 25);

  connect(BitBtn1_, &QToolButton::clicked, this, &TExtractDialog::BitBtn1Click);
  connect(group, &QButtonGroup::idClicked, this, [this] { RG1Click(); });
  // accept is called on failure too, so the dialog always ends after a run starts.
  connect(Button1_, &QPushButton::clicked, this, [this] {
    // Nothing the run throws crosses the event loop: it is shown, and the dialog closes as
    // after any run.
    try {
      Button1Click();
    } catch (const std::exception& e) {
      dialogs_.MessageBox(e.what(), kErrorCaption, platform::Buttons::OK);
      accept();
    }
  });
  connect(Button2_, &QPushButton::clicked, this, &QDialog::reject);
  // The totals and target are filled each time the dialog is shown, not at construction.
  platform::SetShowStep(*this, [this] { FormShow(); });
}

void TExtractDialog::ShowTarget() {
  // With no extraction folder set, the user's home folder is offered.
  std::string folder = extract_path_.empty() ? home_ : extract_path_;
  // A doubled separator at the end counts once; the root keeps its own.
  while (folder.size() > 1 && folder.back() == '/' && folder[folder.size() - 2] == '/')
    folder.pop_back();
  Edit1_->setText(QString::fromStdString(platform::WithTrailingSlash(folder)));
}

void TExtractDialog::ShowSum(const RecordSum& sum) {
  // The count is kept so the final report can measure failures against it.
  records_ = sum.count;
  Label4_->setText(QString::number(sum.count));
  Label5_->setText(QString::fromStdString(MegabytesText(sum.bytes)));
}

void TExtractDialog::BitBtn1Click() {
  const auto chosen = dialogs_.SelectFolder(kExtractBrowseCaption, Edit1_->text().toStdString());
  // A cancelled or empty choice leaves the previous target unchanged.
  if (!chosen || chosen->empty()) return;
  Edit1_->setText(QString::fromStdString(platform::WithTrailingSlash(chosen->string())));
}

void TExtractDialog::RG1Click() {
  CB1_->setEnabled(RG1_->isEnabled() && Catalogs_->isChecked());
}

H4rNaming TExtractDialog::Naming() const {
  // When the group is disabled, as TForm1 does for non-H4R archives, the result is FullName
  // whatever the buttons show.
  if (!RG1_->isEnabled() || !Catalogs_->isChecked()) return H4rNaming::FullName;
  return CB1_->isChecked() ? H4rNaming::CatalogsSimpleName : H4rNaming::Catalogs;
}

void TExtractDialog::Button1Click() {
  // Taken before the options are disabled for the run.
  const H4rNaming naming = Naming();
  // The controls stay disabled after the run, because the dialog closes right after it.
  for (QWidget* w : std::initializer_list<QWidget*>{Button1_, Button2_, BitBtn1_, RG1_, CB1_})
    w->setEnabled(false);
  Bar_->setValue(0);
  const formats::ExtractReport report =
      Run(std::filesystem::path(Edit1_->text().toStdString()), naming,
          [this](std::size_t done, std::size_t total) {
            // max(total, 1) keeps an empty run from dividing by zero; 3 done of 8 gives 37. An
            // unchanged percentage skips the repaint.
            const int p = static_cast<int>(done * 100 / std::max<std::size_t>(total, 1));
            if (p == Bar_->value()) return;
            Bar_->setValue(p);
            // Paint only: clicks and keys wait until the run has ended.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
          });
  // The bar is set full even when the callback never reached 100.
  Bar_->setValue(100);
  const std::string text = ExtractReportText(report, records_, "files");
  if (!text.empty()) dialogs_.MessageBox(text, kErrorCaption, platform::Buttons::OK);
  accept();
}

TForm1::TForm1(formats::OpenArchive& archive, platform::Dialogs& dialogs, std::string extract_path,
               std::string home, QWidget* parent)
    : TExtractDialog(archive, dialogs, std::move(extract_path), std::move(home), parent) {
  setObjectName("Form1");
  setWindowTitle("Extract All");
  Label2_->setText("Files count:");
  Label3_->setText("Summary file's size:");
  // FormCreate runs in the constructor, so the options are settled before the first show.
  FormCreate();
}

void TForm1::FormCreate() {
  // Only generation IV entries have dotted names to lay out in folders.
  RG1_->setEnabled(archive_.kind == formats::ArchiveKind::akH4R);
}

void TForm1::FormShow() {
  Bar_->setValue(0);
  ShowSum(SumOfAll(archive_));
  ShowTarget();
}

formats::ExtractReport TForm1::Run(const std::filesystem::path& target, H4rNaming naming,
                                   const formats::ExtractProgress& progress) {
  // The editor ships no palette of the AGG games: their pictures are reported, not guessed.
  return ExtractAll(archive_, target, naming, formats::AggPalettesFor(archive_), progress);
}

// There is no FormCreate here, so the naming options stay enabled for folder extraction.
TExtrFolder::TExtrFolder(formats::OpenArchive& archive, platform::Dialogs& dialogs,
                         std::string extract_path, std::string home, std::string folder_path,
                         std::string type_word, QWidget* parent)
    : TExtractDialog(archive, dialogs, std::move(extract_path), std::move(home), parent),
      ExtractFolderPath_(std::move(folder_path)),
      type_word_(std::move(type_word)) {
  setObjectName("ExtrFolder");
  setWindowTitle("Extract Folder");
  Label2_->setText("Files count in folder:");
  Label3_->setText("Summary files' size in folder:");
}

void TExtrFolder::FormShow() {
  // The folder path is CP1251 text, converted to UTF-8 for the title.
  setWindowTitle(QString::fromStdString("Extract Folder: \"" +
                                        common::Cp1251ToUtf8(ExtractFolderPath_) + "\""));
  Bar_->setValue(0);
  ShowSum(SumOfFolder(archive_, ExtractFolderPath_));
  ShowTarget();
}

formats::ExtractReport TExtrFolder::Run(const std::filesystem::path& target, H4rNaming naming,
                                        const formats::ExtractProgress& progress) {
  // The dotted path and type word come from the tree node chosen in ExtractFolder1Click.
  return ExtractFolder(archive_, ExtractFolderPath_, type_word_, target, naming, progress);
}

}  // namespace vaultic
