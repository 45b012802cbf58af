/*
 * The editor's main window. It builds its widgets by hand and keeps the game's code lists as named
 * string-holder components under owner_, which lists_ finds by name. A record arrives from the
 * command-line file, from Load, or from a clipboard paste, which also runs by itself when the
 * window is activated or shown and no record is loaded. ShowRecord spreads a record over the
 * combos, terrain toggles and grid, and CurrentFields gathers them back for Copy and Save. Combo
 * changes flow through ReadCombo into a state, through the list functions, and back out through
 * ShowCombo. The updating_ flag keeps the change handlers from firing on the program's own writes.
 * Settings are read when the window is built and written when it closes.
 */
#include "objara/window/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <limits>

#include "cartivo/help/help_form.h"
#include "checkcontrol/check_control.h"
#include "objara/clipboard.h"
#include "objara/monster_list.h"
#include "objara/object_file.h"
#include "objara/object_transfer.h"
#include "objara/window/cell_grid_widget.h"
#include "objara/window/cell_pictures.h"
#include "objara/window/code_list_stringer.h"
#include "objara/window/game_text.h"
#include "objara/window/start_show.h"
#include "objara/window/tray_icon.h"
#include "platform/click_on_return.h"
#include "platform/dialogs.h"
#include "platform/save_dialog.h"
#include "platform/show_step.h"
#include "platform/window_class.h"
#include "qz/base/colors.h"
#include "qz/base/control.h"
#include "qz/base/virtual_keys.h"
#include "qz/exception_message.h"
#include "qz/flat_style/flat_style.h"
#include "qz/hooks/win_controller.h"
#include "qz/qt_message_text.h"
#include "qz/qz_stringer.h"
#include "qz/speed_button/qz_speed_button.h"

