#include "Classes/PlayerMain.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"

int main(int argc, char** argv)
{
    InstallZoltSdk();
    const int status = RunPlayer(argc, argv, {}, MakeRealAppShellPlayerFunctions());
    StopZoltSdk();
    return status;
}
