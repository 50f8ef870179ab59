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

}  // namespace

float SharedLabelSize::FittedSize(const host::UIText& caption, float builtSize) {
  const host::RectTransform* rect = caption.Rect();
  const std::string& text = caption.Text();
  if (rect == nullptr || text.empty() || builtSize <= 0.0f) return builtSize;
  const host::Rect box = rect->GetRect();
  const float width = host::TextMetrics::Width(text, builtSize, caption.Bold());
  const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  float size = builtSize;
  if (width > 0.0f) size = std::min(size, builtSize * box.width * kFill / width);
  return std::min(size, box.height / (lines * kLineHeight));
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
  for (Caption& caption : captions_) {
    if (!caption.text) continue;
    caption.text->SetFontSize(std::min(shared, caption.builtSize));
    // The floor stays where it was built, so a text still too long shrinks no further.
    caption.text->SetMinFontSize(caption.builtSize * 0.5f);
  }
}
