#pragma once

#include <string>

#include "core/signals/jcommand.h"
#include "core/singletons/mono_strange.h"
#include "host/scene/ref.h"

class CommonButtonView;

// Shares the photo of the last loss with the score of that game. Without a photo (none
// was taken, or no frame could be read) the text alone is shared.
class ShareGameScoreJCom : public Morvane::Library::JSignal::JCommand<> {
 public:
  static constexpr float WaitBeforeShare = 0.4f;
  static constexpr const char* ScoreFileName = "Vemto_Score.jpg";

  void Execute() override;

  static std::string GetShareText();
  static std::string GetSelectorText();
};

// The lose panel's score share button.
class ShareGameScoreButtonView : public MonoStrange {
 public:
  void Share();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  host::Ref<CommonButtonView> cbv;
};
