// Repair of loaded transforms: finite local values, a unit rotation, and
// parent and child links that agree with each other and form a tree.
#include <cmath>
#include <cstring>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformMath.h"

namespace
{
float FiniteOrZero(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7F800000u) == 0x7F800000u ? 0.0f : value;
}

Vector3f FiniteOrZero(const Vector3f& v)
{
    return Vector3f(FiniteOrZero(v.x), FiniteOrZero(v.y), FiniteOrZero(v.z));
}
} // namespace

void Transform::CheckConsistency()
{
    if (Ruvov::GameObject* owner = GetGameObjectPtr())
        if (Transform* own = owner->GetTransform(); own != nullptr && own != this)
        {
            LeaveHierarchyAsStray(*owner);
            return;
        }
    Ruvov::Component::CheckConsistency();

    Quaternionf q = m_LocalRotation;
    q = Quaternionf(FiniteOrZero(q.x), FiniteOrZero(q.y), FiniteOrZero(q.z), FiniteOrZero(q.w));
    m_LocalRotation = TransformMath::NormalizeRotation(q);
    m_LocalPosition = FiniteOrZero(m_LocalPosition);
    m_LocalScale = FiniteOrZero(m_LocalScale);

    RepairCycleThroughParent();
    Transform* parent = GetParent();
    if (parent != nullptr && parent->FindChild(this) == parent->GetChildCount())
        parent->m_Children.push_back(this);
    RepairChildren();
    AdvanceHierarchyEpoch();
}

// A game object has one transform; a second one that claims it would put
// the game object twice into its own hierarchy. It is taken out of the
// tree: unlinked from its parent, its children made roots.
void Transform::LeaveHierarchyAsStray(Ruvov::GameObject& owner)
{
    ErrorString(std::string("CheckConsistency: a second transform claims game object '") + owner.GetName() +
                    "'; it is taken out of the hierarchy",
                GetInstanceID());
    if (Transform* parent = GetParent())
        parent->RemoveChildNoNotify(this);
    m_Father = nullptr;
    for (int i = 0; i < GetChildCount(); ++i)
        if (Transform* child = GetChild(i); child != nullptr && child->GetParent() == this)
            child->m_Father = nullptr;
    m_Children.clear();
    if (owner.FindComponentIndex(this) == -1)
        SetGameObjectInternal(nullptr);
    AdvanceHierarchyEpoch();
}

// A parent chain that leads back to this transform would make every walk
// up the tree endless; this transform becomes a root instead.
void Transform::RepairCycleThroughParent()
{
    Transform* slow = GetParent();
    Transform* fast = slow;
    while (fast != nullptr)
    {
        if (fast == this)
        {
            Transform* parent = GetParent();
            ErrorString("CheckConsistency: Transform hierarchy contains a cycle; the transform is made a root",
                        GetInstanceID());
            parent->RemoveChildNoNotify(this);
            m_Father = nullptr;
            return;
        }
        fast = fast->GetParent();
        if (fast == nullptr || fast == this)
            continue;
        fast = fast->GetParent();
        slow = slow->GetParent();
        if (fast != nullptr && fast == slow)
            return; // a cycle above this transform: its members repair themselves
    }
}

void Transform::RepairChildren()
{
    for (int i = 0; i < GetChildCount();)
    {
        Transform* child = GetChild(i);
        if (child == nullptr)
        {
            ErrorString("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        if (child->GetParent() != this)
        {
            m_Children.erase(m_Children.begin() + i);
            ErrorString("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            continue;
        }
        const int childID = child->GetInstanceID();
        bool removed = false;
        for (int j = GetChildCount() - 1; j > i; --j)
        {
            if (m_Children[j].GetInstanceID() == childID)
            {
                m_Children.erase(m_Children.begin() + j);
                removed = true;
            }
        }
        if (removed)
            ErrorString("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links from parent",
                        childID);
        ++i;
    }
}
