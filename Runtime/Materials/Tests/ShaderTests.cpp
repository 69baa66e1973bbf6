/*
 * Checks how a shader goes from source text to something runnable, and what stands in when that
 * fails. Setting text on a shader normally parses it at once; a shader made by the loader, or made
 * with no graphics device, keeps its text until EnsureParsed runs. Text that cannot run leaves the
 * shader pointing at the default parsed shader, which belongs to the error shader. The tests share
 * the fixture's error shader, log, list of made shaders and name tables, so a test that destroys a
 * shader also takes it out of that list.
 */
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/SubShader.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace ShaderAssetTesting;

TEST_F(ShaderAssetTest, RegisteredUnderTextAsset)
{
    // The class ID and its parent are pinned as plain numbers, so registering the class under
    // another ID or base fails here.
    EXPECT_EQ(Object::ClassIDToRTTI(48)->className, "Shader");
    EXPECT_EQ(Object::GetSuperClassID(48), 49);
}

// Compares the whole written form byte by byte. A string is a 4-byte little-endian length, its
// characters, then zeros up to a multiple of 4: "ab" takes 4 + 2 + 2 bytes and "xyz" takes 4 + 3 +
// 1. The full record is 36 bytes.
TEST_F(ShaderAssetTest, StoredFormWritesBakedAsTrue)
{
    Shader* shader = NewShader("");
    shader->SetName("ab");
    shader->SetScript(EngineString("xyz"));
    shader->m_Dependencies.emplace_back(errorShader);
    // Set to false on purpose: the 1 expected at the end can then come from nowhere but the
    // writing code.
    shader->m_ShaderIsBaked = false;
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(*shader, data);
    const int id = errorShader->GetInstanceID();
    const ShaderBytes expected = {
        2, 0, 0, 0, 'a', 'b', 0, 0,             // m_Name
        3, 0, 0, 0, 'x', 'y', 'z', 0,           // m_Script
        0, 0, 0, 0,                             // m_PathName
        1, 0, 0, 0,                             // one dependency
        static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id >> 16),
        static_cast<std::uint8_t>(id >> 24),    // in memory: the instance ID, then 0
        0, 0, 0, 0,
        1, 0, 0, 0,                             // m_ShaderIsBaked, aligned
    };
    EXPECT_EQ(ShaderBytes(data.begin(), data.end()), expected);
}

// No name is set from outside here; both the object name and the script class name have to come
// from the text.
TEST_F(ShaderAssetTest, TextBecomesRunnableShaderWithItsDeclaredName)
{
    Shader* shader = NewShader(ShaderText("Custom/Good"));
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_STREQ(shader->GetName(), "Custom/Good");
    EXPECT_EQ(shader->GetScriptClassName(), "Custom/Good");
    ASSERT_EQ(shader->GetParsedShader()->subShaders.size(), 1u);
}

// Two different failures with one outcome. The first text has a cull mode the parser does not
// know; the second is well formed, but its one program does not run on the test device.
TEST_F(ShaderAssetTest, BadTextUsesTheErrorShader)
{
    struct Case
    {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"Shader \"Broken\" { SubShader { Pass { Cull Sideways } } }", "Unsupported: 'Broken' - Setting to default shader."},
        {"Shader \"Nothing\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!GLES bad\" } } } } }",
         "Unsupported: 'Nothing' - Setting to default shader."},
    };
    for (const Case& c : cases)
    {
        // Without this, the message logged for the first case would still be in the log while the
        // second is checked.
        log.Clear();
        Shader* shader = NewShader(c.text);
        EXPECT_FALSE(shader->IsSupported()) << c.text;
        // Pointers are compared: a failed shader shares the default parsed shader instead of
        // holding a copy.
        EXPECT_EQ(shader->GetParsedShader(), Shader::GetDefaultParsedShader());
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << log.Text();
    }
}

