#pragma once
// The reference-counted base of every framework object. An object is born
// with a count of 1 (the creator owns it); release at 0 destroys it.
// Autoreleased objects are released when the pool drains. Main thread only.
#include <cstdint>
#include <string>

class MTLObject
{
public:
    MTLObject(const MTLObject&) = delete;
    MTLObject& operator=(const MTLObject&) = delete;

    MTLObject* retain();
    void release();
    // Released once when the autorelease pool drains; answers itself.
    MTLObject* autorelease();
    int retainCount() const { return m_RetainCount; }

    // The class name the framework gives this object ("MTLBuffer").
    const char* className() const { return m_ClassName; }
    // Unique for the process; names the object in the call log.
    uint32_t objectID() const { return m_ObjectID; }
    // "MTLBuffer#12".
    std::string Describe() const;

protected:
    explicit MTLObject(const char* className);
    virtual ~MTLObject();

private:
    const char* m_ClassName;
    uint32_t m_ObjectID;
    int m_RetainCount = 1;
};

// Nil-safe forms. Retain answers the object in its own type.
template <class T>
T* MetalRetain(T* object)
{
    if (object)
        object->retain();
    return object;
}
inline void MetalRelease(MTLObject* object)
{
    if (object)
        object->release();
}
template <class T>
T* MetalAutorelease(T* object)
{
    if (object)
        object->autorelease();
    return object;
}
// Replaces a retained reference: retains the new object, releases the old.
template <class T>
void MetalAssign(T*& slot, T* object)
{
    MetalRetain(object);
    MetalRelease(slot);
    slot = object;
}

// Releases every object autoreleased since the last drain.
void DrainMetalAutoreleasePool();
// Framework objects alive now (tests compare before and after).
int GetLiveMetalObjectCount();
