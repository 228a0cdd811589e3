#pragma once
// What the printing tests on the screen share: a folder of their own, the tools of poppler run on a
// PDF, the layer's dialog that is open, and a private CUPS server whose queues write what they get
// to files.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Dialog.h"
#include "tests/support/ChildProcess.h"

// A fresh folder in the test's temporary folder, "" when it cannot be made.
inline std::string MakeTempDir(const char* name)
{
    std::string dir = ::testing::TempDir() + name + "XXXXXX";
    if (!mkdtemp(dir.data()))
        return {};
    return dir;
}

inline void RemoveTree(const std::string& dir)
{
    if (dir.empty())
        return;
    CChildProcess rm;
    if (rm.Start({"/bin/rm", "-rf", "--", dir}))
        rm.Wait();
}

// What a program of poppler's says about a file; "" when it is not installed.
inline std::string RunTool(const std::vector<std::string>& args, const std::vector<std::string>* pEnv = nullptr)
{
    CChildProcess child;
    if (!child.Start(args, true, pEnv))
        return {};
    child.Wait(20000);
    return child.Output();
}

// The dialog of that template the layer has open, if any.
inline CDialog* OpenDialog(UINT nIDTemplate)
{
    for (CWnd* pWnd : GetTopLevelWindows())
        if (auto* pDialog = dynamic_cast<CDialog*>(pWnd); pDialog && pDialog->GetTemplateId() == nIDTemplate)
            return pDialog;
    return nullptr;
}

// Whether a program is on PATH.
inline bool HasTool(const char* name)
{
    return !FindInPath(name).empty();
}

// CUPS's library takes the server (CUPS_SERVER) once for the whole process, at the first question
// Qt's print support asks it: a test that points CUPS_SERVER elsewhere makes it forget the one it
// took, so that the next question reads the variable again. Nothing to forget before Qt has
// loaded the library.
inline void ForgetCupsServer()
{
    void* pLibrary = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!pLibrary)
        return;
    if (auto pfnSetServer = reinterpret_cast<void (*)(const char*)>(dlsym(pLibrary, "cupsSetServer")))
        pfnSetServer(nullptr);
    dlclose(pLibrary);
}

// A private CUPS server: configuration, spool, logs, programs and its socket in the test's folder,
// no TCP, with a queue whose device writes what it gets to a file.
class CPrivateCups {
public:
    static constexpr const char* kCupsExec = "/usr/lib/cups/daemon/cups-exec";

    explicit CPrivateCups(const std::string& dir) : m_dir(dir), m_cupsd(SIGTERM) {}
    ~CPrivateCups() { m_cupsd.End(); }

    std::string Socket() const { return m_dir + "/cups.sock"; }

    // "" when it runs, else why not.
    std::string Start()
    {
        const std::string cupsd = FindInPath("cupsd").empty() ? "/usr/sbin/cupsd" : FindInPath("cupsd");
        if (access(cupsd.c_str(), X_OK) != 0)
            return "cupsd is not installed (scripts/deps.sh installs cups-daemon)";
        if (FindInPath("lpadmin").empty() && access("/usr/sbin/lpadmin", X_OK) != 0)
            return "lpadmin is not installed (cups-client)";
        if (getuid() != 0)
            return "cupsd runs its queues' programs as root only when started by root";
        if (access(kCupsExec, X_OK) != 0)
            return std::string(kCupsExec) + " is missing";
        for (const char* sub : {"/root", "/spool", "/tmp", "/cache", "/state", "/bin", "/bin/daemon", "/bin/backend", "/bin/filter"})
            mkdir((m_dir + sub).c_str(), 0755);
        chmod(m_dir.c_str(), 0755);
        // The queue's device: a backend that writes what it gets to the file its URI names.
        if (symlink(kCupsExec, (m_dir + "/bin/daemon/cups-exec").c_str()) != 0)
            return "no link to cups-exec";
        const std::string backend = m_dir + "/bin/backend/tofile";
        std::ofstream(backend) << "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nout=\"${DEVICE_URI#*:}\"\n"
                               << "if [ -n \"$6\" ]; then cat \"$6\" > \"$out\"; else cat > \"$out\"; fi\n";
        chmod(backend.c_str(), 0700);
        std::ofstream(m_dir + "/cupsd.conf") << "Listen " << Socket() << "\n"
                                             << "LogLevel warn\nBrowsing No\nWebInterface No\n"
                                             << "DefaultAuthType None\n"
                                             << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                             << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                             << "  </Limit>\n</Policy>\n";
        std::ofstream(m_dir + "/cups-files.conf") << "ServerRoot " << m_dir << "/root\n"
                                                  << "RequestRoot " << m_dir << "/spool\n"
                                                  << "TempDir " << m_dir << "/tmp\n"
                                                  << "CacheDir " << m_dir << "/cache\n"
                                                  << "StateDir " << m_dir << "/state\n"
                                                  << "ErrorLog " << m_dir << "/error_log\n"
                                                  << "AccessLog " << m_dir << "/access_log\n"
                                                  << "PageLog " << m_dir << "/page_log\n"
                                                  << "Printcap " << m_dir << "/printcap\n"
                                                  << "ServerBin " << m_dir << "/bin\n";
        if (!m_cupsd.Start({cupsd, "-f", "-c", m_dir + "/cupsd.conf", "-s", m_dir + "/cups-files.conf"}, true))
            return "cupsd does not start";
        if (!m_cupsd.WaitForPath(Socket(), 15000))
            return "cupsd does not come up here: " + m_cupsd.Output() + ReadLog();
        return {};
    }

    std::string Client(const std::string& program, std::vector<std::string> args)
    {
        std::string path = FindInPath(program);
        if (path.empty())
            path = "/usr/sbin/" + program;
        args.insert(args.begin(), {path, "-h", Socket()});
        return RunTool(args);
    }

    std::string ReadLog() const
    {
        std::ifstream in(m_dir + "/error_log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string m_dir;
    CChildProcess m_cupsd;
};
