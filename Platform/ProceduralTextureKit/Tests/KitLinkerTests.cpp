// The linker: versions, UID collisions between pushed packages and their
// callback, constants leaving the linked inputs, selection, and injected
// failures of named calls and of allocations.
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/FailureInjection.h"
#include "Platform/ProceduralTextureKit/Testing/InjectedFailures.h"
#include "Platform/ProceduralTextureKit/Linker.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace ptk = ProceduralTextureKit;
using namespace KitTesting;

namespace
{
// Collisions in the order they were reported, as (kind, old UID, new UID). The callback is a plain
// function, so it records into a global, which the Linker constructor empties for each test.
std::vector<std::tuple<unsigned, std::uint32_t, std::uint32_t>> gCollisions;
void RecordCollision(void*, unsigned kind, std::uint32_t previous, std::uint32_t fresh)
{
    gCollisions.emplace_back(kind, previous, fresh);
}

// Owns a linker context and one handle for the length of a test. The constructor uses EXPECT
// because the ASSERT macros return from the function, which a constructor does not allow.
struct Linker
{
    Linker()
    {
        EXPECT_EQ(ptk::LinkerContextInit(&context, ptk::kLinkerApiVersion, ptk::kLinkerVariant), ptk::kOK);
        EXPECT_EQ(ptk::LinkerContextSetCallback(context, ptk::kLinkerCallbackUIDCollision, &RecordCollision), ptk::kOK);
        EXPECT_EQ(ptk::LinkerHandleInit(&handle, context), ptk::kOK);
        gCollisions.clear();
    }
    ~Linker()
    {
        // The handle goes before the context it was made from. Disarming here means that a test
        // stopped early by an ASSERT does not leave a failure armed for the next one.
        ptk::LinkerHandleRelease(handle);
        ptk::LinkerContextRelease(context);
        KitTesting::DisarmInjectedFailures();
    }
    int Push(const std::vector<std::uint8_t>& bytes)
    {
        return ptk::LinkerHandlePushAssembly(handle, bytes.data(), bytes.size());
    }
    // Parses the linked bytes back into a graph, so tests inspect the output itself and not the
    // linker's internal state.
    ptk::Graph Link()
    {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        ptk::Graph graph;
        EXPECT_EQ(ptk::LinkerHandleLink(handle, &data, &size), ptk::kOK);
        EXPECT_EQ(ptk::ReadGraph(data, size, ptk::GraphForm::kLinked, graph), ptk::kOK);
        return graph;
    }
    ptk::LinkerContext* context = nullptr;
    ptk::LinkerHandle* handle = nullptr;
};
} // namespace

TEST(KitLinker, ContextsRefuseOtherVersions)
{
    ptk::LinkerContext* linker = nullptr;
    EXPECT_EQ(ptk::LinkerContextInit(&linker, 0x10002, ptk::kLinkerVariant), ptk::kErrBadVersion);
    EXPECT_EQ(ptk::LinkerContextInit(&linker, ptk::kLinkerApiVersion, 18), ptk::kErrBadVersion);
    // Both refused calls must leave the caller's pointer null.
    EXPECT_EQ(linker, nullptr);
    ptk::Context* context = nullptr;
    EXPECT_EQ(ptk::ContextInit(&context, nullptr, 0x10001, 0), ptk::kErrBadVersion);
    // The address of the local variable serves only as a recognisable device pointer that the
    // context has to hand back unchanged.
    ASSERT_EQ(ptk::ContextInit(&context, &linker, ptk::kContextApiVersion, 0), ptk::kOK);
    EXPECT_EQ(ptk::ContextGetDevice(context), &linker);
    // A callback of another kind's signature is refused.
    EXPECT_EQ(ptk::ContextSetCallback(context, ptk::kCallbackFree, ptk::MemoryBudgetCallback(nullptr)), ptk::kErrInvalidParam);
    EXPECT_EQ(ptk::ContextRelease(context), ptk::kOK);
}

TEST(KitLinker, PushingOnePackageTwiceRenamesEveryUidAndReportsIt)
{
    Linker linker;
    const std::vector<std::uint8_t> package = StandardPackage().Bytes();
    ASSERT_EQ(linker.Push(package), ptk::kOK);
    EXPECT_TRUE(gCollisions.empty());
    ASSERT_EQ(linker.Push(package), ptk::kOK);
    // Four inputs (kind 1) then five outputs (kind 0), each to the next free UID after 14.
    ASSERT_EQ(gCollisions.size(), 9u);
    // The highest UID in use is 14, so the second copy's inputs 1 to 4 become 15 to 18 and its
    // outputs 10 to 14 become 19 to 23. Entries 0 to 3 are therefore inputs and entries 4 to 8
    // outputs.
    EXPECT_EQ(gCollisions[0], std::make_tuple(1u, 1u, 15u));
    EXPECT_EQ(gCollisions[3], std::make_tuple(1u, 4u, 18u));
    EXPECT_EQ(gCollisions[4], std::make_tuple(0u, 10u, 19u));
    EXPECT_EQ(gCollisions[8], std::make_tuple(0u, 14u, 23u));
    const ptk::Graph linked = linker.Link();
    EXPECT_EQ(linked.inputs.size(), 8u);
    EXPECT_EQ(linked.outputs.size(), 10u);
    // The second copy's generators read the second copy's inputs.
    const ptk::GeneratorRecord* tint = linked.FindGenerator(23);
    ASSERT_NE(tint, nullptr);
    // References are renamed together with the records: the tint's image input 4 is now 18 and its
    // size input 1 is now 15. Without that, the second copy would read the first copy's inputs.
    EXPECT_EQ(tint->imageInput, 18u);
    EXPECT_EQ(tint->sizeInput, 15u);
}

