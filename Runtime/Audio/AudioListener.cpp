/*
 * Reports the position, velocity and orientation of a game object to the audio manager and puts
 * that object's filter units into one of the manager's channel groups. AddToManager records a
 * starting position, joins the manager and applies the filters; after that either Update or
 * FixedUpdate, depending on the velocity mode, leads to DoUpdate. DoUpdate derives the velocity
 * from the last recorded position, so it relies on m_LastPosition being current. The filters are
 * applied again when a component is added to the object.
 */
#include "Runtime/Audio/AudioListener.h"

#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

namespace
{
AudioKit::Vector ToKitVector(const Vector3f& v) { return {v.x, v.y, v.z}; }

// Normalized, or zero when too short to have a direction.
Vector3f ListenerDirection(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

AudioListener::AudioListener(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode), m_Node(this) {}

AudioListener::~AudioListener() { m_Node.Unlink(); }

void AudioListener::RegisterClass() { RegisterObjectClass<AudioListener>("AudioListener", false); }

void AudioListener::InitializeClass()
{
    // A filter added while the listener exists must reach the channel group, so an added component
    // triggers a new pass over the filters.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData&) { static_cast<AudioListener*>(receiver)->ApplyFilters(); },
        Ruvov::Component::kClassID);
}

void AudioListener::VirtualTransfer(BinaryWriteTransfer& transfer) { Super::Transfer(transfer); }
void AudioListener::VirtualTransfer(BinaryReadTransfer& transfer) { Super::Transfer(transfer); }
void AudioListener::VirtualTransfer(PPtrRemapTransfer& transfer) { Super::Transfer(transfer); }
void AudioListener::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void AudioListener::AddToManager()
{
    // Without this the first DoUpdate would measure from an old position and report the jump as
    // speed.
    if (Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransform() : nullptr)
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioListener(*this);
    ApplyFilters();
}

void AudioListener::RemoveFromManager() { m_Node.Unlink(); }

void AudioListener::Update()
{
    // The automatic mode is replaced in the field itself, so whichever of Update and FixedUpdate
    // runs first settles the choice for both.
    if (m_VelocityUpdateMode == kVelocityUpdateAutomatic)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == kVelocityUpdateFrame)
        DoUpdate();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == kVelocityUpdateAutomatic)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == kVelocityUpdateFixed)
        DoUpdate();
}

void AudioListener::DoUpdate()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    AudioManager* manager = GetAudioManagerPtr();
    if (transform == nullptr || manager == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    // Movement since the last update times the inverse step: 0.5 units in a step of 0.02 seconds
    // is 0.5 * 50 = 25 units per second. m_LastPosition may only be replaced after this.
    m_LastVelocity = (position - m_LastPosition) * GetAudioStepInverseDelta();
    const Vector3f forward = ListenerDirection(RotateVectorByQuat(rotation, Vector3f(0, 0, 1)));
    const Vector3f up = ListenerDirection(RotateVectorByQuat(rotation, Vector3f(0, 1, 0)));
    manager->UpdateListener(ToKitVector(position), ToKitVector(m_LastVelocity), ToKitVector(up), ToKitVector(forward));
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::ChannelGroup* group = manager != nullptr ? manager->GetChannelGroup(AudioManager::kGroupFXIgnoreVolume) : nullptr;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (group == nullptr || gameObject == nullptr)
        return;
    std::vector<AudioKit::DSP*> dsps;
    CollectFilterDSPs(*gameObject, true, dsps);
    for (AudioKit::DSP* dsp : dsps)
    {
        // The unit is taken out first so that a repeated call moves it instead of adding it a
        // second time. A failure is logged and the loop goes on.
        if (const int result = dsp->Remove(); result != AudioKit::kOK)
            ErrorString(AudioKit::ErrorString(result));
        if (const int result = group->AddDSP(dsp, nullptr); result != AudioKit::kOK)
            ErrorString(AudioKit::ErrorString(result));
    }
}

// Releases the units of the built-in filters only; those of script behaviours are left alone. The
// filter components stay and can make new units when asked.
void AudioListener::Cleanup()
{
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (Ruvov::Component* component = gameObject->GetComponentAt(i); component != nullptr && component->Is<AudioFilter>())
                static_cast<AudioFilter*>(component)->ReleaseDSP();
}
