// The OpenGL ES 2.0 device's state cache on the fake GL: what reaches GL
// for repeated, changed and invalidated state.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include "Platform/GLES/Testing/FakeGL.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIDMap.h"

#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The fixture puts a real device on top of the fake GL, so each expectation reads the list of GL
// calls the device made. The graphics caps are global and the tests change them freely, which is
// why they are saved before the device exists and put back after it is gone.
class GfxDeviceGLES20Fake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedCaps = GetGraphicsCaps();
        // Set before the device is built, so its constructor already sees 16 attributes.
        GetGraphicsCaps().gles.maxVertexAttributes = 16;
        device = std::make_unique<GfxDeviceGLES20>();
        // Drops whatever the constructor sent, so a test counts from its own first call.
        fake.ClearCalls();
    }
    void TearDown() override
    {
        // The device goes first, while the fake and the caps the test chose are still in place;
        // calls made by its destructor land in the fake.
        device.reset();
        GetGraphicsCaps() = savedCaps;
    }

    // The arguments of every call of that name, in order.
    std::vector<std::vector<std::int64_t>> CallsOf(const std::string& name) const
    {
        // The arguments are copied, so a result stays valid after ClearCalls. Comparing the whole
        // result also pins the number of calls and works when there were none; taking [0] or
        // back() needs at least one matching call.
        std::vector<std::vector<std::int64_t>> calls;
        for (const FakeGLCall& call : fake.Calls())
            if (call.name == name)
                calls.push_back(call.args);
        return calls;
    }

    // A fresh description on each call, so a test can change its copy. The factors are the
    // engine's numbers, not GL's: the first test shows 5 becoming GL_SRC_ALPHA, 10
    // GL_ONE_MINUS_SRC_ALPHA and 1 GL_ONE.
    BlendStateDesc AlphaBlend() const
    {
        BlendStateDesc desc;
        desc.srcBlend = 5;  // source alpha
        desc.dstBlend = 10; // one minus source alpha
        desc.srcBlendAlpha = 1;
        desc.dstBlendAlpha = 10;
        return desc;
    }

    LogCapture log;
    FakeGL fake;
    GraphicsCaps savedCaps;
    // Declared after the fake, so even without TearDown the device would be destroyed before the
    // GL it calls.
    std::unique_ptr<GfxDeviceGLES20> device;
};
} // namespace

TEST_F(GfxDeviceGLES20Fake, RepeatedBlendStateIssuesNothingUntilInvalidated)
{
    const DeviceBlendState* blend = device->CreateBlendState(AlphaBlend());
    // Equal descriptions give the same state object. Later tests rely on this when they create a
    // state again instead of keeping the pointer.
    EXPECT_EQ(blend, device->CreateBlendState(AlphaBlend()));
    device->SetBlendState(blend, 0.5f);
    // The total of calls of any name, so the repeat below fails on a stray call that the three
    // named counts would miss.
    const size_t first = fake.Calls().size();
    EXPECT_EQ(1, fake.CountCalls("glBlendFuncSeparate"));
    EXPECT_EQ(1, fake.CountCalls("glBlendEquationSeparate"));
    EXPECT_EQ(1, fake.CountCalls("glColorMask"));
    EXPECT_EQ((std::vector<std::int64_t>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA}),
              CallsOf("glBlendFuncSeparate")[0]);
    device->SetBlendState(blend, 0.5f);
    EXPECT_EQ(first, fake.Calls().size());
    // Only the alpha reference changes: no blend call.
    device->SetBlendState(blend, 0.25f);
    EXPECT_EQ(1, fake.CountCalls("glBlendFuncSeparate"));

    // The cache now knows nothing about GL, so the same state with the same reference has to be
    // sent in full, including the glEnable for blending.
    device->InvalidateState();
    fake.ClearCalls();
    device->SetBlendState(blend, 0.25f);
    EXPECT_EQ(1, fake.CountCalls("glBlendFuncSeparate"));
    EXPECT_EQ(1, fake.CountCalls("glBlendEquationSeparate"));
    EXPECT_EQ(1, fake.CountCalls("glColorMask"));
    EXPECT_EQ(1, fake.CountCalls("glEnable"));

    // Blending off disables once.
    const DeviceBlendState* opaque = device->CreateBlendState(BlendStateDesc());
    // Blending is on at this point. The sequence off, on, off gives two disables; since the count
    // runs from the last ClearCalls, it also shows that the full resend above sent no glDisable.
    device->SetBlendState(opaque, 0.25f);
    device->SetBlendState(blend, 0.25f);
    device->SetBlendState(opaque, 0.25f);
    EXPECT_EQ(2, fake.CountCalls("glDisable"));
}

