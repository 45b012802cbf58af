/*
 * The builder's main window: a list of frame files and separator lines, a preview, the sprite
 * options, and the buttons that edit, load, save and convert the list. Every change the program
 * makes to the list runs with the list's signals blocked, so only the user's choice of line
 * reaches ListBox1Click and the preview. unsaved_ is raised by list edits and cleared by a load, a
 * save or a finished build. Button4Click and closeEvent ask through UnsavedListMayGo before
 * dropping the list. Button1Click gathers the options into an AssemblyRequest for BuildDefFile.
 */
#include "spritana/window/spritana_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>

#include "common/file_io.h"
#include "platform/click_on_return.h"
#include "spritana/assemble/def_assembly.h"
#include "spritana/assemble/def_list_file.h"
#include "spritana/assemble/fixed_size.h"
#include "spritana/assemble/list_palette_check.h"
#include "spritana/frame/frame_reader.h"

namespace spritana {
namespace {

// Q and S convert between the list's QString text and the std::string paths the core takes.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string S(const QString& s) {
  return s.toStdString();
}

// Items of "Formats", added through fromUtf8; some items hold non-ASCII text.
const char* const kFormats[] = {
    "$49 {Heroes On Map}",   "$48 {Не встречал)", "$47 (Buildings and buttons)",
    "$46 {Не встречал)",     "$45 {Terrain}",     "$44 (Map object)",
    "$43 (Map object)",      "$42 (Monsters)",    "$41 {Не встречал}",
    "$40 {Spells in Battle}"};
// Items of "Type"; ComboBox2Change presets "Formats" from an item's index through kPresetFormat.
const char* const kTypes[] = {"1 (Buttons,backgrounds,other..)", "2 (Rivers,roads) Disable",
                              "3 (Map object)", "0 {Terrain}"};
const char* const kMonsters[] = {
    "Zealot",    "----------", "Snapshooter",  "Titan",     "Ghost",
    "Writh",     "----------", "Golems",       "Devil",     "Edinorog(Unicorn)",
    "Crusaider", "----------", "Green Dragon", "----------"};
// The "Formats" item each "Type" item presets.
constexpr int kPresetFormat[] = {2, 4, 6, 4};
// Index of "$42 (Monsters)" in kFormats; only this format enables "Type of monster".
constexpr int kMonstersFormat = 7;

// The check box is parented to the window, so Qt deletes it along with the window.
QCheckBox* Check(const char* text, bool checked, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setChecked(checked);
  return box;
}

}  // namespace

