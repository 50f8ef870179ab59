/*
 * Checks rotatable rectangles given by centre, size and rotation in degrees, with their corners
 * and sides computed on request. Setters make the derived arrays out of date, and the next read
 * refreshes them in the same storage, so a held reference shows new values only after such a read.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "lib/utility/geometry/shapes/rect.h"

namespace {

using Kovra::Pemdra::MMLine2D;
using Kovra::Pemdra::MMRect;
using host::Vec2;

TEST(MMRectTest, CornersInOrderAndRefreshedInPlace) {
  MMRect r(0, 0, 2, 1, 0);
  const auto& corners = r.Corners();
  EXPECT_EQ(corners[0], (Vec2{-1, -0.5f}));
  EXPECT_EQ(corners[1], (Vec2{1, -0.5f}));
  EXPECT_EQ(corners[2], (Vec2{1, 0.5f}));
  EXPECT_EQ(corners[3], (Vec2{-1, 0.5f}));
  r.SetRot(90);
  // This call does the refresh; the held reference then sees (-1, -0.5) turned to (0.5, -1).
  EXPECT_EQ(&r.Corners(), &corners);
  EXPECT_EQ(corners[0], (Vec2{0.5f, -1}));
  r.SetRot(0);
  r.SetWidth(4);
  EXPECT_EQ(r.Corners()[1], (Vec2{2, -0.5f}));
  EXPECT_EQ(r.Sides()[1].A(), corners[1]);
  // Side i runs from corner i to the next one, and the last side closes the loop.
  EXPECT_EQ(r.Sides()[3].B(), corners[0]);
  const MMRect fromRect(host::Rect{1, 1, 2, 4});
  EXPECT_EQ(fromRect.Center(), (Vec2{2, 3}));
}

TEST(MMRectTest, ContainsIntersectsAndClosestSide) {
  const MMRect r(0, 0, 2, 2, 0);
  EXPECT_TRUE(r.Contains({0.5f, 0.5f}));
  EXPECT_FALSE(r.Contains({1, 0})) << "on a side";
  EXPECT_FALSE(r.Contains({3, 0}));
  EXPECT_TRUE(MMRect(0, 0, -2, 2, 0).Contains({-1, 0})) << "clockwise corners take the sides in";

  Vec2 at;
  const MMLine2D* side = nullptr;
  ASSERT_TRUE(r.Intersects(MMLine2D({-3, 0}, {3, 0}), at, side));
  // The line also crosses side 1 at x = 1, but the crossing nearer its start is reported.
  EXPECT_EQ(at, (Vec2{-1, 0}));
  EXPECT_EQ(side, &r.Sides()[3]);
  // A segment wholly inside meets no side, and both outputs are reset.
  EXPECT_FALSE(r.Intersects(MMLine2D({-0.5f, 0}, {0.5f, 0}), at, side));
  EXPECT_EQ(at, (Vec2{0, 0}));
  EXPECT_EQ(side, nullptr);
  // All sides are equally far from the centre, so the first is returned; z is ignored.
  EXPECT_EQ(&r.GetClosestSide({0, 0, 5}), &r.Sides()[0]);
  EXPECT_EQ(&r.GetClosestSide({0, 0.9f, 0}), &r.Sides()[2]);
}

TEST(MMRectTest, BoundingAndAlignedRects) {
  const MMRect square(1, 1, 2, 2, 45);
  const MMRect bounding = square.GetBoundingRect();
  // Turned by 45 degrees, the square is as wide as its diagonal, 2√2.
  EXPECT_NEAR(bounding.Width(), 2 * std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(bounding.Height(), 2 * std::sqrt(2.0f), 1e-5f);
  EXPECT_EQ(bounding.Rot(), 0);
  EXPECT_EQ(bounding.Center(), (Vec2{1, 1}));
  const host::Rect aligned = MMRect(0, 0, 2, 1, 0).ToAlignedRect();
  EXPECT_EQ(aligned, (host::Rect{-1, -0.5f, 2, 1}));
  const Kovra::Pemdra::MMViewportRect view(Vec2{0, 0}, Vec2{4, 2});
  EXPECT_EQ(view.Width(), 4);
  EXPECT_EQ(view.Height(), -2);
  EXPECT_EQ(view.Center(), (Vec2{2, 1}));
}

}  // namespace
