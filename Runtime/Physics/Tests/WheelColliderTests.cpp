// Wheel colliders: a car of four wheels settling on its springs and its
// tires holding it against sliding sideways, the kit shape the settings
// make (scaled sizes, mass, material, curves), setters waking the body,
// and wheels that get no shape.
#include <cmath>
#include <string>
#include <vector>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"
#include "Runtime/Physics/WheelCollider.h"

namespace
{
constexpr float kCarMass = 1000.0f;
constexpr float kWheelSpring = 35000.0f;
constexpr float kWheelRadius = 0.4f;
constexpr float kWheelTravel = 0.3f;
} // namespace

class WheelColliderTest : public PhysicsTest
{
protected:
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        std::string error;
        return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    void Ground()
    {
        Ruvov::GameObject* ground = MakeObject("Ground", {0, -0.5f, 0});
        Add<BoxCollider>(*ground)->SetSize(Vector3f(100, 1, 100));
    }
    // A box body with a wheel at each corner, its wheels a little above the ground.
    Rigidbody* Car(std::vector<WheelCollider*>& wheels)
    {
        Ruvov::GameObject* car = MakeObject("Car", {0, 1.0f, 0});
        Rigidbody* body = AddBody(*car);
        Add<BoxCollider>(*car)->SetSize(Vector3f(1.6f, 0.4f, 3.0f));
        body->SetMass(kCarMass);
        for (const Vector3f corner : {Vector3f(-0.8f, -0.3f, 1.2f), Vector3f(0.8f, -0.3f, 1.2f),
                                      Vector3f(-0.8f, -0.3f, -1.2f), Vector3f(0.8f, -0.3f, -1.2f)})
        {
            Ruvov::GameObject* object = MakeObject("Wheel", Vector3f(0, 1.0f, 0) + corner, car);
            WheelCollider* wheel = Add<WheelCollider>(*object);
            wheel->SetRadius(kWheelRadius);
            wheel->SetSuspensionDistance(kWheelTravel);
            wheel->SetSuspensionSpring({kWheelSpring, 4500.0f, 0.0f});
            wheel->SetMass(20.0f);
            wheels.push_back(wheel);
        }
        return body;
    }
    // How far the wheel's spring is pressed in: its travel less what is left above the ground.
    static float Compression(WheelCollider& wheel)
    {
        const float centre = wheel.GetGameObjectPtr()->GetTransform()->GetPosition().y;
        return kWheelTravel - (centre - kWheelRadius);
    }
};

TEST_F(WheelColliderTest, ACarAtRestPressesEachSpringByItsShareOfTheWeight)
{
    Ground();
    std::vector<WheelCollider*> wheels;
    Rigidbody* car = Car(wheels);
    for (WheelCollider* wheel : wheels)
        ASSERT_NE(nullptr, wheel->GetShape());
    Step(300); // six seconds
    const float expected = kCarMass * 9.81f / (4.0f * kWheelSpring);
    for (WheelCollider* wheel : wheels)
        EXPECT_NEAR(expected, Compression(*wheel), 0.05f * expected);
    EXPECT_NEAR(0.0f, car->GetVelocity().y, 0.01f);
    EXPECT_LT(car->GetGameObjectPtr()->GetTransform()->GetPosition().y - 0.2f, 1.0f); // the body never touches
}

TEST_F(WheelColliderTest, TiresStopASidewaysSlideButLetTheCarRollOn)
{
    Ground();
    std::vector<WheelCollider*> wheels;
    Rigidbody* car = Car(wheels);
    Step(150);
    car->SetVelocity(Vector3f(2, 0, 5)); // x across the wheels, z along them
    Step(50);
    const Vector3f velocity = car->GetVelocity();
    EXPECT_NEAR(0.0f, velocity.x, 0.1f);
    EXPECT_GT(velocity.z, 4.0f);
}

