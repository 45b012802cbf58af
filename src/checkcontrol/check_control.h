// A check or radio item: a drawn check field beside, above or below a block of text lines
// that may be turned to any angle. With Transparent the widget is masked to the field and the
// text block, so the parent shows through the rest.
#pragma once

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "checkcontrol/check_geometry.h"
#include "checkcontrol/check_image_list.h"
#include "qz/base/colors.h"
#include "qz/base/control.h"

namespace qz {
class Canvas;
}

namespace checkcontrol {

class TZuCheckControl;
using TZuCheckControlChangeStateProcedure =
    std::function<void(TZuCheckControl* sender, bool new_state_selected)>;

class TZuCheckControl : public qz::Control {
 public:
  // parent: the widget the item sits on (may be null and set later with SetParentWidget).
  TZuCheckControl(qz::Component* owner, QWidget* parent);
  ~TZuCheckControl() override;

  void SetParentWidget(QWidget* parent);

  // Takes over another item's look and state: size (not position), colours, font, text,
  // type, group, Checked (through its writer, so the group and the event follow), styles,
  // alignments, image list, gap, Transparent, TabStop, ShowFocus and the 3D style. The text
  // angle and the change event stay this item's own.
  void Assign(const TZuCheckControl& source);

  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  TZuCheckControlType ControlType() const { return control_type_; }
  void SetControlType(TZuCheckControlType value);
  int TextAngle() const { return text_angle_; }
  void SetTextAngle(int value);
  std::uint32_t GroupIndex() const { return group_index_; }
  void SetGroupIndex(std::uint32_t value);
  TZuCheckControlStyle Style() const { return style_; }
  void SetStyle(TZuCheckControlStyle value);
  TZuCheckControlTextHAlign TextAlign() const { return text_align_; }
  void SetTextAlign(TZuCheckControlTextHAlign value);
  TZuCheckControlTextHAlign TextFieldHorizontalAlign() const { return field_h_; }
  void SetTextFieldHorizontalAlign(TZuCheckControlTextHAlign value);
  TZuCheckControlTextVAlign TextFieldVerticalAlign() const { return field_v_; }
  void SetTextFieldVerticalAlign(TZuCheckControlTextVAlign value);
  int GapTextToImage() const { return gap_; }
  void SetGapTextToImage(std::uint8_t value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  qz::TColor CheckFieldColor1() const { return field_color1_; }
  void SetCheckFieldColor1(qz::TColor value);
  qz::TColor CheckFieldColor2() const { return field_color2_; }
  void SetCheckFieldColor2(qz::TColor value);
  bool ShowFocus() const { return show_focus_; }
  void SetShowFocus(bool value);
  TZuCheckControlText3DStyle Text3DStyle() const { return text_3d_; }
  void SetText3DStyle(TZuCheckControlText3DStyle value);
  qz::TColor Color() const { return color_; }
  void SetColor(qz::TColor value);
  const QFont& Font() const { return font_; }
  qz::TColor FontColor() const { return font_color_; }
  void SetFont(const QFont& font, qz::TColor color);
  const QString& Text() const { return caption_; }
  void SetText(const QString& text);
  const QStringList& TextLines() const { return lines_; }
  // Null clears the lines and the caption.
  void SetTextLines(const QStringList* lines);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value);
  void SetEnabled(bool value);
  void SetVisible(bool value);
  void SetBounds(int left, int top, int width, int height);
  // A reference only: a freed list leaves the control without a field.
  CheckImageList* ImageList() const { return image_list_.data(); }
  void SetImageList(CheckImageList* list) { image_list_ = list; }

  TZuCheckControlChangeStateProcedure OnChangeState;

  // The layout for the present properties and font.
  Geometry CurrentGeometry() const;
  // Field and text block (not the gap); empty without Transparent.
  QRegion WindowRegion() const;

  // The whole look of the control, drawn on canvas (what a paint does, exposed for tests).
  void Paint(qz::Canvas& canvas);

  void WndProc(qz::TMessage& msg) override;

 private:
  void Press();
  void ApplyAutoSize();
  void UpdateWindowRegion();
  void ContentChanged();
  void DrawFocusFrame(qz::Canvas& canvas, const Geometry& g);
  void DrawCheckField(qz::Canvas& canvas, const Geometry& g);

  TZuCheckControlType control_type_ = TZuCheckControlType::zucctCheck;
  int text_angle_ = 0;
  QStringList lines_{QStringLiteral("CheckText")};
  QString caption_ = QStringLiteral("CheckText");
  std::uint32_t group_index_ = 0;
  bool checked_ = false;
  qz::TColor field_color1_ = 0x808080;
  qz::TColor field_color2_ = 0xC0C0C0;
  TZuCheckControlStyle style_ = TZuCheckControlStyle::zuccsStyle1Small;
  TZuCheckControlTextHAlign text_align_ = TZuCheckControlTextHAlign::zuccthaLeft;
  TZuCheckControlTextHAlign field_h_ = TZuCheckControlTextHAlign::zuccthaLeft;
  TZuCheckControlTextVAlign field_v_ = TZuCheckControlTextVAlign::zucctvaTop;
  QPointer<CheckImageList> image_list_;
  int gap_ = 4;
  bool transparent_ = true;
  bool show_focus_ = true;
  TZuCheckControlText3DStyle text_3d_ = TZuCheckControlText3DStyle::iscct3dsSimple;
  bool auto_size_ = true;
  qz::TColor color_ = qz::clBtnFace;
  QFont font_;
  qz::TColor font_color_ = qz::clWindowText;
};

// The check item whose widget this is, or null.
TZuCheckControl* CheckControlOf(const QWidget* widget);

}  // namespace checkcontrol
