/*
 * Sets the values a parse starts from and manages the creation of passes and of the tree's root.
 * InitDefaultParserState fills the bottom state, later states are copied from it, and ParserPass
 * takes its own copy when a pass closes.
 */
#include "Runtime/ZudadoDor/ParserTree.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <new>

namespace ZudadoDor
{
namespace
{
void SetLiteral(ParserValue& value, float literal)
{
    value.value = literal;
    // Clearing the name makes this a plain number and not a reference to a property.
    value.name = FastPropertyName();
}

void SetOpaque(ParserVector& color)
{
    SetLiteral(color.w, 1);
}

void SetAlwaysPass(ParserStencilOps& ops)
{
    SetLiteral(ops.comp, 8);
}
} // namespace

void InitDefaultParserState(ParserState& parserState)
{
    ParserRenderState& s = parserState.state;
    SetLiteral(s.zTest, 4);
    SetLiteral(s.zWrite, 1);
    SetLiteral(s.cull, 2);
    SetLiteral(s.srcBlend, 1);
    SetLiteral(s.srcBlendAlpha, 1);
    // All four channels are written: 8 + 4 + 2 + 1.
    SetLiteral(s.colorMask, 15);
    for (ParserVector* color : {&s.color, &s.diffuse, &s.ambient, &s.specular, &s.emission})
        SetOpaque(*color);
    for (ParserStencilOps* ops : {&s.stencilOps, &s.stencilOpsFront, &s.stencilOpsBack})
        SetAlwaysPass(*ops);
    SetLiteral(s.stencilReadMask, 255);
    SetLiteral(s.stencilWriteMask, 255);
    s.fogMode = -1;
    s.gpuProgramID = -1;
    s.colorMaterial = 0;
    s.lighting = false;
    s.separateSpecular = false;
    parserState.lod = 0;
    // Only the names are set here, so the fog values are references to be looked up later, unlike
    // the literals above.
    s.fogStart.name.Init("ruvov_FogStart");
    s.fogEnd.name.Init("ruvov_FogEnd");
    s.fogDensity.name.Init("ruvov_FogDensity");
    s.fogColor.name.Init("ruvov_FogColor");
}

ParserPass::ParserPass(const ParserState& from)
    : ParserBasePass(kPass), state(from.state), tags(from.tags), lod(from.lod)
{
    // The name belongs to the base class, so it cannot stand in the initializer list.
    name = from.name;
}

// The label must match the one NewParserShader allocates with.
void ParserShaderDelete::operator()(ParserShader* shader) const { DeleteWithLabel(shader, kMemShader); }

ParserShaderPtr NewParserShader()
{
    return ParserShaderPtr(new (kMemShader, true, 16, __FILE__, __LINE__) ParserShader());
}
} // namespace ZudadoDor
