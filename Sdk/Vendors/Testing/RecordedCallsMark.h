#pragma once
// Test support: a vendor stand-in's record read from a mark on. The record is
// the stand-in's own and stays whole while the stand-in lives (the SDK's start
// makes the stand-ins, its stop destroys them); a test that checks one step
// marks the record before the step and reads what the step added.
#include <algorithm>
#include <cstddef>

template <class Client>
class RecordedCallsMark
{
public:
    // The stand-in through its accessor, so the mark follows the running one.
    explicit RecordedCallsMark(Client& (*client)()) : m_Client(client) {}

    // What is recorded so far is behind the mark.
    void Mark() { m_Seen = m_Client().Calls().size(); }

    // The calls recorded after the mark (all of them before the first mark).
    auto Calls() const
    {
        auto calls = m_Client().Calls();
        calls.erase(calls.begin(), calls.begin() + std::min(m_Seen, calls.size()));
        return calls;
    }

private:
    Client& (*m_Client)();
    std::size_t m_Seen = 0;
};
