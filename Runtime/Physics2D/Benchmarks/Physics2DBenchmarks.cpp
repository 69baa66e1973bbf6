// The engine's fixed step and fixture rebuild beside the bare library calls
// they wrap.
#include <benchmark/benchmark.h>
#include <cmath>
#include <box2d/box2d.h>

#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Graphics/Sprites/PolygonTessellator.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// The benchmark names say 300 too, so change them together. At 30 boxes to a row this makes ten
// rows.
constexpr int kBoxes = 300;

// The library may call a benchmark function several times while it settles on an iteration count,
// and a filter can make any of them the first to run. So those that use the engine's world call
// this, and only the first call does the work.
void StartEngineOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetPhysics2DClassImplementations()});
    StartObjectTestEnvironment(startup);
    // Produced by hand after the start-up above, which is given the time classes this needs.
    SetManagerPtrInContext(ManagerContext::kTimeManager,
                           Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// A floor and a grid of boxes falling onto it.
std::vector<Ruvov::GameObject*> MakeBoxes()
{
    std::vector<Ruvov::GameObject*> objects;
    Ruvov::GameObject* floor = CreateGameObject("Floor", {"Transform"});
    AddComponent(*floor, BoxCollider2D::kClassID, nullptr, nullptr);
    static_cast<BoxCollider2D*>(floor->QueryComponent(BoxCollider2D::kClassID))->SetSize(Vector2f(100, 1));
    objects.push_back(floor);
    for (int i = 0; i < kBoxes; ++i)
    {
        Ruvov::GameObject* box = CreateGameObject("Box", {"Transform"});
        // Box 31 is column 1 of row 1, at (-20.5, 3.5). Columns run from x -22 to 21.5, well
        // within the floor's width of 100, and the top row starts at y 15.5.
        box->GetTransform()->SetPosition(Vector3f(float(i % 30) * 1.5f - 22.0f, 2.0f + float(i / 30) * 1.5f, 0.0f));
        AddComponent(*box, Rigidbody2D::kClassID, nullptr, nullptr);
        static_cast<Rigidbody2D*>(box->QueryComponent(Rigidbody2D::kClassID))->SetSleepingMode(0); // keep them busy
        AddComponent(*box, BoxCollider2D::kClassID, nullptr, nullptr);
        objects.push_back(box);
    }
    return objects;
}

// The engine's world is shared by the benchmarks, so objects left behind would be simulated and
// found by queries in the next one and distort its time.
void DestroyAll(const std::vector<Ruvov::GameObject*>& objects)
{
    for (Ruvov::GameObject* object : objects)
        DestroyObjectHighLevel(object);
}

void BM_EngineFixedStep300Boxes(benchmark::State& state)
{
    StartEngineOnce();
    std::vector<Ruvov::GameObject*> objects = MakeBoxes();
    for (auto _ : state)
        GetPhysics2DManager()->FixedUpdate();
    DestroyAll(objects);
}
BENCHMARK(BM_EngineFixedStep300Boxes)->Unit(benchmark::kMicrosecond);

// The same scene as the engine benchmark but stepping the library's world directly, so the gap
// between the two times is what FixedUpdate adds.
void BM_BareWorldStep300Boxes(benchmark::State& state)
{
    StartEngineOnce();
    std::vector<Ruvov::GameObject*> objects = MakeBoxes();
    // A step of 0.02 seconds with 8 velocity and 3 position iterations. The comparison holds only
    // while these match what FixedUpdate uses.
    for (auto _ : state)
        GetPhysics2DWorld()->Step(0.02f, 8, 3);
    DestroyAll(objects);
}
BENCHMARK(BM_BareWorldStep300Boxes)->Unit(benchmark::kMicrosecond);

// The broadphase keeps moved proxies until the next step and unbuffers them
// by a linear search; both rebuild loops flush it outside the timing.
void FlushBroadphaseEvery(benchmark::State& state, int iteration)
{
    // Callers count from 1, so the first flush comes on pass 16 and at most 16 moves pile up in
    // between.
    if (iteration % 16 != 0)
        return;
    state.PauseTiming();
    // One iteration of each kind is enough, since the step is wanted for its flush and not for an
    // accurate solution.
    GetPhysics2DWorld()->Step(0.02f, 1, 1);
    state.ResumeTiming();
}

void BM_EngineFixtureRebuildOnMove(benchmark::State& state)
{
    StartEngineOnce();
    Ruvov::GameObject* object = CreateGameObject("Mover", {"Transform"});
    AddComponent(*object, BoxCollider2D::kClassID, nullptr, nullptr);
    Transform* transform = object->GetTransform();
    float x = 0.0f;
    int iteration = 0;
    for (auto _ : state)
    {
        // Every pass gives a new position, so there is a real move to answer each time. The object
        // has no rigidbody, so its transform is all that drives the collider.
        transform->SetPosition(Vector3f(x += 0.01f, 0.0f, 0.0f));
        FlushBroadphaseEvery(state, ++iteration);
    }
    DestroyObjectHighLevel(object);
}
BENCHMARK(BM_EngineFixtureRebuildOnMove);

void BM_RawDestroyAndCreateFixture(benchmark::State& state)
{
    StartEngineOnce();
    b2Body* ground = GetGroundBody();
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef definition;
    // The definition only points at the shape, and CreateFixture clones it. Refilling the shape in
    // the loop therefore gives the next fixture its new corners without touching the definition.
    definition.shape = &shape;
    // Made before the loop so that each pass can begin by destroying a fixture; the one left by
    // the last pass is removed after the loop.
    b2Fixture* fixture = ground->CreateFixture(&definition);
    float x = 0.0f;
    int iteration = 0;
    for (auto _ : state)
    {
        ground->DestroyFixture(fixture);
        // A moved collider may be turned or sheared, so its corners go
        // through the general polygon set-up, as the collider's do.
        x += 0.01f;
        const b2Vec2 corners[4] = {{x - 0.5f, -0.5f}, {x + 0.5f, -0.5f}, {x + 0.5f, 0.5f}, {x - 0.5f, 0.5f}};
        shape.Set(corners, 4);
        fixture = ground->CreateFixture(&definition);
        FlushBroadphaseEvery(state, ++iteration);
    }
    // The ground body outlives this benchmark, so its last fixture has to be removed by hand.
    ground->DestroyFixture(fixture);
}
BENCHMARK(BM_RawDestroyAndCreateFixture);
} // namespace

