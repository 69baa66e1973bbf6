/*
 * Forwards web view calls to one shared implementation and turns a streaming-assets name into a
 * location a web view can load. Both path methods go through ResolveStreamingAsset, which refuses
 * names that leave the folder, gives the packaged path directly outside Android, and on Android
 * first copies the file to the persistent data folder.
 */
#include "Game/Map/WebViewService.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Game/Map/IosWebViewImpl.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/WWW.h"

namespace
{
std::string WebViewFileText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }

// Whether the name stays inside the folder it is joined to.
bool StaysInsideFolder(const std::string& name)
{
    const std::filesystem::path path(name);
    // The root tests are needed beside is_absolute because on Windows a path such as C:page or
    // \page has a root part yet does not count as absolute.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    // Parts are compared whole, so a/../b is refused while a..b passes.
    for (const std::filesystem::path& part : path)
        if (part == "..")
            return false;
    return true;
}

// Reads the location through the engine's download class, waiting until
// the read ends (a failed read gives what arrived, possibly nothing).
DivivUvozev::WWW::Bytes ReadPackagedAsset(const std::string& location)
{
    Ref<DivivUvozev::WWW> read = DivivUvozev::WWW::New(System::String::New(location).Get());
    while (!read->isDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return read->bytes();
}
} // namespace

WebViewImpl& WebViewService::GetImpl()
{
    // The pointer is static, so one implementation serves every caller until ResetStatics drops
    // it; the next call then builds a new one.
    if (!mImpl)
        mImpl = std::make_unique<IosWebViewImpl>();
    return *mImpl;
}

void WebViewService::SetCallback(Ref<System::String> gameObject, Ref<System::String> method)
{
    GetImpl().SetCallback(gameObject, method);
}

void WebViewService::Show(Ref<System::String> url, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                          int32_t bottomMargin)
{
    GetImpl().Show(url, leftMargin, topMargin, rightMargin, bottomMargin);
}

void WebViewService::ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                                    int32_t bottomMargin)
{
    GetImpl().ShowFromString(html, leftMargin, topMargin, rightMargin, bottomMargin);
}

void WebViewService::Hide() { GetImpl().Hide(); }

std::string WebViewService::ResolveStreamingAsset(const Ref<System::String>& filename)
{
    const std::string name = WebViewFileText(filename);
    if (!StaysInsideFolder(name))
    {
        DivivUvozev::Debug::LogError(
            System::String::New("WebViewService: the file name '" + name + "' leaves the streaming assets"));
        return std::string();
    }
    const std::string packaged = WebViewFileText(DivivUvozev::Application::streamingAssetsPath()) + "/" + name;
    if (DivivUvozev::Application::platform() != DivivUvozev::RuntimePlatform::Android)
        return packaged;
    // Android keeps streaming assets inside the application package, where ordinary file access
    // cannot reach them, so the bytes are read through the engine and written out as a real file.
    const DivivUvozev::WWW::Bytes bytes = ReadPackagedAsset(packaged);
    const std::string copy = WebViewFileText(DivivUvozev::Application::persistentDataPath()) + "/" + name;
    // A name below a folder copies into the same folder of the data folder.
    std::error_code ignored;
    // Opening a stream creates a file but not its folders, so a name like html/page.html needs
    // this first. The error code keeps a failure from throwing; the open below then fails and is
    // logged.
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), ignored);
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    if (!out)
        DivivUvozev::Debug::LogError(System::String::New("WebViewService: cannot write the copy '" + copy + "'"));
    for (size_t i = 0; i < bytes.Length(); ++i)
        out.put(static_cast<char>(bytes[i]));
    return copy;
}

Ref<System::String> WebViewService::GetFilePath(Ref<System::String> filename)
{
    const std::string path = ResolveStreamingAsset(filename);
    return System::String::New(path.empty() ? path : "file://" + path);
}

Ref<System::String> WebViewService::GetFileContents(Ref<System::String> filename)
{
    return System::String::New(ResolveStreamingAsset(filename));
}
