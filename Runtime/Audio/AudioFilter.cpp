/*
 * Manages the life of a filter's effect unit and gathers the units of one game object for a chain.
 * A unit is made on first demand, by AddToManager or through GetOrCreateDSP, and stays until
 * ReleaseDSP or the destructor. Derived classes choose the unit kind in the constructor and
 * override Update to push their fields through SetParameter.
 */
#include "Runtime/Audio/AudioFilter.h"

#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"

AudioFilter::AudioFilter(MemoryLabel label, ObjectCreationMode mode, int dspType) : Behaviour(label, mode), m_DSPType(dspType)
{
}

AudioFilter::~AudioFilter() { ReleaseDSP(); }

void AudioFilter::RegisterClass() { RegisterObjectClass<AudioFilter>("AudioFilter", true); }

void AudioFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Update();
}

void AudioFilter::CreateDSP()
{
    if (m_DSP != nullptr || m_DSPType == kNoDSP)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSoundSystem() : nullptr;
    if (system == nullptr || system->CreateDSPByType(m_DSPType, &m_DSP) != AudioKit::kOK)
    {
        m_DSP = nullptr;
        return;
    }
    // A unit requested for a disabled filter can sit in a chain without effect until AddToManager
    // clears the bypass.
    m_DSP->SetBypass(!GetEnabled());
}

AudioKit::DSP* AudioFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        CreateDSP();
    return m_DSP;
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP != nullptr)
        m_DSP->Release();
    m_DSP = nullptr;
}

void AudioFilter::AddToManager()
{
    if (m_DSP == nullptr)
        CreateDSP();
    // Parameters go in before the bypass is cleared, so the unit does not start processing with
    // values other than the fields'.
    Update();
    if (m_DSP != nullptr)
        m_DSP->SetBypass(false);
}

void AudioFilter::RemoveFromManager()
{
    if (m_DSP != nullptr)
        m_DSP->SetBypass(true);
}

void AudioFilter::SetParameter(int index, float value)
{
    if (m_DSP != nullptr)
        m_DSP->SetParameter(index, value);
}

bool CollectFilterDSPs(Ruvov::GameObject& gameObject, bool create, std::vector<AudioKit::DSP*>& dsps)
{
    dsps.clear();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Ruvov::Component* component = gameObject.GetComponentAt(i);
        AudioKit::DSP* dsp = nullptr;
        if (component == nullptr)
            continue;
        if (component->Is<AudioFilter>())
            dsp = static_cast<AudioFilter*>(component)->GetOrCreateDSP();
        else if (component->Is<MonoBehaviour>())
        {
            auto* behaviour = static_cast<MonoBehaviour*>(component);
            dsp = static_cast<AudioKit::DSP*>(create ? behaviour->GetOrCreateAudioFilterDSP()
                                                     : behaviour->GetAudioFilterDSP());
        }
        // A component whose unit could not be made is left out, so there may be fewer units than
        // filters.
        if (dsp != nullptr)
            dsps.push_back(dsp);
    }
    return !dsps.empty();
}
