// The stored field order of the joints and the wheel, read from their type
// trees, and the records they share.
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

namespace
{
// Fills the caller's tree and returns the names of the root's direct children in stored order. It
// does not descend, so a record such as m_Spring counts as one name whatever it holds. The names
// are copied into strings of their own and do not depend on the tree afterwards.
std::vector<std::string> StoredFieldNames(Object& object, TypeTree& tree)
{
    GenerateTypeTree(object, tree);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(std::string(child.m_Name.c_str()));
    return names;
}
} // namespace

using JointLayoutTest = PhysicsTest;

// Compares each class's whole name list at once, so a missing, extra, renamed or moved field fails
// its row. Types and nested fields are left to the next test.
TEST_F(JointLayoutTest, FieldsAreStoredInTheirOrder)
{
    using Names = std::vector<std::string>;
    const Names body = {"m_GameObject", "m_ConnectedBody"};
    const Names anchors = {"m_Anchor", "m_Axis", "m_AutoConfigureConnectedAnchor", "m_ConnectedAnchor"};
    const Names breaks = {"m_BreakForce", "m_BreakTorque", "m_EnableCollision"};
    // Appends the lists in the order given, so the order of the arguments is the stored order
    // being checked. For FixedJoint, 2 body names and 3 break names give 5.
    auto join = [](std::initializer_list<Names> parts) {
        Names all;
        for (const Names& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case
    {
        int classID;
        Names fields;
    };
    // Pieces are shared only where the classes agree. The spring joint spells out its anchors
    // because it stores no m_Axis, and the wheel, which is no joint, uses none of the shared
    // lists. A field added to a shared list changes the expectation of every row that joins it.
    const Case cases[] = {
        {FixedJoint::kClassID, join({body, breaks})},
        {HingeJoint::kClassID,
         join({body, anchors, {"m_UseSpring", "m_Spring", "m_UseMotor", "m_Motor", "m_UseLimits", "m_Limits"}, breaks})},
        {SpringJoint::kClassID,
         join({body, {"m_Anchor", "m_AutoConfigureConnectedAnchor", "m_ConnectedAnchor"},
               {"m_Spring", "m_Damper", "m_MinDistance", "m_MaxDistance"}, breaks})},
        {CharacterJoint::kClassID,
         join({body, anchors, {"m_SwingAxis", "m_LowTwistLimit", "m_HighTwistLimit", "m_Swing1Limit", "m_Swing2Limit"}, breaks})},
        {ConfigurableJoint::kClassID,
         join({body, anchors,
               {"m_SecondaryAxis", "m_XMotion", "m_YMotion", "m_ZMotion", "m_AngularXMotion", "m_AngularYMotion",
                "m_AngularZMotion", "m_LinearLimit", "m_LowAngularXLimit", "m_HighAngularXLimit", "m_AngularYLimit",
                "m_AngularZLimit", "m_TargetPosition", "m_TargetVelocity", "m_XDrive", "m_YDrive", "m_ZDrive",
                "m_TargetRotation", "m_TargetAngularVelocity", "m_RotationDriveMode", "m_AngularXDrive",
                "m_AngularYZDrive", "m_SlerpDrive", "m_ProjectionMode", "m_ProjectionDistance", "m_ProjectionAngle",
                "m_ConfiguredInWorldSpace", "m_SwapBodies"},
               breaks})},
        {WheelCollider::kClassID,
         {"m_GameObject", "m_Center", "m_Radius", "m_SuspensionDistance", "m_SuspensionSpring", "m_Mass",
          "m_ForwardFriction", "m_SidewaysFriction", "m_Enabled"}},
    };
    for (const Case& c : cases)
    {
        Object* object = Object::Produce(c.classID, 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        TypeTree tree;
        // The class ID is printed because all rows fail on this same line.
        EXPECT_EQ(c.fields, StoredFieldNames(*object, tree)) << c.classID;
        DestroySingleObject(object);
    }
}

// Looks inside the records by dotted path, which the name lists above cannot do. One hinge and one
// configurable joint are enough to reach the spring, motor, limits, drive and soft limit records.
TEST_F(JointLayoutTest, SharedRecordsKeepTheirFieldOrderAndTypes)
{
    Object* hinge = Object::Produce(HingeJoint::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* configurable = Object::Produce(ConfigurableJoint::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    TypeTree hingeTree, configurableTree;
    GenerateTypeTree(*hinge, hingeTree);
    GenerateTypeTree(*configurable, configurableTree);
    struct Case
    {
        const TypeTree* root;
        const char* path;
        const char* type;
    };
    // Each path starts below the root and names one child per step, so "m_Motor.freeSpin" is the
    // field freeSpin inside m_Motor. That flag is stored as an int, and the connected body as a
    // typed object reference.
    const Case cases[] = {
        {&hingeTree, "m_Spring.targetPosition", "float"},  {&hingeTree, "m_Motor.freeSpin", "int"},
        {&hingeTree, "m_Limits.maxBounce", "float"},       {&hingeTree, "m_ConnectedBody", "PPtr<Rigidbody>"},
        {&configurableTree, "m_XDrive.maximumForce", "float"}, {&configurableTree, "m_TargetRotation.w", "float"},
        {&configurableTree, "m_LinearLimit.damper", "float"},
    };
    for (const Case& c : cases)
    {
        const TypeTree* node = FindTypeTreeByPath(*c.root, c.path);
        // Stops the test here because the next line reads through the node.
        ASSERT_NE(nullptr, node) << c.path;
        EXPECT_STREQ(c.type, node->m_Type.c_str()) << c.path;
    }
    // The limits' stored order: min, max, minBounce, maxBounce.
    const TypeTree* limits = FindTypeTreeByPath(hingeTree, "m_Limits");
    ASSERT_NE(nullptr, limits);
    ASSERT_EQ(4u, limits->m_Children.size());
    // The second place is the telling one: it shows that max comes directly after min, ahead of
    // both bounces. Lookup by path finds a field wherever it stands, so it could not show this.
    EXPECT_STREQ("max", std::next(limits->m_Children.begin())->m_Name.c_str());
    // The drive record carries its own version number, which is part of the stored type as much as
    // its fields are.
    EXPECT_EQ(2, FindTypeTreeByPath(configurableTree, "m_SlerpDrive")->m_Version);
    DestroySingleObject(hinge);
    DestroySingleObject(configurable);
}