// With the last argument true the search is limited to the given list and the table of old names.
// It must neither add to the list nor change the current shader name, so both are checked as well.
TEST_F(ShaderAssetTest, BakedSearchUsesOnlyDependenciesAndTheLegacyTable)
{
    Shader* diffuse = NewShader(ShaderText("Diffuse"));
    std::vector<PPtr<Shader>> dependencies{PPtr<Shader>(diffuse)};
    ZudadoDor::gCurrentShaderName = "Current";
    EXPECT_EQ(Shader::FindShaderByName("Diffuse", dependencies, true), diffuse);
    EXPECT_EQ(Shader::FindShaderByName(" Diffuse", dependencies, true), diffuse) << "old name with a leading blank";
    EXPECT_EQ(Shader::FindShaderByName("diffuse", dependencies, true), nullptr) << "names compare with case";
    EXPECT_EQ(std::string(ZudadoDor::gCurrentShaderName.c_str()), "Current");
    // The shader "Diffuse" still exists at this point, yet an empty list has to hide it and has to
    // stay empty.
    std::vector<PPtr<Shader>> none;
    EXPECT_EQ(Shader::FindShaderByName("Diffuse", none, true), nullptr);
    EXPECT_TRUE(none.empty());
}

// A UsePass path is the shader name followed by the pass name, here "Lib/Base" and "MAIN". The
// pass is declared as "Main", so it is found by its upper-case form. Two uses of one shader must
// leave a single dependency.
TEST_F(ShaderAssetTest, UnbakedSearchRecordsFoundShadersOnce)
{
    Shader* base = Known("Shader \"Lib/Base\" { SubShader { " + ShaderTestPass("Main") + " } }");
    Shader* user = NewShader("Shader \"User\" { SubShader { UsePass \"Lib/Base/MAIN\" UsePass \"Lib/Base/MAIN\" } }");
    EXPECT_TRUE(user->IsSupported());
    ASSERT_EQ(user->m_Dependencies.size(), 1u);
    EXPECT_EQ(user->m_Dependencies[0], PPtr<Shader>(base));
}

TEST_F(ShaderAssetTest, FallbackThatReachesItselfIsNotFound)
{
    Shader* loop = NewShader("");
    // Entered in the name table before the text is set, because parsing starts inside
    // SetScriptText and the UsePass must be able to find this very shader while it is being
    // parsed.
    gShadersByName["Loop/A"] = loop;
    // The fallback differs from the shader's own name in the case of one letter, and must still
    // not count as something that can run.
    loop->SetScriptText(EngineString("Shader \"Loop/A\" { SubShader { UsePass \"Loop/A/X\" } Fallback \"Loop/a\" }"), false);
    EXPECT_FALSE(loop->IsSupported()) << "the UsePass of itself appends nothing; nothing else can run";
}

// Follows a shader through loading: the text is stored, the threaded awake leaves the parse
// pending, and EnsureParsed carries it out later.
TEST_F(ShaderAssetTest, LoaderMadeShaderWaitsForItsParse)
{
    Shader* shader = NewShader("", kCreateObjectFromNonMainThread);
    // The qualified call goes to the base class version, which stores the text without starting
    // the shader's own parse.
    shader->TextAsset::SetScriptText(EngineString(ShaderText("Loaded").c_str()), false);
    shader->AwakeFromLoadThreaded();
    EXPECT_EQ(shader->GetParsedShader(), nullptr);
    EXPECT_TRUE(shader->NeedsParse());
    // A parse that runs in the middle of another one must put back the name of the outer shader,
    // so a known name is set first and compared afterwards.
    ZudadoDor::gCurrentShaderName = "Outer";
    shader->EnsureParsed();
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_STREQ(shader->GetName(), "Loaded");
    EXPECT_EQ(std::string(ZudadoDor::gCurrentShaderName.c_str()), "Outer");
}

