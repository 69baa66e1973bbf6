// The avatar asset: no blob, the human-skeleton index repair, loading with
// the first block reserved at the stored size and the constant check, the
// users told before the blob goes, and an animator bound to an avatar.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Testing/BindingScripts.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Animation/Testing/MotionUser.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/SkeletonBuilder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace animation_testing;
using namespace dozivar;
using dozivar_testing::NewRecord;
using dozivar_testing::NewRecords;

namespace
{
// The caller owns the avatar and ends its life with DestroySingleObject, which each test here does
// itself.
Avatar* NewAvatar(const char* name)
{
    auto* avatar = static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    avatar->SetName(name);
    return avatar;
}

// A chain skeleton whose nodes carry the given IDs.
Skeleton* SkeletonWithIDs(const std::vector<std::uint32_t>& ids, memory::Allocator& alloc)
{
    // Each node's parent is the one before it, and the root has -1: three IDs give parents -1, 0,
    // 1.
    std::vector<std::int32_t> parents;
    for (std::size_t i = 0; i < ids.size(); ++i)
        parents.push_back(std::int32_t(i) - 1);
    Skeleton* skeleton = dozivar_testing::BuildSkeleton(parents, {}, {}, alloc);
    // The IDs are written after the build, so a test can choose them freely, even the same one
    // twice.
    for (std::size_t i = 0; i < ids.size(); ++i)
        skeleton->m_ID[i] = ids[i];
    return skeleton;
}

// An avatar constant in the avatar's own allocator, with identity poses;
// humanIDs empty gives a human whose skeleton has no nodes. The
// human-skeleton index is left empty.
AvatarConstant* BuildAvatar(Avatar& avatar, const std::vector<std::uint32_t>& avatarIDs,
                            const std::vector<std::uint32_t>& humanIDs)
{
    // The constant and all it points to come from the avatar's allocator, because SetAvatar is
    // handed a bare pointer and the blob has to live as long as the avatar holds it.
    memory::Allocator& alloc = avatar.GetAllocator();
    AvatarConstant* constant = NewRecord<AvatarConstant>(alloc);
    Skeleton* skeleton = SkeletonWithIDs(avatarIDs, alloc);
    constant->m_AvatarSkeleton = skeleton;
    constant->m_AvatarSkeletonPose = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    constant->m_DefaultPose = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    Human* human = NewRecord<Human>(alloc);
    // The human always gets a skeleton record, even one of zero nodes, so the pose below can be
    // made from it and the pointer is not null.
    Skeleton* humanSkeleton = humanIDs.empty() ? NewRecord<Skeleton>(alloc) : SkeletonWithIDs(humanIDs, alloc);
    human->m_Skeleton = humanSkeleton;
    human->m_SkeletonPose = Skeleton::CreateSkeletonPose(*humanSkeleton, alloc);
    constant->m_Human = human;
    return constant;
}

// Copies the index out for comparison. The asset is dereferenced without a check, so call this
// only on an avatar that has one; a count of zero gives an empty vector.
std::vector<std::int32_t> HumanIndex(const Avatar& avatar)
{
    const AvatarConstant& constant = *avatar.GetAsset();
    return std::vector<std::int32_t>(constant.m_HumanSkeletonIndexArray.Get(),
                                     constant.m_HumanSkeletonIndexArray.Get() + constant.m_HumanSkeletonIndexCount);
}

Bytes WriteAvatar(Avatar& avatar)
{
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(avatar, data);
    return Bytes(data.begin(), data.end());
}

void ReadAvatar(Avatar& avatar, const Bytes& bytes)
{
    DynamicArray<std::uint8_t> data;
    data.assign(bytes.begin(), bytes.end());
    ReadObjectFromVector(avatar, data);
}

// Puts a 32-bit value at the given offset of a stored object.
void Patch(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    // Lowest byte first, as the object is stored: 6000 is 0x1770 and becomes 70 17 00 00. The
    // caller must leave four bytes of room at the offset.
    for (int i = 0; i < 4; ++i)
        bytes[offset + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}
} // namespace

TEST(Avatar, IsRegisteredUnderTheNamedObject)
{
    EXPECT_EQ(Object::GetSuperClassID(90), 130);
    ASSERT_NE(Object::ClassIDToRTTI(90), nullptr);
    EXPECT_FALSE(Object::ClassIDToRTTI(90)->isAbstract);
}

TEST(Avatar, ItsTypeTreeHoldsNameSizeConstantAndNameTable)
{
    Avatar* avatar = NewAvatar("shape");
    TypeTree tree;
    GenerateTypeTree(*avatar, tree);
    std::vector<std::pair<std::string, std::string>> fields;
    // Only the direct children are gathered, in stored order, and the vectors are compared in
    // order, so a moved field fails just as a missing one does.
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(child.m_Name.c_str(), child.m_Type.c_str());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"m_Name", "string"}, {"m_AvatarSize", "unsigned int"}, {"m_Avatar", "AvatarConstant"}, {"m_TOS", "map"}};
    EXPECT_EQ(fields, expected);
    const TypeTree* constant = FindTypeTreeByPath(tree, "m_Avatar");
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_Version, 3);
    EXPECT_EQ(avatar->GetAsset(), nullptr) << "the type tree makes no blob";
    DestroySingleObject(avatar);
}

