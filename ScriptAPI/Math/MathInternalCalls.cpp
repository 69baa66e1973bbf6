/*
 * Gathers the slot lists of five groups into one check; a new list must be added to the call below
 * to be tested.
 */
#include "ScriptAPI/Math/MathInternalCalls.h"

namespace DivivUvozev
{
std::vector<std::string> CheckMathInternalCalls()
{
    return CheckInternalCallLists({VectorInternalCalls(), QuaternionInternalCalls(), MatrixInternalCalls(),
                                      BoundsInternalCalls(), RandomInternalCalls()});
}
} // namespace DivivUvozev