TEST_F(GfxDeviceGLES20Fake, ZeroColorMaskAndTheBlendingWorkaround)
{
    BlendStateDesc desc;
    desc.colorMask = 0;
    device->SetBlendState(device->CreateBlendState(desc), 0.0f);
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{0, 0, 0, 0}}), CallsOf("glColorMask"));
    // The description leaves blending off, so the factors are not sent.
    EXPECT_EQ(0, fake.CountCalls("glBlendFuncSeparate"));

    GetGraphicsCaps().gles.emulateZeroColorMaskByBlending = true;
    // The capability is switched on under a live device, so the state is invalidated to have the
    // same description sent anew.
    device->InvalidateState();
    fake.ClearCalls();
    device->SetBlendState(device->CreateBlendState(desc), 0.0f);
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{1, 1, 1, 1}}), CallsOf("glColorMask"));
    // With factors zero and one the result is source * 0 + destination * 1, which is the old
    // pixel. Colour is thus kept although the mask now lets all four channels through.
    EXPECT_EQ((std::vector<std::int64_t>{GL_ZERO, GL_ONE, GL_ZERO, GL_ONE}), CallsOf("glBlendFuncSeparate")[0]);
}

TEST_F(GfxDeviceGLES20Fake, MinMaxEquationsNeedTheCapability)
{
    BlendStateDesc desc = AlphaBlend();
    desc.blendOp = 4; // max
    GetGraphicsCaps().hasBlendMinMax = false;
    device->SetBlendState(device->CreateBlendState(desc), 0.0f);
    // Without the capability the max equation is not passed on; no equation call is made at all.
    EXPECT_EQ(0, fake.CountCalls("glBlendEquationSeparate"));
    GetGraphicsCaps().hasBlendMinMax = true;
    // A different factor makes this a new description. With an equal one CreateBlendState could
    // hand back the state that was made and set while the capability was off.
    desc.dstBlend = 1;
    device->SetBlendState(device->CreateBlendState(desc), 0.0f);
    ASSERT_EQ(1, fake.CountCalls("glBlendEquationSeparate"));
    // The colour equation is max, while alpha keeps add, because blendOp covers colour alone.
    EXPECT_EQ((std::vector<std::int64_t>{GL_MAX_EXT, GL_FUNC_ADD}), CallsOf("glBlendEquationSeparate")[0]);
}

TEST_F(GfxDeviceGLES20Fake, DepthStencilRasterAndFrontFace)
{
    DepthStateDesc depth;
    depth.zWrite = 1;
    depth.zTest = 2; // less
    const DeviceDepthState* less = device->CreateDepthState(depth);
    device->SetDepthState(less);
    EXPECT_EQ(1, fake.CountCalls("glEnable"));
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{GL_LESS}}), CallsOf("glDepthFunc"));
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{GL_TRUE}}), CallsOf("glDepthMask"));
    fake.ClearCalls();
    device->SetDepthState(less);
    // Null leaves the current depth state as it is; it does not reset anything.
    device->SetDepthState(nullptr);
    EXPECT_TRUE(fake.Calls().empty());

    RasterStateDesc raster;
    raster.cull = 2;
    // Zero bias is also what GL itself starts with, yet it must be sent once, because the cache
    // does not assume GL's defaults.
    raster.depthBias = 0;
    raster.slopeDepthBias = 0.0f;
    device->SetRasterState(device->CreateRasterState(raster));
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{GL_BACK}}), CallsOf("glCullFace"));
    EXPECT_EQ(1, fake.CountCalls("glPolygonOffset")); // the cache starts at -1000
    fake.ClearCalls();
    // Created again from an equal description, which yields the same state, so setting it is a
    // repeat. Null changes nothing here either.
    device->SetRasterState(device->CreateRasterState(raster));
    device->SetRasterState(nullptr);
    EXPECT_TRUE(fake.Calls().empty());

    StencilStateDesc stencil;
    stencil.enabled = 1;
    // With this capability the stencil function is set for front and back faces separately, hence
    // two glStencilFuncSeparate calls for one state. The write mask goes out through one
    // glStencilMask, which covers both faces.
    GetGraphicsCaps().hasTwoSidedStencil = true;
    const DeviceStencilState* stencilState = device->CreateStencilState(stencil);
    device->SetStencilState(stencilState, 3);
    EXPECT_EQ(2, fake.CountCalls("glStencilFuncSeparate"));
    EXPECT_EQ(1, fake.CountCalls("glStencilMask"));
    device->SetStencilState(stencilState, 3);
    EXPECT_EQ(2, fake.CountCalls("glStencilFuncSeparate"));

    fake.ClearCalls();
    // The user flip alone gives GL_CCW. The normalization flip on top of it turns the winding
    // again, to GL_CW, and its repeat sends nothing, so two calls come from three settings.
    device->SetUserBackfaceMode(true);
    device->SetNormalizationBackface(1, true);
    device->SetNormalizationBackface(1, true);
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{GL_CCW}, {GL_CW}}), CallsOf("glFrontFace"));
}

TEST_F(GfxDeviceGLES20Fake, ClearIssuesOneClearEvenWithoutBits)
{
    device->Clear(0, {0, 0, 0, 0}, 1.0f, 0);
    // A clear without bits still reaches GL, with a mask of 0.
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{0}}), CallsOf("glClear"));
    fake.ClearCalls();
    device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {1, 0, 0, 1}, 1.0f, 7);
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT}}),
              CallsOf("glClear"));
    // glClear obeys the colour mask, so the mask has to be fully open before colour is cleared.
    // The first colour clear sends it; the one further down finds it open already and sends none.
    EXPECT_EQ(1, fake.CountCalls("glColorMask"));
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{7}}), CallsOf("glClearStencil"));
    fake.ClearCalls();
    device->Clear(kGfxClearColor, {1, 0, 0, 1}, 1.0f, 0);
    EXPECT_EQ(0, fake.CountCalls("glColorMask"));
}

