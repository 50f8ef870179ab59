/*
 * Defines the animation modes as compile-time constants on top of the value table of the base
 * class. The constants skip that table when made, and it collects them through ForEachDeclared on
 * first use.
 */
#pragma once

#include <cstdint>

#include "navigation/enum_class.h"

// How a unit animates a show or a hide; the navigator only passes it on.
class Animode : public EnumClass<Animode> {
 public:
  static const Animode CharSel_AnimOutSup;
  static const Animode CharSel_AnimOutInf;
  static const Animode Default;
  static const Animode OneFrame;
  static const Animode MultiFrame;

  constexpr Animode() : EnumClass(DeclaredTag{}, 0) {}
  // A value already in the table makes Enter throw, so Animode(1) fails; FromValue(1) gives the
  // existing mode.
  explicit Animode(int32_t value) : EnumClass(DeclaredTag{}, value) { Enter(*this); }

  template <class F>
  static void ForEachDeclared(F&& declare) {
    // A new constant must be listed here too, or FromValue throws for its value.
    for (const Animode& mode : {CharSel_AnimOutSup, CharSel_AnimOutInf, Default, OneFrame, MultiFrame}) {
      declare(mode);
    }
  }

 private:
  constexpr Animode(DeclaredTag tag, int32_t value) : EnumClass(tag, value) {}
  static constexpr Animode Declared(int32_t value) { return Animode(DeclaredTag{}, value); }
};

inline constexpr Animode Animode::CharSel_AnimOutSup = Animode::Declared(149002);
inline constexpr Animode Animode::CharSel_AnimOutInf = Animode::Declared(149003);
inline constexpr Animode Animode::Default = Animode::Declared(0);
inline constexpr Animode Animode::OneFrame = Animode::Declared(1);
inline constexpr Animode Animode::MultiFrame = Animode::Declared(2);
