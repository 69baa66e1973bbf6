#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

void AudioBehaviour::RegisterClass() { RegisterObjectClass<AudioBehaviour>("AudioBehaviour", true); }

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Time/TimeManager.h"

float GetAudioStepInverseDelta()
{
    const auto* time = static_cast<const TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
    return time != nullptr ? time->GetInvDeltaTime() : 0.0f;
}