TEST_F(GfxDeviceGLES20Fake, TexturesBindOnceAndForgetDeletedNames)
{
    // The device is handed texture IDs and GL sees names. Mapping 40 to 900 makes the two easy to
    // tell apart in the recorded bind.
    TextureIDMap::Set(40, 900);
    device->SetTexture(kShaderFragment, 1, 1, 40, 2, 0.0f);
    device->SetTexture(kShaderFragment, 1, 1, 40, 2, 0.0f);
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{GL_TEXTURE_2D, 900}}), CallsOf("glBindTexture"));
    EXPECT_EQ(1, fake.CountCalls("glActiveTexture"));
    // The count is the highest unit used plus one: unit 1 gives 2, although unit 0 was never set.
    EXPECT_EQ(2, device->GetState().activeTextureUnitCount);
    // An ID without a GL name binds 0; a cube binds the cube target.
    device->SetTexture(kShaderFragment, 1, 1, 41, 4, 0.0f);
    EXPECT_EQ((std::vector<std::int64_t>{GL_TEXTURE_CUBE_MAP, 0}), CallsOf("glBindTexture")[1]);

    // Binds 40 again so that the unit holds it when it is deleted. GL may hand a deleted name out
    // again, and a cache that still believed in the old binding would then skip a bind that is
    // needed.
    device->SetTexture(kShaderFragment, 1, 1, 40, 2, 0.0f);
    device->DeleteTexture(40);
    EXPECT_EQ(-1, device->GetState().textureUnits[1].boundTexture);
    EXPECT_EQ(0u, TextureIDMap::Query(40));
    fake.ClearCalls();
    // The ID has no name any more, so a second deletion finds nothing to delete and stays away
    // from GL.
    device->DeleteTexture(40);
    EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(GfxDeviceGLES20Fake, TextureParamsMaterialAndLights)
{
    device->SetTextureParams(77, 2, 2, 1, 1, false, 0);
    // 77 had no GL name before, so setting its parameters has to make one.
    EXPECT_NE(0u, TextureIDMap::Query(77));
    const auto parameters = CallsOf("glTexParameteri");
    ASSERT_EQ(4u, parameters.size());
    EXPECT_EQ((std::vector<std::int64_t>{GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE}), parameters[0]);
    EXPECT_EQ((std::vector<std::int64_t>{GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}), parameters[2]);
    EXPECT_EQ((std::vector<std::int64_t>{GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}), parameters[3]);
    // Unit 0 is left without a texture.
    EXPECT_EQ((std::vector<std::int64_t>{GL_TEXTURE_2D, 0}), CallsOf("glBindTexture").back());
    // The ID map is global and outlives the device, so the entry is taken out here.
    device->DeleteTexture(77);

    device->SetMaterial({1, 1, 1, 0.5f}, {1, 1, 1, 0.25f}, {1, 1, 1, 0}, {0, 0, 0, 0}, 1.5f);
    // Shininess is kept between 0 and 128: 1.5 comes out as 128 and, below, -0.5 as 0.
    EXPECT_EQ(128.0f, device->GetState().shininess);
    EXPECT_EQ(0.25f, device->GetState().materialDiffuse.a);
    // The ambient alpha of 0.5 that was passed in is replaced by 1, while the diffuse alpha of
    // 0.25 above is kept.
    EXPECT_EQ(1.0f, device->GetState().materialAmbient.a);
    device->SetMaterial({}, {}, {}, {}, -0.5f);
    EXPECT_EQ(0.0f, device->GetState().shininess);

    device->DisableLights(2);
    EXPECT_EQ(2, device->GetState().lightCount);
    // Lights from the given index on are switched off. Light 3 is one of them, and its position
    // vector is left with z at 1.
    EXPECT_EQ(1.0f, device->GetBuiltinParamValues().GetVectorParam(kShaderVecLightPosition0 + 3).z);
    device->DisableLights(9);
    // 9 is more than there are lights, so the count stops at 4.
    EXPECT_EQ(4, device->GetState().lightCount);

    device->UploadTexture3D(1, nullptr, 0, 1, 1, 1, 0, 1, 0);
    EXPECT_EQ(1u, log.CountContaining("3D textures are not supported by OpenGLES!"));
}

