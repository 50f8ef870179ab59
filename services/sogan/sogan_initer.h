#pragma once

#include <string>

#include "core/initers/i_initer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"

namespace platform {
class IGameServices;
}

// The silent sign-in to the game services, a while after start-up, tried again after a
// failure only as often as `maxNumbersOfInits` allows, each time waiting longer.
class SoganIniter_Android : public host::Component, public I_IniterInternet {
 public:
  float Delay4Init = 2.0f;
  int maxNumbersOfInits = 1;
  int numbersOfInits = 1;

  void Initialize() override;
  bool IsInitialized() const override { return isInitialized; }
  bool CanAnswerNow(bool& isInited) override;

  // The services signed in to; the game's own when left unset.
  platform::IGameServices* services = nullptr;

 protected:
  void OnDestroy() override;

 private:
  platform::IGameServices& Services();
  void Attempt();
  void OnSignedIn(const std::string& playerId);
  void OnSignInFailed(const std::string& error);
  void Unsubscribe();

  bool _canIAnswerNow = false;
  bool isInitialized = false;
  bool subscribed_ = false;
  host::ScheduledCall pending_;
};

// The sign-in of another target, which this build does not carry: it never signs in.
// Nothing is ever in flight, so it can always answer, and it is never initialised.
class SoganIniter_iOS : public host::Component, public I_IniterInternet {
 public:
  float delay4Init = 1.0f;

  void Initialize() override {}
  bool IsInitialized() const override { return false; }
  bool CanAnswerNow(bool& isInited) override {
    isInited = false;
    return true;
  }
};

// The initialiser the start-up holds: forwards to the sign-in on its own object.
class SoganIniterMonos : public host::Component, public I_IniterInternet {
 public:
  void Initialize() override;
  bool IsInitialized() const override;
  bool CanAnswerNow(bool& isInited) override;

 private:
  SoganIniter_Android* Current() const;
  mutable host::Ref<SoganIniter_Android> currentSoganOS;
};
