#pragma once
// The animation binding of a script behaviour's enabled state: a float curve
// for "m_Enabled" switches the behaviour on above a magnitude of 0.001.
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>
#include <string>

class MonoBehaviour;

// What the animation system fills before binding a curve; this binding
// reads only the target.
struct BoundCurve
{
    void* valueAddress = nullptr;
    int customType = 0;
    void* bindingObject = nullptr;
    Object* targetObject = nullptr;
    // What the binding's BindTarget made of the generic binding's attribute.
    uint32_t attribute = 0;
};

// One animated value of a muscle clip, by hashes: the transform path, the
// attribute (a field-path hash, a transform channel, or a custom handler's
// value), the script of a script field, the target class, the custom
// handler (0 for a plain field) and whether the curve holds object
// references. A binding's ResolveAttribute fills the attribute.
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    PPtr<Object> script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(script, "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

// The interface of custom animation bindings; the animation module owns
// the cache that calls them.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float ReadFloat(const BoundCurve& bound) const = 0;
    virtual void WriteFloat(const BoundCurve& bound, float value) const = 0;
    virtual void WriteObjectReference(const BoundCurve&, int /*instanceID*/) const {}
    virtual int ReadObjectReference(const BoundCurve&) const { return 0; }
    virtual bool ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                                  GenericBinding* outBinding) const = 0;
    virtual int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& outBound) const = 0;
    virtual void PropertyPathToAttribute(std::string& out, Object*, const std::string&) const { out.clear(); }
    virtual void AttributeToPropertyPath(std::string& out, Object*, const GenericBinding&) const { out.clear(); }
};

class MonoBehaviourPropertyBinding final : public IAnimationBinding
{
public:
    float ReadFloat(const BoundCurve& bound) const override;
    void WriteFloat(const BoundCurve& bound, float value) const override;
    bool ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve, GenericBinding*) const override;
    int BindTarget(Object*, const GenericBinding&, BoundCurve&) const override;
};

// Where custom bindings are registered: the animation module installs its
// cache; until then registrations are kept here and nothing evaluates them.
class AnimationBindingRegistry
{
public:
    virtual ~AnimationBindingRegistry() = default;
    virtual void RegisterIAnimationBinding(int classID, int customType, IAnimationBinding* binding);
    virtual void UnregisterIAnimationBinding(int classID, int customType);
    IAnimationBinding* Find(int customType) const;

private:
    IAnimationBinding* m_Bindings[32] = {};
};
// Null restores the default.
void SetAnimationBindingRegistry(AnimationBindingRegistry* registry);
AnimationBindingRegistry& GetAnimationBindingRegistry();

inline constexpr int kMonoBehaviourCustomBindingType = 24;
void InitializeMonoBehaviourPropertyBinding();
void CleanupMonoBehaviourPropertyBinding();
