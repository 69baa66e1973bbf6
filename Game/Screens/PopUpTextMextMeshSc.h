#pragma once
// PopUpTextMextMeshSc: one step of the count-in, a text that pops up from
// nothing and eases out to its size, and hides again when stopped.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"

class PopUpTextMextMeshSc : public DivivUvozev::MonoBehaviour
{
public:
    int32_t id = 0;      // its place in the count, from 0
    float pace = 25;     // the share of the gap to its size closed per second
    DivivUvozev::Vector3 _initialPosition;
    DivivUvozev::Vector3 _initialScale;

    void Start();
    void Update();
    void StartAnimate();
    void StopAnimate();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpTextMextMeshSc>& b);

private:
    void ShowRenderer(bool shown);
    bool RendererShown();
};
