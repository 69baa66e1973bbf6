#pragma once
// AppsFlyer: the install-attribution plug-in, standing in for the vendor's.
// It records the calls made to it, in order; once conversion data has been
// asked for, it delivers the configured answer (when there is one) a frame
// later to the named object's method by message, as the plug-in would.
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class AppsFlyer
{
public:
    static void setAppsFlyerKey(Ref<System::String> key);
    static void setAppID(Ref<System::String> appId);
    static void trackAppLaunch();
    static void loadConversionData(Ref<System::String> callbackObject, Ref<System::String> callbackMethod);

    // "name(arguments)" per call, in order.
    static inline std::vector<std::string> calls;
    // The conversion data the stand-in answers with; none when empty.
    static inline std::string conversionData;

    static void ResetStatics();
};

// Delivers one answer in its first frame, then removes its object.
class AppsFlyerDelivery : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> target;
    Ref<System::String> method;
    Ref<System::String> answer;

    void Update();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AppsFlyerDelivery>& b);
};
