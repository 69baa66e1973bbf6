/*
 * Takes new input values for a procedural material and marks what they change. SetInputValue
 * applies a value at once: it fits it to the input's type and range, compares it with the stored
 * one and raises the flags that PushInputs and the disk cache look at. QueueInputValue hands the
 * value to the substance system instead, and AdvanceTimeInput feeds the time input through that
 * queue at a limited rate. Setting and queueing take the same lock.
 */
#include "Runtime/Base/Mutex.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/SubstancePacking.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <climits>
#include <cstring>

namespace
{
// Guards the inputs of every procedural material; recursive, because a
// queued value may be applied on the thread that queues it.
Mutex& ProceduralInputMutex()
{
    static Mutex mutex;
    return mutex;
}

// A float truncated to an integer, saturated at the integer range (NaN gives 0).
int TruncatedInputInteger(float x)
{
    // NaN is the one float that is not equal to itself.
    if (!(x == x))
        return 0;
    if (x <= -2147483648.0f)
        return INT_MIN;
    if (x >= 2147483648.0f)
        return INT_MAX;
    return int(x);
}

// Rounds, clamps or keeps the components a value of this input sets.
void AdjustInputValue(const SubstanceInput& input, SubstanceValue& value)
{
    if (input.type == kSubstanceInputEnumeration && !input.enumValues.empty())
    {
        // An enumeration takes only listed values, compared after truncation. With items 1, 2 and
        // 4, a given 3 becomes 1, the first item, while 2.7 matches item 2 and is left as 2.7.
        const int chosen = TruncatedInputInteger(value.scalar[0]);
        for (const SubstanceEnumItem& item : input.enumValues)
            if (item.value == chosen)
                return;
        value.scalar[0] = float(input.enumValues.front().value);
        return;
    }
    const int components = SubstanceInputComponentCount(input.internalType);
    const bool integer = IsIntegerSubstanceInput(input.internalType);
    const bool clamp = (input.flags & kSubstanceInputClamp) != 0;
    for (int c = 0; c < components; ++c)
    {
        float& x = value.scalar[c];
        if (integer)
        {
            // Adding one half before truncating rounds a positive value to the nearest integer.
            // The limits are truncated as well, so the result stays whole: 7.6 with a maximum of
            // 5.5 becomes 8 and then 5.
            int rounded = TruncatedInputInteger(x + 0.5f);
            if (clamp && rounded < TruncatedInputInteger(input.minimum))
                rounded = TruncatedInputInteger(input.minimum);
            else if (clamp && rounded > TruncatedInputInteger(input.maximum))
                rounded = TruncatedInputInteger(input.maximum);
            x = float(rounded);
        }
        else if (clamp && x < input.minimum)
            x = input.minimum;
        else if (clamp && x > input.maximum)
            x = input.maximum;
    }
}
} // namespace

SubstanceInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

void ProceduralMaterial::SetInputValue(const std::string& name, const SubstanceValue& given)
{
    MutexLock lock(ProceduralInputMutex());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    SubstanceValue value = given;
    AdjustInputValue(*input, value);
    bool changed = false;
    if (input->type == kSubstanceInputTexture)
    {
        input->value.texture = value.texture;
        // A texture counts as changed each time it is set, even to the one already there.
        changed = true;
    }
    else if (const int components = SubstanceInputComponentCount(input->internalType); components > 0)
    {
        const std::size_t bytes = std::size_t(components) * sizeof(float);
        // Only the components in use are compared, so setting the same numbers again raises no
        // flag and causes no new push.
        if (std::memcmp(input->value.scalar, value.scalar, bytes) != 0)
        {
            std::memcpy(input->value.scalar, value.scalar, bytes);
            changed = true;
        }
    }
    if (changed)
    {
        input->flags |= kSubstanceInputChanged;
        // Loading from and saving to the disk cache both stop at this flag, so outputs of altered
        // inputs are not mixed with the stored ones.
        if (m_LoadingBehavior == kLoadGenerateCached || m_LoadingBehavior == kLoadNothingCached)
            AddFlags(kFlagInputsChanged);
    }
    // A size or seed fixed into the linked data takes a link of its own.
    if ((GetFlags() & kFlagConstantSizeAndSeed) != 0 && (name == "$outputsize" || name == "$randomseed"))
    {
        // With the flag cleared, IsFixedAtLink no longer holds, and PushInputs sends size and seed
        // like other inputs. Later calls therefore skip this relink.
        ClearFlags(kFlagConstantSizeAndSeed);
        ReleaseLinkedHandle();
        if (SubstanceSystem* system = GetSubstanceSystem())
            PackSubstances({this}, system->GetContext());
    }
}

void ProceduralMaterial::QueueInputValue(const std::string& name, const float values[4])
{
    MutexLock lock(ProceduralInputMutex());
    if (FindInput(name) == nullptr)
        return;
    SubstanceValue value;
    // The byte count comes from the scalar array, not from the parameter, which is a plain
    // pointer; the caller must supply that many floats.
    std::memcpy(value.scalar, values, sizeof(value.scalar));
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->DeferInputValue(*this, name, value);
}

void ProceduralMaterial::AdvanceTimeInput(float time)
{
    if (m_AnimationUpdateRate <= 0)
        return;
    // The rate is in milliseconds and time in seconds. With a rate of 100 and a last update at
    // 2.0, a time of 2.05 is ignored and 2.15 goes through. A time before the last update also
    // goes through, so a clock that was set back does not stall the input.
    if (!(time < m_LastTimeUpdate || time > m_LastTimeUpdate + float(m_AnimationUpdateRate) / 1000.0f))
        return;
    m_LastTimeUpdate = time;
    const float values[4] = {time, 0.0f, 0.0f, 0.0f};
    QueueInputValue("$time", values);
    RequestRegeneration();
}
