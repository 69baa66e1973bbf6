// bundle_builder CONTENT_FOLDER BUNDLE_FOLDER [--require LIST] [--game-sources DIR]
//                [--no-draw-checks]:
// builds the application bundle; exit 1 with the fault on standard error
// when the content is wrong. Every renderer must be able to draw (unless
// --no-draw-checks: test fixtures that are never looked at); LIST names
// resources the game makes by path at run time, which must be there; the
// literal resource paths of the game code in DIR that the bundle lacks are
// warned about.
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Runtime/Base/Log.h"

#include <exception>
#include <string>

namespace
{
bool ReadOptions(int argc, char** argv, BundleChecks& checks)
{
    for (int i = 3; i < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--no-draw-checks")
        {
            checks.drawableRenderers = false;
            --i;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        if (option == "--require")
            checks.requiredResources = argv[i + 1];
        else if (option == "--game-sources")
            checks.gameSources = argv[i + 1];
        else
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    BundleChecks checks;
    checks.drawableRenderers = true;
    if (argc < 3 || !ReadOptions(argc, argv, checks))
    {
        LogErrorPrintf("usage: %s CONTENT_FOLDER BUNDLE_FOLDER [--require LIST] [--game-sources DIR] "
                       "[--no-draw-checks]\n",
                       argv[0]);
        return 2;
    }
    StartBundleBuilderEngine();
    int status = 0;
    try
    {
        for (const std::string& warning : BuildBundle(argv[1], argv[2], checks))
            LogErrorPrintf("bundle_builder: warning: %s\n", warning.c_str());
    }
    catch (const std::exception& error)
    {
        LogErrorPrintf("bundle_builder: %s\n", error.what());
        status = 1;
    }
    StopBundleBuilderEngine();
    return status;
}
