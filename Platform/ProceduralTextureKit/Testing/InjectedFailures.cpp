/*
 * Steps through the operation values from 0 up to kCount, so they must stay contiguous, then
 * resets the allocation failure separately.
 */
#include "Platform/ProceduralTextureKit/Testing/InjectedFailures.h"

#include "Platform/ProceduralTextureKit/FailureInjection.h"

namespace KitTesting
{
void DisarmInjectedFailures()
{
    namespace ptk = ProceduralTextureKit;
    for (int operation = 0; operation < int(ptk::Operation::kCount); ++operation)
        ptk::FailNthCall(ptk::Operation(operation), 0);
    ptk::FailNthAllocation(0);
}
} // namespace KitTesting