TEST(KitLinker, ConstantsLeaveTheInputsButKeepTheirValue)
{
    Linker linker;
    ASSERT_EQ(linker.Push(StandardPackage(3).Bytes()), ptk::kOK);
    // Logarithms that differ from each other and from the package's own 3, so the 32 x 16 result
    // below can only come from this constant.
    const std::int32_t size[4] = {5, 4, 0, 0};
    ASSERT_EQ(ptk::LinkerHandleSetInputConstant(linker.handle, kSizeInput, size), ptk::kOK);
    EXPECT_EQ(ptk::LinkerHandleSetInputConstant(linker.handle, 99, size), ptk::kErrNotFound);
    // The UID exists, but an image input has no numeric value to fix, so the error differs from
    // the one for an unknown UID.
    EXPECT_EQ(ptk::LinkerHandleSetInputConstant(linker.handle, kImageInput, size), ptk::kErrInvalidParam);
    const std::uint8_t* data = nullptr;
    std::size_t bytes = 0;
    ASSERT_EQ(ptk::LinkerHandleLink(linker.handle, &data, &bytes), ptk::kOK);
    CountingContext kit;
    ptk::Handle* handle = nullptr;
    ASSERT_EQ(ptk::HandleInit(&handle, kit.context, data, bytes, nullptr), ptk::kOK);
    // Four inputs minus the constant size. The remaining ones move up, so the seed is now index 0
    // and index 3 is the first past the end.
    EXPECT_EQ(ptk::HandleGetInputCount(handle), 3u);
    ptk::InputDesc desc{};
    ASSERT_EQ(ptk::HandleGetInputDesc(handle, 0, &desc), ptk::kOK);
    EXPECT_EQ(desc.uid, kSeedInput);
    EXPECT_STREQ(desc.name, "$randomseed");
    EXPECT_EQ(ptk::HandleGetInputDesc(handle, 3, &desc), ptk::kErrIndexPastEnd);
    const std::uint32_t uid = kSolidOutput;
    ptk::HandlePushOutputs(handle, ptk::kPushOptionOutputsByUID, &uid, 1, 0);
    ASSERT_EQ(ptk::HandleStart(handle, 0), ptk::kOK);
    ptk::TextureResult result{};
    ASSERT_EQ(ptk::HandleGrabOutputs(handle, ptk::kGrabOptionByUID, uid, 1, &result), ptk::kOK);
    EXPECT_EQ(result.width, 32);
    EXPECT_EQ(result.height, 16);
    // A grabbed buffer belongs to the caller and is returned through the same context, which must
    // still be alive.
    ptk::KitFree(kit.context, result.buffer);
    ptk::HandleRelease(handle);
}

TEST(KitLinker, SelectionKeepsOnlyTheSelectedSourcesShuffledOutputs)
{
    Linker linker;
    ASSERT_EQ(linker.Push(StandardPackage().Bytes()), ptk::kOK);
    std::uint32_t checkerKey = 0, solidKey = 0;
    const ptk::OutputShuffle checker = IdentityShuffle(kCheckerOutput), solid = IdentityShuffle(kSolidOutput);
    ASSERT_EQ(ptk::LinkerHandleShuffleOutput(linker.handle, &checkerKey, ptk::kOutputPVRTC4, 0, 2, &checker), ptk::kOK);
    ASSERT_EQ(ptk::LinkerHandleShuffleOutput(linker.handle, &solidKey, ptk::kOutputRGBA8, 0, 2, &solid), ptk::kOK);
    EXPECT_NE(checkerKey, solidKey);
    ASSERT_EQ(ptk::LinkerHandleSelectOutputs(linker.handle, ptk::kSelectUnselectAll, 0), ptk::kOK);
    // Selection takes the UID of the source, not the key of the shuffled output. The solid was
    // shuffled as well but its source stays unselected, so its output must be missing from the
    // link.
    ASSERT_EQ(ptk::LinkerHandleSelectOutputs(linker.handle, ptk::kSelectSelect, kCheckerOutput), ptk::kOK);
    EXPECT_EQ(ptk::LinkerHandleSelectOutputs(linker.handle, ptk::kSelectSelect, 99), ptk::kErrNotFound);
    EXPECT_EQ(ptk::LinkerHandleSelectOutputs(linker.handle, ptk::SelectMode(0), kCheckerOutput), ptk::kErrInvalidParam);
    const ptk::Graph linked = linker.Link();
    ASSERT_EQ(linked.outputs.size(), 1u);
    EXPECT_EQ(linked.outputs[0].uid, checkerKey);
    EXPECT_EQ(linked.outputs[0].format, ptk::kOutputPVRTC4);
    ASSERT_EQ(linked.generators.size(), 1u); // only what the output reads
}

