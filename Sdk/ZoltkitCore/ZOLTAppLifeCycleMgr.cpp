/*
 * Turns application events into a resume state, and lets start-up proceed once the services it
 * depends on are done. Each accepted onResume presets the "done" flags, starts one gate thread and
 * then tells the modules. Service signals set a flag and open the matching condition under
 * m_ConditionsMutex, which is how they reach the waiting thread. The same flags, together with the
 * splash timer's, decide when the launch time is reported to analytics. onPaused must come between
 * two resumes, otherwise the second is ignored.
 */
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"

#include "Platform/Application/UserDefaults.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltClock.h"
#include "Sdk/ZoltkitCore/ZoltGateCondition.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

namespace
{
constexpr const char* kSessionStartLocation = "sessionStart";

std::shared_ptr<ZOLTRuntimeConfig> CurrentRuntimeConfig()
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    return manager ? manager->runtimeConfig() : nullptr;
}

std::shared_ptr<ZOLTAppShelfService> CurrentAppShelf()
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    return manager ? manager->appShelfService() : nullptr;
}

bool SessionStartConfigured(const std::shared_ptr<ZOLTAppShelfService>& shelf)
{
    return shelf && shelf->isLocationConfigured(kSessionStartLocation);
}
} // namespace

// The restart limit is tested first because a time past it is normally past the session limit too.
// With 300 and 3600 seconds: 4000 s gives a restart, exactly 3600 s a new session, exactly 300 s a
// plain resume. A negative time exceeds neither limit and is a plain resume.
long ClassifyZoltResume(bool firstRun, std::optional<int64_t> backgroundMicroseconds, long sessionTime,
                        long restartTime)
{
    if (firstRun || !backgroundMicroseconds)
        return ALCRS_RESTART_APP;
    constexpr int64_t kMicroseconds = 1000000;
    const int64_t t = *backgroundMicroseconds;
    // The limit is widened before multiplying: 3600 seconds are 3,600,000,000 microseconds, too
    // many for a 32-bit long.
    if (restartTime >= 1 && t > int64_t(restartTime) * kMicroseconds)
        return ALCRS_RESTART_APP;
    if (sessionTime >= 1 && t > int64_t(sessionTime) * kMicroseconds)
        return ALCRS_NEW_SESSION;
    return ALCRS_RESUME;
}

// Each limit is the first whole second of the next bucket, so fractions stay below it: 5.9 gives
// "1-5" and 6.0 gives "6-10". Anything under one second, or negative, also lands in "1-5".
const char* ZoltDurationBucket(double seconds)
{
    if (seconds < 6)
        return "1-5";
    if (seconds < 11)
        return "6-10";
    if (seconds < 16)
        return "11-15";
    if (seconds < 21)
        return "16-20";
    return "21+";
}

// Copied into the gate thread, so a later resume that replaces the member conditions does not
// change what a running task waits on.
struct ZOLTAppLifeCycleMgr::Gates
{
    std::shared_ptr<ZOLTRuntimeConfig> runtimeConfig;
    std::shared_ptr<ZOLTAppShelfService> shelf;
    std::shared_ptr<ZoltGateCondition> runtimeConfigCondition;
    std::shared_ptr<ZoltGateCondition> sessionStartCondition;
    std::shared_ptr<ZoltGateCondition> splashCondition;
};

ZOLTAppLifeCycleMgr::ZOLTAppLifeCycleMgr(std::shared_ptr<ZOLTStartupDelegate> delegate, ZoltTaskRunner& runner)
    : m_Delegate(std::move(delegate)), m_Runner(runner)
{
    // Room for ten modules only saves reallocations; more can be registered.
    m_Delegates.reserve(10);
}

ZOLTAppLifeCycleMgr::~ZOLTAppLifeCycleMgr() = default;

void ZOLTAppLifeCycleMgr::setConfigParams(long sessionTime, long restartTime)
{
    m_SessionTime = sessionTime;
    m_RestartTime = restartTime;
}

void ZOLTAppLifeCycleMgr::registerModule(std::shared_ptr<ZOLTAppLifeCycleDelegate> module)
{
    m_Delegates.push_back(std::move(module));
}

