#include "Runtime/Substance/SubstancePacking.h"

#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/Linker.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Substance/LinkedSubstanceHandle.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ptk = ProceduralTextureKit;

namespace
{
constexpr int kLinkedAlignment = 32;
constexpr std::uint32_t kMissingInputIndex = 0xFFFFFFFFu;

ProceduralMaterial* gPackingMaterial = nullptr;

// Linker objects of one packing step, released whenever it ends.
struct LinkerSession
{
    ptk::LinkerContext* context = nullptr;
    ptk::LinkerHandle* handle = nullptr;

    bool Open(bool withCollisionCallback)
    {
        if (ptk::LinkerContextInit(&context, ptk::kLinkerApiVersion, ptk::kLinkerVariant) != ptk::kOK)
            return false;
        if (withCollisionCallback &&
            ptk::LinkerContextSetCallback(context, ptk::kLinkerCallbackUIDCollision, &OnLinkerUIDCollision) != ptk::kOK)
            return false;
        return ptk::LinkerHandleInit(&handle, context) == ptk::kOK;
    }
    void Release()
    {
        if (handle != nullptr)
            ptk::LinkerHandleRelease(handle);
        if (context != nullptr)
            ptk::LinkerContextRelease(context);
        handle = nullptr;
        context = nullptr;
    }
    ~LinkerSession() { Release(); }
};

void MarkAllBroken(const std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* material : materials)
        material->MarkBroken();
}

bool IsLinkTimeInput(const ProceduralMaterial& material, const SubstanceInput& input)
{
    return (material.GetFlags() & ProceduralMaterial::kFlagConstantSizeAndSeed) != 0 &&
           (input.name == "$outputsize" || input.name == "$randomseed");
}

unsigned LinkerFormatCode(TextureFormat format)
{
    return format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4 ? ptk::kOutputPVRTC4 : ptk::kOutputRGBA8;
}

ptk::OutputShuffle DescribeShuffle(const ProceduralTexture& texture, std::uint32_t key)
{
    ptk::OutputShuffle shuffle{};
    auto set = [&](int channel, std::uint32_t source, std::uint32_t sourceChannel, float first, float second) {
        shuffle.channels[channel] = ptk::ShuffleChannel{source, sourceChannel, first, second};
    };
    switch (texture.GetUsageMode())
    {
    case 3:
        set(0, key, 1, 1, 0);
        set(1, key, 1, 1, 0);
        set(2, key, 1, 1, 0);
        set(3, key, 0, 0, 1);
        shuffle.rangesUsed = 1;
        break;
    case 4:
        set(0, key, 0, 0, 1);
        set(1, key, 1, 1, 0);
        set(2, key, 2, 0, 1);
        set(3, key, 3, 0, 1);
        shuffle.rangesUsed = 1;
        break;
    default:
    {
        const std::uint32_t alpha = texture.GetAlphaSource() != 0 && texture.GetAlphaKey() != 0 ? texture.GetAlphaKey() : key;
        set(0, key, 0, 0, 0);
        set(1, key, 1, 0, 0);
        set(2, key, 2, 0, 0);
        set(3, alpha, texture.IsAlphaSourceGrayscale() ? 0 : 3, 0, 0);
        break;
    }
    }
    return shuffle;
}

// Inputs whose identifiers are not known yet learn them from a link of the
// package alone. False when that link cannot be made.
bool LearnInputIdentifiers(ProceduralMaterial& material, const SubstanceArchive& package, ptk::Context* context)
{
    LinkerSession session;
    const std::uint8_t* linked = nullptr;
    std::size_t size = 0;
    if (!session.Open(false) ||
        ptk::LinkerHandlePushAssembly(session.handle, package.GetPackageData(), package.GetPackageDataSize()) != ptk::kOK ||
        ptk::LinkerHandleLink(session.handle, &linked, &size) != ptk::kOK)
        return false;
    ptk::Handle* temporary = nullptr;
    if (ptk::HandleInit(&temporary, context, linked, size, nullptr) != ptk::kOK)
        return true;
    for (SubstanceInput& input : material.GetInputs())
    {
        ptk::InputDesc desc{};
        if (ptk::HandleGetInputDesc(temporary, input.internalIndex, &desc) == ptk::kOK)
            input.internalIdentifier = desc.uid;
    }
    ptk::HandleRelease(temporary);
    return true;
}