TEST(KitLinker, ShufflesOfUnknownSourcesOrBadArgumentsAreRefused)
{
    Linker linker;
    ASSERT_EQ(linker.Push(StandardPackage().Bytes()), ptk::kOK);
    std::uint32_t key = 0;
    ptk::OutputShuffle shuffle = IdentityShuffle(kSolidOutput);
    EXPECT_EQ(ptk::LinkerHandleShuffleOutput(linker.handle, &key, 3, 0, 2, &shuffle), ptk::kErrInvalidParam);
    EXPECT_EQ(ptk::LinkerHandleShuffleOutput(linker.handle, &key, 0, 0, 1, &shuffle), ptk::kErrInvalidParam);
    // Channels 0 to 2 still name a known source; one unknown source among the four is enough for a
    // refusal.
    shuffle.channels[3].sourceKey = 77;
    EXPECT_EQ(ptk::LinkerHandleShuffleOutput(linker.handle, &key, 0, 0, 2, &shuffle), ptk::kErrNotFound);
    // Rebuilt so that the unknown source from the step before cannot cause the next refusal.
    // Source channels run from 0 to 3, which makes 4 the first invalid one.
    shuffle = IdentityShuffle(kSolidOutput);
    shuffle.channels[1].sourceChannel = 4;
    EXPECT_EQ(ptk::LinkerHandleShuffleOutput(linker.handle, &key, 0, 0, 2, &shuffle), ptk::kErrInvalidParam);
    // A bad package is refused whole: nothing of it merged.
    std::vector<std::uint8_t> bad = StandardPackage().Bytes();
    bad.resize(bad.size() - 1);
    EXPECT_EQ(linker.Push(bad), ptk::kErrBadData);
    // The count is still that of the first push, so the refused push and the refused shuffles
    // changed nothing in the handle.
    EXPECT_EQ(linker.Link().generators.size(), 5u);
}

TEST(KitLinker, TheNthCallOfANamedOperationFailsOnce)
{
    Linker linker;
    const std::vector<std::uint8_t> package = StandardPackage().Bytes();
    // Calls are counted from the moment of arming: the first push passes, the second fails, and
    // the third passes again without disarming.
    ptk::FailNthCall(ptk::Operation::kLinkerPushAssembly, 2);
    EXPECT_EQ(linker.Push(package), ptk::kOK);
    EXPECT_EQ(linker.Push(package), ptk::kErrInjected);
    EXPECT_EQ(linker.Push(package), ptk::kOK);
    ptk::FailNthCall(ptk::Operation::kLinkerLink, 1);
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    EXPECT_EQ(ptk::LinkerHandleLink(linker.handle, &data, &size), ptk::kErrInjected);
    // The injected failure must leave the handle usable, so the same link succeeds on the next
    // call.
    EXPECT_EQ(ptk::LinkerHandleLink(linker.handle, &data, &size), ptk::kOK);
}

TEST(KitLinker, FailedAllocationsInAHandleAreReportedAndLeakNothing)
{
    const std::vector<std::uint8_t> linked = LinkPackages({StandardPackage(3).Bytes()}, {});
    // Taken after linking and before the context exists, so the comparison at the end covers the
    // context and all handles made in the loop.
    const int before = CountingContext::LiveBlocks();
    {
        CountingContext kit;
        // Moves the failing allocation one step further each round. Small values of n hit
        // HandleInit; once n exceeds the number of allocations made there, the failure falls in a
        // later call or does not happen at all.
        for (int n = 1; n < 40; ++n)
        {
            ptk::FailNthAllocation(n);
            ptk::Handle* handle = nullptr;
            const int init = ptk::HandleInit(&handle, kit.context, linked.data(), linked.size(), nullptr);
            if (init != ptk::kOK)
            {
                EXPECT_EQ(init, ptk::kErrNoMemory);
                EXPECT_EQ(handle, nullptr);
                // A failed init has set no handle, so there is nothing to release.
                continue;
            }
            const std::uint32_t uid = kCheckerOutput;
            // The result is not checked because the armed failure may fall here; the start below
            // accepts success or lack of memory, and the release has to clean up in either case.
            ptk::HandlePushOutputs(handle, ptk::kPushOptionOutputsByUID, &uid, 1, 0);
            const int start = ptk::HandleStart(handle, 0);
            EXPECT_TRUE(start == ptk::kOK || start == ptk::kErrNoMemory);
            ptk::HandleRelease(handle);
        }
        // The last armed count may not have been reached, and left armed it could fail an
        // allocation in a later test.
        KitTesting::DisarmInjectedFailures();
    }
    EXPECT_EQ(CountingContext::LiveBlocks(), before);
}
