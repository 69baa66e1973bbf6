#include "Game/Kit/ZQUNetworkCheck.h"

#include "Game/Screens/InternetVerifier.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/WebClient.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
// The address set for the probe (none: URL_TO_CHECK), emptied by
// ResetStatics() below; never destroyed.
Ref<System::String>& s_ProbeAddress = *new Ref<System::String>;

bool ProbeSucceeded(DivivUvozev::WWW& www)
{
    const Ref<System::String> error = www.error();
    return !error.Get() || error->View().empty();
}
} // namespace

Ref<System::String> ZQUNetworkCheck::UrlToCheck()
{
    Ref<System::String>& url = s_ProbeAddress;
    return url.Get() ? url : System::String::New(URL_TO_CHECK);
}

void ZQUNetworkCheck::SetUrlToCheck(Ref<System::String> url) { s_ProbeAddress = std::move(url); }

void ZQUNetworkCheck::ResetStatics()
{
    _isConnected = false;
    _isTesting = false;
    s_ProbeAddress = nullptr;
}

void ZQUNetworkCheck::Awake()
{
    ZQUSingleton<ZQUNetworkCheck>::Awake();
    Init();
}

void ZQUNetworkCheck::Init()
{
    if (_isTesting)
        return;
    _isTesting = true;
    StartCoroutine(TestCoro());
}

Ref<System::Collections::IEnumerator> ZQUNetworkCheck::TestCoro()
{
    for (;;)
    {
        Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(UrlToCheck().Get());
        co_yield www;
        _isConnected = ProbeSucceeded(*www);
        co_yield DivivUvozev::WaitForSeconds::New(5);
    }
}

void ZQUNetworkCheck::CheckInternetConnection(Ref<System::Action<bool>> callback)
{
    StartCoroutine(CheckInternet(std::move(callback)));
}

Ref<System::Collections::IEnumerator> ZQUNetworkCheck::CheckInternet(Ref<System::Action<bool>> callback)
{
    Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(UrlToCheck().Get());
    co_yield www;
    callback->Invoke(ProbeSucceeded(*www));
}

void ZQUNetworkCheck::UpdateNetworkStatusSync()
{
    try
    {
        Ref<System::Net::WebClient> client = MakeRef<System::Net::WebClient>();
        client->set_Timeout(kBlockingProbeTimeoutMilliseconds);
        Ref<System::IO::Stream> stream = client->OpenRead(UrlToCheck());
        stream->Close();
        client->Dispose();
        _isConnected = true;
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        _isConnected = false;
    }
}

bool ZQUNetworkCheck::HasInternetConnection(bool /*blocking*/)
{
    return InternetVerifier::HasInternetConnection();
}

void ZQUNetworkCheck::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUNetworkCheck>& b)
{
    using C = ZQUNetworkCheck;
    b.Name("", "ZQUNetworkCheck")
        .Base<ZQUSingleton<ZQUNetworkCheck>>()
        .StaticField("_isConnected", &C::_isConnected, ScriptRuntime::kFieldPrivate)
        .StaticField("_isTesting", &C::_isTesting, ScriptRuntime::kFieldPrivate)
        .Method<&C::Awake>("Awake")
        .Method<&C::Init>("Init")
        .Method<&C::CheckInternetConnection>("CheckInternetConnection")
        .Method<&C::HasInternetConnection>("HasInternetConnection")
        .Method<&C::TestCoro>("TestCoro")
        .Method<&C::CheckInternet>("CheckInternet")
        .Method<&C::UpdateNetworkStatusSync>("UpdateNetworkStatusSync");
}
