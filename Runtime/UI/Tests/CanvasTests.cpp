// Canvases joining and leaving the manager, their root rectangles, nested
// canvases, renderers' dirty state and depths, group alpha and the overlay pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/Testing/UITestObjects.h"

using UI::Canvas;
using UI::CanvasGroup;
using UI::CanvasRenderer;
using UI::RectTransform;

namespace
{
// Every test starts on a 1024 by 768 screen with an empty canvas list. Root objects made through
// Root are destroyed in TearDown; an object made any other way without a parent has to be
// destroyed by its test.
class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen manager outlives a test, so it is made only when there is none yet. Its size
        // is set again for every test, because some tests change it.
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        GetScreenManager().SetScreenSize(1024, 768);
        ZudadoDor::StartUp();
        ASSERT_NE(UI::GetCanvasManager(), nullptr);
    }
    void TearDown() override
    {
        for (RectTransform* root : m_Roots)
            DestroyObjectHighLevel(root->GetGameObjectPtr());
        // A canvas still listed after its object is destroyed would be sized, sorted and drawn in
        // the next test, so it fails here instead.
        ASSERT_TRUE(UI::GetCanvasManager()->GetCanvases().empty());
    }

    // Records the object for TearDown, which destroys it through the stored pointer. A test may
    // destroy components on it, but not the object itself.
    RectTransform* Root(const char* name)
    {
        RectTransform* root = MakeRectObject(name);
        m_Roots.push_back(root);
        return root;
    }
    // A canvas on a new root object, in the given mode.
    Canvas* RootCanvas(const char* name, int mode, int16_t sortingOrder = 0, Camera* camera = nullptr)
    {
        RectTransform* root = Root(name);
        // Built by hand rather than with AddUIComponent so that the sorting order, camera and mode
        // are already set when the canvas is attached and awakes. Attaching has to come before
        // AwakeFromLoad, so that the canvas has its object by then.
        auto* canvas = static_cast<Canvas*>(Object::Produce(Canvas::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        canvas->Reset();
        canvas->SetSortingOrder(sortingOrder);
        canvas->SetCamera(camera);
        canvas->SetRenderMode(mode);
        root->GetGameObjectPtr()->AttachComponent(*canvas);
        canvas->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // The frame's first pass sizes the roots.
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
        return canvas;
    }
    // The settings stay at their defaults, so a child canvas reports kWorldSpace as its own mode
    // even below an overlay root.
    static Canvas* ChildCanvas(const char* name, Transform& parent)
    {
        return AddUIComponent<Canvas>(*MakeRectObject(name, &parent));
    }
    static CanvasRenderer* Element(const char* name, Transform& parent)
    {
        return AddUIComponent<CanvasRenderer>(*MakeRectObject(name, &parent));
    }

    std::vector<RectTransform*> m_Roots;
};

// Value initialisation zeroes the fields not set here. The colour is opaque white.
UI::UIVertex Vertex(float x, float y)
{
    UI::UIVertex v{};
    v.position = Vector3f(x, y, 0);
    v.color = ColorRGBA32(255, 255, 255, 255);
    return v;
}

TEST_F(CanvasTest, AnOverlayRootCoversTheScreenInCanvasUnitsOfScaleFactorPixels)
{
    Canvas* canvas = RootCanvas("Overlay", Canvas::kScreenSpaceOverlay);
    canvas->SetScaleFactor(2);
    RectTransform& rect = *canvas->GetRectTransform();
    // The size is the screen divided by the scale factor: 1024 / 2 = 512 and 768 / 2 = 384. No
    // update pass is called after SetScaleFactor, so the new size has to show without one.
    EXPECT_EQ(rect.GetSizeDelta(), Vector2f(512, 384));
    EXPECT_EQ(rect.GetLocalScale(), Vector3f(2, 2, 2));
    // The position is half the screen in pixels and does not shrink with the scale factor; it
    // happens to equal the size here only because the factor is 2.
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2f(512, 384));
    // The rectangle is centred on its pivot, so it starts at minus half its size: -512 / 2 = -256
    // and -384 / 2 = -192.
    const Rectf r = rect.GetRect();
    EXPECT_EQ(r.x, -256);
    EXPECT_EQ(r.y, -192);
    EXPECT_EQ(r.width, 512);
    EXPECT_EQ(r.height, 384);
    // The overlay matrix takes the rectangle's corners to the screen's.
    const Matrix4x4f overlay = canvas->GetOverlayMatrix();
    // The low corner goes to -256 * 2 + 512 = 0 pixels, the left edge, which is -1 in clip space.
    // The high corner goes to 256 * 2 + 512 = 1024 pixels, which is 1.
    const Vector3f low = overlay.MultiplyPoint3(Vector3f(-256, -192, 0));
    const Vector3f high = overlay.MultiplyPoint3(Vector3f(256, 192, 0));
    EXPECT_NEAR(low.x, -1, 1e-5);
    EXPECT_NEAR(low.y, -1, 1e-5);
    EXPECT_NEAR(high.x, 1, 1e-5);
    EXPECT_NEAR(high.y, 1, 1e-5);
}

