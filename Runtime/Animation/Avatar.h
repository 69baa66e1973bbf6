#pragma once
// An avatar asset: the avatar constant blob (the skeleton and, for a
// humanoid, its map to the human body model) in the avatar's own chained
// allocator, the blob's size and its name table. The animators that use it
// link into its object users and are told "OnDidModifyAvatar" when it is
// loaded again or destroyed. A constant that fails the load check is
// dropped with an error naming the avatar.
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Animation/dozivar/memory/NameTable.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Utilities/UserList.h"

#include <cstdint>

class Avatar : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 90;

    Avatar(MemoryLabel label, ObjectCreationMode mode);
    // Tells the object users before the blob is freed.
    ~Avatar() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // Null while the avatar has no blob.
    const dozivar::AvatarConstant* GetAsset() const { return m_Avatar; }
    // A blob whose human has a skeleton with nodes.
    bool IsHuman() const;
    UserList& GetObjectUsers() { return m_ObjectUsers; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Rebuilds the human-skeleton index when its count does not match the
    // human skeleton's node count.
    void CheckConsistency() override;

    // Builders hand over a constant laid out in the avatar's allocator with
    // its names; the constant is checked and repaired like a loaded one.
    void SetAvatar(dozivar::AvatarConstant* constant, std::uint32_t size, const dozivar::NameTable& names);
    // Tells the users, then frees the blob at once.
    void ReleaseConstant();
    dozivar::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    std::uint32_t GetAvatarSize() const { return m_AvatarSize; }
    const dozivar::NameTable& GetNameTable() const { return m_TOS; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static const char* GetTypeString() { return "Avatar"; }
    static void RegisterClass();

private:
    template<class TransferFunction> void TransferConstant(TransferFunction& transfer);
    // Drops a constant the load check refuses, logging why; repairs an
    // accepted one.
    void CheckLoadedConstant(bool refused);

    dozivar::memory::ChainedAllocator m_Allocator{dozivar::memory::ChainedAllocator::kDefaultBlockSize};
    dozivar::AvatarConstant* m_Avatar = nullptr;
    dozivar::NameTable m_TOS;
    std::uint32_t m_AvatarSize = 0;
    UserList m_ObjectUsers;
};
