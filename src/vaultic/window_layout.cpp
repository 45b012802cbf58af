// The controls of the main window, laid out as the form always had them, each command wired
// to its handler as it is placed.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/click_on_return.h"
#include "vaultic/file_panel.h"
#include "vaultic/type_icons.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {
namespace {

// Adds a menu action carrying an object name. An empty key sequence leaves the action without a
// shortcut.
QAction* Item(QMenu* menu, const char* name, const QString& text,
              const QKeySequence& shortcut = {}) {
  auto* a = menu->addAction(text);
  a->setObjectName(name);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  return a;
}

QMenu* Menu(QMenuBar* bar, const char* name, const QString& text) {
  QMenu* m = bar->addMenu(text);
  m->setObjectName(name);
  return m;
}

}  // namespace

// Builds the menu bar and three context menus. The toolbar's Open button takes PM2_ as its
// drop-down, so this must run before BuildToolbar.
void TVaultic::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");

  QMenu* file = Menu(bar, "File1", "File");
  Connect(Item(file, "Createnewresource1", "Create &new resource"),
          &TVaultic::Createnewresource1Click);
  // The menu's Open and the toolbar's Open button both run ToolButton1Click.
  Connect(Item(file, "OpenResourceFile1", "&Open resource file", QKeySequence("Ctrl+O")),
          &TVaultic::ToolButton1Click);
  Connect(Item(file, "SaveSelected1", "&Extract selected files", QKeySequence("Ctrl+S")),
          &TVaultic::SaveSelected1Click);
  Connect(Item(file, "SaveAllFiles1", "Extract &all files"), &TVaultic::SaveAllFiles1Click);
  Connect(Item(file, "Close1", "&Close"), &TVaultic::CloseArchiveClick);
  file->addSeparator();
  // Exit is wired straight to QWidget::close, not through Connect as the other commands are.
  connect(Item(file, "Exit1", "E&xit"), &QAction::triggered, this, &QWidget::close);

  QMenu* edit = Menu(bar, "Edit1", "Edit");
  Connect(Item(edit, "Delete1", "Delete File", QKeySequence(Qt::Key_Delete)),
          &TVaultic::Delete1Click);
  Connect(Item(edit, "SelectAll1", "Select All", QKeySequence("Ctrl+A")),
          &TVaultic::SelectAll1Click);
  edit->addSeparator();
  Connect(Item(edit, "Filemanager1", "File manager", QKeySequence("Ctrl+F")),
          &TVaultic::Filemanager1Click);
  edit->addSeparator();
  Connect(Item(edit, "Preference1", "&Preference", QKeySequence("Shift+Ctrl+F11")),
          &TVaultic::Preference1Click);

  QMenu* view = Menu(bar, "View1", "View");
  Connect(Item(view, "SearchFile1", "&Search File", QKeySequence(Qt::Key_F7)),
          &TVaultic::SearchFile1Click);
  // Ctrl+Q runs the same toggle as the toolbar's Quick View button: each press flips the viewer's
  // visibility.
  Connect(Item(view, "QuickView1", "QuickView", QKeySequence("Ctrl+Q")),
          &TVaultic::ToolButton10Click);
  QMenu* style = view->addMenu("View Style");
  style->setObjectName("ViewStyle1");
  // The group is exclusive by default, so checking one view style unchecks the other two.
  auto* group = new QActionGroup(this);
  V1_ = Item(style, "V1", "Icons");
  V2_ = Item(style, "V2", "Small Icons");
  V3_ = Item(style, "V3", "List");
  for (QAction* a : {V1_, V2_, V3_}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  // Small Icons starts checked; the list's own style is set in BuildCentre through ApplyViewStyle.
  V2_->setChecked(true);
  Connect(V1_, &TVaultic::V1Click);
  Connect(V2_, &TVaultic::V2Click);
  Connect(V3_, &TVaultic::V3Click);

  QMenu* help = Menu(bar, "Help1", "Help");
  Connect(Item(help, "About1", "&About"), &TVaultic::About1Click);

  // PopupM1_ is the entry list's context menu and PopupMenu1_ the folder tree's. Both are popped
  // up by the handlers set in BuildCentre.
  PopupM1_ = new QMenu(this);
  PopupM1_->setObjectName("PopupM1");
  OpenItem_ = Item(PopupM1_, "Open", "Open");
  Connect(OpenItem_, &TVaultic::OpenClick);
  Connect(Item(PopupM1_, "Copy2", "Extract"), &TVaultic::SaveSingleClick);
  Connect(Item(PopupM1_, "Paste1", "ExtractTo"), &TVaultic::Paste1Click);
  PopupM1_->addSeparator();
  Connect(Item(PopupM1_, "Cut1", "Delete"), &TVaultic::Cut1Click);

  PopupMenu1_ = new QMenu(this);
  PopupMenu1_->setObjectName("PopupMenu1");
  Connect(Item(PopupMenu1_, "ExtractFolder1", "Extract Folder"), &TVaultic::ExtractFolder1Click);
  PopupMenu1_->addSeparator();
  Connect(Item(PopupMenu1_, "CreateNewFolder1", "Create New Folder"),
          &TVaultic::CreateNewFolder2Click);
  Connect(Item(PopupMenu1_, "CreateNewSubFolder1", "Create New SubFolder"),
          &TVaultic::CreateNewFolder1Click);
  Connect(Item(PopupMenu1_, "DeleteFolder1", "Delete Folder"), &TVaultic::DeleteFolder1Click);

  // PM2_ is created empty here and becomes the drop-down of the toolbar's Open button.
  PM2_ = new QMenu(this);
  PM2_->setObjectName("PM2");
}

