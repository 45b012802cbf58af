// The quick viewer: a small tool window on top of the main window that shows the first
// selected entry of the list as a picture, with a frame bar for sprites, tiles and DF2
// frames, and saves the picture shown as a BMP.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/bytes.h"
#include "formats/agg/agg_palette.h"
#include "formats/open_archive.h"

class QLabel;
class QMenu;
class QAction;
class QScrollBar;

namespace platform {
class Dialogs;
}

namespace vaultic {

// The first selected row of the entry list: its record and its type code.
struct SelectedEntry {
  std::uint32_t record = 0;
  int type_code = 0;
};

inline constexpr const char* kQuickViewCaption = "Quick Viewer";

class TQuickView : public QWidget {
  Q_OBJECT

 public:
  using SelectionSource = std::function<std::optional<SelectedEntry>()>;

  // work_folder: a private folder for the intermediate files of the DF2 and raw bitmap
  // converters. The archive and the source belong to the main window; AGG entries take the
  // open archive's palettes.
  TQuickView(platform::Dialogs& dialogs, const formats::OpenArchive& archive,
             std::filesystem::path work_folder, SelectionSource selection, QWidget* parent);

  // Renders the first selected entry and shows it (the viewer's show event; the main window
  // also calls it when its selection changes while the viewer is showing). These handlers
  // show what they throw as a message.
  void FormShow();
  // The frame bar was moved: renders the frame of its position.
  void SB1Change();
  void SavePicture1Click();
  void Realsize1Click();
  void SetNimisize1Click();

  // The picture shown, at its own size (null when nothing is shown).
  const QImage& picture() const { return image_; }
  QScrollBar* SB1() const { return SB1_; }
  QMenu* PopupMenu() const { return menu_; }

 private:
  // Quicker: renders into bmp_ and sets the frame bar.
  void Quicker();
  void Render(bool first);
  void ShowRendered();
  // Runs a handler; what it throws is shown instead of crossing the event loop.
  void Guarded(const std::function<void()>& work);

  platform::Dialogs& dialogs_;
  const formats::OpenArchive& archive_;
  std::filesystem::path work_folder_;
  SelectionSource selection_;
  common::Bytes bmp_;  // the picture rendered last, as a BMP file image
  QImage image_;
  QLabel* QImage_ = nullptr;
  QScrollBar* SB1_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* save_ = nullptr;
};

}  // namespace vaultic
