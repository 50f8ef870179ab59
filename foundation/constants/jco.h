#pragma once

#include <cstdint>

#include "host/math/vec2.h"
#include "host/math/vec3.h"

// Short names for the unit vectors and small numbers used all over the views.
struct jco {
  struct Vet2 {
    static constexpr host::Vec2 zero0{0, 0}, one1{1, 1}, up{0, 1}, down{0, -1}, right{1, 0}, left{-1, 0};
  };
  struct Vet3 {
    static constexpr host::Vec3 zero0{0, 0, 0}, one1{1, 1, 1}, up{0, 1, 0}, down{0, -1, 0}, right{1, 0, 0},
        left{-1, 0, 0};
  };
  struct Num {
    static constexpr int32_t i0_ZERO = 0, i1_ONE = 1, i2_TWO = 2, i5_FIVE = 5, i10_TEN = 10, i60_SIXTY = 60,
                             i100_CENTO = 100;
    static constexpr float f0_ZERO = 0.0f, f1_ONE = 1.0f, f1000_MILLE = 1000.0f;
  };
};
