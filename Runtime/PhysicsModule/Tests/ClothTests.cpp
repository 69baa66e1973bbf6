// Cloth components: the clamped setters, the shared random acceleration,
// the mesh buffers (weld check, tear reserve, normals, render set, tearing)
// and the interactive cloth's rebuild rules, flags and attachments.
#include <gtest/gtest.h>

#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Physics/ClothStep.h"
#include "Runtime/PhysicsModule/ClothRenderer.h"
#include "Runtime/PhysicsModule/SkinnedCloth.h"
#include "Runtime/PhysicsModule/Tests/ClothTestFixture.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

namespace
{
// The cloths' random generator written out independently: xorshift-128
// from the seed 1 spread over four words.
struct ReferenceXorshift
{
    // A new instance stands at the start of the sequence, the same place ReseedClothRandom takes
    // the cloths' own generator to.
    uint32_t x = 1, y = 0x6C078966u, z = 0x714ACB3Fu, w = 0xDBFFE6DCu;
    float Next()
    {
        // Mixes the oldest word before the shift below overwrites it; w has to be updated last,
        // from its own old value and t.
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        // Scales the low 23 bits to the range 0 to 1: 0 gives 0 and 0x7FFFFF gives 1 to float
        // precision.
        return float(w & 0x7FFFFFu) * 1.1920930376e-7f;
    }
};

} // namespace

// Table-driven: each row sets one value and checks what is stored and what is logged. A refused
// value is replaced by the bound it crossed and not by the previous value.
TEST_F(ClothTest, SettersClampLogAndStoreTheBound)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    ASSERT_NE(nullptr, cloth->GetKitCloth());
    const char* kBelow = "value must be greater than or equal to 0";
    const char* kNotAbove = "value must be greater than 0";
    const char* kOverOne = "value must be smaller than or equal to 1";
    struct Case
    {
        const char* name;
        void (*set)(InteractiveCloth&, float);
        float (*get)(const InteractiveCloth&);
        float value, stored;
        const char* message; // null: accepted silently
    };
    // Where the rule is "greater than 0", the bound itself is still what gets stored: thickness 0
    // and thickness -1 both log the message and leave 0.
    const Case cases[] = {
        {"bending -1", [](InteractiveCloth& c, float v) { c.SetBendingStiffness(v); }, [](const InteractiveCloth& c) { return c.GetBendingStiffness(); }, -1.0f, 0.0f, kBelow},
        {"bending 2", [](InteractiveCloth& c, float v) { c.SetBendingStiffness(v); }, [](const InteractiveCloth& c) { return c.GetBendingStiffness(); }, 2.0f, 1.0f, kOverOne},
        {"stretching 1.5", [](InteractiveCloth& c, float v) { c.SetStretchingStiffness(v); }, [](const InteractiveCloth& c) { return c.GetStretchingStiffness(); }, 1.5f, 1.0f, kOverOne},
        {"stretching 0", [](InteractiveCloth& c, float v) { c.SetStretchingStiffness(v); }, [](const InteractiveCloth& c) { return c.GetStretchingStiffness(); }, 0.0f, 0.0f, kNotAbove},
        {"stretching 0.5", [](InteractiveCloth& c, float v) { c.SetStretchingStiffness(v); }, [](const InteractiveCloth& c) { return c.GetStretchingStiffness(); }, 0.5f, 0.5f, nullptr},
        {"damping 3", [](InteractiveCloth& c, float v) { c.SetDamping(v); }, [](const InteractiveCloth& c) { return c.GetDamping(); }, 3.0f, 1.0f, kOverOne},
        {"thickness 0", [](InteractiveCloth& c, float v) { c.SetThickness(v); }, [](const InteractiveCloth& c) { return c.GetThickness(); }, 0.0f, 0.0f, kNotAbove},
        {"thickness -1", [](InteractiveCloth& c, float v) { c.SetThickness(v); }, [](const InteractiveCloth& c) { return c.GetThickness(); }, -1.0f, 0.0f, kNotAbove},
        {"friction -0.5", [](InteractiveCloth& c, float v) { c.SetFriction(v); }, [](const InteractiveCloth& c) { return c.GetFriction(); }, -0.5f, 0.0f, kBelow},
        {"density 0", [](InteractiveCloth& c, float v) { c.SetDensity(v); }, [](const InteractiveCloth& c) { return c.GetDensity(); }, 0.0f, 0.0f, kNotAbove},
        {"pressure -2", [](InteractiveCloth& c, float v) { c.SetPressure(v); }, [](const InteractiveCloth& c) { return c.GetPressure(); }, -2.0f, 0.0f, kBelow},
        {"collision response -1", [](InteractiveCloth& c, float v) { c.SetCollisionResponse(v); }, [](const InteractiveCloth& c) { return c.GetCollisionResponse(); }, -1.0f, 0.0f, kBelow},
        {"tear factor -1", [](InteractiveCloth& c, float v) { c.SetTearFactor(v); }, [](const InteractiveCloth& c) { return c.GetTearFactor(); }, -1.0f, 0.0f, kBelow},
        {"attachment tear -1", [](InteractiveCloth& c, float v) { c.SetAttachmentTearFactor(v); }, [](const InteractiveCloth& c) { return c.GetAttachmentTearFactor(); }, -1.0f, 0.0f, kBelow},
        {"attachment response 1.5", [](InteractiveCloth& c, float v) { c.SetAttachmentResponse(v); }, [](const InteractiveCloth& c) { return c.GetAttachmentResponse(); }, 1.5f, 1.0f, kOverOne},
    };
    // The rows share one cloth and so run on what earlier rows left. The density row, for
    // instance, leaves the component without a kit cloth for the pressure row after it.
    for (const Case& c : cases)
    {
        LogCapture log;
        c.set(*cloth, c.value);
        EXPECT_EQ(c.stored, c.get(*cloth)) << c.name;
        // A density of 0 also has the kit refuse the rebuilt cloth.
        const std::vector<CapturedPrint> prints = log.Prints();
        if (c.message == nullptr)
            EXPECT_TRUE(prints.empty()) << c.name;
        else
        {
            ASSERT_FALSE(prints.empty()) << c.name;
            // The clamp message has to come first and at the very start of the print, before
            // anything the kit logs about the new value.
            EXPECT_EQ(0u, prints[0].text.find(c.message)) << c.name << ": " << prints[0].text;
            // Searches for the common part of the three messages, so a second clamp message of
            // another kind would be noticed too.
            EXPECT_EQ(1, CountLogged(log, "value must be")) << c.name;
        }
    }
}

