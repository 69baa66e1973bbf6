// Linking and rendering: every generator's output equals the CPU reference
// byte for byte, shuffles and ranges place channels, mips and PVRTC sizes,
// image inputs through the lock callback, and the output callback and grab.
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/Render.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ptk = ProceduralTextureKit;
using namespace KitTesting;

namespace
{
struct Completed
{
    std::vector<unsigned> indices;
};
// Where the completion callback records. It gets no pointer of the test's own, so the current
// RenderedHandle publishes its record here, which means that only one can be in use at a time.
Completed* gCompleted = nullptr;
void RecordCompleted(ptk::Handle*, unsigned index, std::size_t) { gCompleted->indices.push_back(index); }

// Opens a handle on linked bytes, requests every output, starts, and grabs one.
class RenderedHandle
{
public:
    RenderedHandle(CountingContext& kit, const std::vector<std::uint8_t>& linked) : m_Kit(kit)
    {
        // Set before the callback is installed, since RecordCompleted uses the pointer without
        // checking it.
        gCompleted = &m_Completed;
        ptk::ContextSetCallback(kit.context, ptk::kCallbackOutputCompleted, &RecordCompleted);
        EXPECT_EQ(ptk::HandleInit(&handle, kit.context, linked.data(), linked.size(), nullptr), ptk::kOK);
        // The same bytes are also parsed into a graph, which tests pass to ReferenceOutput, so
        // renderer and reference start from identical data.
        EXPECT_EQ(ptk::ReadGraph(linked.data(), linked.size(), ptk::GraphForm::kLinked, graph), ptk::kOK);
    }
    // Returns the grabbed buffers through the context and then releases the handle. The context is
    // held by reference, so tests declare the CountingContext first and it is destroyed last.
    ~RenderedHandle()
    {
        for (const auto& result : grabbed)
            ptk::KitFree(m_Kit.context, result.buffer);
        ptk::HandleRelease(handle);
        gCompleted = nullptr;
    }
    // Runs the full order for one output: request, start, grab. The buffer is noted in grabbed and
    // freed by the destructor, so results of earlier calls stay readable while the object lives,
    // and the same output can be rendered repeatedly.
    ptk::TextureResult Render(std::uint32_t uid)
    {
        EXPECT_EQ(ptk::HandlePushOutputs(handle, ptk::kPushOptionOutputsByUID, &uid, 1, 0), ptk::kOK);
        EXPECT_EQ(ptk::HandleStart(handle, 0), ptk::kOK);
        ptk::TextureResult result{};
        EXPECT_EQ(ptk::HandleGrabOutputs(handle, ptk::kGrabOptionByUID, uid, 1, &result), ptk::kOK);
        grabbed.push_back(result);
        return result;
    }
    // LinkPackages does not return the keys of shuffled outputs, so tests look them up by index.
    std::uint32_t OutputUid(unsigned index)
    {
        ptk::OutputDesc desc{};
        EXPECT_EQ(ptk::HandleGetOutputDesc(handle, index, &desc), ptk::kOK);
        return desc.uid;
    }
    ptk::Handle* handle = nullptr;
    ptk::Graph graph;
    std::vector<ptk::TextureResult> grabbed;
    Completed m_Completed;

private:
    CountingContext& m_Kit;
};

// Copies the first width x height x 4 bytes, which is right for RGBA8 results only; any further
// mip levels in the buffer are left out.
std::vector<std::uint8_t> Level0(const ptk::TextureResult& result)
{
    const auto* p = static_cast<const std::uint8_t*>(result.buffer);
    return {p, p + std::size_t(result.width) * result.height * 4};
}
} // namespace

TEST(KitRender, EveryGeneratorMatchesTheReferenceByteForByte)
{
    CountingContext kit;
    const std::vector<std::uint8_t> linked = LinkPackages({StandardPackage(4).Bytes()}, {});
    ASSERT_FALSE(linked.empty());
    RenderedHandle rendered(kit, linked);
    ASSERT_EQ(ptk::HandleGetOutputCount(rendered.handle), 5u);
    for (unsigned i = 0; i < 4; ++i) // the tint reads an image; its own test below
    {
        const std::uint32_t uid = rendered.OutputUid(i);
        const ptk::TextureResult result = rendered.Render(uid);
        EXPECT_EQ(result.width, 16);
        EXPECT_EQ(result.height, 16);
        EXPECT_EQ(Level0(result), ReferenceOutput(rendered.graph, uid)) << "output " << i;
    }
    // One completion per render, each with the index of the output just requested and not of the
    // others.
    EXPECT_EQ(rendered.m_Completed.indices, (std::vector<unsigned>{0, 1, 2, 3}));
}

