#pragma once
// The game's level data by name: the property-list file of the name,
// language-specific first, from the bundle the runtime configuration
// installed, else from the application bundle. A name or language that
// would leave those folders ("/" or "..") finds nothing. The language and
// the base folder are shared by every instance. Any thread.
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <memory>
#include <optional>
#include <string>

class ZOLTServiceManager;

class ZOLTGameLevelDataImpl : public ZOLTGameLevelData
{
public:
    // The language and the level data's folder inside the application bundle (none: its root).
    void init(const std::optional<std::string>& language, const std::optional<std::string>& baseDir);
    void setLanguage(const std::string& language) override;

    std::optional<std::string> getPath(bool useLanguage, const std::string& dataName) const;
    // The file's text when it reads as a property-list dictionary.
    std::optional<std::string> getData(const std::string& dataName) const;
    // The file's text when it reads as UTF-8.
    std::optional<std::string> getRawData(const std::string& dataName) override;

private:
    template <class Reader>
    std::optional<std::string> read(const std::string& dataName, Reader reader) const;
};

// The service manager's factory of the class.
std::shared_ptr<ZOLTService> MakeGameLevelDataImpl(ZOLTServiceManager& manager);
