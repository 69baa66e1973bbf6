/*
 * Answers requests from the canned lists and records what the caller reported. Every request but
 * Authenticate needs Reachable, so a successful Authenticate must come first. The loads empty the
 * caller's list before that check, so a failed load leaves no old records in it. Results come back
 * directly; the completion handler travels separately through Answer, which runs it at once or
 * parks it for RunPendingAnswers.
 */
#include "Platform/Application/GameCenterService.h"

#include <algorithm>
#include <thread>

void GameCenterService::Answer(std::function<void()> handler)
{
    switch (answerOn)
    {
    case GameCenterAnswerThread::Caller:
        handler();
        break;
    case GameCenterAnswerThread::LaterTurn:
        pendingAnswers.push_back(std::move(handler));
        break;
    // The join makes the turn wait for each worker, so handlers still finish one at a time and in
    // order.
    case GameCenterAnswerThread::Worker:
        // Run from the turn, where the main thread holds no lock a handler needs.
        pendingAnswers.push_back([handler = std::move(handler)] { std::thread(handler).join(); });
        break;
    }
}

void GameCenterService::RunPendingAnswers()
{
    std::vector<std::function<void()>> due;
    // Handlers may call Answer, which appends to pendingAnswers; swapping first keeps that from
    // reallocating the vector being walked.
    due.swap(pendingAnswers);
    for (std::function<void()>& handler : due)
        handler();
}


bool GameCenterService::Authenticate()
{
    if (!available)
        return false;
    ++authenticationRequests;
    // A refused attempt also ends an earlier successful sign-in.
    authenticated = authenticationSucceeds;
    return authenticated;
}

bool GameCenterService::LoadPlayers(const std::vector<std::string>& ids, std::vector<GameCenterPlayerRecord>& found)
{
    found.clear();
    if (!Reachable())
        return false;
    // Results follow the order of ids. An unknown id is skipped and a repeated one is found again,
    // so the two lists can differ in length.
    for (const std::string& id : ids)
        for (const GameCenterPlayerRecord& player : players)
            if (player.playerID == id)
                found.push_back(player);
    return true;
}

bool GameCenterService::LoadFriends(std::vector<GameCenterPlayerRecord>& friends)
{
    return LoadPlayers(friendIDs, friends);
}

bool GameCenterService::LoadDescriptions(std::vector<GameCenterDescriptionRecord>& out)
{
    out.clear();
    if (!Reachable())
        return false;
    out = descriptions;
    return true;
}

bool GameCenterService::LoadAchievements(std::vector<GameCenterAchievementRecord>& out)
{
    out.clear();
    if (!Reachable())
        return false;
    out = achievements;
    return true;
}

bool GameCenterService::ReportAchievement(const std::string& identifier, double percent)
{
    if (!Reachable())
        return false;
    GameCenterAchievementRecord sent{identifier, percent, percent >= 100.0, false, 0};
    reportedProgress.push_back(sent);
    // reportedProgress keeps every report, while the stored achievement keeps the latest: 100 and
    // then 40 leaves it at 40 and not completed.
    auto stored = std::find_if(achievements.begin(), achievements.end(),
                               [&](const GameCenterAchievementRecord& a) { return a.identifier == identifier; });
    if (stored == achievements.end())
        achievements.push_back(sent);
    else
    {
        stored->percentCompleted = percent;
        stored->completed = percent >= 100.0;
    }
    return true;
}

bool GameCenterService::ReportScore(int64_t value, const std::string& category)
{
    if (!Reachable())
        return false;
    // The score is only recorded as reported. It does not join scores, so LoadLeaderboard will not
    // return it.
    reportedScores.push_back({category, value, 0, std::to_string(value), localPlayer.playerID, 0});
    return true;
}

bool GameCenterService::ResetAchievements()
{
    if (!Reachable())
        return false;
    ++resets;
    achievements.clear();
    return true;
}

GameCenterLeaderboardAnswer GameCenterService::LoadLeaderboard(const GameCenterLeaderboardRequest& request)
{
    // Recorded before the check, so failed loads are listed too.
    leaderboardLoads.push_back(request);
    GameCenterLeaderboardAnswer answer;
    if (!Reachable())
        return answer;
    answer.ok = true;
    answer.title = leaderboardTitle;
    auto isFriend = [&](const std::string& id) {
        return id == localPlayer.playerID || std::find(friendIDs.begin(), friendIDs.end(), id) != friendIDs.end();
    };
    auto wanted = [&](const std::string& id) {
        return std::find(request.playerIDs.begin(), request.playerIDs.end(), id) != request.playerIDs.end();
    };
    std::vector<GameCenterScoreRecord> board;
    for (const GameCenterScoreRecord& score : scores)
        if (score.category == request.category && (request.playerScope != 1 || isFriend(score.playerID)) &&
            (request.playerIDs.empty() || wanted(score.playerID)))
            board.push_back(score);
    std::sort(board.begin(), board.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
    // The size of the whole filtered board, not of the requested range.
    answer.maxRange = static_cast<uint32_t>(board.size());
    // Ranks count within the filtered board, as a friends-only board ranks friends.
    const int64_t last = int64_t{request.from} + request.count - 1;
    for (size_t i = 0; i < board.size(); ++i)
    {
        GameCenterScoreRecord score = board[i];
        score.rank = static_cast<int32_t>(i + 1);
        // Stored ranks 2, 5 and 9 become 1, 2 and 3; from 2 with count 2 then returns the last
        // two. The sum for last is 64-bit, so a large count cannot overflow it.
        if (score.rank >= request.from && score.rank <= last)
            answer.scores.push_back(score);
        // Checked outside the range test, so the local player's score is returned even when its
        // rank was not asked for.
        if (score.playerID == localPlayer.playerID)
        {
            answer.hasLocalPlayerScore = true;
            answer.localPlayerScore = score;
        }
    }
    return answer;
}
