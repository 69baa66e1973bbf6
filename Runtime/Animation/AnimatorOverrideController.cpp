/*
 * Answers a controller's questions by passing them down to its base and swapping clips on the way
 * back; the constant and the ID strings come from the base unchanged. While a question is passed
 * down the controller is flagged, so a base chain that returns to it finds no base and ends. The
 * binding set is a cache: change messages drop it, and the next GetAnimationSetBindings builds it
 * again from the current clips. AwakeFromLoad has to run after the base reference is read, since
 * it rejects looping chains and joins the base's users.
 */
#include "Runtime/Animation/AnimatorOverrideController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"

namespace
{
// Marks a controller as being asked for the length of one question, so
// that a base chain looping back answers nothing instead of recursing.
class AskingOverride
{
public:
    // Expects the flag to be clear, because the destructor writes false rather than the earlier
    // value. Callers ensure this by getting Base() first: it is null while the flag is set, so
    // they return before making a second guard.
    explicit AskingOverride(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~AskingOverride() { m_Flag = false; }
    AskingOverride(const AskingOverride&) = delete;
    AskingOverride& operator=(const AskingOverride&) = delete;

private:
    bool& m_Flag;
};

constexpr int kLongestBaseChain = 64;
} // namespace

AnimatorOverrideController::AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_BaseLink(this)
{
}

AnimatorOverrideController::~AnimatorOverrideController()
{
    // The binding set goes back to m_Allocator, a member, so it is freed in the body, before the
    // members are destroyed.
    ClearAnimationSetBindings();
    m_BaseLink.Clear();
    m_Clips.clear();
}

RuntimeAnimatorController* AnimatorOverrideController::Base() const
{
    return m_Asking ? nullptr : static_cast<RuntimeAnimatorController*>(m_Controller);
}

const dozivar::ControllerConstant* AnimatorOverrideController::GetAsset()
{
    RuntimeAnimatorController* base = Base();
    if (base == nullptr)
        return nullptr;
    AskingOverride asking(m_Asking);
    return base->GetAsset();
}

EngineString AnimatorOverrideController::StringFromID(std::uint32_t id) const
{
    RuntimeAnimatorController* base = Base();
    if (base == nullptr)
        return EngineString();
    AskingOverride asking(m_Asking);
    return base->StringFromID(id);
}

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::ApplyOverrides(bool resolvedOnly) const
{
    RuntimeAnimatorController* base = Base();
    if (base == nullptr)
        return {};
    std::vector<PPtr<AnimationClip>> clips;
    {
        AskingOverride asking(m_Asking);
        clips = base->GetAnimationClips();
    }
    // Replacing in place keeps the length and order of the base's list, so clip indices in the
    // base's constant still hold: with clips X, Y, Z and a record from Y to W, the result is X, W,
    // Z.
    for (PPtr<AnimationClip>& clip : clips)
    {
        for (const AnimationClipOverride& record : m_Clips)
        {
            if (record.m_OriginalClip.GetInstanceID() != clip.GetInstanceID())
                continue;
            if (!resolvedOnly || static_cast<AnimationClip*>(record.m_OverrideClip) != nullptr)
                clip = record.m_OverrideClip;
            break;
        }
    }
    return clips;
}

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::GetAnimationClips() const { return ApplyOverrides(true); }

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::GetAnimationClipsToRegister() const
{
    return ApplyOverrides(false);
}

void AnimatorOverrideController::BuildAnimationSetBindings()
{
    ClearAnimationSetBindings();
    const dozivar::ControllerConstant* constant = GetAsset();
    if (constant == nullptr)
    {
        // Without a constant there is nothing to bind. The override records are discarded too, and
        // the set stays null, so the next request tries again.
        m_Clips.clear();
        m_Clips.shrink_to_fit();
        return;
    }
    RegisterAnimationClips();
    const std::vector<PPtr<AnimationClip>> clips = GetAnimationClips();
    m_BindingSet = CreateControllerBindingSet(constant, clips, m_Allocator);
}

ControllerBindingSet* AnimatorOverrideController::GetAnimationSetBindings()
{
    if (m_BindingSet == nullptr)
        BuildAnimationSetBindings();
    return m_BindingSet;
}

void AnimatorOverrideController::ClearAnimationSetBindings()
{
    DestroyControllerBindingSet(m_BindingSet, m_Allocator);
    m_BindingSet = nullptr;
}

// Follows the stored links rather than Base(), so the asking flag plays no part. For A based on B
// based on A, step 0 sees B and step 1 meets A, which gives true. A base of another class ends the
// chain.
bool AnimatorOverrideController::BaseChainLoops() const
{
    const RuntimeAnimatorController* link = m_Controller;
    for (int step = 0; link != nullptr && step < kLongestBaseChain; ++step)
    {
        if (link == this)
            return true;
        if (link->GetClassID() != kClassID)
            return false;
        link = static_cast<const AnimatorOverrideController*>(link)->m_Controller;
    }
    // A link still left after 64 steps counts as a loop. This catches a cycle that the controller
    // leads into without being part of it, such as A to B to C to B, where the test against this
    // does not succeed.
    return link != nullptr;
}

void AnimatorOverrideController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (BaseChainLoops())
    {
        ErrorString(Format("AnimatorOverrideController '%s' is refused: its base controllers lead back to itself",
                           GetName()),
                    GetInstanceID());
        m_Controller = PPtr<RuntimeAnimatorController>();
        m_BaseLink.Clear();
    }
    else if (RuntimeAnimatorController* base = m_Controller)
    {
        // Being a user of the base is what lets its change messages reach the handlers set in
        // InitializeClass.
        base->GetObjectUsers().AddUser(m_BaseLink);
    }
    NotifyObjectUsers(kOnDidModifyAnimatorController);
}

template<class TransferFunction> void AnimatorOverrideController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_Clips, "m_Clips");
}

void AnimatorOverrideController::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void AnimatorOverrideController::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void AnimatorOverrideController::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void AnimatorOverrideController::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void AnimatorOverrideController::RegisterClass()
{
    RegisterObjectClass<AnimatorOverrideController>("AnimatorOverrideController", false);
}

void AnimatorOverrideController::InitializeClass()
{
    const auto drop = [](Object* receiver, int, MessageData&) {
        static_cast<AnimatorOverrideController*>(receiver)->ClearAnimationSetBindings();
    };
    Ruvov::GameObject::RegisterMessageHandler(kClassID, kOnDidModifyAnimatorController, drop, kNoParameter);
    Ruvov::GameObject::RegisterMessageHandler(kClassID, kOnDidModifyMotion, drop, kNoParameter);
}
