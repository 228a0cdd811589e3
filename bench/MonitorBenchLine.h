#pragma once
// What the monitor benchmarks share: their arguments, a folder of their own for the simulator's
// link and the program's settings, and the line settings the simulator answers to.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "comm/SerialSettings.h"

struct MonitorBenchLine {
    int nSeconds = 20;     // how long each measurement watches
    std::string strDir;    // the benchmark's own folder
    std::string strLink;   // the simulator's link in it, behind "COM1:"

    // Reads "[seconds]" and makes the folder: nothing of the user's settings is read or written.
    // False, with what went wrong on the standard error, when the benchmark cannot run.
    bool Make(int argc, char** argv)
    {
        nSeconds = argc > 1 ? std::atoi(argv[1]) : 20;
        if (nSeconds <= 0) {
            std::fprintf(stderr, "usage: %s [seconds]\n", argv[0]);
            return false;
        }
        char szDir[] = "/tmp/parvitune-bench-XXXXXX";
        if (!mkdtemp(szDir)) {
            std::perror("mkdtemp");
            return false;
        }
        strDir = szDir;
        strLink = strDir + "/com1";
        setenv("XDG_CONFIG_HOME", strDir.c_str(), 1);
        setenv("PARVITUNE_COM1", strLink.c_str(), 1);
        return true;
    }

    // The port settings of Connect that the simulated line is opened with.
    static void UseLineSettings()
    {
        g_nPortIndex = 0;
        g_nBaudIndex = 3;
        g_nDataBitsIndex = 1;
        g_nParityIndex = 2;
        g_nStopBitsIndex = 0;
    }

    // The folder goes with the benchmark.
    ~MonitorBenchLine()
    {
        if (!strDir.empty()) {
            unlink(strLink.c_str());
            rmdir(strDir.c_str());
        }
    }
};