// Queuing changes nothing by itself; the switch happens in ReplaceFailedShadersWithDefault. The
// queue has to cope with a null entry and with a shader destroyed between being queued and being
// replaced.
TEST_F(ShaderAssetTest, FailedShadersSwitchToTheDefaultAtReplacement)
{
    Shader* failed = NewShader(ShaderText("Will/Fail"));
    Shader* destroyed = NewShader(ShaderText("Will/Go"));
    Shader::QueueFailedShader(nullptr);
    Shader::QueueFailedShader(destroyed);
    Shader::QueueFailedShader(failed);
    DestroySingleObject(destroyed);
    // The list would otherwise keep a pointer to the deleted object.
    made.erase(std::find(made.begin(), made.end(), destroyed));
    EXPECT_TRUE(failed->IsSupported()) << "unchanged until the replacement";
    Shader::ReplaceFailedShadersWithDefault();
    EXPECT_FALSE(failed->IsSupported());
    EXPECT_EQ(failed->GetShadowCasterPass(0), nullptr);
}

TEST_F(ShaderAssetTest, ReloadKeepsTheErrorShaderAndReparsesTheRest)
{
    Shader* good = NewShader(ShaderText("Re/Good"));
    Shader* fallen = NewShader(ShaderText("Re/Fallen"));
    // Puts a shader with good text on the default first, so that the reload can show it gets its
    // own parsed shader back.
    Shader::QueueFailedShader(fallen);
    Shader::ReplaceFailedShadersWithDefault();
    // Kept to show that the error shader holds the same parsed object through unload and reload.
    // Shaders on the default point at that object, so replacing it would leave them with a stale
    // pointer.
    ZudadoDor::ParsedShader* errorParsed = errorShader->GetParsedShader();

    std::vector<int> unloaded;
    // Fills the list of what was unloaded, which ReloadShaders needs afterwards to know what to
    // parse again.
    Shader::UnloadAllShaders(unloaded);
    EXPECT_EQ(good->GetParsedShader(), nullptr);
    EXPECT_TRUE(good->NeedsParse());
    EXPECT_EQ(errorShader->GetParsedShader(), errorParsed);
    Shader::ReloadShaders(unloaded);
    EXPECT_TRUE(good->IsSupported());
    EXPECT_TRUE(fallen->IsSupported()) << "a shader on the default is parsed again too";
    EXPECT_EQ(errorShader->GetParsedShader(), errorParsed);
}

// The checks made while the device is null are EXPECT and not ASSERT: a failing ASSERT would leave
// the function before the device is restored, and later tests would run without one.
TEST_F(ShaderAssetTest, WithoutADeviceTheParseWaits)
{
    GfxDevice* saved = GetGfxDevice();
    SetGfxDevice(nullptr);
    Shader* shader = NewShader(ShaderText("No/Device"));
    EXPECT_EQ(shader->GetParsedShader(), nullptr);
    EXPECT_TRUE(shader->NeedsParse());
    // The device has to be back before EnsureParsed, as the parse waits for it.
    SetGfxDevice(saved);
    shader->EnsureParsed();
    EXPECT_TRUE(shader->IsSupported());
}

// The first subshader has a shadow caster pass and is tagged Opaque; the second forbids shadow
// casting and is tagged Cutout. The tag name is written LIGHTMODE to show that its case does not
// matter.
TEST_F(ShaderAssetTest, ShadowPassesAndTaggedSubShaders)
{
    const std::string caster = "Pass { Tags { \"LIGHTMODE\"=\"ShadowCaster\" } Program \"vp\" { SubProgram \"gles \" "
                               "{ \"!!GLES\" } } Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } }";
    Shader* shader = NewShader("Shader \"Shadowed\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } " +
                               ShaderTestPass() + caster + " } SubShader { Tags { \"ForceNoShadowCasting\"=\"true\" "
                               "\"RenderType\"=\"Cutout\" } " + ShaderTestPass() + " } }");
    ASSERT_TRUE(shader->IsSupported()) << log.Text();
    ASSERT_EQ(shader->GetParsedShader()->subShaders.size(), 2u);
    EXPECT_NE(shader->GetShadowCasterPass(0), nullptr);
    EXPECT_EQ(shader->GetShadowCasterPass(1), nullptr) << "the subshader casts no shadows";
    const int renderType = ZudadoDor::GetShaderTagID("RenderType");
    // Gives the index of the matching subshader: index 0 is Opaque and is passed over, so Cutout
    // gives 1. A value that no subshader carries gives -1.
    EXPECT_EQ(shader->GetSubShaderWithTagValue(renderType, ZudadoDor::GetShaderTagID("Cutout")), 1);
    EXPECT_EQ(shader->GetSubShaderWithTagValue(renderType, ZudadoDor::GetShaderTagID("Nothing")), -1);
}