// Compares the same 1000 draws with and without a working cache. The draws set four states each
// and vary one at a time, which is the case the cache is for.
TEST_F(GfxDeviceGLES20Fake, CachedStateHalvesTheCallsOfChangingDraws)
{
    const DeviceBlendState* blends[2] = {device->CreateBlendState(AlphaBlend()), device->CreateBlendState(BlendStateDesc())};
    DepthStateDesc depthDesc;
    const DeviceDepthState* depths[2] = {device->CreateDepthState(depthDesc), nullptr};
    depthDesc.zTest = 7;
    // The description is reused with another test, so the second depth state differs from the
    // first in that one field.
    depths[1] = device->CreateDepthState(depthDesc);
    RasterStateDesc rasterDesc;
    const DeviceRasterState* rasters[2] = {device->CreateRasterState(rasterDesc), nullptr};
    rasterDesc.cull = 0;
    rasters[1] = device->CreateRasterState(rasterDesc);
    TextureIDMap::Set(50, 500);
    TextureIDMap::Set(51, 501);

    auto run = [&](bool invalidate) {
        fake.ClearCalls();
        for (int draw = 0; draw < 1000; ++draw)
        {
            if (invalidate)
                device->InvalidateState();
            // The pattern repeats every 8 draws. Draws 0 to 3 use the base states; draws 4 to 7
            // change blend, depth, raster and texture in turn, and the following draw changes each
            // back. That is 8 changes per 8 draws, or about 1000 in a run, against 4000 settings
            // when each draw starts from an invalidated cache.
            const int which = (draw / 4) % 2;
            device->SetBlendState(blends[draw % 4 == 0 ? which : 0], 0.0f);
            device->SetDepthState(depths[draw % 4 == 1 ? which : 0]);
            device->SetRasterState(rasters[draw % 4 == 2 ? which : 0]);
            device->SetTexture(kShaderFragment, 0, 0, draw % 4 == 3 && which ? 51 : 50, 2, 0.0f);
        }
        return fake.Calls().size();
    };
    const size_t cached = run(false);
    const size_t invalidated = run(true);
    // The bound is loose, as one setting can cost several GL calls and the states differ in how
    // many. Both totals are printed when it fails.
    EXPECT_LT(cached * 2, invalidated) << cached << " against " << invalidated;
    TextureIDMap::Remove(50);
    TextureIDMap::Remove(51);
}

TEST_F(GfxDeviceGLES20Fake, ImmediateBatchesFlushAtPrimitiveBoundaries)
{
    device->ImmediateBegin(kImmediateTriangles);
    // 2046 is 682 whole triangles. They are held back, because a batch is drawn when it is full or
    // ended.
    for (int vertex = 0; vertex < 2046; ++vertex)
        device->ImmediateVertex(0, 0, 0);
    EXPECT_EQ(0, fake.CountCalls("glDrawArrays"));
    device->ImmediateVertex(0, 0, 0); // the 2047th vertex
    ASSERT_EQ(1, fake.CountCalls("glDrawArrays"));
    EXPECT_EQ((std::vector<std::int64_t>{GL_TRIANGLES, 0, 2046}), CallsOf("glDrawArrays")[0]);
    // The vertex that found the batch full was not part of the draw; it is the first of the next
    // batch.
    EXPECT_EQ(1u, device->GetImmediateMode().GetVertexCount());
    EXPECT_EQ(682, device->GetFrameStats().counters.triangles);

    fake.ClearCalls();
    device->ImmediateBegin(kImmediateQuads);
    for (int vertex = 0; vertex < 2045; ++vertex)
        device->ImmediateVertex(0, 0, 0);
    // ES has no quad primitive, so quads are drawn as indexed triangles. Of the 2045 vertices the
    // first 2044 are flushed, which is 511 quads with 6 indices each.
    ASSERT_EQ(1, fake.CountCalls("glDrawElements"));
    EXPECT_EQ(6 * 511, CallsOf("glDrawElements")[0][1]);
    EXPECT_EQ(1, fake.CountCalls("glGenBuffers")); // the quad index buffer, made once
    device->ImmediateEnd(); // one vertex: no whole quad
    // The call is still made, with a count of 0, so it takes place 1 in the list and the next
    // batch is found at place 2.
    EXPECT_EQ(0, CallsOf("glDrawElements")[1][1]);

    // Six vertices draw one quad.
    device->ImmediateBegin(kImmediateQuads);
    for (int vertex = 0; vertex < 6; ++vertex)
        device->ImmediateVertex(0, 0, 0);
    // 6 / 4 is one whole quad, or 6 indices; the last two vertices are dropped.
    device->ImmediateEnd();
    EXPECT_EQ(6, CallsOf("glDrawElements")[2][1]);
    EXPECT_EQ(1, fake.CountCalls("glGenBuffers"));

    // An empty batch and an unknown mode draw nothing.
    fake.ClearCalls();
    device->ImmediateBegin(kImmediateLines);
    device->ImmediateEnd();
    device->ImmediateBegin(9);
    device->ImmediateVertex(0, 0, 0);
    // Read just before the end, so the comparison below covers that one ImmediateEnd. The
    // statistics must not count a batch that was not drawn.
    const int drawCalls = device->GetFrameStats().counters.drawCalls;
    device->ImmediateEnd();
    EXPECT_EQ(0, fake.CountCalls("glDrawArrays") + fake.CountCalls("glDrawElements"));
    EXPECT_EQ(drawCalls, device->GetFrameStats().counters.drawCalls);

    // The fixed-function programs made for these draws go with the device.
    const FixedFunctionCachesGLES& caches = device->GetFixedFunctionCaches();
    // Without this check the comparison below would also pass with no shaders on either side.
    EXPECT_FALSE(caches.programs.empty());
    // Copied into a number now, because the caches are part of the device and the reference dies
    // with it.
    const int shaders = static_cast<int>(caches.vertexShaders.size() + caches.fragmentShaders.size());
    fake.ClearCalls();
    device.reset();
    EXPECT_EQ(shaders, fake.CountCalls("glDeleteShader"));
}

