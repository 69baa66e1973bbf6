/*
 * Builds the small inputs that binding tests need. The binding helpers fill one record each;
 * MakeBindingClip joins such records with a muscle constant built from streamed and constant
 * values, and TestController supplies a controller whose first layer can be given a mask. The
 * clip's constant is built in the clip's own allocator, and the controller's records in the
 * allocator beside it.
 */
#include "Runtime/Animation/Testing/BindingClips.h"

#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Base/CRC32.h"

namespace animation_testing
{
// The channel number is stored as the attribute itself, not as a hash of a name.
GenericBinding TransformBindingOf(std::uint32_t path, std::int32_t channel)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = std::uint32_t(channel);
    binding.classID = 4;
    return binding;
}

// The attribute is the CRC32 of the name, so the spelling and case must match exactly. The class
// ID is cut to 16 bits: 65537 would be stored as 1.
GenericBinding FieldBindingOf(std::uint32_t path, int classID, const char* attribute)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = ComputeCRC32(attribute);
    binding.classID = std::uint16_t(classID);
    return binding;
}

// The attribute keeps its default here; the custom type and the PPtr flag set this binding apart
// from the two kinds above.
GenericBinding SpriteBindingOf(std::uint32_t path)
{
    GenericBinding binding;
    binding.path = path;
    binding.classID = 212;
    binding.customType = 23;
    binding.isPPtrCurve = 1;
    return binding;
}

AnimationClip* MakeBindingClip(const std::vector<GenericBinding>& bindings, const std::vector<float>& streamed,
                               const std::vector<float>& constants)
{
    auto* clip = static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    clip->SetAnimationType(AnimationClip::kGeneric);
    dozivar::testing::ClipDescription description;
    if (!streamed.empty())
    {
        std::vector<dozivar::testing::StreamKey> keys;
        // One key per curve, all in a single frame at time 0, with zeros between the curve index
        // and the value. For {2, 5} the keys are {0, 0, 0, 0, 2} and {1, 0, 0, 0, 5}.
        for (std::uint32_t i = 0; i < streamed.size(); ++i)
            keys.push_back({i, 0, 0, 0, streamed[i]});
        dozivar::testing::KeyStreamBuilder stream;
        stream.Frame(0, keys).Close();
        description.stream = stream.Words();
        description.streamCurveCount = std::uint32_t(streamed.size());
    }
    description.constants = constants;
    dozivar::ClipMuscleConstant* constant =
        dozivar::testing::BuildMuscleClip(description, clip->GetMuscleClipAllocator());
    clip->SetMuscleConstant(constant, 1);
    for (const GenericBinding& binding : bindings)
        clip->GetBindingConstant().genericBindings.push_back(binding);
    return clip;
}

// Relies on the allocator being declared before the constant: members are initialized in
// declaration order, and the builder needs a constructed allocator.
TestController::TestController() : constant(dozivar_testing::BuildController(allocator)) {}

void TestController::SetSkeletonMask(const std::vector<dozivar::SkeletonMaskElement>& elements)
{
    auto* mask = dozivar_testing::NewRecord<dozivar::SkeletonMask>(allocator);
    mask->m_Count = std::uint32_t(elements.size());
    mask->m_Data = dozivar_testing::NewRecords<dozivar::SkeletonMaskElement>(allocator, mask->m_Count);
    for (std::size_t i = 0; i < elements.size(); ++i)
        mask->m_Data[i] = elements[i];
    // Only layer 0 gets the mask; a second call points the layer at a new one.
    constant->m_LayerArray[0]->m_SkeletonMask = mask;
}
} // namespace animation_testing
