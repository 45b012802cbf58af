// Moving a rectangle's edges in, as frames are drawn one pixel inside their bounds.
#pragma once

namespace qz {

// source moved in by one pixel on every side. Works on any rectangle kept as its four edges
// Left, Top, Right, Bottom; an empty or inverted result is not checked, as drawing code
// shrinks small rectangles on purpose and clips them itself.
template <class Rectangle>
constexpr Rectangle ShrinkRect(const Rectangle& source) {
  Rectangle dest = source;
  dest.Left = source.Left + 1;
  dest.Top = source.Top + 1;
  dest.Right = source.Right - 1;
  dest.Bottom = source.Bottom - 1;
  return dest;
}

}  // namespace qz
