/*
 * Joins the slot lists of sources, listeners and clips into one self-test, and describes the
 * listener and the camera device record in the engine image. The mark on AudioListener stands for
 * both classes, so they have to be registered together.
 */
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Audio/AudioInternalCalls.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Audio/WebCamDevice.h"

namespace DivivUvozev
{
std::vector<std::string> CheckAudioInternalCalls()
{
    return CheckInternalCallLists({AudioSourceInternalCalls(), AudioListenerInternalCalls(), AudioClipInternalCalls()});
}

void RegisterAudioClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<AudioListener>()->registered)
        return;
    using ScriptRuntime::ClassBuilder;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    ClassBuilder<AudioListener>(image).Name("DivivUvozev", "AudioListener").Base<Behaviour>();
    // A plain record without a named base; its fields are described directly from the C++ struct.
    ClassBuilder<WebCamDevice>(image)
        .Name("DivivUvozev", "WebCamDevice")
        .Field("m_Name", &WebCamDevice::m_Name)
        .Field("m_Flags", &WebCamDevice::m_Flags);
}
} // namespace DivivUvozev
