/*
 * Turns linked graph data into rendered textures on request, with one handle holding the parsed
 * graph, the pushed values, the queue of requested outputs and the finished results. The host
 * creates a handle, pushes input values and output uids, and starts it; the start drains the
 * queue, rendering each output's generators, shuffling their channels, building mip levels and
 * keeping the buffer until it is grabbed or flushed. Pixel memory comes from the handle's context,
 * and ownership of a buffer moves from the renderer to the finished list and then to whoever grabs
 * it. Errors come back as codes, so allocation exceptions are caught at the entry points that can
 * raise them.
 */
#include "Platform/ProceduralTextureKit/Context.h"
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/FailureInjection.h"
#include "Platform/ProceduralTextureKit/Graph.h"
#include "Platform/ProceduralTextureKit/Pvrtc.h"
#include "Platform/ProceduralTextureKit/Render.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ProceduralTextureKit
{
namespace
{
struct RequestedOutput
{
    std::uint32_t uid;
    std::size_t userData;
};

// Holds the buffer pointer without a destructor that frees it, so an entry must leave the list
// through FreeFinished or have its buffer handed over by a grab.
struct FinishedOutput
{
    std::uint32_t uid;
    TextureResult result;
};

// One generator rendered at one size during a start, shared by the outputs that read it.
struct RenderedSource
{
    std::uint32_t uid;
    int width, height;
    std::uint8_t* pixels;
};
} // namespace

// Every container draws on the owner context's memory, so the context must outlive the handle.
struct Handle
{
    explicit Handle(Context* owner)
        : context(owner), graph(owner), visible(KitAllocator<std::uint32_t>(owner)),
          images(KitAllocator<const TextureInput*>(owner)), requested(KitAllocator<RequestedOutput>(owner)),
          finished(KitAllocator<FinishedOutput>(owner))
    {
    }
    Context* context;
    Graph graph;
    // Built once at init. Hosts count inputs in this numbering: with graph inputs constant, float,
    // image, host index 1 is graph input 2.
    KitVector<std::uint32_t> visible;           // graph input of each input index (constants left out)
    // Only the pointer is kept, so a pushed descriptor has to stay alive until the start that
    // reads it. Indexed by graph input, not by host index.
    KitVector<const TextureInput*> images;      // per graph input: the pushed image descriptor
    // A queue without duplicate uids; a start takes requests from the front.
    KitVector<RequestedOutput> requested;
    // At most one entry per uid, because Keep drops the older one.
    KitVector<FinishedOutput> finished;
    // Zeroed until the host switches hardware, and a zero memory budget means no budget check.
    HardwareResources resources{};
};

namespace
{
// One kit block, freed unless released.
class KitBlock
{
public:
    // A failed allocation leaves a null pointer instead of throwing, so users test Get() before
    // writing.
    KitBlock(Context* context, std::size_t bytes)
        : m_Context(context), m_Pointer(static_cast<std::uint8_t*>(KitMalloc(context, bytes, 16)))
    {
    }
    // After Release the pointer is null and KitFree ignores it, so the new owner's block survives.
    ~KitBlock() { KitFree(m_Context, m_Pointer); }
    KitBlock(const KitBlock&) = delete;
    KitBlock& operator=(const KitBlock&) = delete;
    std::uint8_t* Get() const { return m_Pointer; }
    std::uint8_t* Release()
    {
        std::uint8_t* pointer = m_Pointer;
        m_Pointer = nullptr;
        return pointer;
    }

private:
    Context* m_Context;
    std::uint8_t* m_Pointer;
};

// The generators rendered for one output, freed together.
class StartScratch
{
public:
    explicit StartScratch(Context* context) : m_Context(context), m_Sources(KitAllocator<RenderedSource>(context)) {}
    ~StartScratch()
    {
        for (const RenderedSource& source : m_Sources)
            KitFree(m_Context, source.pixels);
    }
    Context* GetContext() const { return m_Context; }
    // Growing this list moves only the records; the pixel blocks stay put, so pointers handed out
    // earlier remain valid.
    KitVector<RenderedSource>& Sources() { return m_Sources; }

private:
    Context* m_Context;
    KitVector<RenderedSource> m_Sources;
};

// The raw 32 bits of one component, or 0 when the uid finds no input, which is how a generator
// without a seed input gets seed 0.
std::uint32_t InputWord(const Graph& graph, std::uint32_t uid, int component)
{
    const InputRecord* input = graph.FindInput(uid);
    return input ? input->value[component] : 0;
}

// Each side is 2 to the clamped log2: inputs (9, 20) give 512 x 2048, and a generator without a
// size input gives 256 x 256.
void OutputSize(const Graph& graph, const GeneratorRecord& generator, int& width, int& height)
{
    int log2[2] = {kDefaultSizeLog2, kDefaultSizeLog2};
    if (generator.sizeInput != 0)
        for (int c = 0; c < 2; ++c)
        {
            // The word is reread as signed, so a negative log2 clamps to 0 (one pixel) instead of
            // passing for a huge unsigned value.
            std::int32_t value;
            const std::uint32_t word = InputWord(graph, generator.sizeInput, c);
            std::memcpy(&value, &word, 4);
            log2[c] = std::clamp(value, 0, kMaxSizeLog2);
        }
    width = 1 << log2[0];
    height = 1 << log2[1];
}

// Rounds to nearest and clamps before the cast, since converting an out-of-range float to a byte
// is undefined: 0.5 gives 128, 1.0 gives 255.5 and so 255. The negated comparison also sends NaN
// to 0.
std::uint8_t ColorByte(float v)
{
    const float scaled = v * 255.0f + 0.5f;
    return std::uint8_t(!(scaled > 0.0f) ? 0.0f : scaled >= 255.0f ? 255.0f : scaled);
}

// Translates a uid to the host's numbering. A constant input has no host index and yields
// unsigned(-1), which the image callbacks then receive.
unsigned InputIndexOf(const Handle& handle, std::uint32_t uid)
{
    for (unsigned i = 0; i < handle.visible.size(); ++i)
        if (handle.graph.inputs[handle.visible[i]].uid == uid)
            return i;
    return unsigned(-1);
}

// Asks the host for an image input at the render size: the host fills the
// descriptor it pushed as the input's value. Null when it gives none that fits.
const std::uint8_t* LockImage(Handle& handle, std::uint32_t uid, std::size_t userData, int width, int height)
{
    // Zeroed first, so a callback that leaves it untouched yields null pixels and is refused
    // below.
    TextureInput request{};
    request.requestedWidth = std::uint32_t(width);
    request.requestedHeight = std::uint32_t(height);
    request.requestedPixelFormat = kImageRGBA8;
    const unsigned index = InputIndexOf(handle, uid);
    if (handle.context->inputImageLock != nullptr)
        handle.context->inputImageLock(&handle, userData, index, uid, &request);
    const InputRecord* input = handle.graph.FindInput(uid);
    // The pointer difference gives the graph index that images uses; the host index would pick the
    // wrong slot as soon as a constant precedes this input.
    const TextureInput* given = handle.images[std::size_t(input - handle.graph.inputs.data())];
    // With no descriptor pushed, whatever the callback wrote into the request itself is used.
    if (given == nullptr)
        given = &request;
    // The size must match exactly because nothing here rescales: a 128 x 128 image for a 256 x 256
    // render counts as no image.
    if (given->pixels == nullptr || given->width != width || given->height != height ||
        given->pixelFormat != std::uint8_t(kImageRGBA8))
        return nullptr;
    return static_cast<const std::uint8_t*>(given->pixels);
}

void UnlockImage(Handle& handle, std::uint32_t uid, std::size_t userData)
{
    if (handle.context->inputImageUnlock != nullptr)
        handle.context->inputImageUnlock(&handle, userData, InputIndexOf(handle, uid));
}

// Renders a generator at the size into the pixels, with its inputs.
void RenderGeneratorInto(Handle& handle, const GeneratorRecord& generator, int width, int height, std::size_t userData,
                         std::uint8_t* pixels)
{
    GeneratorInputs inputs{};
    std::memcpy(inputs.color, generator.colorA, 4);
    // A float3 input replaces three channels and leaves the alpha of colorA; a float4 replaces all
    // four.
    if (const InputRecord* color = handle.graph.FindInput(generator.colorInput))
        for (int c = 0; c < InputComponentCount(color->type); ++c)
        {
            float v;
            std::memcpy(&v, &color->value[c], 4);
            inputs.color[c] = ColorByte(v);
        }
    inputs.seed = InputWord(handle.graph, generator.seedInput, 0);
    if (generator.kind == kGeneratorTint)
        inputs.image = LockImage(handle, generator.imageInput, userData, width, height);
    RenderGenerator(generator, inputs, width, height, pixels);
    // Called even when the lock gave no usable image, so the host sees one unlock for each lock.
    if (generator.kind == kGeneratorTint)
        UnlockImage(handle, generator.imageInput, userData);
}

// The generator's pixels at the size, rendered once per start.
const std::uint8_t* RenderSource(Handle& handle, StartScratch& scratch, const GeneratorRecord& generator, int width,
                                 int height, std::size_t userData)
{
    // The size is part of the key, because a generator is rendered at the size of the output
    // reading it, not necessarily at its own.
    for (const RenderedSource& source : scratch.Sources())
        if (source.uid == generator.uid && source.width == width && source.height == height)
            return source.pixels;
    KitBlock block(scratch.GetContext(), std::size_t(width) * height * 4);
    std::uint8_t* pixels = block.Get();
    if (pixels == nullptr)
        return nullptr;
    // Room is made while the block still owns the pixels. If this throws, the block frees them;
    // afterwards the push cannot throw between Release and the record taking ownership.
    scratch.Sources().reserve(scratch.Sources().size() + 1);
    scratch.Sources().push_back({generator.uid, width, height, block.Release()});
    RenderGeneratorInto(handle, generator, width, height, userData, pixels);
    return pixels;
}

// Whether the shuffle hands one source's channels on unchanged.
bool IsPlainShuffle(const OutputShuffle& shuffle)
{
    // Ranges can alter values even when the channels line up, so they rule out the direct path.
    if (shuffle.rangesUsed != 0)
        return false;
    // Plain means that all four channels name one source and channel c reads channel c. An order
    // of 2, 1, 0, 3 from a single source still needs the shuffle.
    for (std::uint32_t c = 0; c < 4; ++c)
        if (shuffle.channels[c].sourceKey != shuffle.channels[0].sourceKey || shuffle.channels[c].sourceChannel != c)
            return false;
    return true;
}

// The first level of an output from its sources, through the shuffle. An
// output that is one source unchanged is rendered straight into place.
bool ComposeLevel(Handle& handle, StartScratch& scratch, const LinkedOutputRecord& output, int width, int height,
                  std::size_t userData, std::uint8_t* rgba)
{
    if (IsPlainShuffle(output.shuffle))
    {
        // Skips both the scratch copy and the per-pixel pass. The lookup is dereferenced unchecked
        // because the graph reader refuses source keys that name no generator.
        RenderGeneratorInto(handle, *handle.graph.FindGenerator(output.shuffle.channels[0].sourceKey), width, height,
                            userData, rgba);
        return true;
    }
    const std::uint8_t* sources[4];
    for (int c = 0; c < 4; ++c)
    {
        const GeneratorRecord* generator = handle.graph.FindGenerator(output.shuffle.channels[c].sourceKey);
        // Channels sharing a source get the same pixels back, so a source read by three channels
        // is rendered and its image locked once.
        sources[c] = RenderSource(handle, scratch, *generator, width, height, userData);
        if (sources[c] == nullptr)
            return false;
    }
    const bool ranges = output.shuffle.rangesUsed != 0;
    const std::size_t count = std::size_t(width) * height;
    for (int c = 0; c < 4; ++c)
    {
        const ShuffleChannel& channel = output.shuffle.channels[c];
        // The shuffle of a byte depends only on the channel, so 256 results are worked out once
        // and looked up per pixel; a 256 x 256 level has 65536 of them.
        std::uint8_t table[256];
        for (int v = 0; v < 256; ++v)
            table[v] = ShuffleValue(std::uint8_t(v), channel, ranges);
        // Offsetting the start selects the source channel. With sourceChannel 2 and c 0, bytes 2,
        // 6, 10 of the source go to bytes 0, 4, 8 of the output.
        const std::uint8_t* source = sources[c] + channel.sourceChannel;
        for (std::size_t i = 0; i < count; ++i)
            rgba[i * 4 + c] = table[source[i * 4]];
    }
    return true;
}

// Renders one output into a new buffer of every level. RGBA levels are
// composed and reduced in place; PVRTC levels are encoded from a scratch level.
int RenderOutput(Handle& handle, const LinkedOutputRecord& output, std::size_t userData, TextureResult& result)
{
    StartScratch scratch(handle.context);
    int width, height;
    // The source of the first channel sets the size of the whole output; the other sources are
    // rendered at that size too. RequestedBytes must follow the same rule for its total to match.
    OutputSize(handle.graph, *handle.graph.FindGenerator(output.shuffle.channels[0].sourceKey), width, height);
    const int levels = MipLevelCount(width, height, output.mipmaps);
    // One block holds all levels back to back, largest first. It is freed on every early return,
    // until Release passes it to the result.
    KitBlock buffer(handle.context, ChainBytes(width, height, output.format, levels));
    if (buffer.Get() == nullptr)
        return kErrNoMemory;
    if (output.format != kOutputPVRTC4)
    {
        std::uint8_t* at = buffer.Get();
        if (!ComposeLevel(handle, scratch, output, width, height, userData, at))
            return kErrNoMemory;
        for (int index = 1, w = width, h = height; index < levels; ++index)
        {
            // The next level starts where the current one ends, so each is reduced from its
            // finished predecessor without a scratch buffer.
            std::uint8_t* next = at + LevelBytes(w, h, output.format);
            DownsampleLevel(at, w, h, next);
            at = next;
            // Each side halves but stops at 1, so an 8 x 2 level is followed by 4 x 1, 2 x 1 and 1
            // x 1.
            w = std::max(w / 2, 1), h = std::max(h / 2, 1);
        }
    }
    else
    {
        KitBlock level(handle.context, std::size_t(width) * height * 4);
        // Sized for the second level, the largest one ever written to it: 128 x 128 for a 256 x
        // 256 output.
        KitBlock smaller(handle.context, std::size_t(std::max(width / 2, 1)) * std::max(height / 2, 1) * 4);
        std::uint8_t* rgba = level.Get();
        if (rgba == nullptr || smaller.Get() == nullptr ||
            !ComposeLevel(handle, scratch, output, width, height, userData, rgba))
            return kErrNoMemory;
        std::uint8_t* at = buffer.Get();
        for (int index = 0, w = width, h = height; index < levels; ++index)
        {
            EncodePvrtc4(rgba, w, h, at);
            at += LevelBytes(w, h, output.format);
            // The last level has no successor, so the reduction is skipped after it.
            if (index + 1 < levels)
            {
                DownsampleLevel(rgba, w, h, smaller.Get());
                w = std::max(w / 2, 1), h = std::max(h / 2, 1);
                // Copied back so that rgba holds the level to encode on the next pass; encoded
                // data in the buffer could not serve as the source of a reduction.
                std::memcpy(rgba, smaller.Get(), std::size_t(w) * h * 4);
            }
        }
    }
    result = {};
    result.buffer = buffer.Release();
    result.width = std::uint16_t(width);
    result.height = std::uint16_t(height);
    result.format = std::uint8_t(output.format);
    // An output declared with 0 mipmaps reports 0, although its buffer holds the number of levels
    // computed above; other outputs report that number.
    result.mipmaps = std::uint8_t(output.mipmaps == 0 ? 0 : levels);
    return kOK;
}

// Counts the result buffers of the queued outputs only. Scratch levels, rendered sources and
// results already finished are left out.
std::size_t RequestedBytes(const Handle& handle)
{
    std::size_t total = 0;
    for (const RequestedOutput& request : handle.requested)
        for (const LinkedOutputRecord& output : handle.graph.outputs)
            if (output.uid == request.uid)
            {
                int width, height;
                OutputSize(handle.graph, *handle.graph.FindGenerator(output.shuffle.channels[0].sourceKey), width, height);
                total += ChainBytes(width, height, output.format, MipLevelCount(width, height, output.mipmaps));
            }
    return total;
}

// Erasing invalidates the iterator, so callers must not go on using it.
void FreeFinished(Handle& handle, KitVector<FinishedOutput>::iterator at)
{
    KitFree(handle.context, at->result.buffer);
    handle.finished.erase(at);
}

// A second render of a uid replaces a result that nobody grabbed, freeing its buffer. The push
// relies on capacity reserved by HandleStart; otherwise a throw here would lose the new buffer.
void Keep(Handle& handle, std::uint32_t uid, const TextureResult& result)
{
    for (auto it = handle.finished.begin(); it != handle.finished.end(); ++it)
        if (it->uid == uid)
        {
            FreeFinished(handle, it);
            break;
        }
    handle.finished.push_back({uid, result});
}
} // namespace

// On success the caller owns the handle and ends it with HandleRelease. Once the parameters have
// passed, a failure leaves the caller's pointer null.
int HandleInit(Handle** handle, Context* context, const std::uint8_t* data, std::size_t size, const void* reserved)
{
    if (handle == nullptr || context == nullptr || reserved != nullptr)
        return kErrInvalidParam;
    *handle = nullptr;
    if (ShouldFail(Operation::kHandleInit))
        return kErrInjected;
    void* memory = KitMalloc(context, sizeof(Handle), alignof(Handle) < 16 ? 16 : alignof(Handle));
    if (memory == nullptr)
        return kErrNoMemory;
    // Built in context memory, so every exit has to run the destructor by hand and then KitFree;
    // delete would go to the wrong heap.
    Handle* created = new (memory) Handle(context);
    try
    {
        const int read = ReadGraph(data, size, GraphForm::kLinked, created->graph);
        if (read != kOK)
        {
            created->~Handle();
            KitFree(context, memory);
            return read;
        }
        for (std::uint32_t i = 0; i < created->graph.inputs.size(); ++i)
            if ((created->graph.inputs[i].flags & kInputFlagConstant) == 0)
                created->visible.push_back(i);
        // One slot for every graph input, constants and non-images included, so that a graph index
        // can be used directly.
        created->images.assign(created->graph.inputs.size(), nullptr);
    }
    catch (const std::bad_alloc&)
    {
        created->~Handle();
        KitFree(context, memory);
        return kErrNoMemory;
    }
    // Counted only once nothing can fail any more, to balance the decrement in HandleRelease.
    ++context->handleCount;
    *handle = created;
    return kOK;
}

unsigned HandleGetInputCount(const Handle* handle) { return handle ? unsigned(handle->visible.size()) : 0; }
unsigned HandleGetOutputCount(const Handle* handle) { return handle ? unsigned(handle->graph.outputs.size()) : 0; }

int HandleGetInputDesc(Handle* handle, unsigned index, InputDesc* desc)
{
    if (handle == nullptr || desc == nullptr)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kHandleInputDesc))
        return kErrInjected;
    if (index >= handle->visible.size())
        return kErrIndexPastEnd;
    const InputRecord& input = handle->graph.inputs[handle->visible[index]];
    desc->uid = input.uid;
    desc->type = input.type;
    desc->name = handle->graph.NameOf(input);
    // Raw words, floats or ints by type. A pushed number overwrites the record, so this reports
    // the latest push and not the default from the data.
    std::memcpy(desc->value, input.value, sizeof(desc->value));
    return kOK;
}

