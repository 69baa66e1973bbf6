// DivivUvozev.Transform as script code uses it: the wrappers against the
// engine's own operations bit for bit, the script-side logic against values
// worked by hand (tolerance where sine and cosine enter), and bad input.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/RectTransformStandIn.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformMath.h"
#include "Runtime/Mono/ScriptStackTrace.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Core/Transform.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using S::Space;
using S::Vector3;

namespace
{
// Absolute and applied to each component. Floats near 11, about the largest coordinate compared
// with it, are roughly 1e-6 apart, so it allows some ten rounding steps there and more for smaller
// values.
constexpr float kTrigTolerance = 1e-5f;
const float kHalfSqrt2 = std::sqrt(0.5f);
// Components are x, y, z, w: the axis times the sine of half the angle, then its cosine. For 90
// degrees both are sqrt(0.5), about 0.7071.
const S::Quaternion kTurnY90{0, kHalfSqrt2, 0, kHalfSqrt2};
const S::Quaternion kTurnX90{kHalfSqrt2, 0, 0, kHalfSqrt2};
const S::Quaternion kTurnZ90{0, 0, kHalfSqrt2, kHalfSqrt2};

// Compares the stored bytes, so it is stricter than ==: 0 and -0 differ. A NaN equals another NaN
// of the same pattern.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool SameBits(S::Quaternion a, S::Quaternion b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
Vector3 Script(const Vector3f& v) { return {v.x, v.y, v.z}; }
S::Quaternion Script(const Quaternionf& q) { return {q.x, q.y, q.z, q.w}; }
// Copies the components unchanged, as the two Script functions do the other way, so a conversion
// cannot alter a bit comparison.
Vector3f ToEngine(Vector3 v) { return {v.x, v.y, v.z}; }

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = kTrigTolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Equal rotations up to the sign of the quaternion.
void ExpectSameRotation(S::Quaternion expected, S::Quaternion actual, float tolerance = kTrigTolerance)
{
    // A quaternion and its negation are the same rotation. For (0, 0, 0, 1) against (0, 0, 0, -1)
    // the dot product is -1, so the actual value is negated and the components match.
    float sign = S::Quaternion::Dot(expected, actual) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(expected.x, sign * actual.x, tolerance);
    EXPECT_NEAR(expected.y, sign * actual.y, tolerance);
    EXPECT_NEAR(expected.z, sign * actual.z, tolerance);
    EXPECT_NEAR(expected.w, sign * actual.w, tolerance);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(S::Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
} // namespace

// Builds hierarchies through the script API and gives access to the engine transform behind a
// wrapper. Tests can then compare the two sides, or change one and watch the other.
class TransformTest : public BindingsTest
{
protected:
    // Attaches with worldPositionStays false, so the new transform keeps its local values and is
    // carried along by the parent instead of being given a compensating local pose.
    Ref<S::Transform> NewTransform(const char* name, Ref<S::Transform> parent = nullptr)
    {
        Ref<S::Transform> transform = NewGameObject(name)->transform();
        if (parent.Get())
            transform->SetParent(parent, false);
        return transform;
    }
    static ::Transform& EngineOf(const Ref<S::Transform>& transform) { return ScriptingObjectToChecked<::Transform>(transform.Get()); }
    // A transform at position with rotation and scale under parent.
    Ref<S::Transform> Placed(const char* name, Vector3 position, S::Quaternion rotation, Vector3 scale,
                             Ref<S::Transform> parent = nullptr)
    {
        // The parent is attached before the values are set, so position, rotation and scale are
        // all local to it.
        Ref<S::Transform> transform = NewTransform(name, std::move(parent));
        transform->set_localPosition(position);
        transform->set_localRotation(rotation);
        transform->set_localScale(scale);
        return transform;
    }
    std::vector<std::string> ChildNames(const Ref<S::Transform>& transform)
    {
        std::vector<std::string> names;
        // Goes through the script enumerator rather than childCount and GetChild, so the names
        // come in sibling order as a script loop sees them. An empty transform gives an empty
        // vector.
        for (Ref<S::Transform> child : *transform)
            names.push_back(child->gameObject()->name()->ToUTF8());
        return names;
    }
};

// Bit equality holds only while both sides run the same operations in the same order. A wrapper
// that recomputes a value in script code, even with an equivalent formula, can fail here by one
// last bit.
TEST_F(TransformTest, WrappersGiveTheEngineOperationsResultsBitForBit)
{
    Ref<S::Transform> root = Placed("root", {10, -2, 3}, {0.1f, 0.7f, 0.1f, 0.7f}, {2, 2, 2});
    // The scale is uneven and mirrored on y, and the rotation has a squared length of 0.95 rather
    // than 1, so a skipped normalization or a simplified scale path would show in the leaf's
    // results.
    Ref<S::Transform> middle = Placed("middle", {1, 2, 3}, {0.3f, 0.1f, -0.2f, 0.9f}, {1, -3, 0.5f}, root);
    Ref<S::Transform> leaf = Placed("leaf", {-4, 0.5f, 7}, {0, 0, 0.6f, 0.8f}, {1.5f, 1, 1}, middle);
    ::Transform& engine = EngineOf(leaf);
    // Has three different non-zero components, so swapped or dropped axes cannot go unnoticed.
    const Vector3 probe{0.25f, -1.5f, 3.75f};

    EXPECT_TRUE(SameBits(Script(engine.GetPosition()), leaf->position()));
    EXPECT_TRUE(SameBits(Script(engine.GetLocalPosition()), leaf->localPosition()));
    EXPECT_TRUE(SameBits(Script(engine.GetRotation()), leaf->rotation()));
    EXPECT_TRUE(SameBits(Script(engine.GetLocalRotation()), leaf->localRotation()));
    EXPECT_TRUE(SameBits(Script(engine.GetLocalScale()), leaf->localScale()));
    EXPECT_TRUE(SameBits(Script(engine.GetWorldScaleLossy()), leaf->lossyScale()));
    EXPECT_TRUE(SameBits(Script(engine.GetLocalEulerAngles()), leaf->localEulerAngles()));
    EXPECT_TRUE(SameBits(Script(engine.TransformPoint(ToEngine(probe))), leaf->TransformPoint(probe)));
    EXPECT_TRUE(SameBits(Script(engine.InverseTransformPoint(ToEngine(probe))), leaf->InverseTransformPoint(probe)));
    EXPECT_TRUE(SameBits(Script(engine.TransformDirection(ToEngine(probe))), leaf->TransformDirection(probe)));
    EXPECT_TRUE(SameBits(Script(engine.InverseTransformDirection(ToEngine(probe))), leaf->InverseTransformDirection(probe)));
    Matrix4x4f localToWorld = engine.GetLocalToWorldMatrix(), worldToLocal = engine.GetWorldToLocalMatrix();
    S::Matrix4x4 scriptLocalToWorld = leaf->localToWorldMatrix(), scriptWorldToLocal = leaf->worldToLocalMatrix();
    // Comparing the whole matrices as memory checks the element order of the two types along with
    // the values.
    EXPECT_EQ(0, std::memcmp(&localToWorld, &scriptLocalToWorld, sizeof localToWorld));
    EXPECT_EQ(0, std::memcmp(&worldToLocal, &scriptWorldToLocal, sizeof worldToLocal));

    // Setters reach the engine's: the world position set is read back as the engine holds it.
    leaf->set_position({1, 1, 1});
    EXPECT_TRUE(SameBits(Script(engine.GetPosition()), leaf->position()));
    // Only near: the world position has to pass through the turned and scaled parents and back,
    // which rounds. The bit comparison above holds because both sides read the same stored state.
    ExpectNear({1, 1, 1}, leaf->position());
    leaf->set_rotation(kTurnY90);
    ExpectSameRotation(kTurnY90, leaf->rotation());
    // Setting a world pose must leave the transform where it is in the hierarchy.
    EXPECT_TRUE(leaf->parent().Get() == middle.Get());
    EXPECT_EQ(1, middle->childCount());
}

// The script path converts with 57.29578 and 0.017453292, the engine's with
// 57.295776 and 0.017453294: the same rotation can differ in the last bit.
TEST_F(TransformTest, EulerAnglesUseTheScriptConstantsAndLocalEulerAnglesTheEngines)
{
    struct Case
    {
        Vector3 degrees;
    };
    const Case cases[] = {{{10, 20, 30}}, {{0, 90, 0}}, {{-45, 135, 60}}, {{89, 1, 0.5f}}, {{0, 0, 0}}};
    // Guards the test itself. If no case gave different bits for the two pairs of constants, the
    // checks in the loop would pass even with the constants swapped, so at least one case has to
    // tell them apart.
    bool pathsDiffered = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
        Ref<S::Transform> viaWorld = NewTransform("world");
        Ref<S::Transform> viaLocal = NewTransform("local");
        viaWorld->set_eulerAngles(c.degrees);
        viaLocal->set_localEulerAngles(c.degrees);

        // The expected value repeats the path step by step: degrees times the constant in float,
        // then conversion, then normalization. Merging or reordering the steps would change the
        // last bits.
        Quaternionf scriptRotation = TransformMath::NormalizeRotation(EulerToQuaternion(ToEngine(c.degrees) * 0.017453292f));
        Quaternionf engineRotation = TransformMath::NormalizeRotation(EulerToQuaternion(ToEngine(c.degrees) * 0.017453294f));
        // The transform has no parent, so its local rotation is what the world setter stored.
        EXPECT_TRUE(SameBits(Script(scriptRotation), viaWorld->localRotation()));
        EXPECT_TRUE(SameBits(Script(engineRotation), viaLocal->localRotation()));

        // The expected angles start from the rotation the engine holds, not from c.degrees,
        // because the getters read that rotation and the trip through a quaternion rounds.
        Quaternionf held = ScriptingObjectToChecked<::Transform>(viaWorld.Get()).GetRotation();
        Vector3f radians = QuaternionToEuler(TransformMath::NormalizeRotation(held));
        Vector3 scriptDegrees = Script(radians * 57.29578f), engineDegrees = Script(radians * 57.295776f);
        EXPECT_TRUE(SameBits(scriptDegrees, viaWorld->eulerAngles()));
        // Both getters are asked on the same transform, so the held rotation is the same and only
        // the factor from radians to degrees differs.
        EXPECT_TRUE(SameBits(engineDegrees, viaWorld->localEulerAngles()));
        pathsDiffered |= !SameBits(scriptDegrees, engineDegrees) || !SameBits(Script(scriptRotation), Script(engineRotation));
    }
    EXPECT_TRUE(pathsDiffered) << "the cases do not tell the two paths apart";
}

TEST_F(TransformTest, ForwardIsTheWorldRotationTimesUnitZ)
{
    struct Case
    {
        S::Quaternion rotation;
        Vector3 forward;
    };
    // A quarter turn about y carries unit z to (1, 0, 0), and one about x carries it to (0, -1,
    // 0). (0, 1, 0, 0) is a half turn about y and reverses it, while a turn about z leaves it
    // alone.
    const Case cases[] = {
        {{0, 0, 0, 1}, {0, 0, 1}},
        {kTurnY90, {1, 0, 0}},
        {kTurnX90, {0, -1, 0}},
        {{0, 1, 0, 0}, {0, 0, -1}},
        {kTurnZ90, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        Ref<S::Transform> transform = NewTransform("t");
        transform->set_rotation(c.rotation);
        ExpectNear(c.forward, transform->forward());
    }
    // Under a parent: the world rotation, not the local one.
    Ref<S::Transform> parent = Placed("parent", {}, kTurnY90, {1, 1, 1});
    Ref<S::Transform> child = Placed("child", {}, kTurnX90, {1, 1, 1}, parent);
    // The child's turn applies first and takes z to (0, -1, 0), which the parent's turn about y
    // leaves in place. Composed in the other order the result would be (1, 0, 0).
    ExpectNear({0, -1, 0}, child->forward());
}

// Under a parent at (10, 0, 0) turned 90 degrees about y and scaled by 2, a
// child at local (1, 0, 0) is at world (10, 0, -2) and turned with it.
TEST_F(TransformTest, TranslateMovesAlongTheTurnedUnscaledAxesOrTheWorldOnes)
{
    struct Case
    {
        const char* name;
        std::function<void(S::Transform&)> move;
        Vector3 world;
    };
    // The parent's turn carries local x to world -z and local z to world x. A self move of (1, 0,
    // 0) therefore takes z from -2 to -3: one unit, not two, since the parent's scale of 2 does
    // not stretch the step. Only Space::World selects the world axes; any other value, such as 7,
    // moves along the own axes.
    const Case cases[] = {
        {"self by default", [](S::Transform& t) { t.Translate(Vector3{1, 0, 0}); }, {10, 0, -3}},
        {"self", [](S::Transform& t) { t.Translate(Vector3{0, 0, 1}, Space::Self); }, {11, 0, -2}},
        {"world", [](S::Transform& t) { t.Translate(Vector3{1, 0, 0}, Space::World); }, {11, 0, -2}},
        {"floats", [](S::Transform& t) { t.Translate(0, 2, 0); }, {10, 2, -2}},
        {"floats in world", [](S::Transform& t) { t.Translate(0, 0, 1, Space::World); }, {10, 0, -1}},
        {"another space value acts as self", [](S::Transform& t) { t.Translate(Vector3{1, 0, 0}, Space(7)); }, {10, 0, -3}},
        {"zero", [](S::Transform& t) { t.Translate(Vector3{}); }, {10, 0, -2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because a move is relative and would otherwise add to the one
        // before.
        Ref<S::Transform> parent = Placed("parent", {10, 0, 0}, kTurnY90, {2, 2, 2});
        Ref<S::Transform> child = Placed("child", {1, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, parent);
        c.move(*child);
        ExpectNear(c.world, child->position());
    }
}

// With the parent turned 90 degrees about y: a turn about the local x axis
// composes on the right, one about the world x axis on the left.
TEST_F(TransformTest, RotateComposesLocallyOrAboutTheWorldAxes)
{
    struct Case
    {
        const char* name;
        std::function<void(S::Transform&)> turn;
        S::Quaternion world;
    };
    // With h = sqrt(0.5), the parent's turn is (0, h, 0, h) and the added one (h, 0, 0, h). Parent
    // times added gives (0.5, 0.5, -0.5, 0.5) and added times parent gives (0.5, 0.5, 0.5, 0.5),
    // so the sign of z tells the two orders apart. An unknown space value acts as world here, the
    // opposite of Translate.
    const Case cases[] = {
        {"self by default", [](S::Transform& t) { t.Rotate(Vector3{90, 0, 0}); }, {0.5f, 0.5f, -0.5f, 0.5f}},
        {"self", [](S::Transform& t) { t.Rotate(Vector3{90, 0, 0}, Space::Self); }, {0.5f, 0.5f, -0.5f, 0.5f}},
        {"world", [](S::Transform& t) { t.Rotate(Vector3{90, 0, 0}, Space::World); }, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"another space value acts as world", [](S::Transform& t) { t.Rotate(Vector3{90, 0, 0}, Space(5)); },
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"zero", [](S::Transform& t) { t.Rotate(Vector3{}); }, kTurnY90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<S::Transform> parent = Placed("parent", {}, kTurnY90, {1, 1, 1});
        Ref<S::Transform> child = NewTransform("child", parent);
        c.turn(*child);
        ExpectSameRotation(c.world, child->rotation());
    }

    // Without a parent and unturned, the two spaces agree exactly.
    Ref<S::Transform> self = NewTransform("self"), world = NewTransform("world");
    self->Rotate(Vector3{10, 20, 30});
    world->Rotate(Vector3{10, 20, 30}, Space::World);
    // The starting rotation is the identity, so it makes no difference on which side the turn is
    // multiplied.
    EXPECT_TRUE(SameBits(self->rotation(), world->rotation()));
}

// The position is taken relative to the point, turned, and moved back, while the orientation gets
// the same turn about the same world axis.
TEST_F(TransformTest, RotateAroundMovesAboutThePointAndTurnsByTheSameAngle)
{
    struct Case
    {
        const char* name;
        Vector3 start, point, axis;
        float angle;
        Vector3 position;
        S::Quaternion rotation;
    };
    // In the second case (2, 0, 1) less the point (1, 0, 1) is (1, 0, 0); a quarter turn about z
    // makes it (0, 1, 0), and adding the point gives (1, 1, 1). The axis has length 2, so it must
    // be normalized first or the turn would be wrong. A zero axis has no direction and has to
    // leave both position and rotation alone.
    const Case cases[] = {
        {"quarter turn about up", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90, {0, 0, -1}, kTurnY90},
        {"about a point off the origin, axis not unit", {2, 0, 1}, {1, 0, 1}, {0, 0, 2}, 90, {1, 1, 1}, kTurnZ90},
        {"half turn", {0, 0, 3}, {0, 0, 1}, {1, 0, 0}, 180, {0, 0, -1}, {1, 0, 0, 0}},
        {"zero axis changes nothing", {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 90, {1, 2, 3}, {0, 0, 0, 1}},
        {"zero angle changes nothing", {1, 2, 3}, {5, 5, 5}, {0, 1, 0}, 0, {1, 2, 3}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<S::Transform> transform = NewTransform("t");
        transform->set_position(c.start);
        transform->RotateAround(c.point, c.axis, c.angle);
        ExpectNear(c.position, transform->position());
        ExpectSameRotation(c.rotation, transform->rotation());
    }
    // The orientation turns about the world axis even under a turned parent.
    Ref<S::Transform> parent = Placed("parent", {}, kTurnX90, {1, 1, 1});
    Ref<S::Transform> child = NewTransform("child", parent);
    child->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // The child starts with the parent's world rotation kTurnX90, and the turn about world y
    // multiplies it on the left. The child sits on the point itself, so only its orientation
    // changes.
    ExpectSameRotation(kTurnY90 * kTurnX90, child->rotation());
}

// From (1, 1, 1): forward turns onto the direction of the point.
TEST_F(TransformTest, LookAtTurnsForwardOntoTheDirectionOrLeavesTheRotation)
{
    struct Case
    {
        const char* name;
        Vector3 target, up;
        S::Quaternion rotation;  // the start, kTurnZ90, when unchanged
    };
    // The target at (1, 3, 1) gives a direction along up, from which no right-hand axis can be
    // derived, so forward is turned from z to y by the shortest arc, -90 degrees about x. A zero
    // up vector takes the same way. In the last case the distance is about 5e-6, below the 1e-5
    // limit, so there is no usable direction and the rotation stays.
    const Case cases[] = {
        {"ahead", {1, 1, 3}, {0, 1, 0}, {0, 0, 0, 1}},
        {"to the right", {3, 1, 1}, {0, 1, 0}, kTurnY90},
        {"parallel to up: the shortest arc", {1, 3, 1}, {0, 1, 0}, {-kHalfSqrt2, 0, 0, kHalfSqrt2}},
        {"zero up: the shortest arc", {3, 1, 1}, {0, 0, 0}, kTurnY90},
        {"at the position", {1, 1, 1}, {0, 1, 0}, kTurnZ90},
        {"within 1e-5 of the position", {1, 1, 1.000005f}, {0, 1, 0}, kTurnZ90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The start is kTurnZ90 rather than the identity, so a rotation left alone can be told
        // from one reset to the identity. It also shows that looking ahead removes the roll.
        Ref<S::Transform> transform = Placed("t", {1, 1, 1}, kTurnZ90, {1, 1, 1});
        transform->LookAt(c.target, c.up);
        ExpectSameRotation(c.rotation, transform->rotation());
        EXPECT_TRUE(Finite(transform->rotation()));
    }
}

// The parent property and SetParent without a second argument both keep the world pose; only an
// explicit false keeps the local values.
TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues)
{
    struct Case
    {
        const char* name;
        std::function<void(S::Transform&, Ref<S::Transform>)> attach;
        bool keepsWorld;
    };
    const Case cases[] = {
        {"parent property", [](S::Transform& t, Ref<S::Transform> p) { t.set_parent(p); }, true},
        {"SetParent(p)", [](S::Transform& t, Ref<S::Transform> p) { t.SetParent(p); }, true},
        {"SetParent(p, true)", [](S::Transform& t, Ref<S::Transform> p) { t.SetParent(p, true); }, true},
        {"SetParent(p, false)", [](S::Transform& t, Ref<S::Transform> p) { t.SetParent(p, false); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<S::Transform> parent = Placed("parent", {5, 0, 0}, kTurnY90, {2, 2, 2});
        Ref<S::Transform> child = Placed("child", {1, 2, 3}, kTurnX90, {1, 1, 1});
        // Read back before attaching, because the rotation the engine holds need not have the same
        // bits as the constant it was given.
        const S::Quaternion localRotation = child->localRotation();
        c.attach(*child, parent);
        ASSERT_TRUE(child->parent().Get() == parent.Get());
        if (c.keepsWorld)
        {
            // Keeping the world pose means new local values: under a parent scaled by 2, a world
            // scale of 1 needs a local scale of 0.5.
            ExpectNear({1, 2, 3}, child->position());
            ExpectSameRotation(kTurnX90, child->rotation());
            ExpectNear({1, 1, 1}, child->lossyScale());
        }
        else
        {
            // Exact, because this form must leave the local values untouched rather than recompute
            // them.
            EXPECT_TRUE(SameBits(Vector3{1, 2, 3}, child->localPosition()));
            EXPECT_TRUE(SameBits(localRotation, child->localRotation()));
            EXPECT_TRUE(SameBits(Vector3{1, 1, 1}, child->localScale()));
            ExpectNear({11, 4, -2}, child->position());  // (5, 0, 0) + (2, 4, 6) turned about y
        }
    }
}

TEST_F(TransformTest, ANullOrDestroyedParentMakesARoot)
{
    Ref<S::Transform> parent = Placed("parent", {5, 0, 0}, kTurnY90, {1, 1, 1});
    Ref<S::Transform> child = Placed("child", {1, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, parent);
    child->set_parent(nullptr);
    EXPECT_TRUE(child->parent().Get() == nullptr);
    // The world position under the parent was (5, 0, 0) plus (1, 0, 0) turned about y, which is
    // (5, 0, -1). The property keeps it when the child becomes a root.
    ExpectNear({5, 0, -1}, child->position());

    Ref<S::Transform> gone = NewTransform("gone");
    // Puts the child back under a live parent first; as a root already, it could not show that the
    // destroyed parent detaches it.
    child->SetParent(parent);
    S::Object::DestroyImmediate(gone->gameObject());
    // The Ref still holds the wrapper, but its engine object is gone, and that counts as no
    // parent: the call neither raises nor leaves the child where it was.
    child->SetParent(gone, false);
    EXPECT_TRUE(child->parent().Get() == nullptr);
    EXPECT_EQ(0, parent->childCount());
}

// Two reasons for refusal are covered: a new parent that is the transform itself or one of its
// descendants, which would close a cycle, and a change made while the parent is being deactivated.
TEST_F(TransformTest, ARefusedReparentingChangesNothing)
{
    Ref<S::Transform> root = Placed("root", {1, 0, 0}, {0, 0, 0, 1}, {1, 1, 1});
    Ref<S::Transform> child = Placed("child", {0, 1, 0}, {0, 0, 0, 1}, {1, 1, 1}, root);
    Ref<S::Transform> grandchild = NewTransform("grandchild", child);

    root->SetParent(grandchild);
    root->set_parent(child);
    child->SetParent(child, false);
    EXPECT_TRUE(root->parent().Get() == nullptr);
    EXPECT_TRUE(child->parent().Get() == root.Get());
    EXPECT_TRUE(grandchild->parent().Get() == child.Get());
    // Compared by bits, since the refused calls include forms that keep the world pose; the
    // refusal has to come before any local value is recomputed.
    EXPECT_TRUE(SameBits(Vector3{1, 0, 0}, root->localPosition()));
    EXPECT_TRUE(SameBits(Vector3{0, 1, 0}, child->localPosition()));

    // A behaviour that re-parents itself while its parent is being deactivated.
    Ref<S::GameObject> parent = NewGameObject("parent");
    Ref<S::Transform> elsewhere = NewTransform("elsewhere");
    Ref<S::Transform> mover = NewTransform("mover", parent->transform());
    Ref<Reparenter> reparenter = mover->gameObject()->AddComponent<Reparenter>();
    reparenter->target = elsewhere;
    // Drops what the setup may have logged, so that the count at the end covers the deactivation
    // alone.
    console->Clear();
    parent->SetActive(false);
    // Shows that the callback ran, so the unchanged parent below is the result of a refusal and
    // not of an attempt that was never made.
    EXPECT_EQ(Calls{"OnDisable"}, Trace::Take());
    EXPECT_TRUE(mover->parent().Get() == parent->transform().Get());
    EXPECT_EQ(0, elsewhere->childCount());
    EXPECT_EQ(1u, ConsoleCount("Cannot change GameObject hierarchy while activating or deactivating the parent."));
}

namespace
{
// What is kept of one log message: its mode and the instance ID of the object it points to.
struct LoggedContext
{
    unsigned mode;
    int instanceID;
};
// Global because the stack trace provider is a plain function pointer and carries no test object.
// The test using it clears it first.
std::vector<LoggedContext> g_TransformTestContexts;

// Records the mode and context of every message, then does what the engine's provider does.
void RecordContext(const char* message, std::string& processed, std::string& trace, int errorNum, std::string& file,
                   int& line, unsigned mode, int instanceID)
{
    g_TransformTestContexts.push_back({mode, instanceID});
    // The provider is replaced, not chained, so the engine's extraction has to be called here for
    // the processed text, trace, file and line to be filled in as usual.
    ExtractLogMessageStackTrace(message, processed, trace, errorNum, file, line, mode, instanceID);
}
} // namespace

// The warning depends on both the kind of transform and the way the parent is set, so the test
// also covers the two neighbouring combinations that stay silent.
TEST_F(TransformTest, SettingTheParentOfARectTransformWarnsEachTimeWithItAsContext)
{
    auto* owner = static_cast<Ruvov::GameObject*>(Object::Produce(Ruvov::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    owner->Reset();
    auto* rect = static_cast<RectTransformStandIn*>(Object::Produce(RectTransformStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    rect->Reset();
    owner->AttachComponent(*rect);
    Ref<S::Transform> rectTransform = ScriptingWrapperFor<S::Transform>(rect);
    ASSERT_TRUE(S::As<S::RectTransform>(rectTransform).Get() != nullptr);
    Ref<S::Transform> parent = Placed("parent", {3, 0, 0}, {0, 0, 0, 1}, {2, 2, 2});
    const std::string warning = "Parent of RectTransform is being set with parent property. Consider using the SetParent "
                                "method instead, with the worldPositionStays argument set to false. This will retain "
                                "local orientation and scale rather than world orientation and scale, which can "
                                "prevent common UI scaling issues.";

    console->Clear();
    g_TransformTestContexts.clear();
    SetLogStackTraceProvider(&RecordContext);
    // Attaching, detaching with null and attaching again each count as setting the property, so
    // three warnings are due and repeats are not suppressed.
    rectTransform->set_parent(parent);
    rectTransform->set_parent(nullptr);
    rectTransform->set_parent(parent);
    // Restored before the first check that can end the test, because ASSERT_EQ returns at once and
    // would leave the recording provider in place for later tests.
    SetLogStackTraceProvider(&ExtractLogMessageStackTrace);
    EXPECT_EQ(3u, ConsoleCount(warning));
    ASSERT_EQ(3u, g_TransformTestContexts.size());
    for (const LoggedContext& logged : g_TransformTestContexts)
    {
        EXPECT_EQ(unsigned(kLogModeScriptWarning), logged.mode);
        EXPECT_EQ(rect->GetInstanceID(), logged.instanceID);
    }
    EXPECT_TRUE(rectTransform->parent().Get() == parent.Get());
    // The rect stays at the world origin although its parent is at (3, 0, 0) with scale 2, which
    // takes a local position of (-1.5, 0, 0).
    ExpectNear({0, 0, 0}, rectTransform->position());  // the world pose kept

    console->Clear();
    // SetParent on the rect and the parent property on a plain transform are both silent; only the
    // property on a RectTransform warns.
    rectTransform->SetParent(nullptr, false);
    Ref<S::Transform> plain = NewTransform("plain");
    plain->set_parent(parent);
    EXPECT_EQ(0u, ConsoleCount(warning));
    S::Object::DestroyImmediate(ScriptingWrapperFor<S::GameObject>(owner));
}

// A path is split at slashes, and each name is looked for among the direct children of the
// transform found so far.
TEST_F(TransformTest, FindWalksARelativePathOfNames)
{
    Ref<S::Transform> root = NewTransform("root");
    Ref<S::Transform> a = NewTransform("a", root);
    Ref<S::Transform> b = NewTransform("b", a);
    Ref<S::Transform> c = NewTransform("c", root);
    struct Case
    {
        const char* path;  // null for a null string
        S::Transform* found;
    };
    // An empty or null path finds the starting transform itself. "b" finds nothing although "a/b"
    // does, because b is a grandchild and the search does not descend by itself. A path whose last
    // name is missing gives null, not the part that matched.
    const Case cases[] = {
        {"", root.Get()}, {nullptr, root.Get()}, {"a", a.Get()}, {"a/b", b.Get()}, {"c", c.Get()},
        {"b", nullptr}, {"missing", nullptr}, {"a/missing", nullptr},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(cs.path ? cs.path : "(null)");
        Ref<System::String> path = cs.path ? Str(cs.path) : nullptr;
        EXPECT_TRUE(root->Find(path).Get() == cs.found);
        // FindChild is held to the same answers as Find, including those for empty and null paths.
        EXPECT_TRUE(root->FindChild(path).Get() == cs.found);
    }
}

// Valid indices run from 0 to childCount() - 1. Both sides of that range raise the script
// exception rather than return null.
TEST_F(TransformTest, GetChildRaisesOutsideTheChildListAndSiblingOrderMoves)
{
    Ref<S::Transform> root = NewTransform("root");
    Ref<S::Transform> a = NewTransform("a", root), b = NewTransform("b", root), c = NewTransform("c", root);
    const std::string outOfBounds = "DivivUvozev.RorodOzorirozo: Transform child out of bounds";
    EXPECT_EQ(outOfBounds, Raised([&] { root->GetChild(-1); }));
    EXPECT_EQ(outOfBounds, Raised([&] { root->GetChild(root->childCount()); }));
    // With no children even index 0 is out of range.
    EXPECT_EQ(outOfBounds, Raised([&] { a->GetChild(0); }));
    EXPECT_TRUE(root->GetChild(root->childCount() - 1).Get() == c.Get());
    EXPECT_EQ(3, root->childCount());

    // The move shifts the others without changing their relative order, so a and b stay in
    // sequence both times.
    c->SetAsFirstSibling();
    EXPECT_EQ((std::vector<std::string>{"c", "a", "b"}), ChildNames(root));
    c->SetAsLastSibling();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), ChildNames(root));
}

// childCount and GetChild answer from a child list kept after the first
// read; every kind of hierarchy change, through the script side or the
// engine's own, shows at the very next question.
TEST_F(TransformTest, KeptChildListsShowEveryHierarchyChangeAtOnce)
{
    // Uses childCount and GetChild on purpose, and asks for the count again on each pass, so every
    // answer comes from the kept list under test.
    auto namesByIndex = [](const Ref<S::Transform>& transform) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < transform->childCount(); ++i)
            names.push_back(transform->GetChild(i)->gameObject()->name()->ToUTF8());
        return names;
    };
    struct Case
    {
        const char* name;
        std::function<void(const Ref<S::Transform>& root, const Ref<S::Transform>& elsewhere)> change;
        std::vector<std::string> expected;
    };
    // A child moved in goes to the end, hence "x" after "c". The engine case calls SetParent on
    // the engine transform directly, without the script wrapper, so noticing changes only in the
    // script methods would not be enough.
    const Case cases[] = {
        {"moved away", [](auto& root, auto& elsewhere) { root->GetChild(1)->SetParent(elsewhere); }, {"a", "c"}},
        {"moved in", [](auto& root, auto& elsewhere) { elsewhere->GetChild(0)->SetParent(root); }, {"a", "b", "c", "x"}},
        {"made first", [](auto& root, auto&) { root->GetChild(2)->SetAsFirstSibling(); }, {"c", "a", "b"}},
        {"destroyed", [](auto& root, auto&) { S::Object::DestroyImmediate(root->GetChild(1)->gameObject()); }, {"a", "c"}},
        {"re-parented by the engine", [](auto& root, auto&) { EngineOf(root->GetChild(0)).SetParent(nullptr); }, {"b", "c"}},
        {"made under it", [this](auto& root, auto&) { NewTransform("d", root); }, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own hierarchy, since the changes are lasting.
        Ref<S::Transform> root = NewTransform("root");
        for (const char* name : {"a", "b", "c"})
            NewTransform(name, root);
        Ref<S::Transform> elsewhere = NewTransform("elsewhere");
        NewTransform("x", elsewhere);
        // These reads also fill the kept lists of both transforms. Without them the reads after
        // the change would be the first ones and could not show a stale list.
        ASSERT_EQ((std::vector<std::string>{"a", "b", "c"}), namesByIndex(root));
        ASSERT_EQ((std::vector<std::string>{"x"}), namesByIndex(elsewhere));
        c.change(root, elsewhere);
        std::vector<std::string> names = namesByIndex(root);
        EXPECT_EQ(c.expected, names);
        // The index just past the new end must raise. After "destroyed" that is 2, which the old
        // list of three would still have answered with "c".
        EXPECT_EQ("DivivUvozev.RorodOzorirozo: Transform child out of bounds",
                  Raised([&] { root->GetChild(int32_t(names.size())); }));
    }
}

// Many parents asked in turn share the kept lists' slots; each still gets its own.
TEST_F(TransformTest, ChildListsOfManyParentsAskedInTurnStayTheirOwn)
{
    std::vector<Ref<S::Transform>> parents;
    // Gives 150 parents with 0 to 6 children. The names are unique across parents because c stays
    // below 10: parent 13 has 13 % 7 = 6 children, named "130" to "135", so a list taken from
    // another parent shows up in the count or in the names.
    for (int p = 0; p < 150; ++p)
    {
        parents.push_back(NewTransform("parent"));
        for (int c = 0; c < p % 7; ++c)
            NewTransform(std::to_string(p * 10 + c).c_str(), parents.back());
    }
    // The second round asks parents whose slot another parent may have taken over since the first,
    // so their lists have to be read again correctly.
    for (int round = 0; round < 2; ++round)
        for (int p = 0; p < int(parents.size()); ++p)
        {
            // Asserted so that the loop below does not run past a list that came out too short.
            ASSERT_EQ(p % 7, parents[p]->childCount()) << p;
            for (int c = 0; c < p % 7; ++c)
                ASSERT_EQ(std::to_string(p * 10 + c), parents[p]->GetChild(c)->gameObject()->name()->ToUTF8());
        }
}

// A destroyed transform whose children were read raises as any other.
TEST_F(TransformTest, ADestroyedTransformWithAKeptChildListRaises)
{
    Ref<S::Transform> root = NewTransform("root");
    NewTransform("a", root);
    // Makes sure a list is kept for this transform before it is destroyed; the calls below must
    // then raise instead of answering 1 or the old child.
    ASSERT_EQ(1, root->childCount());
    S::Object::DestroyImmediate(root->gameObject());
    EXPECT_EQ("System.NullReferenceException: ", Raised([&] { root->childCount(); }));
    EXPECT_EQ("System.NullReferenceException: ", Raised([&] { root->GetChild(0); }));
}

// The enumerator holds the transform and an index and no copy of the children. Changes made during
// a walk therefore act on it at once.
TEST_F(TransformTest, TheEnumeratorWalksTheLiveChildListByIndex)
{
    Ref<S::Transform> root = NewTransform("root");
    Ref<System::Collections::IEnumerator> empty = root->GetEnumerator();
    auto* walker = static_cast<S::Transform::Enumerator*>(empty.Get());
    EXPECT_EQ("DivivUvozev.Transform/Enumerator", empty->GetClass()->FullName());
    EXPECT_EQ(-1, walker->currentIndex);
    EXPECT_TRUE(walker->outer.Get() == root.Get());
    // Before the first MoveNext the index is -1, and Current passes it on to the same range check
    // as GetChild.
    EXPECT_EQ("DivivUvozev.RorodOzorirozo: Transform child out of bounds", Raised([&] { empty->get_Current(); }));
    EXPECT_FALSE(empty->MoveNext());
    EXPECT_FALSE(empty->MoveNext());
    // MoveNext advances the index even when it returns false: two calls on an empty transform take
    // it from -1 to 0 and then to 1. It does not stop at the end.
    EXPECT_EQ(1, walker->currentIndex);
    empty->Reset();
    EXPECT_EQ(-1, walker->currentIndex);
    EXPECT_TRUE(ChildNames(root).empty());

    Ref<S::Transform> a = NewTransform("a", root), b = NewTransform("b", root), c = NewTransform("c", root);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), ChildNames(root));
    Ref<System::Collections::IEnumerator> walk = root->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_TRUE(walk->get_Current().Get() == a.Get());
    // Moving the current child away shifts the rest down: b is skipped.
    a->SetParent(nullptr);
    // After a has left, the list is b, c. The index goes from 0 to 1 and so lands on c.
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_TRUE(walk->get_Current().Get() == c.Get());
    EXPECT_FALSE(walk->MoveNext());
    // The failed MoveNext left the index at 2 with two children in the list, so Current is out of
    // range.
    EXPECT_EQ("DivivUvozev.RorodOzorirozo: Transform child out of bounds", Raised([&] { walk->get_Current(); }));
    // A child removed under the cursor: Current raises rather than reading past the list.
    walk->Reset();
    ASSERT_TRUE(walk->MoveNext());
    ASSERT_TRUE(walk->MoveNext());
    // The index is 1, on c, in the list b, c. Removing c leaves one child and the index one past
    // the end.
    c->SetParent(nullptr);
    EXPECT_EQ("DivivUvozev.RorodOzorirozo: Transform child out of bounds", Raised([&] { walk->get_Current(); }));

    // Here the enumerator has no transform object at all, which raises the error with its full
    // message. A destroyed transform, whose wrapper still exists, gives the same exception with an
    // empty message.
    Ref<S::Transform::Enumerator> orphan = MakeRef<S::Transform::Enumerator>(nullptr);
    EXPECT_EQ("System.NullReferenceException: Object reference not set to an instance of an object",
              Raised([&] { orphan->MoveNext(); }));
}

// The exact text is compared, so a member that returns a default value, or raises some other error
// first, fails its case.
TEST_F(TransformTest, EveryMemberOfADestroyedTransformRaisesTheNullReferenceError)
{
    Ref<S::Transform> gone = NewTransform("gone");
    Ref<S::Transform> other = NewTransform("other");
    // Taken while the transform is alive, so that its case below tests a walk that outlives the
    // transform.
    Ref<System::Collections::IEnumerator> walk = gone->GetEnumerator();
    S::Object::DestroyImmediate(gone->gameObject());
    // True although the Ref still holds the wrapper: comparing with null asks whether the engine
    // object exists. The calls below need that wrapper to be there.
    ASSERT_TRUE(gone == nullptr);
    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"position", [&] { gone->position(); }},
        {"set_position", [&] { gone->set_position({}); }},
        {"localPosition", [&] { gone->localPosition(); }},
        {"set_localPosition", [&] { gone->set_localPosition({}); }},
        {"eulerAngles", [&] { gone->eulerAngles(); }},
        {"set_eulerAngles", [&] { gone->set_eulerAngles({}); }},
        {"localEulerAngles", [&] { gone->localEulerAngles(); }},
        {"set_localEulerAngles", [&] { gone->set_localEulerAngles({}); }},
        {"forward", [&] { gone->forward(); }},
        {"rotation", [&] { gone->rotation(); }},
        {"set_rotation", [&] { gone->set_rotation({0, 0, 0, 1}); }},
        {"localRotation", [&] { gone->localRotation(); }},
        {"set_localRotation", [&] { gone->set_localRotation({0, 0, 0, 1}); }},
        {"localScale", [&] { gone->localScale(); }},
        {"set_localScale", [&] { gone->set_localScale({}); }},
        {"lossyScale", [&] { gone->lossyScale(); }},
        {"parent", [&] { gone->parent(); }},
        {"set_parent", [&] { gone->set_parent(other); }},
        {"SetParent", [&] { gone->SetParent(other, false); }},
        {"worldToLocalMatrix", [&] { gone->worldToLocalMatrix(); }},
        {"localToWorldMatrix", [&] { gone->localToWorldMatrix(); }},
        {"Translate", [&] { gone->Translate(1, 2, 3); }},
        {"Translate world", [&] { gone->Translate(Vector3{1, 2, 3}, Space::World); }},
        {"Rotate", [&] { gone->Rotate(Vector3{1, 2, 3}); }},
        {"Rotate world", [&] { gone->Rotate(Vector3{1, 2, 3}, Space::World); }},
        {"RotateAround", [&] { gone->RotateAround({}, {0, 1, 0}, 10); }},
        {"LookAt", [&] { gone->LookAt({1, 0, 0}, {0, 1, 0}); }},
        {"TransformDirection", [&] { gone->TransformDirection({}); }},
        {"InverseTransformDirection", [&] { gone->InverseTransformDirection({}); }},
        {"TransformPoint", [&] { gone->TransformPoint({}); }},
        {"InverseTransformPoint", [&] { gone->InverseTransformPoint({}); }},
        {"childCount", [&] { gone->childCount(); }},
        {"GetChild", [&] { gone->GetChild(0); }},
        {"SetAsFirstSibling", [&] { gone->SetAsFirstSibling(); }},
        {"SetAsLastSibling", [&] { gone->SetAsLastSibling(); }},
        {"Find", [&] { gone->Find(Str("a")); }},
        {"enumerator", [&] { walk->MoveNext(); }},
        {"range-for", [&] { for (Ref<S::Transform> child : *gone) (void)child; }},
    };
    for (const Case& c : cases)
        EXPECT_EQ("System.NullReferenceException: ", Raised(c.call)) << c.name;
    // The refused set_parent and SetParent calls must not have added the dead transform to the
    // other one's children.
    EXPECT_EQ(0, other->childCount());
}

// Covers input for which a plain formula would divide by zero: a zero scale, a rotation of length
// zero, and directions or axes without length.
TEST_F(TransformTest, DegenerateInputGivesIdentityOrZeroNeverNaN)
{
    Ref<S::Transform> flat = Placed("flat", {0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0});
    // Sits at (1, 2, 3) under a parent that scales everything to zero, so no inverse of that scale
    // exists for the point conversion below.
    Ref<S::Transform> child = Placed("child", {1, 2, 3}, {0, 0, 0, 0}, {1, 1, 1}, flat);
    EXPECT_TRUE(SameBits(S::Quaternion{0, 0, 0, 1}, child->localRotation()));  // a zero rotation is the identity
    struct Case
    {
        const char* name;
        std::function<Vector3()> value;
    };
    const Case cases[] = {
        {"TransformDirection of zero", [&] { return child->TransformDirection({}); }},
        {"InverseTransformDirection of zero", [&] { return child->InverseTransformDirection({}); }},
        {"InverseTransformPoint under a zero scale", [&] { return child->InverseTransformPoint({1, 1, 1}); }},
        {"position under a zero scale", [&] { return child->position(); }},
        {"eulerAngles of the identity", [&] { return child->eulerAngles(); }},
        {"forward under a zero scale", [&] { return child->forward(); }},
    };
    // Only requires the components to be neither NaN nor infinite; the values themselves are not
    // pinned here.
    for (const Case& c : cases)
        EXPECT_TRUE(Finite(c.value())) << c.name;

    Ref<S::Transform> t = NewTransform("t");
    // Looks at its own position with no up vector, which gives no direction at all, so the
    // rotation has to stay as it is.
    t->LookAt({0, 0, 0}, {0, 0, 0});
    t->RotateAround({0, 0, 0}, {0, 0, 0}, 45);
    t->Rotate(Vector3{});
    t->set_eulerAngles({});
    // Compared by bits after four calls that have nothing to do: they may not leave a rounding
    // error or even a negative zero behind.
    EXPECT_TRUE(SameBits(S::Quaternion{0, 0, 0, 1}, t->rotation()));
    EXPECT_TRUE(SameBits(Vector3{0, 0, 0}, t->position()));
}
} // namespace BindingsTests
