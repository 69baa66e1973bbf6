// A coroutine that yields a script WWW resumes once the download over the
// loopback server is done, through the engine's download wait.
#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/WWW.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using DivivUvozev::WWW;

std::vector<std::string> gWWWWaitSteps;

class WWWWaiter : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::Collections::IEnumerator> Fetch(std::string url)
    {
        Ref<WWW> www = WWW::New(System::String::New(url).Get());
        gWWWWaitSteps.push_back("start");
        co_yield www;
        WWW::Bytes bytes = www->bytes();
        gWWWWaitSteps.push_back(std::string(www->isDone() ? "done:" : "early:") + std::string(bytes.begin(), bytes.end()));
    }
};

class WWWWaitClock : public FrameClock
{
public:
    double GetCurTime() const override { return frame * 0.02; }
    int GetFrameCount() const override { return frame; }
    int frame = 0;
};

template <class T> T* WWWWaitProduce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

class WWWCoroutineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (ScriptRuntime::ClassOf<WWWWaiter>()->registered)
            return;
        ScriptRuntime::ClassBuilder<WWWWaiter>(ScriptRuntime::CreateImage("WWWWaitTests.dll"))
            .Name("WWWWaitTests", "WWWWaiter")
            .Base<DivivUvozev::MonoBehaviour>();
    }

    void SetUp() override
    {
        SetFrameClock(&clock);
        auto* manager = WWWWaitProduce<MonoManager>();
        manager->GetAssemblyNames() = {"DivivUvozev.dll", "WWWWaitTests.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, WWWWaitProduce<DelayedCallManager>());
        InstallWWWConnection();
        SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
        SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
        gWWWWaitSteps.clear();
    }
    void TearDown() override { SetFrameClock(nullptr); }

    // The frame's passes after Update, as often as the connection is pumped.
    void Frame()
    {
        ++clock.frame;
        GetDelayedCallManager().Update(2);
    }

    WWWWaitClock clock;
    LoopbackHTTPServer server;
};

TEST_F(WWWCoroutineTest, YieldedDownloadResumesTheCoroutineOnceDone)
{
    LoopbackHTTPServer::Response response;
    response.body = "slow body";
    response.pauseAfter = 2;
    response.pauseMilliseconds = 150;
    server.Respond(response);

    Ruvov::GameObject* gameObject = MakeGameObject("waiter");
    auto* behaviour = WWWWaitProduce<MonoBehaviour>();
    behaviour->SetClass(ScriptRuntime::ClassOf<WWWWaiter>());
    gameObject->AttachComponent(*behaviour);
    auto* waiter = static_cast<WWWWaiter*>(behaviour->GetInstance());

    StartCoroutineFromEnumerator(*behaviour, waiter->Fetch(server.URL("/wait")).Get());
    EXPECT_EQ(gWWWWaitSteps, (std::vector<std::string>{"start"}));
    int framesWaited = 0;
    ASSERT_TRUE(PumpUntil([&] {
        Frame();
        ++framesWaited;
        return gWWWWaitSteps.size() == 2;
    }));
    EXPECT_EQ(gWWWWaitSteps[1], "done:slow body");
    EXPECT_GT(framesWaited, 1);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0);
}
} // namespace
