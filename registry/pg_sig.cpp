/*
 * Gives each signal group its own function-local static, so reaching one group makes no other.
 * StaticInit touches them in a fixed sequence, which decides the order of creation only for groups
 * not reached earlier.
 */
#include "registry/pg_sig.h"

const pgSIG::MixGroup& pgSIG::Mix() {
  static const MixGroup group;
  return group;
}
const pgSIG::UIGroup& pgSIG::UI() {
  static const UIGroup group;
  return group;
}
const pgSIG::PennoxGroup& pgSIG::Pennox() {
  static const PennoxGroup group;
  return group;
}
const pgSIG::GPGroup& pgSIG::GP() {
  static const GPGroup group;
  return group;
}
const pgSIG::CharGroup& pgSIG::Char() {
  static const CharGroup group;
  return group;
}
const pgSIG::RilsGroup& pgSIG::Rils() {
  static const RilsGroup group;
  return group;
}
const pgSIG::QuestsGroup& pgSIG::Quests() {
  static const QuestsGroup group;
  return group;
}

void pgSIG::StaticInit() {
  Mix();
  UI();
  Pennox();
  GP();
  Char();
  Rils();
  Quests();
}
