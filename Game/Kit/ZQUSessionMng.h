#pragma once
// ZQUSessionMng: numbers the game's sessions across runs ("currentMktSession").
// A session starts when the manager wakes and again when the application
// returns after EventSecondsForRestart seconds or more in the background;
// such a return also reloads the configured scene. Listeners of
// sessionEndedEvent hear the number of each session that ends.
#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Events/RuvovAction.h"

class ZQUSessionMng : public ZQUSingleton<ZQUSessionMng>
{
public:
    using SessionEnded = DivivUvozev::Events::RuvovActionOf<int32_t>;

    int32_t _currentMktSession = 0;
    int32_t EventSecondsFromResume = 10;  // negative: no restart check
    int32_t EventSecondsForRestart = 3600;
    System::DateTime _lastPausedTime = System::DateTime::Now();
    System::DateTime _lastResumedTime = _lastPausedTime;
    Ref<System::String> _resetToLevel;
    // Never destroyed, so no handler is released after the runtime has gone.
    static inline DivivUvozev::ScriptEvent<SessionEnded>& sessionEndedEvent =
        *new DivivUvozev::ScriptEvent<SessionEnded>;

    void Awake() override;
    void Init(Ref<System::String> resetToLevel);
    int32_t GetSessionNumber() const { return _currentMktSession; }
    int32_t LastVisitedLevel() const { return m_LastVisitedLevel; }
    void set_LastVisitedLevel(int32_t value) { m_LastVisitedLevel = value; }
    bool WasLastLevelRevisit() const { return m_WasLastLevelRevisit; }
    void set_WasLastLevelRevisit(bool value) { m_WasLastLevelRevisit = value; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUSessionMng>& b);

private:
    void IncrementSession();
    void RestartSession();
    void OnApplicationPause(bool pause);

    int32_t m_LastVisitedLevel = 0;
    bool m_WasLastLevelRevisit = false;
};