// The overlay matrix is kept between frames; every change to the screen's
// size or to where the canvas is placed gives the matrix made afresh.
TEST_F(CanvasTest, TheOverlayMatrixFollowsTheScreenAndTheCanvasPlacement)
{
    Canvas* canvas = RootCanvas("Overlay", Canvas::kScreenSpaceOverlay);
    Transform& transform = *canvas->GetRectTransform();
    // Makes the matrix from the current screen size and transform, then compares it byte for byte
    // with the canvas's. The canvas therefore has to do the same float operations in the same
    // order; a result that is merely close fails. The second read checks that the kept matrix
    // comes back unchanged.
    auto expectFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        Matrix4x4f fresh;
        fresh.SetOrtho(0, float(GetScreenManager().GetWidth()), 0, float(GetScreenManager().GetHeight()), -1000, 1000);
        fresh *= transform.GetLocalToWorldMatrix();
        const Matrix4x4f kept = canvas->GetOverlayMatrix();
        EXPECT_EQ(0, std::memcmp(&fresh, &kept, sizeof fresh));
        const Matrix4x4f again = canvas->GetOverlayMatrix();
        EXPECT_EQ(0, std::memcmp(&kept, &again, sizeof kept));
    };
    expectFresh("first");
    canvas->SetScaleFactor(3);
    UI::GetCanvasManager()->UpdateCanvasRectTransforms();
    expectFresh("scale factor");
    // The quaternion holds the sine and cosine of 22.5 degrees, a turn of 45 degrees about z.
    transform.SetLocalRotation(Quaternionf(0, 0, 0.38268343f, 0.92387953f));
    expectFresh("rotated");
    // No rectangle pass runs after this, so reading the matrix has to notice the new screen size
    // by itself.
    GetScreenManager().SetScreenSize(800, 600);
    expectFresh("screen size");
    transform.SetLocalPosition(Vector3f(7, 9, 0));
    expectFresh("moved");
    GetScreenManager().SetScreenSize(1024, 768);
}

// The stored mode stays kScreenSpaceCamera; only the effective mode falls back. Code that sizes or
// draws has to ask for the effective one, or a canvas without a camera would be handled as a
// camera canvas.
TEST_F(CanvasTest, ACameraRootWithoutACameraIsSizedAndDrawnAsAnOverlay)
{
    Canvas* canvas = RootCanvas("NoCamera", Canvas::kScreenSpaceCamera);
    EXPECT_EQ(canvas->GetRenderMode(), Canvas::kScreenSpaceCamera);
    EXPECT_EQ(canvas->GetEffectiveRenderMode(), Canvas::kScreenSpaceOverlay);
    EXPECT_EQ(canvas->GetRectTransform()->GetSizeDelta(), Vector2f(1024, 768));
    EXPECT_EQ(canvas->GetRectTransform()->GetAnchoredPosition(), Vector2f(512, 384));
}

struct CameraRootCase
{
    const char* name;
    bool orthographic;
    float windowHeight;
    // World units per pixel: the height of the view at the canvas's plane divided by the window's
    // height in pixels.
    float expectedScale;
};

// An orthographic size of 5 is half the view's height, so 10 units over 768 pixels give about
// 0.0130. At 60 degrees and distance 100 the view is 2 * 100 * tan(30) = 115.47 units high, which
// gives about 0.150. A height of zero would divide by zero, so the scale is 1.
const CameraRootCase kCameraRootCases[] = {
    {"orthographicSize5", true, 768, 10.0f / 768},
    {"perspective60AtDistance100", false, 768, float(2.0 * 100 * std::tan(30.0 * 3.1415927 / 180.0) / 768)},
    {"zeroPixelHeight", true, 0, 1.0f},
};

class CanvasCameraRootCases : public CanvasTest, public ::testing::WithParamInterface<CameraRootCase> {};

TEST_P(CanvasCameraRootCases, ACameraRootIsScaledToTheViewAndPlacedInFrontOfTheCamera)
{
    const CameraRootCase& c = GetParam();
    // The render manager's window, not the screen manager's size, gives the pixels a camera canvas
    // is measured against. It is set before the camera and canvas are made.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, c.windowHeight));
    Transform* cameraObject = Root("Camera");
    cameraObject->SetPosition(Vector3f(0, 0, -10));
    Camera* camera = AddUIComponent<Camera>(*cameraObject);
    camera->SetOrthographic(c.orthographic);
    camera->SetOrthographicSize(5);
    camera->SetFieldOfView(60);
    Canvas* canvas = RootCanvas("CameraCanvas", Canvas::kScreenSpaceCamera, 0, camera);
    // Creating the canvas ran only the general rectangle pass. This is the pass that has to put
    // the canvas on the camera's plane before its scale and position are read.
    UI::GetCanvasManager()->PlaceCameraCanvases();
    RectTransform& rect = *canvas->GetRectTransform();
    EXPECT_EQ(canvas->GetEffectiveRenderMode(), Canvas::kScreenSpaceCamera);
    EXPECT_NEAR(rect.GetLocalScale().x, c.expectedScale, 1e-7);
    EXPECT_EQ(rect.GetLocalScale().y, rect.GetLocalScale().x);
    // The size stays in pixels and the scale alone turns it into world units, so with zero height
    // the canvas is 1024 by 0 at scale 1.
    EXPECT_EQ(rect.GetSizeDelta(), Vector2f(1024, c.windowHeight));
    EXPECT_NEAR(rect.GetPosition().z, 90, 1e-4); // plane distance 100 along the camera's forward
    // The fixture does not reset the render manager's window, so it is set back here for the tests
    // that follow.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 128, 128));
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasCameraRootCases, ::testing::ValuesIn(kCameraRootCases),
                         [](const ::testing::TestParamInfo<CameraRootCase>& info) { return info.param.name; });

