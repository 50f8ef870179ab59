#pragma once

// A model that reads its state from the store and writes it back.
class IPersistent {
 public:
  virtual ~IPersistent() = default;
  virtual void Load() = 0;
  virtual void Save() = 0;
};