namespace objara {

namespace {

// Wide enough for the nine terrain toggles with their pictures whole, and the "All" boxes.
constexpr int kFormWidth = 492;
// The Properties group: its place, the terrain row's, and the panel of the cell grid with the
// panel's height as designed (the rows the cells need decide the height it gets).
constexpr int kPropertiesTop = 94;
// The toggles' top, within the Properties group.
constexpr int kTogglesTop = 74;
// The toggles are kTerrainImageSize + 2 = 35 high, so with a 4-pixel gap the panel starts at 74 +
// 35 + 4 = 113.
constexpr int kPanelTop = kTogglesTop + kTerrainImageSize + 2 + 4;
constexpr int kPanelDesignHeight = 300;
// In the panel: the legend's two rows at the top, then the template cell where the grid begins.
constexpr int kLegendTop = 6;
constexpr int kLegendRowGap = 4;
// One cell's side, also the size of each legend picture.
constexpr int kCell = 30;
// The margin beside the grid: with the panel's width it keeps the gaps between the cells, and
// so the rows' height, small enough for the window to fit a 768-pixel screen.
constexpr int kCellLeft = 44;
// Below two legend rows of one cell each and their gap, plus 10: 6 + 60 + 4 + 10 = 80.
constexpr int kCellTop = kLegendTop + 2 * kCell + kLegendRowGap + 10;
// Pairs of description and pattern, separated by '|'.
constexpr const char* kFileFilter = "Objara Files (jra)|*.jra|All files|*.*";
// Indexed by terrain, in the same order as MakeTerrainImages' colours.
constexpr std::array<const char*, kTerrainCount> kTerrainHints = {
    "Dirt", "Sand", "Grass", "Snow", "Swamp", "Rough", "Subterranean", "Lava", "Water"};
// The legend shows kinds 1, 0, 2, 3 in this order.
constexpr std::array<CellKind, 4> kLegendKinds = {CellKind::kNotAnObject, CellKind::kObject,
                                                  CellKind::kEnter, CellKind::kNonEnterableEnter};

// The glyphs of the remember and restore buttons: an arrow into and out of a box.
qz::Bitmap ArrowGlyph(bool into) {
  qz::Bitmap glyph(16, 16);
  glyph.Paint([into](qz::Canvas& canvas) {
    QPainter& p = canvas.Painter();
    p.fillRect(0, 0, 16, 16, QColor(0xFF, 0, 0xFF));  // the transparent colour
    p.setPen(Qt::black);
    p.drawRect(1, 8, 13, 6);
    p.setBrush(Qt::black);
    // Into the box: the shaft runs from y 1 down to 10 and the head is (4,7), (10,7), (7,10),
    // pointing down at the box at y 8 .. 14. Out of it: the shaft runs from y 10 up to 1 and the
    // head is (4,4), (10,4), (7,1).
    const int tip = into ? 10 : 1;
    const int tail = into ? 1 : 10;
    p.drawLine(7, tail, 7, tip);
    const int dir = into ? -1 : 1;
    p.drawPolygon(QPolygon({QPoint(4, tip + 3 * dir), QPoint(10, tip + 3 * dir), QPoint(7, tip)}));
  });
  return glyph;
}

}  // namespace

// owner_'s components are released through qz::Component::Free, not a plain delete.
void TForm1::FreeControls::operator()(qz::Component* c) const {
  qz::Component::Free(c);
}

// lists_ is built before owner_ exists, so its lookup returns null while owner_ is empty, or when
// the name is not a CodeListStringer.
TForm1::TForm1(MainFormServices services)
    : services_(std::move(services)),
      errors_(qz::ShowInMessageBox(services_.dialogs, "Objara")),
      lists_([this](std::string_view name) -> CodeList* {
        auto* list =
            owner_ ? dynamic_cast<CodeListStringer*>(CodeStringer(std::string(name))) : nullptr;
        // List() first copies the component's current tag into the list, so a tag changed on the
        // component is what the list routines see.
        return list ? &list->List() : nullptr;
      }) {
  setObjectName("Form1");
  setWindowTitle("Objara");
  // One border, the system menu and the minimise box; the size never changes.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  platform::SetWindowClassName(*this, "Objara Main Form");
  platform::RefuseMaximize(*this);
  // The form itself, attached as the root control. All the other components are created under it.
  owner_.reset(new qz::Control(nullptr, this, qz::WidgetOwnership::Attach, qz::ClassNamesOf(this)));
  // The program ends when this window closes, never because the last visible window (a
  // message box over the window hidden in the tray) went away.
  QGuiApplication::setQuitOnLastWindowClosed(false);

  // Read before the controls exist and applied to the two check boxes once they are built.
  ReadSettingsFile(services_.settingsFile, settings_);
  // The code lists are components of the form, found by their names whenever one is needed.
  for (const FixedCodeList& fixed : FixedCodeLists()) {
    // Each fixed list becomes a component named as the list; owner_ holds it, and lists_ finds it
    // by that name.
    new CodeListStringer(owner_.get(), std::string(fixed.name),
                         CodeList{fixed.tag, {fixed.rows.begin(), fixed.rows.end()}});
  }
  // Only the "ListC" list is filled from Data/Monsters.txt. Without that list no file is read, and
  // an error and a warning are each shown as a message of their own.
  CodeList* monsters = lists_.Find("ListC");
  if (monsters) {
    const auto result = LoadMonsterList(services_.listsFolder / "Data" / "Monsters.txt", *monsters);
    if (!result.error.empty()) services_.dialogs.ShowMessage(result.error);
    if (!result.warning.empty()) services_.dialogs.ShowMessage(result.warning);
  }
  // BuildControls must come first: the flat style and the window controllers attach to controls it
  // makes, comboEdit1_ and comboEdit2_ among them.
  BuildControls();
  BuildFlatStyle();
  BuildWinControllers();
  trayBox_->setChecked(settings_.trayIcon);
  alphaBox_->setChecked(settings_.typesAlphabetical);

  // The first radio and the number 28 go together, and LoadFormat registers the clipboard format
  // for that number.
  formats_[0]->setChecked(true);
  edit1_->setText("28");
  LoadFormat();
  // Hides both groups and stops grid painting until a record arrives.
  ForgetRecord();
  ReadLists();
  // Left paints objects and right not-an-object, and the L and R pictures are drawn to match.
  SetButtonKind(true, CellKind::kObject);
  SetButtonKind(false, CellKind::kNotAnObject);

  services_.tray.SetToolTip("Objara");
  setWindowIcon(ProgramIcon());
  services_.tray.SetIcon(windowIcon());
  // Cleared in the destructor, since the tray outlives the form.
  services_.tray.OnShow = [this] { ShowFromTray(); };
  services_.tray.OnExit = [this] { close(); };
  SetTrayIcon(trayBox_->isChecked());

  // Each clipboard change bumps this counter, so a paste that failed can be told apart from new
  // content.
  services_.clipboard.OnChange = [this] { ++clipboardContent_; };
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) AutomaticPaste();
  });
  // Each time the window is shown, focus goes to Paste and the clipboard is tried.
  platform::SetShowStep(*this, [this] {
    qz::FocusControlHandle(*paste_);
    AutomaticPaste();
  });

  // Wrong data gets the fixed message; any other failure shows the error that LoadObjectFile
  // returned.
  if (services_.commandLineFile && !services_.commandLineFile->empty()) {
    const LoadedObjectFile file = LoadObjectFile(*services_.commandLineFile);
    if (file.status == LoadedObjectFile::Status::kLoaded) {
      ShowRecord(file.record, file.fields);
    } else {
      services_.dialogs.ShowMessage(file.status == LoadedObjectFile::Status::kWrongData
                                        ? std::string(kFileWrongDataMessage)
                                        : file.error);
    }
  }
  // Returns at once once a record is loaded, so a file from the command line is not replaced by
  // the clipboard.
  AutomaticPaste();
}

TForm1::~TForm1() {
  // The help window and the watched widgets go before the form's own fields.
  delete help_.data();
  // The filters go before the children are destroyed. Otherwise events from the dying widgets
  // could reach eventFilter on a form whose fields are already gone.
  for (QComboBox* c : {combo1_, combo2_, combo3_, combo4_}) {
    c->removeEventFilter(this);
    c->lineEdit()->removeEventFilter(this);
  }
  for (QLabel* l : findChildren<QLabel*>()) l->removeEventFilter(this);
  // The tray and clipboard outlive the form, so their callbacks must not keep pointing at it.
  services_.tray.OnShow = nullptr;
  services_.tray.OnExit = nullptr;
  services_.clipboard.OnChange = nullptr;
  // The components go before the form's other fields and before the widgets they wrap.
  owner_.reset();
}

void TForm1::Start(int showCommand) {
  // With a tray, a start in the tray shows no window at all, only the icon. The box is ticked so
  // the choice is saved on close.
  if (StartsInTray(showCommand) && services_.tray.Available()) {
    trayBox_->setChecked(true);
    SetTrayIcon(true);
    return;
  }
  // Without a tray the window is the only way back to the program: it is shown whatever the
  // command asked.
  if (StartsInTray(showCommand)) {
    trayBox_->setChecked(true);
    SetTrayIcon(true);
  }
  show();
}

