#pragma once

#include "core/persistence/i_persistent.h"

// The offer-row services the lose screen is wired with, each bound as one instance
// shared by every context.
// clang-format off
class IRilsModelBij { public: virtual ~IRilsModelBij() = default; };
class IRilsShower { public: virtual ~IRilsShower() = default; };
class IRilsStateModel { public: virtual ~IRilsStateModel() = default; };
class IRilsGeneralChooserModel { public: virtual ~IRilsGeneralChooserModel() = default; };
class IRilsChooserRulesUp { public: virtual ~IRilsChooserRulesUp() = default; };
class IRilsChooserRulesCenter { public: virtual ~IRilsChooserRulesCenter() = default; };
class IRilsChooserRulesBottom { public: virtual ~IRilsChooserRulesBottom() = default; };
class IGetFreeGiftRILSModel { public: virtual ~IGetFreeGiftRILSModel() = default; };
class ITimeToNextFreeGiftRILSModel { public: virtual ~ITimeToNextFreeGiftRILSModel() = default; };
class IGetPrizeRILSModel { public: virtual ~IGetPrizeRILSModel() = default; };
class IWatchToGetMoneyRILSModel { public: virtual ~IWatchToGetMoneyRILSModel() = default; };
class ICoinsToGoRILSModel { public: virtual ~ICoinsToGoRILSModel() = default; };
// clang-format on

// The rate-the-game row also reads and writes whether a review was given.
class IRateGameRILSModel : public IPersistent {};
