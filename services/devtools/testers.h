#pragma once

#include <vector>

#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "services/devtools/dev_inspector.h"

// Small testers: on their switch they log what a subsystem answers.

// Whether the gacha still has a prize to give.
class PrizeManagerTester : public host::Component {
 public:
  bool anyPrizeTrigger = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  DevInspector inspector_{"PrizeManagerTester"};
};

// The prizes the gacha could give now.
class OptimizationTester : public host::Component {
 public:
  bool printAvailbaleFromGachien = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  DevInspector inspector_{"OptimizationTester"};
};

// The cut of two rectangles, before and after the least-size threshold.
class CutTester : public host::Component {
 public:
  bool test = false;
  float ax = 2.5f;
  float ay = 3;
  float aWidth = 3;
  float aHeight = 6;
  float bx = 1.5f;
  float by = 5;
  float bWidth = 3;
  float bHeight = 6;
  float minWidth = 0;
  float minHeight = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void Test() const;
  DevInspector inspector_{"CutTester"};
};

// Holds `animCount` animation waits open (operations 0 to animCount - 1), profiled.
class FastTest : public host::Component {
 public:
  bool activeAnimations = false;
  int animCount = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  DevInspector inspector_{"FastTest"};
};

// Hides the glow sprites of a cut effect set up in the scene.
class CutFeedbackMonosTests : public host::Component {
 public:
  std::vector<host::Ref<host::SpriteRenderer>> CutBagliore;

 protected:
  void OnCreate() override;
};

// Makes sure its object has a sprite renderer, and says when an edited sprite index
// picks a sprite of its collection.
class Test : public host::Component {
 public:
  host::Ref<host::SpriteRenderer> sr;
  std::vector<host::SpritePtr> scd;
  int spriteIndex = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnValidate() const;
  DevInspector inspector_{"Test"};
};
