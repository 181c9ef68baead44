#pragma once
#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace game {

// The game's analytics events, logged straight to the session's analytics service at the moment they
// happen. Both do nothing when the run has no analytics service.
void logEvent(eng::World& world, std::string_view name);
void logEvent(eng::World& world, std::string_view name, std::string_view param, std::string_view value);

// An event name with the session's level number appended ("Pause" on level 1 gives "Pause1").
std::string levelEvent(eng::World& world, std::string_view word);

// The one vocabulary of event names and parameters.
namespace events {
inline constexpr std::string_view kMainMenuEvents = "MainMenuEvents";
inline constexpr std::string_view kLevelDesignEvents = "LevelDesignEvents";
inline constexpr std::string_view kButtonClick = "ButtonClick";
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kCharacterSelect = "CharacterSelect";
inline constexpr std::string_view kLevelCompleted = "LevelCompleted";  // + level
inline constexpr std::string_view kBackTo = "BackTo";                  // + scene name + level
inline constexpr std::string_view kNextLevel = "NextLevel";            // + level
inline constexpr std::string_view kPause = "Pause";                    // + level
inline constexpr std::string_view kResume = "Resume";                  // + level
inline constexpr std::string_view kLevelProgression = "LevelProgression";
inline constexpr std::string_view kTestParam = "Test";
inline constexpr std::string_view kLevel1 = "Level1";
}  // namespace events

}  // namespace game
