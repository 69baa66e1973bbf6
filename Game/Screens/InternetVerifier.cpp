#include "Game/Screens/InternetVerifier.h"

void InternetVerifier::DescribeScriptClass(ScriptRuntime::ClassBuilder<InternetVerifier>& b)
{
    b.Name("", "InternetVerifier")
        .Base<ZQUSingleton<InternetVerifier>>()
        .StaticField("connectionStatus", &InternetVerifier::connectionStatus)
        .Method<&InternetVerifier::HasInternetConnection>("get_HasInternetConnection");
}
