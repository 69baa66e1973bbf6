#pragma once
// Property names the engine's own drawing code sets on every draw. The name
// table holds them from its start, with the values 0 to kCount - 1 in this
// order, so code keeps them as constants that stay right across cleanups of
// the table. New entries go at the end; a built-in name cannot be one.
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <iterator>
#include <string_view>

namespace EnginePropertyNames
{
inline constexpr std::string_view kTexts[] = {
    "_MainTex", "_MainTex_TexelSize", "_Color", "_FlareTexture", "_GUIClipTexture", "ruvov_GUIZTestMode",
};
inline constexpr int kCount = static_cast<int>(std::size(kTexts));

// The fixed value of a name of the list; a name not on it does not compile.
consteval FastPropertyName Named(std::string_view text)
{
    for (int i = 0; i < kCount; ++i)
        if (kTexts[i] == text)
            return FastPropertyName::FromIndex(i);
    throw "not an engine property name";
}

inline constexpr FastPropertyName kMainTex = Named("_MainTex");
inline constexpr FastPropertyName kMainTexTexelSize = Named("_MainTex_TexelSize");
inline constexpr FastPropertyName kColor = Named("_Color");
inline constexpr FastPropertyName kFlareTexture = Named("_FlareTexture");
inline constexpr FastPropertyName kGUIClipTexture = Named("_GUIClipTexture");
inline constexpr FastPropertyName kGUIZTestMode = Named("ruvov_GUIZTestMode");

// A built-in name: its value is the device's index with the matrix tag.
inline constexpr FastPropertyName kGUIClipTextureMatrix =
    FastPropertyName::FromIndex(static_cast<int>(FastPropertyName::kBuiltinMatrixTag | kBuiltinMatrixGUIClipTexture));
} // namespace EnginePropertyNames
