#pragma once
// A process-wide pool of script lists of one element type, handed out empty
// and cleared when given back. Callers take a list, fill it from a query and
// release it within the same call, so steady frames allocate no lists.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/UIBase/ObjectPool.h"

namespace DivivUvozev::UI
{
template <class T>
class ListPool
{
public:
    using List = System::Collections::Generic::List<T>;

    static Ref<List> Get() { return Pool().Get(); }
    static void Release(Ref<List> toRelease) { Pool().Release(std::move(toRelease)); }
    // A fresh pool: for a static reset, when no list is handed out.
    static void ResetStatics() { Pool() = ObjectPool<List>(nullptr, &Clear); }

private:
    static void Clear(List& list) { list.Clear(); }
    static ObjectPool<List>& Pool()
    {
        static auto* const pool = new ObjectPool<List>(nullptr, &Clear);
        return *pool;
    }
};
} // namespace DivivUvozev::UI
