#include "Platform/ProceduralTextureKit/Linker.h"

#include "Platform/ProceduralTextureKit/FailureInjection.h"
#include "Platform/ProceduralTextureKit/Graph.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <vector>

namespace ProceduralTextureKit
{
struct LinkerContext
{
    UIDCollisionCallback collision = nullptr;
    int handleCount = 0;
};

struct LinkerHandle
{
    LinkerContext* context = nullptr;
    Graph pushed;
    std::vector<LinkedOutputRecord> shuffled;
    std::map<std::uint32_t, std::array<std::int32_t, 4>> constants;
    bool everythingSelected = true;
    std::set<std::uint32_t> selected;
    std::vector<std::uint8_t> linked;

    std::uint32_t NextFreeUid() const
    {
        std::uint32_t highest = 0;
        for (const InputRecord& input : pushed.inputs)
            highest = std::max(highest, input.uid);
        for (const GeneratorRecord& generator : pushed.generators)
            highest = std::max(highest, generator.uid);
        for (const LinkedOutputRecord& output : shuffled)
            highest = std::max(highest, output.uid);
        return highest + 1;
    }
    bool UidTaken(std::uint32_t uid) const
    {
        return pushed.FindInput(uid) != nullptr || pushed.FindGenerator(uid) != nullptr ||
               std::any_of(shuffled.begin(), shuffled.end(), [&](const auto& o) { return o.uid == uid; });
    }
};

namespace
{
// Renames one UID of a pushed package when the handle already has it.
std::uint32_t Unique(LinkerHandle& handle, std::map<std::uint32_t, std::uint32_t>& renames, std::uint32_t uid,
                     CollisionKind kind)
{
    if (!handle.UidTaken(uid))
        return uid;
    const std::uint32_t fresh = handle.NextFreeUid();
    renames[uid] = fresh;
    if (handle.context->collision != nullptr)
        handle.context->collision(&handle, kind, uid, fresh);
    return fresh;
}

std::uint32_t Renamed(const std::map<std::uint32_t, std::uint32_t>& renames, std::uint32_t uid)
{
    const auto found = renames.find(uid);
    return found == renames.end() ? uid : found->second;
}

void Merge(LinkerHandle& handle, const Graph& package)
{
    std::map<std::uint32_t, std::uint32_t> inputRenames, outputRenames;
    for (const InputRecord& input : package.inputs)
    {
        InputRecord merged = input;
        merged.uid = Unique(handle, inputRenames, input.uid, kCollisionInput);
        merged.nameOffset = handle.pushed.AddName(package.NameOf(input), input.nameLength);
        handle.pushed.inputs.push_back(merged);
    }
    for (const GeneratorRecord& generator : package.generators)
    {
        GeneratorRecord merged = generator;
        merged.uid = Unique(handle, outputRenames, generator.uid, kCollisionOutput);
        for (std::uint32_t* reference :
             {&merged.colorInput, &merged.imageInput, &merged.sizeInput, &merged.seedInput})
            *reference = Renamed(inputRenames, *reference);
        handle.pushed.generators.push_back(merged);
    }
}

bool IsSelected(const LinkerHandle& handle, std::uint32_t sourceKey)
{
    return handle.everythingSelected || handle.selected.count(sourceKey) != 0;
}

LinkedOutputRecord PlainOutput(std::uint32_t uid)
{
    LinkedOutputRecord output{};
    output.uid = uid;
    output.format = kOutputRGBA8;
    for (std::uint32_t c = 0; c < 4; ++c)
        output.shuffle.channels[c] = {uid, c, 0.0f, 1.0f};
    return output;
}

// The generators the outputs read, in pushed order, and the inputs with constants applied.
Graph LinkedGraph(const LinkerHandle& handle)
{
    Graph graph;
    for (const GeneratorRecord& generator : handle.pushed.generators)
    {
        if (!IsSelected(handle, generator.uid))
            continue;
        bool shuffledAny = false;
        for (const LinkedOutputRecord& output : handle.shuffled)
            if (output.shuffle.channels[0].sourceKey == generator.uid)
            {
                graph.outputs.push_back(output);
                shuffledAny = true;
            }
        if (!shuffledAny)
            graph.outputs.push_back(PlainOutput(generator.uid));
    }
    std::set<std::uint32_t> used;
    for (const LinkedOutputRecord& output : graph.outputs)
        for (const ShuffleChannel& channel : output.shuffle.channels)
            used.insert(channel.sourceKey);
    for (const GeneratorRecord& generator : handle.pushed.generators)
        if (used.count(generator.uid) != 0)
            graph.generators.push_back(generator);
    for (const InputRecord& input : handle.pushed.inputs)
    {
        InputRecord linked = input;
        linked.nameOffset = graph.AddName(handle.pushed.NameOf(input), input.nameLength);
        const auto constant = handle.constants.find(input.uid);
        if (constant != handle.constants.end())
        {
            linked.flags |= kInputFlagConstant;
            for (int c = 0; c < 4; ++c)
            {
                const std::int32_t value = constant->second[c];
                if (IsIntegerInput(input.type))
                    std::memcpy(&linked.value[c], &value, 4);
                else
                {
                    const float asFloat = float(value);
                    std::memcpy(&linked.value[c], &asFloat, 4);
                }
            }
        }
        graph.inputs.push_back(linked);
    }
    return graph;
}
} // namespace

int LinkerContextInit(LinkerContext** context, unsigned apiVersion, unsigned variant)
{
    if (context == nullptr)
        return kErrInvalidParam;
    *context = nullptr;
    if (ShouldFail(Operation::kLinkerContextInit))
        return kErrInjected;
    if (apiVersion != kLinkerApiVersion || variant != kLinkerVariant)
        return kErrBadVersion;
    *context = new (std::nothrow) LinkerContext;
    return *context != nullptr ? kOK : kErrNoMemory;
}

int LinkerContextSetCallback(LinkerContext* context, LinkerCallbackKind kind, UIDCollisionCallback function)
{
    if (ShouldFail(Operation::kLinkerContextSetCallback))
        return kErrInjected;
    if (context == nullptr || kind != kLinkerCallbackUIDCollision)
        return kErrInvalidParam;
    context->collision = function;
    return kOK;
}

int LinkerContextRelease(LinkerContext* context)
{
    if (context == nullptr)
        return kErrInvalidParam;
    if (context->handleCount != 0)
        return kErrBadState;
    delete context;
    return kOK;
}

int LinkerHandleInit(LinkerHandle** handle, LinkerContext* context)
{
    if (handle == nullptr || context == nullptr)
        return kErrInvalidParam;
    *handle = nullptr;
    if (ShouldFail(Operation::kLinkerHandleInit))
        return kErrInjected;
    *handle = new (std::nothrow) LinkerHandle;
    if (*handle == nullptr)
        return kErrNoMemory;
    (*handle)->context = context;
    ++context->handleCount;
    return kOK;
}

int LinkerHandlePushAssembly(LinkerHandle* handle, const std::uint8_t* bytes, std::size_t size)
{
    if (handle == nullptr)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kLinkerPushAssembly))
        return kErrInjected;
    try
    {
        Graph package;
        const int read = ReadGraph(bytes, size, GraphForm::kPackage, package);
        if (read != kOK)
            return read;
        Merge(*handle, package);
        return kOK;
    }
    catch (const std::bad_alloc&)
    {
        return kErrNoMemory;
    }
}

