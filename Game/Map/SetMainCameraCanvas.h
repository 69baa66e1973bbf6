#pragma once
// SetMainCameraCanvas: a marker on the yearbook's canvases; it has no
// fields and does nothing.
#include "ScriptAPI/Core/MonoBehaviour.h"

class SetMainCameraCanvas : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SetMainCameraCanvas>& b)
    {
        b.Name("", "SetMainCameraCanvas").Base<DivivUvozev::MonoBehaviour>();
    }
};
