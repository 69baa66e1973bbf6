// Replays inputs through the avatar fuzz body: what the fuzzer saved, and
// the stick-figure human's avatar as written, with each word in turn set to
// hostile values and cut short at every length.
#include "Runtime/Animation/Fuzz/Avatar/AvatarFuzzBody.h"
#include "Runtime/Animation/MuscleClipTransfer.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/SerializedFile/MemoryCacheWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace animation_testing;
using namespace dozivar;

namespace
{
Bytes WriteRigAvatar(dozivar_testing::HumanRig& rig)
{
    rig.human->m_SkeletonPose = rig.local;
    AvatarConstant* avatar = CreateAvatarConstant(rig.skeleton, rig.local, rig.local, rig.human, nullptr, -1, xform(),
                                                  rig.blobs);
    DynamicArray<std::uint8_t> data;
    MemoryCacheWriter writer(data);
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags, BinaryWriteTransfer::kNoBuildTarget);
    transfer.GetCachedWriter().InitWrite(writer);
    ClipTransferContext context;
    context.allocator = &rig.blobs;
    transfer.SetUserData(&context);
    avatar->Transfer(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(data.begin(), data.end());
}
} // namespace

TEST(AvatarFuzzReplay, SavedAndDamagedAvatarsRunCleanly)
{
    LogCapture quiet;
    ReplaySavedFuzzInputs(AVATAR_FUZZ_CRASHES_DIR,
                          [](const std::uint8_t* data, std::size_t size) { FuzzAvatarInput(data, size); });

    // Without neck and left shoulder, so that their muscles are folded too.
    dozivar_testing::HumanRig rig({HumanBone::kNeck, HumanBone::kLeftShoulder});
    const Bytes seed = WriteRigAvatar(rig);
    EXPECT_TRUE(FuzzAvatarInput(seed.data(), seed.size()));
    for (std::size_t word = 0; word < seed.size() / 4; ++word)
        for (std::uint32_t value : {0u, 1u, 2u, 0x7F800000u, 0xFFFFFFFFu, 0x7FC00000u, 0x40000000u})
        {
            Bytes damaged = seed;
            std::memcpy(damaged.data() + 4 * word, &value, 4);
            FuzzAvatarInput(damaged.data(), damaged.size());
        }
    for (std::size_t length = 0; length < seed.size(); ++length)
        FuzzAvatarInput(seed.data(), length);
}
