// Serialized forms of game objects and transforms, pinned byte for byte.
#include <cstring>

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

using Ruvov::GameObject;
using Bytes = std::vector<unsigned char>;

namespace
{
// Runs the object's own transfer against a binary writer and flattens the resulting blocks into
// one contiguous vector, so tests can compare whole byte sequences.
Bytes Write(Object& object, TransferInstructionFlags flags = kNoTransferInstructionFlags)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(memory);
    object.VirtualTransfer(transfer);
    // Must precede GetFileLength and GetBlocks, since bytes may still sit in the cached writer
    // until it completes.
    transfer.GetCachedWriter().CompleteWriting();
    Bytes bytes(memory.GetFileLength());
    // Byte i lies in block i / kBlockSize at offset i % kBlockSize, so data spanning several
    // blocks comes out in order.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = memory.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

// Fills an existing object in place through the same VirtualTransfer that Write uses. It calls
// neither CheckConsistency nor AwakeFromLoad; a test that needs a fully loaded object does both
// itself.
void Read(Object& object, const Bytes& bytes)
{
    ByteSource source(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
}

// Appends the value lowest byte first: 5 becomes 05 00 00 00. The cast to unsigned makes the shift
// well defined for negative instance IDs too.
void Put(Bytes& out, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

// Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and is stored as 00
// 00 80 3F.
void PutFloat(Bytes& out, float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, 4);
    Put(out, bits);
}

class SerializationTest : public SceneTest
{
};

// Logs each ID it is asked about, in visiting order, and answers with a different one, so a link
// that was rewritten would no longer lead to the same object.
struct RemapPlusTen : GenerateIDFunctor
{
    std::vector<std::pair<int, TransferMetaFlags>> seen;
    int GenerateInstanceID(int oldID, TransferMetaFlags flags) override
    {
        seen.push_back({oldID, flags});
        return oldID + 10;
    }
};
} // namespace

TEST_F(SerializationTest, GameObjectWritesPairsLayerAlignedNameTagAndActive)
{
    GameObject* go = MakeGameObject("Hero!");
    go->SetLayer(3);
    go->SetTag(2);
    const int transformID = go->GetTransform()->GetInstanceID();

    Bytes expected;
    Put(expected, 1);                                            // one component pair
    Put(expected, Transform::kClassID);                          // first
    Put(expected, transformID);                                  // second: {instance ID, 0}
    Put(expected, 0);
    Put(expected, 3);                                            // m_Layer
    Put(expected, 5);                                            // m_Name length
    // Five characters plus three zero bytes bring the name to a multiple of four.
    expected.insert(expected.end(), {'H', 'e', 'r', 'o', '!', 0, 0, 0});
    // The tag takes two bytes, low byte first, unlike the four-byte layer.
    expected.insert(expected.end(), {2, 0});                     // m_Tag
    expected.push_back(1);                                       // m_IsActive, no padding
    EXPECT_EQ(expected, Write(*go));

    // A cloning write leaves out the component list: 4 bytes of count, 4 of class ID and 8 of link
    // make the 16 skipped here.
    Bytes cloned(expected.begin() + 16, expected.end());
    EXPECT_EQ(cloned, Write(*go, kTransferForCloning));
}

TEST_F(SerializationTest, GameObjectReadsBackAsUnresolvedLinks)
{
    GameObject* source = MakeGameObject("Source");
    source->SetLayer(7);
    Bytes bytes = Write(*source);

    GameObject* copy = Produce<GameObject>();
    Read(*copy, bytes);
    EXPECT_STREQ("Source", copy->GetName());
    EXPECT_EQ(7u, copy->GetLayer());
    EXPECT_TRUE(copy->IsSelfActive());
    ASSERT_EQ(1, copy->GetComponentCount());
    // Has to be checked before GetComponentAt, which looks the link up. The lookup then finds the
    // source's transform, because the stored instance ID still belongs to that live object.
    EXPECT_FALSE(copy->GetComponentContainerInternal()[0].component.IsResolved());
    EXPECT_EQ(source->GetTransform(), copy->GetComponentAt(0));
    // The pair names a transform that belongs to the source, so the copy drops it and does not act
    // as a second owner.
    copy->GetComponentContainerInternal().clear();
}

TEST_F(SerializationTest, TransformWritesTenFloatsThenChildrenAndFather)
{
    Transform* parent = MakeTransform("P");
    Transform* t = MakeTransform("T", parent);
    Transform* child = MakeTransform("C", t);
    t->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), Vector3f(4, 5, 6));

    Bytes expected;
    Put(expected, t->GetGameObjectInstanceID()); // m_GameObject
    Put(expected, 0);
    // Rotation x, y, z, w comes first, then position, then scale, although SetLocalTRS takes the
    // position first.
    for (float f : {0.f, 0.f, 0.f, 1.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f})
        PutFloat(expected, f);
    Put(expected, 1);
    Put(expected, child->GetInstanceID());
    Put(expected, 0);
    Put(expected, parent->GetInstanceID());
    Put(expected, 0);
    EXPECT_EQ(expected, Write(*t));

    // Cloning keeps only the ten floats: the range skips the 8-byte game object link and stops at
    // 8 + 40 = 48, before the children and father.
    Bytes cloned(expected.begin() + 8, expected.begin() + 48);
    EXPECT_EQ(cloned, Write(*t, kTransferForCloning));
}