// Creates the top row of widgets and the two groups at fixed pixel places. The form's height is
// then set from where the Appearance group ends.
void TForm1::BuildControls() {
  edit1_ = new QLineEdit(this);
  edit1_->setObjectName("Edit1");
  edit1_->setGeometry(8, 8, 40, 22);
  // Registered under owner_ with its class names, like every edit and combo, so the component
  // routines find it.
  new qz::Control(owner_.get(), edit1_, qz::WidgetOwnership::Attach, qz::ClassNamesOf(edit1_));
  loadFormat_ = new QPushButton("Load Format", this);
  loadFormat_->setObjectName("Button2");
  loadFormat_->setToolTip("Choose the version of MapEditor and click this button");
  loadFormat_->setGeometry(52, 8, 90, 22);
  platform::ClickOnReturn(loadFormat_);
  connect(loadFormat_, &QPushButton::clicked, this, [this] { LoadFormat(); });
  const std::array<std::pair<const char*, const char*>, 3> radios = {
      std::pair{"WYRDANE, SOD", "Heroes3: Wyrdane\nHeroes3: The Shadow Of Death"},
      std::pair{"AB", "Heroes3: Armageddon's Blade"},
      std::pair{"ROE", "Heroes3: Restoration Of Erathia"}};
  const std::array<const char*, 3> numbers = {"28", "21", "14"};
  // The radios run left to right, each starting 8 pixels after the one before ends.
  int x = 150;
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(radios[i].first, this);
    radio->setObjectName(QString("RadioButton%1").arg(i + 1));
    radio->setToolTip(radios[i].second);
    radio->adjustSize();
    radio->move(x, 10);
    x += radio->width() + 8;
    // Each radio writes its number into the edit and registers that format at once.
    connect(radio, &QRadioButton::clicked, this, [this, n = numbers[i]] {
      edit1_->setText(n);
      LoadFormat();
    });
    formats_[i] = radio;
  }

  // Five buttons 80 pixels apart: Paste at 8, Copy 88, Load 168, Save 248, Help 328. '&' marks the
  // letter of the keyboard shortcut.
  const std::array<std::pair<QPushButton**, const char*>, 5> buttons = {
      std::pair{&paste_, "Paste"}, std::pair{&copy_, "&Copy"}, std::pair{&load_, "&Load"},
      std::pair{&save_, "&Save"}, std::pair{&help1_, "Help"}};
  const std::array<const char*, 5> names = {"Button3", "Button5", "Button6", "Button4", "Button1"};
  for (int i = 0; i < 5; ++i) {
    *buttons[i].first = new QPushButton(buttons[i].second, this);
    (*buttons[i].first)->setObjectName(names[i]);
    (*buttons[i].first)->setGeometry(8 + i * 80, 38, 74, 24);
    platform::ClickOnReturn(*buttons[i].first);
  }
  connect(paste_, &QPushButton::clicked, this, [this] { Paste(); });
  connect(copy_, &QPushButton::clicked, this, [this] { Copy(); });
  connect(load_, &QPushButton::clicked, this, [this] { LoadFile(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveFile(); });
  connect(help1_, &QPushButton::clicked, this, [this] { ShowHelp(); });

  trayBox_ = new QCheckBox("Tray Icon", this);
  trayBox_->setObjectName("CheckBox20");
  trayBox_->setGeometry(8, 68, 100, 20);
  connect(trayBox_, &QCheckBox::clicked, this, [this](bool on) { SetTrayIcon(on); });
  alphaBox_ = new QCheckBox("Types in alphabetical order", this);
  alphaBox_->setObjectName("CheckBox21");
  alphaBox_->setGeometry(120, 68, 260, 20);
  connect(alphaBox_, &QCheckBox::clicked, this, [this] {
    // Both type combos are read into states first, so FillTypeCombos works from what they show
    // now. Both are then written back.
    ComboState t1 = ReadCombo(combo1_, tag1_);
    ReadAppearance();
    FillTypeCombos(alphaBox_->isChecked(), t1, appearanceState_.type, lists_);
    tag1_ = t1.tag;
    ShowCombo(combo1_, t1);
    AppearanceToWidgets();
  });

  BuildProperties();
  BuildAppearance();
  // The form as designed, before the grid's rows decide its height.
  resize(kFormWidth, appearance_->geometry().bottom() + 1 + 6);
  LayOutProperties();
}

// Returns the inner edit's control, which BuildWinControllers uses for the two Properties combos.
qz::Control* TForm1::AddComboControls(QComboBox* combo) {
  new qz::Control(owner_.get(), combo, qz::WidgetOwnership::Attach, qz::ClassNamesOf(combo));
  // Not an edit of the flat style's: the combo's own frame is drawn around it.
  auto* edit = new qz::Control(owner_.get(), combo->lineEdit(), qz::WidgetOwnership::Attach,
                               {"TComboInnerEdit"});
  // Installed after the controls' own filters, so that the arrow keys step the number before
  // the key-down reaches the controls' window procedures.
  combo->lineEdit()->installEventFilter(this);
  combo->installEventFilter(this);
  // The combo owns the validator, and any refusal goes to RefuseCharacter.
  combo->setValidator(new GameTextValidator(
      [this](const QString& character) { RefuseCharacter(character); }, combo));
  return edit;
}

