/*
 * Checks when the score model announces and saves a best score. The tests change the score
 * directly and record three signals: one for passing the best during a game, one for a new best,
 * and one for the best score being updated. Passing the best and storing it are separate steps;
 * the second happens only in UpdateBestScore.
 */
#include "gameplay/score/score_model.h"

#include <vector>

#include "registry/pg_sig.h"
#include "foundation/store/pg_keys.h"
#include "tests/gameplay/progress/progress_fixture.h"

namespace {

using Morvane::Persistency::JData;

// Collects the signals in a counter and two lists, so that repeated and missing signals both show
// up.
class ScoreModelTest : public ProgressFixture {
 protected:
  void SetUp() override {
    // The base comes first so that the in-memory store is in place before the model is asked for.
    // TearDown goes the other way round and unregisters before the base cleans up.
    ProgressFixture::SetUp();
    pgSIG::GP().BestScoreExceededInThisGame.AddListener<&ScoreModelTest::OnExceeded>(this);
    pgSIG::GP().NewBestScoreMadeByP.AddListener<&ScoreModelTest::OnNewBest>(this);
    pgSIG::GP().BestScoreUpdated.AddListener<&ScoreModelTest::OnBestUpdated>(this);
    model = ScoreModel::me();
  }
  void TearDown() override {
    pgSIG::GP().BestScoreExceededInThisGame.RemoveListener<&ScoreModelTest::OnExceeded>(this);
    pgSIG::GP().NewBestScoreMadeByP.RemoveListener<&ScoreModelTest::OnNewBest>(this);
    pgSIG::GP().BestScoreUpdated.RemoveListener<&ScoreModelTest::OnBestUpdated>(this);
    ProgressFixture::TearDown();
  }
  void OnExceeded() { ++exceeded; }
  void OnNewBest(int32_t best) { newBests.push_back(best); }
  void OnBestUpdated(int32_t best) { updates.push_back(best); }

  ScoreModel* model = nullptr;
  int exceeded = 0;
  std::vector<int32_t> newBests, updates;
};

TEST_F(ScoreModelTest, ExceededFiresOncePerGameAndOnlyAboveTheBest) {
  JData::SaveInt(PGKeys::xGameSession::BestScore, 3);
  model->Load();
  model->Increase(3);
  EXPECT_EQ(exceeded, 0) << "equal is not exceeded";
  model->Increase(1);
  // The score goes from 4 to 9, still above the best of 3, but the signal was already sent at 4.
  // The flag stays set until ResetCurrentScore.
  model->Increase(5);
  EXPECT_EQ(exceeded, 1);
  EXPECT_TRUE(model->IsBestScoreExceeded());

  model->ResetCurrentScore();
  EXPECT_FALSE(model->IsBestScoreExceeded());
  model->SetBestScore(0);
  model->Increase(1);
  EXPECT_EQ(exceeded, 2) << "best 0: the first point exceeds";
}

TEST_F(ScoreModelTest, UpdateBestScoreSavesOnlyABeat) {
  model->SetBestScore(10);
  model->SetScore(7);
  model->UpdateBestScore();
  EXPECT_TRUE(newBests.empty());
  EXPECT_EQ(updates, std::vector<int32_t>{10});
  // 7 does not beat 10, so nothing is written. This also shows that SetBestScore alone changes the
  // model and not the store.
  EXPECT_FALSE(JData::Exists(PGKeys::xGameSession::BestScore));

  model->SetScore(12);
  model->UpdateBestScore();
  EXPECT_EQ(newBests, std::vector<int32_t>{12});
  EXPECT_EQ(updates, (std::vector<int32_t>{10, 12}));
  EXPECT_EQ(JData::LoadInt(PGKeys::xGameSession::BestScore, 0), 12);
}

TEST_F(ScoreModelTest, IncreaseSaturates) {
  model->SetScore(std::numeric_limits<int32_t>::max() - 1);
  // Five more than one below the maximum would overflow a 32-bit integer, so the sum has to be
  // limited before it is stored.
  model->Increase(5);
  EXPECT_EQ(model->GetCurrentScore(), std::numeric_limits<int32_t>::max());
}

}  // namespace