long ZOLTAppLifeCycleMgr::onResume()
{
    // Repeated calls leave the count, the flags and the modules untouched until onPaused clears
    // the mark.
    if (m_ResumeAlreadyCalled)
        return ALCRS_NONE;
    m_ResumeAlreadyCalled = true;
    ++m_OnResumeCount;
    {
        // The start time shares the conditions' mutex because timeToReport can run on a service's
        // thread.
        std::lock_guard<std::mutex> lock(m_ConditionsMutex);
        m_StartTime = ZoltNow();
    }
    m_SplashIsDone = false;

    // The stored date and now, both in the clock's whole microseconds.
    std::optional<int64_t> background;
    if (std::optional<double> stored = UserDefaults::Standard().GetDate(kZoltBackgroundTimeKey))
        background = ZoltNowMicroseconds() - ZoltMicrosecondsOf(*stored);
    const long state = ClassifyZoltResume(m_FirstRun, background, m_SessionTime, m_RestartTime);
    m_FirstRun = false;

    const std::shared_ptr<ZOLTAppShelfService> shelf = CurrentAppShelf();
    // A service that is absent counts as done from the start, since no signal would come for it.
    // The flags have to be set before the gate is built, because NewGate opens a condition
    // according to them. The runtime configuration is pending only after a restart.
    m_SplashTimerIsDone = m_Splash.expired();
    m_RuntimeConfigIsDone = !CurrentRuntimeConfig() || state != ALCRS_RESTART_APP;
    m_SessionStartLocationIsDone = SessionStartConfigured(shelf) ? shelf->isLocationReady(kSessionStartLocation) : true;

    if (state == ALCRS_RESTART_APP)
        waitForConfiguration();
    else
        waitSplashIsDone();
    for (const std::shared_ptr<ZOLTAppLifeCycleDelegate>& module : m_Delegates)
        module->onResume(state);
    return state;
}

namespace
{
// A new condition for a gate, already open when its flag is set.
std::shared_ptr<ZoltGateCondition> NewGate(ZoltTaskRunner& runner, bool open)
{
    auto condition = std::make_shared<ZoltGateCondition>(runner);
    if (open)
        condition->Signal();
    return condition;
}
} // namespace

void ZOLTAppLifeCycleMgr::waitForConfiguration()
{
    Gates gates;
    gates.runtimeConfig = CurrentRuntimeConfig();
    gates.shelf = CurrentAppShelf();
    {
        // Flags are read and conditions stored under the lock that signalGate takes. A signal
        // before this block is seen in the flag and one after it finds the new condition, so
        // neither is lost.
        std::lock_guard<std::mutex> lock(m_ConditionsMutex);
        if (gates.runtimeConfig)
            m_RuntimeConfigCondition = NewGate(m_Runner, m_RuntimeConfigIsDone);
        if (!m_Splash.expired())
            m_SplashCondition = NewGate(m_Runner, m_SplashIsDone);
        if (gates.shelf)
            m_SessionStartLocationCondition = NewGate(m_Runner, m_SessionStartLocationIsDone);
        gates.runtimeConfigCondition = m_RuntimeConfigCondition;
        gates.sessionStartCondition = m_SessionStartLocationCondition;
        // A splash that has gone by now is not waited for, even if a condition from an earlier
        // resume is still stored.
        gates.splashCondition = m_Splash.expired() ? nullptr : m_SplashCondition;
    }
    // The strong pointer keeps the manager alive for as long as the thread waits.
    std::shared_ptr<ZOLTAppLifeCycleMgr> self = shared_from_this();
    m_Runner.StartThread([self, gates] {
        // The waits run in a fixed order, and a Wait that returns false ends the task without any
        // further report. A configuration that is already ready skips its wait.
        if (gates.runtimeConfig && !gates.runtimeConfig->isReady() && gates.runtimeConfigCondition &&
            !gates.runtimeConfigCondition->Wait())
            return;
        // Called on the gate thread, before the session-start location and the splash are waited
        // for; only the final ready report goes to the main thread.
        if (self->m_Delegate)
            self->m_Delegate->onConfigurationReady();
        // Asked again here rather than taken from onResume, because the shelf's answer may have
        // changed while the configuration was awaited.
        if (SessionStartConfigured(gates.shelf) && !gates.shelf->isLocationReady(kSessionStartLocation) &&
            gates.sessionStartCondition && !gates.sessionStartCondition->Wait())
            return;
        if (gates.splashCondition && !gates.splashCondition->Wait())
            return;
        self->m_Runner.PostToMain([self] { self->reportReadyOnMain(); });
    });
}

void ZOLTAppLifeCycleMgr::waitSplashIsDone()
{
    // Stays null without a splash; the thread then posts the ready report straight away.
    std::shared_ptr<ZoltGateCondition> splashCondition;
    if (!m_Splash.expired())
    {
        std::lock_guard<std::mutex> lock(m_ConditionsMutex);
        m_SplashCondition = NewGate(m_Runner, m_SplashIsDone);
        splashCondition = m_SplashCondition;
    }
    std::shared_ptr<ZOLTAppLifeCycleMgr> self = shared_from_this();
    m_Runner.StartThread([self, splashCondition] {
        if (splashCondition && !splashCondition->Wait())
            return;
        self->m_Runner.PostToMain([self] { self->reportReadyOnMain(); });
    });
}

void ZOLTAppLifeCycleMgr::reportReadyOnMain()
{
    if (m_Delegate)
        m_Delegate->onZOLTReady();
    sendZOLTReadyAnalytics();
}

void ZOLTAppLifeCycleMgr::onPaused()
{
    m_AppIsReadyAlreadyCalled = false;
    m_ResumeAlreadyCalled = false;
    for (const std::shared_ptr<ZOLTAppLifeCycleDelegate>& module : m_Delegates)
        module->onPaused();
}

