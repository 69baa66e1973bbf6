/*
 * Gives its object a line renderer when it starts and sets it up from the public fields. Start
 * sets how many points the line has but not where they lie, and reads the fields once, so a later
 * change to them leaves the line as it is.
 */
#include "Game/Screens/TestDraw.h"

#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/LineRenderer.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"

void TestDraw::Start()
{
    const Ref<DivivUvozev::LineRenderer> line = gameObject()->AddComponent<DivivUvozev::LineRenderer>();
    line->set_material(DivivUvozev::Material::New(DivivUvozev::Shader::Find(System::String::New("Particles/Additive"))));
    line->SetColors(c1, c2);
    line->SetWidth(0.2f, 1.2f);
    line->SetVertexCount(lengthOfLineRenderer);
}

void TestDraw::DescribeScriptClass(ScriptRuntime::ClassBuilder<TestDraw>& b)
{
    using T = TestDraw;
    b.Name("", "TestDraw")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("c1", &T::c1, ScriptRuntime::kFieldPublic)
        .Field("c2", &T::c2, ScriptRuntime::kFieldPublic)
        .Field("lengthOfLineRenderer", &T::lengthOfLineRenderer, ScriptRuntime::kFieldPublic)
        .Method<&T::Start>("Start");
}
