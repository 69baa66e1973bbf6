/*
 * Runs one generation job of a procedural material on the kit. StartComputation tries the disk
 * cache first, then pushes input values and the outputs they alter, pushes both again as hints,
 * starts the linked handle when there is something to render, and saves the result. The set named
 * outputs ties the passes together: the value pass fills it with output UIDs, and PushOutputs
 * turns it into the keys sent to the kit, less those already restored. The value pass has to come
 * first, because the hint pass clears the input flags it reads.
 */
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralOutputCache.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <cstring>

namespace ptk = ProceduralTextureKit;

namespace
{
// Size and seed are constants of the linked data while the flag is set, so PushInputs passes over
// them. SetInputValue clears the flag and links again when either one is set.
bool IsFixedAtLink(std::uint32_t flags, const SubstanceInput& input)
{
    return (flags & ProceduralMaterial::kFlagConstantSizeAndSeed) != 0 &&
           (input.name == "$outputsize" || input.name == "$randomseed");
}

// The value pushed for a float or integer kind: the floats, or them truncated.
void KitInputValue(const SubstanceInput& input, std::uint32_t words[4])
{
    for (int c = 0; c < 4; ++c)
    {
        if (IsIntegerSubstanceInput(input.internalType))
        {
            const float x = input.value.scalar[c];
            // Converting a float outside the integer range is undefined in C++, so NaN gives 0 and
            // both ends saturate: 3.9 gives 3, -1.5 gives -1 and 3e9 gives 2147483647. The upper
            // test uses 2147483648 because a float cannot hold INT32_MAX exactly.
            const std::int32_t v = !(x == x) ? 0 : x <= -2147483648.0f ? INT32_MIN : x >= 2147483648.0f ? INT32_MAX : std::int32_t(x);
            std::memcpy(&words[c], &v, 4);
        }
        else
            std::memcpy(&words[c], &input.value.scalar[c], 4);
    }
}
} // namespace

// Returns 0 when there is no substance system, or when nothing was started and the job holds no
// outputs. It returns 1 in the other cases, a broken material among them.
int ProceduralMaterial::StartComputation(SubstanceJob& job)
{
    if (IsBroken())
        return 1;
    SubstanceSystem* system = GetSubstanceSystem();
    if (system == nullptr)
        return 0;
    std::set<std::uint32_t> cached;
    // Even when this returns false, cached may hold some UIDs: with two of three files readable,
    // PushOutputs leaves those two out and can still ask for the third.
    if (LoadOutputsFromCache(*this, cached))
    {
        for (SubstanceInput& input : m_Inputs)
            input.flags &= ~std::uint32_t(kSubstanceInputPushNext);
        return 1;
    }
    system->ActivateMaterialBudget();
    bool changed = false;
    std::set<std::uint32_t> outputs;
    PushInputs(changed, kValuePass, outputs);
    if ((GetFlags() & kFlagKeepOutputCopies) != 0)
        for (ProceduralTexture* texture : m_ResolvedTextures)
            if (texture != nullptr)
                outputs.insert(texture->GetOutputUID());
    PushOutputs(changed, kValuePass, outputs, cached);
    // The hint pass adds nothing to outputs, so the hints name the same outputs as the value pass.
    // If that pass cleared the set, the second PushOutputs finds no keys either and puts changed
    // back to false.
    PushInputs(changed, kHintPass, outputs);
    PushOutputs(changed, kHintPass, outputs, cached);
    ptk::Handle* handle = GetLinkedHandle();
    // A material that keeps copies starts the kit even when changed is false.
    if ((GetFlags() & kFlagKeepOutputCopies) != 0 || changed)
    {
        if (ptk::HandleStart(handle, 0) != ptk::kOK)
            ErrorString("Failed to start substance computation", WorkerLogContextID(*this));
        ptk::HandleFlush(handle);
        // Saving reads job.outputs, so it has to come after the start and the flush.
        SaveOutputsToCache(*this, job.outputs, cached);
        return 1;
    }
    ptk::HandleFlush(handle);
    // Outputs restored from the cache still go to their textures.
    return job.outputs.empty() ? 0 : 1;
}

