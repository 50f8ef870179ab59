/*
 * Carries four side flags, false by default, which Merge can only switch on, never off.
 */
#pragma once

#include <string>

// The sides of the character cut off by a good park.
class CutInfo {
 public:
  CutInfo() = default;
  // Arguments run clockwise, unlike the fields: (true, false, false, true) sets Top and Left.
  CutInfo(bool top, bool right, bool bottom, bool left)
      : Top(top), Bottom(bottom), Left(left), Right(right) {}
  virtual ~CutInfo() = default;

  // Every name brings its separator: Top with Left gives "Top, Left, ".
  virtual std::string ToString() const {
    std::string text;
    if (Top) text += "Top, ";
    if (Right) text += "Right, ";
    if (Bottom) text += "Bottom, ";
    if (Left) text += "Left, ";
    return text;
  }
  virtual CutInfo Clone() const { return *this; }

  void Merge(const CutInfo& other) {
    Top = Top || other.Top;
    Bottom = Bottom || other.Bottom;
    Left = Left || other.Left;
    Right = Right || other.Right;
  }

  bool Top = false;
  bool Bottom = false;
  bool Left = false;
  bool Right = false;
};
