/*
 * Answers a request by calling the delegate's downloadFailed before returning; the other arguments
 * are ignored and the delegate must not be null.
 */
#include "Sdk/RuntimeConfig/ZOLTRuntimeConfigServer.h"

void ZOLTRuntimeConfigServer::getLatestBundleLocation(const std::string&, const std::string&, const std::string&,
                                                      const std::shared_ptr<IZOLTConnectorDelegate>& delegate,
                                                      ZOLTConnector&)
{
    delegate->downloadFailed();
}
