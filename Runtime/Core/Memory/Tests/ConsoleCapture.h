#pragma once
// Collects what the log prints while it lives; nothing reaches the terminal.
#include <string>
#include <vector>

class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    std::vector<std::string> Lines() const;
    std::string All() const;
    size_t CountContaining(const std::string& text) const;
};