// A setter asks for a wake-up only if the value really changes. The request is a flag that the
// next FixedUpdate carries out and clears, so the cloth itself wakes later than the setter
// returns.
TEST_F(ClothTest, UnchangedValuesLeaveTheClothAsleep)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    // Uses up the wake-up request left by creating the cloth; otherwise the checks below would see
    // that one.
    cloth->FixedUpdate();
    cloth->GetKitCloth()->PutToSleep();
    cloth->SetThickness(cloth->GetThickness());
    // Gravity is on by default, so this changes nothing.
    cloth->SetUseGravity(true);
    EXPECT_FALSE(cloth->GetNeedsWakeUp());
    cloth->FixedUpdate();
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
    cloth->SetDamping(0.5f);
    EXPECT_TRUE(cloth->GetNeedsWakeUp());
    // The kit's flag follows the setter at once, while waking waits for FixedUpdate.
    EXPECT_NE(0u, cloth->GetKitCloth()->GetFlags() & PhysicsKit::kClothDamping);
    cloth->FixedUpdate();
    EXPECT_FALSE(cloth->GetKitCloth()->IsSleeping());
    EXPECT_FALSE(cloth->GetNeedsWakeUp());
}

TEST_F(ClothTest, RandomAccelerationDrawsFromTheSharedSeededSequence)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    cloth->SetExternalAcceleration({0, 1, 0});
    cloth->SetRandomAcceleration({2, 4, 8});
    // Starts level with the cloth's generator, which SetUp reseeded. It must then draw exactly as
    // many values as the cloth does, three per update, or the two drift apart.
    ReferenceXorshift reference;
    for (int update = 0; update < 2; ++update)
    {
        // Separate initializers in one declaration run left to right, so the draws go to x, y and
        // z in that order.
        const float u1 = reference.Next(), u2 = reference.Next(), u3 = reference.Next();
        cloth->FixedUpdate();
        const PhysicsKit::Vec3 sent = cloth->GetKitCloth()->GetExternalAcceleration();
        // Maps a draw u to the amplitude times 1 - 2u: with amplitude 2, u = 0 gives 2, u = 0.5
        // gives 0 and u = 1 gives -2. The comparison is exact, so the same arithmetic has to be
        // used here.
        EXPECT_EQ(2.0f * (1.0f - 2.0f * u1), sent.x);
        // On y the external acceleration of 1 is added, which puts the result between -3 and 5.
        EXPECT_EQ(1.0f + 4.0f * (1.0f - 2.0f * u2), sent.y);
        EXPECT_EQ(8.0f * (1.0f - 2.0f * u3), sent.z);
    }
    // A level load restarts the sequence.
    ReseedClothRandom();
    // Six values have been drawn by now; after the reseed the cloth must use the first one again.
    ReferenceXorshift restarted;
    const float u1 = restarted.Next();
    cloth->FixedUpdate();
    EXPECT_EQ(2.0f * (1.0f - 2.0f * u1), cloth->GetKitCloth()->GetExternalAcceleration().x);
    // Without random amplitude exactly the external acceleration goes out.
    cloth->SetRandomAcceleration({0, 0, 0});
    cloth->SetExternalAcceleration({0.25f, -3, 7});
    cloth->FixedUpdate();
    const PhysicsKit::Vec3 sent = cloth->GetKitCloth()->GetExternalAcceleration();
    EXPECT_EQ(0.25f, sent.x);
    EXPECT_EQ(-3.0f, sent.y);
    EXPECT_EQ(7.0f, sent.z);
}

