/*
 * Packs materials with PackSubstances and checks the kit handles they get by rendering them,
 * reading the linked graph back and counting live kit blocks. The fixture holds one package and
 * one counting kit context, and each call of its Material makes a new material on that package. A
 * handle is shared and reference counted, so a test looks at its linked data before the last
 * release. Failure tests arm a kit failure or a failing allocation before packing, then look at
 * the log and the broken flags. The shuffle tests drive the linker themselves and call
 * ShuffleOutputs directly.
 */
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/FailureInjection.h"
#include "Platform/ProceduralTextureKit/Testing/InjectedFailures.h"
#include "Platform/ProceduralTextureKit/KitMemory.h"
#include "Platform/ProceduralTextureKit/Linker.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"
#include "Runtime/Substance/LinkedSubstanceHandle.h"
#include "Runtime/Substance/SubstancePacking.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

namespace
{
namespace ptk = ProceduralTextureKit;
using PM = ProceduralMaterial;

// The standard kit package's inputs as a material lists them.
std::vector<SubstanceInput> PackageInputs()
{
    SubstanceInput size = MakeInput("$outputsize", KitTesting::kSizeInput, 0);
    // Sizes are powers of two, so 2 stands for a side of 4 pixels. The fixture's package has 3, a
    // side of 8, so the size of a render tells which of the two was used.
    size.value.scalar[0] = size.value.scalar[1] = 2.0f;
    SubstanceInput seed = MakeInput("$randomseed", KitTesting::kSeedInput, 1);
    seed.value.scalar[0] = 7.0f;
    return {size, seed, MakeInput("tint", KitTesting::kColorInput, 2), MakeInput("image", KitTesting::kImageInput, 3)};
}

class PackingTest : public ::testing::Test
{
protected:
    // A failure that was armed but not reached stays armed, as in the run-time copy test where no
    // second link happens. Disarming here keeps it out of the next test.
    void TearDown() override { KitTesting::DisarmInjectedFailures(); }

    // The prototype name decides how materials on the package are linked together: PackSubstances
    // reuses a pushed package for a new prototype and pushes it again for a repeated one.
    PM& Material(const char* prototype, std::vector<std::uint32_t> outputs = {KitTesting::kSolidOutput, KitTesting::kCheckerOutput},
                 std::vector<SubstanceInput> inputs = PackageInputs())
    {
        std::vector<ProceduralTexture*> textures;
        for (std::uint32_t uid : outputs)
            textures.push_back(&MakeOutputTexture(uid, 1));
        return MakeMaterial(&package, textures, inputs, prototype, prototype);
    }

    // Renders one linked output of a material's handle; its level-0 pixels.
    std::vector<std::uint8_t> Render(PM& material, std::uint32_t key)
    {
        // The order is push, start, grab: the output has to be requested before the start computes
        // it. The grabbed buffer then belongs to the caller, so the pixels are copied out before
        // KitFree. The copy takes four bytes a pixel and so suits uncompressed outputs only.
        ptk::Handle* handle = material.GetLinkedHandle();
        EXPECT_EQ(ptk::HandlePushOutputs(handle, ptk::kPushOptionOutputsByUID, &key, 1, 0), ptk::kOK);
        EXPECT_EQ(ptk::HandleStart(handle, 0), ptk::kOK);
        ptk::TextureResult result{};
        EXPECT_EQ(ptk::HandleGrabOutputs(handle, ptk::kGrabOptionByUID, key, 1, &result), ptk::kOK);
        const auto* p = static_cast<const std::uint8_t*>(result.buffer);
        std::vector<std::uint8_t> pixels(p, p + std::size_t(result.width) * result.height * 4);
        ptk::KitFree(kit.context, result.buffer);
        return pixels;
    }

