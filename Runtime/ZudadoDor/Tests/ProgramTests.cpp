/*
 * Checks how a Program picks among its keyword variants, caches the choice, judges its own support
 * and gives its variants back to the device. Variants are made from short source strings whose
 * words steer the test device: "bad" gets a variant refused, "null" leaves it without a GPU
 * program, and "uv", "vec:2" or "tex:3" shape what it reports. The device logs its calls, and the
 * destruction tests count entries there. Programs are reference counted, so a test that makes one
 * also releases it.
 */
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZudadoDor;

namespace
{
using KeywordNames = std::vector<std::string>;

ShaderKeywordSet ProgramKeywords(const KeywordNames& names)
{
    ShaderKeywordSet set;
    for (const std::string& name : names)
        set.Enable(ShaderKeywords::Create(name));
    return set;
}

class ProgramTest : public ::testing::Test
{
protected:
    // Ownership passes to the caller. The tests hand the variant straight to AddSubProgram, and
    // the program then destroys it, whether it was accepted or refused.
    SubProgram* Variant(const char* source = "vertex")
    {
        ShaderErrors errors;
        return new SubProgram(source, errors);
    }
    // A program that owns one variant per keyword list, in order.
    Program* MakeProgram(const std::vector<KeywordNames>& variants)
    {
        Program* program = new Program(static_cast<int>(variants.size()), kProgramVertex);
        for (const KeywordNames& keywords : variants)
        {
            const ShaderKeywordSet set = ProgramKeywords(keywords);
            program->AddSubProgram(Variant(), set.words[0], set.words[1]);
        }
        return program;
    }

    // Exists before the test body makes a variant and until after it ends, because destroying a
    // variant goes through the device too.
    ShaderTestDevice device;
};
} // namespace

TEST_F(ProgramTest, BestVariantScoresEnabledKeywordsAndPenalisesMissingOnes)
{
    struct Case
    {
        std::vector<KeywordNames> variants;
        KeywordNames enabled;
        size_t winner;
    };
    // A variant scores 1 for each of its keywords that is enabled and -16 for each that is not. An
    // enabled keyword it lacks costs nothing, so SHADOWS_OFF changes no score in the first row.
    const Case cases[] = {
        {{{}, {"SPOT"}}, {"SPOT", "SHADOWS_OFF"}, 1}, // 1 against 0
        {{{}, {"SPOT"}}, {}, 0},                      // 0 against -16
        {{{"PA_A"}, {"PA_B"}}, {"PA_A", "PA_B"}, 0},  // a tie: the earlier wins
        {{{"PA_A", "PA_B"}, {"PA_A"}}, {"PA_A"}, 1},  // 1 - 16 against 1
        {{{"PA_A"}, {"PA_B"}}, {}, 0},                // no variant fits: the best of -16 and -16
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        Program* program = MakeProgram(c.variants);
        // Starts at a value other than 0, so the check below shows that the call wrote it.
        int status = -1;
        EXPECT_EQ(program->GetMatchingSubProgram(ProgramKeywords(c.enabled), status), program->GetSubProgram(c.winner));
        EXPECT_EQ(status, 0);
        program->Release();
    }
}

TEST_F(ProgramTest, ScoreCountsAllSixtyFourBits)
{
    const uint64_t high = uint64_t(1) << 63;
    // The variant's mask comes first and the enabled set second. Bits 63 and 0 both count; with
    // only bit 0 enabled, the high bit costs 16 and the score is -15.
    EXPECT_EQ(ScoreKeywordVariant(high | 1, high | 1), 2);
    EXPECT_EQ(ScoreKeywordVariant(high | 1, 1), 1 - 16);
    EXPECT_EQ(ScoreKeywordVariant(0, ~uint64_t(0)), 0);
}

TEST_F(ProgramTest, ChoicesAreCachedPerKeywordSet)
{
    Program* program = MakeProgram({{}, {"SPOT"}});
    int status;
    const ShaderKeywordSet spot = ProgramKeywords({"SPOT"});
    SubProgram* first = program->GetMatchingSubProgram(spot, status);
    // A variant added later is not seen by a cached keyword set.
    const ShaderKeywordSet both = ProgramKeywords({"SPOT", "POINT"});
    program->AddSubProgram(Variant(), both.words[0], both.words[1]);
    EXPECT_EQ(program->GetMatchingSubProgram(spot, status), first);
    program->Release();
}

TEST_F(ProgramTest, RejectedVariantsAreDestroyedAndMakeTheProgramUnsupported)
{
    Program* program = new Program(1, kProgramVertex);
    program->AddSubProgram(nullptr, 0, 0);
    EXPECT_FALSE(program->IsSupported()) << "offered nothing and no program ID";

    // The refused variant still had a GPU program, so one of each deletion is logged during the
    // add itself, not at the program's release.
    device.log.Clear();
    program->AddSubProgram(Variant("bad"), 0, 0);
    EXPECT_EQ(program->GetSubProgramCount(), 0u);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_EQ(device.log.Count("DestroySubProgram"), 1u);
    EXPECT_EQ(device.log.Count("DeleteGpuProgram"), 1u);
    int status;
    EXPECT_EQ(program->GetMatchingSubProgram(ShaderKeywordSet(), status), nullptr);

    Program* missing = new Program(1, kProgramVertex);
    missing->AddSubProgram(Variant("null"), 0, 0);
    EXPECT_FALSE(missing->IsSupported()) << "no GPU program at all";
    missing->Release();
    program->Release();
}