namespace
{
// Twenty to a row, so ten rows.
constexpr int kQueryColliders = 200;

std::vector<Ruvov::GameObject*> MakeQueryField()
{
    std::vector<Ruvov::GameObject*> objects;
    for (int i = 0; i < kQueryColliders; ++i)
    {
        Ruvov::GameObject* object = CreateGameObject("Target", {"Transform"});
        // Target 65 stands at x 10 (65 % 20 = 5), y 6 (65 / 20 = 3) and z 2 (65 % 7), right beside
        // the point (10.1, 6.1) that the point queries use.
        object->GetTransform()->SetPosition(Vector3f(float(i % 20) * 2.0f, float(i / 20) * 2.0f, float(i % 7)));
        AddComponent(*object, BoxCollider2D::kClassID, nullptr, nullptr);
        objects.push_back(object);
    }
    return objects;
}

// Serves both raw queries and asks each to go on to the end: true continues an overlap query, and
// 1 continues a ray cast without shortening the ray. Returning the hit fraction instead would clip
// the ray and change the count.
struct CountFixtures : b2QueryCallback, b2RayCastCallback
{
    int count = 0;
    bool ReportFixture(b2Fixture*) override { ++count; return true; }
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override { ++count; return 1.0f; }
};

void BM_EngineOverlapPoint(benchmark::State& state)
{
    StartEngineOnce();
    std::vector<Ruvov::GameObject*> objects = MakeQueryField();
    // Kept outside the loop so that its memory can be reused from pass to pass.
    std::vector<Collider2D*> found;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPhysics2DManager()->OverlapPointAll(Vector2f(10.1f, 6.1f), -1, -1e9f, 1e9f, found));
    DestroyAll(objects);
}
BENCHMARK(BM_EngineOverlapPoint);

void BM_RawQueryAABB(benchmark::State& state)
{
    StartEngineOnce();
    std::vector<Ruvov::GameObject*> objects = MakeQueryField();
    b2AABB box;
    // Both corners are the same, so the box is a single point. The query compares bounding boxes
    // only and makes no exact shape test.
    box.lowerBound = box.upperBound = b2Vec2(10.1f, 6.1f);
    for (auto _ : state)
    {
        // A new callback on each pass starts the count at zero.
        CountFixtures callback;
        GetPhysics2DWorld()->QueryAABB(&callback, box);
        benchmark::DoNotOptimize(callback.count);
    }
    DestroyAll(objects);
}
BENCHMARK(BM_RawQueryAABB);

void BM_EngineRaycast(benchmark::State& state)
{
    StartEngineOnce();
    std::vector<Ruvov::GameObject*> objects = MakeQueryField();
    std::vector<RaycastHit2D> hits;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetPhysics2DManager()->RaycastAll(Vector2f(-1, 5.9f), Vector2f(1, 0.05f), 50.0f, -1, -1e9f, 1e9f, hits));
    DestroyAll(objects);
}
BENCHMARK(BM_EngineRaycast);

