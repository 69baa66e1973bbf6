#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

void AudioBehaviour::RegisterClass() { RegisterObjectClass<AudioBehaviour>("AudioBehaviour", true); }

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Time/TimeManager.h"

// A step that took no time (the time manager then answers an inverse delta of
// 1) gives no velocity, and so no Doppler shift, however far an object moved.
float GetAudioStepInverseDelta()
{
    constexpr float kNoStep = 0.00001f; // the time manager's own threshold
    const auto* time = static_cast<const TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
    return time != nullptr && time->GetDeltaTime() > kNoStep ? time->GetInvDeltaTime() : 0.0f;
}