void TVaultic::BuildToolbar() {
  QToolBar* tb = TB1_ = addToolBar("TB1");
  tb->setObjectName("TB1");
  tb->setMovable(false);
  tb->setIconSize(QSize(24, 24));
  // Each toolbar button made here gets the same 43-pixel width, auto-raise look and Return-key
  // click.
  auto button = [&](const char* name, const QString& hint, Glyph glyph) {
    auto* b = new QToolButton(tb);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(ToolbarIcon(glyph));
    b->setAutoRaise(true);
    b->setFixedWidth(43);
    platform::ClickOnReturn(b);
    tb->addWidget(b);
    return b;
  };
  Connect(button("ToolButton14", "Create new resource", Glyph::NewResource),
          &TVaultic::ToolButton14Click);
  QToolButton* open = button("ToolButton1", "Open resource file", Glyph::Open);
  open->setMenu(PM2_);
  // MenuButtonPopup splits the button: a click on its face runs ToolButton1Click, and its arrow
  // opens PM2_.
  open->setPopupMode(QToolButton::MenuButtonPopup);
  Connect(open, &TVaultic::ToolButton1Click);
  tb->addSeparator();
  Connect(button("SaveSingle", "Save selected files", Glyph::SaveSelected),
          &TVaultic::SaveSingleClick);
  Connect(button("ToolButton3", "Save all files in this resource", Glyph::SaveAll),
          &TVaultic::SaveAllFiles1Click);
  tb->addSeparator();
  Connect(button("ToolButton10", "Quick View", Glyph::QuickView), &TVaultic::ToolButton10Click);
  tb->addSeparator();
  connect(button("ToolButton4", "Quit programm", Glyph::Quit), &QToolButton::clicked, this,
          &QWidget::close);
  tb->addSeparator();

  PB1_ = new QProgressBar(tb);
  PB1_->setObjectName("PB1");
  // The bar runs from 0 to 100 with no text drawn on it.
  PB1_->setRange(0, 100);
  PB1_->setValue(0);
  PB1_->setTextVisible(false);
  PB1_->setFixedSize(163, 22);
  tb->addWidget(PB1_);
  tb->addSeparator();

  ToolButton2_ = new QToolButton(tb);
  ToolButton2_->setObjectName("ToolButton2");
  ToolButton2_->setText("Make");
  ToolButton2_->setToolTip("Make change");
  ToolButton2_->setAutoRaise(true);
  ToolButton2_->setFixedWidth(43);
  ToolButton2_->setEnabled(false);
  platform::ClickOnReturn(ToolButton2_);
  Connect(ToolButton2_, &TVaultic::ToolButton2Click);
  tb->addWidget(ToolButton2_);
  tb->addSeparator();

  CB1_ = new QComboBox(tb);
  CB1_->setObjectName("CB1");
  CB1_->setEditable(true);
  // Typed text is never added as a new item; each edit of the text goes to CB1Change.
  CB1_->setInsertPolicy(QComboBox::NoInsert);
  CB1_->setFixedWidth(59);
  CB1_->setToolTip("Filters, only for HoMMIII Resource files.");
  CB1_->addItems({"*.*", "*.TXT", "*.DEF", "*.PCX", "*.H3C", "*.WAV", "*.MSK", "*.MSG", "*.FNT",
                  "*.SMK", "*.BIK", "*.XMI", "*.PAL"});
  CB1_->setCurrentIndex(0);
  CB1Action_ = tb->addWidget(CB1_);
  // A widget placed in a QToolBar is shown and hidden through its action, so CB1Action_ is kept
  // for that.
  CB1Action_->setVisible(false);
  connect(CB1_, &QComboBox::editTextChanged, this, [this] { CB1Change(); });
}

