#pragma once
// What an animation clip's transfer hands down to its nested records
// through the visitor's user data: the allocator the muscle constant's
// records and arrays come from, and, when reading, whether a stored count
// was refused. A count is refused when its elements cannot fit in the bytes
// left, before anything is allocated; the clip then loads empty. Read curve
// keys go to the clip's key storage when it hands one down, and a float
// curve list read in place may leave its records to be built at first use
// when the clip hands down where to note them. Bindings read in place go
// into the clip's own chain, beside its constant, while its block has room.
#include "Runtime/Animation/CurveKeyStorage.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"

#include <cstddef>
#include <cstdint>

struct DeferredFloatCurves;

struct ClipTransferContext
{
    dozivar::memory::Allocator* allocator = nullptr;
    CurveKeyStorage* keys = nullptr;
    DeferredFloatCurves* deferredFloatCurves = nullptr;
    dozivar::memory::ChainedAllocator* clipChain = nullptr;
    bool refused = false;
};

inline ClipTransferContext* GetClipTransferContext(const TransferBase& transfer)
{
    return static_cast<ClipTransferContext*>(transfer.GetUserData());
}

// Marks the read as refused; later counts read as 0.
inline void RefuseClipRead(TransferBase& transfer)
{
    if (ClipTransferContext* context = GetClipTransferContext(transfer))
        context->refused = true;
}

// A stored element count, or 0 once it or an earlier one was refused.
inline std::size_t ReadClipCount(BinaryReadTransfer& transfer, std::size_t minimumElementSize)
{
    std::uint32_t stored = 0;
    transfer.TransferBasicData(stored);
    ClipTransferContext* context = GetClipTransferContext(transfer);
    if (context != nullptr && context->refused)
        return 0;
    const std::size_t left = transfer.GetCachedReader().GetBytesLeftInWindow();
    if (std::uint64_t(stored) * std::max<std::size_t>(minimumElementSize, 1) > left)
    {
        RefuseClipRead(transfer);
        return 0;
    }
    return stored;
}
