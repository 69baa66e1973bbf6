// The physics raycasters and the graphic raycaster's blocking, seen through
// an orthographic camera that maps screen pixels onto world units, with 2D
// colliders on sprites next to the fixture's buttons.
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include <box2d/box2d.h>
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/EventSystems/Physics2DRaycaster.h"
#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"
#include "ScriptAPI/EventSystems/TouchInputModule.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace UITesting
{
namespace
{
namespace S = DivivUvozev;
namespace ES = DivivUvozev::EventSystems;
using Blocking = DivivUvozev::UI::GraphicRaycaster::BlockingObjects;

// As a mask bit this is 1 << 8 = 256, which the mask tests set or clear.
constexpr int32_t kSpriteLayer = 8;
} // namespace

class PhysicsRaycasterTest : public EventTest
{
protected:
    // The order matters: the settings are registered first, then the old 2D world is dropped and a
    // new one is created with their gravity. The sprites' colliders are added later by the tests,
    // so they land in the new world.
    void SetUp() override
    {
        EventTest::SetUp();
        settings = static_cast<Physics2DSettings*>(
            Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, settings);
        DestroyPhysics2DWorld();
        CreatePhysics2DWorld(settings->m_Gravity);

        // Looking down +z from (200, 150, -10), 150 units high: pixel (x, y)
        // sees world (x, y) on every plane.
        GetRenderManager().SetWindowRect(Rectf(0, 0, kEventScreenWidth, kEventScreenHeight));
        cameraObject = NewGameObject("Camera");
        cameraObject->transform()->set_position({200, 150, -10});
        camera = cameraObject->AddComponent<S::Camera>();
        ::Camera& engineCamera = ScriptingObjectToChecked<::Camera>(camera.Get());
        engineCamera.SetOrthographic(true);
        // The orthographic size is half the height of the view, so 150 around y = 150 covers world
        // y from 0 to 300.
        engineCamera.SetOrthographicSize(150);
        sprites = cameraObject->AddComponent<ES::Physics2DRaycaster>();
    }
    // Switches off the camera and everything in made before the base fixture tears down the scene.
    // A test that creates a further object of this kind adds it to made itself, as the main camera
    // test does.
    void TearDown() override
    {
        cameraObject->SetActive(false);
        for (const Ref<S::GameObject>& sprite : made)
            sprite->SetActive(false);
        EventTest::TearDown();
    }

    // A sprite with a box collider of 100 x 100 centred on (x, y), and a
    // handler that logs its clicks as "<name>:click".
    Ref<S::GameObject> AddSprite(const char* name, float x, float y, int16_t sortingOrder, bool renderer = true)
    {
        Ref<S::GameObject> sprite = NewGameObject(name);
        sprite->transform()->set_position({x, y, 0});
        sprite->set_layer(kSpriteLayer);
        // Without a renderer the object can still be hit through its collider, but it has no
        // sorting values and the sortingOrder argument goes unused.
        if (renderer)
        {
            Ref<S::SpriteRenderer> drawer = sprite->AddComponent<S::SpriteRenderer>();
            ScriptingObjectToChecked<::SpriteRenderer>(drawer.Get()).SetSortingOrder(sortingOrder);
        }
        Ref<S::Component> box = sprite->AddComponent(S::TypeOf<S::BoxCollider2D>());
        // Centred on (250, 50), the box covers x 200 to 300 and y 0 to 100, which is exactly the
        // area of button B.
        ScriptingObjectToChecked<BoxCollider2D>(box.Get()).SetSize(Vector2f(100, 100));
        sprite->AddComponent<PlainHandler>()->label = name;
        made.push_back(sprite);
        return sprite;
    }
    // The canvas drawn by the test camera (or by none when camera is null).
    void SeeCanvasThrough(const Ref<S::Camera>& by)
    {
        // The mode and camera are both set before the canvas is updated, so a raycast that follows
        // sees the new setup.
        canvas->set_renderMode(S::RenderMode::ScreenSpaceCamera);
        ScriptingObjectToChecked<::UI::Canvas>(canvas.Get()).SetCamera(by != nullptr ? &ScriptingObjectToChecked<::Camera>(by.Get()) : nullptr);
        UpdateCanvas();
    }
    Ref<ES::PointerEventData> PointerAt(float x, float y)
    {
        Ref<ES::PointerEventData> data = MakeRef<ES::PointerEventData>(system);
        data->position = {x, y};
        return data;
    }
    // The names of the hits of one raycaster at (x, y), in append order.
    std::string Names(ES::BaseRaycaster& raycaster, float x, float y)
    {
        // Starts from an empty list on every call, so hits of earlier queries never mix in. Each
        // name is followed by a space, and an empty string means no hit.
        Ref<ES::RaycastResultList> results = MakeRef<ES::RaycastResultList>();
        raycaster.Raycast(PointerAt(x, y), results);
        std::string names;
        for (const ES::RaycastResult& result : *results)
            names += result.gameObject()->name()->ToUTF8() + " ";
        return names;
    }

    Physics2DSettings* settings = nullptr;
    Ref<S::GameObject> cameraObject;
    Ref<S::Camera> camera;
    Ref<ES::Physics2DRaycaster> sprites;
    // The objects to switch off in TearDown; the last one is the sprite added most recently, which
    // the tap test relies on.
    std::vector<Ref<S::GameObject>> made;
};

// The distance and the world position are measured to different points, so the pointer is placed
// off the centre of each sprite to tell them apart.
TEST_F(PhysicsRaycasterTest, A2DHitCarriesTheSpriteSortingValuesAndTheObjectDistance)
{
    AddEventSystem();
    AddSprite("Drawn", 250, 50, 7);
    AddSprite("Bare", 50, 250, 7, false);
    Ref<ES::RaycastResultList> results = MakeRef<ES::RaycastResultList>();
    // Results are appended to a shared list and index is the place in that list, so with this
    // entry at 0 the first real hit gets 1 and the second gets 2.
    results->Add(ES::RaycastResult());  // an earlier raycaster's entry
    sprites->Raycast(PointerAt(260, 40), results);
    sprites->Raycast(PointerAt(40, 260), results);
    ASSERT_EQ(3, results->Count());

    const ES::RaycastResult& drawn = (*results)[1];
    EXPECT_EQ("Drawn", drawn.gameObject()->name()->ToUTF8());
    EXPECT_EQ(sprites.Get(), drawn.module.Get());
    EXPECT_EQ(1.0f, drawn.index);
    EXPECT_EQ(7, drawn.sortingOrder);
    EXPECT_EQ(0, drawn.sortingLayer);
    EXPECT_EQ(0, drawn.depth);
    // From the camera's position to the object's, not to the hit point.
    EXPECT_NEAR(std::sqrt(50.0f * 50.0f + 100.0f * 100.0f + 100.0f), drawn.distance, 1e-3f);
    // The hit point keeps the pointer's x of 260, while the distance above goes to the object at
    // (250, 50, 0): sqrt(2500 + 10000 + 100), about 112.2. To the hit point it would be about
    // 125.7.
    EXPECT_NEAR(260.0f, drawn.worldPosition.x, 1e-3f);
    EXPECT_EQ(0.0f, drawn.worldPosition.z);

    const ES::RaycastResult& bare = (*results)[2];
    EXPECT_EQ("Bare", bare.gameObject()->name()->ToUTF8());
    EXPECT_EQ(2.0f, bare.index);
    // The sprite was added with order 7 but without a renderer, so the result falls back to 0.
    EXPECT_EQ(0, bare.sortingOrder);

    // Drawn spans x 200 to 300 and Bare spans x 0 to 100, so 150 misses both.
    EXPECT_EQ("", Names(*sprites, 150, 150)) << "between the sprites";
}

TEST_F(PhysicsRaycasterTest, TheEventMaskAndTheCullingMaskBothFilter)
{
    AddEventSystem();
    AddSprite("Sprite", 250, 50, 0);
    ::Camera& engineCamera = ScriptingObjectToChecked<::Camera>(camera.Get());
    struct Case
    {
        int32_t eventMask;
        uint32_t cullingMask;
        const char* hits;
    };
    // The sprite is hit when its layer bit is set in both masks. The second row clears the bit in
    // the event mask and the third in the culling mask; the last leaves just that bit in each.
    const Case cases[] = {
        {-1, ~0u, "Sprite "},
        {~(1 << kSpriteLayer), ~0u, ""},
        {-1, ~(1u << kSpriteLayer), ""},
        {1 << kSpriteLayer, 1u << kSpriteLayer, "Sprite "},
    };
    for (const Case& c : cases)
    {
        sprites->set_eventMask(c.eventMask);
        engineCamera.SetCullingMask(c.cullingMask);
        // The final mask is the bitwise AND of the two. In the second row -1 & ~256 gives -257,
        // every bit but the sprite layer's.
        EXPECT_EQ(int32_t(c.cullingMask) & c.eventMask, sprites->finalEventMask());
        EXPECT_EQ(c.hits, Names(*sprites, 250, 50)) << c.eventMask << " " << c.cullingMask;
    }
}

TEST_F(PhysicsRaycasterTest, DepthFollowsTheCameraAndWithoutOneNothingIsHit)
{
    AddEventSystem();
    AddSprite("Sprite", 250, 50, 0);
    ::Camera& engineCamera = ScriptingObjectToChecked<::Camera>(camera.Get());
    // The camera's depth is cut towards zero to an integer, so -1.7 gives -1; rounding down would
    // give -2.
    engineCamera.m_Depth = -1.7f;
    EXPECT_EQ(-1, sprites->depth());
    EXPECT_EQ(camera.Get(), sprites->eventCamera().Get());

    // With its camera gone and no main camera the raycaster sees nothing.
    S::Object::DestroyImmediate(camera);
    EXPECT_EQ(nullptr, sprites->eventCamera().Get());
    // Without a camera, depth and mask return fixed fallback values. The mask of -1 lets every
    // layer through, so the empty result below comes from the missing camera and not from
    // filtering.
    EXPECT_EQ(0xFFFFFF, sprites->depth());
    EXPECT_EQ(-1, sprites->finalEventMask());
    EXPECT_EQ("", Names(*sprites, 250, 50));

    // A main camera is taken at the next query.
    Ref<S::GameObject> mainObject = NewGameObject("Main");
    // Same position and size as the fixture's camera, so pixel (250, 50) falls on the sprite
    // again.
    mainObject->transform()->set_position({200, 150, -10});
    // The tag is what makes this camera the main one that the raycaster falls back to.
    mainObject->set_tag(Str("MainCamera"));
    Ref<S::Camera> main = mainObject->AddComponent<S::Camera>();
    ScriptingObjectToChecked<::Camera>(main.Get()).SetOrthographic(true);
    ScriptingObjectToChecked<::Camera>(main.Get()).SetOrthographicSize(150);
    EXPECT_EQ(main.Get(), sprites->eventCamera().Get());
    EXPECT_EQ("Sprite ", Names(*sprites, 250, 50));
    made.push_back(mainObject);
}

TEST_F(PhysicsRaycasterTest, The3DRaycasterFindsNothingWithoutA3DScene)
{
    AddEventSystem();
    EXPECT_EQ(std::vector<std::string>{}, S::CheckPhysicsInternalCalls());
    Ref<ES::PhysicsRaycaster> colliders = cameraObject->AddComponent<ES::PhysicsRaycaster>();
    EXPECT_EQ("", Names(*colliders, 250, 50));
    S::RaycastHit hit;
    // A value that a cleared hit would not hold, so a miss that wrote to the struct would be
    // noticed.
    hit.m_Distance = 3;
    EXPECT_FALSE(S::Physics::Raycast(camera->ScreenPointToRay({250, 50, 0}), hit, 100.0f));
    EXPECT_EQ(3.0f, hit.m_Distance) << "a miss leaves the hit untouched";
    EXPECT_EQ(0, S::Physics::RaycastAll(camera->ScreenPointToRay({250, 50, 0})).Count());
}

TEST_F(PhysicsRaycasterTest, ATapGoesToTheSpriteOrTheButtonByTheirSortingOrder)
{
    // The sprite lies over button B; the canvas is drawn by the same camera
    // with sorting order 0, so the sprite's order decides who is in front.
    for (int16_t order : {int16_t(5), int16_t(-5)})
    {
        // Each round builds its own event system and sprite, then switches both off and stops the
        // platform services at its end. Otherwise the first round's sprite with order 5 would
        // still lie in front in the second round.
        SCOPED_TRACE(order);
        AddEventSystem();
        system->gameObject()->AddComponent<ES::TouchInputModule>();
        SeeCanvasThrough(camera);
        AddSprite("S", 250, 50, order);
        // Cleared after the setup, so the log holds nothing but the tap.
        EventLog::text.clear();
        // One finger at the same point for three frames, numbered 0 to 2, which is why three
        // frames are played.
        Play({TouchAt(0, 0, 0, 250, 50), TouchAt(1, 0, 0, 250, 50), TouchAt(2, 0, 3, 250, 50)}, 3);
        if (order > 0)
            EXPECT_EQ("S:click ", EventLog::text);
        else
            EXPECT_EQ("B:enter:0 B:down:0 B:up:0 B:click:0 B:exit:0 ", EventLog::text);
        system->gameObject()->SetActive(false);
        made.back()->SetActive(false);
        StopPlatformServices();
    }
}

TEST_F(PhysicsRaycasterTest, A2DColliderBlocksTheGraphicsBehindItOnlyWhenAsked)
{
    AddEventSystem();
    // Placed over button B and given no renderer, so the collider alone does the blocking.
    AddSprite("Blocker", 250, 50, 0, false);
    struct Case
    {
        Blocking blocking;
        bool withCamera;
        int32_t mask;
        const char* hits;
    };
    const Case cases[] = {
        {Blocking::None, true, -1, "B "},
        {Blocking::TwoD, true, -1, ""},
        {Blocking::All, true, -1, ""},
        {Blocking::TwoD, true, ~(1 << kSpriteLayer), "B "}, // not on a blocking layer
        {Blocking::ThreeD, true, -1, "B "},                 // no 3D collider anywhere
        {Blocking::TwoD, false, -1, "B "},                  // no event camera: no blocking
    };
    // Every row sets the canvas camera, the blocking kind and the mask again, so no row depends on
    // the one before. The raycaster asked here is the canvas's own, not the sprite raycaster on
    // the camera.
    for (const Case& c : cases)
    {
        SeeCanvasThrough(c.withCamera ? camera : nullptr);
        raycaster->set_blockingObjects(c.blocking);
        raycaster->m_BlockingMask = c.mask;
        EXPECT_EQ(c.hits, Names(*raycaster, 250, 50)) << int(c.blocking) << " " << c.withCamera << " " << c.mask;
        // Button A, beside the collider, is never blocked.
        EXPECT_EQ("A ", Names(*raycaster, 50, 50)) << int(c.blocking);
    }
    // An overlay canvas ignores the blocking setting entirely.
    canvas->set_renderMode(S::RenderMode::ScreenSpaceOverlay);
    UpdateCanvas();
    raycaster->set_blockingObjects(Blocking::All);
    EXPECT_EQ("B ", Names(*raycaster, 250, 50));
}
} // namespace UITesting
