/*
 * Implements the check item on a qz::Control that owns its widget. Every content change funnels
 * through ContentChanged or UpdateWindowRegion. These first fit the widget to the content when
 * AutoSize is on, then mask it with WindowRegion and schedule a repaint. Radio grouping relies on
 * a widget property that holds the control's address, so SetChecked can find sibling items under
 * the same parent. WndProc turns clicks, double clicks and space releases into Press.
 */
#include "checkcontrol/check_control.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "qz/base/canvas.h"
#include "qz/base/virtual_keys.h"
#include "qz/base/window_region.h"

namespace checkcontrol {
namespace {

// The constructor sets it and the destructor clears it. CheckControlOf reads it, so a widget that
// outlives its control no longer maps back to it.
constexpr const char* kControlProperty = "zuCheckControl";

QWidget* MakeWidget(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setFocusPolicy(Qt::StrongFocus);
  w->setAttribute(Qt::WA_OpaquePaintEvent);
  // Only a starting size; with AutoSize on, the constructor's UpdateWindowRegion replaces it with
  // the content size.
  w->resize(80, 20);
  return w;
}

// False for a null event and for any event but a key press or release, so only a held key's
// repeats are filtered out.
bool IsAutoRepeat(const qz::TMessage& msg) {
  if (!msg.Event) return false;
  const auto t = msg.Event->type();
  if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
  return static_cast<QKeyEvent*>(msg.Event)->isAutoRepeat();
}

// The lines of a text as a string list takes them: a line ends at CR, LF or CR LF, and a break
// at the very end starts no further line.
QStringList LinesOfText(const QString& text) {
  // Examples: "a\r\nb\n" gives a and b. "a\n\rb" gives a, an empty line and b, since a CR is only
  // joined with a following LF. An empty text gives no lines.
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  while (start < n) {
    qsizetype end = start;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    lines.append(text.mid(start, end - start));
    if (end < n && text[end] == QLatin1Char('\r')) ++end;
    if (end < n && text[end] == QLatin1Char('\n')) ++end;
    start = end;
  }
  return lines;
}

}  // namespace

TZuCheckControl* CheckControlOf(const QWidget* widget) {
  if (!widget) return nullptr;
  const QVariant v = widget->property(kControlProperty);
  return v.isValid() ? reinterpret_cast<TZuCheckControl*>(v.value<quintptr>()) : nullptr;
}

TZuCheckControl::TZuCheckControl(qz::Component* owner, QWidget* parent)
    : qz::Control(owner, MakeWidget(parent), qz::WidgetOwnership::Own,
                  {"TZuCheckControl", "TCustomControl"}) {
  font_.setFamily(QStringLiteral("Times New Roman"));
  Widget()->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
  UpdateWindowRegion();
}

TZuCheckControl::~TZuCheckControl() {
  if (QWidget* w = Widget()) w->setProperty(kControlProperty, QVariant());
}

void TZuCheckControl::SetParentWidget(QWidget* parent) {
  if (QWidget* w = Widget()) w->setParent(parent);
  UpdateWindowRegion();
}

// Type and group are copied before SetChecked, so a checked source clears the group this item
// joins. The change event can fire mid-copy, before the field colours, styles and image list
// arrive.
void TZuCheckControl::Assign(const TZuCheckControl& source) {
  if (&source == this) return;
  QWidget* w = Widget();
  const QWidget* sw = source.Widget();
  if (w && sw) w->resize(sw->size());
  color_ = source.color_;
  auto_size_ = source.auto_size_;
  font_ = source.font_;
  font_color_ = source.font_color_;
  caption_ = source.caption_;
  lines_ = source.lines_;
  control_type_ = source.control_type_;
  group_index_ = source.group_index_;
  SetChecked(source.checked_);
  field_color1_ = source.field_color1_;
  field_color2_ = source.field_color2_;
  style_ = source.style_;
  text_align_ = source.text_align_;
  field_h_ = source.field_h_;
  field_v_ = source.field_v_;
  image_list_ = source.image_list_;
  gap_ = source.gap_;
  transparent_ = source.transparent_;
  if (w && sw) w->setFocusPolicy(sw->focusPolicy());
  show_focus_ = source.show_focus_;
  text_3d_ = source.text_3d_;
  ContentChanged();
}

// An unchanged value returns before the event, so OnChangeState reports only real changes.
// Unchecking never touches the group.
void TZuCheckControl::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  QWidget* w = Widget();
  QWidget* parent = w ? w->parentWidget() : nullptr;
  // The group is the parent's: until the parent's window exists, items being set up (checked
  // at design) clear nothing.
  if (value && control_type_ == TZuCheckControlType::zucctSelect && parent &&
      parent->testAttribute(Qt::WA_WState_Created)) {
    // Collect first: a cleared item's handler may change the parent's children.
    std::vector<QPointer<QWidget>> siblings;
    for (QObject* o : parent->children()) {
      if (auto* sw = qobject_cast<QWidget*>(o)) siblings.emplace_back(sw);
    }
    // Each cleared sibling runs SetChecked(false), which fires its own event but starts no further
    // group pass. A sibling deleted meanwhile reads as null through its QPointer and is skipped.
    for (const auto& sw : siblings) {
      TZuCheckControl* other = CheckControlOf(sw.data());
      if (!other || other == this) continue;
      if (other->control_type_ == TZuCheckControlType::zucctSelect &&
          other->group_index_ == group_index_) {
        other->SetChecked(false);
      }
    }
  }
  // Fires after the group is cleared, so the siblings' events come before this item's.
  if (OnChangeState) OnChangeState(this, checked_);
  UpdateWindowRegion();
  Invalidate();
}

