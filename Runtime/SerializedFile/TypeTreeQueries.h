#pragma once
// Operations on type trees built from live objects: layout comparison,
// lookup of a field by dotted path, and building an object's tree.
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTree.h"

#include <string_view>

class Object;

// Same byte sizes, names, types, versions, alignment-after bits and children
// in the same order. Index, array flag, other meta flags, byte offset and
// direct pointer are not compared.
bool IsEqual(const TypeTree& a, const TypeTree& b);

// The node reached by following child names separated by "." from root (so
// "m_LocalPosition.x"); null when a component names no child.
const TypeTree* FindTypeTreeByPath(const TypeTree& root, std::string_view path);
TypeTree* FindTypeTreeByPath(TypeTree& root, std::string_view path);

// Replaces `tree` with the description of the object's serialized fields;
// fields inside the object get their byte offset and address.
void GenerateTypeTree(Object& object, TypeTree& tree, TransferInstructionFlags flags = kNoTransferInstructionFlags);