// The scale factor of 3 must not reach a plain Transform, whose scale stays 1, and preparing such
// a canvas reports false instead of building a batch.
TEST_F(CanvasTest, ACanvasWithoutARectTransformIsLeftAlone)
{
    Transform* plain = MakePlainObject("Plain");
    Canvas* canvas = AddUIComponent<Canvas>(*plain);
    canvas->SetRenderMode(Canvas::kScreenSpaceOverlay);
    canvas->SetScaleFactor(3);
    UI::GetCanvasManager()->UpdateCanvasRectTransforms();
    EXPECT_EQ(canvas->GetRectTransform(), nullptr);
    EXPECT_EQ(plain->GetLocalScale(), Vector3f(1, 1, 1));
    EXPECT_FALSE(canvas->PrepareForRendering());
    // This object was not made through Root, so TearDown would not destroy it and its canvas would
    // outlive the test.
    DestroyObjectHighLevel(plain->GetGameObjectPtr());
}

TEST_F(CanvasTest, ScaleFactorAndReferencePixelsActOnTheRootWithTheirLowerBounds)
{
    Canvas* root = RootCanvas("Root", Canvas::kScreenSpaceOverlay);
    Canvas* nested = ChildCanvas("Nested", *root->GetTransform());
    ASSERT_EQ(nested->GetParentCanvas(), root);
    // The setters are called on the nested canvas but the values are read from the root, which
    // holds them for the whole tree. Zero is raised to 0.0001, which keeps divisions by the scale
    // factor finite.
    nested->SetScaleFactor(0);
    EXPECT_FLOAT_EQ(root->GetScaleFactor(), 0.0001f);
    // NaN compares false with every number, so a plain comparison could let it through. It must
    // not be stored: the root still reads 0.0001.
    nested->SetScaleFactor(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(root->GetScaleFactor(), 0.0001f);
    nested->SetReferencePixelsPerUnit(-3);
    EXPECT_FLOAT_EQ(root->GetReferencePixelsPerUnit(), 0.0001f);
    nested->SetRenderMode(Canvas::kScreenSpaceCamera);
    EXPECT_EQ(root->GetRenderMode(), Canvas::kScreenSpaceCamera);
    EXPECT_EQ(nested->GetRenderMode(), Canvas::kWorldSpace); // its own, unused
    EXPECT_EQ(nested->GetEffectiveRenderMode(), Canvas::kScreenSpaceOverlay); // the root has no camera
}

TEST_F(CanvasTest, NestedCanvasesLiveInTheirParentAndFindTheGrandparentWhenTheMiddleLeaves)
{
    Canvas* root = RootCanvas("Root", Canvas::kScreenSpaceOverlay);
    Canvas* middle = ChildCanvas("Middle", *root->GetTransform());
    Canvas* inner = ChildCanvas("Inner", *middle->GetTransform());
    UI::CanvasManager& manager = *UI::GetCanvasManager();
    // Only roots are in the manager's list; a nested canvas is reached through its parent's child
    // list.
    EXPECT_EQ(manager.GetCanvases(), std::vector<Canvas*>{root});
    EXPECT_EQ(inner->GetParentCanvas(), middle);
    EXPECT_EQ(manager.GetCanvasIndex(inner), 1); // not listed: the list's length

    // Disabling the middle canvas takes it out of the chain, so the inner one moves up to the
    // root, though the objects' hierarchy has not changed.
    middle->SetEnabled(false);
    EXPECT_EQ(inner->GetParentCanvas(), root);
    EXPECT_EQ(root->GetChildCanvases(), std::vector<Canvas*>{inner});
    middle->SetEnabled(true);
    EXPECT_EQ(inner->GetParentCanvas(), middle);
    // The exact list matters: when the middle canvas returns, the inner one has to leave the
    // root's list, or it would be reached twice, once from the root and once from the middle.
    EXPECT_EQ(root->GetChildCanvases(), std::vector<Canvas*>{middle});
}

TEST_F(CanvasTest, OverlayRootsAreListedBySortingOrderThenByArrival)
{
    Canvas* first = RootCanvas("First", Canvas::kScreenSpaceOverlay, 1);
    Canvas* second = RootCanvas("Second", Canvas::kScreenSpaceOverlay, 0);
    Canvas* third = RootCanvas("Third", Canvas::kScreenSpaceOverlay, 1);
    // Orders 1, 0 and 1 arrive in that sequence. The 0 goes to the front, and the two canvases
    // with order 1 keep their order of arrival.
    EXPECT_EQ(UI::GetCanvasManager()->GetCanvases(), (std::vector<Canvas*>{second, first, third}));
}

TEST_F(CanvasTest, RendererChangesAreQueuedOnlyWithACanvasAndSameValuesFollowTheirRules)
{
    Transform* loose = Root("Loose");
    CanvasRenderer* orphan = Element("Orphan", *loose);
    orphan->SetColor(ColorRGBAf{1, 0, 0, 1});
    // Without a canvas the change is still kept in the renderer's own flags. There is no queue for
    // it to join, and the depth stays -1.
    EXPECT_NE(orphan->GetDirtyFlags() & CanvasRenderer::kDirtyColor, 0);
    EXPECT_EQ(orphan->GetAbsoluteDepth(), -1);

    Canvas* canvas = RootCanvas("Canvas", Canvas::kScreenSpaceOverlay);
    CanvasRenderer* element = Element("Element", *canvas->GetTransform());
    // Preparing consumes the changes made while the element was set up, so the counts and flags
    // below show only what each later call adds.
    canvas->PrepareForRendering();
    UI::CanvasManager& manager = *UI::GetCanvasManager();
    EXPECT_EQ(manager.GetDirtyRendererCount(canvas), 0u);
    EXPECT_EQ(element->GetAbsoluteDepth(), 0);

    element->SetColor(element->GetColor()); // the same colour still queues the colour step
    EXPECT_EQ(element->GetDirtyFlags(), CanvasRenderer::kDirtyColor | CanvasRenderer::kDirtyBatch);
    EXPECT_EQ(manager.GetDirtyRendererCount(canvas), 1u);
    canvas->PrepareForRendering();
    // SetMaterial compares with what it holds, unlike SetColor. The prepare just before has
    // cleared the flags, so the zero below shows that this call added none.
    element->SetMaterial(nullptr, nullptr); // unchanged: nothing queued
    EXPECT_EQ(element->GetDirtyFlags(), 0);
    EXPECT_EQ(manager.GetDirtyRendererCount(canvas), 0u);
}

TEST_F(CanvasTest, RenderersForgetACanvasThatIsRemoved)
{
    Canvas* canvas = RootCanvas("Gone", Canvas::kScreenSpaceOverlay);
    canvas->SetPixelPerfect(true);
    CanvasRenderer* element = Element("Element", *canvas->GetTransform());
    canvas->PrepareForRendering();
    ASSERT_EQ(element->GetOwnerCanvas(), canvas);
    // Destroys the component alone. The object and the element below it live on until TearDown, so
    // the element has to drop its pointer now.
    DestroyObjectHighLevel(canvas);
    EXPECT_EQ(element->GetOwnerCanvas(), nullptr);
    // A move and a colour change must not reach the destroyed canvas.
    element->GetGameObjectPtr()->QueryComponent<Transform>()->SetLocalPosition(Vector3f(3, 0, 0));
    // The handler is also called directly, so it surely runs once after the canvas is gone.
    element->TransformChanged(0x01);
    element->SetColor(ColorRGBAf{0, 0, 0, 1});
    EXPECT_EQ(element->GetAbsoluteDepth(), -1);

    // A disabled canvas is still a renderer's nearest one; removing it lets go too.
    Canvas* disabled = RootCanvas("Disabled", Canvas::kScreenSpaceOverlay);
    disabled->SetEnabled(false);
    CanvasRenderer* below = Element("Below", *disabled->GetTransform());
    // A renderer keeps a disabled canvas as its owner, whereas a nested canvas passes over a
    // disabled parent. Removal therefore has to clear this link as well, although the canvas was
    // already disabled.
    ASSERT_EQ(below->GetOwnerCanvas(), disabled);
    DestroyObjectHighLevel(disabled);
    EXPECT_EQ(below->GetOwnerCanvas(), nullptr);
}

TEST_F(CanvasTest, SyncCopiesVerticesBoundsAndRectIntoTheElement)
{
    Canvas* canvas = RootCanvas("Canvas", Canvas::kScreenSpaceOverlay);
    CanvasRenderer* element = Element("Quad", *canvas->GetTransform());
    const UI::UIVertex quad[] = {Vertex(-10, -5), Vertex(-10, 5), Vertex(10, 5), Vertex(10, -5)};
    element->SetVertices(quad, 4);
    element->SetColor(ColorRGBAf{0.5f, 0.5f, 0.5f, 1});
    canvas->PrepareForRendering();
    const UI::BatchSlot& slot = element->GetSlot(0);
    ASSERT_NE(slot.batch, nullptr);
    // The slot gives the batch and the index of the renderer's element in it. The reference points
    // into the batch's element list, so it should be used only until that list next changes.
    const UI::BatchElement& e = slot.batch->elements[slot.elementIndex];
    EXPECT_EQ(e.vertices, element->GetVertices()); // the renderer's array, not a copy
    EXPECT_EQ(e.vertexCount, 4);
    EXPECT_EQ(e.localBounds.m_Min, Vector3f(-10, -5, 0));
    EXPECT_EQ(e.localBounds.m_Max, Vector3f(10, 5, 0));
    EXPECT_FLOAT_EQ(e.rect.width, 20);
    EXPECT_FLOAT_EQ(e.rect.height, 10);
    EXPECT_FLOAT_EQ(e.color.r, 0.5f);
    EXPECT_EQ(e.maskKind, UI::kBatchPlain);

    // The element above still points at the array from the last sync, so it is not read again
    // after this call; only the renderer itself is checked.
    element->SetVertices(quad, -3); // a negative count stores none
    EXPECT_EQ(element->GetVertexCount(), 0);
    EXPECT_EQ(element->GetVertices(), nullptr);
}

TEST_F(CanvasTest, DepthsRunInDrawingOrderThroughANestedCanvasPlaceholder)
{
    Canvas* canvas = RootCanvas("Canvas", Canvas::kScreenSpaceOverlay);
    CanvasRenderer* a = Element("A", *canvas->GetTransform());
    Canvas* nested = ChildCanvas("Nested", *canvas->GetTransform());
    CanvasRenderer* inner = Element("Inner", *nested->GetTransform());
    CanvasRenderer* b = Element("B", *canvas->GetTransform());
    // The parent is prepared before the nested canvas, the order in which they are drawn. Inner's
    // element belongs to the nested canvas's own batch, so the parent's list holds three elements,
    // not four.
    canvas->PrepareForRendering();
    nested->PrepareForRendering();
    EXPECT_EQ(canvas->GetBatch().elements.size(), 3u); // A, the placeholder, B
    EXPECT_TRUE(canvas->GetBatch().elements[1].isNestedCanvas);
    EXPECT_EQ(nested->GetOrderIndex(), 0);
    EXPECT_EQ(a->GetAbsoluteDepth(), 0);
    EXPECT_EQ(inner->GetAbsoluteDepth(), 1);
    // The placeholder takes no depth of its own, but the renderers inside the nested canvas do: A
    // is 0, Inner 1 and B 2. Counting only the parent's own renderers would give B the same depth
    // as Inner.
    EXPECT_EQ(b->GetAbsoluteDepth(), 2);
}

// The list becomes Mask, Inside, the mask's closing element and Outside. The closing element has
// to come before Outside, or the mask would also clip a renderer that is not below it.
TEST_F(CanvasTest, AMaskIsClosedAfterTheLastRendererBelowIt)
{
    Canvas* canvas = RootCanvas("Canvas", Canvas::kScreenSpaceOverlay);
    CanvasRenderer* mask = Element("Mask", *canvas->GetTransform());
    mask->SetIsMask(true);
    Element("Inside", *mask->GetGameObjectPtr()->QueryComponent<Transform>());
    CanvasRenderer* outside = Element("Outside", *canvas->GetTransform());
    canvas->PrepareForRendering();
    const auto& elements = canvas->GetBatch().elements;
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].maskKind, UI::kBatchMask);
    EXPECT_EQ(elements[1].maskKind, UI::kBatchPlain);
    EXPECT_EQ(elements[2].maskKind, UI::kBatchMaskClose);
    // A mask has two elements in the batch, so it uses a second slot; slot 1 finds the closing one
    // at index 2.
    EXPECT_EQ(mask->GetSlot(1).elementIndex, 2);
    EXPECT_EQ(outside->GetSlot(0).elementIndex, 3);
}

