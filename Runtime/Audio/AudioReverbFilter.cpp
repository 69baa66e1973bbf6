/*
 * Stores the settings of a reverb effect and pushes them to its DSP unit. Loading and saving go
 * through one Transfer template, CheckConsistency brings values into range, and Update first lets
 * the selected preset overwrite the fields, then sends them as numbered parameters. The fields are
 * therefore both the stored state and the staging area for presets.
 */
#include "Runtime/Audio/AudioReverbFilter.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Audio/ReverbPresetTable.h"
#include <algorithm>

AudioReverbFilter::AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode, 17) {}

void AudioReverbFilter::RegisterClass() { RegisterObjectClass<AudioReverbFilter>("AudioReverbFilter", false); }

void AudioReverbFilter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void AudioReverbFilter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// This class adds only numbers and no object references, so remapping needs just the base class's
// fields.
void AudioReverbFilter::VirtualTransfer(PPtrRemapTransfer& transfer) { Behaviour::Transfer(transfer); }
void AudioReverbFilter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// Writing, reading and the type tree share this one list, so the order and names here are the
// stored layout. A field added, moved or renamed changes that layout for all three.
template<class TransferFunction> void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_DryLevel, "m_DryLevel");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel");
    transfer.Transfer(m_ReverbLevel, "m_ReverbLevel");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Zarezuruz, "m_Zarezuruz");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}

// Out-of-range values move to the nearest bound: a decay time of 0 becomes 0.1 and one of 25
// becomes 20. Values that ApplyPreset copies later do not pass through here.
void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryLevel = std::clamp(m_DryLevel, -10000.0f, 0.0f);
    m_Room = std::clamp(m_Room, -10000.0f, 0.0f);
    m_RoomHF = std::clamp(m_RoomHF, -10000.0f, 0.0f);
    m_RoomRolloff = std::clamp(m_RoomRolloff, -10000.0f, 0.0f);
    m_DecayTime = std::clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_ReflectionsLevel = std::clamp(m_ReflectionsLevel, -10000.0f, 1000.0f);
    m_ReverbLevel = std::clamp(m_ReverbLevel, -10000.0f, 2000.0f);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_Zarezuruz = std::clamp(m_Zarezuruz, 0.0f, 100.0f);
    m_Density = std::clamp(m_Density, 0.0f, 100.0f);
    m_HFReference = std::clamp(m_HFReference, 20.0f, 20000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000.0f, 0.0f);
    m_LFReference = std::clamp(m_LFReference, 20.0f, 10000.0f);
}

// Sets the same values as the field initialisers in the header, so a changed default has to be
// changed in both places.
void AudioReverbFilter::Reset()
{
    Super::Reset();
    m_DryLevel = m_Room = m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Zarezuruz = m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    m_ReflectionsDelay = 0.0f;
    // With the user preset selected, the next Update leaves the values set above alone instead of
    // replacing them with a table row.
    m_ReverbPreset = kReverbPresetUser;
}

// The copy is one way and overwrites the stored fields. Going from a preset back to 27 therefore
// keeps that preset's values as the starting point, not the ones set before it.
void AudioReverbFilter::ApplyPreset()
{
    if (!IsReverbPreset(m_ReverbPreset))
        return;
    const AudioKit::ReverbProperties& row = GetReverbPreset(m_ReverbPreset);
    m_Room = float(row.room);
    m_RoomHF = float(row.roomHF);
    m_RoomLF = float(row.roomLF);
    m_DecayTime = row.decayTime;
    m_DecayHFRatio = row.decayHFRatio;
    m_ReflectionsLevel = float(row.reflections);
    m_ReverbLevel = float(row.reverb);
    m_ReverbDelay = row.reverbDelay;
    m_Zarezuruz = row.diffusion;
    m_Density = row.density;
    m_HFReference = row.hfReference;
    m_LFReference = row.lfReference;
}

void AudioReverbFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    // Must come before the array is built, or the unit would get the values from before the
    // preset. With preset 3, a room level of -500 set by hand is replaced here; with 27 it goes
    // out as parameter 1.
    ApplyPreset();
    // The position in this array is the kit's parameter index, so the order matters and differs
    // from the stored order: m_ReflectionsDelay is stored near the end but sent as parameter 6.
    const float values[] = {m_DryLevel,   m_Room,        m_RoomHF,           m_DecayTime,  m_DecayHFRatio,
                            m_ReflectionsLevel, m_ReflectionsDelay, m_ReverbLevel, m_ReverbDelay, m_Zarezuruz,
                            m_Density,    m_HFReference, m_RoomLF,           m_LFReference};
    // The bound must match the number of entries in the array above.
    for (int i = 0; i < 14; ++i)
        SetParameter(i, values[i]);
}
