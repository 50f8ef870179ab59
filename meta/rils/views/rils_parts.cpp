/*
 * Falls back to the reference width when the canvas helper is absent or reports zero or less.
 */
#include "meta/rils/views/rils_parts.h"

#include "host/ui/canvas.h"
#include "ui/popups/canvas_helpers.h"

float RilsCanvasWidth() {
  const UICanvasHelper* helper = GOFinderMonos::uiCanvasHelper();
  const float width = helper != nullptr ? helper->getCanvasWidth() : 0.0f;
  return width > 0.0f ? width : host::Canvas::kReferenceResolution.x;
}