TForm1::TForm1(platform::Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setWindowTitle(kWindowCaption);
  // No maximize button, plus a fixed-size dialog hint on Windows.
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  // The list itself sends the Delete key to eventFilter, and its viewport sends the mouse presses
  // that set click_on_current_.
  ListBox1->installEventFilter(this);
  ListBox1->viewport()->installEventFilter(this);
  Image1 = new QLabel(this);
  Image1->setFixedSize(160, 160);
  Image1->setFrameShape(QFrame::Panel);
  Image1->setFrameShadow(QFrame::Sunken);
  CheckBox1 = Check("Stretch On/Off", true, this);
  ComboBox1 = new QComboBox(this);
  for (const char* item : kFormats) ComboBox1->addItem(QString::fromUtf8(item));
  ComboBox2 = new QComboBox(this);
  for (const char* item : kTypes) ComboBox2->addItem(item);
  ComboBox3 = new QComboBox(this);
  for (const char* item : kMonsters) ComboBox3->addItem(item);
  ComboBox3->setEnabled(false);
  Button5 = new QPushButton("AddSeparator", this);
  Button2 = new QPushButton("ADD File", this);
  Button3 = new QPushButton("Cut File (Key: Delete)", this);
  Button4 = new QPushButton("Load DefList", this);
  Button6 = new QPushButton("Save DefList", this);
  BitBtn1 = new QPushButton("Save As", this);
  Button1 = new QPushButton("Convert", this);
  Edit3 = new QLineEdit("Temp.def", this);
  Edit1 = new QLineEdit("0", this);
  Edit2 = new QLineEdit("0", this);
  // The fixed-size fields stay disabled until "Fixed Size:" is ticked; CB4Click keeps them in step
  // with the box.
  Edit1->setEnabled(false);
  Edit2->setEnabled(false);
  Edit4 = new QLineEdit(this);
  Gauge1 = new QProgressBar(this);
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  Label1 = new QLabel("0", this);
  Label7 = new QLabel("0", this);
  Label8 = new QLabel("0", this);
  CB2 = Check("Generate Shadow ", false, this);
  CB3 = Check("Create Light border (For Check only)", false, this);
  CB4 = Check("Fixed Size:", false, this);
  CheckBox2 = Check("Check For SolidColor", false, this);

  // Rows of the options grid. "X:" and "Y:" sit beside "Fixed Size:" on two rows, with their edits
  // in column 2.
  auto* options = new QGridLayout;
  int row = 0;
  options->addWidget(new QLabel("Type", this), row, 0);
  options->addWidget(ComboBox2, row++, 1, 1, 3);
  options->addWidget(new QLabel("Formats", this), row, 0);
  options->addWidget(ComboBox1, row++, 1, 1, 3);
  options->addWidget(new QLabel("Type of monster", this), row, 0);
  options->addWidget(ComboBox3, row++, 1, 1, 3);
  options->addWidget(CB2, row++, 0, 1, 4);
  options->addWidget(CB3, row++, 0, 1, 4);
  options->addWidget(CB4, row, 0);
  options->addWidget(new QLabel("X:", this), row, 1);
  options->addWidget(Edit1, row, 2);
  options->addWidget(new QLabel("Y:", this), ++row, 1);
  options->addWidget(Edit2, row++, 2);
  options->addWidget(CheckBox2, row++, 0, 1, 4);
  options->addWidget(new QLabel("Prefix", this), row, 0);
  options->addWidget(Edit4, row++, 1, 1, 3);
  options->addWidget(new QLabel("Num Item:", this), row, 0);
  options->addWidget(Label7, row++, 1);
  options->addWidget(new QLabel("Number Separator:", this), row, 0);
  options->addWidget(Label8, row++, 1);
  options->addWidget(new QLabel("Transparent color:", this), row, 0);
  options->addWidget(Label1, row++, 1);

  auto* preview = new QVBoxLayout;
  preview->addWidget(Image1);
  preview->addWidget(CheckBox1);
  preview->addLayout(options);
  preview->addStretch();

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Button5, Button2, Button3, Button4, Button6}) buttons->addWidget(b);
  auto* output = new QHBoxLayout;
  output->addWidget(BitBtn1);
  output->addWidget(Edit3, 1);
  output->addWidget(Button1);

  auto* left = new QVBoxLayout;
  left->addWidget(ListBox1, 1);
  left->addLayout(buttons);
  left->addLayout(output);
  left->addWidget(Gauge1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(preview);
  resize(760, 520);

  // A focused button takes Return as a click, as it takes Space; a window's push buttons
  // leave Return alone in Qt.
  for (QPushButton* b : {Button5, Button2, Button3, Button4, Button6, BitBtn1, Button1})
    platform::ClickOnReturn(b);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  // The user moves the current line with a click or the keys; the program's own changes of the
  // list run with the list's signals blocked, so they never move the preview. A click on the
  // line already current moves nothing, yet shows the line again ("Stretch On/Off" may have
  // changed, or the file on disk).
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ListBox1Click();
  });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] {
    if (click_on_current_) ListBox1Click();
  });
  // activated fires only on the user's choice, not on setCurrentIndex, so presets set by code do
  // not chain into further handlers.
  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
  connect(CB4, &QCheckBox::clicked, this, &TForm1::CB4Click);

  // setCurrentIndex emits no activated signal, so the preset is run directly and "Formats" starts
  // at item 2.
  ComboBox2->setCurrentIndex(0);
  ComboBox2Change();
}

// Every line's text in list order, separators included, in the form the list file, palette check
// and assembly take it.
std::vector<std::string> TForm1::FrameLines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < ListBox1->count(); ++i) lines.push_back(S(ListBox1->item(i)->text()));
  return lines;
}

