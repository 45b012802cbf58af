/*
 * Tests the 2x2 matrix helpers. ScaleMatrix puts its factors on the diagonal; InvertMatrix inverts
 * in place and, for a zero determinant, throws GraphicsError with the matrix unchanged.
 */
#include "qz/graphics/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qz/graphics/graphics_error.h"

namespace qz {
namespace {

void ExpectMatrix(const TMatrix2x2& got, const TMatrix2x2& want) {
  EXPECT_EQ(got.M0, want.M0);
  EXPECT_EQ(got.M1, want.M1);
  EXPECT_EQ(got.M2, want.M2);
  EXPECT_EQ(got.M3, want.M3);
}

TEST(QzMatrix, ScaleMatrixHasTheFactorsOnTheDiagonal) {
  ExpectMatrix(ScaleMatrix(2.5, -3), {2.5, 0, 0, -3});
}

TEST(QzMatrix, InvertMatrixGivesTheInverse) {
  const struct {
    // {1, 2, 3, 4} has determinant 1·4 − 2·3 = −2, so the inverse is {4, −2, −3, 1} / −2.
    TMatrix2x2 m, want;
  } cases[] = {
      {{2, 0, 0, 4}, {0.5, 0, 0, 0.25}},
      {{1, 2, 3, 4}, {-2, 1, 1.5, -0.5}},
      {{0, -1, 1, 0}, {0, 1, -1, 0}},
  };
  for (const auto& c : cases) {
    TMatrix2x2 m = c.m;
    InvertMatrix(m);
    ExpectMatrix(m, c.want);
  }
}

TEST(QzMatrix, SingularMatrixRaisesAndStaysAsItWas) {
  // {1, 2, 2, 4} has determinant 4 − 4 = 0.
  for (TMatrix2x2 m : {TMatrix2x2{0, 0, 0, 0}, TMatrix2x2{1, 2, 2, 4}}) {
    const TMatrix2x2 before = m;
    try {
      InvertMatrix(m);
      ADD_FAILURE() << "no error";
    } catch (const GraphicsError& e) {
      EXPECT_STREQ(e.what(), "The determinant is zero");
    }
    ExpectMatrix(m, before);
  }
}

TEST(QzMatrix, DeterminantIsTakenBeyondDoublePrecision) {
  // (1 + 2^-30)(1 - 2^-30) = 1 - 2^-60 is 1 in double, but not in extended precision.
  const double e = std::ldexp(1.0, -30);
  TMatrix2x2 m{1 + e, 1, 1, 1 - e};
  InvertMatrix(m);
  const double inv_det = -std::ldexp(1.0, 60);
  // The inverse is {M3, −M1, −M2, M0} times 1 / det, where det = −2^-60.
  ExpectMatrix(m, {(1 - e) * inv_det, -inv_det, -inv_det, (1 + e) * inv_det});
}

}  // namespace
}  // namespace qz
