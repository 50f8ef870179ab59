#pragma once

#include <cstdint>

// Every integer key under which the game persists its state, by topic. The kinds,
// defaults and owners are fixed by the data already on players' devices; a key is only
// ever written and read with one kind. The two quest lists have their keys in pgDAV.
struct PGKeys {
  static constexpr int32_t VeryFirstAppOpening = 1001;     // bool, presence only
  static constexpr int32_t NotificationPermission = 1002;  // enum NotificationPermission
  static constexpr int32_t OpenedGifts = 1003;             // int
  static constexpr int32_t SoftCurrency = 1004;            // float
  static constexpr int32_t HardCurrency = 1005;            // float
  static constexpr int32_t localTestnotifo = 1006;         // int
  static constexpr int32_t HighestTier = 1007;             // int
  static constexpr int32_t FxVolumeState = 1008;           // enum VolumeState
  static constexpr int32_t BgmVolumeState = 1009;          // enum VolumeState

  struct xGameSession {
    static constexpr int32_t BestScore = 405001;  // int
  };

  struct xTutorial {
    static constexpr int32_t PlayedOnce = 787001;  // bool
    static constexpr int32_t IsActive = 787002;    // bool
  };

  struct xStats {
    static constexpr int32_t GamePlayedAllTime = 788001;
    static constexpr int32_t GamePlayedToday = 788002;
    static constexpr int32_t HighScoreAllTime = 788003;
    static constexpr int32_t HighScoreToday = 788004;
    static constexpr int32_t ScoreSumAllTime = 788005;
    static constexpr int32_t ScoreSumToday = 788006;
    static constexpr int32_t TimePlayedAllTime = 788007;  // time span
    static constexpr int32_t TimePlayedToday = 788008;    // time span
    static constexpr int32_t TodayStatsDate = 788009;     // date
    static constexpr int32_t GrowsAllTime = 780010;       // not 788010: stored data uses this key
    static constexpr int32_t GrowsToday = 788011;
    static constexpr int32_t PerfectTapsAllTime = 788012;
    static constexpr int32_t PerfectTapsToday = 788013;
    static constexpr int32_t ShrinksAllTime = 788014;
    static constexpr int32_t ShrinksToday = 788015;
  };

  struct xChars {
    static constexpr int32_t CharSkin = 789001;   // int, an IDCharacter
    static constexpr int32_t OpenChars = 789002;  // declared, unused
  };

  struct xRils {
    static constexpr int32_t ReviewWasGivenDSKey = 790001;             // bool
    static constexpr int32_t AppVersionWhenReviewGivenDSKey = 790002;  // text
  };

  struct xTimers {
    static constexpr int32_t DateAppClosedDSKey = 791001;          // date
    static constexpr int32_t TTNFreeGift_TimerMills = 791002;      // float
    static constexpr int32_t TTNFreeGift_EnabledDSKey = 791003;    // bool
    static constexpr int32_t TTNFreeGift_ElapsedDSKey = 791004;    // bool
    static constexpr int32_t TTNFreeGift_NextWaitToShow = 791005;  // int
  };

  struct xNotification {
    static constexpr int32_t ComebackId = 792001;    // int
    static constexpr int32_t FreeGiftId = 792002;    // int
    static constexpr int32_t DailyChainId = 792003;  // int
    // The ids of pushes whose coins are paid but whose push the service may still hold (a
    // kill between the payment and its removal): such a push coming again pays nothing.
    static constexpr int32_t PaidPushes = 792004;  // text list
  };

  struct xLanguage {
    static constexpr int32_t ChosenLang = 793001;  // text
  };

  struct xDailyChain {
    static constexpr int32_t LastChainOpenedData = 794001;  // date
    static constexpr int32_t LastChainIndex = 794002;       // int
  };

  struct xCloud {
    static constexpr int32_t LastSnapshotCoins = 796001;  // float: the balance of the last snapshot written or merged
    static constexpr int32_t LastSnapshotChars = 796002;  // int list: the open characters of that snapshot
  };

  struct CharMustWatchBefore {
    static constexpr int32_t Kelvane = 795002;       // bool
    static constexpr int32_t BeachGirl = 795003;     // declared, unused
    static constexpr int32_t Grundel = 795004;       // bool
    static constexpr int32_t Tennis = 795005;        // bool
    static constexpr int32_t CaptainVemto = 795006;  // bool
  };
};
