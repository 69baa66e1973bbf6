#include "Runtime/Base/Log.h"

#include <cstdio>

int main(int, char**)
{
    LogPrintf("player 0.1\n");
    return 0;
}
