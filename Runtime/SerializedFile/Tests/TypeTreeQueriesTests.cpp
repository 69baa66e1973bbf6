/*
 * Exercises layout comparison, path lookup and tree generation, partly on trees built by hand and
 * partly on trees made from live objects. SampleTree supplies a fresh tree for each comparison
 * case, with Leaf adding nodes and Child reaching them. Generated trees are checked against the
 * object's real memory and against a second generation. The objects come from NewTestObject, so
 * their classes have to be registered before the tests run.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/SerializedFile/Tests/TestClasses.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

namespace
{
// Also used for nodes that get children of their own. The returned reference stays valid while
// siblings are added, because the children live in a linked list.
TypeTree& Leaf(TypeTree& parent, const char* type, const char* name, int size)
{
    TypeTree& child = parent.AddChild();
    child.m_Type = type;
    child.m_Name = name;
    child.m_ByteSize = size;
    return child;
}

// Base { int a; vector b { Array { int size; int data } }; float c }
TypeTree SampleTree()
{
    TypeTree root;
    root.m_Type = "Base";
    root.m_Name = "Base";
    Leaf(root, "int", "a", 4);
    TypeTree& vector = Leaf(root, "vector", "b", -1);
    TypeTree& array = Leaf(vector, "Array", "Array", -1);
    array.m_IsArray = 1;
    Leaf(array, "int", "size", 4);
    Leaf(array, "int", "data", 4);
    Leaf(root, "float", "c", 4);
    return root;
}

// Walks the list from its front, counting from 0. The index is not checked, so it must be below
// the number of children.
TypeTree& Child(TypeTree& node, int index)
{
    auto it = node.m_Children.begin();
    std::advance(it, index);
    return *it;
}
} // namespace

TEST(TypeTreeIsEqual, ComparesOnlyTheLayout)
{
    struct Case
    {
        const char* what;
        void (*change)(TypeTree&);
        bool equal;
    };
    // Indices follow SampleTree: 0 is a, 1 is b, 2 is c. Child(Child(Child(t, 1), 0), 1) is
    // therefore the data node inside b's Array, and that row passes only if the comparison
    // descends through all levels.
    const Case cases[] = {
        {"unchanged", [](TypeTree&) {}, true},
        {"index", [](TypeTree& t) { Child(t, 0).m_Index = 9; }, true},
        {"is-array", [](TypeTree& t) { Child(Child(t, 1), 0).m_IsArray = 0; }, true},
        {"other meta flags", [](TypeTree& t) { Child(t, 2).m_MetaFlag |= 0x8000 | 0x40 | 0x1; }, true},
        {"byte offset and pointer", [](TypeTree& t) { Child(t, 0).m_ByteOffset = 12; Child(t, 0).m_DirectPtr = &t; }, true},
        {"version", [](TypeTree& t) { Child(t, 0).m_Version = 2; }, false},
        {"align-after bit", [](TypeTree& t) { Child(Child(Child(t, 1), 0), 1).m_MetaFlag |= kAlignAfterMetaFlag; }, false},
        {"byte size", [](TypeTree& t) { Child(t, 2).m_ByteSize = 8; }, false},
        {"name", [](TypeTree& t) { Child(t, 2).m_Name = "d"; }, false},
        {"name prefix", [](TypeTree& t) { Child(t, 2).m_Name = "cc"; }, false},
        {"type", [](TypeTree& t) { Child(t, 2).m_Type = "double"; }, false},
        {"extra child", [](TypeTree& t) { Leaf(t, "int", "e", 4); }, false},
        {"children reordered", [](TypeTree& t) { t.m_Children.splice(t.m_Children.begin(), t.m_Children, std::prev(t.m_Children.end())); }, false},
    };
    const TypeTree reference = SampleTree();
    for (const Case& c : cases)
    {
        TypeTree changed = SampleTree();
        c.change(changed);
        // Both argument orders are checked, so a difference noticed from one side only, such as an
        // extra child, would fail.
        EXPECT_EQ(IsEqual(reference, changed), c.equal) << c.what;
        EXPECT_EQ(IsEqual(changed, reference), c.equal) << c.what;
    }
}

TEST(FindTypeTreeByPath, FollowsDottedNames)
{
    Transform* transform = NewTestObject<Transform>();
    TypeTree tree;
    GenerateTypeTree(*transform, tree);

    const TypeTree* position = FindTypeTreeByPath(tree, "m_LocalPosition");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->m_Type, "Vector3f");
    const TypeTree* x = FindTypeTreeByPath(tree, "m_LocalPosition.x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->m_Name, "x");
    EXPECT_EQ(x->m_Father, position);
    EXPECT_EQ(x->m_ByteSize, 4);
    // The byte offset and the address lead to the live field.
    transform->SetLocalPosition(Vector3f(1.5f, -2.0f, 3.0f));
    // The tree was built before the position was set, so reading 1.5 shows that the node refers to
    // the object's memory and holds no copy. The assert ends the test before a negative offset
    // could enter the pointer arithmetic.
    ASSERT_GE(x->m_ByteOffset, 0);
    EXPECT_EQ(*reinterpret_cast<const float*>(reinterpret_cast<const char*>(transform) + x->m_ByteOffset), 1.5f);
    EXPECT_EQ(*static_cast<const float*>(x->m_DirectPtr), 1.5f);

    EXPECT_EQ(FindTypeTreeByPath(tree, "m_LocalPosition.y")->m_Name, "y");
    // An empty path does not mean the root: it asks for a child with an empty name, and a trailing
    // dot does the same one level down. Names must match whole and in case, and "x" fails because
    // only direct children of the root are tried first.
    EXPECT_EQ(FindTypeTreeByPath(tree, ""), nullptr);
    EXPECT_EQ(FindTypeTreeByPath(tree, "m_LocalPosition."), nullptr);
    EXPECT_EQ(FindTypeTreeByPath(tree, "m_localposition"), nullptr);
    EXPECT_EQ(FindTypeTreeByPath(tree, "m_LocalPos"), nullptr);
    EXPECT_EQ(FindTypeTreeByPath(tree, "m_LocalPosition.x.y"), nullptr);
    EXPECT_EQ(FindTypeTreeByPath(tree, "x"), nullptr);
}

TEST(FindTypeTreeByPath, EmptyNameChildIsFound)
{
    // An empty component is compared like any other name, so "a." splits into "a" and "" and
    // reaches the nameless child of a.
    TypeTree root;
    Leaf(root, "int", "", 4);
    TypeTree& named = Leaf(root, "Thing", "a", -1);
    Leaf(named, "int", "", 4);
    EXPECT_EQ(FindTypeTreeByPath(root, ""), &root.m_Children.front());
    EXPECT_EQ(FindTypeTreeByPath(root, "a."), &named.m_Children.front());
}

TEST(GenerateTypeTree, DescribesTheObjectAndReplacesOldNodes)
{
    TestMesh* mesh = NewTestObject<TestMesh>();
    // Starts from a filled tree, so a leftover a, b or c would show up in the list of names below.
    TypeTree tree = SampleTree();
    GenerateTypeTree(*mesh, tree);
    EXPECT_EQ(tree.m_Type, "Mesh");
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Father, nullptr);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(std::string(child.m_Name));
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_Number", "m_Scale", "m_Values", "m_Label", "m_Strong", "m_Weak",
                                               "m_Flag"}));
    const TypeTree* number = FindTypeTreeByPath(tree, "m_Number");
    EXPECT_EQ(number->m_ByteOffset, int(reinterpret_cast<char*>(&mesh->number) - reinterpret_cast<char*>(mesh)));
    EXPECT_EQ(number->m_DirectPtr, &mesh->number);
    EXPECT_EQ(FindTypeTreeByPath(tree, "m_Strong.m_PathID")->m_ByteSize, 4);
    // The bit comes from the Align call that follows m_Flag in TestMesh::Transfer.
    EXPECT_NE(FindTypeTreeByPath(tree, "m_Flag")->m_MetaFlag & kAlignAfterMetaFlag, 0u);

    TypeTree again;
    GenerateTypeTree(*mesh, again);
    EXPECT_TRUE(IsEqual(tree, again));
}
