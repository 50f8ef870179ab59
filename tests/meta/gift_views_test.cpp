#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/loc/localization.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "meta/gifts/gacha_gift_views.h"
#include "registry/pg_sig.h"
#include "registry/types/id_rils.h"
#include "tests/characters/economy_fixture.h"

// The free-gift screen's box picture and earned-coins band.
namespace {

class GiftViewsTest : public EconomyFixture {
 protected:
  host::SceneObject& Object(const char* name, host::SceneObject* parent = nullptr) {
    return engine.GetScene().CreateObject(name, parent);
  }

  host::TweenService tweens{engine};
};

// Never the same picture twice in a row, and after a given one each of the other three
// equally often.
TEST_F(GiftViewsTest, TheBoxPictureNeverRepeatsAndTheOtherThreeFollowAlike) {
  host::SceneObject& box = Object("Box");
  Object("Picture", &box).AddComponent<host::UIImage>();
  auto& chooser = box.AddComponent<GachaGiftRandomImgChooserView>();
  chooser.pictures = {{GachaGiftRandomImgChooserView::AtlasCodeImg3, host::Color{0, 1, 0, 1}}};

  std::map<int32_t, std::map<int32_t, int>> followers;
  int32_t shown = chooser.lastImgChosen;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    pgSIG::UI().ChooseRndImg4Gift.Fire();
    ASSERT_NE(chooser.chosenImage, shown) << "draw " << i;
    ++followers[shown][chooser.chosenImage];
    shown = chooser.chosenImage;
    ASSERT_EQ(chooser.allgifts.size(), 4u);
  }
  ASSERT_EQ(followers.size(), 4u);
  for (const auto& [before, after] : followers) {
    ASSERT_EQ(after.size(), 3u) << before;
    int all = 0;
    for (const auto& [picture, count] : after) all += count;
    for (const auto& [picture, count] : after) {
      EXPECT_NEAR(static_cast<double>(count) / all, 1.0 / 3.0, 0.05) << before << " then " << picture;
    }
  }
  // The picture's look follows the id; the tinted one is taken from the table.
  while (chooser.chosenImage != GachaGiftRandomImgChooserView::AtlasCodeImg3) pgSIG::UI().ChooseRndImg4Gift.Fire();
  EXPECT_EQ(chooser.myTk2dSprite->GetColor(), (host::Color{0, 1, 0, 1}));
}

class EarnedBandTest : public GiftViewsTest {
 protected:
  void SetUp() override {
    GiftViewsTest::SetUp();
    host::Localization::Shared().SetTable("English", {{"LoseScreen/CoinsEarned", "+{0}"}});
    host::SceneObject& earned = Object("Earned");
    earned.AddComponent<host::RectTransform>();
    band = &Object("Band", &earned).AddComponent<host::RectTransform>();
    band->SetSize({1080, 180});
    text = &Object("Text", &earned).AddComponent<host::UIText>();
    view = &earned.AddComponent<EarnedCoinsFromGiftView>();
    view->myTextField = text;
  }
  void TearDown() override { host::Localization::Shared().ReloadTables(); }

  float BandHeight() const { return band->SizeDelta().y; }
  float TextScale() const { return text->GetTransform().LocalScale().x; }

  host::RectTransform* band = nullptr;
  host::UIText* text = nullptr;
  EarnedCoinsFromGiftView* view = nullptr;
};

// The scene's first enabling shows nothing; every later one opens the band over 0.2 s and
// brings the text in 0.25 s after; disabling closes both.
TEST_F(EarnedBandTest, TheBandOpensAtEveryEnablingButTheFirst) {
  EXPECT_TRUE(view->FirstEnableSkipped);
  EXPECT_FLOAT_EQ(view->fasciaDefHieght, 180);
  engine.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(BandHeight(), 0);
  EXPECT_FLOAT_EQ(TextScale(), 0);

  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    view->Object().SetActive(false);
    EXPECT_FLOAT_EQ(BandHeight(), 0);
    EXPECT_FLOAT_EQ(TextScale(), 0);
    view->Object().SetActive(true);
    engine.StepSeconds(0.1f);
    EXPECT_GT(BandHeight(), 0);
    EXPECT_LT(BandHeight(), 180);
    EXPECT_FLOAT_EQ(TextScale(), 0);
    engine.StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(BandHeight(), 180);
    EXPECT_FLOAT_EQ(TextScale(), 0) << "the text waits a little longer than the band";
    engine.StepSeconds(0.1f);
    EXPECT_GT(TextScale(), 0);
    engine.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(TextScale(), 1) << "the punch settles back";
  }
}

// The gift's coins are written at once; the double-coins video counts them up after a
// second's wait. Each signal is heard only for its own row.
TEST_F(EarnedBandTest, TheGiftsCoinsAreWrittenAndTheDoubledOnesCountUp) {
  pgSIG::UI().UpdateTextEarnedCoins.Fire(60, IdRILS::B1_1_GET_FREE_GIFT);
  EXPECT_EQ(text->Text(), "+60");
  pgSIG::UI().UpdateTextEarnedCoins.Fire(90, IdRILS::A1_WATCH_TOGET_MONEY);
  pgSIG::UI().UpdateTextEarnedCoinsWithAnimation.Fire(IdRILS::B1_1_GET_FREE_GIFT, 0, 500);
  engine.StepSeconds(2.5f);
  EXPECT_EQ(text->Text(), "+60") << "other rows' amounts are not this view's";

  pgSIG::UI().UpdateTextEarnedCoinsWithAnimation.Fire(IdRILS::O9_WATCH_TOGET_DOUBLE_MONEY, 60, 120);
  engine.StepSeconds(0.9f);
  EXPECT_EQ(text->Text(), "+60");
  engine.StepSeconds(0.6f);
  const int midway = std::stoi(text->Text().substr(1));
  EXPECT_GT(midway, 60);
  EXPECT_LT(midway, 120);
  engine.StepSeconds(0.6f);
  EXPECT_EQ(text->Text(), "+120");
}

}  // namespace
