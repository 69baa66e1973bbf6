/*
 * Loads, checks and frees the constant blob behind an avatar. A reading Transfer drops the old
 * constant, reads the blob size and builds a new constant in the avatar's allocator;
 * CheckLoadedConstant then repairs or drops it, and SetAvatar joins the path at that same check.
 * Object users are told before a blob is freed, because they keep pointers into it.
 */
#include "Runtime/Animation/Avatar.h"

#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Animation/MuscleClipTransfer.h"
#include "Runtime/Animation/dozivar/animation/AvatarValidation.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <cstring>
#include <new>
#include <string>

Avatar::Avatar(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_ObjectUsers(this, kMemDynamicArray)
{
}

Avatar::~Avatar()
{
    m_ObjectUsers.SendMessage(kOnDidModifyAvatar);
    // Emptied before ReleaseConstant runs, so the message it sends finds no users and they are
    // told only once.
    m_ObjectUsers.Clear();
    m_TOS.Clear();
    ReleaseConstant();
}

void Avatar::ReleaseConstant()
{
    // Users hold pointers into the blob: they let go before it goes.
    if (m_Avatar != nullptr)
        m_ObjectUsers.SendMessage(kOnDidModifyAvatar);
    // The constant lives inside the allocator, so Reset frees it and no destructor is called on
    // it.
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

bool Avatar::IsHuman() const { return m_Avatar != nullptr && dozivar::IsHumanoid(*m_Avatar); }

void Avatar::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_ObjectUsers.SendMessage(kOnDidModifyAvatar);
}

void Avatar::CheckConsistency()
{
    if (m_Avatar == nullptr || dozivar::RepairHumanSkeletonIndex(*m_Avatar, m_Allocator))
        return;
    ErrorString(Format("Avatar '%s' has no memory to map its human skeleton; its avatar is dropped", GetName()),
                GetInstanceID());
    ReleaseConstant();
}

void Avatar::SetAvatar(dozivar::AvatarConstant* constant, std::uint32_t size, const dozivar::NameTable& names)
{
    m_Avatar = constant;
    m_AvatarSize = size;
    m_TOS = names;
    CheckLoadedConstant(false);
}

void Avatar::CheckLoadedConstant(bool refused)
{
    // This text stands when the read itself was refused, since validation is then skipped;
    // otherwise ValidateAvatarConstant gets the string to fill in. A null constant that was not
    // refused counts as accepted.
    std::string fault = "its data is damaged or does not fit in memory";
    if (!refused && (m_Avatar == nullptr || dozivar::ValidateAvatarConstant(*m_Avatar, fault)))
    {
        // The loader runs no consistency pass, so the avatar repairs its
        // human-skeleton index as soon as it is read.
        CheckConsistency();
        return;
    }
    ErrorString(Format("Avatar '%s' cannot be used (%s); its avatar is dropped", GetName(), fault.c_str()),
                GetInstanceID());
    ReleaseConstant();
}

template<class TransferFunction> void Avatar::TransferConstant(TransferFunction& transfer)
{
    // A type tree describes only the layout, so a local constant is walked and the avatar's own
    // blob stays untouched.
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        dozivar::AvatarConstant shape;
        transfer.BeginTransfer("m_Avatar", "AvatarConstant", &shape, 0);
        shape.Transfer(transfer);
        transfer.EndTransfer();
    }
    else
    {
        // Null on each read, because Transfer has just released the old constant. A write without
        // a blob also builds a zeroed constant here, so the same fields go out.
        if (m_Avatar == nullptr)
        {
            m_Allocator.Reset();
            if (m_AvatarSize != 0)
                m_Allocator.AddBlock(m_AvatarSize);
            void* block = m_Allocator.Allocate(sizeof(dozivar::AvatarConstant), alignof(dozivar::AvatarConstant));
            if (block == nullptr)
                return RefuseClipRead(transfer);
            std::memset(block, 0, sizeof(dozivar::AvatarConstant));
            m_Avatar = new (block) dozivar::AvatarConstant();
        }
        m_Avatar->Transfer(transfer);
    }
}

template<class TransferFunction> void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        if constexpr (TransferFunction::IsReading())
            ReleaseConstant();
        // Read ahead of the constant, because TransferConstant sizes the allocator's first block
        // by it.
        transfer.Transfer(m_AvatarSize, "m_AvatarSize");
        ClipTransferContext context;
        context.allocator = &m_Allocator;
        // The context is a local, so the caller's user data is put back before this scope ends.
        void* const outerUserData = transfer.GetUserData();
        transfer.SetUserData(&context);
        TransferConstant(transfer);
        transfer.SetUserData(outerUserData);
        m_TOS.Transfer(transfer);
        if constexpr (TransferFunction::IsReading())
            CheckLoadedConstant(context.refused);
    }
}

void Avatar::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Avatar::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Avatar::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Avatar::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Avatar::RegisterClass() { RegisterObjectClass<Avatar>("Avatar", false); }
