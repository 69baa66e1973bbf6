/*
 * Copies and extends type trees while keeping each child's parent pointer on the node that holds
 * it. Assignment recurses through the children and leaves m_ByteOffset, m_DirectPtr and the node's
 * own m_Father untouched.
 */
#include "Runtime/Core/Serialize/TypeTree.h"

TypeTree::TypeTree(const TypeTree& other)
{
    *this = other;
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this == &other)
        return *this;

    // Assign existing children in order, drop the surplus, append the missing.
    auto mine = m_Children.begin();
    auto theirs = other.m_Children.begin();
    for (; mine != m_Children.end() && theirs != other.m_Children.end(); ++mine, ++theirs)
        *mine = *theirs;
    m_Children.erase(mine, m_Children.end());
    for (; theirs != other.m_Children.end(); ++theirs)
        m_Children.emplace_back(*theirs);
    // Copying a child does not carry its m_Father over, so overwritten and appended children alike
    // are pointed at this node here.
    for (TypeTree& child : m_Children)
        child.m_Father = this;

    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    return *this;
}

TypeTree& TypeTree::AddChild()
{
    TypeTree& child = m_Children.emplace_back();
    child.m_Father = this;
    return child;
}