// The value pass sends inputs flagged as changed or pending and collects the UIDs they alter. The
// hint pass sends no values: it sets changed and clears those two flags.
void ProceduralMaterial::PushInputs(bool& changed, PushPass pass, std::set<std::uint32_t>& outputs)
{
    ptk::Handle* handle = GetLinkedHandle();
    std::size_t imageIndex = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (IsFixedAtLink(GetFlags(), input))
            continue;
        const bool isImage = input.internalType == kSubstanceInputTypeImage;
        // The index advances before the flag tests, so an unchanged image still counts: if only
        // the second of two images changed, it must read m_InputImages[1].
        const std::size_t image = isImage ? imageIndex++ : 0;
        if (pass == kHintPass)
        {
            if ((input.flags & (kSubstanceInputChanged | kSubstanceInputHintNext)) != 0)
            {
                // An input flagged as never hinted skips the push, but it still counts as a change
                // and loses its changed flag.
                if ((input.flags & kSubstanceInputNeverHinted) == 0 &&
                    ptk::HandlePushSetInput(handle, ptk::kPushOptionHintOnly, input.internalIndex, unsigned(input.internalType),
                                            nullptr, 0) != ptk::kOK)
                    ErrorString("Failed to apply substance input as hint", WorkerLogContextID(*this));
                changed = true;
                input.flags &= ~std::uint32_t(kSubstanceInputChanged);
            }
            if ((input.flags & kSubstanceInputPushNext) != 0)
            {
                changed = true;
                input.flags &= ~std::uint32_t(kSubstanceInputPushNext);
            }
            continue;
        }
        if ((input.flags & (kSubstanceInputChanged | kSubstanceInputPushNext)) == 0)
            continue;
        int result = ptk::kOK;
        if (isImage)
        {
            if (image < m_InputImages.size())
                result = ptk::HandlePushSetInput(handle, 0, input.internalIndex, unsigned(input.internalType),
                                                 &m_InputImages[image].descriptor, 0);
            else
                ErrorString("failed to apply substance input image", WorkerLogContextID(*this));
        }
        else if (SubstanceInputComponentCount(input.internalType) > 0)
        {
            std::uint32_t words[4];
            KitInputValue(input, words);
            result = ptk::HandlePushSetInput(handle, 0, input.internalIndex, unsigned(input.internalType), words, 0);
        }
        else
            ErrorString("unsupported substance input type", WorkerLogContextID(*this));
        if (result != ptk::kOK)
            ErrorString("Failed to apply substance input", WorkerLogContextID(*this));
        // A changed input asks for its textures through these UIDs; PushOutputs sends only outputs
        // found in the set.
        outputs.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
    }
}

// The kit names linked outputs by their UID in the linked data, which is
// each texture's output key.
void ProceduralMaterial::PushOutputs(bool& changed, PushPass pass, std::set<std::uint32_t>& outputs,
                                     const std::set<std::uint32_t>& cached)
{
    SubstanceSystem* system = GetSubstanceSystem();
    // A texture whose uploaded width is 0 is requested even when no input changed.
    if (pass == kValuePass)
        for (ProceduralTexture* texture : m_ResolvedTextures)
            if (texture != nullptr && texture->GetUploadedWidth() == 0)
            {
                outputs.insert(texture->GetOutputUID());
                changed = true;
            }
    // The map leads from an output key back to its texture. It belongs to the system and outlives
    // this call, so it is emptied before each refill to keep out keys of an earlier job.
    std::map<std::uint32_t, ProceduralTexture*>& byKey = system->GetOutputTextures();
    byKey.clear();
    std::vector<std::uint32_t> keys;
    for (ProceduralTexture* texture : m_ResolvedTextures)
        if (texture != nullptr && outputs.count(texture->GetOutputUID()) != 0 && cached.count(texture->GetOutputUID()) == 0)
        {
            byKey[texture->GetOutputKey()] = texture;
            keys.push_back(texture->GetOutputKey());
        }
    // Clearing the set carries over to the hint pass, and resetting changed keeps StartComputation
    // from starting the kit for inputs that alter no texture still to be rendered.
    if (keys.empty())
    {
        outputs.clear();
        changed = false;
        return;
    }
    const unsigned options = pass == kValuePass ? ptk::kPushOptionOutputsByUID : ptk::kPushOptionOutputsByUID | ptk::kPushOptionHintOnly;
    if (ptk::HandlePushOutputs(GetLinkedHandle(), options, keys.data(), unsigned(keys.size()), 0) != ptk::kOK)
        ErrorString("Failed to apply substance texture outputs", WorkerLogContextID(*this));
}
