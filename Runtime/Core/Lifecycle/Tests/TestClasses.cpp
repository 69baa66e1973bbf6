/*
 * Supplies the serialization of LinkComponent, the list of classes the tests register, and a
 * script support table that answers from plain fields of ScriptBehaviourStandIn. Installing resets
 * the one static table and points the global hook at it; removing clears the hook. Tests may fill
 * in further entries between those two calls.
 */
#include "Runtime/Core/Lifecycle/Tests/TestClasses.h"

#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"

// One body serves writing, reading and reference remapping, so the field order is the same in
// each; a field added here takes part in all three.
template <class TransferFunction> void LinkComponent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(target, "m_Target");
    transfer.Transfer(payload, "m_Payload");
}

// A virtual function can't be a template, so each transfer type needs its own override that
// forwards to the shared body.
void LinkComponent::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void LinkComponent::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void LinkComponent::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }

std::function<void(ScriptBehaviourStandIn&)> ScriptBehaviourStandIn::onDestroy;

std::vector<ClassImplementation> GetTestClassImplementations()
{
    // TestBehaviour alone passes an InitializeClass, which sets up its message handler.
    return {
        MakeClassImplementation<TestBehaviour>(&TestBehaviour::InitializeClass),         MakeClassImplementation<MeshRendererStandIn>(),
        MakeClassImplementation<MeshFilterStandIn>(),     MakeClassImplementation<Rigidbody2DStandIn>(),
        MakeClassImplementation<RigidbodyStandIn>(),      MakeClassImplementation<HingeJointStandIn>(),
        MakeClassImplementation<BoxCollider2DStandIn>(),  MakeClassImplementation<BoxColliderStandIn>(),
        MakeClassImplementation<AudioListenerStandIn>(),  MakeClassImplementation<AudioSourceStandIn>(),
        MakeClassImplementation<TextMeshStandIn>(),       MakeClassImplementation<AudioEchoFilterStandIn>(),
        MakeClassImplementation<SpriteRendererStandIn>(), MakeClassImplementation<CanvasStandIn>(),
        MakeClassImplementation<CameraStandIn>(),         MakeClassImplementation<AssetBundleStandIn>(),
        MakeClassImplementation<ScriptBehaviourStandIn>(),
    };
}

namespace
{
ScriptBehaviourSupport gTestSupport;
}

ScriptBehaviourSupport& InstallTestScriptSupport()
{
    ScriptBehaviourSupport& support = gTestSupport;
    // Entries that an earlier test filled in are dropped here, since the table outlives each test.
    support = {};
    // The casts in these functions are unchecked: they hold only for components made as
    // ScriptBehaviourStandIn.
    support.getBehaviourClass = [](Ruvov::Component& behaviour)
    { return static_cast<ScriptBehaviourStandIn&>(behaviour).scriptClass; };
    support.setScriptOrClass = [](Ruvov::Component& behaviour, Object*, ScriptingClassPtr klass)
    { static_cast<ScriptBehaviourStandIn&>(behaviour).scriptClass = klass; };
    support.isWillDestroy = [](Ruvov::Component& behaviour)
    { return static_cast<ScriptBehaviourStandIn&>(behaviour).willDestroy; };
    support.copyScriptFrom = [](Ruvov::Component& clone, Ruvov::Component& source)
    {
        static_cast<ScriptBehaviourStandIn&>(clone).scriptClass =
            static_cast<ScriptBehaviourStandIn&>(source).scriptClass;
    };
    GetBaseHooks().scriptBehaviourSupport = &support;
    return support;
}

ScriptBehaviourSupport& TestScriptSupport() { return gTestSupport; }

void RemoveTestScriptSupport()
{
    // Only the hook is cleared; the table keeps its entries until the next install.
    GetBaseHooks().scriptBehaviourSupport = nullptr;
    ScriptBehaviourStandIn::onDestroy = nullptr;
}
