#pragma once

#include <cstdint>
#include <string>

#include "foundation/enum/enum_members.h"

// The parts an offer row is composed of; each is initialised, shown and hidden by the
// part above it.
class IComposedComponent {
 public:
  virtual ~IComposedComponent() = default;
  virtual void InitMe() = 0;
  virtual void ShowMe() = 0;
  virtual void HideMe() = 0;
};

class IRilsComponent : public IComposedComponent {};

class IAttentionGrabberComponent {
 public:
  virtual ~IAttentionGrabberComponent() = default;
  virtual void GrabPAttention() = 0;
};

// A row's contents, and one part of them.
class IRilsUIOverFascia : public IRilsComponent, public IAttentionGrabberComponent {};
class IRilsUIOverFasciaComponent : public IRilsComponent, public IAttentionGrabberComponent {};

// The canvas width the rows lay themselves out on; the reference width before the UI
// canvas is found.
float RilsCanvasWidth();

// The declared name of a value for the rows' warnings, its number when it has none.
template <DeclaredEnum E>
std::string RilsEnumText(E value) {
  for (const auto& member : EnumMembers<E>()) {
    if (member.value == value) return std::string(member.name);
  }
  return std::to_string(static_cast<int64_t>(value));
}
