/*
 * Gives names to the integer ids under which sounds are registered and played. The nested structs
 * only group the names: the group is no part of the id, and no number is used twice across them.
 * Since the same number is written in a sound object's name, changing one here means renaming that
 * object too.
 */
#pragma once

#include <cstdint>

// The named sound ids; every sound object's name ends with '$' and one of these.
struct IDSounds {
  struct CharSounds {
    static constexpr int32_t LOSE = 3, CHAR_PUFF = 17;
  };
  struct PerfectScale {
    // The numbers run without a gap, so step n is 600 + n, as in 607 for the seventh.
    static constexpr int32_t PERFECT_SCALE_1 = 601, PERFECT_SCALE_2 = 602, PERFECT_SCALE_3 = 603,
                             PERFECT_SCALE_4 = 604, PERFECT_SCALE_5 = 605, PERFECT_SCALE_6 = 606,
                             PERFECT_SCALE_7 = 607, PERFECT_SCALE_8 = 608, PERFECT_SCALE_9 = 609,
                             PERFECT_SCALE_10 = 610;
  };
  struct UISounds {
    static constexpr int32_t BUTTON_TAP = 200, ENTER_HOME = 201, COUNTDOWN = 202, VeryFirsHomeEnter = 205,
                             CHAR_LOCKED_SELECTED = 209, CHAR_SELECTED = 210, ENTER_OPTION_AND_SELECTION = 211,
                             OPTION_AND_SELECTION_EXIT = 212, RILS_GRAB_ATTTENTION_HIGH_PITCH = 221,
                             RILS_GRAB_ATTTENTION_MEDIUM_PITCH = 222, RILS_GRAB_ATTTENTION_LOW_PITCH = 223,
                             NewRecord = 230, NewDailyRecord = 231, OpenQuorrinBenefitsPanel = 240;
  };
  struct GachaSounds {
    static constexpr int32_t CoinPickupGP = 15, OpenGift_Tamburi = 506, OpenChest = 507, EarnedCoinsTextPlin = 508,
                             PRINTING = 514, STARTING = 515, POSITIONING = 516, WIN_CHAR_NEW = 701,
                             GACHINE_GOES_DOWN = 702, WIN_CHAR_A_UNLOCKED = 703, Bought_CHAR = 710;
    struct CoinSounds {
      // The prefix plus n gives the matching id, for example 550 + 4 = 554; there is no constant
      // for 551.
      static constexpr int32_t GET_COIN_PREFIX = 550, GET_COIN_2 = 552, GET_COIN_3 = 553, GET_COIN_4 = 554,
                               GET_COIN_5 = 555, GET_COIN_6 = 556, GET_COIN_7 = 557, GET_COIN_8 = 558,
                               GET_COIN_9 = 559;
    };
  };
  struct Dev {
    static constexpr int32_t PATH = 800;
  };
};
