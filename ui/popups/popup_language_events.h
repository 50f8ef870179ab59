/*
 * Declares the popup's buttons, its two pairs of colours and one parameterless handler per
 * language, each passing a fixed index to a common routine. Clicks are bound at creation, and the
 * current language is marked at start.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "host/math/color.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/ui_button.h"

// The language popup: one button per language, the current one coloured as selected.
// A choice takes effect at once, is stored, and the popup stays open.
class PopupLanguageEvents : public host::Component {
 public:
  // Positions of the two coloured parts among a button's children; reordering those children would
  // paint the wrong ones.
  static constexpr size_t BUTTON_CHILD_UP = 0;
  static constexpr size_t BUTTON_CHILD_BOTTOM = 1;

  host::Ref<host::UIButton> EnglishButton;
  host::Ref<host::UIButton> ItalianoButton;
  host::Ref<host::UIButton> GermanButton;
  host::Ref<host::UIButton> FrenchButton;
  host::Ref<host::UIButton> SpanishButton;
  host::Ref<host::UIButton> PortugueseButton;
  host::Ref<host::UIButton> RussianButton;
  host::Ref<host::UIButton> PolishButton;
  host::Ref<host::UIButton> ExitButton;
  // All four colours default to opaque white, so selected and unselected buttons look alike until
  // these are set.
  host::Color SelectedUp{1, 1, 1, 1};
  host::Color SelectedBottom{1, 1, 1, 1};
  host::Color UnselectedUp{1, 1, 1, 1};
  host::Color UnselectedBottom{1, 1, 1, 1};

  // The numbers are positions in LanguagePreference::Languages: 4 is "Spanish (Spain)". Reordering
  // that list means changing these too.
  void toEnglish() { Choose(0); }
  void toItalian() { Choose(1); }
  void toGerman() { Choose(2); }
  void toFrench() { Choose(3); }
  void toSpanish() { Choose(4); }
  void toPortuguese() { Choose(5); }
  void toRussian() { Choose(6); }
  void toPolish() { Choose(7); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override { selectCurrentLangButton(); }

 private:
  void selectCurrentLangButton();
  void Choose(size_t index);
  void Colour(std::string_view language, host::Color up, host::Color bottom);
  void OnExit();
  std::array<host::UIButton*, 8> Buttons() const;
  void BindClicks(bool bind);
};
