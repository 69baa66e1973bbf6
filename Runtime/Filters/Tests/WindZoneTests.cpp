// Wind zones: their list in the wind manager, the wind they blow at a box,
// and their stored form.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/WindManager.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Creates zones through the normal component route, so they join the wind manager's list by
// themselves, and checks that list, the force at given boxes and the stored bytes. The manager is
// shared by the whole process, so each test destroys the game objects it made; a zone left behind
// would upset the tests that expect an empty list or no wind. Force checks mostly call the zone
// directly with an explicit time, which keeps the clock out of the result.
WindZone* MakeZone(const char* name, Vector3f position = {0, 0, 0})
{
    Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
    gameObject->GetTransform()->SetPosition(position);
    std::string error;
    auto* zone = static_cast<WindZone*>(AddComponent(*gameObject, WindZone::kClassID, nullptr, &error));
    EXPECT_NE(zone, nullptr) << error;
    return zone;
}

// ForEach visits the zones in list order, so comparing the vectors checks order as well as
// membership.
std::vector<WindZone*> ListedZones()
{
    std::vector<WindZone*> zones;
    GetWindManager().GetZones().ForEach([&](WindZone& zone) { zones.push_back(&zone); });
    return zones;
}

// The expected pulse, worked out apart from the zone. Angle 0 with magnitude 0.5 gives 1 + 0.5 * 3
// * 0.333 = 1.4995, and magnitude 0 gives exactly 1 at any angle.
float Pulse(float angle, float magnitude)
{
    return 1.0f + magnitude * (std::cos(angle) + std::cos(angle * 0.375f) + std::cos(angle * 0.05f)) * 0.333f;
}

// Centre and half size, so the box runs from -1 to 1 on each axis.
const AABB kBoxAtOrigin{{0, 0, 0}, {1, 1, 1}};
} // namespace

TEST(WindZoneTest, ZonesAreListedInJoiningOrderAndLeaveWhenDisabledOrDestroyed)
{
    WindZone* a = MakeZone("A");
    WindZone* b = MakeZone("B");
    WindZone* c = MakeZone("C");
    EXPECT_EQ(ListedZones(), (std::vector<WindZone*>{a, b, c}));

    a->SetEnabled(false);
    EXPECT_EQ(ListedZones(), (std::vector<WindZone*>{b, c}));
    a->SetEnabled(true); // moves to the end
    EXPECT_EQ(ListedZones(), (std::vector<WindZone*>{b, c, a}));

    // The component itself stays enabled; deactivating its object is enough to take it off the
    // list.
    b->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    EXPECT_EQ(ListedZones(), (std::vector<WindZone*>{c, a}));
    DestroyObjectHighLevel(c->GetGameObjectPtr());
    EXPECT_EQ(ListedZones(), (std::vector<WindZone*>{a}));
    DestroyObjectHighLevel(a->GetGameObjectPtr());
    // No longer listed, but the object still exists and has to be destroyed.
    DestroyObjectHighLevel(b->GetGameObjectPtr());
    EXPECT_TRUE(GetWindManager().GetZones().IsEmpty());
}

TEST(WindZoneTest, DirectionalZoneBlowsAlongItsForwardAxisWithThePulse)
{
    // With no zone in the list, the sum is zero.
    EXPECT_EQ(GetWindManager().ComputeWindForce(kBoxAtOrigin), Vector4f());
    WindZone* zone = MakeZone("Wind");
    // Facing +X.
    zone->GetGameObjectPtr()->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f));
    zone->SetWindMain(2.0f);
    zone->SetWindTurbulence(0.5f);
    zone->SetWindPulseMagnitude(0.0f); // the pulse is exactly 1
    // With a pulse of 1, neither the box's place nor the time matters: x is the main wind, 2, and
    // w the turbulence, 0.5.
    const Vector4f wind = zone->ComputeWindForce(AABB{{3, 4, 5}, {1, 1, 1}}, 12.0f);
    EXPECT_NEAR(wind.x, 2.0f, 1e-5f);
    EXPECT_NEAR(wind.y, 0.0f, 1e-5f);
    EXPECT_NEAR(wind.z, 0.0f, 1e-5f);
    EXPECT_EQ(wind.w, 0.5f);

    zone->SetWindPulseMagnitude(0.5f);
    zone->SetWindPulseFrequency(0.25f);
    const AABB box{{2, 0, 4}, {1, 1, 1}};
    // The angle grows with the box centre's x and z and with time: 0.2 + 2.356 + 0.4, about 2.956.
    const float angle = (2.0f * 0.1f + 3.0f * 3.1415927f * 0.25f) + 4.0f * 0.1f;
    const Vector4f pulsed = zone->ComputeWindForce(box, 3.0f);
    // The same pulse scales both the main wind and the turbulence.
    EXPECT_NEAR(pulsed.x, 2.0f * Pulse(angle, 0.5f), 1e-5f);
    EXPECT_NEAR(pulsed.w, 0.5f * Pulse(angle, 0.5f), 1e-5f);
    DestroyObjectHighLevel(zone->GetGameObjectPtr());
}