TEST(KitRender, CheckerCellsAndGradientEndsAreWhereTheDefinitionPutsThem)
{
    CountingContext kit;
    RenderedHandle rendered(kit, LinkPackages({StandardPackage(3).Bytes()}, {}));
    const std::vector<std::uint8_t> checker = Level0(rendered.Render(kCheckerOutput));
    // 8 x 8 pixels in 4 x 4 cells of 2: pixel (0,0) white, (2,0) black, (2,2) white.
    auto at = [&](const std::vector<std::uint8_t>& p, int x, int y) { return p[(y * 8 + x) * 4]; };
    // Pixels (0,0) and (1,1) share a cell, which pins the cell's width as well as the alternation.
    EXPECT_EQ(at(checker, 0, 0), 255);
    EXPECT_EQ(at(checker, 1, 1), 255);
    EXPECT_EQ(at(checker, 2, 0), 0);
    EXPECT_EQ(at(checker, 2, 2), 255);
    const std::vector<std::uint8_t> gradient = Level0(rendered.Render(kGradientOutput));
    EXPECT_EQ(gradient[0], 0);
    // Pixel 7 is the last of the first row, where the blend is 7 of 7, so red and green are
    // exactly those of colorB, 255 and 128.
    EXPECT_EQ(gradient[7 * 4 + 0], 255);
    EXPECT_EQ(gradient[7 * 4 + 1], 128);
}

TEST(KitRender, NoiseFollowsTheSeedInput)
{
    CountingContext kit;
    RenderedHandle rendered(kit, LinkPackages({StandardPackage(3).Bytes()}, {}));
    const std::vector<std::uint8_t> first = Level0(rendered.Render(kNoiseOutput));
    const std::int32_t seed = 8;
    // Index 1 is the seed input, which the package sets to 7.
    ASSERT_EQ(ptk::HandlePushSetInput(rendered.handle, 0, 1, ptk::kInputInt1, &seed, 0), ptk::kOK);
    const std::vector<std::uint8_t> second = Level0(rendered.Render(kNoiseOutput));
    EXPECT_NE(first, second);
    // The pushed value lives in the handle, not in the linked bytes, so the reference needs a copy
    // of the graph with the same seed written in.
    ptk::Graph reseeded = rendered.graph;
    reseeded.inputs[1].value[0] = 8;
    EXPECT_EQ(second, ReferenceOutput(reseeded, kNoiseOutput));
}

TEST(KitRender, OutputSizeComesFromTheSizeInputClamped)
{
    CountingContext kit;
    RenderedHandle rendered(kit, LinkPackages({StandardPackage(3).Bytes()}, {}));
    // Pairs of logarithms, clamped separately for each side: 5 and 2 give 32 x 4, -3 gives 1 like
    // 0 does, and 30 is held at 2048 while the other side stays 2.
    const std::int32_t sizes[][2] = {{5, 2}, {-3, 0}, {30, 1}};
    const int expected[][2] = {{32, 4}, {1, 1}, {2048, 2}};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(ptk::HandlePushSetInput(rendered.handle, 0, 0, ptk::kInputInt2, sizes[i], 0), ptk::kOK);
        const ptk::TextureResult result = rendered.Render(kSolidOutput);
        EXPECT_EQ(result.width, expected[i][0]);
        EXPECT_EQ(result.height, expected[i][1]);
    }
}

