#include "Runtime/ScriptBindings/Rendering/ShaderBindings.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include "Platform/ScriptRuntime/String.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShaderBindings, PropertyToIDInternsTheUTF8Name)
{
    EXPECT_EQ(Shader_CUSTOM_PropertyToID(nullptr), -1);

    const int empty = Shader_CUSTOM_PropertyToID(ScriptingStringNew("").Get());
    EXPECT_GE(empty, 0);
    EXPECT_EQ(FastPropertyName("").index, empty);

    const int tint = Shader_CUSTOM_PropertyToID(ScriptingStringNew("_TintColor").Get());
    EXPECT_EQ(Shader_CUSTOM_PropertyToID(ScriptingStringNew("_TintColor").Get()), tint);
    EXPECT_EQ(FastPropertyName("_TintColor").index, tint);
    EXPECT_NE(tint, empty);

    // The UTF-16 text reaches the table as UTF-8.
    const int accented = Shader_CUSTOM_PropertyToID(System::String::New(std::u16string_view(u"_Farbe\u00e9")).Get());
    EXPECT_EQ(FastPropertyName("_Farbe\xC3\xA9").index, accented);
    EXPECT_STREQ(FastPropertyName("_Farbe\xC3\xA9").GetName(), "_Farbe\xC3\xA9");
}
