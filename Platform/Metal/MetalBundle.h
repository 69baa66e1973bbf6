#pragma once
// The framework bundle and its classes by name. Only the descriptor classes
// are looked up this way; every other object comes from the device.
#include "Platform/Metal/MetalDescriptors.h"

#include <string>

class MetalClass
{
public:
    const char* name() const { return m_Name; }
    // alloc + init: a new instance with a count of 1.
    MTLDescriptor* alloc() const;
    // An autoreleased new instance, as the classes' convenience methods
    // ("vertexDescriptor", "renderPassDescriptor") answer.
    MTLDescriptor* newAutoreleased(const char* selector) const;

    using Factory = MTLDescriptor* (*)();
    constexpr MetalClass(const char* name, Factory factory) : m_Name(name), m_Factory(factory) {}

private:
    const char* m_Name;
    Factory m_Factory;
};

// The instance as T, or null when the class makes something else.
template <class T>
T* MetalNew(const MetalClass* metalClass)
{
    if (!metalClass)
        return nullptr;
    MTLDescriptor* object = metalClass->alloc();
    if (T* typed = dynamic_cast<T*>(object))
        return typed;
    object->release();
    return nullptr;
}

class NSBundle
{
public:
    // The Metal framework's path; nil for any other path or while the
    // stand-in is off. The bundle lives for the process.
    static NSBundle* bundleWithPath(const std::string& path);
    bool load();
    void unload();
    bool isLoaded() const { return m_Loaded; }
    // Nil for names the framework does not have or before load.
    const MetalClass* classNamed(const std::string& name) const;

private:
    bool m_Loaded = false;
};

constexpr const char* kMetalFrameworkPath = "/System/Library/Frameworks/Metal.framework";