void TForm1::BuildFlatStyle() {
  flatStyle_ = new qz::TQzFlatStyle(owner_.get());
  flatStyle_->SetExcepting({"TQzSpinEdit", "TCustomComboBoxEx", "TShellComboBox"});
  flatStyle_->SetTargets({"TCustomEdit", "TCustomCombo", "TCustomListBox", "TCustomTreeView",
                          "TCustomListView", "TDateTimePicker", "TDirectoryOutline"});
  qz::TQzEditPainter& frame = flatStyle_->Frame();
  frame.SetPaintStyle(qz::TQzEditPaintStyle::QzepsRelief);
  frame.SetColor1(qz::clBtnShadow);
  frame.SetColor2(qz::clBtnFace);
  frame.SetColor3(qz::cl3DLight);
  frame.SetColor4(qz::clWindow);
  frame.SetEnabled(true);
  frame.SetEnabledOnXP(false);
  qz::TQzEditPainter& hot = flatStyle_->FrameHotTrack();
  hot.SetPaintStyle(qz::TQzEditPaintStyle::QzepsFlat);
  hot.SetColor1(qz::clBtnShadow);
  hot.SetColor2(qz::clWindow);
  hot.SetColor3(qz::clWindow);
  hot.SetColor4(qz::clBtnShadow);
  hot.SetEnabled(false);
  hot.SetEnabledOnXP(false);
  flatStyle_->SetPriority(100);
  // The owner is the form as a control.
  flatStyle_->SetControl(static_cast<qz::Control*>(owner_.get()));
}

void TForm1::BuildWinControllers() {
  // Both inner edits get a controller with the same handler, and the handler tells them apart by
  // sender.
  const auto make = [this](qz::Control* control) {
    auto* controller = new qz::TQzWinController(owner_.get());
    controller->OnWndProc = [this](qz::Component* sender, qz::TMessage& msg, bool& handled,
                                   const qz::TWndMethod& next) {
      QzWinController1WndProc(sender, msg, handled, next);
    };
    controller->SetPriority(200);
    controller->SetControl(control);
    return controller;
  };
  winController1_ = make(comboEdit1_);
  winController2_ = make(comboEdit2_);
}

void TForm1::QzWinController1WndProc(qz::Component* sender, qz::TMessage& msg, bool& handled,
                                     const qz::TWndMethod& /*next*/) {
  // Only a key-down and the Return character (13) concern this handler; every other message leaves
  // handled unset.
  const bool keyDown = msg.Msg == qz::WM_KEYDOWN;
  const bool carriageReturn = msg.Msg == qz::WM_CHAR && msg.WParam == 13;
  if (!keyDown && !carriageReturn) return;
  // Both kinds are marked handled, including a key-down that returns below without selecting.
  handled = true;
  // A key that types a character comes again as that character, which goes on to the edit:
  // selecting on its key-down would replace the text the character is typed into.
  if (keyDown && msg.Event && qz::HasCharacterMessage(*static_cast<QKeyEvent*>(msg.Event))) return;
  // A non-character key such as an arrow, or Return, selects the row whose number was typed.
  SelectTypedNumber(sender == winController1_ ? combo1_ : combo2_);
}

void TForm1::BuildProperties() {
  properties_ = new QGroupBox("Properties", this);
  properties_->setObjectName("GroupBox1");
  // The caption sits at x, and the combo 58 to its right, 330 wide.
  const auto makeCombo = [this](QWidget* parent, const char* name, const char* label, int x,
                                int y) {
    auto* caption = new QLabel(label, parent);
    caption->setGeometry(x, y + 3, 56, 16);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Typed texts are numbers to look up, never new rows.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(x + 58, y, 330, 22);
    return combo;
  };
  combo1_ = makeCombo(properties_, "ComboBox1", "Type:", 8, 20);
  combo2_ = makeCombo(properties_, "ComboBox2", "Subtype:", 8, 48);
  comboEdit1_ = AddComboControls(combo1_);
  comboEdit2_ = AddComboControls(combo2_);
  // ShowCombo sets updating_ while it writes, so only the user's own changes refresh the subtype
  // list.
  connect(combo1_, &QComboBox::currentTextChanged, this, [this] {
    if (!updating_) PropertiesTypeChanged();
  });

  int x = 8;
  for (int i = 0; i < kTerrainCount; ++i) {
    auto* toggle = new checkcontrol::TZuCheckControl(owner_.get(), properties_);
    toggle->Widget()->setObjectName(QString("ZuCheckControl%1").arg(i + 1));
    // The form owns the image list, which every state of this toggle reads.
    toggle->SetImageList(MakeTerrainImages(i, this));
    toggle->SetStyle(checkcontrol::TZuCheckControlStyle::zuccsBitmap);
    toggle->SetText("");
    // Every terrain starts ticked until a record sets them.
    toggle->SetChecked(true);
    toggle->Widget()->setToolTip(kTerrainHints[i]);
    toggle->SetBounds(x, kTogglesTop, kTerrainImageSize + 2, kTerrainImageSize + 2);
    terrains_[i] = toggle;
  }
  // Two small boxes, ticked and empty, share one label: every terrain on or off.
  checkAll_ = new QLabel(properties_);
  checkAll_->setObjectName("CheckAll");
  checkAll_->setPixmap(CheckBoxPicture(true));
  checkNone_ = new QLabel(properties_);
  checkNone_->setObjectName("CheckNone");
  checkNone_->setPixmap(CheckBoxPicture(false));
  for (QLabel* box : {checkAll_, checkNone_}) {
    box->setCursor(Qt::PointingHandCursor);
    // These labels act as buttons through eventFilter.
    box->installEventFilter(this);
  }
  checkAllLabel_ = new QLabel("All", properties_);

  panel_ = new QFrame(properties_);
  panel_->setObjectName("Panel1");
  panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // 468 wide, matching the panel width in LayOutCells' worked example.
  panel_->setGeometry(8, kPanelTop, kFormWidth - 24, kPanelDesignHeight);
  // The hidden cell the grid's cells are measured from.
  cellTemplate_ = new QWidget(panel_);
  cellTemplate_->setObjectName("Image12");
  cellTemplate_->setGeometry(kCellLeft, kCellTop, kCell, kCell);
  cellTemplate_->hide();

  const std::array<const char*, 4> legendNames = {"Not an object", "Object", "Enter",
                                                  "Non-enterable enter"};
  for (int i = 0; i < 4; ++i) {
    auto* image = new QLabel(panel_);
    image->setObjectName(QString("Image%1").arg(8 + i));
    auto* label = new QLabel(legendNames[i], panel_);
    // Images are named Image8 .. Image11 and labels Label6, Label8, Label9, Label10.
    label->setObjectName(QString("Label%1").arg(i == 0 ? 6 : 7 + i));
    for (QLabel* l : {image, label}) {
      // Set on both the picture and its label, so clicking either picks the kind.
      l->setProperty("legendKind", static_cast<int>(kLegendKinds[i]));
      l->installEventFilter(this);
    }
    legend_[i] = image;
    legendLabels_[i] = label;
  }
  // Two rows above the grid: Image8 sets the margin kept above the legend and below the grid.
  legend_[0]->move(kCellLeft, kLegendTop);
  // The second legend row: 6 + 30 + 4 = 40.
  legend_[2]->move(kCellLeft, kLegendTop + kCell + kLegendRowGap);
  leftImage_ = new QLabel(panel_);
  leftImage_->setObjectName("Image15");
  rightImage_ = new QLabel(panel_);
  rightImage_->setObjectName("Image16");
  leftLabel_ = new QLabel("L", panel_);
  rightLabel_ = new QLabel("R", panel_);
  // 113 + 300 + 8 = 421 high, from the panel's designed height.
  properties_->setGeometry(4, kPropertiesTop, kFormWidth - 8, kPanelTop + kPanelDesignHeight + 8);
}

