/*
 * Places a reverb in the scene and keeps the kit's copy of it in step with the component. Enabling
 * the zone creates or reuses the kit reverb, sends its state and joins the audio manager's list;
 * after that, each Update sends only position and distances. The sound itself is sent by
 * UpdateReverb, from a record that is either a preset row or the zone's own fields. Every call to
 * the kit depends on m_ReverbHandle, where null means there is no reverb to talk to.
 */
#include "Runtime/Audio/AudioReverbZone.h"

#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/ReverbPresetTable.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

#include <algorithm>

namespace
{
// The flags of a record built from a zone's own fields.
constexpr unsigned kUserReverbFlags = 831;
} // namespace

AudioReverbZone::AudioReverbZone(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this)
{
    // The header's initial values are already in place, so this reads preset 1 and fills the
    // fields from its row.
    ApplyPresetToFields();
}

AudioReverbZone::~AudioReverbZone()
{
    // The zone owns the kit reverb, so it has to be released before the handle is lost with the
    // object.
    ReleaseReverb();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(*this);
    // Covers the case where there is no manager left to take the zone off its list.
    m_Node.Unlink();
}

void AudioReverbZone::RegisterClass() { RegisterObjectClass<AudioReverbZone>("AudioReverbZone", false); }

// The order and names are the stored layout, shared by writing, reading and the type tree.
template<class TransferFunction> void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Reflections, "m_Reflections");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Reverb, "m_Reverb");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Zarezuruz, "m_Zarezuruz");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
}

void AudioReverbZone::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void AudioReverbZone::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// The zone's own fields hold no object references, so only the base class has anything to remap.
void AudioReverbZone::VirtualTransfer(PPtrRemapTransfer& transfer) { Super::Transfer(transfer); }
void AudioReverbZone::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void AudioReverbZone::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Runs after loading so that a selected preset wins over whatever field values were stored,
    // and before UpdateReverb so that fields and kit agree.
    ApplyPresetToFields();
    UpdateReverb();
}

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    // Uses the minimum already corrected above, so the order of these two lines matters. A pair of
    // 20 and 15 becomes 20 and 20, and -5 and -8 become 0 and 0.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    m_Room = std::clamp(m_Room, -10000, 0);
    m_RoomHF = std::clamp(m_RoomHF, -10000, 0);
    m_DecayTime = std::clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_Reflections = std::clamp(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = std::clamp(m_ReflectionsDelay, 0.0f, 0.3f);
    m_Reverb = std::clamp(m_Reverb, -10000, 2000);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_HFReference = std::clamp(m_HFReference, 1000.0f, 20000.0f);
    m_RoomRolloffFactor = std::clamp(m_RoomRolloffFactor, 0.0f, 10.0f);
    m_Zarezuruz = std::clamp(m_Zarezuruz, 0.0f, 100.0f);
    m_Density = std::clamp(m_Density, 0.0f, 100.0f);
    m_LFReference = std::clamp(m_LFReference, 20.0f, 1000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000, 0);
}

void AudioReverbZone::Reset()
{
    Super::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    // Has to follow the preset assignment, since it reads m_ReverbPreset to choose the row.
    ApplyPresetToFields();
}

// Takes the preset as an argument and changes nothing, so a caller can ask for any row without
// selecting it. For values outside the table, the members the zone has no field for get the fixed
// values below.
AudioKit::ReverbProperties AudioReverbZone::GetReverbProperties(int preset) const
{
    if (IsReverbPreset(preset))
        return GetReverbPreset(preset);
    AudioKit::ReverbProperties record;
    record.instance = 0;
    record.environment = -1;
    record.environmentDiffusion = 1.0f;
    record.room = m_Room;
    record.roomHF = m_RoomHF;
    record.roomLF = m_RoomLF;
    record.decayTime = m_DecayTime;
    record.decayHFRatio = m_DecayHFRatio;
    record.decayLFRatio = 1.0f;
    record.reflections = m_Reflections;
    record.reflectionsDelay = m_ReflectionsDelay;
    record.reverb = m_Reverb;
    record.reverbDelay = m_ReverbDelay;
    record.modulationTime = 0.25f;
    record.modulationDepth = 0.0f;
    record.hfReference = m_HFReference;
    record.lfReference = m_LFReference;
    record.diffusion = m_Zarezuruz;
    record.density = m_Density;
    record.flags = kUserReverbFlags;
    return record;
}

