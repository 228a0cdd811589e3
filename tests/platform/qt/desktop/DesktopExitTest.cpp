// Ending the program while its work runs. The program itself, built as the tests are (with the
// sanitizers), runs as a child on the test's desktop with the drive simulator program on a
// pseudo-terminal behind "COM1:"; a user starts the work through the menus and dialogs, then
// presses Alt+F4 on the main window (or takes 退出 from the menu). The program ends with status 0
// and no sanitizer report, and the line is free for the next program at once; or, while a station
// is connected, it stays and says "请先断开所有变频器连接！", and ends so once the line is given up.
// While a modal window (a dialog, a monitor, the preview) runs, Alt+F4 is that window's: it closes
// it, and the main window's own Alt+F4 follows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "platform/core/Dialog.h"
#include "platform/core/DialogTemplate.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DriveSimProcess.h"

namespace {
// How long the program may take to show a window or end a job on a loaded machine.
constexpr int kSlowMs = 30000;
const std::string kMainTitle = "^KR/VT/DN/HL Parvitune Ver:1.01$";
// A message box of the program carries its name.
const std::string kBoxTitle = "^KR/VT/DN/HL Parvitune$";

class DesktopExitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!g_strNoDesktop.empty())
            GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
        if (FindInPath("xdotool").empty())
            GTEST_SKIP() << "xdotool is not installed (scripts/deps.sh installs it)";
        RegisterProgramResources();
        m_dir = ::testing::TempDir() + "parvitune_exitXXXXXX";
        ASSERT_NE(mkdtemp(m_dir.data()), nullptr);
        for (const char* sub : {"/home", "/config", "/runtime"})
            std::filesystem::create_directories(m_dir + sub);
        std::filesystem::permissions(m_dir + "/runtime", std::filesystem::perms::owner_all);
        // Three 4600KR drives of one model (a document read from one goes to all without a word),
        // station 1 running, the monitor's start condition (Cn-27) met.
        ASSERT_TRUE(m_sim.Launch({"--station", "1-3:4600KR:QXWKLPZC0050YR", "--reg", "1:Cn-27=0000", "--reg",
                                  "2:Cn-27=0000", "--reg", "3:Cn-27=0000", "--run", "1:30"}));
        const std::string program = ProgramDir() + "/parvitune";
        ASSERT_EQ(access(program.c_str(), X_OK), 0) << "not found: " << program;
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string e = *p;
            const std::string name = e.substr(0, e.find('='));
            if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR" && name != "QT_QPA_PLATFORM" &&
                name.rfind("PARVITUNE_", 0) != 0)
                env.push_back(e);
        }
        env.insert(env.end(), {"HOME=" + m_dir + "/home", "XDG_CONFIG_HOME=" + m_dir + "/config",
                               "XDG_RUNTIME_DIR=" + m_dir + "/runtime", "QT_QPA_PLATFORM=xcb",
                               "PARVITUNE_COM1=" + m_sim.Link(), "PARVITUNE_PRINT_FILE=" + m_dir + "/list.pdf"});
        ASSERT_TRUE(m_program.Start({program}, true, &env));
        ASSERT_TRUE(WaitWindow(kMainTitle)) << m_program.Output();
    }
    void TearDown() override
    {
        m_program.End();
        m_sim.End();
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }

    // ---- The desktop, through xdotool

    // Runs xdotool with args; its output in *pOut.
    bool Tool(const std::vector<std::string>& args, std::string* pOut = nullptr, int timeoutMs = 10000)
    {
        CChildProcess tool;
        std::vector<std::string> all = {FindInPath("xdotool")};
        all.insert(all.end(), args.begin(), args.end());
        // A window that goes while xdotool looks at it makes it complain: that is its output.
        if (!tool.Start(all, true))
            return false;
        const int status = tool.Wait(timeoutMs);
        if (pOut)
            *pOut = tool.Output();
        return status == 0;
    }
    // The program's shown windows whose title matches the regular expression.
    std::vector<std::string> Windows(const std::string& title)
    {
        std::string out;
        if (m_program.Pid() <= 0 ||
            !Tool({"search", "--all", "--onlyvisible", "--pid", std::to_string(m_program.Pid()), "--name", title}, &out))
            return {};
        std::vector<std::string> ids;
        size_t start = 0;
        while (start < out.size()) {
            const size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                ids.push_back(line);
            start = end == std::string::npos ? out.size() : end + 1;
        }
        return ids;
    }
    // Waits until a window of the title shows (its id in *pId), at most kSlowMs.
    bool WaitWindow(const std::string& title, std::string* pId = nullptr)
    {
        bool bShown = false;
        LookUntil([&] {
            const std::vector<std::string> ids = Windows(title);
            bShown = !ids.empty();
            if (bShown && pId)
                *pId = ids.front();
            return bShown || HasEnded();
        });
        return bShown;
    }
    // The program has ended (it is not reaped here: Wait does that).
    bool HasEnded()
    {
        if (m_program.Pid() <= 0)
            return true;
        std::string stat;
        FILE* f = std::fopen(("/proc/" + std::to_string(m_program.Pid()) + "/stat").c_str(), "r");
        if (!f)
            return true;
        char buffer[256] = {};
        const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
        std::fclose(f);
        stat.assign(buffer, n);
        const size_t close = stat.rfind(')');
        return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
    }
    bool WaitNoWindow(const std::string& title)
    {
        return LookUntil([&] { return Windows(title).empty(); });
    }
    // Looks at the screen until seen says so, at most kSlowMs.
    static bool LookUntil(const std::function<bool()>& seen)
    {
        const long long deadline = MonotonicMs() + kSlowMs;
        while (MonotonicMs() < deadline) {
            if (seen())
                return true;
            const timespec pause{0, 20 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        return false;
    }
    // Keys to the window of the title, made active first as a user's click would.
    bool KeysTo(const std::string& title, const std::vector<std::string>& keys)
    {
        std::string id;
        if (!WaitWindow(title, &id) || !Tool({"windowactivate", "--sync", id}))
            return false;
        std::vector<std::string> args = {"key", "--delay", "100"};
        args.insert(args.end(), keys.begin(), keys.end());
        return Tool(args);
    }
    // A click in the middle of a control of the dialog template, in the window of the title.
    bool ClickControl(const std::string& title, UINT nTemplate, UINT nControl)
    {
        const DialogTemplate* t = FindDialogTemplate(nTemplate);
        std::string id;
        if (!t || !WaitWindow(title, &id))
            return false;
        const CSize base = GetDialogBaseUnits(t->fontName ? t->fontName : "", t->fontSize);
        for (const DialogControl& c : t->controls) {
            if (c.id != nControl)
                continue;
            const int x = (2 * c.x + c.cx) * base.cx / 8, y = (2 * c.y + c.cy) * base.cy / 16;
            return Tool({"mousemove", "--window", id, std::to_string(x), std::to_string(y), "click", "1"});
        }
        return false;
    }

    // ---- What a user does

    // The program's box that shows answered with Enter; it is gone (another may follow).
    bool AnswerBox()
    {
        std::string id;
        return WaitWindow(kBoxTitle, &id) && Tool({"windowactivate", "--sync", id}) && Tool({"key", "Return"}) &&
               WaitGone(id);
    }

    // The connect dialog, then with more stations typed in front of the station 1 it offers (the
    // caret comes to the start of the list), or every station chosen, its 连接.
    void Connect(bool bAll, const std::string& strMore = "")
    {
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+o", "l"}));
        ASSERT_TRUE(WaitWindow("^连接$"));
        if (bAll) {
            ASSERT_TRUE(ClickControl("^连接$", IDD_CONNECT, IDC_ALL_STATIONS));
        } else if (!strMore.empty()) {
            // Typed after the station the box shows.
            ASSERT_TRUE(ClickControl("^连接$", IDD_CONNECT, IDC_STATION_LIST));
            ASSERT_TRUE(Tool({"key", "End"}));
            ASSERT_TRUE(Tool({"type", strMore}));
        }
        ASSERT_TRUE(ClickControl("^连接$", IDD_CONNECT, IDOK));
    }
    // Connected to station 1: its box "连接成功！" answered.
    void ConnectStation1()
    {
        Connect(false);
        ASSERT_TRUE(AnswerBox());
    }
    // The line given up: the connect dialog's 断开.
    void Disconnect()
    {
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+o", "l"}));
        ASSERT_TRUE(ClickControl("^连接$", IDD_CONNECT, IDC_DISCONNECT));
        ASSERT_TRUE(WaitNoWindow("^连接$"));
    }
    // A document of station 1's Sn parameters, read by the read command with Cn, An and Bn off.
    void ReadSnOfStation1()
    {
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+o", "r"}));
        for (UINT id : {IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN})
            ASSERT_TRUE(ClickControl("^读参数$", IDD_READ_PARAMS, id));
        ASSERT_TRUE(ClickControl("^读参数$", IDD_READ_PARAMS, IDOK));
        ASSERT_TRUE(WaitWindow("^读取Sn参数从站别"));
        ASSERT_TRUE(WaitNoWindow("^读取Sn参数从站别"));
    }
    // The write dialog with Sn alone, to station 1 (as it offers) or to every station.
    void WriteSn(bool bAll)
    {
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+o", "w"}));
        ASSERT_TRUE(WaitWindow("^写入$"));
        // The list the dialog offers is station 1.
        if (bAll) {
            ASSERT_TRUE(ClickControl("^写入$", IDD_WRITE_PARAMS, IDC_WRITE_ALL));
        }
        for (UINT id : {IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN})
            ASSERT_TRUE(ClickControl("^写入$", IDD_WRITE_PARAMS, id));
        ASSERT_TRUE(ClickControl("^写入$", IDD_WRITE_PARAMS, IDOK));
    }
    // A new document of the model the model choice offers first.
    void NewDocument()
    {
        ASSERT_TRUE(KeysTo(kMainTitle, {"ctrl+n"}));
        ASSERT_TRUE(KeysTo("^机种选择$", {"Return"}));
        ASSERT_TRUE(WaitNoWindow("^机种选择$"));
    }

    // Alt+F4 on the main window, or 退出 from its menu.
    void EndProgram(bool bMenu)
    {
        ASSERT_TRUE(KeysTo(kMainTitle, bMenu ? std::vector<std::string>{"alt+f", "x"} : std::vector<std::string>{"alt+F4"}));
    }
    // The program ended by itself: status 0, no sanitizer report, and the line free for the next
    // program at once.
    void ExpectEnded()
    {
        const int status = m_program.Wait(kSlowMs);
        EXPECT_EQ(status, 0) << m_program.Output();
        for (const char* report : {"Sanitizer", "runtime error"})
            EXPECT_EQ(m_program.Output().find(report), std::string::npos) << m_program.Output();
        const int fd = open(m_sim.Link().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0) << m_sim.Link();
        if (fd >= 0) {
            EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the line is still locked";
            close(fd);
        }
    }
    // Connected, the program refuses to end with its box; once the box is answered and the line
    // given up, it ends.
    void ExpectRefusedWhileConnected(bool bMenu)
    {
        ASSERT_TRUE(WaitWindow(kBoxTitle)) << "no refusal";
        EXPECT_TRUE(!Windows(kMainTitle).empty());
        ASSERT_TRUE(AnswerBox());
        Disconnect();
        EndProgram(bMenu);
        ExpectEnded();
    }

    std::string m_dir;
    CDriveSimProcess m_sim;
    CChildProcess m_program{SIGKILL};

public:
    // ---- The cases: the work running, then the end of the program

    // Nothing is connected while the connect-all scan runs: the program ends at once, the scan
    // window with it.
    void DuringTheScan(bool bMenu)
    {
        Connect(true);
        ASSERT_TRUE(WaitWindow("^连接所有变频器$"));
        ASSERT_TRUE(m_sim.WaitFor(" 02 08 00 00", kSlowMs)) << "the scan did not probe";
        EndProgram(bMenu);
        ExpectEnded();
    }
    // Alt+F4 while the connect dialog probes its stations is the dialog's, which a box that comes
    // meanwhile keeps from input: the stations connect, and the program then refuses to end.
    void DuringTheProbe(bool bMenu)
    {
        Connect(false, ",5-12");
        ASSERT_TRUE(m_sim.WaitFor(" 05 08 00 00", kSlowMs)) << "the probe did not start";
        ASSERT_TRUE(Tool({"key", "alt+F4"}));
        // The silent stations, then the success.
        for (int nBox = 0; nBox < 2; ++nBox)
            ASSERT_TRUE(AnswerBox()) << "box " << nBox;
        ASSERT_TRUE(WaitNoWindow("^连接$"));
        EndProgram(bMenu);
        ExpectRefusedWhileConnected(bMenu);
    }
    // A job runs inside one message: the end asked for meanwhile comes after it, refused while
    // connected.
    void DuringARead(bool bMenu)
    {
        ConnectStation1();
        // Sn and Cn: seconds of waits on the line.
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+o", "r"}));
        for (UINT id : {IDC_GROUP_AN, IDC_GROUP_BN})
            ASSERT_TRUE(ClickControl("^读参数$", IDD_READ_PARAMS, id));
        ASSERT_TRUE(ClickControl("^读参数$", IDD_READ_PARAMS, IDOK));
        ASSERT_TRUE(WaitWindow("^读取Sn参数从站别"));
        EndProgram(bMenu);
        ExpectRefusedWhileConnected(bMenu);
    }
    void DuringAWrite(bool bMenu)
    {
        ConnectStation1();
        ReadSnOfStation1();
        WriteSn(false);
        ASSERT_TRUE(WaitWindow("^写入Sn参数到站别"));
        EndProgram(bMenu);
        ExpectRefusedWhileConnected(bMenu);
    }
    // The walk goes on under the refusal; it is cancelled before the line is given up.
    void DuringAWriteToAll(bool bMenu)
    {
        ConnectStation1();
        ReadSnOfStation1();
        WriteSn(true);
        const std::string walk = "^(写入所有变频器|写入参数到站别|站别 )";
        ASSERT_TRUE(WaitWindow(walk));
        ASSERT_TRUE(m_sim.WaitFor(" 01 10 01 01", kSlowMs)) << "the walk wrote nothing";
        EndProgram(bMenu);
        ASSERT_TRUE(AnswerBox()) << "no refusal";
        ASSERT_TRUE(ClickControl(walk, IDD_WRITE_ALL, IDCANCEL));
        ASSERT_TRUE(WaitNoWindow(walk));
        Disconnect();
        EndProgram(bMenu);
        ExpectEnded();
    }
    void DuringADriveCompare(bool bMenu)
    {
        ConnectStation1();
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+f", "m", "i"}));
        ASSERT_TRUE(KeysTo("^比较变频器与默认值$", {"Return"}));
        ASSERT_TRUE(WaitWindow("^读取Sn参数从站别"));
        EndProgram(bMenu);
        ExpectRefusedWhileConnected(bMenu);
    }
    // A monitor is modal: Alt+F4 closes it, and the main window's own then meets the connection.
    void DuringTheSingleMonitor(bool bMenu)
    {
        ConnectStation1();
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+o", "m", "o"}));
        ASSERT_TRUE(KeysTo("^选择$", {"Return"}));
        ASSERT_TRUE(WaitWindow("^Station: "));
        ASSERT_TRUE(m_sim.WaitFor(" 01 03 00 20", kSlowMs)) << "the monitor polled nothing";
        ASSERT_TRUE(KeysTo("^Station: ", {"alt+F4"}));
        ASSERT_TRUE(WaitNoWindow("^Station: "));
        EndProgram(bMenu);
        ExpectRefusedWhileConnected(bMenu);
    }
    void DuringTheMultiMonitor(bool bMenu)
    {
        ConnectStation1();
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+o", "m", "m"}));
        ASSERT_TRUE(WaitWindow("^监控所有站别$"));
        ASSERT_TRUE(KeysTo("^监控所有站别$", {"alt+F4"}));
        ASSERT_TRUE(WaitNoWindow("^监控所有站别$"));
        EndProgram(bMenu);
        ExpectRefusedWhileConnected(bMenu);
    }
    // The preview is modal too; a new document that nothing changed goes without a question.
    void DuringThePreview(bool bMenu)
    {
        NewDocument();
        ASSERT_TRUE(KeysTo(kMainTitle, {"alt+f", "v"}));
        ASSERT_TRUE(KeysTo("^打印预览$", {"alt+F4"}));
        ASSERT_TRUE(WaitNoWindow("^打印预览$"));
        EndProgram(bMenu);
        ExpectEnded();
    }
    // The print command's options, its preview's 打印 and the print dialog's 确定: the job writes
    // the file target, and the end asked for meanwhile comes after it.
    void DuringAPrintJob(bool bMenu)
    {
        NewDocument();
        ASSERT_TRUE(KeysTo(kMainTitle, {"ctrl+m"}));
        ASSERT_TRUE(KeysTo("^打印$", {"Return"}));
        ASSERT_TRUE(KeysTo("^打印预览$", {"alt+p"}));
        ASSERT_TRUE(WaitNoWindow("^打印预览$"));
        ASSERT_TRUE(KeysTo("^打印$", {"Return"}));
        EndProgram(bMenu);
        ExpectEnded();
        EXPECT_GT(std::filesystem::exists(m_dir + "/list.pdf") ? std::filesystem::file_size(m_dir + "/list.pdf") : 0u, 0u)
            << "nothing printed";
    }
    bool WaitGone(const std::string& id)
    {
        return LookUntil([&] {
            const std::vector<std::string> ids = Windows(".");
            return std::find(ids.begin(), ids.end(), id) == ids.end();
        });
    }
};

struct ExitCase {
    const char* pszName;
    void (DesktopExitTest::*pfnRun)(bool bMenu);
    bool bMenu;
};

void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << c.pszName;
}

