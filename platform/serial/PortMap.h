#pragma once
// Where the ports "COM1:" to "COM4:" are: the environment (PARVITUNE_COM1 .. PARVITUNE_COM4)
// first, then the settings store (section "Ports", entries "COM1" .. "COM4"), else /dev/ttyS0
// .. /dev/ttyS3. Any other name is taken as a device path.
#include <string>

class CSettingsStore;

// The store the map reads; null (the default) reads none. The store must outlive its use.
void SetPortSettingsStore(const CSettingsStore* store);

// 0 to 3 for "COM1:" .. "COM4:" (the colon may be left out, case ignored), else -1.
int PortNumberOf(const std::string& portName);
std::string CommDevicePath(const std::string& portName);