int LinkerHandleShuffleOutput(LinkerHandle* handle, std::uint32_t* newKey, unsigned formatCode, unsigned mipmaps,
                              unsigned options, const OutputShuffle* shuffle)
{
    if (handle == nullptr || newKey == nullptr || shuffle == nullptr || options != kShuffleOptionByUID)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kLinkerShuffleOutput))
        return kErrInjected;
    if ((formatCode != kOutputRGBA8 && formatCode != kOutputPVRTC4) || mipmaps > 32 || shuffle->rangesUsed > 1)
        return kErrInvalidParam;
    for (const ShuffleChannel& channel : shuffle->channels)
    {
        if (channel.sourceChannel > 3)
            return kErrInvalidParam;
        if (handle->pushed.FindGenerator(channel.sourceKey) == nullptr)
            return kErrNotFound;
    }
    try
    {
        LinkedOutputRecord output{};
        output.uid = handle->NextFreeUid();
        output.format = formatCode;
        output.mipmaps = mipmaps;
        output.shuffle = *shuffle;
        handle->shuffled.push_back(output);
        *newKey = output.uid;
        return kOK;
    }
    catch (const std::bad_alloc&)
    {
        return kErrNoMemory;
    }
}

int LinkerHandleSetInputConstant(LinkerHandle* handle, std::uint32_t inputUid, const std::int32_t values[4])
{
    if (handle == nullptr || values == nullptr)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kLinkerSetInputConstant))
        return kErrInjected;
    const InputRecord* input = handle->pushed.FindInput(inputUid);
    if (input == nullptr)
        return kErrNotFound;
    if (input->type == kInputImage)
        return kErrInvalidParam;
    try
    {
        handle->constants[inputUid] = {values[0], values[1], values[2], values[3]};
        return kOK;
    }
    catch (const std::bad_alloc&)
    {
        return kErrNoMemory;
    }
}

int LinkerHandleSelectOutputs(LinkerHandle* handle, SelectMode mode, std::uint32_t key)
{
    if (handle == nullptr)
        return kErrInvalidParam;
    if (ShouldFail(Operation::kLinkerSelectOutputs))
        return kErrInjected;
    try
    {
        switch (mode)
        {
        case kSelectUnselectAll:
            handle->everythingSelected = false;
            handle->selected.clear();
            return kOK;
        case kSelectSelect:
            if (handle->pushed.FindGenerator(key) == nullptr)
                return kErrNotFound;
            if (handle->everythingSelected)
                return kOK;
            handle->selected.insert(key);
            return kOK;
        }
        return kErrInvalidParam;
    }
    catch (const std::bad_alloc&)
    {
        return kErrNoMemory;
    }
}

int LinkerHandleLink(LinkerHandle* handle, const std::uint8_t** data, std::size_t* size)
{
    if (handle == nullptr || data == nullptr || size == nullptr)
        return kErrInvalidParam;
    *data = nullptr;
    *size = 0;
    if (ShouldFail(Operation::kLinkerLink))
        return kErrInjected;
    if (handle->pushed.generators.empty())
        return kErrBadState;
    try
    {
        handle->linked = WriteGraph(LinkedGraph(*handle), GraphForm::kLinked);
        *data = handle->linked.data();
        *size = handle->linked.size();
        return kOK;
    }
    catch (const std::bad_alloc&)
    {
        return kErrNoMemory;
    }
}

int LinkerHandleRelease(LinkerHandle* handle)
{
    if (handle == nullptr)
        return kErrInvalidParam;
    --handle->context->handleCount;
    delete handle;
    return kOK;
}
} // namespace ProceduralTextureKit