TEST_F(GfxDeviceGLES20Fake, ImmediateVertexAttributes)
{
    device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    const uint8_t* color = device->GetImmediateMode().GetCurrentVertex().color;
    // Components are clamped to 0..1 and scaled to 0..255 with the fraction cut off: 1.5 gives
    // 255, -0.2 gives 0, and 0.5 * 255 = 127.5 gives 127.
    EXPECT_EQ((std::vector<int>{255, 0, 127, 255}), (std::vector<int>{color[0], color[1], color[2], color[3]}));
    device->ImmediateTexCoord(2, 1, 2, 3);
    // Unit 8 is out of range. It is logged and ignored, and the coordinates stored for unit 2 stay
    // as they were.
    device->ImmediateTexCoord(8, 9, 9, 9);
    EXPECT_EQ(1u, log.CountContaining("Invalid unit for texcoord"));
    EXPECT_EQ(2.0f, device->GetImmediateMode().GetCurrentVertex().texCoords[2][1]);
    // The quad pattern: (4q+1, 4q+2, 4q) and (4q+2, 4q+3, 4q).
    const uint16_t* table = device->GetImmediateMode().GetQuadIndexTable();
    // Entries 12 to 17 belong to quad 2, whose vertices start at 8.
    EXPECT_EQ((std::vector<uint16_t>{9, 10, 8, 10, 11, 8}), std::vector<uint16_t>(table + 12, table + 18));
    // Quad 2047 uses vertices 8188 to 8191, so the table reaches at least that far and its indices
    // fit in 16 bits.
    EXPECT_EQ(2047 * 4 + 3, table[2047 * 6 + 4]);
}

TEST(VertexAttributesGLES20, OnlyChangedArraysAreEnabledOrDisabled)
{
    // These tests call the attribute functions directly, without a device or the fixture, so the
    // caps are saved and restored by hand.
    FakeGL fake;
    LogCapture log;
    GraphicsCaps saved = GetGraphicsCaps();
    GetGraphicsCaps().gles.maxVertexAttributes = 16;
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(1 | 4 | 8, channels, streams); // position, colour, uv0
    // The channels lie one after another in stream 0: position takes bytes 0 to 11, colour 12 to
    // 15 and uv0 16 to 23.
    EXPECT_EQ(12 + 4 + 8, streams[0].stride);
    EXPECT_EQ(16, channels[3].offset);
    const uint8_t vertices[64] = {};
    ChannelAssigns assigns;
    assigns.Bind(0, 1);
    assigns.Bind(2, 2);
    EnabledVertexAttributesGLES enabled;
    // Marks the state of the arrays as unknown. The first setup must therefore touch all 16: it
    // enables the 2 in use and disables the other 14.
    ResetVertexAttributeCacheGLES20(enabled);
    EXPECT_TRUE(SetupVertexAttributesGLES20(enabled, assigns, channels, streams, vertices));
    EXPECT_EQ(2, fake.CountCalls("glEnableVertexAttribArray"));
    EXPECT_EQ(14, fake.CountCalls("glDisableVertexAttribArray")); // unknown before: all set
    fake.ClearCalls();
    assigns.Bind(3, 5); // uv0 on location 3
    EXPECT_TRUE(SetupVertexAttributesGLES20(enabled, assigns, channels, streams, vertices));
    EXPECT_EQ(1, fake.CountCalls("glEnableVertexAttribArray"));
    EXPECT_EQ(0, fake.CountCalls("glDisableVertexAttribArray"));
    // The enables are cached but the pointers are not: all three are sent, although two of the
    // channels did not change.
    EXPECT_EQ(3, fake.CountCalls("glVertexAttribPointer"));

    // No vertex format has this number. The setup reports failure and logs, but goes on with the
    // other two channels.
    channels[3].format = 9;
    fake.ClearCalls();
    EXPECT_FALSE(SetupVertexAttributesGLES20(enabled, assigns, channels, streams, vertices));
    EXPECT_EQ(1u, log.CountContaining("Vertex channel has invalid type for GLES"));
    EXPECT_EQ(2, fake.CountCalls("glVertexAttribPointer")) << "the bad channel is left unpointed";
    // A dimension of 0 marks the channel as absent. The bad format is still there, yet the setup
    // succeeds and the message count stays at 1.
    channels[3].dimension = 0; // an absent channel's format is not looked at
    EXPECT_TRUE(SetupVertexAttributesGLES20(enabled, assigns, channels, streams, vertices));
    EXPECT_EQ(1u, log.CountContaining("Vertex channel has invalid type for GLES"));
    GetGraphicsCaps() = saved;
}