TEST(Avatar, WithoutABlobItHasNoAssetIsNotHumanAndItsCheckDoesNothing)
{
    Avatar* avatar = NewAvatar("empty");
    EXPECT_EQ(avatar->GetAsset(), nullptr);
    EXPECT_FALSE(avatar->IsHuman());
    avatar->CheckConsistency();
    EXPECT_EQ(avatar->GetAsset(), nullptr);
    // A null head shows that the check reserved no block either, not just that it made no asset.
    EXPECT_EQ(avatar->GetAllocator().GetHead(), nullptr);
    DestroySingleObject(avatar);
}

TEST(Avatar, TheRepairMapsEachHumanNodeToTheFirstAvatarNodeWithItsID)
{
    Avatar* avatar = NewAvatar("hero");
    // ID 20 twice in the avatar skeleton, ID 40 nowhere.
    avatar->SetAvatar(BuildAvatar(*avatar, {10, 20, 20, 30}, {20, 40, 10, 30}), 0, {});
    ASSERT_NE(avatar->GetAsset(), nullptr);
    EXPECT_TRUE(avatar->IsHuman());
    // BuildAvatar leaves the index count at 0, which differs from the four human nodes, so
    // SetAvatar rebuilds it. ID 20 is at nodes 1 and 2 and takes 1, ID 40 has no match and takes
    // -1, ID 10 takes 0 and ID 30 takes 3.
    EXPECT_EQ(HumanIndex(*avatar), (std::vector<std::int32_t>{1, -1, 0, 3}));
    DestroySingleObject(avatar);
}

TEST(Avatar, AnIndexOfTheRightCountIsKeptEvenWhenStale)
{
    Avatar* avatar = NewAvatar("stale");
    AvatarConstant* constant = BuildAvatar(*avatar, {10, 20}, {20, 10});
    std::int32_t* stale = NewRecords<std::int32_t>(avatar->GetAllocator(), 2);
    // A rebuilt index would read 1, 0. Both entries are set to -1 so that a repair which ran in
    // spite of the matching count of 2 would show.
    stale[0] = stale[1] = -1;
    constant->m_HumanSkeletonIndexCount = 2;
    constant->m_HumanSkeletonIndexArray = stale;
    avatar->SetAvatar(constant, 0, {});
    EXPECT_EQ(HumanIndex(*avatar), (std::vector<std::int32_t>{-1, -1}));
    DestroySingleObject(avatar);
}