TEST(KitRender, ShuffleRangesInvertAndMoveChannels)
{
    // Usage-mode-3 form: R, G, B from channel 1 inverted, A from channel 0.
    ptk::LinkerContext* context = nullptr;
    ptk::LinkerHandle* linker = nullptr;
    ASSERT_EQ(ptk::LinkerContextInit(&context, ptk::kLinkerApiVersion, ptk::kLinkerVariant), ptk::kOK);
    ASSERT_EQ(ptk::LinkerHandleInit(&linker, context), ptk::kOK);
    const std::vector<std::uint8_t> package = StandardPackage(2).Bytes();
    ASSERT_EQ(ptk::LinkerHandlePushAssembly(linker, package.data(), package.size()), ptk::kOK);
    ptk::OutputShuffle shuffle{};
    // A range from 1 down to 0 inverts: a source v becomes 255 - v. Source channel 1 is green.
    for (int c = 0; c < 3; ++c)
        shuffle.channels[c] = {kSolidOutput, 1, 1.0f, 0.0f};
    shuffle.channels[3] = {kSolidOutput, 0, 0.0f, 1.0f};
    // Without this flag the ranges are ignored and the three channels would show the plain 40.
    shuffle.rangesUsed = 1;
    std::uint32_t key = 0;
    ASSERT_EQ(ptk::LinkerHandleShuffleOutput(linker, &key, ptk::kOutputRGBA8, 1, ptk::kShuffleOptionByUID, &shuffle), ptk::kOK);
    ASSERT_EQ(ptk::LinkerHandleSelectOutputs(linker, ptk::kSelectUnselectAll, 0), ptk::kOK);
    ASSERT_EQ(ptk::LinkerHandleSelectOutputs(linker, ptk::kSelectSelect, kSolidOutput), ptk::kOK);
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    ASSERT_EQ(ptk::LinkerHandleLink(linker, &data, &size), ptk::kOK);
    // Copied out before the linker handle and context are released below.
    const std::vector<std::uint8_t> linked(data, data + size);
    ptk::LinkerHandleRelease(linker);
    ptk::LinkerContextRelease(context);

    CountingContext kit;
    RenderedHandle rendered(kit, linked);
    ASSERT_EQ(ptk::HandleGetOutputCount(rendered.handle), 1u);
    // The key returned by the shuffle call is the UID under which the linked output is found.
    EXPECT_EQ(rendered.OutputUid(0), key);
    const std::vector<std::uint8_t> pixels = Level0(rendered.Render(key));
    // The solid is (200, 40, 10, 255): green 40 inverted is 215; alpha is red, 200.
    EXPECT_EQ(pixels[0], 215);
    EXPECT_EQ(pixels[1], 215);
    EXPECT_EQ(pixels[2], 215);
    EXPECT_EQ(pixels[3], 200);
    EXPECT_EQ(pixels, ReferenceOutput(rendered.graph, key));
}

TEST(KitRender, MipChainsAndPvrtcLevelsHaveTheirSizes)
{
    CountingContext kit;
    // The checker is requested first but comes out at index 1, because the solid precedes it in
    // the package. A mipmaps value of 0 asks for the full chain, 3 for three levels.
    const std::vector<std::uint8_t> linked = LinkPackages(
        {StandardPackage(4).Bytes()}, {{kCheckerOutput, ptk::kOutputRGBA8, 0}, {kSolidOutput, ptk::kOutputPVRTC4, 3}});
    RenderedHandle rendered(kit, linked);
    ASSERT_EQ(ptk::HandleGetOutputCount(rendered.handle), 2u);
    // Linked outputs follow the pushed order of their sources: the solid's first.
    const ptk::TextureResult full = rendered.Render(rendered.OutputUid(1));
    EXPECT_EQ(full.mipmaps, 0); // the full chain: 16, 8, 4, 2, 1
    // 341 pixels over the five levels, four bytes each, or 1364 bytes.
    EXPECT_EQ(ptk::ChainBytes(16, 16, ptk::kOutputRGBA8, ptk::MipLevelCount(16, 16, 0)), (256u + 64 + 16 + 4 + 1) * 4);
    // Level 1 of a 4-cell checker at 16: 2 x 2 pixels a cell, still exact.
    const auto* level1 = static_cast<const std::uint8_t*>(full.buffer) + 16 * 16 * 4;
    // Level 1 is 8 x 8, and each of its pixels averages a 2 x 2 block lying inside one 4 x 4 cell,
    // so no grey appears. Pixel 0 is in the white cell and pixel 2 in the black one next to it.
    EXPECT_EQ(level1[0], 255);
    EXPECT_EQ(level1[2 * 4], 0);
    const ptk::TextureResult pvrtc = rendered.Render(rendered.OutputUid(0));
    EXPECT_EQ(pvrtc.format, ptk::kOutputPVRTC4);
    EXPECT_EQ(pvrtc.mipmaps, 3);
    // Four bits a pixel give 128 bytes at 16 x 16 and 32 at 8 x 8. The 4 x 4 level would need only
    // 8, but PVRTC has a minimum of 32 bytes a level.
    EXPECT_EQ(ptk::ChainBytes(16, 16, ptk::kOutputPVRTC4, 3), 128u + 32 + 32);
}

