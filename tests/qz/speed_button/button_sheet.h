// A speed button on a window of one colour, with a colour scheme whose every colour differs,
// themes off and a mouse that is not held, so that its pixels can be checked exactly.
#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <memory>

#include "qz/base/colors.h"
#include "qz/base/environment.h"
#include "qz/speed_button/qz_speed_button.h"

namespace qz::test {

inline constexpr TColor kPaper = 0x336699;
inline constexpr TColor kFace = 0xC0C0C0;
inline constexpr TColor kHighlight = 0xFFFFFF;
inline constexpr TColor kShadow = 0x808080;
inline constexpr TColor kDarkShadow = 0x404040;
inline constexpr TColor kLight = 0xE0E0E0;
inline constexpr TColor kMix = 0xDFDFDF;  // highlight and face half and half

struct SheetColors : SystemColorTable {
  TColor SysColor(int index) const override {
    switch (index) {
      case COLOR_BTNFACE:
        return kFace;
      case COLOR_BTNHIGHLIGHT:
        return kHighlight;
      case COLOR_BTNSHADOW:
        return kShadow;
      case COLOR_3DDKSHADOW:
        return kDarkShadow;
      case COLOR_3DLIGHT:
        return kLight;
      default:
        return 0x010203;
    }
  }
};

struct MouseUpInput : InputState {
  QPoint CursorPos() const override { return {-100, -100}; }
  QWidget* WidgetAt(QPoint) const override { return nullptr; }
  bool LeftButtonDown() const override { return left_down; }
  bool SpaceDown() const override { return false; }
  bool left_down = false;
};

class ButtonSheet {
 public:
  // The button sits at (5, 5) of the window, 20 x 20.
  static constexpr int kAt = 5;

  ButtonSheet() {
    InstallSystemColors(&colors_);
    InstallInputState(&input_);
    InstallThemeSwitch([this] { return themes; });
    window_ = std::make_unique<QWidget>();
    window_->resize(30, 30);
    window_->setAutoFillBackground(true);
    QPalette p;
    p.setColor(QPalette::Window, ToQColor(kPaper));
    window_->setPalette(p);
    button = new TQzSpeedButton(nullptr, window_.get());
    button->SetBounds(kAt, kAt, 20, 20);
  }
  ~ButtonSheet() {
    Component::Free(button);
    window_.reset();
    InstallThemeSwitch({});
    InstallInputState(nullptr);
    InstallSystemColors(nullptr);
  }

  QWidget* Window() const { return window_.get(); }
  QWidget* ButtonWidget() const { return button->Widget(); }

  // The window as it paints now.
  QImage Grab() const { return window_->grab().toImage(); }
  // The colour at (x, y) of the button, from a picture of the window.
  static TColor At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(kAt + x, kAt + y);
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
  }

  bool themes = false;
  MouseUpInput input_;
  TQzSpeedButton* button = nullptr;

 private:
  SheetColors colors_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace qz::test
