#pragma once
// Test support: a built bundle's data folder read through the persistent
// manager while the reader lives. Leaving forgets the managers loaded from
// the folder and closes the persistent manager.
#include <string>
#include <vector>

class Object;

class BundleDataReader
{
public:
    explicit BundleDataReader(const std::string& dataFolder);
    ~BundleDataReader();
    BundleDataReader(const BundleDataReader&) = delete;
    BundleDataReader& operator=(const BundleDataReader&) = delete;

    // Every object of one file of the folder ("mainData", "level0", ...) in
    // file order; empty when there is no such file.
    static std::vector<Object*> LoadFile(const std::string& path);
};