// Replaces the whole list with signals blocked, so loading a list neither moves the preview nor
// runs ListBox1Click.
void TForm1::SetFrameLines(const std::vector<std::string>& lines) {
  const QSignalBlocker quiet(ListBox1);
  ListBox1->clear();
  for (const std::string& line : lines) AppendLine(line);
}

// Frame lines get an unchecked check box, which Button1Click passes on per line as checked_lines;
// separator lines get none.
void TForm1::AppendLine(const std::string& line) {
  const QSignalBlocker quiet(ListBox1);
  auto* item = new QListWidgetItem(Q(line), ListBox1);
  if (!IsSeparatorLine(line)) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void TForm1::FocusList() {
  // Focus makes the first line current when none is; that is not the user's choice.
  const QSignalBlocker quiet(ListBox1);
  ListBox1->setFocus();
}

void TForm1::ListChanged() {
  // An empty list counts as saved, so emptying it removes any question on close or load.
  unsaved_ = ListBox1->count() > 0;
}

void TForm1::CountSeparators() {
  int count = 0;
  // Each separator line adds 1 through IsSeparatorLine's bool.
  for (const std::string& line : FrameLines()) count += IsSeparatorLine(line);
  Label8->setText(QString::number(count));
}

// Reads only the header. On failure, a warning names the path and the X and Y fields keep their
// values.
void TForm1::ShowFirstFrameSize(const std::string& path) {
  const FrameFileSize size = ReadFrameFileSize(path);
  if (!size.ok()) {
    dialogs_.MessageBox(path + ": " + size.error, kAssemblyCaption, platform::Buttons::OK,
                        platform::Icon::Warning);
    return;
  }
  Edit1->setText(QString::number(size.width));
  Edit2->setText(QString::number(size.height));
}

void TForm1::ComboBox2Change() {
  const int item = ComboBox2->currentIndex();
  // An out-of-range index leaves "Formats" alone. For example, "3 (Map object)" presets item 6.
  if (item >= 0 && item < kFrameTypeCount) ComboBox1->setCurrentIndex(kPresetFormat[item]);
}

void TForm1::ComboBox1Change() {
  const bool monsters = ComboBox1->currentIndex() == kMonstersFormat;
  ComboBox3->setEnabled(monsters);
  // Choosing the monsters format resets the monster to the first item.
  if (monsters) ComboBox3->setCurrentIndex(0);
}

void TForm1::CB4Click() {
  Edit1->setEnabled(CB4->isChecked());
  Edit2->setEnabled(CB4->isChecked());
}

void TForm1::Button2Click() {
  platform::FileDialogOptions options;
  options.file_name = "*.BMP";
  options.filter = "BMP Files|*.BMP|BMP mark as PCX|*.PCX|All Types|*.*";
  // The dialog stores the chosen filter in add_filter_, which decides whether ListBox1Click draws
  // a preview.
  options.chosen_filter = &add_filter_;
  const std::vector<std::filesystem::path> paths = dialogs_.OpenFiles(options);
  if (!paths.empty()) {
    for (const auto& path : paths) AppendLine(path.string());
    ListChanged();
    // The size is shown only when the list now holds a single line, that is, when one file was
    // added to an empty list.
    if (ListBox1->count() == 1) ShowFirstFrameSize(paths.front().string());
  }
  FocusList();
}

// Removing the current line makes a neighbour current; the preview and "Num Item" stay with
// the frame the user chose last.
void TForm1::Button3Click() {
  if (QListWidgetItem* item = ListBox1->currentItem()) {
    const QSignalBlocker quiet(ListBox1);
    // Deleting a QListWidgetItem takes it out of its list.
    delete item;
    ListChanged();
  }
  // Focus returns to the list even when nothing was removed, so the Delete key keeps reaching
  // eventFilter.
  FocusList();
}

void TForm1::Button5Click() {
  // Separator lines are not checkable. "Number Separator" is recounted from the whole list.
  AppendLine(SeparatorLine());
  ListChanged();
  CountSeparators();
}

void TForm1::BitBtn1Click() {
  platform::FileDialogOptions options;
  options.file_name = "Temp.def";
  options.filter = "DeF Files|*.Def|All Formats|*.*";
  // A cancelled dialog leaves the output name as it was.
  if (const auto path = dialogs_.SaveFile(options)) Edit3->setText(Q(path->string()));
}

void TForm1::ListBox1Click() {
  // "Stretch On/Off" is applied each time a line is shown, so toggling it takes effect at the next
  // click.
  Image1->setScaledContents(CheckBox1->isChecked());
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  const std::string line = S(ListBox1->item(row)->text());
  // A preview is drawn only while add_filter_ is 1 and only for frame lines; otherwise the
  // previous picture stays. A file that Qt cannot load clears the preview.
  if (add_filter_ == 1 && !IsSeparatorLine(line)) {
    QPixmap picture;
    if (picture.load(Q(line)))
      Image1->setPixmap(picture);
    else
      Image1->clear();
  }
  // "Num Item:" shows the line's number, counting from 1.
  Label7->setText(QString::number(row + 1));
  emit lineShown(row);
}

void TForm1::Button4Click() {
  // Asked before the dialog, so that a No leaves the list and everything shown of it alone.
  if (!UnsavedListMayGo(kReplaceUnsavedQuestion)) return;
  platform::FileDialogOptions options;
  options.file_name = "*.h3l";
  options.filter = "DefList Files.|*.h3l";
  if (const auto path = dialogs_.OpenFile(options)) {
    // A list file over 64 MiB gives nothing, just as an unreadable one does, and the current list
    // stays.
    const auto text = common::ReadWholeFile(*path, 64u << 20);
    if (!text) {
      dialogs_.MessageBox("Cannot read " + path->string(), kAssemblyCaption, platform::Buttons::OK,
                          platform::Icon::Warning);
    } else {
      // After parsing with the list's folder, list_ and a cleared unsaved_ record that the window
      // now matches this file.
      SetFrameLines(ParseDefList(std::string(text->begin(), text->end()), ListFolder(*path)));
      list_ = *path;
      unsaved_ = false;
      Edit3->setText(Q(DefNameForList(*path)));
    }
  }
  // This runs even after a cancel or a failed read, refreshing the count and the first frame's
  // size for the list as it stands.
  CountSeparators();
  if (ListBox1->count() > 0) ShowFirstFrameSize(S(ListBox1->item(0)->text()));
}

void TForm1::Button6Click() {
  platform::FileDialogOptions options;
  // Offers the name of the last loaded or saved list.
  options.file_name = list_.empty() ? "*.h3l" : list_.filename().string();
  options.filter = "DefList Files.|*.h3l";
  const auto path = dialogs_.SaveFile(options);
  if (!path) return;
  // Lines are formatted against the folder being saved to, which may differ from the folder the
  // list came from.
  const std::string text = FormatDefList(FrameLines(), ListFolder(*path));
  std::string error;
  // On a failed write, list_ and unsaved_ stay as they were.
  if (!common::WriteUsersFileAtomic(
          *path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error)) {
    dialogs_.MessageBox("Cannot write: " + error, kAssemblyCaption, platform::Buttons::OK,
                        platform::Icon::Critical);
    return;
  }
  list_ = *path;
  unsaved_ = false;
}

bool TForm1::PalettesAccepted(const std::vector<std::string>& lines) {
  // Frames are read from disk here, separately from the assembly that follows.
  const auto mismatches = CheckListPalettes(lines, ReadFrameFile);
  if (mismatches.empty()) return true;
  // One warning per mismatching line, then a single OK/Cancel for the whole run; only OK lets the
  // conversion go on.
  for (const PaletteMismatch& m : mismatches)
    dialogs_.MessageBox(m.message, kPaletteCheckCaption, platform::Buttons::OK,
                        platform::Icon::Warning);
  return dialogs_.MessageBox(kContinueQuestion, kAssemblyCaption, platform::Buttons::OKCancel,
                             platform::Icon::Question) == platform::idOk;
}

void TForm1::Button1Click() {
  try {
    if (ListBox1->count() == 0) {
      dialogs_.MessageBox(kEmptyListMessage, kAssemblyCaption, platform::Buttons::OK,
                          platform::Icon::Warning);
      return;
    }
    // The palette check runs before any option is read, so a Cancel there stops the run with
    // nothing changed.
    if (CheckBox2->isChecked() && !PalettesAccepted(FrameLines())) return;
    // If either box has no current item, the run stops without a message.
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return;

    // The assembly closes the last group itself; the list and "Number Separator" show it only
    // once the sprite was written, so a refused run leaves the window as it was.
    AssemblyRequest request;
    request.lines = FrameLines();
    request.format_index = ComboBox1->currentIndex();
    request.type_index = ComboBox2->currentIndex();
    request.monster_index = ComboBox3->currentIndex();
    request.prefix = S(Edit4->text());
    request.shadow = CB2->isChecked();
    request.light_border = CB3->isChecked();
    // One flag per line, separators included, so the indices match request.lines.
    for (int i = 0; i < ListBox1->count(); ++i)
      request.checked_lines.push_back(ListBox1->item(i)->checkState() == Qt::Checked);
    if (CB4->isChecked()) {
      request.fixed_size = ParseFixedSize(S(Edit1->text()), S(Edit2->text()));
      // When ParseFixedSize gives nothing for the two fields, the run stops with
      // kFixedSizeMessage.
      if (!request.fixed_size) {
        dialogs_.MessageBox(kFixedSizeMessage, kAssemblyCaption, platform::Buttons::OK,
                            platform::Icon::Warning);
        return;
      }
    }
    std::filesystem::path output = S(Edit3->text());
    // A relative name is resolved against the working directory so that it can be compared with
    // list_ below.
    if (output.is_relative()) output = std::filesystem::current_path() / output;
    // weakly_canonical resolves dot segments and the existing part of each path, so two spellings
    // of the list file still match.
    if (!list_.empty() &&
        std::filesystem::weakly_canonical(output) == std::filesystem::weakly_canonical(list_)) {
      dialogs_.MessageBox("The DEF would overwrite its own frame list " + list_.string(),
                          kAssemblyCaption, platform::Buttons::OK, platform::Icon::Warning);
      return;
    }
    std::uint32_t groups = 0;
    // The callback sets the progress bar to each percentage the build reports; groups receives the
    // number of groups written.
    const std::string error = BuildDefFile(
        request, output, [this](int percent) { Gauge1->setValue(percent); }, &groups);
    if (!error.empty()) {
      dialogs_.MessageBox(error, kAssemblyCaption, platform::Buttons::OK, platform::Icon::Critical);
      return;
    }
    // A length change from ClosedList means the list had no closing separator. Button5Click
    // appends one and marks the list unsaved, which is cleared two lines below.
    if (ClosedList(FrameLines()).size() != static_cast<std::size_t>(ListBox1->count()))
      Button5Click();
    // Replaces the separator count with the number of groups the assembly wrote.
    Label8->setText(QString::number(groups));
    unsaved_ = false;
  } catch (const std::exception& e) {
    // An exception mid-run leaves the bar where it stopped, so the bar is reset before the
    // message.
    Gauge1->setValue(0);
    dialogs_.MessageBox(e.what(), kAssemblyCaption, platform::Buttons::OK,
                        platform::Icon::Critical);
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
    // Seen before the list handles the press, which may make the line current.
    const QListWidgetItem* pressed =
        ListBox1->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    // itemClicked then shows the line again only when the press hit the line that was already
    // current; a press on empty space clears the flag.
    click_on_current_ = pressed && pressed == ListBox1->currentItem();
  }
  if (watched == ListBox1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    Button3Click();
    // Emptying the list with Delete also resets the fixed-size fields to 0, which the button alone
    // does not do.
    if (ListBox1->count() == 0) {
      Edit1->setText("0");
      Edit2->setText("0");
    }
    // The key is consumed, so the list's own Delete handling never sees it.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::UnsavedListMayGo(const char* question) {
  // Only Yes lets the list go; a saved or empty list asks nothing.
  return !unsaved_ || dialogs_.MessageBox(question, kAssemblyCaption, platform::Buttons::YesNo,
                                          platform::Icon::Question) == platform::idYes;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!UnsavedListMayGo(kUnsavedQuestion)) {
    // Ignoring the event keeps the window open when the answer is No.
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace spritana
