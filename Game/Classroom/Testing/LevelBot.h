#pragma once
// Test support: plays one level of the shipped level data headless, in the
// test player with rendering off, and says how it ended. The bot knows only
// what the level shows: it dismisses the level's popups, copies from the
// classmates while neither the teacher nor the principal looks, and goes
// back to its chair when a look begins. Untouched, it only dismisses the
// popups, so the level runs until its time is up.
#include <cstdint>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"

enum class LevelBotPlay
{
    copying,   // copies whenever it is safe
    untouched, // never leaves its chair
};

struct LevelBotOutcome
{
    bool ran = false;                  // the bundle booted and the level's scene came up
    std::string error;                 // why it did not run
    std::string scene;                 // the scene the level played in
    GameController::GameStateEnum state = GameController::GameStateEnum::countdown;
    GameController::GameFailType fail = GameController::GameFailType::busted;
    std::string grade;                 // the progress bar's grade symbol at the end
    std::string angerCounter;          // the anger mode's counter under the timer at the end ("2/3"); empty in other modes
    int frames = 0;                    // frames run until the level ended (or the limit)
    float secondsOfPlay = 0;           // game time from the start of play to its end
    int classmates = 0;                // classmates seated when play began
    int answers = 0;                   // answers copied when the level ended
    std::string caughtBy;              // "teacher" or "principal" when one of them caught the hero
    bool danceWithoutNotNow = false;   // a new dance's screen came up without its "not now" button
    std::string faults;                // error and exception lines logged before the level ended
    std::string log;                   // everything the run logged
};

// Plays level `levelIndex` (0 for the first) of the level data in the
// bundle's streaming assets; the bundle must hold the level's classroom as
// its scene. A fresh home folder is made for the run's saved data. The run
// ends once the level is completed or failed, or after `frameLimit` frames.
// The game seeds its draws (the teacher's looks among them) from the
// calendar's milliseconds, so the calendar starts at a moment fixed by
// `go`, and so does the scripts' shared random generator: a go draws the
// same every time it is played, another go draws others.
LevelBotOutcome PlayLevelWithBot(const std::string& bundleFolder, int levelIndex, LevelBotPlay play,
                                 int frameLimit, int go = 0);

// A look is on its way or open in the level being played: the teacher's from
// its warning to its close, or the principal out of his door. A bot leaves
// its classmate when one begins.
bool SomeoneLooks();

// A classmate the hero can copy from now: seated, shown, awake, with answers
// left and none blocked.
bool CanCopyFrom(const Ref<Mate>& mate);
