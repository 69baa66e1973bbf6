#pragma once
// Flags carried by every serialization visitor (transfer flags) and by every
// type-tree node (meta flags).
#include <cstdint>

using TransferInstructionFlags = std::uint32_t;
using TransferMetaFlags = std::uint32_t;

enum : TransferInstructionFlags
{
    kNoTransferInstructionFlags = 0,
    // Data goes to or comes from a serialized file: persistent pointers travel
    // as {file index, path ID} instead of instance IDs.
    kTransferSerializedFile = 0x1,
    // Debug properties get no type-tree index.
    kTransferNoDebugPropertyIndices = 0x20,
    // The object is being copied for cloning; classes skip the links the clone
    // rebuilds itself.
    kTransferForCloning = 0x4000,
    // The object is read on the loading thread.
    kTransferLoadingThread = 0x800000,
};

enum : TransferMetaFlags
{
    kNoTransferMetaFlags = 0,
    kHideInEditorMetaFlag = 0x1,
    kDebugPropertyMetaFlag = 0x1000,
    // The stream is padded to a multiple of 4 after this field.
    kAlignAfterMetaFlag = 0x4000,
    // Some field below this node aligns; never inherited by children.
    kAnyChildAlignsMetaFlag = 0x8000,
    // The value is a mask: editors show and diff it bit by bit.
    kBitMaskMetaFlag = 0x400000,
};
