/*
 * Builds the tree through a cursor, m_ActiveFather. BeginTransfer opens a node below it and moves
 * it down; EndTransfer folds the node's byte size and alignment mark into its father and moves it
 * back up, so calls must nest in pairs. The array and blob methods are built from those pairs. A
 * BeginTransfer with no node open reuses the caller's root.
 */
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& tree, TransferInstructionFlags flags, void* object, int objectSize)
    : TransferBase(flags), m_TypeTree(tree), m_ObjectPtr(static_cast<char*>(object)), m_ObjectSize(objectSize)
{
}

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeName, void* data, TransferMetaFlags metaFlags)
{
    TypeTree* node;
    if (m_ActiveFather)
    {
        node = &m_ActiveFather->AddChild();
        // Flags pass from father to child, except the any-child-aligns mark, which only travels
        // upward in EndTransfer.
        node->m_MetaFlag = (metaFlags | m_ActiveFather->m_MetaFlag) & ~TransferMetaFlags(kAnyChildAlignsMetaFlag);
    }
    else
    {
        node = &m_TypeTree;
        node->m_Children.clear();
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
        node->m_IsArray = 0;
        node->m_Version = 1;
        node->m_ByteOffset = -1;
    }
    node->m_Name = name;
    node->m_Type = typeName;
    // Starts at 0, not the default -1, because EndTransfer adds the children's sizes to it.
    node->m_ByteSize = 0;

    bool unindexed = (node->m_MetaFlag & kDebugPropertyMetaFlag) && (m_Flags & kTransferNoDebugPropertyIndices);
    node->m_Index = unindexed ? -1 : m_Index++;

    m_ActiveFather = node;

    if (m_ObjectPtr && data)
    {
        std::ptrdiff_t offset = static_cast<char*>(data) - m_ObjectPtr;
        // For a 16-byte object, a field at byte 12 gets offset 12; a local variable elsewhere in
        // memory keeps -1.
        if (offset >= 0 && offset < m_ObjectSize)
            node->m_ByteOffset = int(offset);
    }
    node->m_DirectPtr = data;
}

void TypeTreeTransfer::EndTransfer()
{
    TypeTree* child = m_ActiveFather;
    m_ActiveFather = child->m_Father;
    if (!m_ActiveFather)
        return;

    // Variable size is sticky: children of 4 and 8 bytes give 12, one of -1 turns that into -1,
    // and later children leave it there.
    if (child->m_ByteSize == -1 || m_ActiveFather->m_ByteSize == -1)
        m_ActiveFather->m_ByteSize = -1;
    else
        m_ActiveFather->m_ByteSize += child->m_ByteSize;
    if (child->m_MetaFlag & kAnyChildAlignsMetaFlag)
        m_ActiveFather->m_MetaFlag |= kAnyChildAlignsMetaFlag;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeName, std::int32_t&, TransferMetaFlags metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_ActiveFather->m_IsArray = 1;

    std::int32_t size = 0;
    BeginTransfer("size", "int", &size, kNoTransferMetaFlags);
    SetByteSize(sizeof(size));
    EndTransfer();
}

void TypeTreeTransfer::EndArrayTransfer()
{
    // Replaces the sum of the size and element nodes before EndTransfer passes it up.
    SetByteSize(-1);
    EndTransfer();
}

void TypeTreeTransfer::Align()
{
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    m_SimulatedByteOffset = (m_SimulatedByteOffset + 3) & ~3;
    if (m_ActiveFather && !m_ActiveFather->m_Children.empty())
    {
        // The mark belongs to the last child added, so Align comes after that child's EndTransfer.
        m_ActiveFather->m_Children.back().m_MetaFlag |= kAlignAfterMetaFlag;
        m_ActiveFather->m_MetaFlag |= kAnyChildAlignsMetaFlag;
    }
}

void TypeTreeTransfer::TransferPPtrInstanceID(std::int32_t&)
{
    // Persistent pointer fields carry meta flag 0x1.
    std::int32_t word = 0;
    Transfer(word, "m_FileID", 0x1);
    Transfer(word, "m_PathID", 0x1);
}

void TypeTreeTransfer::TransferTypeless(std::uint32_t& byteSize, const char* name, TransferMetaFlags metaFlags)
{
    std::int32_t size = std::int32_t(byteSize);
    BeginArrayTransfer(name, "TypelessData", size, metaFlags);
    std::uint8_t element = 0;
    Transfer(element, "data", metaFlags);
    m_RequireTypelessData = true;
    EndArrayTransfer();
    Align();
}

void TypeTreeTransfer::TransferTypelessData(std::uint32_t, void*)
{
    m_RequireTypelessData = false;
}