// Steps of one material into the open linker; false (logged, broken) on failure.
bool PushMaterial(ProceduralMaterial& material, SubstanceArchive& package, ptk::LinkerHandle* linker,
                  ptk::Context* context)
{
    const std::vector<ProceduralTexture*>& textures = material.GetResolvedTextures();
    for (ProceduralTexture* texture : textures)
        texture->SetOutputKey(texture->GetOutputUID());
    std::vector<SubstanceInput>& inputs = material.GetInputs();
    if (!inputs.empty() && inputs.front().internalIdentifier == 0 && !LearnInputIdentifiers(material, package, context))
    {
        ErrorString("Failed to initialize substance linker", WorkerLogContextID(material));
        material.MarkBroken();
        return false;
    }
    for (SubstanceInput& input : inputs)
        input.linkIdentifier = input.internalIdentifier;
    for (ProceduralTexture* texture : textures)
        texture->SetAlphaKey(texture->GetAlphaUID());

    std::set<std::string>& pushed = package.GetPushedPrototypes();
    if (!package.IsPushed() || pushed.count(material.GetPrototypeName()) != 0)
    {
        if (ptk::LinkerHandlePushAssembly(linker, package.GetPackageData(), package.GetPackageDataSize()) != ptk::kOK)
        {
            ErrorString("Failed to pack substance (push assembly)", WorkerLogContextID(material));
            material.MarkBroken();
            return false;
        }
        package.SetPushed(true);
    }
    pushed.insert(material.GetPrototypeName());

    const int shuffled = ShuffleOutputs(linker, textures, inputs);
    if (shuffled != 0)
    {
        ErrorString(Format("Failed to pack substance (ShuffleOutputs, %d)", shuffled), WorkerLogContextID(material));
        material.MarkBroken();
        return false;
    }
    if ((material.GetFlags() & ProceduralMaterial::kFlagConstantSizeAndSeed) != 0)
        for (const SubstanceInput& input : inputs)
        {
            if (!IsLinkTimeInput(material, input))
                continue;
            const std::int32_t values[4] = {std::int32_t(input.value.scalar[0]), std::int32_t(input.value.scalar[1]),
                                            std::int32_t(input.value.scalar[2]), std::int32_t(input.value.scalar[3])};
            if (ptk::LinkerHandleSetInputConstant(linker, input.linkIdentifier, values) != ptk::kOK)
                break;
        }
    return true;
}

// Removes the materials whose outputs cannot be selected, last first.
void SelectOutputs(std::vector<ProceduralMaterial*>& packed, ptk::LinkerHandle* linker)
{
    for (std::size_t i = packed.size(); i-- > 0;)
        for (ProceduralTexture* texture : packed[i]->GetResolvedTextures())
        {
            const int result = ptk::LinkerHandleSelectOutputs(linker, ptk::kSelectSelect, texture->GetSourceOutputKey());
            if (result != ptk::kOK)
            {
                ErrorString(Format("Failed to pack substance (select output, %d)", result), WorkerLogContextID(*packed[i]));
                packed[i]->MarkBroken();
                packed.erase(packed.begin() + std::ptrdiff_t(i));
                break;
            }
        }
}

void* AllocateSubstance(std::size_t size)
{
    return MallocInternal(size, kLinkedAlignment, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

void FreeRecord(LinkedSubstanceHandle* record)
{
    if (record->ownsLinkedData)
        FreeInternal(record->linkedData, kMemSubstance);
    record->~LinkedSubstanceHandle();
    FreeInternal(record, kMemSubstance);
}

// The linked data the handle is opened on: a package's stored copy, or a
// copy of what the linker made. False (logged, every material broken) on failure.
bool TakeLinkedData(std::vector<ProceduralMaterial*>& packed, ptk::LinkerHandle* linker, LinkedSubstanceHandle& record)
{
    ProceduralMaterial& first = *packed.front();
    SubstanceArchive* package = first.GetResolvedPackage();
    const bool singleCopy = packed.size() == 1 && (first.GetFlags() & ProceduralMaterial::kFlagRuntimeCopy) != 0;
    if (singleCopy && package->HasLinkedBinaryData(first.GetPrototypeName()))
    {
        // The stored copy keeps its size, so the handle reads only its bytes.
        const SubstanceArchive::LinkedBinary& stored = package->GetLinkedBinaryData(first.GetPrototypeName());
        record.linkedData = stored.data;
        record.linkedDataSize = stored.size;
        return true;
    }
    const std::uint8_t* linked = nullptr;
    std::size_t size = 0;
    if (ptk::LinkerHandleLink(linker, &linked, &size) != ptk::kOK)
    {
        ErrorString("Failed to pack substances (link)", WorkerLogContextID(first));
        MarkAllBroken(packed);
        return false;
    }
    if (singleCopy)
    {
        if (package->SaveLinkedBinaryData(first.GetPrototypeName(), linked, size))
        {
            const SubstanceArchive::LinkedBinary& stored = package->GetLinkedBinaryData(first.GetPrototypeName());
            record.linkedData = stored.data;
            record.linkedDataSize = stored.size;
            return true;
        }
        WarningString(Format("Failed to save linked data for material %s", first.GetName()), WorkerLogContextID(first));
    }
    auto* copy = static_cast<std::uint8_t*>(AllocateSubstance(size));
    if (copy == nullptr)
    {
        ErrorString("Could not allocate memory for Substance linked data", WorkerLogContextID(first));
        MarkAllBroken(packed);
        return false;
    }
    if (size != 0)
        std::memcpy(copy, linked, size);
    record.linkedData = copy;
    record.linkedDataSize = size;
    record.ownsLinkedData = true;
    return true;
}

// Each input finds its index in the new handle; false when one that must be there is not.
bool FindInputIndices(ProceduralMaterial& material, ptk::Handle* handle)
{
    bool complete = true;
    for (SubstanceInput& input : material.GetInputs())
    {
        input.internalIndex = kMissingInputIndex;
        ptk::InputDesc desc{};
        for (unsigned index = 0; ptk::HandleGetInputDesc(handle, index, &desc) == ptk::kOK; ++index)
            if (desc.uid == input.linkIdentifier)
            {
                input.internalIndex = index;
                break;
            }
        if (input.internalIndex == kMissingInputIndex && !IsLinkTimeInput(material, input))
            complete = false;
    }
    return complete;
}

void OpenSharedHandle(std::vector<ProceduralMaterial*>& packed, ptk::Context* context, LinkedSubstanceHandle* record)
{
    if (ptk::HandleInit(&record->handle, context, record->linkedData, record->linkedDataSize, nullptr) != ptk::kOK)
    {
        record->handle = nullptr;
        ErrorString("Failed to pack substances (handle init)", WorkerLogContextID(*packed.front()));
        MarkAllBroken(packed);
    }
    else
        for (ProceduralMaterial* material : packed)
        {
            if (!FindInputIndices(*material, record->handle))
            {
                ErrorString("Failed to pack substances (input description)", WorkerLogContextID(*material));
                material->MarkBroken();
                continue;
            }
            material->SetLinkedSubstanceHandle(record);
            ++record->referenceCount;
        }
    if (record->referenceCount == 0)
    {
        if (record->handle != nullptr)
            ptk::HandleRelease(record->handle);
        FreeRecord(record);
    }
}
} // namespace

int ShuffleOutputs(ptk::LinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs)
{
    for (ProceduralTexture* texture : textures)
    {
        const std::uint32_t key = texture->GetOutputKey();
        texture->SetSourceOutputKey(key);
        const ptk::OutputShuffle shuffle = DescribeShuffle(*texture, key);
        std::uint32_t newKey = 0;
        const int result = ptk::LinkerHandleShuffleOutput(linker, &newKey, LinkerFormatCode(texture->GetTextureFormat()),
                                                          unsigned(texture->GetMipmaps()), ptk::kShuffleOptionByUID, &shuffle);
        if (result != ptk::kOK)
            return result;
        texture->SetOutputKey(newKey);
        if (texture->GetAlphaSource() != 0)
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(texture->GetAlphaUID()) != 0)
                    input.alteredTexturesUID.insert(texture->GetOutputUID());
    }
    return 0;
}