// A tear factor above 0 doubles the buffers so that torn-off vertices have somewhere to go. The
// live counts stay at the mesh's size until a tear happens.
TEST_F(ClothTest, TearReserveSizesTheBuffersAndTheParents)
{
    InteractiveCloth* plain = MakeCloth(Grid(4, 0.25f));
    EXPECT_EQ(16u, plain->m_NumVertices);
    EXPECT_EQ(16u, plain->m_Vertices.size());
    EXPECT_TRUE(plain->m_ParentIndices.empty());
    EXPECT_EQ(0u, plain->GetKitCloth()->GetFlags() & PhysicsKit::kClothTearable);
    // Cooked tearable all the same.
    EXPECT_NE(0u, plain->GetKitCloth()->GetClothMesh()->GetFlags() & PhysicsKit::kClothMeshTearable);

    InteractiveCloth* tearable = MakeCloth(Grid(4, 0.25f), 0.5f);
    EXPECT_EQ(32u, tearable->m_Vertices.size());
    EXPECT_EQ(32u, tearable->m_Normals.size());
    // A 4 x 4 grid has nine quads of six indices, 54 in all, doubled for the reserve.
    EXPECT_EQ(2u * 54u, tearable->m_Indices.size());
    EXPECT_EQ(32u, tearable->m_ParentIndices.size());
    EXPECT_EQ(32u, tearable->m_UV.size());
    EXPECT_NE(0u, tearable->GetKitCloth()->GetFlags() & PhysicsKit::kClothTearable);
    // The kit receives the component's factor plus 1, here 0.5 + 1.
    EXPECT_FLOAT_EQ(1.5f, tearable->GetKitCloth()->GetTearFactor());
}

TEST_F(ClothTest, WorldTransformAndMissingNormals)
{
    {
        LogCapture log;
        // The third argument leaves the normals out of the mesh. The cloth is still built, with
        // one message and zeroed normals.
        InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f, false), 0.0f, {10, 2, 0});
        EXPECT_EQ(1, CountLogged(log, "Cloth simulation requires normals!"));
        ASSERT_NE(nullptr, cloth->GetKitCloth());
        for (uint32_t i = 0; i < 9; ++i)
            EXPECT_EQ(Vector3f(0, 0, 0), cloth->m_Normals[i]) << i;
        // Vertex 0 lies at the grid's origin, so its world position is the object's own: 10 and 2.
        EXPECT_FLOAT_EQ(10.0f, cloth->m_Vertices[0].x);
        EXPECT_FLOAT_EQ(2.0f, cloth->m_Vertices[0].y);
        // Creation already counts as written output, which is why a renderer's first draw uploads
        // before a step has run.
        EXPECT_EQ(9u, cloth->m_NumVerticesWritten);
    }
}

