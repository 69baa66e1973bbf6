/*
 * Runs one effect unit, backed either by a built-in DSPEffect or by a custom read callback; the
 * constructor used decides which. Parameter calls are passed to the effect, so a custom unit
 * reports none and refuses them. Process works in place on the mixer's block, and leaving the
 * block untouched is how a unit passes sound through. Release and Remove leave the unlinking to
 * the system.
 */
#include "Platform/AudioKit/DSP.h"

#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/FiniteSamples.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
DSP::DSP(System& system, int type, std::unique_ptr<DSPEffect> effect)
    : m_System(system), m_Type(type), m_Effect(std::move(effect))
{
    m_State.instance = this;
}

// With no effect set, m_Effect stays null, and that is what the other methods test to recognise a
// custom unit.
DSP::DSP(System& system, const DSPDescription& description)
    : m_System(system), m_Type(-1), m_Read(description.read)
{
    m_State.instance = this;
    m_UserData = description.userData;
}

// Defined here because m_Effect's deleter needs DSPEffect as a complete type, which it is not yet
// inside the class DSP.
DSP::~DSP() = default;

int DSP::Release()
{
    // Frees this unit, so nothing may use its members afterwards.
    m_System.ForgetDSP(this);
    return kOK;
}

int DSP::Remove()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    m_System.DisconnectDSP(this);
    return kOK;
}

int DSP::SetBypass(bool bypass)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    m_Bypass = bypass;
    return kOK;
}

int DSP::GetBypass(bool* bypass) const
{
    if (bypass == nullptr)
        return kErrInvalidParam;
    *bypass = m_Bypass;
    return kOK;
}

int DSP::SetActive(bool active)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    m_Active = active;
    return kOK;
}

int DSP::GetActive(bool* active) const
{
    if (active == nullptr)
        return kErrInvalidParam;
    *active = m_Active;
    return kOK;
}

int DSP::SetParameter(int index, float value)
{
    if (m_Effect == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    return m_Effect->Set(index, value) ? int(kOK) : int(kErrInvalidParam);
}

int DSP::GetParameter(int index, float* value) const
{
    // The effect's Get does not check its index, so the range is tested here. The negative test
    // comes first because the cast to std::size_t would turn -1 into a huge number.
    if (value == nullptr || m_Effect == nullptr || index < 0 || std::size_t(index) >= m_Effect->ParameterCount())
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    *value = m_Effect->Get(index);
    return kOK;
}

int DSP::GetNumParameters(int* count) const
{
    if (count == nullptr)
        return kErrInvalidParam;
    *count = m_Effect != nullptr ? int(m_Effect->ParameterCount()) : 0;
    return kOK;
}

int DSP::SetUserData(void* userData)
{
    m_UserData = userData;
    return kOK;
}

int DSP::GetUserData(void** userData) const
{
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOK;
}

int DSP::GetType(int* type) const
{
    if (type == nullptr)
        return kErrInvalidParam;
    *type = m_Type;
    return kOK;
}

void DSP::Process(float* samples, std::size_t frames, int channels)
{
    if (m_Bypass || !m_Active)
        return;
    if (m_Effect != nullptr)
    {
        m_Effect->Process(samples, frames, channels);
        return;
    }
    if (m_Read == nullptr)
        return;
    // Copied for each block, so a pointer set through SetUserData reaches the callback at its next
    // call.
    m_State.pluginData = m_UserData;
    // Reset before each call; a true left from an earlier block would skip the clearing of this
    // one.
    m_State.outputFinite = false;
    // Input and output are the same buffer, and the callback's result code is ignored. The
    // clearing below counts single samples: 256 frames of 2 channels are 512 values.
    m_Read(&m_State, samples, samples, unsigned(frames), channels, channels);
    // One unit's non-finite samples must not poison everything mixed after it.
    if (!m_State.outputFinite)
        ClearNonFinite(samples, frames * std::size_t(channels));
}
} // namespace AudioKit
