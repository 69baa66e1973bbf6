/*
 * Hands the font engine's start and stop to the class table together with Font.
 */
#include "Runtime/Fonts/FontClasses.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontEngine.h"

std::vector<ClassImplementation> GetFontClassImplementations()
{
    return {MakeClassImplementation<Font>(&InitializeFontEngine, nullptr, &CleanupFontEngine)};
}
