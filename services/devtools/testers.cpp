/*
 * Debug components that exercise one piece of game code on demand and log what comes back. Four of
 * them share one shape: OnCreate registers public fields with the component's DevInspector,
 * OnUpdate waits for a boolean switch and then does the work once, and OnDestroy clears the
 * inspector. CutFeedbackMonosTests and Test have no per-frame step: the first acts once in
 * OnCreate, the second also hands the inspector a callback that runs its index check.
 */
#include "services/devtools/testers.h"

#include <string>
#include <utility>

#include "characters/catalogue/char_bij.h"
#include "characters/gacha/prizes_manager.h"
#include "foundation/log/jlog.h"
#include "gameplay/park/rectangle_intersector.h"
#include "gameplay/park/rectangle_thresholders.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "foundation/waller/wallen.h"
#include "host/scene/scene_object.h"
#include "services/devtools/profilizer.h"

void PrizeManagerTester::OnCreate() { inspector_.Field("anyPrizeTrigger", anyPrizeTrigger); }
void PrizeManagerTester::OnDestroy() { inspector_.Clear(); }

void PrizeManagerTester::OnUpdate() {
  // Reads the switch and lowers it in one step, so one press gives one log line instead of one per
  // frame. The other OnUpdate methods here rely on the same exchange.
  if (!std::exchange(anyPrizeTrigger, false)) return;
  JLog::Gacha([] { return std::string("AnyPrize: ") + (PrizesManager::me()->AnyPrize() ? "true" : "false"); });
}

void OptimizationTester::OnCreate() { inspector_.Field("printAvailbaleFromGachien", printAvailbaleFromGachien); }
void OptimizationTester::OnDestroy() { inspector_.Clear(); }

void OptimizationTester::OnUpdate() {
  if (!std::exchange(printAvailbaleFromGachien, false)) return;
  const std::vector<IDCharacter> prizes = PrizesManager::me()->GetCurrentlyAvailablePrizes();
  host::Log::Info("Currently avaiable prizes count " + std::to_string(prizes.size()));
  std::string ids;
  // Each name brings its own separator, so prizes A and B give "A, B, ".
  for (IDCharacter id : prizes) ids += std::string(CharBij::ValueName(id)) + ", ";
  host::Log::Info("Currently avaiable prizes " + ids);
}

void CutTester::OnCreate() {
  inspector_.Field("test", test);
  // Spelling out std::pair in the first entry fixes the element type, which lets the rest be bare
  // braces. Going through pointers makes *field the member itself, not a copy.
  for (auto [name, field] : {std::pair{"ax", &ax}, {"ay", &ay}, {"aWidth", &aWidth}, {"aHeight", &aHeight},
                             {"bx", &bx}, {"by", &by}, {"bWidth", &bWidth}, {"bHeight", &bHeight},
                             {"minWidth", &minWidth}, {"minHeight", &minHeight}}) {
    inspector_.Field(name, *field);
  }
}

void CutTester::OnDestroy() { inspector_.Clear(); }

void CutTester::OnUpdate() {
  if (std::exchange(test, false)) Test();
}

void CutTester::Test() const {
  const Rectangle a(ax, ay, aWidth, aHeight);
  const Rectangle b(bx, by, bWidth, bHeight);
  host::Log::Info("Normal:");
  // The values are typed in by hand: a pair the cut does not take is reported, not fatal.
  try {
    // The threshold takes the finished cut, so the raw result is logged first and stays in the log
    // even if the second call throws.
    const CutResult cut = RectangleIntersector::Intersect(a, b);
    host::Log::Info(cut.ToString());
    host::Log::Info(RectangleSizeThresholder::ApplyThreshold(cut, minWidth, minHeight).ToString());
  } catch (const System::InvalidOperationException& error) {
    host::Log::Warning(std::string("The rectangles cannot be cut: ") + error.what());
    return;
  }
  host::Log::Info("Threshold");
}

void FastTest::OnCreate() {
  inspector_.Field("activeAnimations", activeAnimations);
  inspector_.Field("animCount", animCount);
}

void FastTest::OnDestroy() { inspector_.Clear(); }

void FastTest::OnUpdate() {
  if (!std::exchange(activeAnimations, false)) return;
  // The count is copied into the callback, so editing animCount later does not change a run
  // already attached. A count of 3 starts operations 0, 1 and 2; zero or less starts none.
  Profilizer::Attach(
      "ActiveAnimation",
      [count = animCount] {
        for (int id = 0; id < count; ++id) Morvane::Library::Wallen::OperationStarted(id);
      },
      true);
}

void CutFeedbackMonosTests::OnCreate() {
  // Only alpha drops to 0: the sprites keep their colour, and references that resolve to null are
  // skipped.
  for (const host::Ref<host::SpriteRenderer>& glow : CutBagliore) {
    if (host::SpriteRenderer* sprite = glow.Get()) {
      host::Color color = sprite->GetColor();
      color.a = 0;
      sprite->SetColor(color);
    }
  }
}

void Test::OnCreate() {
  host::SpriteRenderer* renderer = GetComponent<host::SpriteRenderer>();
  sr = renderer != nullptr ? renderer : &Object().AddComponent<host::SpriteRenderer>();
  inspector_.Field("spriteIndex", spriteIndex, [this] { OnValidate(); });
}

void Test::OnDestroy() { inspector_.Clear(); }

void Test::OnValidate() const {
  // With four sprites, indices 0 to 3 pass; -1, 4 or an empty list log nothing.
  if (!scd.empty() && spriteIndex >= 0 && spriteIndex < static_cast<int>(scd.size())) host::Log::Info("valid");
}
