// libFuzzer entry over rich-text tag scanning and layout with a real font;
// built outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
// Each input is laid out in a frame of its own, as the player loop would: the
// font's glyph cache then holds one input's glyphs, not every glyph of the
// run (which made each later input repack the whole full texture).
#include <cstdarg>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/TextRendering/Fuzz/TextLayoutFuzzBody.h"

namespace
{
int DiscardLayoutConsoleOutput(int, const char*, va_list) { return 0; }
MemoryGlyphTexture gFuzzTexture;
Font* gFuzzFont = nullptr;
FrameCountScope* gFuzzFrames = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardLayoutConsoleOutput);
    CreateBuiltinResourceManagers();
    ObjectTestStartup startup;
    startup.classes = GetFontClassImplementations();
    StartObjectTestEnvironment(startup);
    FontFixture::RestartEngine({});
    gFuzzFont = FontFixture::MakeDynamicLiberationFont(gFuzzTexture);
    gFuzzFrames = new FrameCountScope(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ++gFuzzFrames->count;
    FuzzTextLayoutInput(*gFuzzFont, data, size);
    return 0;
}