void BM_RawRayCast(benchmark::State& state)
{
    StartEngineOnce();
    std::vector<Ruvov::GameObject*> objects = MakeQueryField();
    const b2Vec2 from(-1, 5.9f);
    // The direction (1, 0.05) has length sqrt(1.0025), so dividing by it puts the end 50 units
    // away, at about (48.9, 8.4), to match the engine's distance of 50. The ray starts near the
    // row at y 6 and climbs to the one at y 8 before leaving the field.
    const b2Vec2 to = from + 50.0f / std::sqrt(1.0025f) * b2Vec2(1, 0.05f);
    for (auto _ : state)
    {
        CountFixtures callback;
        GetPhysics2DWorld()->RayCast(&callback, from, to);
        benchmark::DoNotOptimize(callback.count);
    }
    DestroyAll(objects);
}
BENCHMARK(BM_RawRayCast);

// 100 kinematic triggers drifting among 200 static colliders: the engine's
// step with its trigger supplement, against the library stepping the same
// triggers as dynamic bodies (which it pairs itself).
constexpr int kStaticColliders = 200;
constexpr int kMovingTriggers = 100;

// Twenty points to a row: point 45 at spacing 1.5 is column 5 of row 2, so (-7.5, 3).
Vector2f GridPoint(int i, float spacing) { return Vector2f(float(i % 20) * spacing - 15.0f, float(i / 20) * spacing); }

// Steps between the drifting boxes' turns: they sway about where they start and
// stay among the walls, so every step costs alike however long the run.
constexpr int kStepsPerTurn = 100;

// The drifting boxes as triggers, or as plain kinematic colliders (which
// pair with nothing): the world step without triggers.
void RunEngineDriftingBoxes(benchmark::State& state, bool triggers)
{
    StartEngineOnce();
    GetPhysics2DWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
    std::vector<Ruvov::GameObject*> objects;
    std::vector<Rigidbody2D*> movers;
    for (int i = 0; i < kStaticColliders; ++i)
    {
        Ruvov::GameObject* wall = CreateGameObject("Wall", {"Transform"});
        Vector2f p = GridPoint(i, 1.5f);
        wall->GetTransform()->SetPosition(Vector3f(p.x, p.y, 0.0f));
        AddComponent(*wall, BoxCollider2D::kClassID, nullptr, nullptr);
        objects.push_back(wall);
    }
    for (int i = 0; i < kMovingTriggers; ++i)
    {
        Ruvov::GameObject* trigger = CreateGameObject("Trigger", {"Transform"});
        // Every second grid point, so 100 movers spread over all 200 walls instead of crowding the
        // lower half.
        Vector2f p = GridPoint(i * 2, 1.5f);
        trigger->GetTransform()->SetPosition(Vector3f(p.x + 0.7f, p.y + 0.3f, 0.0f));
        AddComponent(*trigger, Rigidbody2D::kClassID, nullptr, nullptr);
        auto* rigidbody = static_cast<Rigidbody2D*>(trigger->QueryComponent(Rigidbody2D::kClassID));
        // Box2D makes contacts only where at least one body is dynamic, so kinematic movers get
        // none from it against static walls. Finding those trigger overlaps is left to the engine.
        rigidbody->SetIsKinematic(true);
        AddComponent(*trigger, BoxCollider2D::kClassID, nullptr, nullptr);
        static_cast<BoxCollider2D*>(trigger->QueryComponent(BoxCollider2D::kClassID))->SetIsTrigger(triggers);
        // Odd movers start to the right and even ones to the left, so neighbours in a row drift in
        // step only with every second one.
        rigidbody->SetVelocity(Vector2f(i % 2 ? 0.5f : -0.5f, 0.0f));
        movers.push_back(rigidbody);
        objects.push_back(trigger);
    }
    int step = kStepsPerTurn / 2; // start at the middle of a sway
    for (auto _ : state)
    {
        if (++step == kStepsPerTurn)
        {
            step = 0;
            for (Rigidbody2D* mover : movers)
            {
                // Each mover's own velocity is read back and reversed, so the two groups keep
                // going opposite ways.
                const Vector2f velocity = mover->GetVelocity();
                mover->SetVelocity(Vector2f(-velocity.x, -velocity.y));
            }
        }
        GetPhysics2DManager()->FixedUpdate();
    }
    DestroyAll(objects);
}

// Differs from BM_EngineStepWithoutTriggers only in the trigger flag, so the gap between their
// times is the cost of handling the triggers.
void BM_EngineTriggerSupplement(benchmark::State& state) { RunEngineDriftingBoxes(state, true); }
BENCHMARK(BM_EngineTriggerSupplement)->Unit(benchmark::kMicrosecond);

void BM_EngineStepWithoutTriggers(benchmark::State& state) { RunEngineDriftingBoxes(state, false); }
BENCHMARK(BM_EngineStepWithoutTriggers)->Unit(benchmark::kMicrosecond);