void OnLinkerUIDCollision(void*, unsigned kind, std::uint32_t previousUid, std::uint32_t newUid)
{
    if (gPackingMaterial == nullptr)
        return;
    if (kind == ptk::kCollisionOutput)
    {
        for (ProceduralTexture* texture : gPackingMaterial->GetResolvedTextures())
        {
            if (texture->GetOutputUID() == previousUid)
                texture->SetOutputKey(newUid);
            if (texture->GetAlphaUID() == previousUid)
                texture->SetAlphaKey(newUid);
        }
    }
    else if (kind == ptk::kCollisionInput)
    {
        for (SubstanceInput& input : gPackingMaterial->GetInputs())
            if (input.internalIdentifier == previousUid)
                input.linkIdentifier = newUid;
    }
}

void PackSubstances(const std::vector<ProceduralMaterial*>& materials, ptk::Context* context)
{
    if (materials.empty())
        return;
    LinkerSession linker;
    if (!linker.Open(true))
    {
        ErrorString("Failed to initialize substance linker");
        MarkAllBroken(materials);
        return;
    }
    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* material : materials)
    {
        // Without a package (possible only for materials that need none)
        // there is nothing to link; such a material is left as it is.
        if (material->IsBroken() || material->GetResolvedPackage() == nullptr)
            continue;
        gPackingMaterial = material;
        if (PushMaterial(*material, *material->GetResolvedPackage(), linker.handle, context))
            packed.push_back(material);
    }
    gPackingMaterial = nullptr;
    auto forgetPushes = [&materials] {
        for (ProceduralMaterial* material : materials)
            if (SubstanceArchive* package = material->GetResolvedPackage())
            {
                package->SetPushed(false);
                package->GetPushedPrototypes().clear();
            }
    };
    if (packed.empty())
        return forgetPushes();
    if (ptk::LinkerHandleSelectOutputs(linker.handle, ptk::kSelectUnselectAll, 0) != ptk::kOK)
    {
        ErrorString("Failed to pack substances (select outputs)");
        MarkAllBroken(packed);
        return forgetPushes();
    }
    SelectOutputs(packed, linker.handle);
    if (packed.empty())
        return forgetPushes();

    void* memory = AllocateSubstance(sizeof(LinkedSubstanceHandle));
    if (memory == nullptr)
    {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        MarkAllBroken(packed);
        return forgetPushes();
    }
    auto* record = new (memory) LinkedSubstanceHandle();
    if (!TakeLinkedData(packed, linker.handle, *record))
    {
        FreeRecord(record);
        return forgetPushes();
    }
    forgetPushes();
    linker.Release();
    OpenSharedHandle(packed, context, record);
}
