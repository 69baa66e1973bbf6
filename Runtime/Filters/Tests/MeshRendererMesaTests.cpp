// A mesh renderer drawing its filter's mesh on the OpenGL ES device on Mesa,
// read back, once per OpenGL ES version: plain, as the CPU-scaled copy of a
// non-uniformly scaled transform, and a text mesh's glyph quads (drawn with
// their vertex colour, without the glyph texture).
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/Mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace
{
// Renders small scenes through a real OpenGL ES device into a 16 by 16 target and checks single
// pixels of the read-back. RendererMesaBase owns the device, the scene objects and the pixel
// buffer; its two subclasses differ only in the API passed to the constructor, so the same Expect
// helpers run for both versions. A helper builds renderers, draws one frame, captures it into
// pixels and then compares. Scene objects are destroyed before the device, and the capabilities
// saved in SetUp are put back last.
constexpr int kRendererMesaSize = 16;

class RendererMesaBase : public ::testing::Test
{
protected:
    explicit RendererMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        // Saved before the device is created, so TearDown can restore the capabilities for tests
        // that follow.
        savedCaps = GetGraphicsCaps();
        // The API and the target size are chosen before the device is created.
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kRendererMesaSize, kRendererMesaSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        // Both matrices are left at their default, so vertex positions act directly as normalised
        // device coordinates: x from -1 to 1 spans the 16 columns.
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
    }
    // Also called in the middle of ExpectPlainAndScaled, and again by the test framework
    // afterwards. That is why the pointers are reset to null: a second pass must find nothing left
    // to destroy.
    void TearDown() override
    {
        // The game object, with its renderer, goes before the mesh it draws, and both go while the
        // device still exists.
        if (gameObject != nullptr)
            DestroyObjectHighLevel(gameObject);
        if (mesh != nullptr)
            DestroySingleObject(mesh);
        gameObject = nullptr;
        mesh = nullptr;
        SetGfxDevice(nullptr);
        // Null when SetUp failed to create the device; the framework still runs TearDown in that
        // case.
        if (device != nullptr)
        {
            DeleteWithLabel(device, kMemGfxDevice);
            device = nullptr;
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    // The left half of the target in green, drawn by a renderer whose
    // transform has `scale`.
    void DrawThroughRenderer(const Vector3f& scale)
    {
        mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f positions[] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}};
        mesh->SetVertices(positions, 4);
        const std::vector<ColorRGBA32> colors(4, ColorRGBA32{0, 255, 0, 255});
        mesh->SetColors32(colors.data(), 4);
        // Two triangles share the diagonal from corner 0 to corner 2.
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles));

        gameObject = MakeGameObject("drawn");
        gameObject->GetTransform()->SetLocalScale(scale);
        auto* renderer = static_cast<MeshRenderer*>(
            Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        renderer->Reset();
        // The renderer is attached before the filter gets its mesh, because the filter passes the
        // mesh on to a renderer on the same game object.
        gameObject->AttachComponent(*renderer);
        renderer->SetMaterialCount(1);
        auto* filter =
            static_cast<MeshFilter*>(Object::Produce(MeshFilter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        filter->Reset();
        gameObject->AttachComponent(*filter);
        filter->SetSharedMesh(mesh);

        RenderAndCapture(*renderer);
    }
    // One frame of the renderer alone into the cleared target, read back into pixels.
    void RenderAndCapture(MeshRenderer& renderer)
    {
        device->BeginFrame();
        device->SetViewport(0, 0, kRendererMesaSize, kRendererMesaSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        device->SetFFLighting(false, false, 0);
        ChannelAssigns vertexAndColor;
        // Binds positions and vertex colours, the two channels these meshes need.
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
        renderer.Render(0, vertexAndColor);
        // Sized before the capture, so the pixel lookups stay in range even if the capture fails.
        // 16 * 16 * 4 is 1024 bytes.
        pixels.resize(kRendererMesaSize * kRendererMesaSize * 4);
        // Read back inside the frame, before EndFrame.
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kRendererMesaSize, kRendererMesaSize, pixels.data()));
        device->EndFrame();
        // Catches an OpenGL error raised while drawing or capturing, even when the pixels look
        // right.
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    }
    // Allows a difference of 1 per channel for rounding. Pixel (3, 8) starts at byte (8 * 16 + 3)
    // * 4 = 524.
    void ExpectPixel(int x, int y, std::array<int, 4> expected)
    {
        const uint8_t* pixel = &pixels[(y * kRendererMesaSize + x) * 4];
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(pixel[c] - expected[c]), 1) << "pixel " << x << "," << y << " channel " << c;
    }
    void ExpectPlainAndScaled()
    {
        DrawThroughRenderer(Vector3f(1, 1, 1));
        // The centre of column 3 lies at x = 3.5 / 8 - 1 = -0.5625, inside the quad from -1 to 0;
        // column 12 lies at 0.5625, outside it.
        ExpectPixel(3, 8, {0, 255, 0, 255});
        ExpectPixel(12, 8, {0, 0, 0, 255});
        // The second drawing starts from a new device and new scene objects, so nothing of the
        // first frame can pass for its result.
        TearDown();
        SetUp();
        // Half as wide on x: the copy's vertices reach x = -0.5 only.
        DrawThroughRenderer(Vector3f(0.5f, 2, 1));
        // Column 3 at -0.5625 is now just left of the edge at -0.5, while column 5 at -0.3125 is
        // still covered. The doubled height is cut off at the target's border.
        ExpectPixel(3, 8, {0, 0, 0, 255});
        ExpectPixel(5, 8, {0, 255, 0, 255});
    }

    // "12:34" anchored at its middle centre, scaled to fit the target: the
    // glyphs sit centred on the middle row, the colon splitting the digits.
    void ExpectTextGlyphs()
    {
        FontFixture::RestartEngine({});
        // Declared before the font is made and destroyed at the end of the scope, so it outlives
        // the font that uses it.
        MemoryGlyphTexture texture;
        Font* font = FontFixture::MakeDynamicLiberationFont(texture);
        gameObject = MakeGameObject("timer");
        auto* renderer = static_cast<MeshRenderer*>(
            Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        renderer->Reset();
        gameObject->AttachComponent(*renderer);
        renderer->SetMaterialCount(1);
        auto* text = static_cast<TextMesh*>(Object::Produce(TextMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        text->Reset();
        text->m_Font = font;
        text->m_Anchor = 4; // middle centre
        // Shrinks the glyphs so that the whole text fits a target 2 units wide.
        font->m_PixelScale = 1.0f / 24.0f;
        gameObject->AttachComponent(*text);
        text->SetText("12:34");
        // The text mesh must have handed its generated mesh to the renderer on the same game
        // object; otherwise the frame would stay black.
        ASSERT_EQ(renderer->GetCachedMesh(), text->GetMesh());

        RenderAndCapture(*renderer);

        // Scans row 8, next to the vertical middle, through the red channel. A run starts where a
        // lit pixel follows an unlit one: "..##.##." gives lit 4, runs 2, first 2 and last 6.
        int lit = 0, runs = 0, first = -1, last = -1;
        bool inRun = false;
        for (int x = 0; x < kRendererMesaSize; ++x)
        {
            const bool on = pixels[(8 * kRendererMesaSize + x) * 4] > 128;
            lit += on;
            runs += on && !inRun;
            inRun = on;
            if (on)
                last = x, first = first < 0 ? x : first;
        }
        // A picture of the target for failure messages. Row 0 is the bottom row and is written
        // first, so the text appears upside down.
        std::string dump;
        for (int y = 0; y < kRendererMesaSize; ++y, dump += '\n')
            for (int x = 0; x < kRendererMesaSize; ++x)
                dump += pixels[(y * kRendererMesaSize + x) * 4] > 128 ? '#' : '.';
        EXPECT_GE(runs, 2) << "the colon splits the digits\n" << dump;
        EXPECT_GT(lit, 6) << dump;
        // Fewer than 14 lit columns means the text does not fill the row from edge to edge.
        EXPECT_LT(lit, kRendererMesaSize - 2) << dump;
        // A span centred in columns 0 to 15 has ends that add up to 15, such as 2 and 13; the
        // tolerance of 2 allows for uneven glyph widths.
        EXPECT_NEAR(first + last, kRendererMesaSize - 1, 2) << "centred\n" << dump;
        // The two lowest and two highest rows must stay dark, which bounds the text height.
        for (int x = 0; x < kRendererMesaSize; ++x)
            for (int y : {0, 1, kRendererMesaSize - 2, kRendererMesaSize - 1})
                EXPECT_LT(pixels[(y * kRendererMesaSize + x) * 4], 128) << "above or below the text " << x << "," << y;
        // Taken down here rather than in TearDown, because the text has to go before the font and
        // the font before the local texture. The pointer is cleared so that TearDown does not
        // destroy the object again.
        DestroyObjectHighLevel(gameObject);
        gameObject = nullptr;
        TextMeshGenerator::Flush();
        DestroySingleObject(font);
    }

    // A green square of side 2 * half around `centre`, one sub-mesh per square.
    static Mesh* SquaresMesh(const std::vector<Vector3f>& centres, float half)
    {
        Mesh* squares = CreateMeshFromCode();
        squares->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        std::vector<Vector3f> positions;
        for (const Vector3f& c : centres)
            for (Vector3f corner : {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)})
                positions.push_back(c + corner * half);
        squares->SetVertices(positions.data(), uint32_t(positions.size()));
        const std::vector<ColorRGBA32> colors(positions.size(), ColorRGBA32{0, 255, 0, 255});
        squares->SetColors32(colors.data(), uint32_t(colors.size()));
        // The sub-mesh count is set first, so that sub-mesh s exists when its triangles are
        // stored.
        squares->SetSubMeshCount(uint32_t(centres.size()), false);
        for (uint32_t s = 0; s < centres.size(); ++s)
        {
            // Square s owns vertices 4s to 4s + 3; for s = 1 the indices are 4, 5, 6 and 4, 6, 7.
            const uint32_t b = s * 4;
            const uint32_t triangles[] = {b, b + 1, b + 2, b, b + 2, b + 3};
            squares->SetTriangles(triangles, 6, s, kPrimitiveTriangles);
        }
        return squares;
    }
    // Gives the mesh to the renderer directly, without a filter. The game object is kept in
    // squareObjects for the caller to destroy.
    MeshRenderer* SquareRenderer(Mesh* mesh, const Vector3f& position, const Vector3f& scale)
    {
        Ruvov::GameObject* square = MakeGameObject("square");
        squareObjects.push_back(square);
        square->GetTransform()->SetPosition(position);
        square->GetTransform()->SetLocalScale(scale);
        auto* renderer = static_cast<MeshRenderer*>(
            Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        renderer->Reset();
        square->AttachComponent(*renderer);
        renderer->SetMaterialCount(1);
        renderer->SetSharedMesh(mesh);
        return renderer;
    }
    // Ten squares made by code drawn as one run of batch items: eight alone
    // (one scaled to twice its width), and a statically combined pair.
    void ExpectTenSquares()
    {
        Mesh* small = SquaresMesh({Vector3f(0, 0, 0)}, 0.1f);
        Mesh* pair = SquaresMesh({Vector3f(-0.75f, -0.75f, 0), Vector3f(0.75f, -0.75f, 0)}, 0.1f);
        std::vector<MeshRenderer*> renderers;
        for (int i = 0; i < 8; ++i)
        {
            // Columns at -0.75, -0.25, 0.25 and 0.75; items 0 to 3 form the upper row and 4 to 7
            // the lower. Item 5 sits at (-0.25, 0.25).
            const Vector3f position(-0.75f + 0.5f * float(i % 4), i < 4 ? 0.75f : 0.25f, 0);
            renderers.push_back(SquareRenderer(small, position, i == 5 ? Vector3f(2, 1, 1) : Vector3f(1, 1, 1)));
        }
        for (int part = 0; part < 2; ++part)
        {
            // The pair's positions are already in its vertices, so both renderers keep an identity
            // transform and differ only in their sub-mesh.
            MeshRenderer* combined = SquareRenderer(pair, Vector3f(0, 0, 0), Vector3f(1, 1, 1));
            combined->SetSubsetIndex(0, part);
            renderers.push_back(combined);
        }
        std::vector<BatchItem> items;
        for (MeshRenderer* renderer : renderers)
        {
            // Read after position and scale are set, so the item carries the final matrix and
            // transform type. The two combined parts stay next to each other at the end of the
            // run.
            const TransformInfo& info = renderer->GetTransformInfo();
            items.push_back(BatchItem{info.worldMatrix, renderer, renderer->GetSubsetIndex(0), int(info.transformType)});
        }

        device->BeginFrame();
        device->SetViewport(0, 0, kRendererMesaSize, kRendererMesaSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        device->SetFFLighting(false, false, 0);
        ChannelAssigns vertexAndColor;
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
        // Same frame as RenderAndCapture, but all ten items go through one RenderMultiple call.
        MeshRenderer::RenderMultiple(items.data(), int(items.size()), vertexAndColor);
        pixels.resize(kRendererMesaSize * kRendererMesaSize * 4);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kRendererMesaSize, kRendererMesaSize, pixels.data()));
        device->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());

        // NDC x or y of -0.75, -0.25, 0.25, 0.75 fall on pixels 2, 6, 10, 14 (rows from the bottom).
        const int at[] = {2, 6, 10, 14};
        for (int i = 0; i < 8; ++i)
            ExpectPixel(at[i % 4], i < 4 ? 14 : 10, {0, 255, 0, 255});
        ExpectPixel(2, 2, {0, 255, 0, 255});
        ExpectPixel(14, 2, {0, 255, 0, 255});
        // Column 8 lies between the two combined squares, and row 6 holds no squares at all.
        ExpectPixel(8, 2, {0, 0, 0, 255});
        ExpectPixel(8, 6, {0, 0, 0, 255});
        // The scaled one (at 6, row 10) reaches a pixel beyond the others' width.
        ExpectPixel(7, 10, {0, 255, 0, 255});
        ExpectPixel(11, 10, {0, 0, 0, 255});
        // The renderers go before the meshes they point to.
        for (Ruvov::GameObject* square : squareObjects)
            DestroyObjectHighLevel(square);
        squareObjects.clear();
        DestroySingleObject(small);
        DestroySingleObject(pair);
    }

    std::vector<Ruvov::GameObject*> squareObjects;
    LogCapture log;
    // Owned by the fixture and deleted through its memory label.
    GfxDeviceGLES20* device = nullptr;
    Mesh* mesh = nullptr;
    Ruvov::GameObject* gameObject = nullptr;
    GraphicsCaps savedCaps;
    std::vector<uint8_t> pixels;

private:
    int m_Api;
};

class MeshRendererMesa : public RendererMesaBase
{
protected:
    MeshRendererMesa() : RendererMesaBase(kRenderingAPIGLES2) {}
};
class MeshRendererMesaGLES3 : public RendererMesaBase
{
protected:
    MeshRendererMesaGLES3() : RendererMesaBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(MeshRendererMesa, DrawsTheMeshAndItsScaledCopy) { ExpectPlainAndScaled(); }

TEST_F(MeshRendererMesaGLES3, DrawsTheMeshAndItsScaledCopy) { ExpectPlainAndScaled(); }

TEST_F(MeshRendererMesa, TextMeshGlyphQuadsOfATimer) { ExpectTextGlyphs(); }

TEST_F(MeshRendererMesaGLES3, TextMeshGlyphQuadsOfATimer) { ExpectTextGlyphs(); }

TEST_F(MeshRendererMesa, TenSquaresDrawnAsOneRunOfBatchItems) { ExpectTenSquares(); }

TEST_F(MeshRendererMesaGLES3, TenSquaresDrawnAsOneRunOfBatchItems) { ExpectTenSquares(); }
