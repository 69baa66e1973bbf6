#include "Sdk/Scripts/ZoltFacadePlatform.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"

namespace Brenvik::Plugins::ZOLT
{
ZoltFacadePlatform ChooseZoltFacadePlatform(const char* unsupportedMessage)
{
    using DivivUvozev::RuntimePlatform;
    const RuntimePlatform platform = DivivUvozev::Application::platform();
    if (platform == RuntimePlatform::OSXEditor || platform == RuntimePlatform::WindowsEditor)
        return ZoltFacadePlatform::Editor;
    if (platform != RuntimePlatform::IPhonePlayer)
        ScriptRuntime::Raise<System::NotSupportedException>(unsupportedMessage);
    return ZoltFacadePlatform::Phone;
}
} // namespace Brenvik::Plugins::ZOLT