TEST_F(SerializationTest, TransformReadRecalculatesTheScaleKind)
{
    Transform* source = MakeTransform("S");
    source->SetLocalScale(Vector3f(-2, -2, -2));
    Bytes bytes = Write(*source);
    Transform* copy = Produce<Transform>();
    Read(*copy, bytes);
    EXPECT_EQ(Vector3f(-2, -2, -2), copy->GetLocalScale());
    // The scale kind is not among the stored fields, so it must be derived from the scale while
    // reading. A uniform negative scale gives 6.
    EXPECT_EQ(6, copy->GetScaleKind());
    // Reading gave the copy the source's game object link; clearing it keeps the copy from acting
    // on an object it is not attached to.
    copy->SetGameObjectInternal(nullptr);
}

TEST_F(SerializationTest, RemapVisitsEveryLinkWithItsMetaFlags)
{
    Transform* parent = MakeTransform("P");
    Transform* t = MakeTransform("T", parent);
    Transform* child = MakeTransform("C", t);
    RemapPlusTen functor;
    PPtrRemapTransfer remap(kNoTransferInstructionFlags, false);
    remap.SetGenerateIDFunctor(&functor);
    t->VirtualTransfer(remap);
    // Links are visited in the order they are written: game object, children, father. The father's
    // flags lack the 0x40 bit that the other two carry.
    std::vector<std::pair<int, TransferMetaFlags>> expected{
        {t->GetGameObjectInstanceID(), 0x10041}, {child->GetInstanceID(), 0x10041}, {parent->GetInstanceID(), 0x10001}};
    EXPECT_EQ(expected, functor.seen);
    // The functor answered with other IDs, yet the parent is unchanged, so this remap only reports
    // links and does not write the answers back.
    EXPECT_EQ(parent, t->GetParent());
}

// The type tree comes from the same VirtualTransfer as the bytes, so a field that is renamed,
// retyped or moved shows up here as well as in the byte tests.
TEST_F(SerializationTest, TypeTreesNameTheFieldsInOrder)
{
    GameObject* go = MakeGameObject("G");
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    go->VirtualTransfer(transfer);
    EXPECT_EQ("Base", tree.m_Name);
    EXPECT_EQ("GameObject", tree.m_Type);
    EXPECT_EQ(4, tree.m_Version);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    EXPECT_EQ((std::vector<std::string>{"m_Component:vector", "m_Layer:unsigned int", "m_Name:string",
                                        "m_Tag:UInt16", "m_IsActive:bool"}),
              fields);
    EXPECT_EQ(0x10041u, tree.m_Children.front().m_MetaFlag);

    TypeTree transformTree;
    TypeTreeTransfer transformTransfer(transformTree, kNoTransferInstructionFlags);
    go->GetTransform()->VirtualTransfer(transformTransfer);
    std::vector<std::string> transformFields;
    for (const TypeTree& child : transformTree.m_Children)
        transformFields.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    EXPECT_EQ((std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_LocalRotation:Quaternionf",
                                        "m_LocalPosition:Vector3f", "m_LocalScale:Vector3f", "m_Children:vector",
                                        "m_Father:PPtr<Transform>"}),
              transformFields);
    // The second child is m_LocalRotation, as the list above pins; its 16 bytes are four floats.
    const TypeTree& rotation = *std::next(transformTree.m_Children.begin());
    EXPECT_EQ(0x200800u, rotation.m_MetaFlag);
    EXPECT_EQ(16, rotation.m_ByteSize);
}

