/*
 * Runs a script's audio method inside the mixer: a kit unit is made for the behaviour, and the kit
 * hands blocks of samples to ReadCallback. The unit carries the filter's address as user data,
 * which is how the static callback finds its object again. Creation is tried in the constructor
 * and again by GetOrCreateDSP while there is no unit, so a filter made before the sound system
 * exists can still get one later. Init and Cleanup both go by m_DSP, where null means no unit.
 */
#include "Runtime/Audio/AudioCustomFilter.h"

#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/FiniteSamples.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioScriptBufferManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/ScopedThreadAttach.h"
#include "Runtime/Scripting/ScriptingArrays.h"

#include <cstring>

namespace
{
void LogCustomFilterResult(int result)
{
    if (result != AudioKit::kOK)
        ErrorString(AudioKit::ErrorString(result));
}
} // namespace

AudioCustomFilter::AudioCustomFilter(MonoBehaviour* behaviour) : m_Behaviour(behaviour) { Init(); }

AudioCustomFilter::~AudioCustomFilter() { Cleanup(); }

void AudioCustomFilter::Init()
{
    if (m_DSP != nullptr)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSoundSystem() : nullptr;
    if (system == nullptr)
        return;
    manager->GetScriptBuffers(); // made here, before the mixer thread can ask for them
    AudioKit::DSPDescription description;
    description.read = &AudioCustomFilter::ReadCallback;
    description.userData = this;
    const int result = system->CreateDSP(&description, &m_DSP);
    LogCustomFilterResult(result);
    // A failed creation leaves the pointer null, so GetOrCreateDSP tries again and Cleanup has
    // nothing to release.
    if (result != AudioKit::kOK)
        m_DSP = nullptr;
    if (m_DSP != nullptr)
        m_DSP->SetBypass(true); // the behaviour clears it when enabled
}

AudioKit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

void AudioCustomFilter::Cleanup()
{
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true); // disconnects the unit and clears m_PlayingSource
    m_PlayingSource = nullptr;
    LogCustomFilterResult(m_DSP->Release());
    m_DSP = nullptr;
}

int AudioCustomFilter::ReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned length, int inChannels,
                                    int)
{
    void* userData = nullptr;
    state->instance->GetUserData(&userData);
    auto* filter = static_cast<AudioCustomFilter*>(userData);
    MonoBehaviour* behaviour = filter->m_Behaviour;
    // Returning here leaves the output block unwritten; no script code runs for a disabled
    // behaviour.
    if (behaviour == nullptr || !behaviour->GetEnabled())
        return AudioKit::kOK;
    AudioManager* manager = GetAudioManagerPtr();
    AudioScriptBufferManager* buffers = manager != nullptr ? manager->GetScriptBuffers() : nullptr;
    if (buffers == nullptr)
        return AudioKit::kOK;

    // The mixer thread must be attached to the scripting domain before it touches script arrays or
    // objects; the attachment lasts until the function returns.
    ScopedThreadAttach attach(GetScriptingDomain());
    // The count covers all input channels: a length of 1024 with 2 channels gives 2048 floats, or
    // 8192 bytes for the copy below.
    const unsigned count = length * unsigned(inChannels);
    ScriptingArrayRef array = buffers->GetDSPFilterArray(count);
    float* samples = static_cast<float*>(GetScriptingArrayElementPtr(array.Get(), 0, sizeof(float)));
    std::memcpy(samples, in, count * sizeof(float));

    ScriptingObjectPtr instance = behaviour->GetInstance();
    if (instance == nullptr)
        return AudioKit::kOK;
    ScriptingInvocation invocation(behaviour->GetCachedMethod(kOnAudioFilterReadMethod));
    invocation.object = instance;
    // The exception is taken through InvokeWithException and logged below with the behaviour's
    // instance ID, so the invocation must not log it as well.
    invocation.logException = false;
    invocation.arguments.AddArray(array.Get());
    invocation.arguments.AddInt(inChannels);
    ScriptingExceptionRef exception;
    invocation.InvokeWithException(&exception);
    if (exception)
    {
        LogScriptingException(exception.Get(), behaviour->GetInstanceID(), "");
        return AudioKit::kOK;
    }
    // The copy out clears non-finite samples as it goes; the unit skips its pass.
    AudioKit::CopyClearingNonFinite(out, samples, count);
    state->outputFinite = true;
    return AudioKit::kOK;
}