void TVaultic::BuildCentre() {
  auto* centre = new QWidget(this);
  auto* layout = new QHBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Splitter1_ = new QSplitter(Qt::Horizontal, centre);
  Splitter1_->setObjectName("Splitter1");
  Splitter1_->setChildrenCollapsible(false);

  TV1_ = new QTreeWidget(Splitter1_);
  TV1_->setObjectName("TV1");
  TV1_->setHeaderHidden(true);
  TV1_->setToolTip("Tree of catalogs");
  TV1_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TV1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // A right click selects the node under the cursor first.
    if (QTreeWidgetItem* item = TV1_->itemAt(pos)) TV1_->setCurrentItem(item);
    // The requested position is in viewport coordinates, so it is mapped from the viewport.
    PopupMenu1_->popup(TV1_->viewport()->mapToGlobal(pos));
  });

  LV1_ = new QListWidget(Splitter1_);
  LV1_->setObjectName("LV1");
  LV1_->setToolTip("List of files in current catalog");
  // Several rows can be selected; the quick viewer takes the one with the lowest row number.
  LV1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LV1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LV1_->setMovement(QListView::Static);
  LV1_->setResizeMode(QListView::Adjust);
  // Items are laid out 500 at a time, so a long list fills without holding up the window.
  LV1_->setLayoutMode(QListView::Batched);
  LV1_->setBatchSize(500);
  LV1_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LV1_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupM1_->popup(LV1_->viewport()->mapToGlobal(pos)); });
  connect(LV1_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TVaultic::SelectionChanged);
  connect(LV1_, &QListWidget::itemDoubleClicked, this,
          [this] { commands_.Run([this] { LV1DblClick(); }); });

  // Files are dropped from the file panel onto the list or the tree.
  for (QAbstractItemView* target :
       {static_cast<QAbstractItemView*>(LV1_), static_cast<QAbstractItemView*>(TV1_)}) {
    target->setAcceptDrops(true);
    target->viewport()->setAcceptDrops(true);
    // Item views receive drag events on their viewports, so the window's event filter is installed
    // there.
    target->viewport()->installEventFilter(this);
  }

  Splitter1_->addWidget(TV1_);
  Splitter1_->addWidget(LV1_);
  Splitter1_->setStretchFactor(1, 1);
  // 193 and 427 pixels share a 620-pixel width, and the stretch factor gives any extra width to
  // the list.
  Splitter1_->setSizes({193, 620 - 193});
  layout->addWidget(Splitter1_, 1);

  Panel1_ = new FilePanel(centre);
  Panel1_->setFixedWidth(172);
  Panel1_->hide();
  connect(Panel1_->files(), &QListWidget::itemDoubleClicked, this, [this] {
    // Nothing happens when the panel has no current file; otherwise that file goes to Drag through
    // commands_.Run.
    if (const auto file = Panel1_->CurrentFile()) commands_.Run([this, &file] { Drag(*file); });
  });
  layout->addWidget(Panel1_);
  setCentralWidget(centre);
  ApplyViewStyle(1);
  MakeTreePane();
}

void TVaultic::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("SB1");
  // The four status panels hold the file count, the selection count, the size and the archive's
  // name.
  const char* texts[4] = {"Count of Files: 0", "Item selected: 0", "Size: 0",
                          "Resource File Name: None"};
  const int widths[4] = {150, 110, 110, 150};
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new QLabel(texts[i], bar);
    panels_[i]->setObjectName(QString("SB1Panel%1").arg(i));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    // The last panel reaches to the right edge of the bar, as a status bar's last part does.
    if (i < 3) {
      // The first three panels keep fixed widths of 150, 110 and 110 pixels. The last has a
      // 150-pixel minimum and stretch 1.
      panels_[i]->setFixedWidth(widths[i]);
      bar->addWidget(panels_[i]);
    } else {
      panels_[i]->setMinimumWidth(widths[i]);
      bar->addWidget(panels_[i], 1);
    }
  }
}

}  // namespace vaultic
