// 2 x 2 matrices applied to column vectors: x' = M0·x + M1·y, y' = M2·x + M3·y.
#pragma once

namespace qz {

struct TMatrix2x2 {
  double M0 = 0, M1 = 0, M2 = 0, M3 = 0;
};

// X and Y on the diagonal, 0 elsewhere.
TMatrix2x2 ScaleMatrix(double x, double y);
// Replaces m by its inverse. The determinant is taken in extended precision, so that a matrix
// whose two products differ only past double precision still inverts. A zero determinant throws
// GraphicsError "The determinant is zero" and leaves m as it was.
void InvertMatrix(TMatrix2x2& m);

}  // namespace qz