TEST_F(WheelColliderTest, KitShapeTakesScaledSizesMassMaterialAndCurves)
{
    struct Case
    {
        float parentScaleY, radius, travel;
    };
    for (const Case c : {Case{1, 0.5f, 0.2f}, Case{2, 1.0f, 0.4f}, Case{-2, 1.0f, 0.4f}})
    {
        SCOPED_TRACE(c.parentScaleY);
        Ruvov::GameObject* car = MakeObject("Car");
        AddBody(*car);
        Ruvov::GameObject* holder = MakeObject("Holder", {0, 0, 0}, car);
        Ruvov::GameObject* object = MakeObject("Wheel", {0, 0, 0}, holder);
        WheelCollider* wheel = Add<WheelCollider>(*object);
        wheel->SetRadius(0.5f);
        wheel->SetSuspensionDistance(0.2f);
        holder->GetTransform()->SetLocalScale(Vector3f(1, c.parentScaleY, 1)); // reaches the shape as a scale change
        ASSERT_NE(nullptr, wheel->GetShape());
        const PhysicsKit::ShapeDesc& desc = wheel->GetShape()->GetDesc();
        EXPECT_FLOAT_EQ(c.radius, desc.radius);
        EXPECT_FLOAT_EQ(c.travel, desc.wheel.suspensionTravel);
        EXPECT_EQ(PhysicsKit::kShapeWheel, desc.type);
        EXPECT_EQ(2, desc.materialIndex);
        EXPECT_FALSE(desc.flags & PhysicsKit::kShapeTrigger);
        EXPECT_FLOAT_EQ(20000.0f, desc.wheel.lateralTireForceFunction.extremumValue);
        EXPECT_FLOAT_EQ(10000.0f, desc.wheel.longitudalTireForceFunction.asymptoteValue);
        wheel->SetMass(0.0f);
        EXPECT_FLOAT_EQ(1e-5f, wheel->m_Mass);
        EXPECT_NEAR(100000.0f, desc.wheel.inverseWheelMass, 1.0f);
        DestroyObjectHighLevel(car);
    }
}

TEST_F(WheelColliderTest, SettersChangeTheShapeInPlaceAndWakeTheBody)
{
    Ruvov::GameObject* car = MakeObject("Car");
    Rigidbody* body = AddBody(*car);
    body->SetUseGravity(false);
    WheelCollider* wheel = Add<WheelCollider>(*car);
    PhysicsKit::Shape* shape = wheel->GetShape();
    ASSERT_NE(nullptr, shape);
    body->GetActor()->PutToSleep();
    ASSERT_TRUE(body->IsSleeping());
    wheel->SetSuspensionSpring({500.0f, 50.0f, 0.5f});
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_EQ(shape, wheel->GetShape());
    EXPECT_FLOAT_EQ(500.0f, shape->GetDesc().wheel.suspension.spring);
    EXPECT_FLOAT_EQ(0.5f, shape->GetDesc().wheel.suspension.targetValue);
    body->GetActor()->PutToSleep();
    wheel->SetCenter(Vector3f(0, 0.5f, 0));
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_FLOAT_EQ(0.5f, shape->GetLocalPose().position.y);
}

TEST_F(WheelColliderTest, WheelsThatGetNoShape)
{
    // No rigidbody on the object or above it.
    Ruvov::GameObject* loose = MakeObject("Loose");
    LogCapture log;
    WheelCollider* wheel = Add<WheelCollider>(*loose);
    EXPECT_EQ(nullptr, wheel->GetShape());
    ASSERT_FALSE(log.Prints().empty());
    EXPECT_NE(std::string::npos, log.Prints()[0].text.find("WheelCollider requires an attached Rigidbody to function."));
    wheel->SetRadius(3.0f); // only stored
    EXPECT_EQ(3.0f, wheel->m_Radius);
    EXPECT_EQ(nullptr, wheel->GetShape());
    // A body added later lets the next creation make the shape.
    AddBody(*loose);
    wheel->ReCreate();
    EXPECT_NE(nullptr, wheel->GetShape());
    // Curves the kit refuses: no shape.
    WheelFrictionCurve bad;
    bad.extremumSlip = 3.0f; // beyond the asymptote
    wheel->m_SidewaysFriction = bad;
    wheel->ReCreate();
    EXPECT_EQ(nullptr, wheel->GetShape());
}