// Both meshes have eight vertices at six different places, so both simulate six. The mapping from
// render to simulated vertices is kept only if a repeat differs from its original in what is
// drawn.
TEST_F(ClothTest, WeldCheckKeepsTheRemapOnlyForRealSeams)
{
    // Repeats that carry the same uvs weld away: drawn from the simulation buffers.
    InteractiveCloth* same = MakeCloth(Seamed({0.5f, 0}, {0.5f, 1}));
    EXPECT_EQ(6u, same->m_NumVertices);
    EXPECT_TRUE(same->m_VertexRemap.empty());
    EXPECT_TRUE(same->m_RenderVertices.empty());
    EXPECT_EQ(6u, same->m_NumRenderVertices);
    // Without a remap there are no separate render vertices, and drawing reads the simulated ones
    // directly.
    EXPECT_EQ(same->m_Vertices.data(), same->GetPositionSource());

    // A uv seam keeps the remap: eight render vertices over six simulated ones.
    InteractiveCloth* seam = MakeCloth(Seamed({0.6f, 0}, {0.5f, 1}));
    EXPECT_EQ(6u, seam->m_NumVertices);
    ASSERT_EQ(8u, seam->m_VertexRemap.size());
    EXPECT_EQ(1u, seam->m_VertexRemap[6]);
    EXPECT_EQ(4u, seam->m_VertexRemap[7]);
    EXPECT_EQ(8u, seam->m_NumRenderVertices);
    EXPECT_EQ(12u, seam->m_NumRenderIndices);
    // The third triangle still starts at the mesh's own vertex 6 when drawn, though it is
    // simulated as vertex 1.
    EXPECT_EQ(6u, seam->m_RenderIndices[6]);
    EXPECT_EQ(seam->m_RenderVertices.data(), seam->GetPositionSource());
    // Copies simulated positions out through the remap; render vertex 6 then has to match
    // simulated vertex 1.
    seam->SyncRenderBuffers();
    EXPECT_EQ(seam->m_Vertices[1], seam->m_RenderVertices[6]);
    EXPECT_EQ(Vector2f(0.6f, 0), seam->m_UV[6]);
}

TEST_F(ClothTest, TooManyVerticesWithTheReserveAreRefused)
{
    // 32769 points (one triangle uses them), twice that with the reserve.
    std::vector<Vector3f> points;
    // Lays the points out in rows of 181, so points 0, 181 and 1 used below form a real triangle
    // at one corner.
    for (int i = 0; i < 32769; ++i)
        points.emplace_back(float(i % 181), 0.0f, float(i / 181));
    const uint32_t triangle[] = {0, 181, 1};
    Mesh* mesh = NewMesh();
    mesh->SetVertices(points.data(), uint32_t(points.size()));
    mesh->SetTriangles(triangle, 3, 0, kPrimitiveTriangles);
    LogCapture log;
    // 2 * 32769 = 65538 is over the limit of 65536, while 32769 alone fits. The refusal therefore
    // comes from the reserve, and the later Create without one succeeds.
    InteractiveCloth* cloth = MakeCloth(mesh, 0.5f);
    EXPECT_EQ(nullptr, cloth->GetKitCloth());
    EXPECT_EQ(1, CountLogged(log, "a cloth holds at most 65536"));
    cloth->SetTearFactor(0.0f); // no cloth: nothing to rebuild
    cloth->Create();
    EXPECT_NE(nullptr, cloth->GetKitCloth());
}

// Crossing between 0 and above 0 changes the buffer sizes and needs a new kit cloth. Moving
// between two tearable factors just updates the one there is.
TEST_F(ClothTest, TearFactorRebuildsOnlyWhenTearabilityChanges)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    const PhysicsKit::Cloth* first = cloth->GetKitCloth();
    cloth->SetTearFactor(0.5f); // tearable now: rebuilt with a reserve
    ASSERT_NE(nullptr, cloth->GetKitCloth());
    EXPECT_NE(0u, cloth->GetKitCloth()->GetFlags() & PhysicsKit::kClothTearable);
    // Nine vertices plus a reserve of nine.
    EXPECT_EQ(18u, cloth->m_ParentIndices.size());
    EXPECT_FLOAT_EQ(1.5f, cloth->GetKitCloth()->GetTearFactor());
    (void)first;
    const PhysicsKit::Cloth* tearable = cloth->GetKitCloth();
    cloth->SetTearFactor(1.0f);
    // The same pointer shows that the kit cloth was kept; its factor still moved to 1.0 + 1.
    EXPECT_EQ(tearable, cloth->GetKitCloth());
    EXPECT_EQ(1, GetMainPhysicsScene()->GetClothCount());
    EXPECT_FLOAT_EQ(2.0f, cloth->GetKitCloth()->GetTearFactor());
    // The density the kit cloth has already changes nothing; another rebuilds.
    cloth->SetDensity(1.0f);
    EXPECT_EQ(tearable, cloth->GetKitCloth());
    cloth->SetDensity(2.0f);
    EXPECT_FLOAT_EQ(2.0f, cloth->GetKitCloth()->GetDensity());
    EXPECT_EQ(1, GetMainPhysicsScene()->GetClothCount());
    // The rebuild must release the old cooked mesh along with the old cloth, or this count would
    // grow with each rebuild.
    EXPECT_EQ(1, GetPhysicsSDK()->GetClothMeshCount());
    // A density of 0 is refused by the kit: no cloth, and its cooked mesh goes.
    LogCapture log;
    cloth->SetDensity(0.0f);
    EXPECT_EQ(nullptr, cloth->GetKitCloth());
    EXPECT_EQ(0, GetMainPhysicsScene()->GetClothCount());
    EXPECT_EQ(0, GetPhysicsSDK()->GetClothMeshCount());
    EXPECT_EQ(1, CountLogged(log, "cloth descriptor is invalid"));
}