TEST(Avatar, AHumanWithoutSkeletonNodesIsNotHumanAndKeepsItsIndex)
{
    Avatar* avatar = NewAvatar("hollow");
    AvatarConstant* constant = BuildAvatar(*avatar, {10, 20, 30}, {});
    // The index has three entries while the human skeleton has no nodes, so the counts differ, yet
    // the repair must leave it alone. The uneven values 2, 0, 0 make a rewrite visible.
    std::int32_t* index = NewRecords<std::int32_t>(avatar->GetAllocator(), 3);
    index[0] = 2;
    index[1] = index[2] = 0;
    constant->m_HumanSkeletonIndexCount = 3;
    constant->m_HumanSkeletonIndexArray = index;
    avatar->SetAvatar(constant, 0, {});
    EXPECT_FALSE(avatar->IsHuman());
    EXPECT_EQ(HumanIndex(*avatar), (std::vector<std::int32_t>{2, 0, 0}));
    DestroySingleObject(avatar);
}

TEST(Avatar, ReadingReservesTheStoredSizeRepairsTheIndexAndKeepsTheNames)
{
    Avatar* source = NewAvatar("hero");
    // SetAvatar keeps this same constant and does not copy it, so the pointer can still be used
    // further down to change what gets written.
    AvatarConstant* constant = BuildAvatar(*source, {10, 20, 30}, {30, 10});
    NameTable names;
    names.Insert(30, "Hips");
    names.Insert(10, "Root");
    source->SetAvatar(constant, 0, names);
    // Stored without its index, as an older file would be.
    constant->m_HumanSkeletonIndexCount = 0;
    // SetAvatar has already filled the index, so count and array are cleared together. The index
    // found after reading can then come only from the repair done while loading.
    constant->m_HumanSkeletonIndexArray = nullptr;

    // A stored size of 0 leaves the first block at the allocator's default size; any other value,
    // here 6000, becomes the block's capacity exactly.
    const struct
    {
        std::uint32_t storedSize;
        std::uint32_t firstBlock;
    } cases[] = {{0, memory::ChainedAllocator::kDefaultBlockSize}, {6000, 6000}};
    for (const auto& c : cases)
    {
        // Written afresh for each case, so one patch does not carry over to the next. The patched
        // offset of 8 holds only while the name is four characters long: 4 bytes of length, 4 of
        // text and no padding.
        Bytes bytes = WriteAvatar(*source);
        // m_AvatarSize follows the name: a 4-byte length and "hero".
        Patch(bytes, 8, c.storedSize);
        Avatar* read = NewAvatar("");
        // Captures the messages of this read alone, so a failed load prints its own reason.
        LogCapture log;
        ReadAvatar(*read, bytes);
        ASSERT_NE(read->GetAsset(), nullptr) << c.storedSize << log.Text();
        EXPECT_EQ(read->GetName(), std::string("hero"));
        EXPECT_EQ(read->GetAvatarSize(), c.storedSize);
        ASSERT_NE(read->GetAllocator().GetHead(), nullptr);
        EXPECT_EQ(read->GetAllocator().GetHead()->capacity, c.firstBlock) << c.storedSize;
        // Human IDs 30 and 10 are nodes 2 and 0 of the avatar skeleton {10, 20, 30}.
        EXPECT_EQ(HumanIndex(*read), (std::vector<std::int32_t>{2, 0}));
        EXPECT_EQ(read->GetNameTable().Find(30), "Hips");
        EXPECT_TRUE(read->IsHuman());
        DestroySingleObject(read);
    }
    DestroySingleObject(source);
}

TEST(Avatar, AConstantTheCheckRefusesIsDroppedNamingTheAvatar)
{
    Avatar* avatar = NewAvatar("broken");
    // Both skeletons have two nodes, so only 0 and 1 name a human node and the 7 set below is out
    // of range.
    AvatarConstant* constant = BuildAvatar(*avatar, {10, 20}, {20, 10});
    // The human names a node outside its skeleton.
    constant->m_Human->m_HumanBoneIndex[kHips] = 7;
    // The capture has to exist before SetAvatar, since the refusal is logged during that call.
    LogCapture log;
    avatar->SetAvatar(constant, 0, {});
    EXPECT_EQ(avatar->GetAsset(), nullptr);
    EXPECT_FALSE(avatar->IsHuman());
    // Exactly one message is expected, and it carries the avatar's name so that a user can find
    // the asset.
    EXPECT_EQ(log.CountContaining("Avatar 'broken' cannot be used"), 1u) << log.Text();
    DestroySingleObject(avatar);
}

