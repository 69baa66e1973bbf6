/*
 * Keeps two link lists for a controller: one to the objects that use it, one to the clips it
 * depends on. Registering rebuilds the clip links from scratch, while destruction sends a last
 * message before both lists go.
 */
#include "Runtime/Animation/RuntimeAnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_ObjectUsers(this), m_Dependencies(this)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // Sent while the links still stand; once the list is cleared, the message would reach nobody.
    NotifyObjectUsers(kOnDidModifyAnimatorController);
    m_Dependencies.Clear();
    m_ObjectUsers.Clear();
}

void RuntimeAnimatorController::RegisterAnimationClips()
{
    const std::vector<PPtr<AnimationClip>> clips = GetAnimationClipsToRegister();
    m_Dependencies.Clear();
    m_Dependencies.Reserve(clips.size());
    // A pointer that resolves to no clip is skipped, so there may be fewer links than reserved.
    for (const PPtr<AnimationClip>& clip : clips)
        if (AnimationClip* resolved = clip)
            resolved->AddUser(m_Dependencies);
}

void RuntimeAnimatorController::RegisterClass()
{
    RegisterObjectClass<RuntimeAnimatorController>("RuntimeAnimatorController", true);
}
