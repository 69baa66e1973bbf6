#pragma once
// In-memory description of a serialized layout: one node per transferred
// field, in transfer order. Built by TypeTreeTransfer.
#include "Runtime/Core/Memory/StlAllocator.h"

#include <cstdint>
#include <list>
#include <string>

class TypeTree;
using TypeTreeString = std::basic_string<char, std::char_traits<char>, StlAllocator<char, kMemTypeTree>>;

class TypeTree
{
public:
    // A list keeps node addresses stable for m_Father.
    using Children = std::list<TypeTree, StlAllocator<TypeTree, kMemTypeTree>>;

    TypeTree() = default;
    // Deep copy of the description; the byte offset, direct pointer and the
    // node's own father keep their values, the children point at this node.
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);

    Children m_Children;
    TypeTree* m_Father = nullptr;
    TypeTreeString m_Type;
    TypeTreeString m_Name;
    std::int32_t m_ByteSize = -1;      // -1: variable size (arrays and every node holding one)
    std::int32_t m_Index = -1;         // pre-order number, -1 when not numbered
    std::int32_t m_IsArray = 0;
    std::int32_t m_Version = 1;
    std::uint32_t m_MetaFlag = 0;
    std::int32_t m_ByteOffset = -1;    // offset inside the described object, -1 outside it
    void* m_DirectPtr = nullptr;       // field address passed when the tree was built

    // Appends a default node whose father is this node.
    TypeTree& AddChild();
};