int HandleGetOutputDesc(Handle* handle, unsigned index, OutputDesc* desc)
{
    if (handle == nullptr || desc == nullptr)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kHandleOutputDesc))
        return kErrInjected;
    if (index >= handle->graph.outputs.size())
        return kErrIndexPastEnd;
    const LinkedOutputRecord& output = handle->graph.outputs[index];
    desc->uid = output.uid;
    desc->format = output.format;
    desc->mipmaps = output.mipmaps;
    return kOK;
}

// The type must equal the declared one; nothing is converted. Numbers are copied at once, while
// for an image only the descriptor's address is stored.
int HandlePushSetInput(Handle* handle, unsigned options, unsigned index, unsigned type, const void* value, std::size_t)
{
    if (handle == nullptr)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kHandlePushSetInput))
        return kErrInjected;
    if (index >= handle->visible.size())
        return kErrIndexPastEnd;
    InputRecord& input = handle->graph.inputs[handle->visible[index]];
    if (input.type != type)
        return kErrInvalidParam;
    // Tested before the value, so a hint may come with a null one; it checks the index and type
    // and changes nothing.
    if (options & kPushOptionHintOnly)
        return kOK;
    if (value == nullptr)
        return kErrInvalidParam;
    if (type == kInputImage)
        handle->images[handle->visible[index]] = static_cast<const TextureInput*>(value);
    else
        std::memcpy(input.value, value, std::size_t(InputComponentCount(type)) * 4);
    return kOK;
}

