#pragma once
// The host's stand-in for the Game Center service. There is none here, so
// by default it is unavailable: nothing authenticates and every load fails.
// Tests make it available with a canned player, friends, achievements and
// scores, and read back what was reported and shown. A request's completion
// handler runs as `answerOn` says: before the call returns, on a later turn
// of the frame loop, or on a worker thread at that turn; the
// script bindings turn the answers into script calls and queued results.
// Requests are made on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct GameCenterPlayerRecord
{
    std::string alias;
    std::string playerID;
    bool underage = false;
    std::string photo;  // PNG bytes; empty: the photo request fails
};

struct GameCenterAchievementRecord
{
    std::string identifier;
    double percentCompleted = 0;
    bool completed = false;
    bool hidden = false;
    int64_t lastReportedDate = 0;  // seconds since 1970-01-01 UTC
};

struct GameCenterDescriptionRecord
{
    std::string identifier, title, achievedDescription, unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
    std::string image;  // PNG bytes; empty: the image request fails
};

struct GameCenterScoreRecord
{
    std::string category;
    int64_t value = 0;
    int64_t date = 0;  // seconds since 1970-01-01 UTC
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

struct GameCenterLeaderboardRequest
{
    std::string category;
    int32_t from = 1, count = 10;  // ranks from .. from + count - 1
    int32_t playerScope = 0;       // 0 everyone, 1 friends (and the local player)
    int32_t timeScope = 2;
    std::vector<std::string> playerIDs;  // when not empty, only these players
};

struct GameCenterLeaderboardAnswer
{
    bool ok = false;
    std::vector<GameCenterScoreRecord> scores;
    bool hasLocalPlayerScore = false;
    GameCenterScoreRecord localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};

enum class GameCenterAnswerThread
{
    Caller,     // the handler runs inside the request
    LaterTurn,  // held until the frame loop's next RunPendingAnswers
    // On a thread of its own at the next turn, the main thread waiting for
    // it: a request made while a result is delivered must not wait for a
    // handler that pushes a result.
    Worker,
};

struct GameCenterService
{
    GameCenterAnswerThread answerOn = GameCenterAnswerThread::Caller;

    // Canned state.
    bool available = false;
    bool authenticationSucceeds = true;
    bool loadsFail = false;  // every load and report answers with an error
    GameCenterPlayerRecord localPlayer;
    std::vector<GameCenterPlayerRecord> players;  // everyone the service knows
    std::vector<std::string> friendIDs;
    std::vector<GameCenterDescriptionRecord> descriptions;
    std::vector<GameCenterAchievementRecord> achievements;  // the player's, as stored by the service
    std::vector<GameCenterScoreRecord> scores;              // every category
    std::string leaderboardTitle;
    std::string errorDescription = "The requested operation could not be completed.";  // of every failed request

    // What happened.
    bool authenticated = false;
    int authenticationRequests = 0;
    std::vector<GameCenterAchievementRecord> reportedProgress;
    std::vector<GameCenterScoreRecord> reportedScores;
    std::vector<GameCenterLeaderboardRequest> leaderboardLoads;
    int achievementScreens = 0;
    std::vector<std::pair<std::string, int32_t>> leaderboardScreens;  // category ("" none), time scope
    int resets = 0;
    bool completionBanner = false;  // new achievements show the completion banner

    // What the engine keeps of the local player (its picture, the
    // achievements it last loaded), made by the engine's bindings on first
    // use and gone with the service, so a new service starts without it.
    std::shared_ptr<void> engineLocalPlayer;

    bool Authenticate();  // false when unavailable or refused
    bool LoadFriends(std::vector<GameCenterPlayerRecord>& friends);
    bool LoadPlayers(const std::vector<std::string>& ids, std::vector<GameCenterPlayerRecord>& found);
    bool LoadDescriptions(std::vector<GameCenterDescriptionRecord>& out);
    bool LoadAchievements(std::vector<GameCenterAchievementRecord>& out);
    bool ReportAchievement(const std::string& identifier, double percent);
    bool ReportScore(int64_t value, const std::string& category);
    bool ResetAchievements();
    GameCenterLeaderboardAnswer LoadLeaderboard(const GameCenterLeaderboardRequest& request);
    // Runs a request's completion handler where answerOn says.
    void Answer(std::function<void()> handler);
    // Runs the handlers held for a later turn, oldest first, including any
    // that they add in turn only on the next call. Main thread.
    void RunPendingAnswers();
    std::vector<std::function<void()>> pendingAnswers;

    // Whether requests reach a service at all.
    bool Reachable() const { return available && authenticated && !loadsFail; }
};

// The platform services' one (see PlatformServices.h).
GameCenterService& GetGameCenterService();
