#pragma once

#include <string>

#include "registry/types/cut_info.h"
#include "gameplay/shared/i_clonable.h"
#include "gameplay/shared/rectangle.h"

// The rectangle left after a cut and the sides that were cut off.
class CutResult : public IClonable<CutResult> {
 public:
  CutResult() = default;
  CutResult(const ::Rectangle& rectangle, const ::CutInfo& cutInfo) : Rectangle(rectangle), CutInfo(cutInfo) {}

  virtual std::string ToString() const {
    return "Result:" + Rectangle.ToString() + ", CuttedAt:" + CutInfo.ToString();
  }
  // Members are held by value, so a copy is already deep.
  CutResult Clone() const override { return *this; }

  ::Rectangle Rectangle;
  ::CutInfo CutInfo;
};