void BM_BareWorldDynamicTriggers(benchmark::State& state)
{
    // A world of its own, so neither the engine's start-up nor a clean-up is needed: its bodies
    // and fixtures go with it at the end of the function.
    b2World world(b2Vec2(0.0f, 0.0f));
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    // A body definition is static by default, so this one body can carry all the walls.
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    std::vector<b2Body*> movers;
    for (int i = 0; i < kStaticColliders; ++i)
    {
        Vector2f p = GridPoint(i, 1.5f);
        b2PolygonShape placed;
        // The wall's place is built into the shape, because the walls share one body that stays at
        // the origin.
        placed.SetAsBox(0.5f, 0.5f, b2Vec2(p.x, p.y), 0.0f);
        ground->CreateFixture(&placed, 0.0f);
    }
    for (int i = 0; i < kMovingTriggers; ++i)
    {
        Vector2f p = GridPoint(i * 2, 1.5f);
        b2BodyDef def;
        // Dynamic, so the library pairs these with the static walls itself.
        def.type = b2_dynamicBody;
        // The box spans 0.2 to 1.2 to the right of its grid point, while the wall there ends at
        // 0.5 and the next begins at 1.0, so at the start it overlaps both. Movers use even
        // columns only, so there is always a wall to the right.
        def.position.Set(p.x + 0.7f, p.y + 0.3f);
        def.linearVelocity.Set(i % 2 ? 0.5f : -0.5f, 0.0f);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &box;
        // A sensor reports overlaps but is not pushed, so with no gravity the movers keep their
        // speed even inside the walls.
        fixture.isSensor = true;
        fixture.density = 1.0f;
        body->CreateFixture(&fixture);
        movers.push_back(body);
    }
    int step = kStepsPerTurn / 2; // the engine's boxes sway the same way
    for (auto _ : state)
    {
        // Counting from 50, the boxes turn on pass 50 after 49 steps of 0.5 x 0.02 = 0.01, so 0.49
        // from the start. Later turns come 100 steps apart, which carries them 1.0 back to 0.51 on
        // the other side. A count from 0 would put nearly the whole sway on one side.
        if (++step == kStepsPerTurn)
        {
            step = 0;
            for (b2Body* mover : movers)
                mover->SetLinearVelocity(-mover->GetLinearVelocity());
        }
        world.Step(0.02f, 8, 3);
    }
}
BENCHMARK(BM_BareWorldDynamicTriggers)->Unit(benchmark::kMicrosecond);

// A 64-point outline (a 48-point ring around a 16-point hole) into convex
// pieces, beside the bare tessellation of the same contours.
Polygon2D RingOutline()
{
    Polygon2D polygon;
    polygon.SetPathCount(2);
    for (int path = 0; path < 2; ++path)
    {
        const int count = path == 0 ? 48 : 16;
        const float radius = path == 0 ? 4.0f : 1.5f;
        Polygon2D::Path points;
        for (int i = 0; i < count; ++i)
        {
            // The last index is count - 1, so the first point is not repeated at the end. Index 12
            // of 48 is a quarter turn and gives (0, 4).
            const float angle = 6.2831855f * float(i) / float(count);
            points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        polygon.SetPath(path, points);
    }
    return polygon;
}

void BM_EngineDecomposeRing(benchmark::State& state)
{
    const Polygon2D polygon = RingOutline();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The result and the working storage live outside the loop and are handed in again on each
    // pass, so their construction is not timed.
    std::vector<std::vector<Vector2f>> pieces;
    PolygonTriangulation2D triangulation;
    for (auto _ : state)
    {
        DecomposePolygon(polygon, identity, pieces, triangulation);
        benchmark::DoNotOptimize(pieces.data());
    }
}
BENCHMARK(BM_EngineDecomposeRing)->Unit(benchmark::kMicrosecond);

void BM_BareTessellateRing(benchmark::State& state)
{
    const Polygon2D polygon = RingOutline();
    std::vector<Vector2f> corners;
    for (auto _ : state)
    {
        // Built anew on each pass, so its set-up and the adding of contours count towards the
        // time.
        PolygonTessellator tessellator;
        // The contour is passed as the address of its first x and a stride of one Vector2f, which
        // needs a path with at least one point; these have 48 and 16.
        for (const Polygon2D::Path& path : polygon.GetPaths())
            tessellator.AddContour(&path[0].x, int(path.size()), sizeof(Vector2f));
        // Clearing keeps the memory, so later passes need not allocate it again.
        corners.clear();
        // Both contours run the same way round, so the odd rule is what leaves the hole open: a
        // point in the ring lies inside one contour and is filled, a point in the hole lies inside
        // two and is not.
        tessellator.TessellateOdd(corners);
        benchmark::DoNotOptimize(corners.data());
    }
}
BENCHMARK(BM_BareTessellateRing)->Unit(benchmark::kMicrosecond);
} // namespace
