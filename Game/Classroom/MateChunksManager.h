#pragma once
// MateChunksManager: the copy-chunk state a classmate owns, a plain object
// made in the classmate's Start. Each copying step advances the current
// chunk through the classmate's anger meter; a finished chunk scores,
// launches the flying copy and fills the progress bar. The chunk's colour
// follows how far the classmate's answers are used up, a red chunk angers
// the classmate, and a full round of chunks blocks it for a while. While
// nobody copies, the classmate recovers chunks and the block counts down.
#include <cstdint>

#include "Game/Classroom/AngerMeterFrontSc.h"
#include "Platform/ScriptRuntime/Object.h"
#include "ScriptAPI/Core/GameObject.h"

class CopyBarToBarSc;
class GameController;
class Mate;
class ProgressBarFrameSc;
class ScoreSc;
class StopSignRedSc;

class MateChunksManager : public System::Object
{
public:
    // Progress into a red chunk from which the classmate gets angry.
    static constexpr float kAngerProgress = 0.15f;
    // The answers progress-bar table type the chunks feed.
    static constexpr int32_t kTableType = 1;

    float _currentChunk = 0;
    int32_t _chunks = 0;
    int32_t _greenChunks = 0;
    int32_t _fullMateCheatingBar = 10;
    float _copyDuration = 0;
    float _angerPace = 0;
    float _notAllowedCopyInterval = 0;
    bool _gettingAngry = true;
    Ref<DivivUvozev::GameObject> _go;
    Ref<Mate> _mate;
    Ref<AngerMeterFrontSc> _angerMeter;
    Ref<DivivUvozev::GameObject> _mateStopSign;
    Ref<StopSignRedSc> _mateStopSignSc;
    Ref<ProgressBarFrameSc> _progBarFront;
    Ref<CopyBarToBarSc> _copyBarToBarSc;
    Ref<ScoreSc> _scoreSc;
    Ref<GameController> _gameController;
    bool _inCopySession = false;
    bool _finishedOneChunk = false;
    float _waitForCopyBeAllowed = 0;
    int32_t _copiedChunksCount = 0;
    int32_t _firstRedChunk = 0;
    bool _angryAnimDeactivated = false;
    // Copying steps taken so far (not refused by a block).
    int32_t _copySteps = 0;

    static Ref<MateChunksManager> New(Ref<AngerMeterFrontSc> angerMeter, Ref<DivivUvozev::GameObject> go, int32_t chunks,
                                      int32_t greenChunks, int32_t fullMateCheatingBar, float copyDuration,
                                      float angerPace, float notAllowedCopyInterval, bool gettingAngry,
                                      Ref<DivivUvozev::GameObject> mateStopSign);

    // One copying step; true when it finished a chunk. `veryAngry` tells
    // whether the classmate is very angry after it.
    bool Accumulate(bool& veryAngry, bool instantly, bool notGettingAngry);
    // One recovery step while nobody copies.
    void Decrease();
    bool IsInCopySession() const { return _inCopySession; }
    void OnTriggerEnter() {}
    void OnTriggerExit() { _inCopySession = false; }
    void CandyPowerupActivated();
    void ActivateMateAngryAnim();
    void DeactivateMateAngryAnim();
    bool get_AngryAnimDeactivated() const { return _angryAnimDeactivated; }
    void set_AngryAnimDeactivated(bool value) { _angryAnimDeactivated = value; }
    bool IsBlocked() const { return _waitForCopyBeAllowed > 0; }
    static Ref<ProgressBarFrameSc> GetProgressBarFrame(Ref<ProgressBarFrameSc> frame);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MateChunksManager>& b);

private:
    // The colour of the chunk at rounded count c.
    AngerMeterFrontSc::AngerState ChunkColour(int32_t c, bool angering) const;
    void CompleteChunk(float answers, bool notGettingAngry);
    void AngerInRedChunk(int32_t c, float progress, bool& veryAngry);
    bool BookFinishedChunk(int32_t c, int32_t answers, bool& veryAngry);
    void PlayWritingSound();
};