void TForm1::BuildAppearance() {
  appearance_ = new QGroupBox("Appearance", this);
  appearance_->setObjectName("GroupBox4");
  // Every Appearance combo gets the same controls, filters and validator as the Properties ones.
  const auto makeCombo = [this](const char* name, const char* label, int y, int width) {
    auto* caption = new QLabel(label, appearance_);
    caption->setGeometry(8, y + 3, 56, 16);
    auto* combo = new QComboBox(appearance_);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(66, y, width, 22);
    AddComboControls(combo);
    return combo;
  };
  comboName_ = makeCombo("ComboName", "Picture:", 20, 180);
  (new QLabel(".def", appearance_))->setGeometry(250, 23, 30, 16);
  combo3_ = makeCombo("ComboBox3", "Type:", 48, 330);
  combo4_ = makeCombo("ComboBox4", "Subtype:", 76, 330);
  // Each Appearance handler reads all three combos into appearanceState_, lets a list function
  // change the state, then writes all three back.
  connect(combo3_, &QComboBox::currentTextChanged, this, [this] {
    if (updating_) return;
    ReadAppearance();
    AppearanceTypeChanged(appearanceState_, lists_, catalog_,
                          [this](const std::string& t) { ReportInternal(t); });
    AppearanceToWidgets();
  });
  connect(combo4_, &QComboBox::currentTextChanged, this, [this] {
    if (updating_) return;
    ReadAppearance();
    AppearanceSubtypeChanged(appearanceState_, catalog_);
    AppearanceToWidgets();
  });
  connect(comboName_, &QComboBox::currentTextChanged, this, [this] {
    if (updating_) return;
    ReadAppearance();
    PictureNameChanged(appearanceState_, lists_, catalog_,
                       [this](const std::string& t) { ReportInternal(t); });
    AppearanceToWidgets();
  });

  remember_ = new qz::TQzSpeedButton(owner_.get(), appearance_);
  remember_->Widget()->setObjectName("Button7");
  remember_->SetBounds(286, 20, 24, 22);
  remember_->SetGlyph(ArrowGlyph(true));
  // Kept in memory only, for Restore to put back.
  remember_->OnClick = [this](qz::Component*) { rememberedPicture_ = comboName_->currentText(); };
  restore_ = new qz::TQzSpeedButton(owner_.get(), appearance_);
  restore_->Widget()->setObjectName("Button8");
  restore_->SetBounds(314, 20, 24, 22);
  restore_->SetGlyph(ArrowGlyph(false));
  restore_->OnClick = [this](qz::Component*) {
    // Setting the edit text fires the name combo's change handler, so the restored name is looked
    // up like a typed one.
    if (!rememberedPicture_.isEmpty()) comboName_->setEditText(rememberedPicture_);
  };

  ground_ = new QCheckBox("A part of ground", appearance_);
  ground_->setObjectName("CheckBox17");
  ground_->setToolTip("Objects with this flag are always placed under objects without it.");
  ground_->setGeometry(8, 104, 200, 20);
  // 6 pixels below the Properties group.
  appearance_->setGeometry(4, properties_->geometry().bottom() + 6, kFormWidth - 8, 132);
}

void TForm1::ReadLists() {
  // Each error found in the lists is shown as a message of its own.
  ReadAllObjectLists(services_.listsFolder / "Data", catalog_,
                     [this](const std::string& error) { services_.dialogs.ShowMessage(error); });
  ComboState t1 = ReadCombo(combo1_, tag1_);
  FillTypeCombos(alphaBox_->isChecked(), t1, appearanceState_.type, lists_);
  tag1_ = t1.tag;
  ShowCombo(combo1_, t1);
  AppearanceToWidgets();
}

