#pragma once

#include <cstdint>

namespace Kovra::Utils::X32556 {

// A 32-bit flag set addressed by bit number; numbers wrap modulo 32 (bit 33 is bit 1).
class Flags {
 public:
  uint32_t FlagValue() const { return m_flags; }
  bool GetFlag(int bit) const { return (m_flags & Mask(bit)) != 0; }
  void SetFlag(int bit) { m_flags |= Mask(bit); }
  void SetFlag(int bit, bool value) { value ? SetFlag(bit) : ClearFlag(bit); }
  void SetFlags(const Flags& other) { m_flags |= other.m_flags; }
  void SetFlags(uint32_t word) { m_flags = word; }
  void SetAllFlags() { m_flags = 0xFFFFFFFFu; }
  void ClearFlag(int bit) { m_flags &= ~Mask(bit); }
  void ClearAllFlags() { m_flags = 0; }

  // Logs the value as 32 "0"/"1" characters, bit 31 first.
  static void DebugPrintFlag(uint32_t value);

 private:
  // The shift count taken modulo 32 the way the word's width implies, negative numbers
  // included, so no shift is ever out of range.
  static uint32_t Mask(int bit) { return 1u << (static_cast<uint32_t>(bit) & 31u); }

  uint32_t m_flags = 0;
};

}  // namespace Kovra::Utils::X32556
