#pragma once

#include <string_view>

namespace host {

// Measures texts as the back end draws them: in the fonts it uses when its options name
// none ($VEMTO_FONT and $VEMTO_FONT_BOLD, else the default fonts), a line `pixelSize`
// pixels high. The fonts are opened at the first measurement and kept. Main thread only.
class TextMetrics {
 public:
  // The width in pixels of the widest line of the text; 0 for an empty text or when the
  // font cannot be opened (then nothing would be drawn either).
  static float Width(std::string_view text, float pixelSize, bool bold = false);
};

}  // namespace host