// Captures a combo as the list functions see it: rows, text, selection and hint, all as game
// bytes.
ComboState TForm1::ReadCombo(const QComboBox* combo, ListTag tag) const {
  ComboState state;
  state.tag = tag;
  for (int i = 0; i < combo->count(); ++i) state.items.push_back(QtToGameText(combo->itemText(i)));
  state.text = QtToGameText(combo->currentText());
  state.selected = combo->currentIndex();
  // Text typed over a chosen row no longer matches that row, so the state counts no row as
  // selected.
  if (state.selected >= 0 && combo->itemText(state.selected) != combo->currentText()) {
    state.selected = -1;
  }
  state.hint = QtToGameText(combo->toolTip());
  return state;
}

void TForm1::ShowCombo(QComboBox* combo, const ComboState& state) {
  // outer keeps updating_ as it was, so a nested call does not clear it for an outer one.
  const QSignalBlocker blocker(combo);
  const bool outer = updating_;
  updating_ = true;
  QStringList items;
  for (const auto& item : state.items) items << GameTextToQt(item);
  bool same = combo->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = combo->itemText(i) == items[i];
  // The rows are rebuilt only when they differ, so an unchanged list keeps its popup as it was.
  if (!same) {
    combo->clear();
    combo->addItems(items);
  }
  combo->setCurrentIndex(state.selected);
  // The text is set after the index, because it may differ from the selected row's text.
  combo->setEditText(GameTextToQt(state.text));
  combo->setToolTip(GameTextToQt(state.hint));
  updating_ = outer;
}

void TForm1::ReadAppearance() {
  // Each combo keeps the tag it already had; only its contents are read.
  appearanceState_.type = ReadCombo(combo3_, appearanceState_.type.tag);
  appearanceState_.subtype = ReadCombo(combo4_, appearanceState_.subtype.tag);
  const ListTag pictureTag = appearanceState_.picture.picture.tag;
  appearanceState_.picture.picture = ReadCombo(comboName_, pictureTag);
}

void TForm1::AppearanceToWidgets() {
  ShowCombo(combo3_, appearanceState_.type);
  ShowCombo(combo4_, appearanceState_.subtype);
  ShowCombo(comboName_, appearanceState_.picture.picture);
}

void TForm1::PropertiesTypeChanged() {
  ComboState t1 = ReadCombo(combo1_, tag1_);
  ComboState t2 = ReadCombo(combo2_, tag2_);
  // The subtype list follows the type. tag2_ takes the tag that UpdateSubtypeList gave.
  UpdateSubtypeList(t1, t2, lists_, [this](const std::string& t) { ReportInternal(t); });
  tag2_ = t2.tag;
  ShowCombo(combo2_, t2);
}

void TForm1::RefuseCharacter(const QString& character) {
  // The validator runs inside the field's key handling: the box comes after it, once for
  // everything a single paste brought in.
  if (refusalPending_) return;
  refusalPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this, character] {
        // Cleared before the box, so a refusal after the box has opened queues one of its own.
        refusalPending_ = false;
        services_.dialogs.ShowMessage(
            QString(kUnstorableCharacterMessage).arg(character).toStdString());
      },
      Qt::QueuedConnection);
}

void TForm1::ReportInternal(const std::string& text) {
  // These messages come from the list functions.
  services_.ownerlessMessage(text);
}

qz::TQzStringer* TForm1::CodeStringer(const std::string& name) const {
  return qz::FindStringer(*owner_, name);
}

void TForm1::LoadFormat() {
  // E.g. "... Object Clipboard Format 28". The edit's text is used as it stands, even if it is not
  // a number.
  formatName_ = "Heroes of Might and Magic III Map Editor Object Clipboard Format " +
                edit1_->text().toStdString();
  format_ = services_.clipboard.RegisterFormat(formatName_);
}

void TForm1::ForgetRecord() {
  // Clearing record_ is what the load checks in Copy, Save and AutomaticPaste go by.
  record_.clear();
  grid_->SetPaintingEnabled(false);
  properties_->hide();
  appearance_->hide();
}

void TForm1::ShowRecord(common::Bytes record, const ObjectFields& fields) {
  record_ = std::move(record);
  loaded_ = fields;
  const auto report = [this](const std::string& t) { ReportInternal(t); };

  // The type is shown first, because the subtype list depends on it and must be refreshed before
  // the subtype's number is selected.
  ComboState t1 = ReadCombo(combo1_, tag1_);
  t1.text = fields.typeText;
  SelectByNumber(t1, FieldNumber(fields.typeText));
  ShowCombo(combo1_, t1);
  ComboState t2 = ReadCombo(combo2_, tag2_);
  UpdateSubtypeList(t1, t2, lists_, report);
  t2.text = fields.subtypeText;
  SelectByNumber(t2, FieldNumber(fields.subtypeText));
  tag2_ = t2.tag;
  ShowCombo(combo2_, t2);

  for (int i = 0; i < kTerrainCount; ++i) terrains_[i]->SetChecked(fields.terrains[i]);
  ground_->setChecked(fields.partOfGround);
  grid_->SetGrid(fields.grid);
  grid_->SetPaintingEnabled(true);

  // The Appearance fields belong to the picture of the record before: its type, subtype and
  // their lists go, so that only what the new picture name finds is shown.
  ReadAppearance();
  for (ComboState* cleared : {&appearanceState_.type, &appearanceState_.subtype}) {
    cleared->text.clear();
    cleared->selected = -1;
  }
  appearanceState_.subtype.items.clear();
  appearanceState_.picture.picture.items.clear();
  appearanceState_.picture.picture.selected = -1;
  // The name lookup starts from an empty picture list and a reset filter, not from the old
  // picture's.
  ResetPictureFilter(appearanceState_.picture);
  appearanceState_.picture.picture.text = fields.picture;
  PictureNameChanged(appearanceState_, lists_, catalog_, report);
  // Set again after the call, so the field shows the record's name whatever PictureNameChanged
  // left there.
  appearanceState_.picture.picture.text = fields.picture;
  AppearanceToWidgets();

  properties_->show();
  appearance_->show();
}

