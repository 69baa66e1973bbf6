#pragma once
// MateChunksManager: the copy-chunk state a classmate owns, a plain object
// made in the classmate's Start. Here only the members the classmate calls:
// one copying step, one recovery step, and the session flag.
#include <cstdint>

#include "Platform/ScriptRuntime/Object.h"
#include "ScriptAPI/Core/GameObject.h"

class AngerMeterFrontSc;
class Mate;

class MateChunksManager : public System::Object
{
public:
    float _currentChunk = 0;
    int32_t _chunks = 0;
    int32_t _greenChunks = 0;
    int32_t _fullMateCheatingBar = 10;
    float _copyDuration = 0;
    float _angerPace = 0;
    float _notAllowedCopyInterval = 0;
    bool _gettingAngry = true;
    Ref<DivivUvozev::GameObject> _go;
    Ref<AngerMeterFrontSc> _angerMeter;
    Ref<DivivUvozev::GameObject> _mateStopSign;
    bool _inCopySession = false;
    // Copying steps taken so far, for the session's bookkeeping.
    int32_t _copySteps = 0;

    static Ref<MateChunksManager> New(Ref<AngerMeterFrontSc> angerMeter, Ref<DivivUvozev::GameObject> go, int32_t chunks,
                                      int32_t greenChunks, int32_t fullMateCheatingBar, float copyDuration,
                                      float angerPace, float notAllowedCopyInterval, bool gettingAngry,
                                      Ref<DivivUvozev::GameObject> mateStopSign);

    // One copying step; true when it finished a chunk.
    bool Accumulate(bool& veryAngry, bool instantly, bool notGettingAngry);
    // One recovery step while nobody copies.
    void Decrease();
    bool IsInCopySession() const { return _inCopySession; }
    void OnTriggerEnter() {}
    void OnTriggerExit() { _inCopySession = false; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MateChunksManager>& b);
};