// After a tear the cloth can no longer hold pressure, and vertices split off take their uvs from
// the vertex they came from. The tear is played by filling in the buffers as the kit would.
TEST_F(ClothTest, TornClothLosesItsPressureAndCopiesParentChannels)
{
    InteractiveCloth* cloth = MakeCloth(Grid(4, 0.25f), 0.2f);
    cloth->SetPressure(1.0f);
    EXPECT_NE(0u, cloth->GetKitCloth()->GetFlags() & PhysicsKit::kClothPressure);
    // Pretend the kit split three vertices off vertex 5.
    for (uint32_t j = 0; j < 3; ++j)
    {
        // The 16 mesh vertices fill slots 0 to 15, so the reserve starts at 16.
        cloth->m_ParentIndices[16 + j] = 5;
        cloth->m_Vertices[16 + j] = cloth->m_Vertices[5];
    }
    // This count tells SyncRenderBuffers how far the kit has written. Being above the previous 16,
    // it is taken as a tear.
    cloth->m_NumVerticesWritten = 19;
    cloth->SyncRenderBuffers();
    EXPECT_TRUE(cloth->IsTorn());
    EXPECT_EQ(0u, cloth->GetKitCloth()->GetFlags() & PhysicsKit::kClothPressure);
    EXPECT_EQ(19u, cloth->m_NumVertices);
    EXPECT_EQ(19u, cloth->m_NumRenderVertices);
    for (uint32_t j = 16; j < 19; ++j)
        EXPECT_EQ(cloth->m_UV[5], cloth->m_UV[j]) << j;
    // The value is still stored for a torn cloth, but the kit's pressure flag has to stay off.
    cloth->SetPressure(2.0f);
    EXPECT_EQ(2.0f, cloth->GetPressure());
    EXPECT_EQ(0u, cloth->GetKitCloth()->GetFlags() & PhysicsKit::kClothPressure);
}

// Unlike the tests that fill in the buffers by hand, this one lets the kit itself tear the cloth.
TEST_F(ClothTest, StretchedTearableClothTearsInTheMainScene)
{
    InteractiveCloth* cloth = MakeCloth(Grid(6, 0.1f), 0.1f);
    cloth->SetThickness(0.01f); // grabs the first row only
    Ruvov::GameObject* holder = CreateGameObject("Holder", {"Transform", "BoxCollider"});
    objects.push_back(holder);
    holder->GetTransform()->SetPosition({0.25f, 0, 0});
    auto* box = static_cast<BoxCollider*>(holder->QueryComponent(BoxCollider::kClassID));
    // Around the holder at x = 0.25 the box reaches from -0.35 to 0.85 and covers the whole first
    // row, x = 0 to 0.5. It is 0.01 deep to either side in z, far short of the second row at 0.1.
    box->SetSize({1.2f, 0.02f, 0.02f});
    ASSERT_TRUE(cloth->AttachToCollider(box, false, false));
    // A strong downward pull on the free rows, while the first row is held by the box.
    cloth->SetExternalAcceleration({0, -3000, 0});
    // Stops at the first tear, with 30 steps as the most it may take. Being torn is noticed in
    // SyncRenderBuffers, so that call belongs in the loop.
    for (int step = 0; step < 30 && !cloth->IsTorn(); ++step)
    {
        cloth->FixedUpdate();
        GetMainPhysicsScene()->Simulate(0.02f);
        cloth->SyncRenderBuffers();
    }
    EXPECT_TRUE(cloth->IsTorn());
    EXPECT_GT(cloth->m_NumVertices, 36u);
    // Triangles moved onto new vertices must point at live ones, never into the unused part of the
    // reserve.
    for (uint32_t i = 0; i < cloth->m_NumIndices; ++i)
        EXPECT_LT(cloth->m_Indices[i], cloth->m_NumVertices);
}