void TZuCheckControl::SetControlType(TZuCheckControlType value) {
  if (value == control_type_) return;
  control_type_ = value;
  // checked_ is dropped first so that SetChecked(true) is not an unchanged value and does run the
  // group pass. Switching from select to check leaves the state alone.
  if (checked_ && value == TZuCheckControlType::zucctSelect) {
    // Clearing the group as a fresh selection does; this item's own event stays silent.
    checked_ = false;
    auto handler = std::move(OnChangeState);
    OnChangeState = nullptr;
    SetChecked(true);
    OnChangeState = std::move(handler);
  }
  UpdateWindowRegion();
  Invalidate();
}

// Compared after normalising, so any value that normalises to the present angle changes nothing.
void TZuCheckControl::SetTextAngle(int value) {
  value = NormaliseTextAngle(value);
  if (value == text_angle_) return;
  text_angle_ = value;
  ContentChanged();
}

#define CHECK_WRITER(Name, Type, member, then) \
  void TZuCheckControl::Name(Type value) {     \
    if (value == member) return;               \
    member = value;                            \
    then;                                      \
  }

CHECK_WRITER(SetGroupIndex, std::uint32_t, group_index_, ContentChanged())
CHECK_WRITER(SetStyle, TZuCheckControlStyle, style_, ContentChanged())
CHECK_WRITER(SetTextAlign, TZuCheckControlTextHAlign, text_align_, ContentChanged())
CHECK_WRITER(SetTextFieldHorizontalAlign, TZuCheckControlTextHAlign, field_h_, ContentChanged())
CHECK_WRITER(SetTextFieldVerticalAlign, TZuCheckControlTextVAlign, field_v_, ContentChanged())
CHECK_WRITER(SetTransparent, bool, transparent_, ContentChanged())
CHECK_WRITER(SetCheckFieldColor1, qz::TColor, field_color1_, Invalidate())
CHECK_WRITER(SetCheckFieldColor2, qz::TColor, field_color2_, Invalidate())
CHECK_WRITER(SetShowFocus, bool, show_focus_, Invalidate())
CHECK_WRITER(SetText3DStyle, TZuCheckControlText3DStyle, text_3d_, Invalidate())
CHECK_WRITER(SetColor, qz::TColor, color_, Invalidate())
#undef CHECK_WRITER

void TZuCheckControl::SetGapTextToImage(std::uint8_t value) {
  if (value == gap_) return;
  gap_ = value;
  ContentChanged();
}

void TZuCheckControl::SetFont(const QFont& font, qz::TColor color) {
  if (font == font_ && color == font_color_) return;
  font_ = font;
  font_color_ = color;
  ContentChanged();
}

// There is no unchanged check, so the region is always rebuilt. The caption keeps the text's own
// breaks, while lines_ holds the split lines.
void TZuCheckControl::SetText(const QString& text) {
  caption_ = text;
  lines_ = LinesOfText(text);
  ContentChanged();
}

void TZuCheckControl::SetTextLines(const QStringList* lines) {
  lines_ = lines ? *lines : QStringList();
  // Rejoined with LF only, so text set as "a\r\nb" reads back as "a\nb" after passing through
  // TextLines.
  caption_ = lines_.join(QLatin1Char('\n'));
  ContentChanged();
}

void TZuCheckControl::SetAutoSize(bool value) {
  if (value == auto_size_) return;
  auto_size_ = value;
  UpdateWindowRegion();
}

