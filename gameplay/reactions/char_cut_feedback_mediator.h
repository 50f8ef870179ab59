#pragma once

#include "registry/types/parking_info_to.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

class CharCutFeedbackView;

// Stands between the park signal and the cut outline: the view only draws, this hears
// the good parks and hands their cut over. It serves the CharCutFeedbackView on its own
// object, from its registration (when created) to its removal (when destroyed).
class CharCutFeedbackMediator : public host::Component {
 public:
  host::Ref<CharCutFeedbackView> charCutFeedbackView;

  virtual void OnRegister();
  virtual void OnRemove();
  bool IsRegistered() const { return registered_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnCharParked(ParkingInfoTO info);

  bool registered_ = false;
};
