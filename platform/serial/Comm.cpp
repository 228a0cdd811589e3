/*
 * Gives Win32-style serial calls a table of open ports, keyed by small integer handles. CreateFile
 * finds a device, stores its port in the table and returns the key; the other calls look the port
 * up by that key and pass the work on, failing with FALSE when the handle is not there. The table
 * owns the ports, so a port lives until CloseHandle erases it.
 */
#include "platform/serial/Comm.h"

#include <map>
#include <memory>

#include "platform/serial/PortMap.h"
#include "platform/serial/TermiosPort.h"
#include "platform/serial/VirtualSerialDevice.h"

namespace {
struct HandleTable {
    std::map<HANDLE, std::unique_ptr<CSerialPort>> ports;
    // Starts well above the standard streams' numbers so that a handle is never mistaken for one.
    HANDLE next = 0x100;
};

HandleTable& Table()
{
    // Built on the first call, so it exists however early a port is opened.
    static HandleTable table;
    return table;
}

CSerialPort* PortOf(HANDLE handle)
{
    // The pointer is only borrowed: it dangles once CloseHandle has erased the handle.
    auto it = Table().ports.find(handle);
    return it == Table().ports.end() ? nullptr : it->second.get();
}

std::unique_ptr<CSerialPort> OpenDevice(const std::string& name)
{
    // A virtual device wins over a real one, whether registered under the port name or under the
    // path that name maps to.
    if (CVirtualSerialDevice* device = CVirtualSerialDevice::Find(name))
        return device->OpenPort();
    std::string path = CommDevicePath(name);
    if (CVirtualSerialDevice* device = CVirtualSerialDevice::Find(path))
        return device->OpenPort();
    return CTermiosPort::Open(path);
}
}  // namespace

HANDLE CreateFile(const std::string& name, DWORD, DWORD, void*, DWORD, DWORD, HANDLE)
{
    std::unique_ptr<CSerialPort> port = OpenDevice(name);
    if (!port)
        return INVALID_HANDLE_VALUE;
    HandleTable& table = Table();
    // Numbers of ports still open are passed over. The first open gets 0x100; after closing it,
    // the next gets 0x101, so a stale handle does not reach the new port at once.
    while (table.ports.count(table.next) || table.next <= 0)
        table.next = table.next <= 0 ? 0x100 : table.next + 1;
    HANDLE handle = table.next++;
    table.ports[handle] = std::move(port);
    return handle;
}

BOOL CloseHandle(HANDLE handle)
{
    // Erasing destroys the port; a second close of the same handle finds nothing and returns
    // FALSE.
    return Table().ports.erase(handle) ? TRUE : FALSE;
}

BOOL SetupComm(HANDLE handle, DWORD, DWORD)
{
    return PortOf(handle) ? TRUE : FALSE;
}

BOOL PurgeComm(HANDLE handle, DWORD flags)
{
    CSerialPort* port = PortOf(handle);
    return port && port->Purge(flags);
}

BOOL EscapeCommFunction(HANDLE handle, DWORD function)
{
    CSerialPort* port = PortOf(handle);
    return port && port->EscapeFunction(function);
}

BOOL SetCommTimeouts(HANDLE handle, const COMMTIMEOUTS* timeouts)
{
    CSerialPort* port = PortOf(handle);
    return port && timeouts && port->SetTimeouts(*timeouts);
}

BOOL GetCommState(HANDLE handle, DCB* dcb)
{
    CSerialPort* port = PortOf(handle);
    return port && dcb && port->GetState(*dcb);
}

BOOL SetCommState(HANDLE handle, const DCB* dcb)
{
    CSerialPort* port = PortOf(handle);
    return port && dcb && port->SetState(*dcb);
}

BOOL ClearCommError(HANDLE handle, DWORD* errors, COMSTAT* stat)
{
    if (errors)
        *errors = 0;
    CSerialPort* port = PortOf(handle);
    if (!port)
        return FALSE;
    // Filled locally, so stat stays untouched on failure and a null stat still has the port
    // queried.
    COMSTAT queues;
    if (!port->GetQueues(queues))
        return FALSE;
    if (stat)
        *stat = queues;
    return TRUE;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, void*)
{
    if (read)
        *read = 0;
    CSerialPort* port = PortOf(handle);
    // A null buffer is accepted only with a count of 0.
    if (!port || (count && !buffer))
        return FALSE;
    size_t n = 0;
    bool ok = port->Read(buffer, count, n);
    if (read)
        *read = DWORD(n);
    return ok;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written, void*)
{
    if (written)
        *written = 0;
    CSerialPort* port = PortOf(handle);
    if (!port || (count && !buffer))
        return FALSE;
    size_t n = 0;
    bool ok = port->Write(buffer, count, n);
    // Stored even when the write failed, so the caller gets whatever count the port reported.
    if (written)
        *written = DWORD(n);
    return ok;
}
