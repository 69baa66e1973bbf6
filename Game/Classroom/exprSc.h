#pragma once
// exprSc: a camera add-on that paints a filled circular splat of radius 5
// pixels at each (x, y) pair of splatInfo, in screen pixels from the bottom
// left, after the camera has rendered.
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Material.h"

class exprSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kSplatRadius = 5;
    static constexpr int kSplatVertices = 360;

    Ref<DivivUvozev::Material> splatterMaterial;
    System::ArrayOf<float> splatInfo;

    void Start() {}
    void Update() {}
    void OnPostRender();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<exprSc>& b);

private:
    static void DrawSplat(float x, float y);
};
