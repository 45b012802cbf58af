// Where a check item puts its field and its (possibly rotated) text block. Pure arithmetic:
// every measure is in pixels relative to the control's client area.
#pragma once

#include <array>
#include <vector>

namespace checkcontrol {

enum class TZuCheckControlType { zucctCheck, zucctSelect };
enum class TZuCheckControlStyle {
  zuccsStyle1,
  zuccsBitmap,
  zuccsStyle2,
  zuccsStyle1Small,
  zuccsStyle3
};
enum class TZuCheckControlTextHAlign { zuccthaLeft, zuccthaRight, zuccthaCenter };
enum class TZuCheckControlTextVAlign { zucctvaTop, zucctvaBottom, zucctvaCenter };
enum class TZuCheckControlText3DStyle { iscct3dsSimple, iscct3dsUp, iscct3dsDown };

struct Pt {
  int x = 0;
  int y = 0;
  bool operator==(const Pt&) const = default;
};

// Nearest integer, halves to the even one.
int RoundEven(double v);
// Tenths of a degree brought into -1799..1800.
int NormaliseTextAngle(int angle);

// Measured lines of the text: width and height of each.
struct LineSizes {
  std::vector<int> widths;
  std::vector<int> heights;
};

struct Rotation {
  double c = 1;
  double s = 0;
};
Rotation RotationOf(int text_angle);

Pt CheckFieldSize(TZuCheckControlStyle style, bool has_image_list, int image_w, int image_h);
Pt TextBlockSize(const LineSizes& lines);
Pt RotatedBox(Pt block, Rotation r);
Pt RotationAnchor(Pt block, Pt box, Rotation r);
Pt LineOffset(const LineSizes& lines, int n, TZuCheckControlTextHAlign align, Rotation r);

struct Layout {
  Pt field_origin;
  Pt text_origin;
  Pt content;
};
// Both Center values stack the field centred above the text, as Center with Top does, so
// the combination shows field and text instead of collapsing to nothing.
Layout LayoutOf(TZuCheckControlTextHAlign field_h, TZuCheckControlTextVAlign field_v, Pt field,
                Pt box, int gap);

// The corners of the rotated text block whose unrotated top-left corner sits at p0.
std::array<Pt, 4> TextQuad(Pt p0, Pt block, Rotation r);

// Everything a paint or the window region needs, computed once.
struct Geometry {
  Pt field_size;
  Pt block;
  Pt box;
  Pt anchor;
  Layout layout;
  Rotation rotation;
  std::vector<Pt> line_positions;  // where each line is written
  std::array<Pt, 4> quad;
};
struct GeometryInput {
  TZuCheckControlStyle style = TZuCheckControlStyle::zuccsStyle1Small;
  bool has_image_list = false;
  int image_w = 0;
  int image_h = 0;
  LineSizes lines;
  int text_angle = 0;
  TZuCheckControlTextHAlign text_align = TZuCheckControlTextHAlign::zuccthaLeft;
  TZuCheckControlTextHAlign field_h = TZuCheckControlTextHAlign::zuccthaLeft;
  TZuCheckControlTextVAlign field_v = TZuCheckControlTextVAlign::zucctvaTop;
  int gap = 4;
};
Geometry ComputeGeometry(const GeometryInput& in);

}  // namespace checkcontrol
