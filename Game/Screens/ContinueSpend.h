#pragma once
// The continue buttons' shared steps: the saved excuse balance, one excuse
// spent, saved and reported, and the reports of a continue by video.
#include <cstdint>

namespace ContinueSpend
{
// The seconds a continue adds to the level, as the reports give them.
constexpr int32_t kExtraSeconds = 15;

// The saved user's excuses; 0 before the saved data are loaded.
int32_t Excuses();
// One excuse fewer (never below none), the user saved, the spend reported.
void SpendExcuse();
// The rewarded video's start, reported before it is shown.
void ReportVideoStarted();
// A video watched to its end, reported as the continue it pays for.
void ReportVideoContinue();
// An excuse spent on the continue, which the bonus count-up reports as its origin.
void UseExcuse();
// The rewarded video closed: the music resumes; when it pays, the continue
// is reported with the video as its origin. Whether the level may go on.
bool RewardVideo(bool shouldReward);
// The level goes on after a continue.
void ContinueLevel();
} // namespace ContinueSpend
