#pragma once
// SDK: the analytics service's client, standing in for the vendor's. It
// holds every recorded event in memory, in order, and sends nothing; a
// session is started by the game and ended by StopSDK.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Services/DeltaDNA/EventBuilder.h"

namespace DeltaDNA
{
class SDK
{
public:
    struct RecordedEvent
    {
        std::string name;
        EventBuilder parameters;
    };

    // Made when there is none.
    static SDK& Instance();
    // Null while none has been made.
    static SDK* Existing();
    // Forgets the client and what it held (the game's statics reset).
    static void Destroy();

    bool IsInitialised() const { return m_Started; }
    void StartSDK() { m_Started = true; }
    void StopSDK() { m_Started = false; }

    void RecordEvent(std::string name);
    void RecordEvent(std::string name, const EventBuilder& parameters);
    void RecordEvent(std::string name, const std::map<std::string, std::string>& parameters);
    const std::vector<RecordedEvent>& Recorded() const { return m_Recorded; }

private:
    bool m_Started = false;
    std::vector<RecordedEvent> m_Recorded;
};
} // namespace DeltaDNA