// Stores a damaged hierarchy, destroys it and loads it back in the stages a load goes through, to
// show that the repair works on links between separately read objects.
TEST_F(SerializationTest, LoadedHierarchyIsRepairedLinkedAndFoundByPath)
{
    // Written from a live hierarchy whose data went bad: the child is listed
    // twice and its position is not a number.
    Transform* root = MakeTransform("Root");
    Transform* child = MakeTransform("Child", root);
    root->SetLocalPosition(Vector3f(1, 0, 0));
    // The raw values are not a number in x and a zero-length rotation. After loading, x must be 0
    // and the rotation identity, while the valid y of 2 survives.
    child->SetLocalValuesRaw(Vector3f(std::nanf(""), 2, 0), Quaternionf(0, 0, 0, 0), Vector3f(1, 1, 1));
    root->GetChildrenInternal().push_back(child);

    std::vector<Object*> objects{root->GetGameObjectPtr(), root, child->GetGameObjectPtr(), child};
    std::vector<std::pair<int, int>> identities; // class ID, instance ID
    std::vector<Bytes> stored;
    for (Object* object : objects)
    {
        identities.push_back({object->GetClassID(), object->GetInstanceID()});
        stored.push_back(Write(*object));
    }
    // Both directions of the link are cut by hand, so destroying the objects one after another
    // cannot follow a link to one already deleted.
    root->GetChildrenInternal().clear();
    child->SetParentInternal(nullptr);
    for (Object* object : objects)
        DestroySingleObject(object);

    // Load: produce under the stored IDs, read, repair, wake.
    std::vector<Object*> loaded;
    // Stored links hold instance IDs, so every object has to come back under its old ID for the
    // links to find it.
    for (size_t i = 0; i < identities.size(); ++i)
    {
        Object* object = Object::Produce(identities[i].first, identities[i].second, kMemBaseObject, kCreateObjectDefault);
        Read(*object, stored[i]);
        loaded.push_back(object);
    }
    ErrorCapture errors;
    // Each stage finishes for all objects before the next begins: the root's check looks at its
    // child, which must already be read, and waking should see repaired data only.
    for (Object* object : loaded)
        object->CheckConsistency();
    for (Object* object : loaded)
        object->AwakeFromLoad(kDidLoadFromDisk);

    auto* loadedRoot = static_cast<Transform*>(loaded[1]);
    auto* loadedChild = static_cast<Transform*>(loaded[3]);
    EXPECT_EQ(1, errors.Count("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links from parent"));
    ASSERT_EQ(1, loadedRoot->GetChildCount());
    EXPECT_EQ(loadedChild, loadedRoot->GetChild(0));
    EXPECT_EQ(loadedRoot, loadedChild->GetParent());
    EXPECT_EQ(Vector3f(0, 2, 0), loadedChild->GetLocalPosition());
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), loadedChild->GetLocalRotation());
    EXPECT_EQ(loadedChild, FindActiveTransformByPath("/Root/Child"));
    // The root sits at (1, 0, 0) and the repaired child at (0, 2, 0) locally, which adds up to (1,
    // 2, 0). A leftover bad x would spoil this sum.
    Vector3f world = loadedChild->GetPosition();
    EXPECT_EQ(Vector3f(1, 2, 0), world);
}
