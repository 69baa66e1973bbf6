#include "Platform/Metal/MetalObject.h"

#include <cassert>
#include <vector>

namespace
{
uint32_t gNextMetalObjectID = 1;
int gLiveMetalObjects = 0;
std::vector<MTLObject*>& AutoreleasePool()
{
    static std::vector<MTLObject*> pool;
    return pool;
}
} // namespace

MTLObject::MTLObject(const char* className) : m_ClassName(className), m_ObjectID(gNextMetalObjectID++)
{
    ++gLiveMetalObjects;
}

MTLObject::~MTLObject() { --gLiveMetalObjects; }

MTLObject* MTLObject::retain()
{
    ++m_RetainCount;
    return this;
}

void MTLObject::release()
{
    assert(m_RetainCount > 0 && "over-released framework object");
    if (--m_RetainCount == 0)
        delete this;
}

MTLObject* MTLObject::autorelease()
{
    AutoreleasePool().push_back(this);
    return this;
}

std::string MTLObject::Describe() const { return std::string(m_ClassName) + "#" + std::to_string(m_ObjectID); }

void DrainMetalAutoreleasePool()
{
    // Releasing may autorelease more; drain until empty.
    std::vector<MTLObject*> pending;
    while (!AutoreleasePool().empty())
    {
        pending.swap(AutoreleasePool());
        for (MTLObject* object : pending)
            object->release();
        pending.clear();
    }
}

int GetLiveMetalObjectCount() { return gLiveMetalObjects; }
