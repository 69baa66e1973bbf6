/*
 * Redirects script logging and console output for as long as an object lives, so a test can
 * compare the messages. Constructing one empties the message list and installs both hooks;
 * destroying it sets them to null. The list is static because the hooks are plain functions with
 * no object, so only one capture may live at a time.
 */
#pragma once
// Collects the messages logged while it lives (tests only).
#include "Runtime/Base/Log.h"

#include <string>
#include <vector>

struct LoggedMessage
{
    std::string text;
    LogType type;
};

class LogCapture
{
public:
    LogCapture()
    {
        Messages().clear();
        SetScriptLogCallback(&Collect, true);
        SetConsoleOutputHook(&Silence);
    }
    ~LogCapture()
    {
        SetScriptLogCallback(nullptr, false);
        SetConsoleOutputHook(nullptr);
    }

    const std::vector<LoggedMessage>& messages() const { return Messages(); }
    std::vector<std::string> errors() const
    {
        std::vector<std::string> result;
        for (const LoggedMessage& message : Messages())
            if (message.type == kLogTypeError)
                result.push_back(message.text);
        return result;
    }

private:
    static std::vector<LoggedMessage>& Messages()
    {
        static std::vector<LoggedMessage> messages;
        return messages;
    }
    static void Collect(const char* message, const char*, LogType type) { Messages().push_back({message, type}); }
    static int Silence(int, const char*, va_list) { return 0; }
};
