#include "Game/Classroom/MateChunksManager.h"

#include "Game/Classroom/AngerMeterFrontSc.h"
#include "Platform/ScriptRuntime/Registration.h"

Ref<MateChunksManager> MateChunksManager::New(Ref<AngerMeterFrontSc> angerMeter, Ref<DivivUvozev::GameObject> go,
                                              int32_t chunks, int32_t greenChunks, int32_t fullMateCheatingBar,
                                              float copyDuration, float angerPace, float notAllowedCopyInterval,
                                              bool gettingAngry, Ref<DivivUvozev::GameObject> mateStopSign)
{
    Ref<MateChunksManager> manager = MakeRef<MateChunksManager>();
    manager->_chunks = chunks;
    manager->_greenChunks = greenChunks;
    manager->_fullMateCheatingBar = fullMateCheatingBar;
    manager->_copyDuration = copyDuration;
    manager->_angerPace = angerPace;
    manager->_go = std::move(go);
    manager->_angerMeter = std::move(angerMeter);
    manager->_currentChunk = static_cast<float>(chunks);
    manager->_notAllowedCopyInterval = notAllowedCopyInterval;
    manager->_gettingAngry = gettingAngry;
    manager->_mateStopSign = std::move(mateStopSign);
    return manager;
}

bool MateChunksManager::Accumulate(bool& veryAngry, bool, bool)
{
    veryAngry = false;
    _inCopySession = true;
    ++_copySteps;
    return false;
}

void MateChunksManager::Decrease()
{
    if (_currentChunk < static_cast<float>(_chunks))
        _currentChunk += _angerPace;
}

void MateChunksManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<MateChunksManager>& b)
{
    using C = MateChunksManager;
    b.Name("", "MateChunksManager")
        .Field("_currentChunk", &C::_currentChunk, ScriptRuntime::kFieldPrivate)
        .Field("_chunks", &C::_chunks, ScriptRuntime::kFieldPrivate)
        .Field("_go", &C::_go, ScriptRuntime::kFieldPrivate)
        .Field("_angerMeter", &C::_angerMeter, ScriptRuntime::kFieldPrivate)
        .Field("_mateStopSign", &C::_mateStopSign, ScriptRuntime::kFieldPrivate)
        .Field("_inCopySession", &C::_inCopySession, ScriptRuntime::kFieldPrivate)
        .Method<&C::Decrease>("Decrease")
        .Method<&C::IsInCopySession>("IsInCopySession")
        .Method<&C::OnTriggerEnter>("OnTriggerEnter")
        .Method<&C::OnTriggerExit>("OnTriggerExit");
}
