/*
 * Holds two float arrays for passing samples to scripts and supplies a replacement when a
 * different length is needed.
 */
#include "Runtime/Audio/AudioScriptBufferManager.h"

#include "Runtime/Scripting/ScriptingArrays.h"

#include <algorithm>
#include <cstring>

AudioScriptBufferManager::AudioScriptBufferManager(ScriptingClassPtr floatClass, unsigned pcmLength,
                                                   unsigned dspLength)
    : m_FloatClass(floatClass), m_PCMRead(CreateScriptingArray(floatClass, sizeof(float), pcmLength)),
      m_DSPFilter(CreateScriptingArray(floatClass, sizeof(float), dspLength))
{
}

// The replacement is not stored here; the caller must keep it. From 1024 to 256 floats, the first
// 256 (1024 bytes) are copied; from 256 to 1024, all 256 are.
ScriptingArrayRef AudioScriptBufferManager::Get(const ScriptingArrayRef& held, unsigned length)
{
    const unsigned heldLength = GetScriptingArraySize(held.Get());
    if (held && heldLength == length)
        return held;
    ScriptingArrayRef fresh = CreateScriptingArray(m_FloatClass, sizeof(float), length);
    const unsigned shared = std::min(heldLength, length);
    // Skips the copy when allocation failed or either length is 0.
    if (fresh && shared != 0)
        std::memcpy(GetScriptingArrayElementPtr(fresh.Get(), 0, sizeof(float)),
                    GetScriptingArrayElementPtr(held.Get(), 0, sizeof(float)), shared * sizeof(float));
    return fresh;
}