TEST(Avatar, UsersAreToldOnWakeAndBeforeTheBlobIsFreed)
{
    auto* user =
        static_cast<MotionUser*>(Object::Produce(MotionUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Avatar* avatar = NewAvatar("hero");
    avatar->SetAvatar(BuildAvatar(*avatar, {10}, {10}), 0, {});
    UserListNode node(user);
    avatar->GetObjectUsers().AddUser(node);
    // One entry per message, true if the blob still existed at that moment. The length counts the
    // messages and the values prove the order.
    std::vector<bool> blobPresentWhenTold;
    // The handler is static and captures this test's locals by reference, so it must be replaced
    // before the test returns.
    MotionUser::onAvatarMessage = [&](MotionUser&) { blobPresentWhenTold.push_back(avatar->GetAsset() != nullptr); };

    avatar->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(blobPresentWhenTold, (std::vector<bool>{true}));
    // Read again, the avatar lets its users go before the old blob does.
    ReadAvatar(*avatar, WriteAvatar(*avatar));
    // The bytes are complete before the read begins, so the avatar can be read from its own data.
    // A false here would mean the users were told after the old blob had gone.
    EXPECT_EQ(blobPresentWhenTold, (std::vector<bool>{true, true}));
    ASSERT_NE(avatar->GetAsset(), nullptr);
    DestroySingleObject(avatar);
    EXPECT_EQ(blobPresentWhenTold, (std::vector<bool>{true, true, true}));
    // Destroying the avatar also unlinks the node, so the user can be destroyed afterwards without
    // touching a dead list.
    EXPECT_FALSE(node.IsConnected());
    // Drops the references to locals before the user goes, so no later message can reach them.
    MotionUser::onAvatarMessage = [](MotionUser&) {};
    DestroySingleObject(user);
}

namespace
{
// Adds nothing to BindingTest; it only gives these tests a suite name of their own.
class AvatarBindingTest : public BindingTest
{
};
} // namespace

TEST_F(AvatarBindingTest, TheAnimatorBindsItsAvatarsConstantAndLetsGoWhenTheAvatarGoes)
{
    Ruvov::GameObject* hero = MakeGameObject("hero");
    auto* animator = static_cast<Animator*>(AddEngineComponent(*hero, Animator::kClassID));
    Avatar* avatar = NewAvatar("hero");
    avatar->SetAvatar(BuildAvatar(*avatar, {10, 20}, {20, 10}), 0, {});
    animator->m_Avatar = PPtr<Avatar>(avatar);
    animator->BindRuntime();

    // Compares pointers: the animator uses the avatar's own constant and not a copy, which is why
    // it has to let go before the avatar frees it.
    ASSERT_EQ(animator->GetBoundAvatarConstant(), avatar->GetAsset());
    EXPECT_EQ(animator->GetAvatar(), avatar);
    EXPECT_TRUE(animator->IsHumanoid());
    // Binding registers the animator as a user of the avatar, and that entry is how it hears of
    // the destruction below.
    EXPECT_EQ(avatar->GetObjectUsers().GetSize(), 1u);

    DestroySingleObject(avatar);
    // Nothing is called on the animator between the destruction and this check, so the runtime
    // must have been cleared by the avatar's message to its users.
    EXPECT_EQ(animator->GetAvatarMemory(), nullptr) << "the runtime went with the avatar";
    // Rebinding without the avatar falls back to a default constant.
    const AvatarConstant* fallback = animator->GetBoundAvatarConstant();
    ASSERT_NE(fallback, nullptr);
    EXPECT_FALSE(IsHumanoid(*fallback));
}
