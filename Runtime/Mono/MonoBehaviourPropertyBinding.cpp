/*
 * Connects float animation curves to a behaviour's enabled flag and keeps the table that maps a
 * custom type to its binding. Initialization creates one shared binding and registers it with the
 * registry current at that moment; cleanup looks the registry up again. Swapping the registry
 * carries no entries across, so the same one has to be current at both calls.
 */
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace
{
AnimationBindingRegistry s_DefaultRegistry;
AnimationBindingRegistry* s_Registry = &s_DefaultRegistry;
MonoBehaviourPropertyBinding* s_Binding = nullptr;

// A null target or one of another class gives null, which makes a read return 0 and a write do
// nothing.
MonoBehaviour* Target(const BoundCurve& bound)
{
    Object* target = bound.targetObject;
    return target && target->IsDerivedFrom(MonoBehaviour::kClassID) ? static_cast<MonoBehaviour*>(target) : nullptr;
}
} // namespace

float MonoBehaviourPropertyBinding::ReadFloat(const BoundCurve& bound) const
{
    MonoBehaviour* behaviour = Target(bound);
    return behaviour && behaviour->GetEnabled() ? 1.0f : 0.0f;
}

void MonoBehaviourPropertyBinding::WriteFloat(const BoundCurve& bound, float value) const
{
    // The comparisons are strict, so 0.001 itself disables while 0.002 or -1 enables; NaN fails
    // both and disables.
    if (MonoBehaviour* behaviour = Target(bound))
        behaviour->SetEnabled(value > 0.001f || value < -0.001f);
}

bool MonoBehaviourPropertyBinding::ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                                                    GenericBinding*) const
{
    return attribute == "m_Enabled" && !isObjectReferenceCurve;
}

int MonoBehaviourPropertyBinding::BindTarget(Object*, const GenericBinding&, BoundCurve&) const { return kBoolParameter; }

void AnimationBindingRegistry::RegisterIAnimationBinding(int, int customType, IAnimationBinding* binding)
{
    // The unsigned cast turns -1 into a huge value, so one comparison rejects both ends of the
    // range. Registering a type twice keeps the later binding.
    if (unsigned(customType) < 32)
        m_Bindings[customType] = binding;
}

void AnimationBindingRegistry::UnregisterIAnimationBinding(int, int customType)
{
    if (unsigned(customType) < 32)
        m_Bindings[customType] = nullptr;
}

IAnimationBinding* AnimationBindingRegistry::Find(int customType) const
{
    return unsigned(customType) < 32 ? m_Bindings[customType] : nullptr;
}

void SetAnimationBindingRegistry(AnimationBindingRegistry* registry)
{
    s_Registry = registry ? registry : &s_DefaultRegistry;
}
AnimationBindingRegistry& GetAnimationBindingRegistry() { return *s_Registry; }

void InitializeMonoBehaviourPropertyBinding()
{
    if (s_Binding)
        return;
    s_Binding = new MonoBehaviourPropertyBinding;
    GetAnimationBindingRegistry().RegisterIAnimationBinding(MonoBehaviour::kClassID, kMonoBehaviourCustomBindingType,
                                                            s_Binding);
}

void CleanupMonoBehaviourPropertyBinding()
{
    if (!s_Binding)
        return;
    // The table entry is cleared before the delete, so the registry does not hold a dangling
    // pointer.
    GetAnimationBindingRegistry().UnregisterIAnimationBinding(MonoBehaviour::kClassID, kMonoBehaviourCustomBindingType);
    delete s_Binding;
    s_Binding = nullptr;
}
