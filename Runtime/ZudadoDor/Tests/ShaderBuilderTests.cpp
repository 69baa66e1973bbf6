/*
 * Runs shader text through parsing and building, or hands parser trees straight to CreateProgram
 * and CreateSubProgram, then checks the resulting objects and the recorded messages. Build passes
 * a finder that looks names up in a map, and BuildNamed fills that map, so a source shader must be
 * built before the one whose UsePass refers to it. Messages from successive builds gather in one
 * set, so a test that must see only the newest ones resets it in between. The graphics
 * capabilities are shared state that the fixture changes and puts back.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/ShaderBuilder.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/SubShader.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace ZudadoDor;

namespace
{
// Vertex and fragment programs the test device compiles; `extra` goes into
// both program texts.
std::string BuilderPrograms(const std::string& extra = "")
{
    // The text after "!!GLES" reaches the test device, so passing "bad" makes it refuse both
    // programs.
    return "Program \"vp\" { SubProgram \"gles \" { \"!!GLES " + extra + "\" } } "
           "Program \"fp\" { SubProgram \"gles \" { \"!!GLES " + extra + "\" } }";
}

std::string BuilderPass(const std::string& body = "") { return "Pass { " + body + " " + BuilderPrograms() + " }"; }

// Text, line and severity must all match on one entry; the right text at another line or as an
// error instead of a warning counts as absent.
bool HasMessage(const ShaderErrors& errors, const std::string& message, int line, bool warning)
{
    for (const ShaderError& e : errors.GetErrors())
        if (e.message == message && e.line == line && e.warning == warning)
            return true;
    return false;
}

class ShaderBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartUp();
        // GetGraphicsCaps returns the shared object by reference, so the copy has to be taken
        // before the values are changed. TearDown writes it back, or later tests would run with
        // these limits.
        savedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasFixedFunction = false;
        GetGraphicsCaps().maxTexImageUnits = 8;
        GetGraphicsCaps().hasNativeShadowMap = false;
    }
    void TearDown() override
    {
        // Destroys the shaders while the engine is still up. Left to the fixture's destructor,
        // they would go only after ShutDown. The pointers in `known` dangle from here on, but no
        // further build looks them up.
        built.clear();
        GetGraphicsCaps() = savedCaps;
        gCurrentShaderName = "";
        ShutDown();
    }

    // The returned pointer is borrowed: `built` owns the shader until TearDown. It is null when
    // the text has errors or no subshader can run, and then nothing is stored.
    ParsedShader* Build(const std::string& text)
    {
        ParserShaderPtr tree;
        ParsedShader* shader = ParseAndBuildShader(text.data(), text.size(), finder, tree, errors, kGfxRendererOpenGLES20);
        if (shader)
            built.emplace_back(shader);
        return shader;
    }
    // Builds a shader others can find by the name it declares.
    ParsedShader* BuildNamed(const std::string& name, const std::string& body)
    {
        ParsedShader* shader = Build("Shader \"" + name + "\" { " + body + " }");
        // Only a shader that was really built is entered, so the finder never reports success with
        // a null pointer. Reusing a name replaces the earlier entry.
        if (shader)
            known[name] = shader;
        return shader;
    }

    ShaderTestDevice device;
    GraphicsCaps savedCaps;
    LogCapture log;
    ShaderErrors errors;
    // Plain pointers to shaders that `built` owns.
    std::map<std::string, const ParsedShader*> known;
    std::vector<std::unique_ptr<ParsedShader>> built;
    // Writes `parsed` only on a hit. A miss returns false and leaves it as it was, which is how
    // the UsePass tests get a shader that does not exist.
    FindShader finder = [this](const char* name, const ParsedShader*& parsed) {
        auto found = known.find(name);
        if (found == known.end())
            return false;
        parsed = found->second;
        return true;
    };
};
} // namespace

TEST_F(ShaderBuilderTest, DefaultSheetHoldsEveryDeclaredProperty)
{
    ParsedShader* shader = Build("Shader \"S\" { Properties { _Tint (\"t\", Color) = (0.5,0.25,1,0.75) "
                                 "_Dir (\"d\", Vector) = (1,2,3,4) _F (\"f\", Float) = 3 "
                                 "_R (\"r\", Range(0, 10)) = 7 _MainTex (\"m\", 2D) = \"white\" {} } "
                                 "SubShader { " + BuilderPass() + " } }");
    ASSERT_TRUE(shader);
    const PropertySheet& sheet = *shader->GetProperties();
    // Color and Vector are both read back through GetVector; this flag is what tells them apart.
    EXPECT_TRUE(sheet.IsColorProperty(FastPropertyName("_Tint")));
    EXPECT_FALSE(sheet.IsColorProperty(FastPropertyName("_Dir")));
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_Tint")), Vector4f(0.5f, 0.25f, 1, 0.75f));
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_Dir")), Vector4f(1, 2, 3, 4));
    EXPECT_EQ(*sheet.GetFloat(FastPropertyName("_F")), 3);
    EXPECT_EQ(*sheet.GetFloat(FastPropertyName("_R")), 7);
    EXPECT_TRUE(sheet.GetTexEnv(FastPropertyName("_MainTex")));
    // The 2D property brings two vectors of its own that the text never declares.
    EXPECT_TRUE(sheet.GetVector(FastPropertyName("_MainTex_ST")));
    EXPECT_TRUE(sheet.GetVector(FastPropertyName("_MainTex_TexelSize")));
}

TEST_F(ShaderBuilderTest, FallbackToOwnNameWarnsAndIsDropped)
{
    ASSERT_TRUE(Build("Shader \"Self\" { SubShader { " + BuilderPass() + " } Fallback \"Self\" }"));
    EXPECT_TRUE(built.back()->fallback.empty());
    EXPECT_TRUE(HasMessage(errors, "can't fallback to the same shader name 'Self'", 0, true));

    ShaderErrors& other = errors;
    ASSERT_TRUE(Build("Shader \"Self\" { SubShader { " + BuilderPass() + " } Fallback \"self\" }"));
    EXPECT_EQ(std::string(built.back()->fallback.c_str()), "self") << "letter case makes another name";
    // The set still holds the first build's warning, but that one names 'Self', and the exact
    // comparison keeps it from matching here.
    EXPECT_FALSE(HasMessage(other, "can't fallback to the same shader name 'self'", 0, true));
}

TEST_F(ShaderBuilderTest, UsePassAppendsEveryPassOfThatNameInOrder)
{
    // Passes 0 and 2 share a name and pass 1 sits between them, so the user should get 0 and 2 in
    // that order, with the second at its index 1.
    ParsedShader* source = BuildNamed("Lib/Source", "SubShader { " + BuilderPass("Name \"Base\" ZWrite Off") +
                                                        BuilderPass("Name \"Other\"") +
                                                        BuilderPass("Name \"Base\" ZWrite On") + " }");
    ASSERT_TRUE(source);
    ParsedShader* user = Build("Shader \"User\" { SubShader { UsePass \"Lib/Source/BASE\" } }");
    ASSERT_TRUE(user);
    ASSERT_EQ(user->subShaders.size(), 1u);
    const SubShader& sub = *user->subShaders[0];
    ASSERT_EQ(sub.GetPassArraySize(), 2u);
    EXPECT_EQ(sub.GetPass(0), source->subShaders[0]->GetPass(0)) << "the pass object is shared";
    EXPECT_EQ(sub.GetPass(1), source->subShaders[0]->GetPass(2));
    // One reference belongs to the source's subshader and one to the user's, so either shader can
    // go first without destroying the pass under the other.
    EXPECT_EQ(sub.GetPass(0)->GetRefCount(), 2);
}

TEST_F(ShaderBuilderTest, UsePassThatAppendsNothingDropsItsSubShader)
{
    ASSERT_TRUE(BuildNamed("Lib/Source", "SubShader { " + BuilderPass("Name \"Base\"") + BuilderPass() + " }"));
    // With "/BASE" appended, this has a slash and two non-empty parts, so it is the length of the
    // shader part alone that makes the split fail.
    const std::string longName(256, 'x');
    struct Case
    {
        std::string reference;
        bool separationError;
    };
    const Case cases[] = {
        {"Lib/Source/Base", false},     // pass names are stored in upper case
        {"Lib/Missing/BASE", false},    // no such shader
        {"Lib/Source/NONE", false},     // no such pass
        {"NoSlash", true},
        {"/BASE", true},
        {longName + "/BASE", true},
    };
    for (const Case& c : cases)
    {
        // Clears the messages of the row before, since the last check also asserts that a message
        // is absent.
        errors = ShaderErrors();
        ParsedShader* shader = Build("Shader \"User\" { SubShader { UsePass \"" + c.reference + "\" } SubShader { " +
                                     BuilderPass("Name \"Second\"") + " } }");
        ASSERT_TRUE(shader) << c.reference;
        // The first subshader ends up with no pass and is dropped, so "Second" moves to index 0. A
        // bad reference therefore costs only its own subshader, and the shader still builds.
        ASSERT_EQ(shader->subShaders.size(), 1u) << c.reference;
        EXPECT_EQ(std::string(shader->subShaders[0]->GetPass(0)->name.c_str()), "SECOND") << c.reference;
        const std::string message = "UsePass: unable to separate shader/passname part in '" + c.reference + "'";
        EXPECT_EQ(HasMessage(errors, message, -1, false), c.separationError) << c.reference;
    }
}

// "A/B/" splits into the shader "A/B" and an empty pass name. That equals only the name of a pass
// without one, so pass 1 is taken and "N" is left out.
TEST_F(ShaderBuilderTest, UsePassWithEmptyPassPartTakesUnnamedPasses)
{
    ParsedShader* source = BuildNamed("A/B", "SubShader { " + BuilderPass("Name \"N\"") + BuilderPass() + " }");
    ASSERT_TRUE(source);
    ParsedShader* user = Build("Shader \"U\" { SubShader { UsePass \"A/B/\" } }");
    ASSERT_TRUE(user);
    ASSERT_EQ(user->subShaders[0]->GetPassArraySize(), 1u);
    EXPECT_EQ(user->subShaders[0]->GetPass(0), source->subShaders[0]->GetPass(1));
}

TEST_F(ShaderBuilderTest, NothingRunnableWarnsUnlessFallbackIsOff)
{
    const std::string unsupported = "SubShader { Pass { " + BuilderPrograms("bad") + " } }";
    EXPECT_FALSE(Build("Shader \"X\" { " + unsupported + " }"));
    EXPECT_TRUE(HasMessage(errors, "No subshaders can run on this graphics card", -1, true));
    // Without this, the warning of the first build would still be there and the emptiness check
    // would fail. The second build also returns null; Fallback Off silences only the message.
    errors = ShaderErrors();
    EXPECT_FALSE(Build("Shader \"X\" { " + unsupported + " Fallback Off }"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ShaderBuilderTest, TextWithErrorsBuildsNothing)
{
    ParserShaderPtr tree;
    const std::string text = "Shader \"X\" { SubShader { Pass { Cull Sideways } } }";
    EXPECT_FALSE(ParseAndBuildShader(text.data(), text.size(), finder, tree, errors, kGfxRendererOpenGLES20));
    EXPECT_TRUE(errors.HasErrors());
}

TEST_F(ShaderBuilderTest, SupportedVariantOfAMaskWinsAndNativeShadowVariantsAreSkipped)
{
    // Create returns the keyword's bit position, not a mask, hence the shifts below.
    const int shadows = ShaderKeywords::Create("SHADOWS_NATIVE");
    auto sub = [](const char* text, uint64_t mask) {
        auto s = std::make_unique<ParserSubProgram>();
        s->text = text;
        s->keywordMask = mask;
        return s;
    };
    ParserProgram tree;
    // For mask 1 the refused text comes first and the supported one still wins. The native shadow
    // variant is skipped while the capability is off, and the metal text does not suit this
    // renderer. Mask 2 has only a refused variant, which is offered anyway and marks the program
    // unsupported. One variant is left.
    tree.subPrograms.push_back(sub("!!GLES bad", 1));
    tree.subPrograms.push_back(sub("!!GLES one", 1));
    tree.subPrograms.push_back(sub("!!GLES native", uint64_t{1} << shadows));
    tree.subPrograms.push_back(sub("!!GLES bad only", 2));
    tree.subPrograms.push_back(sub("metal_vs other api", 4));
    PropertyNamesSet names;
    Program* program = CreateProgram(tree, kProgramVertex, -1, errors, names);
    ASSERT_EQ(program->GetSubProgramCount(), 1u) << "the refused only variant of mask 2 is destroyed by the program";
    EXPECT_EQ(program->GetKeywordMask(0), 1u);
    EXPECT_FALSE(program->IsSupported()) << "an unsupported variant was offered";
    program->Release();

    // The same text and mask now give a variant, so the capability alone decided the skip above.
    GetGraphicsCaps().hasNativeShadowMap = true;
    ParserProgram shadowTree;
    shadowTree.subPrograms.push_back(sub("!!GLES native", uint64_t{1} << shadows));
    Program* shadow = CreateProgram(shadowTree, kProgramVertex, -1, errors, names);
    EXPECT_EQ(shadow->GetSubProgramCount(), 1u);
    shadow->Release();
}

TEST_F(ShaderBuilderTest, ConstantBuffersAreRoundedToSixteenAndBound)
{
    ParserSubProgram tree;
    tree.text = "!!GLES";
    tree.AddConstantBuffer("A", 20);
    tree.AddConstantBuffer("B", 32);
    tree.AddConstantBufferBinding("B", 2);
    tree.AddConstantBufferBinding("B", 5);
    PropertyNamesSet names;
    std::unique_ptr<SubProgram> sub(CreateSubProgram(tree, errors, names));
    const auto& buffers = sub->GetParams(0).GetConstantBuffers();
    ASSERT_EQ(buffers.size(), 2u);
    // 20 bytes round up to 32, the next multiple of 16, while the 32 of "B" is one already and
    // stays. "A" has no binding and keeps -1.
    EXPECT_EQ(buffers[0].size, 32);
    EXPECT_EQ(buffers[0].bindIndex, -1);
    EXPECT_EQ(buffers[1].size, 32);
    EXPECT_EQ(buffers[1].bindIndex, 5) << "the last binding of the name";
    EXPECT_EQ(sub->GetChannels().GetSourceForTarget(1), 0) << "position bound when nothing else is";
}

TEST_F(ShaderBuilderTest, TooManyTexturesMakeTheProgramUnsupported)
{
    GetGraphicsCaps().maxTexImageUnits = 2;
    ParserSubProgram tree;
    tree.text = "!!GLES";
    for (int i = 0; i < 3; ++i)
        tree.AddTextureParam(i, "_T" + std::to_string(i), 2, i);
    PropertyNamesSet names;
    std::unique_ptr<SubProgram> sub(CreateSubProgram(tree, errors, names));
    // The GPU program is still created and kept; using three textures against a limit of two only
    // marks it unsupported. Its names are counted all the same, at 80 bytes a texture.
    ASSERT_TRUE(sub->GetGpuProgram());
    EXPECT_FALSE(sub->GetGpuProgram()->IsSupported());
    EXPECT_EQ(names.valueSize, 3u * 80);
}

TEST_F(ShaderBuilderTest, PassPropertiesAreCountedOncePerPass)
{
    ParsedShader* shader = Build("Shader \"W\" { Properties { _X (\"x\", Float) = 1 _C (\"c\", Color) = (1,1,1,1) } "
                                 "SubShader { Pass { AlphaTest On [_X] Material { Shininess [_X] } Color [_C] " +
                                 BuilderPrograms() + " SetTexture [_MainTex] { Matrix [_M] } } } }");
    // Prints the recorded messages before the assertion below can end the test, so a failed build
    // shows its cause.
    for (const ShaderError& e : errors.GetErrors())
        ADD_FAILURE() << e.message << " at " << e.line;
    ASSERT_TRUE(shader);
    const Pass& pass = *shader->subShaders[0]->GetPass(0);
    // _X takes 4 bytes although both AlphaTest and Shininess name it, _C takes 16, _MainTex 80 and
    // _M 64, which makes 164 bytes for four names.
    EXPECT_EQ(pass.parameterBytes, 4u + 16u + 80u + 64u);
    EXPECT_EQ(pass.parameterProperties.size(), 4u);
    EXPECT_EQ(shader->subShaders[0]->propertyNames.size(), 4u);
    EXPECT_EQ(pass.state.alphaTestRef.value, 0) << "a referenced value keeps no literal";
}

TEST(ShaderBuilderReferences, BuiltinAndNoNameAreNeverRecorded)
{
    DynamicArray<FastPropertyName> names(kMemShader);
    PropertyNamesSet set;
    FastPropertyName builtin;
    builtin.index = static_cast<int>(FastPropertyName::kBuiltinVectorTag | 3);
    // Recording either name would add to the list, the set and the byte total, here 4 or 16, so
    // all three are checked for staying empty.
    AddPropertyReference(names, set, FastPropertyName(), 4);
    AddPropertyReference(names, set, builtin, 16);
    EXPECT_TRUE(set.names.empty());
    EXPECT_EQ(set.valueSize, 0u);
    EXPECT_TRUE(names.empty());
}