TEST_F(CanvasTest, ASteadyFrameRebuildsNothingAndOneColourChangeRebuildsTheMeshes)
{
    Canvas* canvas = RootCanvas("Steady", Canvas::kScreenSpaceOverlay);
    const UI::UIVertex quad[] = {Vertex(0, 0), Vertex(0, 1), Vertex(1, 1), Vertex(1, 0)};
    std::vector<CanvasRenderer*> images;
    for (int i = 0; i < 3; ++i)
    {
        images.push_back(Element("Image", *canvas->GetTransform()));
        images.back()->SetVertices(quad, 4);
    }
    canvas->PrepareForRendering();
    const UI::BatchMeshMap& meshes = canvas->GetBatchMeshes();
    ASSERT_FALSE(meshes.empty());
    // The mesh pointer is kept so that a steady frame can be shown to reuse the same mesh rather
    // than make another.
    Mesh* mesh = meshes.begin()->second.mesh;
    canvas->GetTransform()->SendTransformChanged(0); // nothing that moves or changes an element
    canvas->PrepareForRendering();
    EXPECT_FALSE(canvas->GetBatch().batchDirty);
    EXPECT_FALSE(canvas->GetBatch().listDirty);
    EXPECT_EQ(UI::GetCanvasManager()->GetDirtyRendererCount(canvas), 0u);
    EXPECT_EQ(meshes.begin()->second.mesh, mesh);

    // One of three renderers changes, so one is queued, not the whole canvas. After the prepare,
    // its element holds the new colour: green falls from white's 1 to 0.
    images[1]->SetColor(ColorRGBAf{1, 0, 0, 1});
    EXPECT_EQ(UI::GetCanvasManager()->GetDirtyRendererCount(canvas), 1u);
    canvas->PrepareForRendering();
    EXPECT_FALSE(canvas->GetBatch().batchDirty);
    EXPECT_FLOAT_EQ(canvas->GetBatch().elements[1].color.g, 0);
}

