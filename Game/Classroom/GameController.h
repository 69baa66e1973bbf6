#pragma once
// GameController: the level controller. Here its class-wide state: the
// level list and the current and furthest level (kept in the preferences
// across runs), the teacher's looking times and the end-of-level popup's
// rewarded-video offer.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController : public DivivUvozev::MonoBehaviour
{
public:
    enum class GameModes : int32_t
    {
        Normal = 0,
        Anger = 1,
        Chair = 2,
        First = 3,
        Angel = 4,
    };

    // The shortest and longest looking times, in seconds, of the teacher's
    // four beam types for the current level.
    static inline float lookingAMinTime = 0;
    static inline float lookingAMaxTime = 0;
    static inline float lookingBMinTime = 0;
    static inline float lookingBMaxTime = 0;
    static inline float lookingCMinTime = 0;
    static inline float lookingCMaxTime = 0;
    static inline float lookingDMinTime = 0;
    static inline float lookingDMaxTime = 0;
    static inline bool rvButtonShown = false;
    static inline int32_t rvTemplatedID = 0;

    // The current level's index, counted from 0.
    static int32_t GetCurrentLevel() { return s_CurrentLevel; }
    // The name at the current index; an index outside the list raises.
    static Ref<System::String> GetCurrentLevelName();
    static int32_t GetMaxReachedLevel() { return s_MaxReachedLevel; }
    // Installs the level list (the level data's "levelNames"), restores the
    // current and furthest level from the preferences, resetting a missing
    // or out-of-range current level to 0, and answers the current name.
    static Ref<System::String> SetLevelManagement(const Ref<System::Collections::Generic::List<Ref<System::Object>>>& levelNames);

    static void ResetStatics();

protected:
    static inline int32_t s_CurrentLevel = 0;
    static inline int32_t s_MaxReachedLevel = 0;
    static inline std::vector<std::string> s_AllGameLevels;
};
