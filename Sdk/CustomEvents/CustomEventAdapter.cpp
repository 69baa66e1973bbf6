/*
 * Finds an adapter's client by its network name and starts its log lines with its class name.
 */
#include "Sdk/CustomEvents/CustomEventAdapter.h"

#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

AdNetworkClient& CustomEventAdapter::client() const { return GetZoltAdNetworkClient(m_Network); }

void CustomEventAdapter::logReport(const std::string& report) const { ZoltLogf("%s %s", m_ClassName, report.c_str()); }
