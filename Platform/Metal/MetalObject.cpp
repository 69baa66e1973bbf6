/*
 * Counts references and destroys an object when the last one goes; the id counter, live count and
 * autorelease pool are shared by all objects through gMetalStandIn.
 */
#include "Platform/Metal/MetalObject.h"

#include "Platform/Metal/MetalStandInProcess.h"

#include <cassert>
#include <vector>

MTLObject::MTLObject(const char* className) : m_ClassName(className), m_ObjectID(gMetalStandIn.nextObjectID++)
{
    ++gMetalStandIn.liveObjects;
}

MTLObject::~MTLObject() { --gMetalStandIn.liveObjects; }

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
    // Takes no reference of its own: an object added twice is released twice.
    gMetalStandIn.autoreleasePool.push_back(this);
    return this;
}

std::string MTLObject::Describe() const { return std::string(m_ClassName) + "#" + std::to_string(m_ObjectID); }

void DrainMetalAutoreleasePool()
{
    // Releasing may autorelease more; drain until empty.
    std::vector<MTLObject*> pending;
    while (!gMetalStandIn.autoreleasePool.empty())
    {
        // Swapping first lets a destructor that autoreleases push into the emptied pool, not into
        // the list being walked.
        pending.swap(gMetalStandIn.autoreleasePool);
        for (MTLObject* object : pending)
            object->release();
        pending.clear();
    }
}

int GetLiveMetalObjectCount() { return gMetalStandIn.liveObjects; }
