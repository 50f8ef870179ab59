#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/time/date_time.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

// The game's fixed numbers, sizes and layout values, grouped by topic. The link texts
// and ids that differ per build are settings, read from the resource
// settings/GameLinks under the constant's name.
struct GameConstants {
  static constexpr host::Vec3 VECTOR2_ZERO_0{0.0f, 0.0f, 0.0f};
  static constexpr host::Vec3 VECTOR3_ZERO_0{0.0f, 0.0f, 0.0f};
  static constexpr host::Vec3 VECTOR2_ONE_1{1.0f, 1.0f, 0.0f};  // the 2D one widened: z stays 0
  static constexpr host::Vec3 VECTOR3_ONE_1{1.0f, 1.0f, 1.0f};
  static constexpr float CHAR_START_POSITION_Y = 0.0f;
  static constexpr host::Vec2 CHAR_MAX_SIZE{1.875f, 1.875f};
  static constexpr host::Vec2 CHAR_MIN_SIZE{0.45f, 0.45f};
  static constexpr host::Vec2 PLATFORM_MAX_SIZE{2.0f, 2.0f};
  static constexpr float START_SPEED_SCALE = 1.0f;
  static constexpr int32_t PERFERCT_TO_REGROW = 8;
  static constexpr int32_t PERFECT_STREAK_LENGHT = 8;
  static constexpr int32_t EARNED_COINS_FROM_PERFERCT_STREAK = 1;
  static constexpr int32_t EARNED_COINS_FROM_GROW = 5;
  static constexpr int32_t INITIAL_SCORE = 0;

  // Full size needs both sides at least as large as CHAR_MAX_SIZE.
  static constexpr bool IsFullSize(host::Vec2 size) {
    return size.x >= CHAR_MAX_SIZE.x && size.y >= CHAR_MAX_SIZE.y;
  }

  struct N {
    struct I {
      static constexpr int32_t i0_ZERO = 0, i1_ONE = 1, i2_TWO = 2, i5_FIVE = 5, i10_TEN = 10, i60_SIXTY = 60,
                               i100_CENTO = 100;
    };
    struct F {
      static constexpr float ZERO = 0.0f, ONE = 1.0f, MILLE = 1000.0f;
      static constexpr float CUT_ALPHA_GRADE_1 = 0.176f, CUT_ALPHA_GRADE_2 = 0.352f, CUT_ALPHA_GRADE_3 = 0.529f,
                             CUT_ALPHA_GRADE_4 = 0.706f;
      static constexpr float GROW_ALPHA_GRADE_1 = 0.588f, GROW_ALPHA_GRADE_2 = 0.784f, TAIL_ALPHA_GRADE = 0.1f;
    };
  };

  // Indices into the selected character's colour palette.
  struct CharColors {
    struct Tail {
      static constexpr int32_t TAIL_START = 0;
    };
    struct Cut {
      static constexpr int32_t CUT_START_COLOR1 = 1, CUT_START_COLOR2 = 2, CUT_START_COLOR3 = 3, CUT_START_COLOR4 = 4,
                               CUT_SHARD_MIN_START_COLOR = 5, CUT_SHARD_MAX_START_COLOR = 6;
    };
    struct Grow {
      static constexpr int32_t GROW_STARS_ADDITIVE_COLOR = 7, GROW_STARS_ALPHA_BLENDED_COLOR = 8;
    };
  };

  struct GPSettings {
    static constexpr host::Vec2 INITIAL_PROCAMERA_CHAR_OFFSET{0.0f, 0.4f};
    static constexpr host::Vec2 DURING_GP_PROCAMERA_CHAR_OFFSET{0.0f, 2.5f};
    static constexpr host::Vec2 TUTORIAL_PROCAMERA_CHAR_OFFSET{0.0f, 0.4f};
    static constexpr int32_t NUM_OF_PLATFORM_PRE_SPAWNNED = 2;
  };

  struct GameRules {
    static constexpr float COINS_FOR_PRIZE = 100.0f;
  };

  struct Languages {
    static constexpr std::string_view English = "English";
    static constexpr std::string_view Italiano = "Italian";
  };

  struct UIConst {
    static constexpr int32_t PIXEL_PER_UNIT = 100;
    static constexpr int32_t REF_RESOLUTION_X = 1080;
    static constexpr int32_t REF_RESOLUTION_Y = 1920;
    static constexpr float NORMAL_UTTONS_WIDTH = 175.0f;
    static constexpr float RILS_BUTTONS_WIDTH = 280.0f;
    static constexpr float RILS_FASCIA_TEXT_HEIGHT = 135.0f;
    static constexpr int32_t NUMBER_OR_RILS_ROWS = 3;
  };

  struct App {
    // 00:00 on 1 January of the year 1000: no closing date was stored.
    static constexpr System::DateTime IMPOSSIBLE_DATE_4CLOSING_APP{364'877LL * System::TimeSpan::TicksPerDay};
    static inline System::DateTime DateWhenAppWasClosed{};

    // Reads the stored closing date (the marker above when none is stored).
    static void LoadDateAppClosed();
    static bool DateAppClosedCorrectlyLoaded() { return DateWhenAppWasClosed != IMPOSSIBLE_DATE_4CLOSING_APP; }

    static std::string GAME_SCREENSHOT_PATH();
    static std::string PRIZE_SCREENSHOT_PATH();

    // Build settings (empty, with a warning, when the settings resource lacks them).
    static std::string AppleSppStoreID();
    static std::string FACEBOOK_APP_CORVALIS_URL();
    static std::string FACEBOOK_CORVALIS_URL();
    static std::string TWITTER_APP_CORVALIS_URL();
    static std::string TWITTER_CORVALIS_URL();
    static std::string APP_DOWNLOAD_ONELINK_morvane();
    static std::string CREDITS_URL();
    static std::string PUSH_SERVICE_APP_ID();

    struct TBD {
      static constexpr std::string_view SHARE_APP_NAME = "#Vemto";
      static std::string APP_DOWNLOAD_LINK_corvalis();
      static std::string IOS_STORE_URL();
      static std::string ANDROID_STORE_URL();
    };

    static std::string Setting(std::string_view name);
  };
};
