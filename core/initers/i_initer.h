#pragma once

#include <string_view>

// A start-up initialiser.
class I_Initer {
 public:
  virtual ~I_Initer() = default;
  virtual void Initialize() = 0;
};

// An initialiser that needs the network. CanAnswerNow is false while it still waits for
// its own answer; once it can answer, `isInited` tells whether it is initialised.
class I_IniterInternet : public I_Initer {
 public:
  virtual bool IsInitialized() const = 0;
  virtual bool CanAnswerNow(bool& isInited) = 0;
};

// The steps of the start-up sequence that an initialiser component below the initialiser
// root takes, in the order they run. (The registries, the first-opening check and the
// rewarded video are run by the root itself.)
enum class StartupStep {
  FrameSettings,
  SaveRegion,
  SoundVolumeStates,
  Models,
  BuildState,
  Analytics,
  AnimationWaits,
  NetworkIniters,
};

std::string_view StartupStepName(StartupStep step);

// An initialiser component that takes one step of the sequence. The root runs the first
// active one of each step found on its object or below it, depth first.
class IStartupStep : public I_Initer {
 public:
  virtual StartupStep Step() const = 0;
};
