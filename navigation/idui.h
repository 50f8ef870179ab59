#pragma once

#include <array>
#include <cstdint>

#include "navigation/enum_class.h"

// The id of every unit the navigator knows: screens (M), popups (Pop) and overlays
// (Indies). Ids are used by name in code; popups and owned bridges carry them as plain
// integers set in the scene, which FromValue turns back into ids.
class IDUI : public EnumClass<IDUI> {
 public:
  struct M;
  struct Pop;
  struct Indies;

  static const IDUI None;

  // A default id names no unit.
  constexpr IDUI() : EnumClass(DeclaredTag{}, 0) {}
  // A new id beside the declared ones; a value already taken throws EnumClassException.
  explicit IDUI(int32_t value) : EnumClass(DeclaredTag{}, value) { Enter(*this); }

  template <class F>
  static void ForEachDeclared(F&& declare);

 private:
  friend struct M;
  friend struct Pop;
  friend struct Indies;
  constexpr IDUI(DeclaredTag tag, int32_t value) : EnumClass(tag, value) {}
  static constexpr IDUI Declared(int32_t value) { return IDUI(DeclaredTag{}, value); }
};

inline constexpr IDUI IDUI::None = IDUI::Declared(0);

// Screens, shown with a show (the lose and gift panels are used as overlays).
struct IDUI::M {
  static constexpr IDUI S1Home = Declared(7270010);
  static constexpr IDUI S2GP = Declared(7270020);
  static constexpr IDUI S3Pause = Declared(7270030);
  static constexpr IDUI S4Lose = Declared(7270041);
  static constexpr IDUI S4bLoseInf = Declared(7270042);
  static constexpr IDUI S4dLoseRILS = Declared(7270044);
  static constexpr IDUI S5Options = Declared(7270050);
  static constexpr IDUI S6CharSel = Declared(7270060);
  static constexpr IDUI S7Gacha = Declared(7270070);
  static constexpr IDUI S8Gift = Declared(7270080);
  static constexpr IDUI S8bGiftRILS = Declared(7270081);
  static constexpr IDUI S8cGiftInf = Declared(7270082);
};

// Popups, added over the current unit.
struct IDUI::Pop {
  static constexpr IDUI Quit = Declared(7670030);
  static constexpr IDUI Stats = Declared(7670010);
  static constexpr IDUI Stats_V2 = Declared(7670011);
  static constexpr IDUI Langs = Declared(7670050);
  static constexpr IDUI Benefits = Declared(7670060);
  static constexpr IDUI AskForNotific = Declared(7670020);
  static constexpr IDUI Gift7D = Declared(7670040);
  static constexpr IDUI DailyChain = Declared(7670072);
  static constexpr IDUI UnlockChar = Declared(7670073);
};

// Every popup, for code that must tell a popup from a screen.
inline constexpr std::array<IDUI, 9> kPopupIds{
    IDUI::Pop::Quit,          IDUI::Pop::Stats,  IDUI::Pop::Stats_V2,   IDUI::Pop::Langs,     IDUI::Pop::Benefits,
    IDUI::Pop::AskForNotific, IDUI::Pop::Gift7D, IDUI::Pop::DailyChain, IDUI::Pop::UnlockChar};

// Overlays, entered and exited beside the navigation.
struct IDUI::Indies {
  static constexpr IDUI Blackground = Declared(7670100);
  static constexpr IDUI InvisiblePopupExit = Declared(7670200);
  static constexpr IDUI ShowBenefitsButton = Declared(1);
  static constexpr IDUI ShareSelectedChar = Declared(25);
  static constexpr IDUI CoinShower = Declared(301);
  static constexpr IDUI ScoreShower = Declared(302);
  static constexpr IDUI BestScoreShower = Declared(303);
  static constexpr IDUI NewRecordShower = Declared(304);
  static constexpr IDUI GachaUI_Sup = Declared(311);
  static constexpr IDUI GachaUI_InfPre = Declared(312);
  static constexpr IDUI GachaUI_InfPost_Play = Declared(313);
  static constexpr IDUI GachaUI_InfPost_Share = Declared(314);
  static constexpr IDUI WatchToKnow = Declared(320);
};

template <class F>
void IDUI::ForEachDeclared(F&& declare) {
  declare(None);
  for (const IDUI& id : {M::S1Home, M::S2GP, M::S3Pause, M::S4Lose, M::S4bLoseInf, M::S4dLoseRILS,
                         M::S5Options, M::S6CharSel, M::S7Gacha, M::S8Gift, M::S8bGiftRILS,
                         M::S8cGiftInf}) {
    declare(id);
  }
  for (const IDUI& id : kPopupIds) declare(id);
  for (const IDUI& id :
       {Indies::Blackground, Indies::InvisiblePopupExit, Indies::ShowBenefitsButton,
        Indies::ShareSelectedChar, Indies::CoinShower, Indies::ScoreShower,
        Indies::BestScoreShower, Indies::NewRecordShower, Indies::GachaUI_Sup,
        Indies::GachaUI_InfPre, Indies::GachaUI_InfPost_Play, Indies::GachaUI_InfPost_Share,
        Indies::WatchToKnow}) {
    declare(id);
  }
}
