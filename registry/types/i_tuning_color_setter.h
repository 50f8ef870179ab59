#pragma once

class ITuningColorTO;

// A view whose colours the colour tuning sets.
class ITuningColorSetter {
 public:
  virtual ~ITuningColorSetter() = default;
  virtual void SetTunedColor(const ITuningColorTO& tunedColors) = 0;
};
