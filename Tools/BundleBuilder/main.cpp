// bundle_builder CONTENT_FOLDER BUNDLE_FOLDER: builds the application bundle;
// exit 1 with the fault on standard error when the content is wrong.
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Runtime/Base/Log.h"

#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        LogErrorPrintf("usage: %s CONTENT_FOLDER BUNDLE_FOLDER\n", argv[0]);
        return 2;
    }
    StartBundleBuilderEngine();
    int status = 0;
    try
    {
        BuildBundle(argv[1], argv[2]);
    }
    catch (const std::exception& error)
    {
        LogErrorPrintf("bundle_builder: %s\n", error.what());
        status = 1;
    }
    StopBundleBuilderEngine();
    return status;
}
