/*
 * Compares, searches and builds type trees. The first two walk existing nodes through m_Children,
 * while GenerateTypeTree runs the object's own VirtualTransfer with a transfer that records fields
 * as nodes.
 */
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

bool IsEqual(const TypeTree& a, const TypeTree& b)
{
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type || a.m_Version != b.m_Version)
        return false;
    if ((a.m_MetaFlag & kAlignAfterMetaFlag) != (b.m_MetaFlag & kAlignAfterMetaFlag))
        return false;
    // The loop below tests only the left iterator, so unequal counts must be ruled out first or
    // the right one could pass its end.
    if (a.m_Children.size() != b.m_Children.size())
        return false;
    for (auto left = a.m_Children.begin(), right = b.m_Children.begin(); left != a.m_Children.end(); ++left, ++right)
        if (!IsEqual(*left, *right))
            return false;
    return true;
}

TypeTree* FindTypeTreeByPath(TypeTree& root, std::string_view path)
{
    TypeTree* current = &root;
    while (true)
    {
        // For "a.b" dot is 1, so "a" is looked up and "b" remains. Without a dot the component is
        // the whole rest and the lookup ends there. Among children of the same name the first
        // wins.
        std::size_t dot = path.find('.');
        std::string_view component = path.substr(0, dot);
        TypeTree* next = nullptr;
        for (TypeTree& child : current->m_Children)
            if (std::string_view(child.m_Name) == component)
            {
                next = &child;
                break;
            }
        if (!next || dot == std::string_view::npos)
            return next;
        current = next;
        path.remove_prefix(dot + 1);
    }
}

const TypeTree* FindTypeTreeByPath(const TypeTree& root, std::string_view path)
{
    // The cast only lets both overloads share one search, which writes to no node.
    return FindTypeTreeByPath(const_cast<TypeTree&>(root), path);
}

void GenerateTypeTree(Object& object, TypeTree& tree, TransferInstructionFlags flags)
{
    tree = TypeTree();
    const Object::RTTI* rtti = Object::ClassIDToRTTI(object.GetClassID());
    TypeTreeTransfer transfer(tree, flags, &object, rtti ? rtti->size : 0);
    object.VirtualTransfer(transfer);
}
