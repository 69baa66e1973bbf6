#pragma once
// DestroyAfterAnimation: removes its object animationTime seconds after it
// starts, the length of the one-shot animation it carries.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DestroyAfterAnimation : public DivivUvozev::MonoBehaviour
{
public:
    float animationTime = 0;

    Ref<IEnumerator> Start()
    {
        co_yield DivivUvozev::WaitForSeconds::New(animationTime);
        Destroy(gameObject());
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DestroyAfterAnimation>& b)
    {
        b.Name("", "DestroyAfterAnimation")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("animationTime", &DestroyAfterAnimation::animationTime)
            .Method<&DestroyAfterAnimation::Start>("Start");
    }
};