namespace
{
// State shared between the image callbacks and the test below: the test's pixel storage, the
// descriptor whose address is pushed as the input value, and a record of the lock and unlock
// calls.
std::vector<std::uint8_t>* gImage = nullptr;
ptk::TextureInput gPushedImage{};
std::vector<std::uint32_t> gLockedSizes;
int gUnlocks = 0;
// Sizes the image to the request and fills it with a repeating pattern, byte i being i * 7 modulo
// 256, so neighbouring pixels and channels differ. It writes into gPushedImage and leaves the
// request untouched, so the pixels reach the render only after that descriptor has been pushed.
void FillImage(ptk::Handle*, std::size_t, unsigned index, std::uint32_t uid, ptk::TextureInput* request)
{
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(uid, kImageInput);
    gLockedSizes.push_back(request->requestedWidth);
    gImage->assign(std::size_t(request->requestedWidth) * request->requestedHeight * 4, 0);
    for (std::size_t i = 0; i < gImage->size(); ++i)
        (*gImage)[i] = std::uint8_t(i * 7);
    gPushedImage.pixels = gImage->data();
    gPushedImage.width = std::uint16_t(request->requestedWidth);
    gPushedImage.height = std::uint16_t(request->requestedHeight);
    gPushedImage.pixelFormat = std::uint8_t(request->requestedPixelFormat);
}
void CountUnlock(ptk::Handle*, std::size_t, unsigned) { ++gUnlocks; }
} // namespace

