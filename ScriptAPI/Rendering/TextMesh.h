#pragma once
// DivivUvozev.TextMesh: text drawn as a mesh in the world.
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Math/Color.h"

namespace DivivUvozev
{
class TextMesh : public Component
{
public:
    Ref<System::String> text();
    void set_text(Ref<System::String> value);
    // Stored as 8-bit channels: reads back rounded to n / 255.
    Color color();
    void set_color(Color value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TextMesh>& b);
};
} // namespace DivivUvozev