    ptk::Graph LinkedGraph(const PM& material)
    {
        // The graph is parsed from the bytes the linked record points to, so the material must
        // still hold its handle.
        const LinkedSubstanceHandle& record = *material.GetLinkedSubstanceHandle();
        ptk::Graph graph;
        EXPECT_EQ(ptk::ReadGraph(record.linkedData, record.linkedDataSize, ptk::GraphForm::kLinked, graph), ptk::kOK);
        return graph;
    }

    KitTesting::CountingContext kit;
    SubstanceArchive& package = MakeArchive(KitTesting::StandardPackage(3).Bytes());
};

TEST_F(PackingTest, AMaterialIsLinkedAndItsHandleRendersEachTextureOutput)
{
    // Taken before packing, so that the count after the release shows whether linking and
    // rendering gave back all their kit blocks.
    const int blocksBefore = KitTesting::CountingContext::LiveBlocks();
    PM& material = Material("Brick");
    LogCapture log;
    PackSubstances({&material}, kit.context);
    EXPECT_TRUE(log.Empty()) << log.Text();
    ASSERT_FALSE(material.IsBroken());
    ASSERT_NE(material.GetLinkedHandle(), nullptr);
    EXPECT_EQ(material.GetLinkedSubstanceHandle()->referenceCount, 1);

    const ptk::Graph linked = LinkedGraph(material);
    for (ProceduralTexture* texture : material.GetResolvedTextures())
    {
        // The first push of a package renames nothing, so the source key is still the UID. The
        // output key is the one the linked data knows, and rendering has to use it.
        EXPECT_EQ(texture->GetSourceOutputKey(), texture->GetOutputUID());
        const std::vector<std::uint8_t> pixels = Render(material, texture->GetOutputKey());
        ASSERT_EQ(pixels.size(), 8u * 8 * 4); // the package's "$outputsize" 3: 8 x 8
        EXPECT_EQ(pixels, KitTesting::ReferenceOutput(linked, texture->GetOutputKey()));
    }
    // The solid output has red 200, and the first byte of the first pixel is red.
    EXPECT_EQ(Render(material, material.GetResolvedTextures()[0]->GetOutputKey())[0], 200);
    for (const SubstanceInput& input : material.GetInputs())
    {
        // Two values tie an input to the handle: internalIndex is its place there and
        // linkIdentifier the identifier found at that place. If they disagreed, a value would be
        // set on the wrong input.
        ptk::InputDesc desc{};
        ASSERT_EQ(ptk::HandleGetInputDesc(material.GetLinkedHandle(), input.internalIndex, &desc), ptk::kOK) << input.name;
        EXPECT_EQ(desc.uid, input.linkIdentifier);
    }
    // The pushed state belongs to one pack. Left behind, it would make a later pack believe that
    // its own linker already has the package.
    EXPECT_FALSE(package.IsPushed());
    EXPECT_TRUE(package.GetPushedPrototypes().empty());

    // This is the only reference, so the release frees the handle and the count returns to where
    // it began.
    material.ReleaseLinkedHandle();
    EXPECT_EQ(material.GetLinkedHandle(), nullptr);
    EXPECT_EQ(KitTesting::CountingContext::LiveBlocks(), blocksBefore);
}

TEST_F(PackingTest, MaterialsOfOnePackageShareAHandleAndPushItOncePerPrototype)
{
    PM& brick = Material("Brick");
    PM& stone = Material("Stone");
    PM& brickAgain = Material("Brick");
    // The order of the list matters: Brick pushes the package, Stone finds it pushed, and the
    // second Brick needs a push of its own.
    PackSubstances({&brick, &stone, &brickAgain}, kit.context);
    ASSERT_NE(brick.GetLinkedSubstanceHandle(), nullptr);
    EXPECT_EQ(stone.GetLinkedSubstanceHandle(), brick.GetLinkedSubstanceHandle());
    EXPECT_EQ(brickAgain.GetLinkedSubstanceHandle(), brick.GetLinkedSubstanceHandle());
    EXPECT_EQ(brick.GetLinkedSubstanceHandle()->referenceCount, 3);

    // Another prototype reuses the pushed package; the same prototype pushes
    // it again, and the linker's renames reach that material's keys.
    const ProceduralTexture& stoneSolid = *stone.GetResolvedTextures()[0];
    const ProceduralTexture& againSolid = *brickAgain.GetResolvedTextures()[0];
    EXPECT_EQ(stoneSolid.GetSourceOutputKey(), KitTesting::kSolidOutput);
    EXPECT_NE(againSolid.GetSourceOutputKey(), KitTesting::kSolidOutput);
    EXPECT_NE(brickAgain.GetInputs()[2].linkIdentifier, brickAgain.GetInputs()[2].internalIdentifier);
    EXPECT_NE(againSolid.GetOutputKey(), brick.GetResolvedTextures()[0]->GetOutputKey());
    // The renamed key leads to the same picture, so the rename changes identifiers and not
    // content.
    EXPECT_EQ(Render(brickAgain, againSolid.GetOutputKey()), Render(brick, brick.GetResolvedTextures()[0]->GetOutputKey()));

    // One of three references goes, and the two other materials keep a working handle.
    brick.ReleaseLinkedHandle();
    EXPECT_EQ(stone.GetLinkedSubstanceHandle()->referenceCount, 2);
    stone.ReleaseLinkedHandle();
    brickAgain.ReleaseLinkedHandle();
}

TEST_F(PackingTest, InputsWithoutIdentifiersLearnThemFromALinkOfTheirPackage)
{
    std::vector<SubstanceInput> inputs = PackageInputs();
    // An identifier of 0 means not known yet, and it makes PackSubstances link the package once
    // more to look the inputs up.
    for (SubstanceInput& input : inputs)
        input.internalIdentifier = 0;
    PM& material = Material("Brick", {KitTesting::kNoiseOutput}, inputs);
    PackSubstances({&material}, kit.context);
    ASSERT_FALSE(material.IsBroken());
    EXPECT_EQ(material.GetInputs()[0].internalIdentifier, std::uint32_t(KitTesting::kSizeInput));
    EXPECT_EQ(material.GetInputs()[3].internalIdentifier, std::uint32_t(KitTesting::kImageInput));
    material.ReleaseLinkedHandle();
}

TEST_F(PackingTest, WithoutInputsTheHandleIsTakenWithoutLookingAnyUp)
{
    PM& material = Material("Brick", {KitTesting::kGradientOutput}, {});
    // The first input description call would fail and break the material, so an unbroken material
    // proves that none was made.
    ptk::FailNthCall(ptk::Operation::kHandleInputDesc, 1);
    PackSubstances({&material}, kit.context);
    ASSERT_FALSE(material.IsBroken());
    EXPECT_NE(material.GetLinkedHandle(), nullptr);
    material.ReleaseLinkedHandle();
}

TEST_F(PackingTest, FixedSizeAndSeedMayLeaveTheLinkedInputsButNoOtherInputMay)
{
    PM& fixed = Material("Brick", {KitTesting::kSolidOutput});
    fixed.SetFlags(PM::kFlagConstantSizeAndSeed);
    // A value of 1 gives a side of 2 pixels, where the package's 3 would give 8. The render below
    // is 2 x 2, so the material's value was built in at link time.
    fixed.GetInputs()[0].value.scalar[0] = fixed.GetInputs()[0].value.scalar[1] = 1.0f;
    PackSubstances({&fixed}, kit.context);
    ASSERT_FALSE(fixed.IsBroken());
    // This index marks an input that the linked handle does not have. Code that sets values by
    // index has to leave such an input out.
    EXPECT_EQ(fixed.GetInputs()[0].internalIndex, 0xFFFFFFFFu);
    EXPECT_EQ(Render(fixed, fixed.GetResolvedTextures()[0]->GetOutputKey()).size(), 2u * 2 * 4);
    fixed.ReleaseLinkedHandle();

    std::vector<SubstanceInput> inputs = PackageInputs();
    // No input of the package has identifier 999, and the flag that excuses a missing size or seed
    // does not cover other inputs.
    inputs.push_back(MakeInput("ghost", 999, 4));
    PM& haunted = Material("Brick", {KitTesting::kSolidOutput}, inputs);
    LogCapture log;
    PackSubstances({&haunted}, kit.context);
    EXPECT_TRUE(haunted.IsBroken());
    EXPECT_EQ(haunted.GetLinkedHandle(), nullptr);
    EXPECT_EQ(log.CountContaining("Failed to pack substances (input description)"), 1u);
}

TEST_F(PackingTest, RunTimeCopiesKeepTheirLinkedDataInThePackageAndReuseIt)
{
    PM& first = Material("Brick");
    first.SetFlags(PM::kFlagRuntimeCopy);
    PackSubstances({&first}, kit.context);
    ASSERT_FALSE(first.IsBroken());
    ASSERT_TRUE(package.HasLinkedBinaryData("Brick"));
    // A reference into the archive, not a copy, so the later checks also show that the second pack
    // leaves the stored entry in place.
    const SubstanceArchive::LinkedBinary& stored = package.GetLinkedBinaryData("Brick");
    // The handle uses the archive's bytes directly. The archive must therefore outlive it, and the
    // handle must not free them.
    EXPECT_EQ(first.GetLinkedSubstanceHandle()->linkedData, stored.data);
    EXPECT_EQ(first.GetLinkedSubstanceHandle()->linkedDataSize, stored.size);

    // The second copy is not linked again: a failing link would break it.
    PM& second = Material("Brick");
    second.SetFlags(PM::kFlagRuntimeCopy);
    ptk::FailNthCall(ptk::Operation::kLinkerLink, 1);
    PackSubstances({&second}, kit.context);
    ASSERT_FALSE(second.IsBroken());
    EXPECT_EQ(second.GetLinkedSubstanceHandle()->linkedData, stored.data);
    EXPECT_FALSE(Render(second, second.GetResolvedTextures()[1]->GetOutputKey()).empty());

    // Releasing both leaves the package's copy with the package.
    first.ReleaseLinkedHandle();
    second.ReleaseLinkedHandle();
    EXPECT_EQ(package.GetLinkedBinaryData("Brick").data[0], stored.data[0]);
}

TEST_F(PackingTest, ACopyWhoseLinkedDataCannotBeStoredTakesItsOwnCopy)
{
    PM& copy = Material("Brick");
    copy.SetFlags(PM::kFlagRuntimeCopy);
    LogCapture log;
    {
        // Allocation 1 is the linked record, as the out-of-memory test below shows. Only
        // allocation 2 fails, so the copy that the handle makes for itself afterwards succeeds.
        FailingAllocations failing(2, FailingAllocations::kOnlyThatOne); // the package's copy
        PackSubstances({&copy}, kit.context);
    }
    EXPECT_EQ(log.CountContaining("Failed to save linked data for material Brick"), 1u);
    EXPECT_FALSE(package.HasLinkedBinaryData("Brick"));
    ASSERT_FALSE(copy.IsBroken());
    // With nothing stored in the package, the handle owns its bytes and has to free them on
    // release.
    EXPECT_TRUE(copy.GetLinkedSubstanceHandle()->ownsLinkedData);
    copy.ReleaseLinkedHandle();
}

// One injected failure and its expected result for a pack of two materials. The call number counts
// from 1 among calls of that operation, and the two flags tell which material must end up broken.
struct KitFailureCase
{
    ptk::Operation operation;
    int call;
    const char* message;
    bool firstBroken;
    bool secondBroken;
};

TEST_F(PackingTest, EveryKitFailureIsReportedAndBreaksTheMaterialsItHits)
{
    // A failure in a step that the materials share, such as the link or the handle's creation,
    // breaks both. A failure in a step done for one material leaves the other linked: if the first
    // push fails, the second material still gets a handle. Each material has two outputs, so the
    // third shuffle is the second material's first.
    const KitFailureCase cases[] = {
        {ptk::Operation::kLinkerContextInit, 1, "Failed to initialize substance linker", true, true},
        {ptk::Operation::kLinkerContextSetCallback, 1, "Failed to initialize substance linker", true, true},
        {ptk::Operation::kLinkerHandleInit, 1, "Failed to initialize substance linker", true, true},
        {ptk::Operation::kLinkerPushAssembly, 1, "Failed to pack substance (push assembly)", true, false},
        {ptk::Operation::kLinkerShuffleOutput, 3, "Failed to pack substance (ShuffleOutputs, 8)", false, true},
        {ptk::Operation::kLinkerSelectOutputs, 1, "Failed to pack substances (select outputs)", true, true},
        {ptk::Operation::kLinkerSelectOutputs, 2, "Failed to pack substance (select output, 8)", false, true},
        {ptk::Operation::kLinkerLink, 1, "Failed to pack substances (link)", true, true},
        {ptk::Operation::kHandleInit, 1, "Failed to pack substances (handle init)", true, true},
        {ptk::Operation::kHandleInputDesc, 1, "Failed to pack substances (input description)", true, false},
    };
    for (const KitFailureCase& c : cases)
    {
        SCOPED_TRACE(c.message + std::string(" at call ") + std::to_string(c.call));
        const int blocksBefore = KitTesting::CountingContext::LiveBlocks();
        // New materials for each case, because a broken mark from one case would make the next
        // pack skip them.
        PM& first = Material("Brick");
        PM& second = Material("Stone");
        ptk::FailNthCall(c.operation, c.call);
        LogCapture log;
        PackSubstances({&first, &second}, kit.context);
        // Disarmed before the checks and releases, so that only the pack itself meets the failure.
        KitTesting::DisarmInjectedFailures();
        EXPECT_EQ(log.CountContaining(c.message), 1u) << log.Text();
        EXPECT_EQ(first.IsBroken(), c.firstBroken);
        EXPECT_EQ(second.IsBroken(), c.secondBroken);
        // Broken and without a handle go together; a material must not keep a handle to a link it
        // failed in.
        EXPECT_EQ(first.GetLinkedHandle() != nullptr, !c.firstBroken);
        EXPECT_EQ(second.GetLinkedHandle() != nullptr, !c.secondBroken);
        EXPECT_FALSE(package.IsPushed());
        // Released whether broken or not, since releasing a material without a handle does nothing
        // here. The block count then covers both outcomes.
        first.ReleaseLinkedHandle();
        second.ReleaseLinkedHandle();
        EXPECT_EQ(KitTesting::CountingContext::LiveBlocks(), blocksBefore);
    }
}

TEST_F(PackingTest, AFailingIdentifierLinkBreaksOnlyThatMaterial)
{
    std::vector<SubstanceInput> unknown = PackageInputs();
    // One unknown identifier is enough to need the extra link, which runs before the shared one
    // and so makes the first push.
    unknown[0].internalIdentifier = 0;
    PM& learner = Material("Brick", {KitTesting::kSolidOutput}, unknown);
    PM& known = Material("Stone", {KitTesting::kSolidOutput});
    ptk::FailNthCall(ptk::Operation::kLinkerPushAssembly, 1); // the identifier link's push
    LogCapture log;
    PackSubstances({&learner, &known}, kit.context);
    EXPECT_EQ(log.CountContaining("Failed to initialize substance linker"), 1u);
    EXPECT_TRUE(learner.IsBroken());
    // The shared link still goes ahead with the materials that are left.
    EXPECT_FALSE(known.IsBroken());
    known.ReleaseLinkedHandle();
}

TEST_F(PackingTest, BrokenMaterialsAndBadPackagesAreSkipped)
{
    PM& broken = Material("Brick");
    broken.MarkBroken();
    // These bytes are no kit package, so the push fails for this material. The material marked
    // broken beforehand adds no message, which is why the count below is 1.
    SubstanceArchive& junk = MakeArchive({'n', 'o', 't', ' ', 'a', ' ', 'p', 'k', 'g'});
    ProceduralTexture& texture = MakeOutputTexture(KitTesting::kSolidOutput, 1);
    PM& bad = MakeMaterial(&junk, {&texture}, {}, "Junk", "Junk");
    LogCapture log;
    PackSubstances({&broken, &bad}, kit.context);
    EXPECT_EQ(log.CountContaining("Failed to pack substance (push assembly)"), 1u);
    EXPECT_TRUE(bad.IsBroken());
    EXPECT_EQ(broken.GetLinkedHandle(), nullptr);
    // An empty list has to return without touching a material.
    PackSubstances({}, kit.context);
}

TEST_F(PackingTest, OutOfMemoryAtAnyEngineAllocationLeavesTheMaterialBrokenOrLinked)
{
    const int blocksBefore = KitTesting::CountingContext::LiveBlocks();
    int runs = 0;
    LogCapture quiet;
    // Each run fails a later allocation, starting with the first, and the loop ends with the first
    // run in which none failed. A new allocation in PackSubstances is thus covered without a
    // change here.
    for (bool failed = true; failed; ++runs)
    {
        PM& material = Material("Brick");
        {
            // The inner scope ends the failing before the checks, and Failed has to be read while
            // the object is alive.
            FailingAllocations failing(runs + 1);
            PackSubstances({&material}, kit.context);
            failed = failing.Failed();
        }
        // Exactly one must hold: broken without a handle, or whole with one.
        EXPECT_NE(material.IsBroken(), material.GetLinkedHandle() != nullptr);
        material.ReleaseLinkedHandle();
        DestroySingleObject(&material);
    }
    // The final run without a failure is counted too, so 3 means that at least two allocations
    // were made to fail.
    EXPECT_GE(runs, 3);
    EXPECT_EQ(KitTesting::CountingContext::LiveBlocks(), blocksBefore);
    PM& record = Material("Brick");
    LogCapture log;
    {
        // The first allocation is the record the materials share; without it nothing can be
        // linked, so the material breaks.
        FailingAllocations failing(1, FailingAllocations::kOnlyThatOne);
        PackSubstances({&record}, kit.context);
    }
    EXPECT_EQ(log.CountContaining("Could not allocate memory for Substance data (PackSubstances)"), 1u);
    EXPECT_TRUE(record.IsBroken());
    PM& copy = Material("Brick");
    LogCapture copyLog;
    {
        // This material is no run-time copy, so the second allocation is the handle's own linked
        // data. There is no other copy to fall back on and the material breaks, unlike the
        // run-time copy above.
        FailingAllocations failing(2, FailingAllocations::kOnlyThatOne);
        PackSubstances({&copy}, kit.context);
    }
    EXPECT_EQ(copyLog.CountContaining("Could not allocate memory for Substance linked data"), 1u);
    EXPECT_TRUE(copy.IsBroken());
}

TEST_F(PackingTest, ShufflesFollowEachTexturesUsageMode)
{
    struct Case
    {
        int usageMode;
        int alphaSource;
        std::uint32_t alphaKey;
        bool grayscale;
        ptk::OutputShuffle expected;
    };
    const std::uint32_t k = 11, a = 13;
    // Each inner group is one target channel in the order red, green, blue, alpha, and starts with
    // the source output and its channel. Usage mode 3 takes the colours from green and alpha from
    // red. With alpha source 6 and a key, alpha comes from output 13, from channel 0 if grayscale
    // and from channel 3 if not. Without a key it is the output's own channel 3, and with alpha
    // source 0 its channel 0.
    const Case cases[] = {
        {3, 0, 0, true, {{{k, 1, 1, 0}, {k, 1, 1, 0}, {k, 1, 1, 0}, {k, 0, 0, 1}}, 1}},
        {4, 0, 0, true, {{{k, 0, 0, 1}, {k, 1, 1, 0}, {k, 2, 0, 1}, {k, 3, 0, 1}}, 1}},
        {0, 6, a, true, {{{k, 0, 0, 0}, {k, 1, 0, 0}, {k, 2, 0, 0}, {a, 0, 0, 0}}, 0}},
        {0, 6, a, false, {{{k, 0, 0, 0}, {k, 1, 0, 0}, {k, 2, 0, 0}, {a, 3, 0, 0}}, 0}},
        {0, 6, 0, false, {{{k, 0, 0, 0}, {k, 1, 0, 0}, {k, 2, 0, 0}, {k, 3, 0, 0}}, 0}},
        {0, 0, a, true, {{{k, 0, 0, 0}, {k, 1, 0, 0}, {k, 2, 0, 0}, {k, 0, 0, 0}}, 0}},
    };
    // The linked output shows the shuffle that was asked for.
    for (const Case& c : cases)
    {
        // The settings packed into one number: usage mode 0, alpha source 6 and grayscale give 0 +
        // 60 + 1 = 61.
        SCOPED_TRACE(c.usageMode * 100 + c.alphaSource * 10 + int(c.grayscale));
        ProceduralTexture& texture = MakeOutputTexture(k, 1);
        texture.SetUsageMode(c.usageMode); // after the wake-up, which turns 3 into 4
        texture.SetAlphaSource(c.alphaSource);
        texture.SetAlphaSourceIsGrayscale(c.grayscale);
        texture.SetAlphaKey(c.alphaKey);
        // Set by hand because no pack runs here. ShuffleOutputs takes this key as the source and
        // replaces it with the key of the shuffled output, which the search below uses.
        texture.SetOutputKey(k);
        ptk::LinkerContext* context = nullptr;
        ptk::LinkerHandle* linker = nullptr;
        ASSERT_EQ(ptk::LinkerContextInit(&context, ptk::kLinkerApiVersion, ptk::kLinkerVariant), ptk::kOK);
        ASSERT_EQ(ptk::LinkerHandleInit(&linker, context), ptk::kOK);
        ASSERT_EQ(ptk::LinkerHandlePushAssembly(linker, package.GetPackageData(), package.GetPackageDataSize()), ptk::kOK);
        std::vector<SubstanceInput> inputs;
        ASSERT_EQ(ShuffleOutputs(linker, {&texture}, inputs), 0);
        EXPECT_EQ(texture.GetSourceOutputKey(), k);
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        ASSERT_EQ(ptk::LinkerHandleLink(linker, &data, &size), ptk::kOK);
        // The graph is read while the linker that produced the bytes is still held.
        ptk::Graph graph;
        ASSERT_EQ(ptk::ReadGraph(data, size, ptk::GraphForm::kLinked, graph), ptk::kOK);
        const ptk::LinkedOutputRecord* output = nullptr;
        for (const auto& candidate : graph.outputs)
            if (candidate.uid == texture.GetOutputKey())
                output = &candidate;
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(std::memcmp(&output->shuffle, &c.expected, sizeof(ptk::OutputShuffle)), 0);
        // The handle goes before the context it was made from.
        ptk::LinkerHandleRelease(linker);
        ptk::LinkerContextRelease(context);
    }
}

TEST_F(PackingTest, AlphaShufflesAddTheTextureToTheInputsThatAlterItsAlpha)
{
    ProceduralTexture& texture = MakeOutputTexture(KitTesting::kSolidOutput, 1);
    texture.SetAlphaSource(6);
    // Alpha comes from the noise output, so whatever changes the noise also changes this texture.
    texture.SetAlphaUID(KitTesting::kNoiseOutput);
    texture.SetOutputKey(KitTesting::kSolidOutput);
    texture.SetAlphaKey(KitTesting::kNoiseOutput);
    std::vector<SubstanceInput> inputs = {MakeInput("seed", 2), MakeInput("tint", 3)};
    // Only the first input lists the noise output. It must gain the solid one and keep the noise,
    // while the second input, which alters neither, stays empty. Without the addition, a change of
    // the first input would not mark this texture as altered.
    inputs[0].alteredTexturesUID = {KitTesting::kNoiseOutput};
    ptk::LinkerContext* context = nullptr;
    ptk::LinkerHandle* linker = nullptr;
    ptk::LinkerContextInit(&context, ptk::kLinkerApiVersion, ptk::kLinkerVariant);
    ptk::LinkerHandleInit(&linker, context);
    ptk::LinkerHandlePushAssembly(linker, package.GetPackageData(), package.GetPackageDataSize());
    ASSERT_EQ(ShuffleOutputs(linker, {&texture}, inputs), 0);
    EXPECT_EQ(inputs[0].alteredTexturesUID,
              (std::set<std::uint32_t>{KitTesting::kSolidOutput, KitTesting::kNoiseOutput}));
    EXPECT_TRUE(inputs[1].alteredTexturesUID.empty());
    ptk::LinkerHandleRelease(linker);
    ptk::LinkerContextRelease(context);
}
} // namespace

