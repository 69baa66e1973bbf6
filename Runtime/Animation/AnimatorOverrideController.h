#pragma once
// A controller that plays another controller (its base, possibly itself an
// override controller) with some of its clips replaced. Its clip binding
// set is built on first request and dropped whenever the base or a clip
// changes. A base chain that leads back to the controller is refused when
// it loads; the controller then has no base.
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Utilities/UserList.h"

#include <vector>

struct AnimationClipOverride
{
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
    static const char* GetTypeString() { return "AnimationClipOverride"; }
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
public:
    using Super = RuntimeAnimatorController;
    static constexpr int kClassID = 221;

    AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;
    int GetClassIDVirtual() const override { return kClassID; }

    const dozivar::ControllerConstant* GetAsset() override;
    ControllerBindingSet* GetAnimationSetBindings() override;
    // The base's clips, each replaced by the first record naming it whose
    // override resolves.
    std::vector<PPtr<AnimationClip>> GetAnimationClips() const override;
    EngineString StringFromID(std::uint32_t id) const override;
    // As GetAnimationClips, but a matching record's override as stored.
    std::vector<PPtr<AnimationClip>> GetAnimationClipsToRegister() const override;
    void BuildAnimationSetBindings();
    void ClearAnimationSetBindings();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void SetController(PPtr<RuntimeAnimatorController> controller) { m_Controller = controller; }
    PPtr<RuntimeAnimatorController> GetController() const { return m_Controller; }
    std::vector<AnimationClipOverride>& GetClips() { return m_Clips; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static const char* GetTypeString() { return "AnimatorOverrideController"; }
    static void RegisterClass();
    static void InitializeClass();

private:
    // The base, null when it does not resolve or while this controller is
    // already being asked (a chain that loops back).
    RuntimeAnimatorController* Base() const;
    std::vector<PPtr<AnimationClip>> ApplyOverrides(bool resolvedOnly) const;
    bool BaseChainLoops() const;

    PPtr<RuntimeAnimatorController> m_Controller;
    std::vector<AnimationClipOverride> m_Clips;
    ControllerBindingSet* m_BindingSet = nullptr;
    dozivar::memory::DozivarAllocator m_Allocator{kMemAnimation};
    UserListNode m_BaseLink;
    mutable bool m_Asking = false;
};