// Stores the date that the next onResume subtracts from its own clock reading. Clearing the start
// time keeps background time out of the launch duration.
void ZOLTAppLifeCycleMgr::applicationWillResignActive()
{
    {
        std::lock_guard<std::mutex> lock(m_ConditionsMutex);
        m_StartTime.reset();
    }
    UserDefaults& defaults = UserDefaults::Standard();
    defaults.SetDate(kZoltBackgroundTimeKey, ZoltSecondsOf(ZoltNowMicroseconds()));
    // Written out now because a suspended process can be ended without further notice, and the
    // next start needs the date.
    defaults.Synchronize();
}

// Reports the application's own launch time and tells the splash, once per pause cycle.
void ZOLTAppLifeCycleMgr::appIsReady()
{
    if (m_AppIsReadyAlreadyCalled)
        return;
    m_AppIsReadyAlreadyCalled = true;
    sendLaunchReport(kZoltAppLaunchSentKey, "App returns from BG", "App launch - post first", "App launch - first");
    if (std::shared_ptr<ZOLTSplash> splash = m_Splash.lock())
        splash->appIsReady();
}

// Setting the flag and opening the condition in one locked step pairs with the gate set-up;
// setting the flag outside the lock would let a gate be built closed after its signal had passed.
void ZOLTAppLifeCycleMgr::signalGate(std::atomic<bool>& flag, std::shared_ptr<ZoltGateCondition>& condition)
{
    std::lock_guard<std::mutex> lock(m_ConditionsMutex);
    flag = true;
    if (condition)
        condition->Signal();
}

void ZOLTAppLifeCycleMgr::onRuntimeConfigDone()
{
    signalGate(m_RuntimeConfigIsDone, m_RuntimeConfigCondition);
    sendZOLTReadyAnalytics();
}

void ZOLTAppLifeCycleMgr::onSessionStartLocationDone()
{
    signalGate(m_SessionStartLocationIsDone, m_SessionStartLocationCondition);
    sendZOLTReadyAnalytics();
}

// Opens the gate only. The analytics follow the splash timer instead, whose signal in turn opens
// no gate.
void ZOLTAppLifeCycleMgr::onSplashScreenDone() { signalGate(m_SplashIsDone, m_SplashCondition); }

void ZOLTAppLifeCycleMgr::onSplashScreenTimerDone()
{
    m_SplashTimerIsDone = true;
    sendZOLTReadyAnalytics();
}

// One ready module is enough; with none registered the answer is false.
bool ZOLTAppLifeCycleMgr::isReady()
{
    for (const std::shared_ptr<ZOLTAppLifeCycleDelegate>& module : m_Delegates)
        if (module->isReady())
            return true;
    return false;
}

// Gives the first non-zero percentage in registration order, not a sum or an average.
int ZOLTAppLifeCycleMgr::getDownloadPercentage()
{
    for (const std::shared_ptr<ZOLTAppLifeCycleDelegate>& module : m_Delegates)
        if (int percentage = module->getPrecentage())
            return percentage;
    return 0;
}

std::string ZOLTAppLifeCycleMgr::timeToReport()
{
    std::lock_guard<std::mutex> lock(m_ConditionsMutex);
    // With no start time, as after resigning active, counting starts at this call and the result
    // is "1-5".
    if (!m_StartTime)
        m_StartTime = ZoltNow();
    return ZoltDurationBucket(ZoltNow() - *m_StartTime);
}

void ZOLTAppLifeCycleMgr::sendZOLTReadyAnalytics()
{
    // Called after every signal that could be the last one missing, so the order in which the
    // services finish does not matter.
    if (!m_SplashTimerIsDone || !m_RuntimeConfigIsDone || !m_SessionStartLocationIsDone)
        return;
    sendLaunchReport(kZoltLaunchSentKey, "ZOLT on return from BG", "ZOLT launch - post first", "ZOLT launch - first");
    // Clearing the flags keeps later signals from sending the report again before the next
    // onResume presets them.
    m_SplashTimerIsDone = false;
    m_RuntimeConfigIsDone = false;
    m_SessionStartLocationIsDone = false;
}

// Picks the parameter name from the stored mark and the resume count. With no mark it is firstKey;
// with one, the first resume of a process gives postFirstKey and later ones returnKey. The two
// reports use separate marks, so each has its own first time.
void ZOLTAppLifeCycleMgr::sendLaunchReport(const char* sentKey, const char* returnKey, const char* postFirstKey,
                                           const char* firstKey)
{
    UserDefaults& defaults = UserDefaults::Standard();
    const char* parameter = firstKey;
    if (defaults.GetInteger(sentKey).value_or(0) != 0)
        parameter = m_OnResumeCount > 1 ? returnKey : postFirstKey;
    else
    {
        // The mark is stored before analytics is looked up, so a first launch counts as used even
        // when no service is there to send it.
        defaults.SetBoolean(sentKey, true);
        defaults.Synchronize();
    }
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    if (std::shared_ptr<ZOLTAnalytics> analytics = manager ? manager->analytics() : nullptr)
    {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        params[parameter] = timeToReport();
        analytics->logEvent("Application Launch Time", params, false);
    }
}
