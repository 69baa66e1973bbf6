/*
 * Defines how a material's inputs and its hash are laid out in memory and in serialized data.
 * SubstanceInput nests the value, the enumeration items and a set of texture UIDs; one transfer
 * object passes down through their Transfer functions, for reading and writing alike. The order of
 * the Transfer calls is the order of the data, so changing it breaks stored assets. Two small
 * functions classify kit input types by number.
 */
#pragma once
// The records a procedural material keeps per input of its package, and the
// 16-byte hash naming its output cache.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class Texture2D;

// Input flag bits.
enum SubstanceInputFlags : std::uint32_t
{
    kSubstanceInputNeverHinted = 0x1,
    kSubstanceInputChanged = 0x2,
    kSubstanceInputHintNext = 0x4,
    kSubstanceInputPushNext = 0x8,
    kSubstanceInputClamp = 0x10,
};

// Kit input types a material names.
enum SubstanceInputInternalType : int
{
    kSubstanceInputTypeImage = 5,
};

// Property kinds of an input.
enum SubstanceInputType : int
{
    kSubstanceInputEnumeration = 7,
    kSubstanceInputTexture = 8,
};

// Components a kit input type sets and pushes: 1-4 for the float (0-3) and
// integer (4, 8-10) kinds, -1 for images and unsupported types.
inline int SubstanceInputComponentCount(int internalType)
{
    // -1 is not a usable count, so callers must test for it before looping or sizing. The range
    // check guards the table: type 9 gives 3, while -1 and 11 both give -1.
    static constexpr int kCounts[11] = {1, 2, 3, 4, 1, -1, -1, -1, 2, 3, 4};
    return internalType >= 0 && internalType <= 10 ? kCounts[internalType] : -1;
}

inline bool IsIntegerSubstanceInput(int internalType)
{
    return internalType == 4 || internalType == 8 || internalType == 9 || internalType == 10;
}

struct SubstanceValue
{
    // All four are transferred whatever the input's component count, so every value has the same
    // layout.
    float scalar[4] = {};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar[0], "scalar[0]");
        transfer.Transfer(scalar[1], "scalar[1]");
        transfer.Transfer(scalar[2], "scalar[2]");
        transfer.Transfer(scalar[3], "scalar[3]");
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem
{
    int value = 0;
    std::string text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
    }
};

// A set travels as a "set" holding an "Array" of its elements, ascending.
template<class T>
struct SerializeTraits<std::set<T>>
{
    static const char* GetTypeString() { return "set"; }
    template<class TransferFunction> static void Transfer(std::set<T>& data, TransferFunction& transfer)
    {
        // Reading refills the elements and rebuilds the set from them, which sorts and drops
        // duplicates: 7, 3, 7 in the data becomes 3, 7 and is written back that way.
        std::vector<T> elements(data.begin(), data.end());
        transfer.TransferSTLStyleArray(elements, 0);
        if constexpr (TransferFunction::IsReading())
            data = std::set<T>(elements.begin(), elements.end());
    }
    static constexpr bool kIsBasic = false;
    // The set adds no references of its own, so the element type decides.
    static constexpr bool kMayHoldReferences = SerializeTraits<T>::kMayHoldReferences;
    static constexpr std::size_t kMinimumSize = 4;
};

struct SubstanceInput
{
    std::string name;
    std::string label;
    std::string group;
    int type = 1; // 7 enumeration, 8 texture
    SubstanceValue value;
    int internalType = 0;
    // The kit's number for the input, by which ApplyTextureInput finds it; it need not be the
    // position in the material's list.
    std::uint32_t internalIndex = 0;
    std::uint32_t internalIdentifier = 0;
    // Transfer leaves it out, so a newly read input has 0 here until it is set.
    std::uint32_t linkIdentifier = 0; // run time: the UID in the linked data
    std::vector<std::string> componentLabels;
    // The defaults are the two ends of the finite float range and so limit nothing until they are
    // replaced.
    float minimum = -3.4028235e38f;
    float maximum = 3.4028235e38f;
    float step = 0.0f;
    std::vector<SubstanceEnumItem> enumValues;
    std::uint32_t flags = kSubstanceInputPushNext;
    std::set<std::uint32_t> alteredTexturesUID;

    static const char* GetTypeString() { return "SubstanceInput"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

template<class TransferFunction> void SubstanceInput::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(label, "label");
    transfer.Transfer(group, "group");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(componentLabels, "componentLabels");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    // The adjustment at the end works on this value: stored flags 0x16 lose 0x4 and gain 0x8 on
    // reading, giving 0x1A. The changed and clamp bits survive.
    transfer.Transfer(flags, "flags");
    transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
    transfer.Transfer(enumValues, "enumValues");
    // A read input is pushed whole at the next computation and announces nothing.
    if constexpr (TransferFunction::IsReading())
        flags = (flags & ~std::uint32_t(kSubstanceInputHintNext)) | kSubstanceInputPushNext;
}

struct Hash128
{
    std::uint8_t bytes[16] = {};

    static const char* GetTypeString() { return "Hash128"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]", "bytes[4]",  "bytes[5]",
                                               "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]", "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        // Going byte by byte from index 0 keeps the stored hash independent of the machine's byte
        // order.
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kNames[i]);
    }
};
