/*
 * Gives cloud tests a complete set of game models on in-memory stores, plus the snapshot component
 * that turns them into text and back. The stores are put in place first, then the models are
 * brought up, and the component comes last with a pointer to the fixture's timer. Tests change the
 * models directly and read or merge snapshots through data.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/save/save_regions.h"
#include "foundation/log/jlog.h"
#include "foundation/store/jdata.h"
#include "gameplay/score/score_model.h"
#include "gameplay/stats/statistics_director.h"
#include "host/engine/engine.h"
#include "host/schedule/scheduler.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "services/cloud/pg_cloud_data_monos.h"
#include "navigation/models/tutorial_model.h"

// The models the snapshot reads and writes, on in-memory stores, with the "Cloud" log
// channel on, and the snapshot component on an object of its own.
class CloudFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    region.CreateRegion(SaveRegions::DefaultRegion, "test password", true);
    SaveRegions::Use(region);
    JLogSettings settings;
    settings.ActiveLog = true;
    settings.Cloud = true;
    JLog::SetSettings(settings);
    UnlockCharsModel::me()->Load();
    // The results are dropped: the calls are made so that the models are there before the
    // component.
    StatisticsDirector::me();
    ScoreModel::me();
    SoftCurrencyWalletModel::me();
    TutorialModel::me();
    timer.Postor();
    data = &engine.GetScene().CreateObject("Cloud").AddComponent<PGCloudDataMonos>();
    data->nextFreeGiftTimerModel = &timer;
  }
  // Log settings are shared by the process and would otherwise leak into later tests.
  void TearDown() override { JLog::ResetSettings(); }

  // Members are destroyed in reverse order, so the stores declared here outlive the engine and its
  // scene.
  host::Prefs prefs = host::Prefs::InMemory();
  host::RegionStore region = host::RegionStore::InMemory();
  host::Engine engine;
  host::Scheduler scheduler{engine};
  NextFreeGiftTimerModel timer;
  PGCloudDataMonos* data = nullptr;
};
