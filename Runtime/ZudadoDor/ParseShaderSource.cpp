/*
 * Takes one shader text from raw bytes to a finished tree. ParseShaderSource builds a ParseContext
 * on its stack, lends it the default state, the error list, a temporary string allocator and a new
 * root, then lets ParseTokens do the work. Afterwards it takes the loans back and hands out the
 * tree only for result 0. gCurrentShaderName is global and cleared at each start, so parses must
 * not overlap.
 */
#include "Runtime/ZudadoDor/ParseShaderSource.h"

#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ParseContext.h"

#include <cstring>

namespace ZudadoDor
{
EngineString gCurrentShaderName;

namespace
{
constexpr size_t kTempStringBlockSize = 32768;

const char* PlatformName(int rendererType)
{
    switch (rendererType)
    {
    case 0: return "opengl";
    case 1: return "d3d9";
    case 2: return "d3d11";
    case 3: return "ps3";
    case 6: return "xbox360";
    // The trailing space matters to the substring search: "gles " is not found inside "glesdesktop
    // ".
    case 8: return "gles ";
    case 9: return "flash";
    case 10: return "glesdesktop ";
    case 12: return "psp2";
    case 13: return "ps4";
    case 14: return "xboxone";
    default: return nullptr;
    }
}

bool HasByteOrderMark(const char* text, size_t length)
{
    // The length test comes first, so null text, whose length was set to 0, is not read. The casts
    // are needed because a signed char would never equal 0xEF.
    return length >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
           static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF;
}
} // namespace

bool ShouldSkipSubProgram(int rendererType, const char* platform)
{
    const char* name = PlatformName(rendererType);
    if (platform == nullptr || name == nullptr)
        return false;
    return std::strstr(platform, name) == nullptr;
}

ParserShaderPtr ParseShaderSource(const char* text, size_t length, int rendererType, ShaderErrors& errors)
{
    if (text == nullptr)
        length = 0;
    if (HasByteOrderMark(text, length))
    {
        text += 3;
        length -= 3;
    }

    ParseContext context;
    context.rendererType = rendererType;
    context.skipSubProgram = false;

    ParserState defaultState;
    InitDefaultParserState(defaultState);
    context.stateStack.push_back(&defaultState);

    gCurrentShaderName.clear();
    context.errors = &errors;

    ParserShaderPtr shader = NewParserShader();
    if (!shader)
    {
        ReportParseError(errors, 0, "memory exhausted");
        return nullptr;
    }
    context.shader = shader.get();

    int result;
    {
        StackAllocator strings(kTempStringBlockSize, "ALLOC_TEMP_STRINGS");
        context.strings = &strings;
        context.scanner.BeginScanning(text, length, errors, strings);
        result = ParseTokens(context);
        context.scanner.EndScanning();
        context.strings = nullptr;
    }

    context.shader = nullptr;
    context.errors = nullptr;
    // A failed parse can leave pushed states behind. Entry 0 is the local defaultState, so it is
    // dropped from the stack below and not deleted.
    while (context.stateStack.size() > 1)
        PopParserState(context);
    context.stateStack.clear();

    if (result != 0)
        return nullptr;
    return shader;
}
} // namespace ZudadoDor
