#include "Runtime/Base/BaseHooks.h"

BaseHooks& GetBaseHooks()
{
    static BaseHooks hooks;
    return hooks;
}
