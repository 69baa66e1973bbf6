#pragma once
// PrincipalAnimator: moves the principal in and out through the door. Here
// only the objects the scene builder hands it.
#include "Game/Classroom/PrincipalDoorKeeper.h"
#include "Game/Classroom/PrincipalHandler.h"

class PrincipalAnimator : public DivivUvozev::MonoBehaviour
{
public:
    Ref<PrincipalDoorKeeper> _doorKeeper;
    Ref<PrincipalHandler> _handler;
    DivivUvozev::Vector3 _offset{};

    void SetPrincipalObjects(Ref<PrincipalDoorKeeper> doorKeeper, Ref<PrincipalHandler> handler, DivivUvozev::Vector3 offset)
    {
        _doorKeeper = std::move(doorKeeper);
        _handler = std::move(handler);
        _offset = offset;
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalAnimator>& b)
    {
        const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
        b.Name("", "PrincipalAnimator")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("_doorKeeper", &PrincipalAnimator::_doorKeeper, kept)
            .Field("_handler", &PrincipalAnimator::_handler, kept)
            .template Method<&PrincipalAnimator::SetPrincipalObjects>("SetPrincipalObjects");
    }
};