void TZuCheckControl::SetEnabled(bool value) {
  if (QWidget* w = Widget()) w->setEnabled(value);
  ContentChanged();
}

void TZuCheckControl::SetVisible(bool value) {
  if (QWidget* w = Widget()) w->setVisible(value);
  Invalidate();
}

void TZuCheckControl::SetBounds(int left, int top, int width, int height) {
  if (QWidget* w = Widget()) w->setGeometry(left, top, width, height);
  // With AutoSize on, this resizes the widget back to its content, so only left and top take
  // effect.
  UpdateWindowRegion();
}

void TZuCheckControl::ContentChanged() {
  UpdateWindowRegion();
  Invalidate();
}

Geometry TZuCheckControl::CurrentGeometry() const {
  GeometryInput in;
  in.style = style_;
  if (const CheckImageList* list = image_list_.data()) {
    in.has_image_list = true;
    in.image_w = list->Width();
    in.image_h = list->Height();
  }
  const QFontMetrics fm(font_);
  for (const QString& line : lines_) {
    // Every line counts with the font's full height; without an image list, the image fields keep
    // GeometryInput's own values.
    in.lines.widths.push_back(fm.horizontalAdvance(line));
    in.lines.heights.push_back(fm.height());
  }
  in.text_angle = text_angle_;
  in.text_align = text_align_;
  in.field_h = field_h_;
  in.field_v = field_v_;
  in.gap = gap_;
  return ComputeGeometry(in);
}

QRegion TZuCheckControl::WindowRegion() const {
  if (!transparent_) return QRegion();
  const Geometry g = CurrentGeometry();
  const Pt f = g.layout.field_origin;
  QRegion r(f.x, f.y, g.field_size.x, g.field_size.y);
  // The turned text block is added only when it has a positive size, so an item without text is
  // masked to its field alone.
  if (g.block.x > 0 && g.block.y > 0) {
    std::vector<QPoint> quad;
    for (const Pt& p : g.quad) quad.emplace_back(p.x, p.y);
    r = r.united(qz::PolygonRegion(quad));
  }
  return r;
}

void TZuCheckControl::ApplyAutoSize() {
  QWidget* w = Widget();
  if (!auto_size_ || !w) return;
  const Pt c = CurrentGeometry().layout.content;
  // Resizes only on a difference, so if the resize comes back as WM_SIZE, the second pass finds
  // equal sizes and stops.
  if (w->width() != c.x || w->height() != c.y) w->resize(c.x, c.y);
}

void TZuCheckControl::UpdateWindowRegion() {
  QWidget* w = Widget();
  if (!w) return;
  // The size follows the content as soon as the content changes, so the mask and the paint
  // that follows both see the final size.
  ApplyAutoSize();
  qz::SetWindowRegion(w, WindowRegion());
  w->update();
}

void TZuCheckControl::Press() {
  if (control_type_ == TZuCheckControlType::zucctCheck) {
    SetChecked(!checked_);
  } else {
    // A select item only sets itself. Pressing a selected one keeps it selected; only a sibling's
    // selection clears it.
    SetChecked(true);
  }
}

void TZuCheckControl::WndProc(qz::TMessage& msg) {
  switch (msg.Msg) {
    case qz::WM_PAINT:
      DefaultHandler(msg);
      PaintWindow([this](qz::Canvas& c) { Paint(c); });
      return;
    case qz::WM_SIZE:
      DefaultHandler(msg);
      UpdateWindowRegion();
      return;
    case qz::WM_SETFOCUS:
    case qz::WM_KILLFOCUS:
      DefaultHandler(msg);
      Invalidate();
      return;
    case qz::WM_KEYUP:
      DefaultHandler(msg);
      // Acts on release, and the auto-repeat check makes a held space toggle only once.
      if (Enabled() && msg.WParam == qz::VK_SPACE && !IsAutoRepeat(msg)) Press();
      return;
    case qz::WM_LBUTTONDOWN:
      DefaultHandler(msg);
      if (Enabled()) {
        Press();
        if (QWidget* w = Widget()) w->setFocus(Qt::MouseFocusReason);
      }
      return;
    case qz::WM_LBUTTONDBLCLK:
      // A double click counts as one more press; the widget's own double-click handling
      // does not run.
      if (Enabled()) Perform(qz::WM_LBUTTONDOWN, 0, 0);
      return;
    default:
      qz::Control::WndProc(msg);
  }
}

}  // namespace checkcontrol