TEST(KitRender, TintReadsTheImageTheHostGivesAtTheOutputSize)
{
    CountingContext kit;
    std::vector<std::uint8_t> image;
    // The callback writes through this pointer, so it has to be set before the first render. It is
    // cleared at the end because the vector is local to the test.
    gImage = &image;
    gLockedSizes.clear();
    gUnlocks = 0;
    ptk::ContextSetCallback(kit.context, ptk::kCallbackInputImageLock, &FillImage);
    ptk::ContextSetCallback(kit.context, ptk::kCallbackInputImageUnlock, &CountUnlock);
    RenderedHandle rendered(kit, LinkPackages({StandardPackage(2).Bytes()}, {}));
    // Without a pushed image descriptor the request itself is read: nothing given, transparent black.
    EXPECT_EQ(Level0(rendered.Render(kTintOutput)), std::vector<std::uint8_t>(4 * 4 * 4, 0));
    // The pushed value is the descriptor's address; the lock callback fills in its pixels again
    // during the next start.
    ASSERT_EQ(ptk::HandlePushSetInput(rendered.handle, 0, 3, ptk::kInputImage, &gPushedImage, 0), ptk::kOK);
    const float half[4] = {0.5f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(ptk::HandlePushSetInput(rendered.handle, 0, 2, ptk::kInputFloat4, half, 0), ptk::kOK);
    // The same tint goes into a copy of the graph, since the reference does not see values pushed
    // to the handle.
    ptk::Graph tinted = rendered.graph;
    std::memcpy(tinted.inputs[2].value, half, 16);
    const std::vector<std::uint8_t> pixels = Level0(rendered.Render(kTintOutput));
    EXPECT_EQ(pixels, ReferenceOutput(tinted, kTintOutput, image.data()));
    // Red of pixel 1 is image byte 4, which is 4 * 7 = 28, and the tint 0.5 becomes 128: (3584 +
    // 127) / 255 = 14.
    EXPECT_EQ(pixels[4], std::uint8_t((28 * 128 + 127) / 255));
    // One lock and one unlock for each of the two renders, at the output's width of 4, including
    // the first render that got no image.
    EXPECT_EQ(gLockedSizes, (std::vector<std::uint32_t>{4, 4}));
    EXPECT_EQ(gUnlocks, 2);
    gImage = nullptr;
}

TEST(KitRender, EveryKitBlockGoesThroughTheCallbacksAndIsFreed)
{
    const int before = CountingContext::LiveBlocks();
    {
        // The inner scope destroys the handle and then the context before the count is taken
        // again.
        CountingContext kit;
        RenderedHandle rendered(kit, LinkPackages({StandardPackage(3).Bytes()}, {}));
        // Shows that the kit does use the callbacks; otherwise the equal counts at the end would
        // prove nothing.
        EXPECT_GT(CountingContext::LiveBlocks(), before);
        rendered.Render(kCheckerOutput);
        // Requested and finished but never grabbed: freed by the release.
        const std::uint32_t uid = kSolidOutput;
        ptk::HandlePushOutputs(rendered.handle, ptk::kPushOptionOutputsByUID, &uid, 1, 0);
        ptk::HandleStart(rendered.handle, 0);
    }
    EXPECT_EQ(CountingContext::LiveBlocks(), before);
}

TEST(KitRender, HintPushesReadNoValueAndRenderNothing)
{
    CountingContext kit;
    RenderedHandle rendered(kit, LinkPackages({StandardPackage(3).Bytes()}, {}));
    // A null value is accepted because a hint only announces the input; nothing is read through
    // the pointer.
    EXPECT_EQ(ptk::HandlePushSetInput(rendered.handle, ptk::kPushOptionHintOnly, 1, ptk::kInputInt1, nullptr, 0), ptk::kOK);
    const std::uint32_t uid = kSolidOutput;
    EXPECT_EQ(ptk::HandlePushOutputs(rendered.handle, ptk::kPushOptionOutputsByUID | ptk::kPushOptionHintOnly, &uid, 1, 0), ptk::kOK);
    EXPECT_EQ(ptk::HandleStart(rendered.handle, 0), ptk::kOK);
    EXPECT_TRUE(rendered.m_Completed.indices.empty());
    ptk::TextureResult result{};
    // The start succeeded with nothing to do, so there is no finished result to grab.
    EXPECT_EQ(ptk::HandleGrabOutputs(rendered.handle, ptk::kGrabOptionByUID, uid, 1, &result), ptk::kErrNotFound);
    // Wrong type, index past the end, unknown output.
    EXPECT_EQ(ptk::HandlePushSetInput(rendered.handle, 0, 1, ptk::kInputFloat1, &uid, 0), ptk::kErrInvalidParam);
    // The package has inputs 0 to 3. The address of uid serves here and above only as some
    // readable four-byte value.
    EXPECT_EQ(ptk::HandlePushSetInput(rendered.handle, 0, 4, ptk::kInputInt1, &uid, 0), ptk::kErrIndexPastEnd);
    const std::uint32_t unknown = 77;
    EXPECT_EQ(ptk::HandlePushOutputs(rendered.handle, ptk::kPushOptionOutputsByUID, &unknown, 1, 0), ptk::kErrNotFound);
}

namespace
{
int gBudgetCalls = 0;
void CountBudget(ptk::Handle*) { ++gBudgetCalls; }
} // namespace

// Tests the budget as a notice and not a limit: the start that exceeds it still returns success.
TEST(KitRender, AStartOverTheBudgetCallsTheBudgetCallbackOnce)
{
    CountingContext kit;
    gBudgetCalls = 0;
    ptk::ContextSetCallback(kit.context, ptk::kCallbackMemoryBudget, &CountBudget);
    RenderedHandle rendered(kit, LinkPackages({StandardPackage(3).Bytes()}, {}));
    ptk::HardwareResources resources{};
    // One byte is less than any output needs, so the start is bound to exceed it.
    resources.memoryBudget = 1;
    ptk::HardwareResources previous{};
    ASSERT_EQ(ptk::HandleSwitchHardware(rendered.handle, 0, &resources, &previous, 0), ptk::kOK);
    // A new handle reports a budget of 0, the value that stands for no limit.
    EXPECT_EQ(previous.memoryBudget, 0u);
    const std::uint32_t uids[] = {kSolidOutput, kCheckerOutput};
    ptk::HandlePushOutputs(rendered.handle, ptk::kPushOptionOutputsByUID, uids, 2, 0);
    EXPECT_EQ(ptk::HandleStart(rendered.handle, 0), ptk::kOK);
    // Two outputs were requested in the one start, so a call for each output would have given 2.
    EXPECT_EQ(gBudgetCalls, 1);
    resources.memoryBudget = 0; // no limit
    ptk::HandleSwitchHardware(rendered.handle, 0, &resources, nullptr, 0);
    ptk::HandlePushOutputs(rendered.handle, ptk::kPushOptionOutputsByUID, uids, 2, 0);
    ptk::HandleStart(rendered.handle, 0);
    // The count is not reset in between, so staying at 1 shows that the second start made no
    // budget call.
    EXPECT_EQ(gBudgetCalls, 1);
}