// Pausing goes through flags on the kit cloth as well as through sleep, so it has to take hold
// even on a cloth that is already asleep, and resuming must clear those flags again.
TEST_F(ClothTest, PausingSetsStaticAndNoCollisionEvenWhenAsleep)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    cloth->GetKitCloth()->PutToSleep();
    cloth->PauseSimulation();
    const uint32_t paused = PhysicsKit::kClothStatic | PhysicsKit::kClothDisableCollision;
    EXPECT_EQ(paused, cloth->GetKitCloth()->GetFlags() & paused);
    cloth->ResumeSimulation();
    EXPECT_EQ(0u, cloth->GetKitCloth()->GetFlags() & paused);
    // Asleep on the kit's account: left asleep.
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());

    // Disabled or suspended means paused; only both cleared resumes.
    cloth->GetKitCloth()->WakeUp(0.4f);
    cloth->SetEnabled(false);
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
    cloth->SetSuspended(true);
    // Enabled again but still suspended, so it stays paused.
    cloth->SetEnabled(true);
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
    cloth->SetSuspended(false);
    EXPECT_FALSE(cloth->GetKitCloth()->IsSleeping());
}

TEST_F(ClothTest, AttachmentsPassTheirFlagsAndSkipShapelessColliders)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    EXPECT_FALSE(cloth->AttachToCollider(nullptr, true, true));
    Ruvov::GameObject* inactive = CreateGameObject("Off", {"Transform", "BoxCollider"});
    objects.push_back(inactive);
    // The collider component still exists, but on an inactive object it has no shape to attach to,
    // and the call has to return false.
    inactive->SetActive(false);
    EXPECT_FALSE(cloth->AttachToCollider(
        static_cast<Collider*>(inactive->QueryComponent(BoxCollider::kClassID)), true, true));

    Ruvov::GameObject* holder = CreateGameObject("Holder", {"Transform", "BoxCollider"});
    objects.push_back(holder);
    auto* box = static_cast<BoxCollider*>(holder->QueryComponent(BoxCollider::kClassID));
    ClothAttachment held;
    held.m_Collider = box;
    held.m_TwoWayInteraction = held.m_Tearable = true;
    ClothAttachment shapeless;
    shapeless.m_Collider = static_cast<Collider*>(inactive->QueryComponent(BoxCollider::kClassID));
    // Written to the list directly, with the shapeless entry first: skipping it must not stop the
    // one after it from being attached.
    cloth->m_AttachedColliders = {shapeless, held};
    cloth->Create(); // attachments are made at creation; the shapeless one is skipped
    EXPECT_TRUE(cloth->GetNeedsWakeUp());
    // Ten steps of 0.02 make 0.2 seconds, enough for the free corner to fall clearly below -0.01.
    for (int step = 0; step < 10; ++step)
        GetMainPhysicsScene()->Simulate(0.02f);
    EXPECT_EQ(0.0f, cloth->m_Vertices[0].y); // inside the box: held
    // Vertex 8 is the far corner at (1, 0, 1), outside the box and free to fall.
    EXPECT_LT(cloth->m_Vertices[8].y, -0.01f);
}

TEST_F(ClothTest, ClothSceneSlotsAndTheStepTime)
{
    EXPECT_EQ(1, ClothSceneSlotCount(1));
    EXPECT_EQ(8, ClothSceneSlotCount(2));
    EXPECT_EQ(32, ClothSceneSlotCount(16));
    // With no previous value the step is taken as it is, instead of being blended with 0.
    EXPECT_EQ(1.0f / 50.0f, SmoothClothDeltaTime(0.0f, 1.0f / 50.0f));
    // Otherwise the new step counts for one hundredth: 0.0004 + 0.0198 = 0.0202.
    EXPECT_FLOAT_EQ(0.01f * 0.04f + 0.99f * 0.02f, SmoothClothDeltaTime(0.02f, 0.04f));
    std::vector<PhysicsKit::Scene*>& slots = GetClothSceneSlots();
    ASSERT_FALSE(slots.empty());
    PhysicsKit::Scene* first = GetClothScene();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, slots[0]);
    EXPECT_EQ(first, GetClothScene()); // still empty: handed out again
    EXPECT_EQ(PhysicsKit::Vec3({0, -9.81f, 0}).y, first->GetGravity().y);
    // An emptied scene is released at the next cloth step.
    manager->BeginClothUpdate();
    manager->EndClothUpdate();
    EXPECT_EQ(nullptr, slots[0]);
}

