#pragma once
// What an animator plays: a controller's constant, its clip binding set
// and clips, and its names. Animators and override controllers that use a
// controller link into its object users; its dependencies link with the
// users of every clip it plays, so that a changed clip reaches it.
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Utilities/UserList.h"

#include <cstdint>
#include <vector>

class AnimationClip;
struct MessageIdentifier;

class RuntimeAnimatorController : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 93;

    RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode);
    // Tells the object users, then unlinks both lists.
    ~RuntimeAnimatorController() override;
    int GetClassIDVirtual() const override { return kClassID; }

    virtual const dozivar::ControllerConstant* GetAsset() = 0;
    virtual ControllerBindingSet* GetAnimationSetBindings() = 0;
    virtual std::vector<PPtr<AnimationClip>> GetAnimationClips() const = 0;
    // The empty string for an unknown ID.
    virtual EngineString StringFromID(std::uint32_t id) const = 0;
    virtual std::vector<PPtr<AnimationClip>> GetAnimationClipsToRegister() const = 0;
    // Links the dependencies with every clip of GetAnimationClipsToRegister
    // that resolves, after unlinking the previous ones.
    void RegisterAnimationClips();

    void NotifyObjectUsers(const MessageIdentifier& message) { m_ObjectUsers.SendMessage(message); }
    UserList& GetObjectUsers() { return m_ObjectUsers; }
    UserList& GetDependencies() { return m_Dependencies; }

    static const char* GetTypeString() { return "RuntimeAnimatorController"; }
    static void RegisterClass();

private:
    UserList m_ObjectUsers;
    UserList m_Dependencies;
};