// A frame that is not drawn orders the overlay canvases, nested ones too, as
// a drawn frame would, so their graphics can be hit; it builds no batch,
// which the next drawn frame still makes.
TEST_F(CanvasTest, AnUndrawnFrameGivesOverlayDepthsAndBuildsNoBatch)
{
    Canvas* canvas = RootCanvas("Overlay", Canvas::kScreenSpaceOverlay);
    Canvas* world = RootCanvas("World", Canvas::kWorldSpace);
    // The nested canvas is the root's first child, so its element is drawn first.
    Canvas* nested = ChildCanvas("Nested", *canvas->GetTransform());
    const UI::UIVertex quad[] = {Vertex(0, 0), Vertex(0, 1), Vertex(1, 1), Vertex(1, 0)};
    // Front is made before Back but drawn after it. Depth follows the order of siblings, not of
    // creation, and the nested canvas comes before Front.
    CanvasRenderer* front = Element("Front", *canvas->GetTransform());
    CanvasRenderer* back = Element("Back", *nested->GetTransform());
    CanvasRenderer* far = Element("Far", *world->GetTransform());
    for (CanvasRenderer* element : {back, front, far})
        element->SetVertices(quad, 4);

    // Only the ordering runs here. Depths are handed out across the root and its nested canvas,
    // while the batch stays dirty, so that the next prepare still builds the meshes.
    UI::GetCanvasManager()->UpdateOverlayDrawOrders();
    EXPECT_EQ(back->GetAbsoluteDepth(), 0);
    EXPECT_EQ(front->GetAbsoluteDepth(), 1);
    EXPECT_EQ(far->GetAbsoluteDepth(), -1) << "world canvases are ordered by their own pass";
    EXPECT_TRUE(canvas->GetBatchMeshes().empty());
    EXPECT_TRUE(nested->GetBatchMeshes().empty());
    EXPECT_TRUE(canvas->GetBatch().batchDirty);

    canvas->PrepareForRendering();
    nested->PrepareForRendering();
    // Both paths have to give the same depths, or what is hit could differ from what is seen when
    // frames go undrawn.
    EXPECT_EQ(back->GetAbsoluteDepth(), 0);
    EXPECT_EQ(front->GetAbsoluteDepth(), 1);
    EXPECT_FALSE(canvas->GetBatchMeshes().empty());
    EXPECT_FALSE(nested->GetBatchMeshes().empty());
}

