#pragma once

#include <string>

#include "host/scene/component.h"

namespace host {

// Keeps the text on its object (a UI text or a world text) in the current language: the
// text is the term's translation, read again at every language change, so a screen never
// mixes the language it was built in with the one the player chose.
class LocalizedText : public Component {
 public:
  const std::string& Term() const { return term_; }
  // Sets the term and shows its text at once.
  void SetTerm(std::string term);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Apply();

  std::string term_;
};

}  // namespace host
