/*
 * Records what the physics step reports and turns the records into engine messages once the step
 * is over. The report objects append triggers, contacts and joint breaks to lists owned by
 * PhysicsManager. ProcessRecordedReports then sends them in that order and empties each list.
 * SetupReports and ReleaseReports tie the report objects to the main scene; since these refer to
 * the manager's lists, they must not outlive it.
 */
#include "Runtime/Physics/ContactMessages.h"

#include "Platform/PhysicsKit/Actor.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
Collider* ColliderOfShape(const PhysicsKit::Shape* shape)
{
    // The user data is an untyped pointer, so whoever sets it must store exactly a Collider
    // pointer for this cast to hold. A shape without one yields null.
    return shape ? static_cast<Collider*>(shape->GetUserData()) : nullptr;
}

Collider* FirstColliderOf(const PhysicsKit::Actor& actor)
{
    return actor.GetShapes().empty() ? nullptr : ColliderOfShape(actor.GetShapes().front().get());
}

Vector3f VelocityOf(const PhysicsKit::Actor& actor)
{
    // A non-dynamic actor counts as standing still, so a pair's relative velocity is then just the
    // other actor's.
    if (!actor.IsDynamic())
        return Vector3f(0.0f, 0.0f, 0.0f);
    const PhysicsKit::Vec3 v = actor.GetLinearVelocity();
    return Vector3f(v.x, v.y, v.z);
}


// The rigidbody's game object when the collider has one, else the collider's.
Ruvov::GameObject* BodyOrColliderObject(Collider& collider)
{
    Rigidbody* body = collider.GetRigidbody();
    return body ? body->GetGameObjectPtr() : collider.GetGameObjectPtr();
}

void SendTriggerMessage(const TriggerRecord& record)
{
    // The status is compared as a whole value, not as bits; whatever is neither leave nor enter
    // counts as stay.
    const MessageIdentifier& message = record.status == kTriggerLeave   ? kOnTriggerExit
                                       : record.status == kTriggerEnter ? kOnTriggerEnter
                                                                        : kOnTriggerStay;
    Collider& trigger = *record.trigger;
    Collider& other = *record.other;
    MessageData withOther = MessageData::Pointer(Collider::kClassID, &other);
    MessageData withTrigger = MessageData::Pointer(Collider::kClassID, &trigger);
    Ruvov::GameObject* triggerBody = BodyOrColliderObject(trigger);
    Ruvov::GameObject* otherBody = BodyOrColliderObject(other);

    // Up to four messages go out, and the comparisons below keep one object from hearing the same
    // overlap twice. If the trigger sits on a child of its rigidbody's object, both child and body
    // object are told; if they are the same object, only this first message is sent.
    trigger.SendMessageAny(message, withOther);
    if (otherBody != nullptr)
        otherBody->SendMessageAny(message, withTrigger);
    // A collider below its body's object hears about the overlap itself only if it is a trigger
    // too; otherwise the body's object alone is told.
    if (otherBody != other.GetGameObjectPtr() && other.GetIsTrigger())
        other.SendMessageAny(message, withTrigger);
    if (triggerBody != nullptr && triggerBody != trigger.GetGameObjectPtr())
        triggerBody->SendMessageAny(message, withOther);
}

void SendCollisionToSide(ContactRecord& record, uint8_t side, const MessageIdentifier& message)
{
    // Set before sending, because GetCollisionView uses it to decide whose point of view the
    // shared record is seen from.
    record.receiverSide = side;
    // The body takes precedence over the collider, so a side with a rigidbody gets its message
    // there.
    Ruvov::Component* receiver = record.body[side] ? static_cast<Ruvov::Component*>(record.body[side])
                                                   : static_cast<Ruvov::Component*>(record.collider[side]);
    if (receiver == nullptr)
        return;
    MessageData data = MessageData::Pointer(kCollisionParameter, &record);
    receiver->SendMessageAny(message, data);
}

void SendCollisionMessages(ContactRecord& record)
{
    const std::pair<uint32_t, const MessageIdentifier*> events[] = {
        {kContactStart, &kOnCollisionEnter}, {kContactEnd, &kOnCollisionExit}, {kContactTouch, &kOnCollisionStay}};
    // One record can carry several events. With events 10 (2 + 8), both sides first get the enter
    // message and then both get the stay message.
    for (const auto& [bit, message] : events)
        if (record.events & bit)
        {
            SendCollisionToSide(record, 0, *message);
            SendCollisionToSide(record, 1, *message);
        }
}

