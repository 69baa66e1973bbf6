#include "Platform/AudioKit/DSP.h"

#include "Platform/AudioKit/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace AudioKit
{
namespace
{
// Samples whose exponent bits are all set (infinity, not-a-number) become 0;
// four at a time where the host has SSE2.
void ClearNonFinite(float* samples, std::size_t count)
{
    constexpr std::uint32_t kExponent = 0x7F800000u;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i exponent = _mm_set1_epi32(int(kExponent));
    for (; i + 4 <= count; i += 4)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
        const __m128i bad = _mm_cmpeq_epi32(_mm_and_si128(v, exponent), exponent);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + i), _mm_andnot_si128(bad, v));
    }
#endif
    for (; i < count; ++i)
    {
        std::uint32_t bits;
        std::memcpy(&bits, samples + i, 4);
        if ((bits & kExponent) == kExponent)
            samples[i] = 0.0f;
    }
}
} // namespace

DSP::DSP(System& system, int type, std::unique_ptr<DSPEffect> effect)
    : m_System(system), m_Type(type), m_Effect(std::move(effect))
{
    m_State.instance = this;
}

DSP::DSP(System& system, const DSPDescription& description)
    : m_System(system), m_Type(-1), m_Read(description.read)
{
    m_State.instance = this;
    m_UserData = description.userData;
}

DSP::~DSP() = default;

int DSP::Release()
{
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
    m_State.pluginData = m_UserData;
    m_Read(&m_State, samples, samples, unsigned(frames), channels, channels);
    // One unit's non-finite samples must not poison everything mixed after it.
    ClearNonFinite(samples, frames * std::size_t(channels));
}
} // namespace AudioKit
