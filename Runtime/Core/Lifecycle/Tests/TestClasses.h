#pragma once
// Stand-ins for engine classes the life-cycle rules name, under their real
// class IDs, so the requirement and conflict tables apply to them.
#include <functional>

#include "Runtime/Core/Lifecycle/Tests/LifecycleTestSupport.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Scripting/ScriptingTypes.h"

using MeshRendererStandIn = StandIn<23>;
// Holds one reference and a payload of any length, both serialized.
class LinkComponent : public StandIn<33>
{
public:
    using StandIn<33>::StandIn;
    static void RegisterClass() { RegisterStandInClass(33, int(sizeof(LinkComponent)), &ProduceObject<LinkComponent>); }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;

    PPtr<Object> target;
    std::vector<int32_t> payload;
};
using MeshFilterStandIn = LinkComponent;
using Rigidbody2DStandIn = StandIn<50>;
using RigidbodyStandIn = StandIn<54>;
using HingeJointStandIn = StandIn<59>;
using BoxCollider2DStandIn = StandInBehaviour<61>;
using BoxColliderStandIn = StandIn<65>;
using AudioListenerStandIn = StandInBehaviour<81>;
using AudioSourceStandIn = StandInBehaviour<82>;
using TextMeshStandIn = StandIn<102>;
using AudioEchoFilterStandIn = StandInBehaviour<168>;
using SpriteRendererStandIn = StandIn<212>;
using CanvasStandIn = StandInBehaviour<223>;
using CameraStandIn = StandInBehaviour<20>;
using AssetBundleStandIn = StandIn<142, NamedObject>;

// A script behaviour: its script class is a plain field the installed
// support functions read; "OnDestroy" runs `onDestroy`.
class ScriptBehaviourStandIn : public StandInBehaviour<114>
{
public:
    using StandInBehaviour<114>::StandInBehaviour;
    static void RegisterClass()
    {
        RegisterStandInClass(114, int(sizeof(ScriptBehaviourStandIn)), &ProduceObject<ScriptBehaviourStandIn>);
    }
    void WillDestroyComponent() override
    {
        willDestroy = true;
        if (onDestroy)
            onDestroy(*this);
    }
    ScriptingClassPtr scriptClass = nullptr;
    bool willDestroy = false;
    static std::function<void(ScriptBehaviourStandIn&)> onDestroy;
};

// Installs script support over ScriptBehaviourStandIn for the test's life;
// a test fills further entries of the installed table in place.
struct ScriptBehaviourSupport;
ScriptBehaviourSupport& InstallTestScriptSupport();
ScriptBehaviourSupport& TestScriptSupport();
void RemoveTestScriptSupport();