int HandlePushOutputs(Handle* handle, unsigned options, const std::uint32_t* uids, unsigned count,
                      std::size_t userData)
{
    if (handle == nullptr || (uids == nullptr && count != 0) || (options & kPushOptionOutputsByUID) == 0)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kHandlePushOutputs))
        return kErrInjected;
    // All uids are checked before any is queued, so one unknown uid leaves the queue as it was.
    for (unsigned i = 0; i < count; ++i)
        if (std::none_of(handle->graph.outputs.begin(), handle->graph.outputs.end(),
                         [&](const LinkedOutputRecord& output) { return output.uid == uids[i]; }))
            return kErrNotFound;
    if (options & kPushOptionHintOnly)
        return kOK;
    try
    {
        // A uid already waiting is not queued again and keeps the userData of its first push:
        // pushing 7, 7, 9 queues two requests.
        for (unsigned i = 0; i < count; ++i)
            if (std::none_of(handle->requested.begin(), handle->requested.end(),
                             [&](const RequestedOutput& request) { return request.uid == uids[i]; }))
                handle->requested.push_back({uids[i], userData});
        return kOK;
    }
    catch (const std::bad_alloc&)
    {
        return kErrNoMemory;
    }
}

int HandleSwitchHardware(Handle* handle, unsigned, const HardwareResources* resources, HardwareResources* previous,
                         unsigned)
{
    if (handle == nullptr || resources == nullptr)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kHandleSwitchHardware))
        return kErrInjected;
    if (previous != nullptr)
        *previous = handle->resources;
    handle->resources = *resources;
    return kOK;
}