// The intermediate renderers of a list, as the canvas queued them.
std::vector<MeshIntermediateRendererWithDistanceSortingOrder*> QueuedCanvasRenderers(const IntermediateRenderers& list)
{
    // The static_cast checks nothing, so the list may hold only renderers queued by canvases. The
    // world canvas test empties the shared list first for this reason.
    std::vector<MeshIntermediateRendererWithDistanceSortingOrder*> renderers;
    const SceneNodeList nodes = list.GetNodeList();
    for (int i = 0; i < nodes.count; ++i)
        renderers.push_back(static_cast<MeshIntermediateRendererWithDistanceSortingOrder*>(nodes.nodes[i].renderer));
    return renderers;
}

TEST_F(CanvasTest, WorldCanvasesQueueOneNumberedRendererPerSubMeshWithTheSortingCanvasOrder)
{
    GetRendererScene().ClearIntermediateRenderers();
    auto* material = static_cast<Ruvov::Material*>(
        Object::Produce(Ruvov::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* other = static_cast<Ruvov::Material*>(
        Object::Produce(Ruvov::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Canvas* canvas = RootCanvas("World", Canvas::kWorldSpace, 7);
    canvas->GetGameObjectPtr()->SetLayer(5);
    canvas->GetTransform()->SetPosition(Vector3f(0, 0, 50));
    const UI::UIVertex quad[] = {Vertex(0, 0), Vertex(0, 1), Vertex(1, 1), Vertex(1, 0)};
    // The images share the same rectangle, so the first and third cannot be merged although their
    // material is the same: the middle one has to be drawn between them.
    for (Ruvov::Material* m : {material, other, material}) // overlapping: three runs
    {
        CanvasRenderer* image = Element("Image", *canvas->GetTransform());
        image->SetVertices(quad, 4);
        image->SetMaterial(m, nullptr);
    }
    CanvasRenderer* bare = Element("NoMaterial", *canvas->GetTransform());
    bare->SetVertices(quad, 4); // left out

    UI::GetCanvasManager()->AddWorldCanvases();
    // Seen by every camera: on the renderer scene's shared list.
    const auto queued = QueuedCanvasRenderers(GetRendererScene().GetIntermediateRenderers());
    ASSERT_EQ(queued.size(), 3u);
    const Mesh* mesh = canvas->GetBatchMeshes().begin()->second.mesh;
    // All runs live in one mesh, one submesh each. The distance order counts from 1 and the subset
    // from 0, so the second renderer has order 2 and subset 1.
    for (size_t i = 0; i < queued.size(); ++i)
    {
        MeshIntermediateRendererWithDistanceSortingOrder& r = *queued[i];
        EXPECT_EQ(r.GetDistanceSortingOrder(), int(i + 1));
        EXPECT_EQ(r.GetSortingKey() >> 16, 7u); // the sorting order over the layer value
        EXPECT_EQ(r.GetSubsetIndex(0), int(i));
        EXPECT_EQ(r.GetMesh(), mesh);
        EXPECT_EQ(r.GetLayer(), 5);
        EXPECT_FALSE(r.GetCastShadows());
        EXPECT_FALSE(r.GetReceiveShadows());
        AABB bounds;
        r.GetWorldAABB(bounds);
        // The quads lie at z = 0 in the canvas, which stands at z = 50.
        EXPECT_FLOAT_EQ(bounds.m_Center.z, 50) << "the canvas's matrix places its bounds";
    }
    EXPECT_EQ(queued[0]->GetMaterial(0), PPtr<Ruvov::Material>(material));
    EXPECT_EQ(queued[1]->GetMaterial(0), PPtr<Ruvov::Material>(other));
    // The queued renderers refer to the canvas's mesh and to these materials, so the list is
    // emptied before the materials are destroyed.
    GetRendererScene().ClearIntermediateRenderers();
    DestroySingleObject(material);
    DestroySingleObject(other);
}

// A camera canvas goes on its camera's own list, an image's texture in a
// copied property block; an explicit render of another camera queues it
// only when that camera is its root camera.
TEST_F(CanvasTest, CameraCanvasesQueueOnTheirCameraWithTheTextureBlock)
{
    Transform* cameraObject = Root("Camera");
    Camera* camera = AddUIComponent<Camera>(*cameraObject);
    Transform* otherObject = Root("OtherCamera");
    Camera* otherCamera = AddUIComponent<Camera>(*otherObject);
    auto* material = static_cast<Ruvov::Material*>(
        Object::Produce(Ruvov::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    Canvas* canvas = RootCanvas("CameraCanvas", Canvas::kScreenSpaceCamera, 0, camera);
    UI::GetCanvasManager()->PlaceCameraCanvases();
    const UI::UIVertex quad[] = {Vertex(0, 0), Vertex(0, 1), Vertex(1, 1), Vertex(1, 0)};
    CanvasRenderer* image = Element("Image", *canvas->GetTransform());
    image->SetVertices(quad, 4);
    image->SetMaterial(material, texture);

    UI::GetCanvasManager()->AddCameraCanvases();
    auto queued = QueuedCanvasRenderers(camera->GetIntermediateRenderers());
    ASSERT_EQ(queued.size(), 1u);
    // This count also relies on earlier tests leaving the shared list empty.
    EXPECT_EQ(GetRendererScene().GetIntermediateRenderers().GetCount(), 0);
    ASSERT_NE(queued[0]->GetCustomProperties(), nullptr);
    // The queued renderer has its own copy of the property block, so a later rebuild of the
    // batch's block does not change what is already queued.
    EXPECT_NE(queued[0]->GetCustomProperties(), canvas->GetBatchMeshes().begin()->second.propertyBlocks[0]);
    EXPECT_NE(queued[0]->GetCustomPropertiesHash(), 0u);

    UI::GetCanvasManager()->AddCanvasesForCamera(*otherCamera);
    EXPECT_EQ(otherCamera->GetIntermediateRenderers().GetCount(), 0);
    UI::GetCanvasManager()->AddCanvasesForCamera(*camera);
    // The list is not cleared between passes, so the explicit render adds a second renderer to the
    // one from AddCameraCanvases.
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 2);
    // The camera and the canvas live until TearDown, so the queue is emptied and the image lets go
    // of its material and texture before those are destroyed.
    camera->GetIntermediateRenderers().ClearFrom(0);
    image->SetMaterial(nullptr, nullptr);
    DestroySingleObject(material);
    DestroySingleObject(texture);
}

struct AlphaCase
{
    const char* name;
    float canvasGroup, parentGroup, ownGroup; // < 0: no group there
    bool ownIgnoresParents, parentEnabled;
    float expectedGroupAlpha, expectedCanvasAlpha;
};

// In the first row the two halves are not multiplied to 0.25: the canvas object's group goes into
// the canvas alpha and the parent's into the group alpha. In the second, ignoring parents drops
// the parent's 0.5 and leaves 0.8, but the canvas alpha stays 0.5. In the third, a disabled group
// counts as none, so its 0.25 has no effect.
const AlphaCase kAlphaCases[] = {
    {"halves", 0.5f, 0.5f, -1, false, true, 0.5f, 0.5f},
    {"ownIgnoresParents", 0.5f, 0.5f, 0.8f, true, true, 0.8f, 0.5f},
    {"disabledParent", -1, 0.25f, -1, false, false, 1.0f, 1.0f},
    {"none", -1, -1, -1, false, true, 1.0f, 1.0f},
};

class CanvasAlphaCases : public CanvasTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(CanvasAlphaCases, GroupAndCanvasAlphaSplitAtTheCanvasObject)
{
    const AlphaCase& c = GetParam();
    Canvas* canvas = RootCanvas("Canvas", Canvas::kScreenSpaceOverlay);
    Transform* parent = MakeRectObject("Parent", canvas->GetTransform());
    CanvasRenderer* element = Element("Element", *parent);
    Transform* own = element->GetGameObjectPtr()->QueryComponent<Transform>();
    // Returns the group so that the caller can go on to disable it or make it ignore its parents.
    auto group = [](Transform& t, float alpha) {
        CanvasGroup* g = AddUIComponent<CanvasGroup>(t);
        g->SetAlpha(alpha);
        return g;
    };
    if (c.canvasGroup >= 0)
        group(*canvas->GetTransform(), c.canvasGroup);
    if (c.parentGroup >= 0)
        group(*parent, c.parentGroup)->SetEnabled(c.parentEnabled);
    if (c.ownGroup >= 0)
        group(*own, c.ownGroup)->SetIgnoreParentGroups(c.ownIgnoresParents);
    canvas->PrepareForRendering();
    const UI::BatchSlot& slot = element->GetSlot(0);
    EXPECT_FLOAT_EQ(slot.batch->elements[slot.elementIndex].groupAlpha, c.expectedGroupAlpha);
    EXPECT_FLOAT_EQ(UI::ComputeCanvasAlpha(*canvas), c.expectedCanvasAlpha);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasAlphaCases, ::testing::ValuesIn(kAlphaCases),
                         [](const ::testing::TestParamInfo<AlphaCase>& info) { return info.param.name; });

// Runs the object's own serialization into memory. The writer is cached, so CompleteWriting has to
// come before the length is read, or the last bytes could be missing. The memory is in blocks of
// fixed size: byte i is at i % kBlockSize in block i / kBlockSize.
std::vector<unsigned char> WriteGroupBytes(Object& object)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedWriter().InitWrite(memory);
    object.VirtualTransfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    std::vector<unsigned char> bytes(memory.GetFileLength());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = memory.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

// Reads the bytes back over the same object through the same VirtualTransfer, so they have to have
// the layout WriteGroupBytes gave them. No other loading step runs here.
void ReadGroupBytes(Object& object, const std::vector<unsigned char>& bytes)
{
    ByteSource source(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
}

TEST_F(CanvasTest, AGroupAlphaOutsideZeroToOneIsClampedOnLoad)
{
    CanvasGroup* group = AddUIComponent<CanvasGroup>(*Root("Group"));
    group->SetAlpha(0.5f);
    const std::vector<unsigned char> stored = WriteGroupBytes(*group);
    const float half = 0.5f;
    // Finds the alpha by the four bytes of 0.5f, which SetAlpha stored just before. The first
    // match is taken, so no earlier field may hold the same bytes.
    auto at = std::search(stored.begin(), stored.end(), reinterpret_cast<const unsigned char*>(&half),
                          reinterpret_cast<const unsigned char*>(&half) + 4);
    ASSERT_NE(at, stored.end());
    for (auto [loaded, held] : {std::pair{1.5f, 1.0f}, std::pair{-0.2f, 0.0f}})
    {
        // Each round starts from the stored bytes, so only the alpha differs from what was
        // written.
        std::vector<unsigned char> bytes = stored;
        std::memcpy(&bytes[size_t(at - stored.begin())], &loaded, 4);
        ReadGroupBytes(*group, bytes);
        // Called by hand because the read alone is only the transfer. After it, 1.5 is held as 1
        // and -0.2 as 0.
        group->CheckConsistency();
        EXPECT_FLOAT_EQ(group->GetAlpha(), held);
    }
}

TEST_F(CanvasTest, TheOverlayPassSetsTheViewportAndTheAlwaysDepthTest)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    UI::GetCanvasManager()->RenderOverlays();
    // The device lives on this function's stack, so the global pointer is cleared before it goes
    // out of scope.
    SetGfxDevice(nullptr);
    // No canvas exists in this test, so the viewport and the depth test mode are set even when
    // there is nothing to draw.
    EXPECT_EQ(device.log.Count("SetViewport"), 1u);
    const float* mode = ZudadoDor::GetGlobalPropertySheet()->GetFloat(FastPropertyName("ruvov_GUIZTestMode"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*mode, 8.0f);
    UI::GetCanvasManager()->AddWorldCanvases();
    // The mode is a global property that keeps its value between passes. The world pass has to set
    // it again, or world canvases would be drawn with the overlay's depth test.
    EXPECT_EQ(*ZudadoDor::GetGlobalPropertySheet()->GetFloat(FastPropertyName("ruvov_GUIZTestMode")), 4.0f);
}
} // namespace
