/*
 * Checks how ScriptMapper finds shaders by name, which one it prefers when names repeat, and how
 * it is stored. The fixture registers the mapper as a manager and routes the engine's
 * shader-by-name hook to it, so shader text parsed later can resolve its fallback there.
 */
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

using namespace ShaderAssetTesting;

namespace
{
class ScriptMapperTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        GetEngineHooks().shaderByName = FindShaderInScriptMapper;
    }
    void TearDown() override
    {
        // The slot is emptied before the mapper is destroyed, so no lookup can reach a dead
        // object.
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        ShaderAssetTest::TearDown();
    }
    Shader* Mapped(const std::string& name, int hideFlags = 0)
    {
        Shader* shader = NewShader(ShaderText(name));
        // Set before the shader is added, so the mapper never sees it without its flags.
        shader->SetHideFlags(hideFlags);
        mapper->AddShader(shader, EngineString(name.c_str()));
        return shader;
    }

    ScriptMapper* mapper = nullptr;
};
} // namespace

TEST_F(ScriptMapperTest, NamesCompareExactlyAndOldNamesFindTheirNewOnes)
{
    Shader* diffuse = Mapped("Diffuse");
    struct Case
    {
        const char* name;
        Shader* expected;
    };
    // The leading space is an old name that leads to "Diffuse". A trailing space or different case
    // finds nothing.
    const Case cases[] = {{"Diffuse", diffuse}, {" Diffuse", diffuse}, {"Diffuse ", nullptr}, {"diffuse", nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(mapper->FindShader(c.name), c.expected) << "'" << c.name << "'";
}

TEST_F(ScriptMapperTest, HiddenShadersDoNotReplaceAFoundOne)
{
    Shader* first = Mapped("Same");
    Mapped("Same", 13);
    EXPECT_EQ(mapper->FindShader("Same"), first);
    Shader* later = Mapped("Same");
    // Creation order is not taken to mean ID order, so the winner is worked out from the IDs.
    Shader* higher = later->GetInstanceID() > first->GetInstanceID() ? later : first;
    EXPECT_EQ(mapper->FindShader("Same"), higher) << "plain ones: the higher instance ID wins";
}

TEST_F(ScriptMapperTest, UnloadedEntriesFallThroughToTheLegacyTable)
{
    Shader* gone = Mapped(" Decal");
    Shader* decal = Mapped("Decal");
    DestroySingleObject(gone);
    // The pointer dangles from here on, so it has to leave the fixture's list.
    made.erase(std::find(made.begin(), made.end(), gone));
    EXPECT_EQ(mapper->FindShader(" Decal"), decal);
}

TEST_F(ScriptMapperTest, StoredMapKeepsTheFirstNameOfARepeatedShader)
{
    Shader* shader = Mapped("A");
    // Refused because the shader is already mapped, so the stored map below has one entry, named
    // "A".
    EXPECT_FALSE(mapper->AddShader(shader, EngineString("B")));
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(*mapper, data);
    const int id = shader->GetInstanceID();
    auto b = [](int v, int shift) { return static_cast<std::uint8_t>(v >> shift); };
    const ShaderBytes expected = {1, 0, 0, 0, b(id, 0), b(id, 8), b(id, 16), b(id, 24), 0, 0, 0, 0,
                                  1, 0, 0, 0, 'A', 0, 0, 0};
    EXPECT_EQ(ShaderBytes(data.begin(), data.end()), expected);
}

TEST_F(ScriptMapperTest, UnbakedShadersFindOthersThroughTheMapper)
{
    // Must be mapped before the next line parses a shader that names it. One own subshader plus
    // one from the fallback makes 2.
    Mapped("Lib/Shared");
    Shader* user = NewShader("Shader \"User\" { SubShader { " + ShaderTestPass() + " } Fallback \"Lib/Shared\" }");
    EXPECT_EQ(user->GetParsedShader()->subShaders.size(), 2u) << "the fallback's subshader is appended";
    EXPECT_EQ(user->m_Dependencies.size(), 1u);
}