#include "Runtime/Image/PVRTCDecoding.h"

namespace
{
TEST_F(PackingTest, CompressedOutputsDecodeBackToTheirColours)
{
    // The second argument picks the format: 0 gives the compressed one here, where the other tests
    // pass 1.
    ProceduralTexture& texture = MakeOutputTexture(KitTesting::kSolidOutput, 0); // PVRTC RGBA4
    ASSERT_EQ(texture.GetTextureFormat(), kTexFormatPVRTC_RGBA4);
    PM& material = MakeMaterial(&package, {&texture}, PackageInputs());
    PackSubstances({&material}, kit.context);
    ASSERT_FALSE(material.IsBroken());

    const std::uint32_t key = texture.GetOutputKey();
    // The fixture's Render is not used because it copies four bytes a pixel, far more than a
    // compressed buffer holds.
    ptk::Handle* handle = material.GetLinkedHandle();
    ASSERT_EQ(ptk::HandlePushOutputs(handle, ptk::kPushOptionOutputsByUID, &key, 1, 0), ptk::kOK);
    ASSERT_EQ(ptk::HandleStart(handle, 0), ptk::kOK);
    ptk::TextureResult result{};
    ASSERT_EQ(ptk::HandleGrabOutputs(handle, ptk::kGrabOptionByUID, key, 1, &result), ptk::kOK);
    ASSERT_EQ(result.width, 8);
    std::vector<std::uint8_t> decoded(8 * 8 * 4);
    ASSERT_TRUE(DecompressPVRTC(decoded.data(), static_cast<const std::uint8_t*>(result.buffer), 8, 8, 8, false));
    // The decoder has written its own array by now, so the kit's buffer can go.
    ptk::KitFree(kit.context, result.buffer);
    // Within the coarsest step of the 4-bit-per-pixel form; alpha comes from
    // red, as a grayscale alpha source does.
    const int solid[4] = {200, 40, 10, 200};
    // The output is one flat colour, so each pixel is held to the same four values. Channel c of
    // pixel i is at i * 4 + c: blue of pixel 1 is byte 6.
    for (int i = 0; i < 8 * 8; ++i)
        for (int c = 0; c < 4; ++c)
            ASSERT_NEAR(decoded[i * 4 + c], solid[c], 16) << "pixel " << i << " channel " << c;
    material.ReleaseLinkedHandle();
}
} // namespace
