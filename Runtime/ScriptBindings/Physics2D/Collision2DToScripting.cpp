/*
 * Turns an engine contact record into a new script collision object, filled from a view of that
 * record taken for its current receiver. The installer hands a type-erased form of the conversion
 * to message sending, and joins the class natives and their check to the internal-call
 * registration.
 */
#include "Runtime/MonoCalls/ContactConversion.h"
#include "Runtime/Physics2D/ContactPair2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/ScriptBindings/Physics2D/Physics2DBindings.h"
#include "ScriptAPI/Physics2D/Collision2D.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"

namespace
{
namespace S = DivivUvozev;

// The cast is unchecked, so the pointer must be null or point at a ContactPair2D; null becomes a
// null script object.
ScriptingObjectRef ConvertContactPair2D(void* contact)
{
    return contact ? Collision2DToScripting(*static_cast<const ContactPair2D*>(contact)) : nullptr;
}
} // namespace

ScriptingObjectRef Collision2DToScripting(const ContactPair2D& record)
{
    const Collision2DView view = GetCollision2DView(record);
    Ref<S::Collision2D> collision = MakeRef<S::Collision2D>();
    collision->m_Rigidbody = ScriptingWrapperFor<S::Rigidbody2D>(view.rigidbody);
    collision->m_Collider = ScriptingWrapperFor<S::Collider2D>(view.collider);
    const Ref<S::Collider2D> own = ScriptingWrapperFor<S::Collider2D>(view.own);
    // Array and loop share this clamped size, which keeps reads within two points: -1 gives an
    // empty array and 3 gives 2.
    const int count = view.pointCount < 0 ? 0 : view.pointCount > 2 ? 2 : view.pointCount;
    collision->m_Contacts = System::ArrayOf<S::ContactPoint2D>::New(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        S::ContactPoint2D& contact = collision->m_Contacts.begin()[i];
        contact.m_Point = ToScript(view.points[i]);
        contact.m_Normal = ToScript(view.normal);
        // The contacts repeat the collision's own wrapper, so script code can compare the two by
        // identity.
        contact.m_Collider = collision->m_Collider;
        contact.m_OtherCollider = own;
    }
    collision->m_RelativeVelocity = ToScript(view.relativeVelocity);
    return collision;
}

void InstallPhysics2DBindings()
{
    AddInternalCallArea({&RegisterPhysics2DBindings, &DivivUvozev::CheckPhysics2DInternalCalls});
    SetCollision2DConversion(&ConvertContactPair2D);
}
