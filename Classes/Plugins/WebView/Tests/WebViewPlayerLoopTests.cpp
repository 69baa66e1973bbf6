// The web-view plug-in in the player loop: a small bundle whose script sets
// the callback target and shows a page through the entry points by name;
// the user then clicks a callback link on the page, and the behaviour's
// method hears the link's text in the next frame. A navigation to a
// callback address the page makes by itself loads instead.
#include "Classes/Plugins/WebView/RuvovWebViewIosPlugin.h"
#include "Classes/Plugins/WebView/WebViewPluginEntryPoints.h"

#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/Log.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
int gWebProbeFrames = 0;

void WebProbeLine(const std::string& line) { LogPrintf("webprobe: frame %d: %s\n", gWebProbeFrames, line.c_str()); }

template <class F>
F* WebViewEntry(const char* name)
{
    ScriptRuntime::AnyFunction found = nullptr;
    const std::string why = ScriptRuntime::ResolveInternalCall(name, typeid(F*), found);
    if (!found)
        WebProbeLine("cannot bind " + why);
    return reinterpret_cast<F*>(found);
}

class WebProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Start()
    {
        WebViewEntry<void(const char*, const char*)>("ruvovWebViewIosPlugin_SetCallback")("WebProbe", "OnWebCallback");
        WebViewEntry<void(const char*, int, int, int, int)>("ruvovWebViewIosPlugin_Show")("http://example.org/", 0, 0, 0, 0);
        WebProbeLine("pages " + std::to_string(RuvovWebViewIosPlugin::instance().WebViews().size()));
    }
    void OnWebCallback(Ref<System::String> text) { WebProbeLine("callback " + text->ToUTF8()); }
};

void RegisterWebProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("WebViewTests.dll");
    ScriptRuntime::ClassBuilder<WebProbe>(image)
        .Name("WebViewTests", "WebProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&WebProbe::Start>("Start")
        .Method<&WebProbe::OnWebCallback>("OnWebCallback");
}

// After shown frame 4 the user clicks a callback link, and the page changes
// its location to a callback address by itself; both between turns.
void ClickAtFrames(int shownFrames)
{
    gWebProbeFrames = shownFrames;
    if (shownFrames != 4)
        return;
    GetMainRunLoop().Post([] {
        const auto& pages = RuvovWebViewIosPlugin::instance().WebViews();
        if (pages.empty())
            return WebProbeLine("no page to click");
        HostWebView& page = *pages.front();
        WebProbeLine("click loads " + std::to_string(page.Navigate("callback://score?value=5", WebNavigationType::LinkClicked)));
        WebProbeLine("script navigation loads " +
                     std::to_string(page.Navigate("callback://moved", WebNavigationType::Other)));
    });
}

class WebViewPlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration(&RegisterWebProbeImage);
        InstallWebViewPluginEntryPoints(); // before the script runtime starts
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"class": "GameObject", "name": "WebProbe",
             "components": [{"class": "MonoBehaviour", "script": "WebViewTests.WebProbe"}]}])", {"WebViewTests.dll"});
        BuildPlayerBundle(content, m_Folder / "Bundle");
    }

    std::vector<std::string> PlayBundle(int frames)
    {
        gWebProbeFrames = 0;
        const std::string logPath = m_Folder / "run.log";
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(frames), "--log", logPath, "-batchmode"}, &ClickAtFrames);
        return LogLinesStartingWith(logPath, {"webprobe: "});
    }

    TempFolder m_Folder;
    int m_Status = -1;
};
} // namespace

TEST_F(WebViewPlayerLoopTest, AClickedCallbackLinkReachesTheBehaviourInTheNextFrame)
{
    const std::vector<std::string> lines = PlayBundle(8);
    ASSERT_EQ(m_Status, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "webprobe: frame 0: pages 1",
                         "webprobe: frame 4: click loads 0",
                         "webprobe: frame 4: script navigation loads 1",
                         "webprobe: frame 5: callback score?value=5",
                     }));
}
