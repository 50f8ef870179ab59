/*
 * Drives payments by rewarded video, and items sold for a wallet price, against an ad service
 * whose events the test raises by hand. A purchase signal goes in, the transacter waits for the
 * video's outcome, and its answer lands in a list of results, while deliveries are counted from
 * the captured log. The order of the opened, rewarded, closed and failed events, and the time let
 * pass between them, decide what each test expects. The last test goes through a button instead of
 * the purchase signal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "meta/products/example_products.h"
#include "meta/products/product_bij.h"
#include "meta/products/stit_transacter.h"
#include "meta/products/video_transacter.h"
#include "tests/characters/economy_fixture.h"
#include "tests/meta/scripted_ads.h"

namespace {

// The video payment against the scripted ad service, with sample product 1 as the
// product bought: its delivery writes a log line.
class VideoPaymentTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The service is only referred to here, not made by the fixture, so its availability is set
    // again for each test; some tests switch it off.
    ads.available = true;
    transacter = &engine.GetScene().CreateObject("Payments").AddComponent<VideoTransacter>();
  }

  void Buy(int32_t product) {
    // Answers are stored in the order they arrive, which need not be the order of the purchases: a
    // refusal comes at once, while a video is still awaited.
    pgSIG::Pennox().PurchaseProductByVideo.Fire(product, [this](bool watched) { results.push_back(watched); });
  }
  int Deliveries() const {
    int count = 0;
    for (const host::LogEntry& entry : capture.Entries()) count += entry.message == "Deliver method of Example product";
    return count;
  }
  void Wait(float seconds) { engine.StepSeconds(seconds); }

  host::LogCapture capture;
  platform::ScriptedRewardedVideoService& ads = ScriptedAds();
  VideoTransacter* transacter = nullptr;
  std::vector<bool> results;
};

TEST_F(VideoPaymentTest, AWatchedVideoDeliversOnceThenAnswersTrue) {
  Buy(ExampleProduct::Id);
  ads.Opened();
  ads.Rewarded();
  ads.Closed();
  Wait(2.0f);  // the provider's late second word on the reward must not pay again
  EXPECT_EQ(Deliveries(), 1);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(transacter->IsPending());
}

TEST_F(VideoPaymentTest, AVideoResultWithNoPaymentPendingIsIgnoredWithAWarning) {
  RideoProvider::Instance().ShowRewardedVideo();  // a video nobody paid for
  ads.Opened();
  ads.Rewarded();
  ads.Closed();
  Wait(2.0f);
  EXPECT_EQ(Deliveries(), 0);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "no pending payment"));
}

TEST_F(VideoPaymentTest, RefusalsAnswerFalseAtOnceWithoutAVideo) {
  // The fixture does not reset this count, so the test compares against its value at the start.
  const int shows = ads.shows;
  Buy(7);  // nobody's product
  ads.available = false;
  Buy(ExampleProduct::Id);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_EQ(ads.shows, shows);
  EXPECT_EQ(Deliveries(), 0);
}

TEST_F(VideoPaymentTest, OnePaymentAtATimeAndASkippedVideoAnswersFalse) {
  Buy(ExampleProduct::Id);
  ads.Opened();
  Buy(ExampleProduct::Id);  // refused: the first still waits for its video
  // This answer belongs to the second purchase; the first is still open and adds its own false
  // after the close.
  EXPECT_EQ(results, std::vector<bool>{false});
  ads.Closed();  // without a reward
  // A reward may still follow a close, so the skipped video is judged only after a wait.
  Wait(1.5f);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_FALSE(transacter->IsPending());
  EXPECT_EQ(Deliveries(), 0);
}

TEST_F(VideoPaymentTest, ALateWordOfTheLastVideoNeverPaysTheNextPayment) {
  Buy(ExampleProduct::Id);
  ads.Opened();
  ads.Rewarded();  // the close does not come: the provider answers a second later
  Wait(1.2f);
  ASSERT_EQ(results, std::vector<bool>{true});
  ads.Closed();  // the first video's close, late
  Buy(ExampleProduct::Id);
  // Longer than the one second after which the provider answers by itself, so if the stray close
  // had been taken for this payment, a second result would be here by now.
  Wait(2.0f);
  EXPECT_EQ(results, std::vector<bool>{true}) << "the second payment waits for its own video";
  EXPECT_TRUE(transacter->IsPending());
  ads.Opened();
  ads.ShowFailed(520, "no fill");
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(Deliveries(), 1);
}

TEST_F(VideoPaymentTest, TheWatchToKnowMoreVideoIsAProductWithNothingToDeliver) {
  Buy(202);
  ads.Opened();
  ads.ShowFailed(520, "no fill");
  Buy(202);
  ads.Opened();
  ads.Closed();
  // The close alone leaves the payment open; the reward that follows settles it without a frame
  // being stepped.
  ads.Rewarded();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(VideoPaymentTest, ItemsAreSoldForTheirWalletPriceOnly) {
  engine.GetScene().CreateObject("Items").AddComponent<StitTransacter>();
  SoftCurrencyWalletModel::me()->SetBalance(10.0f);
  pgSIG::Pennox().PurchaseStit.Fire(ExampleSTIT::Id);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Deliver method of ExampleSTIT, quantity: 3"));
  EXPECT_FLOAT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), 10.0f);  // its price is 0
  // Emptied so that the check below sees only what the second purchase logs, which must be nothing
  // at all, not even a warning.
  capture.Clear();
  pgSIG::Pennox().PurchaseStit.Fire(200);  // a product, not an item
  EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace

#include "characters/catalogue/char_bij.h"
#include "meta/video/watch_to_know_more_button_view.h"

namespace {

// Registers its own address on construction and removes it on destruction, so an instance must
// stay where it was made and must not be copied.
struct Selected {
  Selected() { pgSIG::Char().CharSelected.AddListener<&Selected::On>(this); }
  ~Selected() { pgSIG::Char().CharSelected.RemoveListener<&Selected::On>(this); }
  void On(IDCharacter id) { ids.push_back(id); }
  std::vector<IDCharacter> ids;
};

TEST_F(VideoPaymentTest, TheWatchToKnowMoreButtonRevealsItsCharacterOnlyAfterAWatchedVideo) {
  host::SceneObject& body = engine.GetScene().CreateObject("WatchToKnowBody");
  host::SceneObject& object = engine.GetScene().CreateObject("WatchToKnowButton");
  object.SetParent(&body);
  engine.GetScene().CreateObject("Visu").SetParent(&object);
  auto& button = object.AddComponent<WatchToKnowMoreButtonView>();
  const IDCharacter id = IDCharacter::Pizza;
  button.Warmup(id);
  // Made after Warmup, so the list holds only what the taps cause.
  Selected selected;
  ads.available = false;
  button.OnTap();
  EXPECT_TRUE(selected.ids.empty()) << "no video: nothing revealed";
  ads.available = true;
  button.OnTap();
  ads.Opened();
  ads.Rewarded();
  ads.Closed();
  // Two taps give one selection, and it is there as soon as the rewarded video closes, with no
  // frame stepped.
  EXPECT_EQ(selected.ids, std::vector<IDCharacter>{id});
  EXPECT_TRUE(CharBij::GetCharInfoObj(id).pWatchedMustWatchBefore);
}

}  // namespace