ObjectFields TForm1::CurrentFields() const {
  // Starts from loaded_, so fields the window does not show keep the values read with the record.
  ObjectFields fields = loaded_;
  fields.picture = QtToGameText(comboName_->currentText());
  fields.typeText = QtToGameText(combo1_->currentText());
  fields.subtypeText = QtToGameText(combo2_->currentText());
  fields.grid = grid_->grid();
  for (int i = 0; i < kTerrainCount; ++i) fields.terrains[i] = terrains_[i]->Checked();
  fields.partOfGround = ground_->isChecked();
  return fields;
}

void TForm1::Paste() {
  // One paste at a time, whatever starts it: the window's activation or its showing again
  // while this paste's box is open would ask the clipboard's owner again and stack a box.
  if (pasting_) return;
  // The flag is restored on every return below.
  const QScopedValueRollback<bool> running(pasting_, true);
  // Taken before the transfer, so that a content arriving while it runs or while the box is
  // open counts as new.
  const PasteInput input{format_, clipboardContent_};
  PasteResult result = PasteObject(services_.clipboard, format_);
  // A success or an empty clipboard forgets an earlier failure; only the two failing cases set a
  // new one.
  failedPaste_.reset();
  switch (result.status) {
    case PasteResult::Status::kLoaded:
      ShowRecord(std::move(result.record), result.fields);
      return;
    case PasteResult::Status::kEmpty:
      // With no record and hidden groups, the automatic paste at start says nothing about an empty
      // clipboard.
      if (properties_->isVisible() || RecordLoaded()) {
        services_.dialogs.ShowMessage(std::string(kClipboardEmptyMessage));
      }
      return;
    case PasteResult::Status::kError:
      failedPaste_ = input;
      // A clipboard that cannot be read says nothing about the record being edited.
      services_.dialogs.ShowMessage(result.error);
      return;
    case PasteResult::Status::kWrongData:
      failedPaste_ = input;
      // Wrong data forgets the record being edited and hides its groups.
      ForgetRecord();
      services_.dialogs.ShowMessage(std::string(kWrongDataMessage));
      return;
  }
}

// Pastes by itself only when no record is loaded. The same failure is never retried. For example,
// a failure at content count 3 is skipped while the count stays 3, and the next clipboard change,
// making it 4, tries again. A new format from Load Format tries again too.
void TForm1::AutomaticPaste() {
  if (RecordLoaded()) return;
  if (failedPaste_ && failedPaste_->format == format_ &&
      failedPaste_->content == clipboardContent_) {
    return;
  }
  Paste();
}

void TForm1::Copy() {
  // With no record nothing is copied and no message is shown.
  if (!RecordLoaded()) return;
  const std::string error = CopyObject(services_.clipboard, format_, record_, CurrentFields());
  if (!error.empty()) services_.dialogs.ShowMessage(error);
}

platform::FileDialogOptions TForm1::ObjectFileDialog() const {
  platform::FileDialogOptions options;
  // The folder and name of the last file are split for the dialog, as the comment below explains.
  options.filter = kFileFilter;
  // The dialog opens where the last file is and offers its name; a dialog given the whole
  // path as a name would look for it inside the start folder and fall back elsewhere.
  if (lastFileName_ && lastFileName_->has_parent_path()) {
    options.initial_folder = lastFileName_->parent_path();
  } else {
    // Before any file, the "Objects" folder in the lists folder.
    options.initial_folder = services_.listsFolder / "Objects";
  }
  if (lastFileName_) options.file_name = lastFileName_->filename().string();
  return options;
}

void TForm1::LoadFile() {
  const auto chosen = services_.dialogs.OpenFile(ObjectFileDialog());
  if (!chosen) return;
  // The name is remembered before loading, so the next dialog offers it even when loading fails.
  lastFileName_ = ObjectFileNameForLoad(*chosen);
  const LoadedObjectFile file = LoadObjectFile(*lastFileName_);
  switch (file.status) {
    case LoadedObjectFile::Status::kLoaded:
      ShowRecord(file.record, file.fields);
      return;
    case LoadedObjectFile::Status::kWrongData:
      ForgetRecord();
      services_.dialogs.ShowMessage(std::string(kFileWrongDataMessage));
      return;
    case LoadedObjectFile::Status::kError:
      // A file that cannot be opened or read leaves the record being edited as it was.
      services_.dialogs.ShowMessage(file.error);
      return;
  }
}