// For a value outside the table the record is built from these same fields, so they come back
// unchanged; only the rolloff factor is altered.
void AudioReverbZone::ApplyPresetToFields()
{
    const AudioKit::ReverbProperties record = GetReverbProperties(m_ReverbPreset);
    m_Room = record.room;
    m_RoomHF = record.roomHF;
    m_RoomLF = record.roomLF;
    m_DecayTime = record.decayTime;
    m_DecayHFRatio = record.decayHFRatio;
    m_Reflections = record.reflections;
    m_ReflectionsDelay = record.reflectionsDelay;
    m_Reverb = record.reverb;
    m_ReverbDelay = record.reverbDelay;
    m_HFReference = record.hfReference;
    m_LFReference = record.lfReference;
    m_Zarezuruz = record.diffusion;
    m_Density = record.density;
    // The record has no rolloff value to copy, so this is set on every call, whichever preset is
    // selected.
    m_RoomRolloffFactor = 0.0f;
}

void AudioReverbZone::SendPosition()
{
    // The kit rejects a missing reverb; without one there is nothing to move.
    if (m_ReverbHandle == nullptr)
        return;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    // A zone without a game object or transform is placed at the world origin.
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const AudioKit::Vector position{p.x, p.y, p.z};
    // The distances go along with the position, so a change to either reaches the kit at the next
    // Update. A changed preset or sound field does not; it needs UpdateReverb.
    m_ReverbHandle->Set3DAttributes(&position, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::UpdateReverb()
{
    if (m_ReverbHandle == nullptr)
        return;
    SendPosition();
    const AudioKit::ReverbProperties record = GetReverbProperties(m_ReverbPreset);
    m_ReverbHandle->SetProperties(&record);
}

void AudioReverbZone::Update() { SendPosition(); }

void AudioReverbZone::ActivateReverb()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSoundSystem() : nullptr;
    if (m_ReverbHandle == nullptr)
    {
        // A missing manager or sound system is turned into an error code, so it is reported
        // through the same path as a failed creation.
        const int result = system != nullptr ? system->CreateReverb(&m_ReverbHandle) : int(AudioKit::kErrUninitialized);
        if (result != AudioKit::kOK)
        {
            ErrorString(AudioKit::ErrorString(result));
            // Clears whatever the failed call may have left in the handle, so the check below and
            // all later ones see that there is no reverb.
            m_ReverbHandle = nullptr;
        }
    }
    if (m_ReverbHandle == nullptr)
        return;
    m_ReverbHandle->SetActive(true);
    UpdateReverb();
    system->Update();
}

// Clearing the handle makes a second call harmless, which matters because the destructor calls
// this even if the reverb was released earlier. It also lets ActivateReverb create a new one.
void AudioReverbZone::ReleaseReverb()
{
    if (m_ReverbHandle != nullptr)
        m_ReverbHandle->Release();
    m_ReverbHandle = nullptr;
}

void AudioReverbZone::AddToManager()
{
    // The result is not checked: a zone whose reverb could not be created still joins the list,
    // where the manager can activate it again later.
    ActivateReverb();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioReverbZone(*this);
}

void AudioReverbZone::RemoveFromManager()
{
    // The reverb is only switched off, and the handle is kept. Enabling the zone again then skips
    // creation in ActivateReverb and just reactivates and refreshes the same reverb.
    if (m_ReverbHandle != nullptr)
        m_ReverbHandle->SetActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(*this);
}