// The main wind is not set here, so the strengths below rest on its default of 1.
TEST(WindZoneTest, SphericalZoneFallsOffAndReachesNothingBeyondItsRadius)
{
    WindZone* zone = MakeZone("Sphere", Vector3f(0, 0, 0));
    zone->SetMode(WindZone::kSpherical);
    zone->SetRadius(10.0f);
    zone->SetWindPulseMagnitude(0.0f);
    zone->SetWindTurbulence(1.0f);
    // A box that contains the zone: full strength, towards the raised centre.
    const Vector4f inside = zone->ComputeWindForce(AABB{{0, 0, 0}, {2, 2, 2}}, 0.0f);
    EXPECT_NEAR(inside.y, 1.0f, 1e-6f);
    EXPECT_NEAR(inside.w, 1.0f, 1e-6f);
    // Distance 6 to the box: falloff 1 - 36 / 100.
    const Vector4f near = zone->ComputeWindForce(AABB{{7, 0, 0}, {1, 1, 1}}, 0.0f);
    EXPECT_NEAR(near.w, 0.64f, 1e-5f);
    EXPECT_GT(near.x, 0.0f) << "blows outward";
    // The near face is at 11, past the radius of 10.
    EXPECT_EQ(zone->ComputeWindForce(AABB{{12, 0, 0}, {1, 1, 1}}, 0.0f), Vector4f());
    // A flat box around the zone: the target is the zone itself, so there is
    // no direction; the main wind drops out and the turbulence stays finite.
    const Vector4f still = zone->ComputeWindForce(AABB{{0, 0, 0}, {1, 0, 1}}, 0.0f);
    EXPECT_EQ(Vector3f(still.x, still.y, still.z), Vector3f(0, 0, 0));
    EXPECT_EQ(still.w, 1.0f);
    zone->SetRadius(0.0f);
    // Falloff divides by the squared radius, which would be 0 / 0 here.
    EXPECT_EQ(zone->ComputeWindForce(AABB{{0, 0, 0}, {2, 2, 2}}, 0.0f), Vector4f()) << "no reach, no wind";
    DestroyObjectHighLevel(zone->GetGameObjectPtr());
}

TEST(WindZoneTest, StoredFormIsSixWordsAfterTheBehaviour)
{
    const Bytes fixture = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_GameObject
        0x01, 0x00, 0x00, 0x00,                         // m_Enabled, padding
        0x01, 0x00, 0x00, 0x00,                         // m_Mode 1
        0x00, 0x00, 0x20, 0x41,                         // m_Radius 10
        0x00, 0x00, 0x00, 0x40,                         // m_WindMain 2
        0x00, 0x00, 0x80, 0x3f,                         // m_WindTurbulence 1
        0x00, 0x00, 0x00, 0x3f,                         // m_WindPulseMagnitude 0.5
        0x00, 0x00, 0x80, 0x3e,                         // m_WindPulseFrequency 0.25
    };
    // Made without a game object, which is why the fixture starts with a null reference.
    auto* written = static_cast<WindZone*>(Object::Produce(WindZone::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    written->SetMode(1);
    written->SetRadius(10.0f);
    written->SetWindMain(2.0f);
    written->SetWindPulseFrequency(0.25f);
    // Turbulence and pulse magnitude were not set, so this also pins their defaults, 1 and 0.5.
    EXPECT_EQ(fixture, WriteObject(*written));
    auto* read = static_cast<WindZone*>(Object::Produce(WindZone::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const ReadResult result = ReadObject(*read, fixture);
    EXPECT_FALSE(result.outOfBounds);
    EXPECT_EQ(read->GetRadius(), 10.0f);
    // The frequency is the last word, so a right value here shows that the fields before it took
    // up the right number of bytes.
    EXPECT_EQ(read->GetWindPulseFrequency(), 0.25f);
    // No game object owns these two, so each is destroyed on its own.
    DestroySingleObject(written);
    DestroySingleObject(read);
}
