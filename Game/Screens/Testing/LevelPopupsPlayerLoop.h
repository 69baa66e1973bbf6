#pragma once
// Test support: a classroom level played in the player's own loop, for the
// level's popups. The bundle holds the game's seats and popups, a classroom
// with a camera over a 768 by 1024 screen (two world units a point, so the
// popups' centre (768, 1024) is screen point (384, 512)), a pause button
// at screen point (700, 74), a canvas at the world's origin, the
// level timer with its bonus count-up, and two levels; the test chooses the
// stored level, the touches and what to do between frames.
#include <functional>
#include <map>
#include <string>

#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "ScriptAPI/Core/GameObject.h"

class GameController;
class UserWrapper;

class LevelPopupsPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Content files (path under the content folder -> text) added before the build.
    virtual std::map<std::string, std::string> ExtraContent() const { return {}; }

    // Plays the recorded-input lines for that many frames; eachFrame runs
    // between frames once the controller is there, with the shown frame count.
    void Run(int frames, const std::string& touches, std::function<void(int, GameController&)> eachFrame);
    // The recorded lines of a tap: down at `frame`, up two frames later, at a screen point.
    static std::string Tap(int frame, int x, int y);
    // The active scene object of that name, or null.
    static Ref<DivivUvozev::GameObject> Named(const char* name);
    // The player's record as the save file holds it after the run, or null.
    Ref<UserWrapper> SavedUser() const;

    int m_StoredLevel = 1;
};
