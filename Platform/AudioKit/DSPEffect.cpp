/*
 * Holds the parameter values shared by the built-in effects and picks the effect class for a type
 * number.
 */
#include "Platform/AudioKit/DSPEffects.h"
#include "Platform/AudioKit/ReverbEffect.h"

namespace AudioKit
{
// Values and ranges share one index. Changed is not called for the initial values.
DSPEffect::DSPEffect(std::vector<Parameter> parameters) : m_Parameters(std::move(parameters))
{
    for (const Parameter& parameter : m_Parameters)
        m_Values.push_back(parameter.initial);
}

bool DSPEffect::Set(int index, float value)
{
    if (index < 0 || std::size_t(index) >= m_Parameters.size())
        return false;
    const Parameter& range = m_Parameters[std::size_t(index)];
    // NaN fails both range comparisons, so only the finite test stops it. The limits themselves
    // are accepted.
    if (!std::isfinite(value) || value < range.minimum || value > range.maximum)
        return false;
    m_Values[std::size_t(index)] = value;
    // Called after the store, so an override reads the new value.
    Changed();
    return true;
}

std::unique_ptr<DSPEffect> CreateDSPEffect(int type)
{
    switch (type)
    {
    case kDSPLowPass: return CreateResonantFilterEffect(false);
    case kDSPHighPass: return CreateResonantFilterEffect(true);
    case kDSPEcho: return CreateEchoEffect();
    case kDSPDistortion: return CreateDistortionEffect();
    case kDSPChorus: return CreateChorusEffect();
    case kDSPReverb: return std::make_unique<ReverbEffect>();
    default: return nullptr;
    }
}
} // namespace AudioKit
