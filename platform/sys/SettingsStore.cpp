/*
 * Keeps settings in a text file of [section] headers and key=value lines. Nothing is cached: a
 * getter loads the whole file anew, and a change loads it, edits the map and writes everything
 * back, so what another process saved shows at the next call. Escape and Unescape keep a name or
 * value on one line. Save renames a finished temporary file over the old one, so a reader finds
 * either the old contents or the new.
 */
#include "platform/sys/SettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string Escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        // Without the doubling, C:\new would read back with a line feed in place of its \n.
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            // Any other character after a backslash stands for itself, which also turns a doubled
            // backslash back into one.
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool MakeDirs(const std::string& dir)
{
    // For "/a/b" this makes "/a", then "/a/b"; starting at 1 skips the root. A folder already
    // there is no error.
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos == dir.size() || dir[pos] == '/') {
            std::string part = dir.substr(0, pos);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}
}  // namespace

CSettingsStore::CSettingsStore(std::string filePath) : m_path(std::move(filePath)) {}

std::string CSettingsStore::DefaultPath(const std::string& companyKey, const std::string& appName)
{
    std::string base;
    // A relative XDG_CONFIG_HOME is passed over, as the file would then move with the current
    // folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = "/tmp";
    std::string name;
    // The name must stay one path component. Escaping '%' as well keeps names apart: "a/b" gives
    // "a%2Fb", while "a%2Fb" gives "a%252Fb".
    for (char c : appName) {
        if (c == '/') name += "%2F";
        else if (c == '%') name += "%25";
        else name += c;
    }
    return base + "/" + companyKey + "/" + name;
}

CSettingsStore::Sections CSettingsStore::Load() const
{
    Sections sections;
    // A missing file gives no sections, so getters use their fallback and the first write creates
    // it.
    std::ifstream in(m_path, std::ios::binary);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = Unescape(line.substr(1, line.size() - 2));
            // Enters the section even if no entry follows, so that HasSection finds it and Save
            // keeps it.
            sections[current];
            continue;
        }
        // The first '=' splits the line, so a value may hold more of them. A line without one is
        // skipped, and is gone after the next Save.
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        sections[current][Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
    }
    return sections;
}

bool CSettingsStore::Save(const Sections& sections) const
{
    size_t slash = m_path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(m_path.substr(0, slash)))
        return false;
    std::ostringstream out;
    for (const auto& [name, entries] : sections) {
        out << '[' << Escape(name) << "]\n";
        for (const auto& [key, value] : entries) {
            std::string k = Escape(key);
            // '=' ends the key when read back.
            for (char& c : k)
                if (c == '=') c = '_';
            out << k << '=' << Escape(value) << '\n';
        }
    }
    // Lies beside the target because rename cannot cross file systems; the process id keeps two
    // processes off the same temporary file.
    std::string tmp = m_path + ".tmp." + std::to_string(getpid());
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << out.str();
        // Flushed before the test, so that a full disk shows up here and not after the rename.
        file.flush();
        if (!file) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), m_path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> CSettingsStore::Get(const std::string& section, const std::string& entry) const
{
    Sections sections = Load();
    auto s = sections.find(section);
    if (s == sections.end())
        return std::nullopt;
    auto e = s->second.find(entry);
    if (e == s->second.end())
        return std::nullopt;
    return e->second;
}

std::string CSettingsStore::GetString(const std::string& section, const std::string& entry,
                                      const std::string& fallback) const
{
    return Get(section, entry).value_or(fallback);
}

int CSettingsStore::GetInt(const std::string& section, const std::string& entry, int fallback) const
{
    auto v = Get(section, entry);
    // strtol would pass an empty value off as a valid 0.
    if (!v || v->empty())
        return fallback;
    char* end = nullptr;
    long n = std::strtol(v->c_str(), &end, 10);
    // The number must reach to the end of the value: "12x" gives the fallback.
    return (end && *end == '\0') ? int(n) : fallback;
}

bool CSettingsStore::WriteString(const std::string& section, const std::string& entry, const std::string& value)
{
    Sections sections = Load();
    sections[section][entry] = value;
    return Save(sections);
}

bool CSettingsStore::WriteInt(const std::string& section, const std::string& entry, int value)
{
    return WriteString(section, entry, std::to_string(value));
}

bool CSettingsStore::DeleteEntry(const std::string& section, const std::string& entry)
{
    Sections sections = Load();
    auto s = sections.find(section);
    // An entry that is not there counts as deleted, and the file is not rewritten. Deleting a
    // section's last entry leaves the empty section behind.
    if (s == sections.end() || s->second.erase(entry) == 0)
        return true;
    return Save(sections);
}

bool CSettingsStore::DeleteSection(const std::string& section)
{
    Sections sections = Load();
    if (sections.erase(section) == 0)
        return true;
    return Save(sections);
}

bool CSettingsStore::HasSection(const std::string& section) const
{
    Sections sections = Load();
    return sections.count(section) != 0;
}
