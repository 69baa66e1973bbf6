#pragma once
// What every SDK service is: an object the service manager creates by class
// name and holds. The protocols of the services live beside their Parts'
// modules; this base only lets the class registry hand any of them over.
class ZOLTService
{
public:
    virtual ~ZOLTService() = default;
};
