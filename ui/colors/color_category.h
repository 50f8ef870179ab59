/*
 * Numbers the colour slots that setters ask for and the tuning manager looks up, and lists them
 * again for the enum helper macro. The numbers show up in the manager's warning for a category
 * without colours, for example 51 for HeaderBG.
 */
#pragma once

#include <cstdint>

#include "foundation/enum/enum_members.h"

// The palette's colour categories; the values are not contiguous and 0 is none.
enum class ColorCategory : int32_t {
  FirstUpperButton = 11,
  FirstBottomButton = 12,
  SecondUpperButton = 21,
  SecondBottomButton = 22,
  ThirdUpperButton = 23,
  ThirdBottomButton = 24,
  HeaderBG = 51,
  HeaderText = 52,
  GenericText = 100,
  ScoreText = 101,
  CoinsText = 110,
  CharBody = 61,
  CharBottom = 62,
  PlatformContorno = 63,
  PlatformInterno = 64,
  PlatformInternoHighlight = 65,
  RilsFascia = 71,
  RilsText = 72,
  RilsButtonUp = 73,
  RilsButtonDown = 74,
  RilsButtonUpBlink = 75,
  RilsButtonDownBlink = 76,
  TitlePelko = 102,
  TitleRoad = 103,
  BgFade1 = 1001,
  BgFade2 = 1002,
  BgFade3 = 1003,
};
// This list is kept by hand: a category added to the enum belongs here too, and needs a case in
// ReadCategory before it can yield a colour.
VEMTO_ENUM_MEMBERS(ColorCategory, FirstUpperButton, FirstBottomButton, SecondUpperButton, SecondBottomButton,
                   ThirdUpperButton, ThirdBottomButton, HeaderBG, HeaderText, GenericText, ScoreText, CoinsText,
                   CharBody, CharBottom, PlatformContorno, PlatformInterno, PlatformInternoHighlight, RilsFascia,
                   RilsText, RilsButtonUp, RilsButtonDown, RilsButtonUpBlink, RilsButtonDownBlink, TitlePelko,
                   TitleRoad, BgFade1, BgFade2, BgFade3)
