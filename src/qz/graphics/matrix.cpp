/*
 * Builds diagonal scale matrices and inverts 2 x 2 matrices in place.
 */
#include "qz/graphics/matrix.h"

#include "qz/graphics/graphics_error.h"

namespace qz {

TMatrix2x2 ScaleMatrix(double x, double y) {
  return {x, 0, 0, y};
}

void InvertMatrix(TMatrix2x2& m) {
  using Extended = long double;
  const Extended det = Extended{m.M0} * m.M3 - Extended{m.M2} * m.M1;
  if (det == 0) throw GraphicsError("The determinant is zero");
  const Extended i = 1 / det;
  // The copy is read from because the swapped diagonal overwrites M0 and M3 while the other
  // formula still needs them.
  const TMatrix2x2 in = m;
  m.M0 = static_cast<double>(in.M3 * i);
  m.M3 = static_cast<double>(in.M0 * i);
  m.M1 = static_cast<double>(-in.M1 * i);
  m.M2 = static_cast<double>(-in.M2 * i);
}

}  // namespace qz
