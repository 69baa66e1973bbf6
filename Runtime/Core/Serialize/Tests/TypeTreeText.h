#pragma once
// Test helper: a type tree as text, one node a line, two spaces of indent
// per depth: "type name size [meta 0xN] [v N]" (meta and version only when
// not 0 and 1), so a test can pin a whole tree against a literal.
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

#include <cstdio>
#include <string>

inline void AppendTypeTreeText(const TypeTree& node, int depth, std::string& out)
{
    char line[64];
    out.append(std::size_t(depth) * 2, ' ');
    out += std::string(node.m_Type.c_str()) + " " + node.m_Name.c_str();
    std::snprintf(line, sizeof line, " %d", int(node.m_ByteSize));
    out += line;
    if (node.m_MetaFlag != 0)
    {
        std::snprintf(line, sizeof line, " meta 0x%x", unsigned(node.m_MetaFlag));
        out += line;
    }
    if (node.m_Version != 1)
    {
        std::snprintf(line, sizeof line, " v %d", int(node.m_Version));
        out += line;
    }
    out += "\n";
    for (const TypeTree& child : node.m_Children)
        AppendTypeTreeText(child, depth + 1, out);
}

inline std::string TypeTreeText(const TypeTree& tree)
{
    std::string out;
    AppendTypeTreeText(tree, 0, out);
    return out;
}

// The tree of one value transferred as the root "Base".
template<class T> std::string TypeTreeTextOf(T& value)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags, &value, int(sizeof(T)));
    transfer.Transfer(value, "Base");
    return TypeTreeText(tree);
}

// The tree of an object through its type-tree VirtualTransfer.
template<class T> std::string ObjectTypeTreeText(T& object)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags, &object, int(sizeof(T)));
    object.VirtualTransfer(transfer);
    return TypeTreeText(tree);
}
