#pragma once
// GameController: the level controller. Here only its class-wide state that
// the services read: the current level, the teacher's looking times and the
// end-of-level popup's rewarded-video offer.
#include <cstdint>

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

    static void ResetStatics();

protected:
    static inline int32_t s_CurrentLevel = 0;
};
