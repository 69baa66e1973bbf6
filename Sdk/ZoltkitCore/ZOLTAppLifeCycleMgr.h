#pragma once
// Tells the SDK's modules of resumes and pauses, classifies each resume by
// the time spent in the background (1 resume, 2 new session, 3 restart; 0
// when already resumed), and holds the start-up gate: after a restart a
// background task waits for the runtime configuration, the shelf's
// "sessionStart" location and the splash, then reports configuration-ready
// and ready to the start-up delegate. Also sends the launch-time analytics.
// Main thread, except the service signals (any thread).
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ZoltGateCondition;
class ZoltTaskRunner;

enum ZoltResumeState : long
{
    ALCRS_NONE = 0,
    ALCRS_RESUME = 1,
    ALCRS_NEW_SESSION = 2,
    ALCRS_RESTART_APP = 3,
};

// The user-defaults keys.
inline constexpr const char* kZoltBackgroundTimeKey = "ZOLT_BACKGROUND_TIME";
inline constexpr const char* kZoltLaunchSentKey = "ZOLT_LUANCH_SENT";
inline constexpr const char* kZoltAppLaunchSentKey = "ZOLT_APP_LUANCH_SENT";
inline constexpr long kZoltDefaultSessionTime = 300;
inline constexpr long kZoltDefaultRestartTime = 3600;

// The resume state for `backgroundMicroseconds` in the background (none: no
// time stored; negative: the clock was set back); the times, in seconds,
// switch their test off when below 1. Comparisons are strict and exact.
long ClassifyZoltResume(bool firstRun, std::optional<int64_t> backgroundMicroseconds, long sessionTime,
                        long restartTime);
// "1-5", "6-10", "11-15", "16-20" or "21+" for seconds since the start.
const char* ZoltDurationBucket(double seconds);

class ZOLTAppLifeCycleMgr : public std::enable_shared_from_this<ZOLTAppLifeCycleMgr>
{
public:
    ZOLTAppLifeCycleMgr(std::shared_ptr<ZOLTStartupDelegate> delegate, ZoltTaskRunner& runner);
    ~ZOLTAppLifeCycleMgr();

    void setConfigParams(long sessionTime, long restartTime);
    void registerModule(std::shared_ptr<ZOLTAppLifeCycleDelegate> module);

    long onResume();
    void onPaused();
    void applicationWillResignActive();
    void appIsReady();

    // Service signals.
    void onRuntimeConfigDone();
    void onSessionStartLocationDone();
    void onSplashScreenDone();
    void onSplashScreenTimerDone();

    bool isReady();
    int getDownloadPercentage();
    std::string timeToReport();
    void sendZOLTReadyAnalytics();

    void setSplash(std::weak_ptr<ZOLTSplash> splash) { m_Splash = std::move(splash); }
    long sessionTime() const { return m_SessionTime; }
    long restartTime() const { return m_RestartTime; }
    int onResumeCount() const { return m_OnResumeCount; }
    const std::vector<std::shared_ptr<ZOLTAppLifeCycleDelegate>>& delegates() const { return m_Delegates; }

private:
    struct Gates; // the services and conditions one gate task uses
    void waitForConfiguration();
    void waitSplashIsDone();
    void reportReadyOnMain();
    void sendLaunchReport(const char* sentKey, const char* returnKey, const char* postFirstKey, const char* firstKey);
    void signalGate(std::atomic<bool>& flag, std::shared_ptr<ZoltGateCondition>& condition);

    int m_OnResumeCount = 0;
    long m_SessionTime = kZoltDefaultSessionTime;
    long m_RestartTime = kZoltDefaultRestartTime;
    bool m_FirstRun = true;
    std::atomic<bool> m_SplashIsDone{false};
    std::atomic<bool> m_SplashTimerIsDone{false};
    std::atomic<bool> m_SessionStartLocationIsDone{false};
    std::atomic<bool> m_RuntimeConfigIsDone{false};
    bool m_AppIsReadyAlreadyCalled = false;
    bool m_ResumeAlreadyCalled = false;
    std::weak_ptr<ZOLTSplash> m_Splash;
    std::vector<std::shared_ptr<ZOLTAppLifeCycleDelegate>> m_Delegates;
    std::shared_ptr<ZOLTStartupDelegate> m_Delegate;
    std::mutex m_ConditionsMutex; // guards the three condition pointers
    std::shared_ptr<ZoltGateCondition> m_SplashCondition;
    std::shared_ptr<ZoltGateCondition> m_SessionStartLocationCondition;
    std::shared_ptr<ZoltGateCondition> m_RuntimeConfigCondition;
    std::optional<double> m_StartTime;
    ZoltTaskRunner& m_Runner;
};
