#pragma once
// Test support: a player's finger on a fresh install, from boot to the map
// past the first gate, on the 384 x 512 screen. Before each frame's input
// it looks at what the frame shows (the scene, the level's state, the
// popups, where the classmates sit and who looks) and decides the touches
// of that frame, as a player would: taps on the buttons shown, a finger
// held on a classmate while neither teacher nor principal looks. It keeps
// every touch it made, with a comment per block, as a recorded input file
// that replays the same run.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Application/RecordedInput.h"
#include "ScriptAPI/Core/GameObject.h"

class TeacherViewSc;

class FirstGateBot
{
public:
    // The last level the run plays and wins: the one behind the first gate.
    explicit FirstGateBot(int lastLevel) : m_LastLevel(lastLevel) {}

    // The touches of `frame`, appended to `touches`.
    void OnInput(uint32_t frame, std::vector<RecordedInputEvent>& touches);
    // The last level won and back on the map.
    bool Done() const { return m_Done; }
    // The recorded input file of every touch so far.
    std::string File() const;
    // What went wrong, when the bot is stuck ("" while all goes on).
    const std::string& Stuck() const { return m_Stuck; }

    struct Line
    {
        std::string comment;  // printed before the touch when not empty
        RecordedInputEvent touch;
    };

private:
    struct Point
    {
        float x = 0, y = 0;  // view points from the top left
    };

    void Decide(uint32_t frame);
    void OnClassroom(uint32_t frame);
    void OnMap(uint32_t frame);
    void Copy(uint32_t frame);
    void GoIntoTheBeam(uint32_t frame, const Ref<TeacherViewSc>& beam);
    // The map's own controls on some visits (the store, the settings); false when this visit has none left.
    bool MapVisit(uint32_t frame, int next);
    void Tap(uint32_t frame, Point at, const std::string& comment, int waitFrames = kAfterTapFrames);
    void Press(uint32_t frame, Point at, const std::string& comment);
    void Lift(uint32_t frame);
    bool TapNamed(uint32_t frame, const std::string& name, const std::string& comment);
    bool TapObject(uint32_t frame, const Ref<DivivUvozev::GameObject>& object, const std::string& comment);
    void Emit(uint32_t frame, int phase, Point at, const std::string& comment);

    // Frames a screen or popup is left to open before the bot's tap, and
    // frames after a tap before the bot acts again.
    static constexpr int kReadFrames = 20;
    static constexpr int kAfterTapFrames = 20;
    // The level whose first try is lost on purpose: busted, then replayed.
    static constexpr int kBustedLevel = 11;

    int m_LastLevel;
    bool m_Done = false;
    std::string m_Stuck;
    std::vector<Line> m_Lines;
    std::vector<RecordedInputEvent>* m_Out = nullptr;
    // The finger: down since a frame, where.
    bool m_Down = false;
    bool m_TapUp = false;  // the finger down is a tap, lifted on the next frame
    Point m_At{};
    uint32_t m_WaitUntil = 0;
    // What the frames showed: the scene and for how many frames, the level's state.
    std::string m_Scene;
    uint32_t m_SceneSince = 0;
    int m_State = -1;
    uint32_t m_StateSince = 0;
    float m_StateSinceTime = 0;  // the game's unscaled time when the state began
    int m_Level = 0;              // the level played (1 for the first)
    bool m_PlayCommented = false;
    const void* m_Holding = nullptr;
    uint32_t m_HoldSince = 0;
    int m_HoldCopied = 0;
    std::vector<const void*> m_Passed;  // classmates the hero would not copy from
    bool m_BustedOnce = false;
    float m_NotNowY = -1;         // where the new dance's "not now" was on the last frame
    bool m_PowerUpCommented = false;
    std::string m_PendingComment;
    int m_MapVisit = 0, m_MapStep = 0;
    bool m_Nudge = false;         // touches alternate a point's pixel: the room ignores a touch where the last one was
};
