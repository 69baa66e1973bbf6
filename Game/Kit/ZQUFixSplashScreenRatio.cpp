/*
 * On Android, multiplies the local x scale once on waking and leaves y and z alone; the factor
 * applies to the scale set in the scene, so 0.5 becomes 0.6.
 */
#include "Game/Kit/ZQUFixSplashScreenRatio.h"

#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Transform.h"

void ZQUFixSplashScreenRatio::Awake()
{
    if (DivivUvozev::Application::platform() != DivivUvozev::RuntimePlatform::Android)
        return;
    Ref<DivivUvozev::Transform> own = transform();
    DivivUvozev::Vector3 scale = own->localScale();
    scale.x *= 1.2f;
    own->set_localScale(scale);
}

void ZQUFixSplashScreenRatio::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFixSplashScreenRatio>& b)
{
    b.Name("", "ZQUFixSplashScreenRatio")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ZQUFixSplashScreenRatio::Awake>("Awake");
}
