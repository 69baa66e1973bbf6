#pragma once
// Token kinds shared by the scanner and the grammar: 0 is the end of input,
// 1-255 a single character, the rest the keywords and token classes.
namespace ZudadoDor
{
enum Token : int
{
    kTokEnd = 0,
    kTokFirstKeyword = 256,
    // Token classes.
    kTokPropertyRef = kTokFirstKeyword,
    kTokNumber,
    kTokIdentifier,
    kTokString,
    // Structure.
    kTokShader, kTokProperties, kTokCategory, kTokSubShader, kTokPass, kTokUsePass, kTokGrabPass,
    kTokTags, kTokLOD, kTokName, kTokFallback, kTokDependency, kTokCustomEditor, kTokProgram,
    kTokSubProgram, kTokGpuProgramID, kTokRange, kTokColor, kTokBindChannels, kTokBind,
    // Render state.
    kTokCull, kTokZTest, kTokZWrite, kTokAlphaTest, kTokAlphaToMask, kTokBlend, kTokBlendOp,
    kTokColorMask, kTokOffset, kTokStencil, kTokFog, kTokLighting, kTokSeparateSpecular,
    kTokColorMaterial, kTokMaterial, kTokAmbient, kTokDiffuse, kTokSpecular, kTokEmission, kTokShininess,
    kTokOn, kTokOff,
    // Valued words: the code travels with the token.
    kTokCullMode, kTokBlendFactor, kTokBlendOpValue, kTokDimensionWord, kTokCombineSource,
    kTokFogModeValue, kTokColorMaterialMode, kTokCompareFunc, kTokStencilOpValue, kTokTexGenMode,
    kTokChannel, kTokColorMaskValue,
    // Texture and program words.
    kTokSetTexture, kTokFloat, kTokVector, kTokMatrix, kTokMatrixHalf, kTokKeywords, kTokConstBuffer,
    kTokBindCB, kTokSetBuffer, kTokVectorInt, kTokScalarInt, kTokVectorBool, kTokScalarBool,
    kTokVectorHalf, kTokScalarHalf, kTokVectorShort, kTokScalarShort,
    // Texture block words.
    kTokConstantColor, kTokCombine, kTokOne, kTokQuad, kTokDouble, kTokLerp, kTokDot3, kTokDot3RGBA,
    kTokLightmapMode, kTokTexGen,
    // Fog words.
    kTokMode, kTokDensity,
    // Stencil words.
    kTokRef, kTokReadMask, kTokWriteMask, kTokComp, kTokCompFront, kTokCompBack, kTokStencilPass,
    kTokFail, kTokZFail, kTokPassFront, kTokFailFront, kTokZFailFront, kTokPassBack, kTokFailBack,
    kTokZFailBack,
    kTokCount
};

// The lexical contexts: each enables its own set of words.
enum class ScanContext
{
    Main,
    TextureBlock,
    FogBlock,
    ColorMaterialContext,
    StencilBlock,
    TexGenContext,
    BindContext,
    CompareContext,
    ColorMaskContext,
};

// One scanned token. `text` (identifiers, strings, property references) is
// owned by the parse's temporary-string allocator until the grammar frees it.
struct TokenValue
{
    int code = 0;
    float number = 0;
    char* text = nullptr;
};
} // namespace ZudadoDor
