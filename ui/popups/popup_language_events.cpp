/*
 * Links eight language buttons and an exit button to their handlers, and recolours the buttons as
 * the language changes. The handler table, the button array and LanguagePreference::Languages are
 * parallel, so one index means the same language in all three. Starting the popup applies the
 * stored language and marks its button; a tap moves the mark and stores the new choice.
 */
#include "ui/popups/popup_language_events.h"

#include "host/loc/localization.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_graphic.h"
#include "navigation/juliet.h"
#include "ui/popups/language_preference.h"

namespace {

using Handler = host::Delegate<void()>;

// Must keep the order of Buttons(), as BindClicks pairs the two by index; a swapped entry would
// make a button choose another language.
constexpr void (PopupLanguageEvents::*kChoices[8])() = {
    &PopupLanguageEvents::toEnglish, &PopupLanguageEvents::toItalian,    &PopupLanguageEvents::toGerman,
    &PopupLanguageEvents::toFrench,  &PopupLanguageEvents::toSpanish,    &PopupLanguageEvents::toPortuguese,
    &PopupLanguageEvents::toRussian, &PopupLanguageEvents::toPolish};

// The index is a template parameter because Bind takes the method as a template argument, which a
// loop variable could not supply.
template <size_t I>
Handler ChoiceHandler(PopupLanguageEvents* events) {
  return Handler::Bind<kChoices[I]>(events);
}

// Expands the indices 0 to 7 into one handler each, in table order.
template <size_t... I>
std::array<Handler, 8> ChoiceHandlers(PopupLanguageEvents* events, std::index_sequence<I...>) {
  return {ChoiceHandler<I>(events)...};
}

// The coloured part is a sprite in the world or, on a canvas, a UI picture.
void Paint(host::UIButton* button, size_t child, host::Color color) {
  // A button with too few children is left unpainted: child 1 needs a ChildCount of at least 2.
  if (button == nullptr || button->Object().ChildCount() <= child) return;
  host::SceneObject& part = button->Object().Child(child);
  if (auto* sprite = part.GetComponent<host::SpriteRenderer>()) {
    sprite->SetColor(color);
  } else if (auto* graphic = part.GetComponent<host::UIGraphic>()) {
    graphic->SetColor(color);
  }
}

}  // namespace

std::array<host::UIButton*, 8> PopupLanguageEvents::Buttons() const {
  return {EnglishButton.Get(), ItalianoButton.Get(), GermanButton.Get(), FrenchButton.Get(),
          SpanishButton.Get(), PortugueseButton.Get(), RussianButton.Get(), PolishButton.Get()};
}

void PopupLanguageEvents::BindClicks(bool bind) {
  const auto handlers = ChoiceHandlers(this, std::make_index_sequence<8>{});
  const auto buttons = Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == nullptr) continue;
    if (bind) {
      buttons[i]->OnClick().Add(handlers[i]);
    } else {
      buttons[i]->OnClick().Remove(handlers[i]);
    }
  }
  host::UIButton* exitButton = ExitButton.Get();
  // Leaving here is harmless to the language buttons, which the loop has already handled.
  if (exitButton == nullptr) return;
  const Handler exit = Handler::Bind<&PopupLanguageEvents::OnExit>(this);
  if (bind) {
    exitButton->OnClick().Add(exit);
  } else {
    exitButton->OnClick().Remove(exit);
  }
}

void PopupLanguageEvents::OnCreate() { BindClicks(true); }
void PopupLanguageEvents::OnDestroy() { BindClicks(false); }
void PopupLanguageEvents::OnExit() { Juliet::GoBack(); }

void PopupLanguageEvents::Colour(std::string_view language, host::Color up, host::Color bottom) {
  const auto index = LanguagePreference::IndexOf(language);
  // A language outside the popup's list has no button, so nothing is painted.
  if (!index) return;
  host::UIButton* button = Buttons()[*index];
  Paint(button, BUTTON_CHILD_UP, up);
  Paint(button, BUTTON_CHILD_BOTTOM, bottom);
}

void PopupLanguageEvents::selectCurrentLangButton() {
  // Applied before the current language is read, so the mark lands on the stored choice.
  LanguagePreference::ApplyStoredLanguage();
  Colour(host::Localization::Shared().CurrentLanguage(), SelectedUp, SelectedBottom);
}

void PopupLanguageEvents::Choose(size_t index) {
  // Must run before the language changes, since the current language is what identifies the old
  // button. Going from French to Polish clears button 3, then marks button 7; choosing the same
  // language again clears and re-marks one button.
  Colour(host::Localization::Shared().CurrentLanguage(), UnselectedUp, UnselectedBottom);
  LanguagePreference::Choose(LanguagePreference::Languages[index]);
  Colour(LanguagePreference::Languages[index], SelectedUp, SelectedBottom);
}
