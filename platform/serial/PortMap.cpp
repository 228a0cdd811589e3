/*
 * Turns a port name into the device path to open; each lookup reads the environment and the store
 * afresh, so a change in either counts from the next call.
 */
#include "platform/serial/PortMap.h"

#include <cctype>
#include <cstdlib>

#include "platform/sys/SettingsStore.h"

namespace {
const CSettingsStore* g_pPortStore = nullptr;
}

void SetPortSettingsStore(const CSettingsStore* store)
{
    g_pPortStore = store;
}

int PortNumberOf(const std::string& portName)
{
    std::string name = portName;
    if (!name.empty() && name.back() == ':')
        name.pop_back();
    if (name.size() != 4 || std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
        std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(name[2])) != 'M' || name[3] < '1' || name[3] > '4')
        return -1;
    return name[3] - '1';
}

std::string CommDevicePath(const std::string& portName)
{
    int port = PortNumberOf(portName);
    if (port < 0)
        return portName;
    // For "com2:" port is 1, so the entry is "COM2" and the last resort is /dev/ttyS1.
    std::string entry = "COM" + std::to_string(port + 1);
    if (const char* env = std::getenv(("PARVITUNE_" + entry).c_str()); env && *env)
        return env;
    if (g_pPortStore) {
        // An empty setting counts as none, like an empty variable.
        if (auto path = g_pPortStore->Get("Ports", entry); path && !path->empty())
            return *path;
    }
    return "/dev/ttyS" + std::to_string(port);
}
