#include "host/loc/localized_text.h"

#include <utility>

#include "host/loc/localization.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"

namespace host {

void LocalizedText::SetTerm(std::string term) {
  term_ = std::move(term);
  Apply();
}

void LocalizedText::OnCreate() {
  Localization::Shared().LanguageChanged().Add(Event<>::Handler::Bind<&LocalizedText::Apply>(this));
  // Built under an inactive object, the text was set in the language of the build and
  // heard none of the changes since.
  Apply();
}

void LocalizedText::OnDestroy() {
  Localization::Shared().LanguageChanged().Remove(Event<>::Handler::Bind<&LocalizedText::Apply>(this));
}

void LocalizedText::Apply() {
  if (term_.empty()) return;
  std::string text = Localization::Shared().Translate(term_);
  if (auto* ui = Object().GetComponent<UIText>()) {
    ui->SetText(std::move(text));
  } else if (auto* world = Object().GetComponent<TextRenderer>()) {
    world->SetText(std::move(text));
  }
}

}  // namespace host
