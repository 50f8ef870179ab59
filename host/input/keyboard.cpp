/*
 * Remembers held keys in one bitset indexed by Key's value; another key needs a wider set, or test
 * and set throw.
 */
#include "host/input/keyboard.h"

#include <bitset>

namespace host {
namespace {

std::bitset<1>& Held() {
  static std::bitset<1> held;
  return held;
}

}  // namespace

bool Keyboard::IsHeld(Key key) { return Held().test(static_cast<size_t>(key)); }
void Keyboard::SetHeld(Key key, bool held) { Held().set(static_cast<size_t>(key), held); }

}  // namespace host