namespace
{
// Builds the expected bytes by hand, field after field. Both functions return the object itself,
// so calls can be chained in stored order.
struct StoredBytes
{
    // Appends the value's bytes as they lie in memory. The width follows the argument's type,
    // which is why callers cast each number to the size it is stored in.
    template<class T> StoredBytes& Put(T value)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
        return *this;
    }
    StoredBytes& Floats(std::initializer_list<float> values)
    {
        for (float value : values)
            Put(value);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// The stored form after the behaviour's own twelve bytes (game object link,
// enabled byte padded to four).
std::vector<uint8_t> StoredAfterBehaviour(Object& object)
{
    // The object must write at least twelve bytes, or the start would lie beyond the end.
    const Bytes written = WriteObject(object);
    return std::vector<uint8_t>(written.begin() + 12, written.end());
}
} // namespace

// Pins the exact byte layout of the three classes: a field moved, resized or padded differently
// shows up as a mismatch, and stored data would no longer load as before.
TEST_F(ClothTest, StoredFormsOfTheClothClasses)
{
    auto* cloth = static_cast<InteractiveCloth*>(Object::Produce(InteractiveCloth::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    cloth->Reset();
    cloth->m_UseGravity = false;
    cloth->m_SelfCollision = true;
    cloth->SetExternalAcceleration({1, 2, 3});
    cloth->m_AttachedColliders.resize(2);
    cloth->m_AttachedColliders[0].m_TwoWayInteraction = true;
    cloth->m_AttachedColliders[1].m_Tearable = true;
    StoredBytes expected;
    // Four floats, then a byte each for gravity and self collision, then two bytes that pad to the
    // next float.
    expected.Floats({0.0f, 1.0f, 0.0f, 0.2f}).Put(uint8_t(0)).Put(uint8_t(1)).Put(uint16_t(0));
    // The external acceleration comes first, then the random one.
    expected.Floats({1, 2, 3, 0, 0, 0});
    expected.Put(int32_t(0)).Put(int32_t(0));                          // m_Mesh
    expected.Floats({0.5f, 1.0f, 0.0f, 0.0f, 0.5f, 0.2f, 0.0f});       // friction .. tear factor
    expected.Put(uint32_t(2));
    // Each attachment is an eight-byte collider link and two flag bytes, two-way first and
    // tearable second. Elements follow each other unpadded, ten bytes apiece.
    expected.Put(int32_t(0)).Put(int32_t(0)).Put(uint8_t(1)).Put(uint8_t(0));
    expected.Put(int32_t(0)).Put(int32_t(0)).Put(uint8_t(0)).Put(uint8_t(1)); // no padding after
    EXPECT_EQ(expected.bytes, StoredAfterBehaviour(*cloth));
    DestroySingleObject(cloth);

    auto* skinned = static_cast<SkinnedCloth*>(Object::Produce(SkinnedCloth::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    skinned->Reset();
    skinned->m_Coefficients.resize(1);
    StoredBytes skinnedExpected;
    // Gravity is on and self collision off here, the defaults after Reset, where the first cloth
    // had both changed.
    skinnedExpected.Floats({0.0f, 1.0f, 0.0f, 0.2f}).Put(uint8_t(1)).Put(uint8_t(0)).Put(uint16_t(0));
    skinnedExpected.Floats({0, 0, 0, 0, 0, 0, 0.5f, 1.0f}).Put(uint32_t(1)).Floats({0.05f, 0.0f, 0.5f, 0.0f});
    EXPECT_EQ(skinnedExpected.bytes, StoredAfterBehaviour(*skinned));
    DestroySingleObject(skinned);

    // The renderer's one byte closes its form, unpadded.
    auto* renderer = static_cast<ClothRenderer*>(Object::Produce(ClothRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    renderer->Reset();
    const Bytes pausing = WriteObject(*renderer);
    renderer->SetPauseWhenNotVisible(false);
    const Bytes running = WriteObject(*renderer);
    ASSERT_EQ(pausing.size(), running.size());
    // One byte over a multiple of four shows that nothing pads the closing flag, so the last byte
    // compared below is the flag itself.
    EXPECT_EQ(1u, pausing.size() % 4);
    EXPECT_EQ(1, pausing.back());
    EXPECT_EQ(0, running.back());
    DestroySingleObject(renderer);
}

// Releasing the scenes also releases the kit cloths in them. The component must drop its pointers
// to both at that moment, and must be able to build again once new scenes exist.
TEST_F(ClothTest, ClothsLetGoOfScenesThatAreReleased)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    ASSERT_NE(nullptr, cloth->GetKitCloth());
    PhysicsManager::CleanupClass();
    EXPECT_EQ(nullptr, cloth->GetKitCloth());
    EXPECT_EQ(nullptr, cloth->GetClothScene());
    PhysicsManager::InitializeClass();
    // New scenes come from InitializeClass and this call together; the manager object stays the
    // same, so it is woken a second time before the cloth is created.
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    cloth->Create();
    ASSERT_NE(nullptr, cloth->GetKitCloth());
    EXPECT_EQ(GetMainPhysicsScene(), cloth->GetClothScene());
}

TEST_F(ClothTest, LoadedValuesAreClampedAndALoadedDisabledClothWaitsPaused)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    // Read from a stored form: out of range, and disabled.
    cloth->m_StretchingStiffness = 1.5f;
    // Set on the fields, as the setters would clamp the values before they could be stored.
    cloth->m_Friction = -1.0f;
    Bytes stored = WriteObject(*cloth);
    // The enabled byte follows the eight bytes of the game object link.
    stored[8] = 0; // m_Enabled
    ASSERT_FALSE(ReadObject(*cloth, stored).outOfBounds);
    ASSERT_FALSE(cloth->GetEnabled());
    // The link was written and read back, so the cloth must still belong to its object before it
    // is woken.
    ASSERT_EQ(cloth->GetGameObjectPtr(), static_cast<Ruvov::GameObject*>(objects.back()));
    LogCapture log;
    cloth->AwakeFromLoad(kDefaultAwakeFromLoad);
    // One message per bad field: clamping on load reports just as the setters do.
    EXPECT_EQ(1, CountLogged(log, "value must be smaller than or equal to 1"));
    EXPECT_EQ(1, CountLogged(log, "value must be greater than or equal to 0"));
    EXPECT_EQ(1.0f, cloth->GetStretchingStiffness());
    EXPECT_EQ(0.0f, cloth->GetFriction());
    ASSERT_NE(nullptr, cloth->GetKitCloth());
    // The kit cloth must be built from the clamped values, so clamping has to come before
    // creation.
    EXPECT_EQ(1.0f, cloth->GetKitCloth()->GetStretchingStiffness());
    EXPECT_EQ(0.0f, cloth->GetKitCloth()->GetFriction());
    // A disabled cloth is still built when loaded, but it waits asleep and static until it is
    // enabled.
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
    EXPECT_NE(0u, cloth->GetKitCloth()->GetFlags() & PhysicsKit::kClothStatic);
    cloth->SetEnabled(true);
    EXPECT_FALSE(cloth->GetKitCloth()->IsSleeping());
    EXPECT_EQ(0u, cloth->GetKitCloth()->GetFlags() & PhysicsKit::kClothStatic);
}

// Covers a tear in a cloth that keeps its remap, where simulated and render vertices are numbered
// differently and both sets have to grow. The mesh has six simulated and eight render vertices.
TEST_F(ClothTest, TearingAWeldedClothAddsRenderVerticesAndRepointsItsTriangles)
{
    InteractiveCloth* cloth = MakeCloth(Seamed({0.6f, 0}, {0.5f, 1}), 0.5f);
    ASSERT_EQ(8u, cloth->m_VertexRemap.size());
    ASSERT_EQ(1u, cloth->m_RenderIndices[2]); // triangle 0 is 0, 3, 1 in both layouts
    ASSERT_EQ(1u, cloth->m_Indices[2]);
    // As the kit reports a tear: vertex 6 split off vertex 1, triangle 0 moved onto it.
    cloth->m_ParentIndices[6] = 1;
    // The small drop sets the new vertex apart from its parent, so the position check at the end
    // can tell which one was copied.
    cloth->m_Vertices[6] = cloth->m_Vertices[1] + Vector3f(0, -0.1f, 0);
    // Corner 2 of triangle 0 now uses simulated vertex 6. Render vertex 6 is something else, the
    // seam's repeat of vertex 1, so the number cannot be carried over as it is.
    cloth->m_Indices[2] = 6;
    cloth->m_NumVerticesWritten = 7;
    // Marks the index buffer as rewritten too, since this tear moved a triangle corner.
    cloth->m_NumIndicesWritten = cloth->m_NumIndices;
    cloth->SyncRenderBuffers();
    ASSERT_EQ(9u, cloth->m_VertexRemap.size());
    // The new render vertex takes the next free number, 8, and maps to simulated vertex 6.
    EXPECT_EQ(6u, cloth->m_VertexRemap[8]);
    EXPECT_EQ(9u, cloth->m_NumRenderVertices);
    // The moved corner is drawn from the new render vertex 8.
    EXPECT_EQ(8u, cloth->m_RenderIndices[2]);
    EXPECT_EQ(3u, cloth->m_RenderIndices[1]); // untouched corners keep their seams
    // The uvs come from vertex 1, the one that corner used before the tear, and not from the
    // seam's repeat with 0.6.
    EXPECT_EQ(cloth->m_UV[1], cloth->m_UV[8]);
    EXPECT_EQ(cloth->m_Vertices[6], cloth->m_RenderVertices[8]);
}