TEST_F(ProgramTest, TheNullDeviceAcceptsEveryVariant)
{
    ShaderTestDevice nullDevice(kGfxRendererNull);
    Program* program = new Program(1, kProgramVertex);
    program->AddSubProgram(Variant("bad null"), 0, 0);
    EXPECT_EQ(program->GetSubProgramCount(), 1u);
    EXPECT_TRUE(program->IsSupported());
    program->Release();
}

TEST_F(ProgramTest, AProgramIDWithoutVariantsIsSupportedAndCachesNone)
{
    Program* program = new Program(0, kProgramFragment);
    program->SetGpuProgramID(3);
    EXPECT_TRUE(program->IsSupported());
    int status;
    EXPECT_EQ(program->GetMatchingSubProgram(ShaderKeywordSet(), status), nullptr);
    // Asked twice so that the second call meets the remembered empty choice.
    EXPECT_EQ(program->GetMatchingSubProgram(ShaderKeywordSet(), status), nullptr);
    program->Release();
}

TEST_F(ProgramTest, DestructionGoesThroughTheDeviceForEveryVariant)
{
    Program* program = MakeProgram({{}, {"SPOT"}, {"POINT"}});
    program->AddRef();
    program->Release();
    // One reference is left here. A program destroyed by the first Release would have its entries
    // wiped now, and the counts below would fail.
    device.log.Clear();
    program->Release();
    EXPECT_EQ(device.log.Count("DestroySubProgram"), 3u);
    EXPECT_EQ(device.log.Count("DeleteGpuProgram"), 3u);
}

TEST_F(ProgramTest, ChannelMaskAndShadowVariants)
{
    Program* program = new Program(2, kProgramVertex);
    ShaderErrors errors;
    program->AddSubProgram(new SubProgram("uv", errors), 0, 0);
    // Sources 0 and 3, position and the first uv set, give the mask 9.
    EXPECT_EQ(program->GetChannelMask(), (1u << 0) | (1u << 3));
    EXPECT_FALSE(program->HasShadowVariants());

    const ShaderKeywordSet shadows = ProgramKeywords({"SHADOWS_SCREEN"});
    program->AddSubProgram(new SubProgram("plain", errors), shadows.words[0], shadows.words[1]);
    program->GetChannelMask();
    EXPECT_TRUE(program->HasShadowVariants());
    program->Release();
}

TEST_F(ProgramTest, SubProgramTakesParametersChannelsAndErrorsFromTheDevice)
{
    ShaderErrors errors;
    // An earlier message shows what compiling does to the set: it stays when the device reports
    // nothing, and is replaced, not added to, when "error" makes the device report one.
    errors.AddShaderError("from the parser", 1, true);
    SubProgram shared("vec:2", errors);
    EXPECT_EQ(&shared.GetParams(0), &shared.GetParams(3)) << "one set for every fog mode";
    EXPECT_EQ(shared.GetParams(0).GetValueParams().size(), 2u);
    EXPECT_EQ(&shared.GetParams(-1), &shared.GetParams(0));
    EXPECT_EQ(errors.size(), 1u) << "no device errors: the builder's set stays";

    SubProgram perFog("fog vec:1 error uv", errors);
    EXPECT_NE(&perFog.GetParams(0), &perFog.GetParams(1));
    EXPECT_EQ(perFog.GetParams(0).GetValueParams().size(), 1u);
    EXPECT_EQ(perFog.GetParams(1).GetValueParams().size(), 0u) << "only set 0 takes the description";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.GetErrors().begin()->message, "compile failed");
    EXPECT_EQ(perFog.GetChannels().GetSourceForTarget(5), 3);
}

TEST_F(ProgramTest, BindTextureChannelsFollowsEachParametersTexGenMode)
{
    // The fixture does not start the engine up, so this test does it for itself.
    StartUp();
    PropertySheet sheet;
    sheet.GetOrCreateTexEnv(FastPropertyName("_Tex0")).texEnv->SetTexGenMode(1); // sphere map
    sheet.GetOrCreateTexEnv(FastPropertyName("_Tex1")).texEnv->SetTexGenMode(2); // object: nothing
    // _Tex2 has no environment anywhere: mode -1 reads uv0.
    Program* program = new Program(1, kProgramFragment);
    ShaderErrors errors;
    program->AddSubProgram(new SubProgram("tex:3", errors), 0, 0);
    ChannelAssigns channels;
    program->BindTextureChannels(channels, &sheet);
    // The sphere map of _Tex0 feeds source 1 to target 3, _Tex1 leaves target 6 unbound, and _Tex2
    // feeds source 3 to target 7.
    EXPECT_EQ(channels.GetSourceForTarget(3), 1);
    EXPECT_EQ(channels.GetSourceForTarget(6), kNoChannel);
    EXPECT_EQ(channels.GetSourceForTarget(7), 3);
    program->Release();
    ShutDown();
}
