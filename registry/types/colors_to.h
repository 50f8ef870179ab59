#pragma once

#include <cstdint>
#include <unordered_map>

#include "host/math/color.h"

// A read-only set of colours by id, handed by a sender to the effect views below it.
class IColorsTO {
 public:
  virtual ~IColorsTO() = default;
  virtual int32_t Count() const = 0;
  virtual bool Contains(int32_t id) const = 0;
  // An id that is not in the set throws std::out_of_range.
  virtual host::Color Get(int32_t id) const = 0;
};

class ColorsTO : public IColorsTO {
 public:
  int32_t Count() const override { return static_cast<int32_t>(_colorsTable.size()); }
  bool Contains(int32_t id) const override { return _colorsTable.contains(id); }
  host::Color Get(int32_t id) const override { return _colorsTable.at(id); }

  // An id already in the set throws std::invalid_argument.
  void Add(host::Color color, int32_t id);
  void Remove(int32_t id) { _colorsTable.erase(id); }
  void Clear() { _colorsTable.clear(); }

 private:
  std::unordered_map<int32_t, host::Color> _colorsTable;
};

// An effect view that takes its colours from the sender above it.
class IColorNeeder {
 public:
  virtual ~IColorNeeder() = default;
  virtual void SetNeededColors(const IColorsTO& colors) = 0;
};