TEST(VertexAttributesGLES20, HalfFloatChannelsTakeTheDevicesType)
{
    // The extension's half-float token and the ES 3.0 core token have different values, so the
    // type must come from the caps. With 0 there, the extension's token is used.
    const struct
    {
        unsigned caps;
        GLenum expected;
    } cases[] = {
        {GL_HALF_FLOAT_OES, GL_HALF_FLOAT_OES},
        {GL_HALF_FLOAT, GL_HALF_FLOAT}, // the ES 3.0 device's caps
        {0, GL_HALF_FLOAT_OES},         // caps not set up yet
    };
    GraphicsCaps saved = GetGraphicsCaps();
    GetGraphicsCaps().gles.maxVertexAttributes = 16;
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(1, channels, streams);
    // The default layout is built first and its position channel is then switched to half floats.
    channels[0].format = 1;
    const uint8_t vertices[64] = {};
    ChannelAssigns assigns;
    assigns.Bind(0, 1);
    EnabledVertexAttributesGLES enabled;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.caps);
        // A new fake for each case starts with an empty call list, so the count of 1 holds per
        // case.
        FakeGL fake;
        GetGraphicsCaps().gles.halfFloatType = c.caps;
        // The cache still describes the previous case's GL, so it is reset along with the new
        // fake.
        ResetVertexAttributeCacheGLES20(enabled);
        EXPECT_TRUE(SetupVertexAttributesGLES20(enabled, assigns, channels, streams, vertices));
        ASSERT_EQ(1, fake.CountCalls("glVertexAttribPointer"));
        for (const FakeGLCall& call : fake.Calls())
        {
            if (call.name == "glVertexAttribPointer")
            {
                // Argument 2 of glVertexAttribPointer is the component type, after the index and
                // the size.
                EXPECT_EQ(std::int64_t(c.expected), call.args[2]);
            }
        }
    }
    GetGraphicsCaps() = saved;
}

TEST(QuadIndicesGLES, ConvertedToTwoTrianglesWithinTheDestination)
{
    const uint16_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    uint16_t triangles[12] = {};
    // The capacity is given in bytes, and the return value points just past the last index
    // written.
    EXPECT_EQ(triangles + 12, ConvertQuadIndicesToTriangles(triangles, sizeof(triangles), quads, 2));
    // A quad a b c d becomes a b c and a c d. The immediate-mode table cuts along the same
    // diagonal and keeps the winding, but starts each triangle at another vertex.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}), std::vector<uint16_t>(triangles, triangles + 12));
    uint16_t small[12] = {};
    // A quad needs 6 indices of 2 bytes, so 12 bytes; 23 bytes hold one and the second is left out
    // whole, not cut short.
    EXPECT_EQ(small + 6, ConvertQuadIndicesToTriangles(small, 23, quads, 2)); // room for one quad only
    EXPECT_EQ(0, small[6]);
}

namespace
{
// Adds what render targets need: the caps for render textures and an extension table of its own.
// The table in use is a global pointer, so it is swapped for the length of a test.
class RenderSurfacesGLES20Fake : public GfxDeviceGLES20Fake
{
protected:
    void SetUp() override
    {
        // First, because it saves the caps; the changes below are then undone by the base
        // TearDown.
        GfxDeviceGLES20Fake::SetUp();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        caps.supportsRenderTextureFormat[0] = true;
        caps.supportsRenderTextureFormat[1] = true;
        caps.gles.hasDiscardFramebuffer = true;
        fake.AddEntryPoint("glDiscardFramebufferEXT");
        previous = GetExtensionTablesGLES().active;
        // The name is registered with the fake before it is looked up, so calls through the table
        // are recorded like core GL calls.
        table.DiscardFramebuffer = reinterpret_cast<PFNGLDISCARDFRAMEBUFFEREXTPROC>(
            fake.Dispatch().GetProcAddress("glDiscardFramebufferEXT"));
        GetExtensionTablesGLES().active = &table;
        fake.ClearCalls();
    }
    void TearDown() override
    {
        // The table is a member and dies with the fixture, so the global pointer must not keep
        // pointing at it.
        GetExtensionTablesGLES().active = previous;
        GfxDeviceGLES20Fake::TearDown();
    }
    ExtensionFunctionsGLES table;
    ExtensionFunctionsGLES* previous = nullptr;
};
} // namespace

TEST_F(RenderSurfacesGLES20Fake, EqualTargetSetsBindNothingAndBindingIsLazy)
{
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 1, 0);
    ASSERT_TRUE(color && depth);
    fake.ClearCalls();
    device->SetRenderTargets(1, &color, depth, 0, -1);
    device->SetViewport(1, 2, 3, 4);
    EXPECT_EQ(0, fake.CountCalls("glBindFramebuffer"));
    EXPECT_EQ(0, fake.CountCalls("glViewport"));
    // Setting targets and viewport only notes them down. The clear is the first step that needs
    // them, so the framebuffer is made and bound here and the viewport follows.
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    EXPECT_EQ(1, fake.CountCalls("glGenFramebuffers"));
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{1, 2, 3, 4}}), CallsOf("glViewport"));
    // Kept for the check further down, which shows that the first round did bind; otherwise the 0
    // of the second round would prove nothing.
    const int binds = fake.CountCalls("glBindFramebuffer");

    fake.ClearCalls();
    device->SetRenderTargets(1, &color, depth, 0, -1);
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    EXPECT_EQ(0, fake.CountCalls("glBindFramebuffer"));
    EXPECT_GE(binds, 1);
    // Back and forth: the cached framebuffer is reused.
    RenderSurfaceBase* backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    // Each switch needs a clear after it. Without this one the next SetRenderTargets would replace
    // the back buffer before it was ever bound, and one bind would be missing.
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    device->SetRenderTargets(1, &color, depth, 0, -1);
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    EXPECT_EQ(0, fake.CountCalls("glGenFramebuffers"));
    EXPECT_EQ(2, fake.CountCalls("glBindFramebuffer"));
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

