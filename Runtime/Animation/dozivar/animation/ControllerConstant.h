/*
 * Lays out the controller data that evaluation reads, as structs whose OffsetPtr references are
 * resolved from their own address, each described to the serializer by a Transfer template.
 * ControllerConstant is the root; its layers pick a state machine by index, and
 * EvaluateControllerLayers blends the layers in array order. Each Transfer passes the fields in
 * declaration order and the assertions pin sizes and offsets, so a layout change touches the
 * member, its Transfer line and those numbers together.
 */
#pragma once
// The animator controller's constant: its layers, the state machines they
// run, the parameters (value constants) and their default values.
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineConstant.h"

#include <cstddef>
#include <cstdint>

namespace dozivar
{
struct SkeletonMaskElement
{
    std::uint32_t m_PathHash = 0;
    float m_Weight = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
    static const char* GetTypeString() { return "SkeletonMaskElement"; }
};

struct SkeletonMask
{
    std::uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_Data, "m_Data");
    }
    static const char* GetTypeString() { return "SkeletonMask"; }
};

struct LayerConstant
{
    // Index into the controller's m_StateMachineArray; 0xFFFFFFFF means no machine, and
    // EvaluateControllerLayers skips such a layer.
    std::uint32_t m_StateMachineIndex = 0;
    // Set 0 takes the goto requests and a timing weight of 1; another set gets the layer's weight
    // or 0, by m_SyncedLayerAffectsTiming.
    std::uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    std::uint32_t m_Binding = 0;
    // 1 blends additively; evaluation treats other values as override.
    std::int32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        TransferOffsetPtr(transfer, m_SkeletonMask, "m_SkeletonMask");
        transfer.Transfer(m_Binding, "m_Binding");
        // The cast text is part of the name handed to the transfer, so tidying it would change the
        // field's serialized name.
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        // The two flags fill bytes 36 and 37 of 40, so the alignment step comes once, after both.
        AlignBlobFlags(transfer);
    }
    static const char* GetTypeString() { return "LayerConstant"; }
};

struct ControllerConstant
{
    std::uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<LayerConstant>> m_LayerArray;
    std::uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_LayerCount, m_LayerArray, "m_LayerArray");
        TransferBlobArray(transfer, m_StateMachineCount, m_StateMachineArray, "m_StateMachineArray");
        TransferOffsetPtr(transfer, m_Values, "m_Values");
        TransferOffsetPtr(transfer, m_DefaultValues, "m_DefaultValues");
    }
    static const char* GetTypeString() { return "ControllerConstant"; }
};

static_assert(sizeof(HumanPoseMask) == 8 && sizeof(SkeletonMaskElement) == 8 && sizeof(SkeletonMask) == 12);
static_assert(sizeof(LayerConstant) == 40 && alignof(LayerConstant) == 4);
static_assert(offsetof(LayerConstant, m_SkeletonMask) == 16 && offsetof(LayerConstant, m_LayerBlendingMode) == 28 &&
              offsetof(LayerConstant, m_IKPass) == 36);
// Counts take 4 bytes and references 8, so m_Values starts at 4 + 8 + 4 + 8 = 24 and the struct
// ends at 40.
static_assert(sizeof(ControllerConstant) == 40 && alignof(ControllerConstant) == 4);
static_assert(offsetof(ControllerConstant, m_Values) == 24 && offsetof(ControllerConstant, m_DefaultValues) == 32);

// Old files name the layer count and array "m_HumanLayerCount" and
// "m_HumanLayerArray".
void RegisterControllerConstantRenames();
} // namespace dozivar