// Renders synchronously on the calling thread and calls the host back from inside the loop. An
// empty queue gives kOK.
int HandleStart(Handle* handle, unsigned)
{
    if (handle == nullptr)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kHandleStart))
        return kErrInjected;
    const std::uint32_t budget = handle->resources.memoryBudget;
    // Going over the budget only notifies the host; rendering goes ahead whatever the callback
    // does.
    if (budget != 0 && RequestedBytes(*handle) > budget && handle->context->memoryBudget != nullptr)
        handle->context->memoryBudget(handle);
    int result = kOK;
    try
    {
        while (!handle->requested.empty())
        {
            // Copied and removed before rendering, so a failing output is not retried and the loop
            // moves on.
            const RequestedOutput request = handle->requested.front();
            handle->requested.erase(handle->requested.begin());
            // Found without an end check, because HandlePushOutputs queues only uids that the
            // graph's outputs contain.
            const auto output = std::find_if(handle->graph.outputs.begin(), handle->graph.outputs.end(),
                                             [&](const LinkedOutputRecord& o) { return o.uid == request.uid; });
            handle->finished.reserve(handle->finished.size() + 1); // so keeping the result cannot throw
            TextureResult rendered;
            if (RenderOutput(*handle, *output, request.userData, rendered) != kOK)
            {
                // A pixel buffer that cannot be had costs this output alone; the remaining ones
                // are still rendered and the error is reported at the end.
                result = kErrNoMemory;
                continue;
            }
            Keep(*handle, request.uid, rendered);
            // Called after Keep, so the host can grab the result from within the callback. The
            // index is the output's position in the graph, not its uid.
            if (handle->context->outputCompleted != nullptr)
                handle->context->outputCompleted(handle, unsigned(output - handle->graph.outputs.begin()),
                                                 request.userData);
        }
    }
    catch (const std::bad_alloc&)
    {
        // A list that could not grow ends the whole start: waiting requests are dropped, while
        // results finished before stay available.
        handle->requested.clear();
        result = kErrNoMemory;
    }
    return result;
}

