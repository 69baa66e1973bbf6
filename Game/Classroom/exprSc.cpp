#include "Game/Classroom/exprSc.h"

#include <cmath>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Rendering/GL.h"

void exprSc::OnPostRender()
{
    using DivivUvozev::GL;
    GL::PushMatrix();
    // The pushed matrix is popped even when the splats fail, so a bad
    // splatInfo cannot leave the matrix stack growing frame after frame.
    try
    {
        GL::LoadPixelMatrix();
        if (splatterMaterial == nullptr)
            ScriptRuntime::ThrowNullReference();
        splatterMaterial->SetPass(0);
        const std::size_t count = splatInfo.Length();
        // An odd count leaves its last centre without a y: an out-of-range
        // error, never a read past the array.
        for (std::size_t i = 0; i < count; i += 2)
            DrawSplat(splatInfo[i], splatInfo[i + 1]);
    }
    catch (...)
    {
        GL::PopMatrix();
        throw;
    }
    GL::PopMatrix();
}

void exprSc::DrawSplat(float x, float y)
{
    using DivivUvozev::GL;
    GL::Begin(GL::TRIANGLE_STRIP);
    GL::Vertex3(x, y, 0);
    for (int k = 0; k < kSplatVertices; ++k)
        GL::Vertex3(x + kSplatRadius * std::sin(static_cast<float>(k)), y + kSplatRadius * std::cos(static_cast<float>(k)), 0);
    GL::End();
}

void exprSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<exprSc>& b)
{
    b.Name("", "exprSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("splatterMaterial", &exprSc::splatterMaterial)
        .Field("splatInfo", &exprSc::splatInfo)
        .Method<&exprSc::Start>("Start")
        .Method<&exprSc::Update>("Update")
        .Method<&exprSc::OnPostRender>("OnPostRender");
}
