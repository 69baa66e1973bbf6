/*
 * Shelf calls go to the platform object that Construct stores in _impl. Show, Close and
 * IsLocationReady tolerate a missing implementation by logging an error, whereas Setup and
 * zoltStartedEvent call it directly and rely on Construct having finished. All five reach it
 * through the virtual GetImplementation, so a derived class that overrides that getter redirects
 * them too.
 */
#include "Sdk/Scripts/ZoltAppShelf.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/IphoneZoltAppShelf.h"
#include "Sdk/Scripts/RuvovEditorZoltAppShelf.h"
#include "Sdk/Scripts/ZoltFacadePlatform.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
// Shared by the three checked calls, so the log line does not tell which of them failed.
void LogNoShelfImplementation()
{
    DivivUvozev::Debug::LogError(System::String::New("ZoltAppShelf:: no internal implementation !"));
}
} // namespace

void ZoltAppShelf::Construct()
{
    const ZoltFacadePlatform platform = ChooseZoltFacadePlatform("Platform not supported for ZoltAppShelf.");
    // The manager is not needed past this point; clearing it avoids a reference back to the object
    // that caches this facade.
    m_Manager = nullptr;
    if (platform == ZoltFacadePlatform::Editor)
        _impl = MakeRef<RuvovEditorZoltAppShelf>();
    else
        _impl = MakeRef<IphoneZoltAppShelf>();
}

bool ZoltAppShelf::Setup() { return GetImplementation()->Setup(); }

bool ZoltAppShelf::Show(Ref<System::String> location)
{
    // The reference lives only inside the if, so reaching the lines below means there was no
    // implementation. False can therefore mean either that or the implementation's own refusal;
    // only the first is logged here.
    if (InterfaceRef<IZoltAppShelf> impl = GetImplementation())
        return impl->Show(location);
    LogNoShelfImplementation();
    return false;
}

void ZoltAppShelf::Close()
{
    if (InterfaceRef<IZoltAppShelf> impl = GetImplementation())
        impl->Close();
    else
        LogNoShelfImplementation();
}

bool ZoltAppShelf::IsLocationReady(Ref<System::String> location)
{
    if (InterfaceRef<IZoltAppShelf> impl = GetImplementation())
        return impl->IsLocationReady(location);
    LogNoShelfImplementation();
    return false;
}

void ZoltAppShelf::zoltStartedEvent() { GetImplementation()->zoltStartedEvent(); }

void ZoltAppShelf::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAppShelf>& b)
{
    using F = ZoltAppShelf;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltAppShelf")
        .Implements<IZoltAppShelf>()
        .Implements<IZoltService>()
        .ConstructorOf<IZoltServiceManager>()
        .Constructor<&F::Construct>()
        .Field("_impl", &F::_impl, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("m_Manager", &F::m_Manager, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&F::Setup>("Setup")
        .Method<&F::Show>("Show")
        .Method<&F::Close>("Close")
        .Method<&F::IsLocationReady>("IsLocationReady")
        .Method<&F::zoltStartedEvent>("zoltStartedEvent");
}
} // namespace Brenvik::Plugins::ZOLT