int HandleFlush(Handle* handle)
{
    if (handle == nullptr)
        return kErrInvalidParam;
    handle->requested.clear();
    // Taken from the back, so no erase has to shift the entries that remain.
    while (!handle->finished.empty())
        FreeFinished(*handle, handle->finished.end() - 1);
    return kOK;
}

// Accepts exactly one output per call, named by uid.
int HandleGrabOutputs(Handle* handle, unsigned options, std::uint32_t uid, unsigned count, TextureResult* result)
{
    if (handle == nullptr || result == nullptr || options != kGrabOptionByUID || count != 1)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kHandleGrab))
        return kErrInjected;
    for (auto it = handle->finished.begin(); it != handle->finished.end(); ++it)
        if (it->uid == uid)
        {
            *result = it->result;
            // Erased without freeing: the buffer now belongs to the caller, to be freed through
            // the same context. A second grab of the uid gives kErrNotFound.
            handle->finished.erase(it);
            return kOK;
        }
    return kErrNotFound;
}

int HandleRelease(Handle* handle)
{
    if (handle == nullptr)
        return kErrInvalidParam;
    // The list does not free result buffers itself, so ungrabbed ones must go before the
    // destructor runs.
    HandleFlush(handle);
    // Saved first, since the handle's members are gone once its destructor has run, and the block
    // still has to be freed.
    Context* context = handle->context;
    --context->handleCount;
    handle->~Handle();
    KitFree(context, handle);
    return kOK;
}
} // namespace ProceduralTextureKit
