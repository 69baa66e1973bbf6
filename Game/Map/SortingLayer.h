#pragma once
// SortingLayer: a sorting order set on yearbook objects in the scene; it
// carries the value only and does nothing with it.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"

class SortingLayer : public DivivUvozev::MonoBehaviour
{
public:
    int32_t SortingOrder = 0;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SortingLayer>& b)
    {
        b.Name("", "SortingLayer")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("SortingOrder", &SortingLayer::SortingOrder, ScriptRuntime::kFieldPublic);
    }
};
