#pragma once
// The SDK logger as the service manager wires it: the first module of the
// life-cycle manager, with a level from 0 to 3. Its queue and upload belong
// to the logger's own module.
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"

class ZOLTLogger : public ZOLTAppLifeCycleDelegate
{
public:
    void onResume(long) override {}
    void onPaused() override {}

    int level() const { return m_Level; }
    void setLevel(int level) { m_Level = level; }

private:
    int m_Level = 0;
};
