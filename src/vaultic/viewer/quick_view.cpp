/*
 * A tool window that previews the first selected entry of the main window's list. The selection
 * callback gives a record and type code, and Render turns them into a BMP file image kept in bmp_
 * while setting the frame bar. ShowRendered then decodes bmp_ into image_ and puts it in the
 * label; FormShow and SB1Change run these two steps in that order. The context menu saves bmp_ as
 * it stands or resizes the window around image_. Each handler runs inside Guarded, so an exception
 * becomes a message.
 */
#include "vaultic/viewer/quick_view.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>

#include "common/file_io.h"
#include "formats/agg/agg_palette_source.h"
#include "platform/dialogs.h"
#include "platform/show_step.h"
#include "platform/stay_on_top.h"
#include "vaultic/viewer/entry_preview.h"

namespace vaultic {

TQuickView::TQuickView(platform::Dialogs& dialogs, const formats::OpenArchive& archive,
                       std::filesystem::path work_folder, SelectionSource selection,
                       QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dialogs_(dialogs),
      archive_(archive),
      work_folder_(std::move(work_folder)),
      selection_(std::move(selection)) {
  setObjectName("QuickView");
  // Above every window, but under the questions and dialogs the program opens while it shows.
  platform::SetStayOnTop(*this);
  setWindowTitle(kQuickViewCaption);
  resize(136, 140);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QFrame(this);
  panel->setObjectName("Picture");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  outer->addWidget(panel);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);

  // The panel's caption shows while there is no picture; a picture fills the panel.
  QImage_ = new QLabel("Picture", panel);
  QImage_->setObjectName("QImage");
  QImage_->setAlignment(Qt::AlignCenter);
  QImage_->setScaledContents(true);
  QImage_->setMinimumSize(1, 1);
  // The ignored size policy with scaled contents lets the picture stretch with the window instead
  // of forcing the window to the picture's size.
  QImage_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  layout->addWidget(QImage_, 1);

  SB1_ = new QScrollBar(Qt::Horizontal, panel);
  SB1_->setObjectName("SB1");
  // The range stays 1 to 1 until a render reports the entry's frame count.
  SB1_->setRange(1, 1);
  SB1_->setValue(1);
  SB1_->setPageStep(1);  // a click beside the thumb moves one frame, as the arrows do
  SB1_->hide();
  layout->addWidget(SB1_);
  connect(SB1_, &QScrollBar::valueChanged, this, [this] { SB1Change(); });

  menu_ = new QMenu(this);
  menu_->setObjectName("PopupMenu1");
  save_ = menu_->addAction("Save Single Picture");
  save_->setObjectName("SavePicture1");
  QAction* all = menu_->addAction("Save All Pictures");
  all->setObjectName("SaveAllPictures1");
  all->setEnabled(false);
  QAction* real = menu_->addAction("Set Real Size");
  real->setObjectName("Realsize1");
  QAction* minimal = menu_->addAction("Set Minimal Size");
  minimal->setObjectName("SetNimisize1");
  connect(save_, &QAction::triggered, this, [this] { Guarded([this] { SavePicture1Click(); }); });
  connect(real, &QAction::triggered, this, [this] { Guarded([this] { Realsize1Click(); }); });
  connect(minimal, &QAction::triggered, this, [this] { Guarded([this] { SetNimisize1Click(); }); });
  QImage_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(QImage_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // Save's enabled state is refreshed at each popup from whether a picture is shown.
    save_->setEnabled(!image_.isNull());
    menu_->popup(QImage_->mapToGlobal(pos));
  });
  save_->setEnabled(false);
  platform::SetShowStep(*this, [this] { FormShow(); });
}

void TQuickView::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    dialogs_.ShowMessage(e.what());
  } catch (...) {
    dialogs_.ShowMessage("The picture cannot be shown.");
  }
}

void TQuickView::Quicker() {
  SB1_->hide();
  bmp_.clear();
  // bmp_ is cleared even when nothing is selected, so ShowRendered falls back to the caption.
  if (!selection_ || !selection_()) return;
  Render(/*first=*/true);
}

void TQuickView::Render(bool first) {
  bmp_.clear();
  const auto selected = selection_ ? selection_() : std::nullopt;
  if (!selected) return;
  PreviewRequest request;
  request.record = selected->record;
  request.type_code = selected->type_code;
  // The bar's value is sent as the position, kept at least 1.
  request.position = static_cast<std::uint32_t>(std::max(1, SB1_->value()));
  request.first = first;
  Preview preview =
      RenderPreview(archive_, request, formats::AggPalettesFor(archive_), work_folder_);
  {
    // The bar is set to what the entry has; only a move by the user renders a frame.
    const QSignalBlocker block(SB1_);
    if (preview.frame_bar) {
      // A frame count of 0 still gives a maximum of 1, so the range never falls below its minimum
      // of 1.
      SB1_->setMaximum(static_cast<int>(std::max<std::uint32_t>(1, preview.frame_count)));
      SB1_->setValue(static_cast<int>(preview.position));
    }
  }
  // The bar shows only for frame entries with at least two frames. Otherwise its range is left as
  // it was, but hidden.
  SB1_->setVisible(preview.frame_bar && SB1_->maximum() >= 2);
  // A failed picture leaves bmp_ empty; its message is not shown.
  if (preview.picture.ok()) bmp_ = std::move(preview.picture.bytes);
}

void TQuickView::ShowRendered() {
  image_ = QImage();
  if (!bmp_.empty()) {
    // Bytes that do not decode as BMP leave image_ null.
    image_.loadFromData(bmp_.data(), static_cast<int>(bmp_.size()), "BMP");
  }
  if (image_.isNull()) {
    // Undecodable bytes are dropped too, so Save never writes a picture that was not shown.
    bmp_.clear();
    QImage_->setPixmap(QPixmap());
    QImage_->setText("Picture");
  } else {
    QImage_->setPixmap(QPixmap::fromImage(image_));
  }
  save_->setEnabled(!image_.isNull());
}

void TQuickView::FormShow() {
  Guarded([this] {
    Quicker();
    ShowRendered();
  });
}

void TQuickView::SB1Change() {
  Guarded([this] {
    Render(/*first=*/false);
    ShowRendered();
  });
}

void TQuickView::SavePicture1Click() {
  if (bmp_.empty()) return;
  platform::FileDialogOptions options;
  options.file_name = "default.bmp";
  options.filter = "BMP files|*.bmp";
  const auto path = dialogs_.SaveFile(options);
  if (!path) return;
  std::string why;
  // The picture is saved at its own size, as the converter made it; a name that is a link
  // saves the picture it leads to.
  if (!common::WriteUsersFileAtomic(*path, bmp_, &why))
    dialogs_.ShowMessage(why.empty() ? "Cannot write " + path->string() : "Cannot write: " + why);
}

void TQuickView::Realsize1Click() {
  if (image_.isNull()) return;
  // The window is sized to the picture plus 30 pixels each way.
  resize(image_.width() + 30, image_.height() + 30);
}

void TQuickView::SetNimisize1Click() {
  resize(150, 150);
}

}  // namespace vaultic