TEST_F(RenderSurfacesGLES20Fake, DiscardListsAndResolveWarnings)
{
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 1, 0);
    device->SetRenderTargets(1, &color, depth, 0, -1);
    // Makes the lazy binding happen, so the surfaces are attached to a bound framebuffer when
    // their contents are given up.
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    // This only marks the surface. The discard goes out when the targets change, as the old
    // framebuffer is left, which is why the calls are cleared after the mark.
    device->DiscardContents(depth);
    fake.ClearCalls();
    RenderSurfaceBase* backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    // Only the depth surface was marked: depth and stencil are discarded.
    ASSERT_EQ(1, fake.CountCalls("glDiscardFramebufferEXT"));
    EXPECT_EQ(GL_FRAMEBUFFER, CallsOf("glDiscardFramebufferEXT")[0][0]);
    EXPECT_EQ(2, CallsOf("glDiscardFramebufferEXT")[0][1]);

    device->ResolveColorSurface(color, depth);
    EXPECT_EQ(1u, log.CountContaining("RenderTexture: Resolving non-color surfaces."));
    RenderSurfaceBase* textured = device->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    device->ResolveColorSurface(color, textured);
    EXPECT_EQ(1u, log.CountContaining("RenderTexture: Resolving NULL buffers."));

    // Null and back-buffer surfaces are never destroyed or grabbed into.
    RenderSurfaceBase* none = nullptr;
    device->DestroyRenderSurface(none);
    device->DestroyRenderSurface(backColor);
    EXPECT_EQ(backColor, device->GetBackBufferColorSurface());
    fake.ClearCalls();
    device->GrabIntoRenderTexture(backColor, nullptr, 0, 0, 4, 4);
    device->GrabIntoRenderTexture(nullptr, nullptr, 0, 0, 4, 4);
    EXPECT_EQ(0, fake.CountCalls("glCopyTexSubImage2D"));
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
    device->DestroyRenderSurface(textured);
}

TEST_F(RenderSurfacesGLES20Fake, CapabilityWorkarounds)
{
    // Greater with a tiny reference becomes no test; the extension does it.
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.gles.hasAlphaTestQCOM = true;
    caps.gles.buggyAlphaTestGreaterSmall = true;
    fake.AddEntryPoint("glAlphaFuncQCOM");
    table.AlphaFunc = reinterpret_cast<PFNGLALPHAFUNCQCOMPROC>(fake.Dispatch().GetProcAddress("glAlphaFuncQCOM"));
    BlendStateDesc greater;
    greater.alphaTestFunc = 5;
    const DeviceBlendState* state = device->CreateBlendState(greater);
    // The same state object is set twice with different references, so the reference alone
    // decides. At 0.005 the test is switched off; at 0.5 it is enabled with its function.
    device->SetBlendState(state, 0.005f);
    EXPECT_EQ(0, fake.CountCalls("glAlphaFuncQCOM"));
    EXPECT_EQ((std::vector<std::int64_t>{GL_ALPHA_TEST_QCOM}), CallsOf("glDisable").back());
    device->SetBlendState(state, 0.5f);
    ASSERT_EQ(1, fake.CountCalls("glAlphaFuncQCOM"));
    EXPECT_EQ(GL_GREATER, CallsOf("glAlphaFuncQCOM")[0][0]);
    EXPECT_EQ((std::vector<std::int64_t>{GL_ALPHA_TEST_QCOM}), CallsOf("glEnable").back());

    // A partial colour mask while blending into a multisampled target
    // writes all channels.
    caps.gles.buggyPartialColorMask = true;
    caps.hasMultiSample = true;
    caps.gles.maxSamples = 4;
    RenderSurfaceBase* multisampled = device->CreateRenderColorSurface(0, 8, 8, 4, 1, 2, 0, 0);
    // If the request had been cut to one sample, the workaround would not apply and the checks
    // below would mean something else.
    ASSERT_EQ(4, multisampled->samples);
    device->SetRenderTargets(1, &multisampled, device->GetBackBufferDepthSurface(), 0, -1);
    BlendStateDesc partial = AlphaBlend();
    // 14 is 15 without bit 0, the alpha bit, and comes out as the mask 1, 1, 1, 0.
    partial.colorMask = 14; // no alpha
    fake.ClearCalls();
    device->SetBlendState(device->CreateBlendState(partial), 0.0f);
    EXPECT_EQ(0, fake.CountCalls("glColorMask")); // already 15
    RenderSurfaceBase* backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    // The same description again, and this time the mask is sent. The workaround depends on the
    // target in use, so a change of target has to count even when the blend state is the same.
    device->SetBlendState(device->CreateBlendState(partial), 0.0f);
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{1, 1, 1, 0}}), CallsOf("glColorMask"));
    device->DestroyRenderSurface(multisampled);

    // A depth-format colour target takes no colour: the mask is 0 and the
    // clear drops the colour bit.
    RenderSurfaceBase* depthColor = device->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 1, 0);
    device->SetRenderTargets(1, &depthColor, device->GetBackBufferDepthSurface(), 0, -1);
    fake.ClearCalls();
    device->Clear(kGfxClearColor, {1, 1, 1, 1}, 1.0f, 0);
    EXPECT_EQ((std::vector<std::vector<std::int64_t>>{{0}}), CallsOf("glClear"));
    device->DestroyRenderSurface(depthColor);
}

