/*
 * Checks that qz::ShrinkRect moves all four edges one pixel inward, even when a 1 x 1 rectangle
 * ends up with Right below Left.
 */
#include "qz/shrink_rect.h"

#include <gtest/gtest.h>

namespace {

struct Edges {
  int Left, Top, Right, Bottom;
  bool operator==(const Edges&) const = default;
};

TEST(ShrinkRect, MovesEveryEdgeInByOnePixelWithoutCheckingTheResult) {
  EXPECT_EQ(qz::ShrinkRect(Edges{10, 20, 30, 40}), (Edges{11, 21, 29, 39}));
  EXPECT_EQ(qz::ShrinkRect(Edges{5, 5, 6, 6}), (Edges{6, 6, 5, 5}));
}

}  // namespace
