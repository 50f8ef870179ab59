#include "ui/popups/shared_label_size.h"

#include <algorithm>
#include <limits>

#include "host/backend/text_metrics.h"
#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"

namespace {

// A text of a button below `root`: some object between the text and the root has a button.
bool IsCaptionBelow(const host::UIText& text, const host::SceneObject& root) {
  for (const host::SceneObject* at = &text.Object(); at != nullptr && at != &root; at = at->Parent()) {
    if (at->GetComponent<host::UIButton>() != nullptr) return true;
  }
  return false;
}

// The largest size up to `size` at which lines `width` wide (measured at `size`), `lines`
// of them, fit the box.
float FitLines(const host::Rect& box, float size, float width, float lines) {
  if (width > 0.0f) size = std::min(size, size * box.width * SharedLabelSize::kFill / width);
  return std::min(size, box.height / (lines * SharedLabelSize::kLineHeight));
}

}  // namespace

float SharedLabelSize::FittedSize(const host::UIText& caption, float builtSize) {
  const host::RectTransform* rect = caption.Rect();
  const std::string& text = caption.Text();
  if (rect == nullptr || text.empty() || builtSize <= 0.0f) return builtSize;
  const float width = host::TextMetrics::Width(text, builtSize, caption.Bold());
  return FitLines(rect->GetRect(), builtSize, width, static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1));
}

float SharedLabelSize::SizeInSet(const host::UIText& caption, float builtSize, float shared) {
  const float target = std::min(shared, builtSize);
  const float oneLine = FittedSize(caption, builtSize);
  const host::RectTransform* rect = caption.Rect();
  const std::string& text = caption.Text();
  if (oneLine >= target || rect == nullptr || text.find('\n') != std::string::npos) return std::min(oneLine, target);
  // The best break of the text into two lines at one of its spaces; the back end's
  // greedy wrapping finds two lines too wherever some break makes them fit.
  float best = oneLine;
  for (size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', space + 1)) {
    const std::string_view all(text);
    const float width = std::max(host::TextMetrics::Width(all.substr(0, space), target, caption.Bold()),
                                 host::TextMetrics::Width(all.substr(space + 1), target, caption.Bold()));
    best = std::max(best, FitLines(rect->GetRect(), target, width, 2.0f));
  }
  return best;
}

void SharedLabelSize::OnStart() {
  std::vector<host::UIText*> texts;
  Object().GetComponentsInChildren(texts, true);
  for (host::UIText* text : texts) {
    if (IsCaptionBelow(*text, Object())) captions_.push_back({text, text->FontSize(), {}});
  }
  Fit();
}

void SharedLabelSize::OnLateUpdate() {
  const bool changed = std::any_of(captions_.begin(), captions_.end(), [](const Caption& caption) {
    return caption.text &&
           (caption.text->Text() != caption.measured || caption.text->IsActiveAndEnabled() != caption.counted);
  });
  if (changed) Fit();
}

void SharedLabelSize::Fit() {
  float shared = std::numeric_limits<float>::infinity();
  for (Caption& caption : captions_) {
    if (!caption.text) continue;
    caption.measured = caption.text->Text();
    caption.counted = caption.text->IsActiveAndEnabled();
    if (caption.counted && !caption.measured.empty()) {
      shared = std::min(shared, FittedSize(*caption.text, caption.builtSize));
    }
  }
  shared = std::max(shared, kLegibleFloor);
  for (Caption& caption : captions_) {
    if (!caption.text) continue;
    const float size = SizeInSet(*caption.text, caption.builtSize, shared);
    caption.text->SetFontSize(size);
    // Worked out to fit already: the back end only wraps it, never shrinks it further.
    caption.text->SetMinFontSize(size);
  }
}