TEST_F(RenderSurfacesGLES20Fake, DisplayBackBufferIsHandedOverWithoutGLObjects)
{
    fake.ClearCalls();
    // 40 is the display's framebuffer, and the surfaces take the size given here. The names belong
    // to the display, so the device generates none of its own.
    device->AdoptDisplayBackBuffer(40, 41, 42, 32, 24);
    EXPECT_EQ(0, fake.CountCalls("glGenFramebuffers"));
    EXPECT_EQ(0, fake.CountCalls("glGenRenderbuffers"));
    EXPECT_EQ(32, device->GetBackBufferColorSurface()->width);
    EXPECT_EQ(24, device->GetBackBufferDepthSurface()->height);
    EXPECT_EQ(2, device->GetBackBufferDepthFormat());
    // The first use binds the display's framebuffer.
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    ASSERT_FALSE(CallsOf("glBindFramebuffer").empty());
    EXPECT_EQ((std::vector<std::int64_t>{GL_FRAMEBUFFER, 40}), CallsOf("glBindFramebuffer").back());
    // A render target and back: the display's framebuffer again.
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    // A target without depth is allowed. The clear that follows does the actual bind, so the
    // return to the display is a real change.
    device->SetRenderTargets(1, &color, nullptr, 0, -1);
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    RenderSurfaceBase* backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    EXPECT_EQ((std::vector<std::int64_t>{GL_FRAMEBUFFER, 40}), CallsOf("glBindFramebuffer").back());
    device->DestroyRenderSurface(color);
    // The display keeps its objects when the device goes.
    fake.ClearCalls();
    // The test's own surface was destroyed before the calls were cleared, so a renderbuffer
    // deletion here could only hit the display's. TearDown's reset then finds an empty pointer.
    device.reset();
    EXPECT_EQ(0, fake.CountCalls("glDeleteRenderbuffers"));
}

TEST_F(RenderSurfacesGLES20Fake, PartOfAMultisampledTargetIsGrabbedThroughAResolvedCopy)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasMultiSample = true;
    caps.gles.maxSamples = 4;
    caps.gles.hasAppleMSAA = true;
    fake.AddEntryPoint("glResolveMultisampleFramebufferAPPLE");
    table.ResolveMultisampleFramebuffer = reinterpret_cast<PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC>(
        fake.Dispatch().GetProcAddress("glResolveMultisampleFramebufferAPPLE"));
    RenderSurfaceBase* multisampled = device->CreateRenderColorSurface(0, 8, 8, 4, 1, 2, 0, 0);
    // This one gets a texture ID, since the grab ends in a texture.
    RenderSurfaceBase* destination = device->CreateRenderColorSurface(device->CreateTextureID(), 4, 4, 1, 1, 2, 0, 0);
    device->SetRenderTargets(1, &multisampled, nullptr, 0, -1);
    device->Clear(kGfxClearColor, {0, 0, 0, 0}, 1.0f, 0);
    // Counted after the clear, so the framebuffer made for the multisampled target is already
    // included and what the grab leaves behind would show.
    const size_t textures = fake.LiveTextures();
    const size_t framebuffers = fake.LiveFramebuffers();
    fake.ClearCalls();
    // The resolve call takes no rectangle; it works on the whole framebuffer. To take 4 by 4
    // pixels at (2, 2), the 8 by 8 target is first resolved into a temporary texture and the part
    // is then copied from there to (0, 0) of the destination.
    device->GrabIntoRenderTexture(destination, nullptr, 2, 2, 4, 4);
    EXPECT_EQ(1, fake.CountCalls("glResolveMultisampleFramebufferAPPLE"));
    ASSERT_EQ(1, fake.CountCalls("glCopyTexSubImage2D"));
    EXPECT_EQ((std::vector<std::int64_t>{GL_TEXTURE_2D, 0, 0, 0, 2, 2, 4, 4}), CallsOf("glCopyTexSubImage2D")[0]);
    // The copy is gone afterwards.
    EXPECT_EQ(textures, fake.LiveTextures());
    EXPECT_EQ(framebuffers, fake.LiveFramebuffers());
    // The whole target resolves straight into the destination.
    fake.ClearCalls();
    device->GrabIntoRenderTexture(destination, nullptr, 0, 0, 8, 8);
    EXPECT_EQ(1, fake.CountCalls("glResolveMultisampleFramebufferAPPLE"));
    EXPECT_EQ(0, fake.CountCalls("glCopyTexSubImage2D"));
    device->DestroyRenderSurface(multisampled);
    device->DestroyRenderSurface(destination);
}