void SendJointBreak(const JointBreakRecord& record)
{
    // Looks the joint up by instance ID each time instead of holding a pointer across the message,
    // so the second call notices if it has gone.
    auto joint = [&] { return dynamic_cast<Ruvov::Component*>(Object::IDToPointer(record.jointInstanceID)); };
    Ruvov::Component* component = record.jointInstanceID != 0 ? joint() : nullptr;
    if (component == nullptr || component->GetGameObjectPtr() == nullptr)
        return;
    // An inactive object gets no message, but its broken joint is still destroyed below.
    if (component->GetGameObjectPtr()->IsActive())
    {
        float force = record.breakingForce;
        MessageData data = MessageData::Pointer(kFloatParameter, &force);
        component->GetGameObjectPtr()->SendMessageAny(kOnJointBreak, data);
    }
    // The handler may have destroyed the joint already (later, delayed).
    component = joint();
    if (component == nullptr || component->GetGameObjectPtr() == nullptr)
        return;
    // Lifts the ban for this one destruction and puts it back for the remaining records. It relies
    // on being called from ProcessRecordedReports, where the ban is in force.
    SetDisableImmediateDestruction(false);
    DestroyObjectHighLevel(component);
    SetDisableImmediateDestruction(true);
}
} // namespace

void TriggerMessage::OnTrigger(PhysicsKit::Shape& triggerShape, PhysicsKit::Shape& otherShape, uint32_t status)
{
    Collider* trigger = ColliderOfShape(&triggerShape);
    Collider* other = ColliderOfShape(&otherShape);
    if (trigger != nullptr && other != nullptr)
        m_Records.push_back({int(status), trigger, other});
}

void ContactMessage::OnContactNotify(const PhysicsKit::ContactPair& pair, uint32_t events)
{
    // Append may return a used record in which only the points and receiver side are cleared.
    // Every other field must therefore be written here, or it would carry over from an earlier
    // step.
    ContactRecord& record = m_Records.Append();
    record.events = events;
    for (int side = 0; side < 2; ++side)
    {
        record.body[side] = static_cast<Rigidbody*>(pair.actors[side]->GetUserData());
        // The pair as a whole names each actor's first collider; the shapes that really touched
        // are named per point below.
        record.collider[side] = FirstColliderOf(*pair.actors[side]);
    }
    record.normalForce = FromKit(pair.sumNormalForce);
    record.frictionForce = FromKit(pair.sumFrictionForce);
    record.relativeVelocity = VelocityOf(*pair.actors[0]) - VelocityOf(*pair.actors[1]);
    for (const PhysicsKit::ContactPointData& point : pair.points)
        record.points.push_back({ColliderOfShape(point.shapes[0]), ColliderOfShape(point.shapes[1]),
                                 FromKit(point.point), FromKit(point.normal)});
}

bool BrokenJointMessage::OnJointBreak(float breakingForce, void* jointUserData)
{
    Joint* joint = static_cast<Joint*>(jointUserData);
    if (joint != nullptr)
        joint->ForgetBrokenKitJoint(); // the kit releases it
    // A break without a component is recorded with ID 0, which SendJointBreak skips.
    m_Records.push_back({breakingForce, joint ? joint->GetInstanceID() : 0});
    return true;
}

void PhysicsManager::SetupReports()
{
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    // Without a main scene no report objects are made.
    if (scene == nullptr)
        return;
    m_TriggerReport = std::make_unique<TriggerMessage>(m_TriggerRecords);
    m_ContactReport = std::make_unique<ContactMessage>(m_ContactRecords);
    m_JointReport = std::make_unique<BrokenJointMessage>(m_JointBreakRecords);
    scene->SetUserTriggerReport(m_TriggerReport.get());
    scene->SetUserContactReport(m_ContactReport.get());
    scene->SetUserNotify(m_JointReport.get());
}

void PhysicsManager::ReleaseReports()
{
    // Only this manager's own objects: a newer manager may own the scene's.
    if (PhysicsKit::Scene* scene = GetMainPhysicsScene())
    {
        // The scene holds plain pointers, so they are detached before the objects are freed below.
        if (scene->GetUserTriggerReport() == m_TriggerReport.get())
            scene->SetUserTriggerReport(nullptr);
        if (scene->GetUserContactReport() == m_ContactReport.get())
            scene->SetUserContactReport(nullptr);
        if (scene->GetUserNotify() == m_JointReport.get())
            scene->SetUserNotify(nullptr);
    }
    m_TriggerReport.reset();
    m_ContactReport.reset();
    m_JointReport.reset();
}

void PhysicsManager::ProcessRecordedReports()
{
    const bool wasDisabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    // Handlers cannot destroy immediately, so every record stays valid.
    for (size_t i = 0; i < m_TriggerRecords.size(); ++i)
        SendTriggerMessage(TriggerRecord(m_TriggerRecords[i]));
    m_TriggerRecords.clear();
    for (size_t i = 0; i < m_ContactRecords.size(); ++i)
        SendCollisionMessages(m_ContactRecords[i]);
    m_ContactRecords.Clear();
    // Joint breaks come last because SendJointBreak briefly allows immediate destruction. By then
    // the trigger and contact records, which hold plain pointers, have been dealt with.
    for (size_t i = 0; i < m_JointBreakRecords.size(); ++i)
        SendJointBreak(JointBreakRecord(m_JointBreakRecords[i]));
    m_JointBreakRecords.clear();
    SetDisableImmediateDestruction(wasDisabled);
}
