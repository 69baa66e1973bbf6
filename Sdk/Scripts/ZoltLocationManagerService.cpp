#include "Sdk/Scripts/ZoltLocationManagerService.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/IphoneZoltLocationManagerService.h"
#include "Sdk/Scripts/RuvovEditorZoltLocationManagerService.h"
#include "Sdk/Scripts/ZoltFacadePlatform.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltLocationManagerService::Construct()
{
    const ZoltFacadePlatform platform = ChooseZoltFacadePlatform("Platform not supported for ZoltLocationManagerService.");
    m_Manager = nullptr;
    if (platform == ZoltFacadePlatform::Editor)
        _impl = MakeRef<RuvovEditorZoltLocationManagerService>();
    else
        _impl = MakeRef<IphoneZoltLocationManagerService>();
}

bool ZoltLocationManagerService::Setup() { return GetImplementation()->Setup(); }

LocationMgrStatus ZoltLocationManagerService::Show(ZoltLocation location)
{
    return Show(System::String::New(ZoltLocationName(location)));
}

LocationMgrStatus ZoltLocationManagerService::Show(Ref<System::String> location)
{
    InterfaceRef<IZoltLocationManagerService> impl = GetImplementation();
    if (!impl)
    {
        DivivUvozev::Debug::LogError(System::String::New("ZoltLocationManagerService:: no internal implementation !"));
        return LocationMgrStatus::LMS_NOT_CONFIGURED;
    }
    return impl->Show(location);
}

void ZoltLocationManagerService::zoltStartedEvent() { GetImplementation()->zoltStartedEvent(); }

void ZoltLocationManagerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltLocationManagerService>& b)
{
    using F = ZoltLocationManagerService;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltLocationManagerService")
        .Implements<IZoltLocationManagerService>()
        .Implements<IZoltService>()
        .ConstructorOf<IZoltServiceManager>()
        .Constructor<&F::Construct>()
        .Field("_impl", &F::_impl, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("m_Manager", &F::m_Manager, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&F::Setup>("Setup")
        .Method<static_cast<LocationMgrStatus (F::*)(ZoltLocation)>(&F::Show)>("Show")
        .Method<static_cast<LocationMgrStatus (F::*)(Ref<System::String>)>(&F::Show)>("Show")
        .Method<&F::zoltStartedEvent>("zoltStartedEvent");
}
} // namespace Brenvik::Plugins::ZOLT