void TForm1::SaveFile() {
  if (!RecordLoaded()) return;
  const ObjectFields fields = CurrentFields();
  // Fields are checked before the dialog opens, so a bad record never asks for a name.
  if (const std::string error = CheckObjectFields(fields); !error.empty()) {
    services_.dialogs.ShowMessage(error);
    return;
  }
  const auto chosen = platform::SaveFileCompleted(
      services_.dialogs, ObjectFileDialog(),
      [](const std::filesystem::path& name, int) { return ObjectFileNameForSave(name); });
  if (!chosen) return;
  // Remembered before the save, even if writing fails.
  lastFileName_ = *chosen;
  SavedObjectFile saved = SaveObjectFile(*lastFileName_, record_, fields);
  if (!saved.error.empty()) {
    services_.dialogs.ShowMessage(saved.error);
    return;
  }
  // On success the written record becomes the one edited, so later copies and saves start from it.
  record_ = std::move(saved.record);
  loaded_ = fields;
}

void TForm1::ShowHelp() {
  if (help_) {
    help_->show();
    help_->raise();
    return;
  }
  std::string folder = services_.programFolder.string();
  // The help window is given the program folder ending in '/'.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  try {
    // The help window is asked MinimisesToTray each time it needs to know whether to follow the
    // main window into the tray.
    auto* help = new cartivo::TForm2(this, folder, [this] { return MinimisesToTray(); });
    help_ = help;
  } catch (const std::exception& e) {
    // No window was made: the flag stays clear, so the tray does not look for one.
    services_.dialogs.ShowMessage(e.what());
    return;
  }
  helpOpen_ = true;
  // helpOpen_ follows the help window's life, so ShowFromTray reopens only one that still exists.
  connect(help_, &QObject::destroyed, this, [this] { helpOpen_ = false; });
  help_->show();
}

void TForm1::ShowFromTray() {
  // Clears the minimised state first, so the window comes back at its normal size.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  if (helpOpen_ && help_) help_->show();
}

void TForm1::SetTrayIcon(bool on) {
  services_.tray.SetVisible(on);
  // Turning the icon off must not leave the window out of reach.
  if (!on && isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) ShowFromTray();
}

void TForm1::SetButtonKind(bool left, CellKind kind) {
  (left ? leftKind_ : rightKind_) = kind;
  (left ? leftImage_ : rightImage_)->setPixmap(CellKindPicture(kind, cellTemplate_->size()));
  // The grid is always given both kinds together.
  grid_->SetButtonKinds(leftKind_, rightKind_);
}

bool TForm1::StepNumber(QComboBox* combo, int key) {
  // Only a combo without rows steps its number; in a list the arrows move through rows as usual.
  if (combo->count() != 0) return false;
  const auto n = ReadComboNumber(QtToGameText(combo->currentText()));
  if (!n) return false;
  std::int64_t next = *n;
  if (key == Qt::Key_Up) {
    // Up lowers the number and Down raises it. At 0, Up keeps 0 but still takes the key.
    if (next == 0) return true;
    next -= 1;
  } else {
    next += 1;
  }
  // The result stays in 32-bit range: Down on 2147483647 leaves it there.
  next = std::clamp<std::int64_t>(next, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
  combo->setEditText(QString::number(next));
  return true;
}

void TForm1::SelectTypedNumber(QComboBox* combo) {
  const auto n = ReadComboNumber(QtToGameText(combo->currentText()));
  if (!n) return;
  const bool first = combo == combo1_;
  ComboState state = ReadCombo(combo, first ? tag1_ : tag2_);
  SelectByNumber(state, *n);
  ShowCombo(combo, state);
  if (first) PropertiesTypeChanged();
}

// Key presses, in the combos and in their inner edits, go to StepNumber. Mouse clicks on the
// all/none boxes set the terrains. Clicks on the legend set the button kinds.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    QComboBox* combo = nullptr;
    for (QComboBox* c : {combo1_, combo2_, combo3_, combo4_}) {
      if (watched == c || watched == c->lineEdit()) combo = c;
    }
    if (combo) {
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        // Text that is not a number returns false, so the key goes on to the combo as usual.
        if (StepNumber(combo, key->key())) return true;
      }
    }
  }
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if ((watched == checkAll_ || watched == checkNone_) && (press || release)) {
    // A click: the left button goes down and comes up again over the box.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Presses and releases of any button are consumed. Only a left release inside the box acts.
    if (mouse->button() != Qt::LeftButton) return true;
    if (release && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
      // The ticked box ticks every terrain, and the empty box clears them.
      for (auto* t : terrains_) t->SetChecked(watched == checkAll_);
    }
    return true;
  }
  const QVariant legend = watched->property("legendKind");
  if (legend.isValid()) {
    const auto kind = static_cast<CellKind>(legend.toInt());
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      SetButtonKind(true, kind);
      return true;
    }
    // A right click or the menu key gives the right button this kind.
    if (event->type() == QEvent::ContextMenu) {
      SetButtonKind(false, kind);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::MinimisesToTray() const {
  // Ticking the box alone is not enough: without a tray, minimising stays an ordinary minimise.
  return trayBox_->isChecked() && services_.tray.Available();
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
      MinimisesToTray()) {
    // The program lives in its tray icon until it is clicked.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    if (help_) help_->hide();
  }
  QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  settings_.trayIcon = trayBox_->isChecked();
  settings_.typesAlphabetical = alphaBox_->isChecked();
  // Done on every close. A failed write is ignored, and the window closes anyway.
  WriteSettingsFile(services_.settingsFile, settings_);
  // The icon is hidden so it does not stay behind the closed program.
  services_.tray.SetVisible(false);
  if (help_) help_->close();
  event->accept();
  // The program ends with this window, never with a message box closing while it is hidden.
  QCoreApplication::quit();
}

}  // namespace objara
