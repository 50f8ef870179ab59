/*
 * Checks how a clock's three hands follow a simulated local time, how a character animation signal
 * suspends that clock, and how the strip element's tint and the skin dresser treat clock objects.
 * The fixture builds one clock object with its hands and two components, then sets the wall clock
 * to 15:30 before each test. The tests change the time, start or end the loss animation or fire
 * signals, and read back angles, enabled flags, colours or child objects. Time and animation
 * settings are set through static calls, so the teardown has to put them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/selection/char_ui_view.h"
#include "characters/skins/char_skin_loader.h"
#include "characters/skins/character_skin_model.h"
#include "characters/watch/the_watch_views.h"
#include "characters/watch/wall_clock_view.h"
#include "registry/pg_sig.h"
#include "foundation/waller/waller.h"
#include "host/math/quat.h"
#include "host/scene/scene_object.h"
#include "host/time/wall_clock.h"
#include "host/ui/ui_image.h"
#include "tests/characters/economy_fixture.h"

namespace {

using namespace std::chrono;
using Kovra::Timex::WallClockView;
using Morvane::Library::Waller;

// The fixture declares this id, and the tests start and end it to stand for a running loss
// animation.
constexpr int32_t kLossAnimation = 264001;

// How far a hand stands from an angle about z, in degrees, whole turns left out.
float Off(const host::Transform& hand, float degrees) {
  // fmod keeps the sign of its dividend, so a negative remainder is moved up by one turn. The
  // smaller way round the circle is then taken: a hand at 359 checked against 0 is off by 1, not
  // 359.
  const float turned = std::fmod(hand.EulerAngles().z - degrees, 360.0f);
  const float positive = turned < 0 ? turned + 360.0f : turned;
  return std::min(positive, 360.0f - positive);
}

TEST(WallClockAngles, FollowTheTimeOfDayWithEachHandsFraction) {
  struct Case {
    milliseconds time;
    float hour, minute, second;
  };
  // Angles run clockwise as negatives and are not wrapped: 15:30 gives 15.5 * -30 = -465. Each
  // hand takes its fraction from the next smaller unit only. At 6:15:30.250 the hour hand stands
  // at 6.25 * -30 = -187.5 without the 30 seconds, the minute hand at 15.5 * -6 = -93 without the
  // quarter second, and the second hand at 30.25 * -6 = -181.5.
  const Case cases[] = {
      {hours{15} + minutes{30}, -465, -180, 0},
      {hours{0}, 0, 0, 0},
      {hours{23} + minutes{59} + seconds{59} + milliseconds{500}, (23 + 59 / 60.0f) * -30, (59 + 59 / 60.0f) * -6,
       59.5f * -6},
      {hours{6} + minutes{15} + seconds{30} + milliseconds{250}, -187.5f, -93, -181.5f},
  };
  for (const Case& c : cases) {
    const WallClockView::HandAngles angles = WallClockView::AnglesAt(c.time);
    EXPECT_FLOAT_EQ(angles.hour, c.hour) << c.time.count();
    EXPECT_FLOAT_EQ(angles.minute, c.minute) << c.time.count();
    EXPECT_FLOAT_EQ(angles.second, c.second) << c.time.count();
  }
}

class WatchTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    Waller::Settings().DeclareAnimations({kLossAnimation}).Apply();
    SetLocalTime(hours{15} + minutes{30});
  }
  void TearDown() override {
    host::WallClock::UseRealTime();
    // Applies settings built without the loss animation, the counterpart of the declaration in
    // SetUp.
    Waller::Settings().Apply();
  }

  // The device's local time of day from now on; the frames advance it.
  static void SetLocalTime(milliseconds timeOfDay) {
    // The offset is taken off the instant and passed again as the zone, so 15:30 local is
    // simulated as 13:30 UTC plus two hours. The day is a whole number of days after the epoch,
    // which makes the sum start at midnight.
    const auto midnight = system_clock::time_point{} + days{20'000};
    host::WallClock::Simulate(midnight + timeOfDay - hours{2}, hours{2});
  }

  host::Transform& Hand(const char* name) { return engine.GetScene().CreateObject(name, &clockObject).GetTransform(); }

  // Members are initialised in the order they are declared: the clock object first, then the hands
  // created under it, then the view that points to them. Moving one of these lines up would use a
  // reference that is not bound yet.
  host::SceneObject& clockObject = engine.GetScene().CreateObject("Clock");
  host::Transform& small = Hand("Small");
  host::Transform& big = Hand("Big");
  host::Transform& red = Hand("Red");
  WallClockView& clock = [this]() -> WallClockView& {
    auto& view = clockObject.AddComponent<WallClockView>();
    view.Small = &small;
    view.Big = &big;
    view.Red = &red;
    return view;
  }();
  TheWatchCharClockView& clockSwitch = clockObject.AddComponent<TheWatchCharClockView>();
};

TEST_F(WatchTest, HandsShowTheLocalTimeAndAreActivatedAtTheStart) {
  // The hand is switched off before the first frame, so finding it active afterwards shows that
  // the start of the clock did it.
  small.Object().SetActive(false);
  clock.SetHands();
  EXPECT_NEAR(Off(small, -465), 0, 1e-3f);
  // The same direction as -465, one whole turn further on, since Off leaves whole turns out.
  EXPECT_NEAR(Off(small, -105), 0, 1e-3f);
  EXPECT_NEAR(Off(big, -180), 0, 1e-3f);
  EXPECT_NEAR(Off(red, 0), 0, 1e-3f);
  engine.StepFrame();
  EXPECT_TRUE(small.Object().ActiveSelf());
  // A second later by the device's clock the second hand has moved six degrees.
  SetLocalTime(hours{15} + minutes{30} + seconds{1});
  clock.SetHands();
  EXPECT_NEAR(Off(red, -6), 0, 1e-2f);
}

TEST_F(WatchTest, TheHandsStandStillWhileTheCharacterBurstsThenShowTheTimeAgain) {
  // The switch must have found its clock before the signal fires; the assertion ends the test here
  // if it has not.
  engine.StepFrame();
  ASSERT_EQ(clockSwitch.wallClockView, &clock);
  const float before = big.EulerAngles().z;
  // The animation has to be running when the signal fires: the signal alone leaves the clock
  // enabled, as the next test shows.
  Waller::AnimationStarted(kLossAnimation);
  pgSIG::GP().PlayCharAnimPuff.Fire();
  host::WallClock::Skip(minutes{5});
  // A second burst before the end changes nothing.
  pgSIG::GP().PlayCharAnimPuff.Fire();
  engine.StepFrames(3);
  EXPECT_FALSE(clock.Enabled());
  EXPECT_NEAR(Off(big, before), 0, 1e-4f);

  Waller::AnimationEnded(kLossAnimation);
  // The clock is enabled again as soon as the animation ends, but its hands move only with the
  // next frame.
  EXPECT_TRUE(clock.Enabled());
  engine.StepFrame();
  // Five minutes were skipped, so the time is 15:35 and the hand stands at 35 * -6 = -210. The
  // tolerance of 0.1 degree equals one second of the minute hand and leaves room for the time the
  // frames added.
  EXPECT_NEAR(Off(big, -210), 0, 0.1f);
}

TEST_F(WatchTest, ABurstWithoutTheLossAnimationLeavesTheClockRunningAndADisabledSwitchHearsNone) {
  engine.StepFrame();
  pgSIG::GP().PlayCharAnimPuff.Fire();
  EXPECT_TRUE(clock.Enabled());

  // Now the animation does run, so only the disabled switch can be the reason that the clock keeps
  // going.
  clockSwitch.SetEnabled(false);
  Waller::AnimationStarted(kLossAnimation);
  pgSIG::GP().PlayCharAnimPuff.Fire();
  EXPECT_TRUE(clock.Enabled());
}

TEST_F(WatchTest, TheStripElementTintsItsClockWithItsOwnState) {
  CharUIView& element = CharUIFactory::Instantiate(engine.GetScene(), IDCharacter::TheWatch, clockObject);
  host::SceneObject& clockSprite = engine.GetScene().CreateObject("ClockSprite", &element.Object());
  const host::Color dial{1, 1, 0.9f, 1};
  const host::Color hand{0.2f, 0.2f, 0.2f, 1};
  auto& dialImage = engine.GetScene().CreateObject("Dial", &clockSprite).AddComponent<host::UIImage>();
  dialImage.SetColor(dial);
  auto& handImage = engine.GetScene().CreateObject("Hand", &clockSprite).AddComponent<host::UIImage>();
  handImage.SetColor(hand);
  auto& tint = element.Object().AddComponent<CharTheWatchView>();
  // The sprite is set before the first state change, so that the change reaches the images below
  // it.
  tint.ClockSprite = &clockSprite;

  element.SetLockedState(true);
  EXPECT_EQ(dialImage.GetColor(), dial * element.LockedOscurato);
  EXPECT_EQ(handImage.GetColor(), hand * element.LockedOscurato);
  element.SetLockedState(false);
  // The open tint is applied to the image's original colour. Tinting the locked colour further
  // would leave the dial dark here.
  EXPECT_EQ(dialImage.GetColor(), dial * element.OpenDefaultColor);
  EXPECT_EQ(handImage.GetColor(), hand);
}

TEST_F(WatchTest, ASkinDresserDressesOnlyItsCharacterAndItsPartsGoWithTheSkin) {
  CharacterSkinModel& model = *CharacterSkinModel::me();
  model.Load();
  host::SceneObject& character = engine.GetScene().CreateObject("Character");
  host::SceneObject& elsewhere = engine.GetScene().CreateObject("Face", &character);
  auto& loader = character.AddComponent<CharSkinLoader>();
  std::vector<IDCharacter> dressed;
  loader.skinDressers[IDCharacter::TheWatch] = [&](host::SceneObject& skin) {
    dressed.push_back(IDCharacter::TheWatch);
    // The clock part is created under another object than the skin, so it does not vanish as the
    // skin's child. The SkinPart component on the skin is what ties the two together.
    skin.AddComponent<SkinPart>().part = &engine.GetScene().CreateObject("WatchClock", &elsewhere);
  };
  UnlockCharsModel::me()->UnlockChar(IDCharacter::TheWatch);
  pgSIG::GP().ChangeCharSkin.Fire(IDCharacter::TheWatch);
  pgSIG::Char().LoadCharSkinInScene.Fire();
  engine.StepFrame();
  EXPECT_EQ(dressed, std::vector<IDCharacter>{IDCharacter::TheWatch});
  EXPECT_NE(elsewhere.FindChild("WatchClock"), nullptr);

  pgSIG::GP().ChangeCharSkin.Fire(IDCharacter::Default);
  pgSIG::Char().LoadCharSkinInScene.Fire();
  engine.StepFrame();
  // Loading the default skin did not run the dresser registered for the other character, and
  // replacing the old skin took its part away.
  EXPECT_EQ(dressed.size(), 1u);
  EXPECT_EQ(elsewhere.FindChild("WatchClock"), nullptr);
}

}  // namespace
