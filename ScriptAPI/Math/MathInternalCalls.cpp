#include "ScriptAPI/Math/MathInternalCalls.h"

namespace DivivUvozev
{
std::vector<std::string> CheckMathInternalCalls()
{
    const InternalCallList lists[] = {VectorInternalCalls(), QuaternionInternalCalls(), MatrixInternalCalls(),
                                      BoundsInternalCalls()};
    std::vector<std::string> failures;
    for (InternalCallList list : lists)
        for (const InternalCallSlot* slot : list)
            if (std::string failure = slot->Check(); !failure.empty())
                failures.push_back(std::move(failure));
    return failures;
}
} // namespace DivivUvozev
