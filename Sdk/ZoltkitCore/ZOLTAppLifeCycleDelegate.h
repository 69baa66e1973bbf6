#pragma once
// A module the life-cycle manager tells of resumes and pauses, in
// registration order. A module that has no readiness of its own is never
// ready and reports no download percentage.
class ZOLTAppLifeCycleDelegate
{
public:
    virtual ~ZOLTAppLifeCycleDelegate() = default;
    // 1 plain resume, 2 new session, 3 restart.
    virtual void onResume(long state) = 0;
    virtual void onPaused() = 0;
    virtual bool isReady() { return false; }
    virtual int getPrecentage() { return 0; }
};
