/*
 * Purchase reports pass to the platform object that Construct stores in _impl. Construct demands a
 * manager but keeps none of it, so later calls depend on _impl alone. The start notice takes the
 * same route, with no started check in this facade.
 */
#include "Sdk/Scripts/ZoltAppsFlyerService.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/IphoneZoltAppsFlyer.h"
#include "Sdk/Scripts/RuvovEditorZoltAppsFlyer.h"
#include "Sdk/Scripts/ZoltFacadePlatform.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltAppsFlyerService::Construct()
{
    const ZoltFacadePlatform platform = ChooseZoltFacadePlatform("Platform not supported for AppsFlyer.");
    // Checked after the platform, so with both an unsupported platform and a null manager the
    // platform error is the one raised. The manager is used for nothing else, and without this
    // test a null one would go unnoticed.
    if (!InterfaceRef<IZoltServiceManager>(m_Manager))
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    m_Manager = nullptr;
    if (platform == ZoltFacadePlatform::Editor)
        _impl = MakeRef<RuvovEditorZoltAppsFlyer>();
    else
        _impl = MakeRef<IphoneZoltAppsFlyer>();
}

void ZoltAppsFlyerService::ReportPurchase(Ref<System::String> price, Ref<System::String> currency)
{
    // Price and currency pass on as given, with no parsing or check here.
    GetImplementation()->ReportPurchase(price, currency);
}

void ZoltAppsFlyerService::zoltStartedEvent() { GetImplementation()->zoltStartedEvent(); }

void ZoltAppsFlyerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAppsFlyerService>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "ZoltAppsFlyerService")
        .Implements<IZoltAppsFlyer>()
        .Implements<IZoltService>()
        .ConstructorOf<IZoltServiceManager>()
        .Constructor<&ZoltAppsFlyerService::Construct>()
        .Field("_impl", &ZoltAppsFlyerService::_impl, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("m_Manager", &ZoltAppsFlyerService::m_Manager, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&ZoltAppsFlyerService::ReportPurchase>("ReportPurchase")
        .Method<&ZoltAppsFlyerService::zoltStartedEvent>("zoltStartedEvent");
}
} // namespace Brenvik::Plugins::ZOLT