// The built-in error shader arrives here still unparsed, so LoadDefaultShader has to parse it
// before its parsed shader can serve as the default for others.
TEST_F(ShaderAssetTest, LoadDefaultShaderParsesTheBuiltinErrorShaderAndMakesItTheDefault)
{
    GetEngineHooks().builtinShader = FindInBuiltinTable;
    // Read by the loader: nothing is parsed until graphics start.
    Shader* loaded = NewShader("", kCreateObjectFromNonMainThread);
    loaded->TextAsset::SetScriptText(EngineString(ShaderText("Hidden/Loaded Error").c_str()), false);
    loaded->AwakeFromLoadThreaded();
    gBuiltinShaders["Internal-ErrorShader.shader"] = loaded;

    ASSERT_TRUE(Shader::LoadDefaultShader());
    EXPECT_EQ(Shader::GetDefault(), loaded);
    ASSERT_NE(loaded->GetParsedShader(), nullptr);
    EXPECT_EQ(Shader::GetDefaultParsedShader(), loaded->GetParsedShader());
    // The text ends inside its first block, so it cannot be parsed.
    Shader* broken = NewShader("Shader \"Broken\" {");
    EXPECT_EQ(broken->GetParsedShader(), loaded->GetParsedShader()) << "a shader that cannot run uses the new default";
}

// Fails in two ways, first with no search hook and then with a hook whose table lacks the shader.
// Both must return false and leave the earlier default in place.
TEST_F(ShaderAssetTest, LoadDefaultShaderWithoutTheResourceKeepsTheDefault)
{
    EXPECT_FALSE(Shader::LoadDefaultShader()) << "no built-in search installed";
    GetEngineHooks().builtinShader = FindInBuiltinTable;
    EXPECT_FALSE(Shader::LoadDefaultShader());
    EXPECT_EQ(Shader::GetDefault(), errorShader);
    EXPECT_EQ(Shader::GetDefaultParsedShader(), errorShader->GetParsedShader());
}

// A found shader is remembered and a miss is not. The remembered one must also be noticed as gone
// once it is destroyed, or the next request would return a dead object.
TEST_F(ShaderAssetTest, ClearShaderIsSearchedOnceAndAgainOnlyAfterItIsGone)
{
    EXPECT_EQ(Shader::GetClearShader(), nullptr);
    GetEngineHooks().builtinShader = FindInBuiltinTable;
    EXPECT_EQ(Shader::GetClearShader(), nullptr);
    EXPECT_EQ(Shader::GetClearShader(), nullptr);
    // Three requests were made, but the first came before the hook was installed and so reached no
    // counter.
    EXPECT_EQ(gBuiltinSearches, 2) << "a missing shader is searched on every request";

    Shader* clear = NewShader(ShaderText("Hidden/Clear"));
    gBuiltinShaders["Internal-Clear.shader"] = clear;
    // Counting starts again: the first request below searches and the second uses the remembered
    // shader, which makes 1. The request after the destruction searches once more, which makes 2.
    gBuiltinSearches = 0;
    EXPECT_EQ(Shader::GetClearShader(), clear);
    EXPECT_EQ(Shader::GetClearShader(), clear);
    EXPECT_EQ(gBuiltinSearches, 1);

    DestroySingleObject(clear);
    made.erase(std::find(made.begin(), made.end(), clear));
    Shader* replacement = NewShader(ShaderText("Hidden/Clear"));
    // The table has to name the new shader before the next request, since its entry still points
    // at the destroyed one.
    gBuiltinShaders["Internal-Clear.shader"] = replacement;
    EXPECT_EQ(Shader::GetClearShader(), replacement);
    EXPECT_EQ(gBuiltinSearches, 2);
}