const ExitCase kExitCases[] = {
    {"ScanAltF4", &DesktopExitTest::DuringTheScan, false},
    {"ScanMenu", &DesktopExitTest::DuringTheScan, true},
    {"Probe", &DesktopExitTest::DuringTheProbe, false},
    {"Read", &DesktopExitTest::DuringARead, false},
    {"Write", &DesktopExitTest::DuringAWrite, false},
    {"WriteToAll", &DesktopExitTest::DuringAWriteToAll, false},
    {"DriveCompare", &DesktopExitTest::DuringADriveCompare, false},
    {"SingleMonitor", &DesktopExitTest::DuringTheSingleMonitor, false},
    {"MultiMonitorMenu", &DesktopExitTest::DuringTheMultiMonitor, true},
    {"PreviewMenu", &DesktopExitTest::DuringThePreview, true},
    {"PrintJob", &DesktopExitTest::DuringAPrintJob, false},
};

class DesktopExitCaseTest : public DesktopExitTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(DesktopExitCaseTest, EndsCleanlyOrIsRefusedWhileConnected)
{
    const ExitCase& c = GetParam();
    (this->*c.pfnRun)(c.bMenu);
}

INSTANTIATE_TEST_SUITE_P(Work, DesktopExitCaseTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.pszName); });
}  // namespace
