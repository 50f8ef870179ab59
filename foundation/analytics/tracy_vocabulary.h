/*
 * Holds the fixed texts of analytics events as compile-time constants, grouped in one namespace
 * per event. In each group Event is the id to give Tracy::Log, and the other constants are keys,
 * or in some groups ready-made values, for its key, value list. The texts go to the adapters as
 * they stand, so editing one changes the name under which the data arrives.
 */
#pragma once

#include <string_view>

// The game's analytics events and their keys; values are texts (Tracy::BoolText,
// Tracy::FloatText, Tracy::DurationText give the number and flag forms).
namespace Morvane::Library::TracyVocabulary {

namespace GamePlayed {
inline constexpr std::string_view Event = "GamePlayed";
inline constexpr std::string_view Score = "Score";
inline constexpr std::string_view BestScore = "Best score";
inline constexpr std::string_view BestScoreExceeded = "Best score exceedeed";
// The unit is part of the key, so the value has to be in seconds.
inline constexpr std::string_view GameDuration = "Game duration (s)";
inline constexpr std::string_view CharIdSelected = "Char Id selected";
inline constexpr std::string_view CoinsEarnedInGP = "Coins earned in GP";
inline constexpr std::string_view GPRawSpeed = "GP raw speed";
inline constexpr std::string_view GPScaleSpeed = "GP scale speed %";
}  // namespace GamePlayed

namespace CoinsEarned {
inline constexpr std::string_view Event = "Coins Earned";
// A key whose value is one of the From texts below: {Origin, FromGift, Quantity, "50"} is logged
// as "Coins origin = From gift" and "Coins quantity = 50".
inline constexpr std::string_view Origin = "Coins origin";
inline constexpr std::string_view Quantity = "Coins quantity";
inline constexpr std::string_view FromGameplay = "From gameplay";
inline constexpr std::string_view FromGift = "From gift";
inline constexpr std::string_view FromNormalVideoAd = "From normal video ad";
inline constexpr std::string_view FromDoubleCoinsVideoAd = "From double coins video ad";
}  // namespace CoinsEarned

namespace GiftOpened {
inline constexpr std::string_view Event = "Gift Opened";
inline constexpr std::string_view CoinsInGift = "Coins in gift";
}  // namespace GiftOpened

namespace PrizeBought {
inline constexpr std::string_view Event = "Prize Bought From Gachine";
inline constexpr std::string_view PrizeWon = "Prize wom from Gachine";
}  // namespace PrizeBought

namespace CharUnlocked {
inline constexpr std::string_view Event = "Char Unlocked";
inline constexpr std::string_view Name = "Name char unlocked";
inline constexpr std::string_view Origin = "Origin char unlocked";
// This and the next two are values for Origin, not keys.
inline constexpr std::string_view FromGachine = "Gachine";
inline constexpr std::string_view FromFacebookLike = "FB Like";
inline constexpr std::string_view FromTwitterFollow = "Twitter follow";
}  // namespace CharUnlocked

namespace Share {
inline constexpr std::string_view Event = "Share";
inline constexpr std::string_view Content = "Share content";
// A value for Content, as is ContentCharWon; ScoreNumber and CharId are keys for the matching
// detail. It has the same text as GamePlayed::Score, which is a key there.
inline constexpr std::string_view ContentScore = "Score";
inline constexpr std::string_view ScoreNumber = "Score number";
inline constexpr std::string_view ContentCharWon = "Char won";
inline constexpr std::string_view CharId = "Char Id";
}  // namespace Share

namespace AppRunningTime {
inline constexpr std::string_view Event = "App Running time";
// Minutes and Seconds are separate keys, so one event can carry both without meeting the
// repeated-key error of FillCustomData.
inline constexpr std::string_view Minutes = "Time in minutes";
inline constexpr std::string_view Seconds = "Time in seconds";
}  // namespace AppRunningTime

namespace RewardedVideoRequested {
inline constexpr std::string_view Event = "Rewared Video Requested";
inline constexpr std::string_view Available = "Video req'd available";
inline constexpr std::string_view Watched = "Video req'd watched";
inline constexpr std::string_view ProductId = "ProductId bought";
}  // namespace RewardedVideoRequested

// Sent with the engine-analytics adapter excluded: crash reporter only.
namespace ButtonTapped {
// Nothing in this text brings about the exclusion: the caller has to pass
// Analyter::EngineAnalytics to Tracy::Log, or the event goes to every registered adapter.
inline constexpr std::string_view Event = "Button Tapped";
inline constexpr std::string_view Name = "Name button tapped";
}  // namespace ButtonTapped

}  // namespace Morvane::Library::TracyVocabulary
