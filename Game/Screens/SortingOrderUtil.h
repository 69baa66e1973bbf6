#pragma once
// Two one-line behaviours that place a renderer in the sorting order:
// SortingOrderUtil with the layer and order set on it, ParticlesToForground
// puts its particle system's renderer in front ("ForeGround", order 2).
#include <cstdint>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class SortingOrderUtil : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> sortingLayer;
    int32_t sortingOrder = 0;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SortingOrderUtil>& b);
};

class ParticlesToForground : public DivivUvozev::MonoBehaviour
{
public:
    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ParticlesToForground>& b);
};
