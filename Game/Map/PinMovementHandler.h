#pragma once
// PinMovementHandler: the pin of the seasonal map. Spot k of LevelLocations
// stands for extra level 100 + k being the last one completed (spot 0: none).
// Where the pin stands lasts for the run: the first visit places it on the
// saved progress; a later visit after new completions walks it forward one
// spot every kStepSeconds, and reaching the last spot's level that way shows
// the win popup. The camera starts on the pin's height.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"

class PersistenceManager;

class PinMovementHandler : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kStepSeconds = 0.8f;
    static constexpr int32_t kRegularLevels = 100;

    Ref<DivivUvozev::Transform> PlayerMarker;
    System::ArrayOf<Ref<DivivUvozev::Transform>> LevelLocations =
        System::ArrayOf<Ref<DivivUvozev::Transform>>::New(0);
    bool debug = false;
    Ref<PersistenceManager> persistence;
    int32_t movementCounter = 0;

    static inline int32_t lastMaxLevel = 0;
    static inline bool firstRun = true;
    static inline int32_t pinPosition = 0;
    static void ResetStatics();

    // The spot of a progress: last completed extra level - 100, within the track.
    static int32_t SpotFor(int32_t lastCompletedExtraLevel, int32_t spotCount);

    void Start();
    void Update();
    void SetPin(int32_t location);
    void MovePin(int32_t steps);
    // The level shown on the last spot; 0 when it carries no level view.
    int32_t GetLastLevelNumber() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PinMovementHandler>& b);

private:
    int32_t SpotCount() const { return LevelLocations.IsNull() ? 0 : LevelLocations.Count(); }
    void MovePlayer();
    void OnStepDone(Ref<System::Object>) { MovePlayer(); }
};
