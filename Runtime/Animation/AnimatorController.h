#pragma once
// A controller asset: the controller constant blob with its name table and
// the clips its states play, and the clip binding set built from them when
// it wakes. A constant that fails the load check is dropped with an error
// naming the controller; the controller then plays nothing.
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Animation/dozivar/memory/NameTable.h"

#include <cstdint>
#include <vector>

class AnimatorController : public RuntimeAnimatorController
{
public:
    using Super = RuntimeAnimatorController;
    static constexpr int kClassID = 91;

    AnimatorController(MemoryLabel label, ObjectCreationMode mode) : RuntimeAnimatorController(label, mode) {}
    // Tells the object users (the base tells them once more), then frees
    // the blob and the binding set.
    ~AnimatorController() override;
    int GetClassIDVirtual() const override { return kClassID; }

    const dozivar::ControllerConstant* GetAsset() override { return m_Controller; }
    ControllerBindingSet* GetAnimationSetBindings() override { return m_BindingSet; }
    std::vector<PPtr<AnimationClip>> GetAnimationClips() const override { return m_AnimationClips; }
    EngineString StringFromID(std::uint32_t id) const override { return m_TOS.Find(id); }
    std::vector<PPtr<AnimationClip>> GetAnimationClipsToRegister() const override { return GetAnimationClips(); }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Builders hand over a constant laid out in the controller's allocator,
    // with its names and clips; the constant is checked like a loaded one.
    void SetController(dozivar::ControllerConstant* constant, std::uint32_t size, const dozivar::NameTable& names,
                       std::vector<PPtr<AnimationClip>> clips);
    dozivar::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    std::uint32_t GetControllerSize() const { return m_ControllerSize; }
    const dozivar::NameTable& GetNameTable() const { return m_TOS; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static const char* GetTypeString() { return "AnimatorController"; }
    static void RegisterClass();
    static void InitializeClass();

private:
    template<class TransferFunction> void TransferConstant(TransferFunction& transfer);
    // Drops a constant the load check refuses, logging why.
    void CheckLoadedConstant(bool refused);
    void ReleaseConstant();

    std::vector<PPtr<AnimationClip>> m_AnimationClips;
    dozivar::memory::ChainedAllocator m_Allocator{4096};
    dozivar::ControllerConstant* m_Controller = nullptr;
    std::uint32_t m_ControllerSize = 0;
    ControllerBindingSet* m_BindingSet = nullptr;
    dozivar::NameTable m_TOS;
};
