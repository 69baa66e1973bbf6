/*
 * Hands a texture-drawing request to the native as one record, and describes that record to the
 * script runtime field by field.
 */
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(InternalDrawTextureArguments*)> s_DrawTexture{
    "DivivUvozev.Graphics::DrawTexture(DivivUvozev.InternalDrawTextureArguments&)"};

InternalCallSlot* const kGraphicsSlots[] = {&s_DrawTexture};
} // namespace

InternalCallList GraphicsInternalCalls() { return kGraphicsSlots; }

// The native gets the address of the caller's record, not a copy, so the record must stay alive
// and filled in until the call returns.
void Graphics::DrawTexture(InternalDrawTextureArguments& arguments) { s_DrawTexture(&arguments); }

void InternalDrawTextureArguments::DescribeScriptClass(ScriptRuntime::ClassBuilder<InternalDrawTextureArguments>& b)
{
    // Each name is tied to its member by pointer, in the order the structure declares them. A
    // field added to the structure needs an entry here as well, or the runtime isn't told of it.
    b.Name("DivivUvozev", "InternalDrawTextureArguments")
        .Field("screenRect", &InternalDrawTextureArguments::screenRect)
        .Field("texture", &InternalDrawTextureArguments::texture)
        .Field("sourceRect", &InternalDrawTextureArguments::sourceRect)
        .Field("leftBorder", &InternalDrawTextureArguments::leftBorder)
        .Field("rightBorder", &InternalDrawTextureArguments::rightBorder)
        .Field("topBorder", &InternalDrawTextureArguments::topBorder)
        .Field("bottomBorder", &InternalDrawTextureArguments::bottomBorder)
        .Field("color", &InternalDrawTextureArguments::color)
        .Field("mat", &InternalDrawTextureArguments::mat);
}

void Graphics::DescribeScriptClass(ScriptRuntime::ClassBuilder<Graphics>& b) { b.Name("DivivUvozev", "Graphics"); }
} // namespace DivivUvozev
