/*
 * Fills a ShapeCommand field by field so that tests can list shapes in one line each; the defaults
 * give a white, unrotated shape with zero thickness and corner radius.
 */
#pragma once

#include "host/backend/draw_list.h"

namespace host {

inline ShapeCommand MakeShape(ShapeKind kind, Rect box, Color color = Color::White(), float degrees = 0,
                              float thickness = 0, float cornerRadius = 0) {
  ShapeCommand shape;
  shape.kind = kind;
  shape.box = box;
  shape.color = color;
  shape.rotation.degrees = degrees;
  shape.thickness = thickness;
  shape.cornerRadius = cornerRadius;
  return shape;
}

}  // namespace host
