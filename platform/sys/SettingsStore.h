#pragma once
// The per-user settings file that stands in for the registry key of the program:
// $XDG_CONFIG_HOME/<company key>/<application name>, sections of "entry=value" lines.
// Every change re-reads the file and replaces it atomically.
#include <map>
#include <optional>
#include <string>

class CSettingsStore {
public:
    explicit CSettingsStore(std::string filePath);

    // The file for a company key and an application name ('/' in the name is escaped).
    static std::string DefaultPath(const std::string& companyKey, const std::string& appName);

    const std::string& FilePath() const { return m_path; }

    std::optional<std::string> Get(const std::string& section, const std::string& entry) const;
    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& fallback = {}) const;
    int GetInt(const std::string& section, const std::string& entry, int fallback) const;

    bool WriteString(const std::string& section, const std::string& entry, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& entry, int value);
    bool DeleteEntry(const std::string& section, const std::string& entry);
    bool DeleteSection(const std::string& section);
    bool HasSection(const std::string& section) const;

private:
    using Sections = std::map<std::string, std::map<std::string, std::string>>;
    Sections Load() const;
    bool Save(const Sections& sections) const;

    std::string m_path;
};
