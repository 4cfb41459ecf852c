#pragma once
// The settings of the build, in one place: the outside identifiers the game uses. These are
// placeholders of our own until the game has a store listing and a games-service project;
// only these URLs are ever opened, and only over https.
namespace scenes::build {

inline constexpr const char* kLeaderboardId = "vornel.leaderboard.best_score";
inline constexpr const char* kStorePageUrl = "https://vornel.example/store/app";
inline constexpr const char* kDeveloperPageUrl = "https://vornel.example/store/developer";
inline constexpr const char* kSocialPageUrl = "https://vornel.example/social";

} // namespace scenes::build
