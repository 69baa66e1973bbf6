#pragma once
// What the curves of a muscle constant animate: one generic binding per
// curve, and the objects that object-reference curves index by value.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

struct AnimationClipBindingConstant
{
    DynamicArray<GenericBinding> genericBindings{kMemDynamicArray};
    DynamicArray<PPtr<Object>> pptrCurveMapping{kMemDynamicArray};

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
};
