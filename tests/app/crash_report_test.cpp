// Crash capture: a crash in a child process leaves a report; the next launch posts it to the
// stand-in crash service and removes it. Broken pipes are not crashes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "CCFileUtils.h"
#include "app/CrashReport.h"
#include "http/StandinHttp.h"
#include "temp_dir.h"
#include "uimanager/UIObjectManager.h"
#include "wait_for.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CrashReportTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.Start());
        savedWritable = files->getWritablePath();
        files->setWritablePath(dir.path());
        std::ofstream(config.file("config_varnel.xml"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><CrashURL>" << service.BaseUrl()
            << "crash</CrashURL><version>2.3.4</version></config>";
        files->InsertSearchPath(config.path());
        files->purgeCachedEntries();
        if (!UIManager()) ui.reset(new CUIObjectManager());
    }
    void TearDown() override {
        VarnelUncaughtExceptionHandler::WaitUpload();
        service.Stop();
        files->setWritablePath(savedWritable);
        std::vector<std::string> paths = files->getSearchPaths();
        paths.erase(std::remove(paths.begin(), paths.end(), config.path()), paths.end());
        files->setSearchPaths(paths);
        files->purgeCachedEntries();
    }
    // Runs body in a child with the handlers installed; how the child ended.
    int RunChild(void (*body)()) {
        // An earlier test of this program may leave children reaped automatically.
        struct sigaction reap, saved;
        memset(&reap, 0, sizeof(reap));
        reap.sa_handler = SIG_DFL;
        sigaction(SIGCHLD, &reap, &saved);
        const pid_t pid = fork();
        if (pid == 0) {
            VarnelInstallUncaughtExceptionHandler();
            body();
            _exit(0);
        }
        int status = 0;
        const pid_t done = waitpid(pid, &status, 0);
        sigaction(SIGCHLD, &saved, nullptr);
        EXPECT_EQ(done, pid);
        return status;
    }

    standin::HttpService service{"/nonexistent"};
    test_tmp::TempDir dir{"crash_writable"};
    test_tmp::TempDir config{"crash_cfg"};
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    std::string savedWritable;
    std::unique_ptr<CUIObjectManager> ui;
};

void Segfault() { raise(SIGSEGV); }
void Terminate() { std::terminate(); }
void BrokenPipes() {
    int fds[2];
    if (pipe(fds) != 0) _exit(3);
    close(fds[0]);
    // Twice: a broken pipe must neither end the process nor leave a report.
    for (int i = 0; i < 2; ++i)
        if (write(fds[1], "x", 1) != -1) _exit(4);
    _exit(0);
}

}  // namespace

TEST_F(CrashReportTest, ChildCrashIsUploadedAtNextLaunch) {
    struct Case {
        void (*body)();
        int signal;       // what ends the child
        const char* type;  // "Exception Type" of the report
    } cases[] = {{&Segfault, SIGSEGV, "11"}, {&Terminate, SIGABRT, "1"}};
    std::string firstKey;
    for (const Case& c : cases) {
        const int status = RunChild(c.body);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.type << " status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const std::string raw = ReadAll(VarnelUncaughtExceptionHandler::ReportPath());
        ASSERT_NE(raw.find("Exception Type:\t" + std::string(c.type) + "\n"), std::string::npos) << raw;
        EXPECT_NE(raw.find("Version:\t2.3.4\n"), std::string::npos);
        EXPECT_NE(raw.find("Thread 0 Crashed:\n"), std::string::npos);

        // The next launch sends it on a worker and starts a fresh, empty report.
        const size_t before = service.CrashUploads().size();
        VarnelInstallUncaughtExceptionHandler();
        // This process keeps the default handling.
        for (int s : {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGTRAP}) signal(s, SIG_DFL);
        std::set_terminate(nullptr);
        ASSERT_TRUE(test_wait::PollUntil([&] { return service.CrashUploads().size() > before; }, 20000, 10));
        VarnelUncaughtExceptionHandler::WaitUpload();
        const auto upload = service.CrashUploads().back();
        EXPECT_EQ(upload.query, "test_app&2.3.4");
        EXPECT_NE(upload.body.find("Exception Type:\t" + std::string(c.type)), std::string::npos);
        std::smatch key;
        ASSERT_TRUE(std::regex_search(upload.body, key, std::regex("\nStackKey:([0-9a-f]{32})\nBinary Images:\n0x")))
            << upload.body;
        EXPECT_EQ(upload.body.find("StackKeyText"), std::string::npos);
        EXPECT_EQ(ReadAll(VarnelUncaughtExceptionHandler::ReportPath()), "");
        EXPECT_FALSE(std::ifstream(VarnelUncaughtExceptionHandler::ReportPath() + ".send").good());
    }
}

TEST_F(CrashReportTest, SameSiteSameKeyAndFailedUploadWaits) {
    std::string keys[2];
    for (std::string& key : keys) {
        ASSERT_TRUE(WIFSIGNALED(RunChild(&Segfault)));
        key = VarnelUncaughtExceptionHandler::FinishReport(ReadAll(VarnelUncaughtExceptionHandler::ReportPath()));
        ASSERT_NE(key.find("StackKey:"), std::string::npos);
        key = key.substr(key.find("StackKey:"), 41);
        // Read here, so the next child has none to send.
        if (&key == &keys[0]) remove(VarnelUncaughtExceptionHandler::ReportPath().c_str());
    }
    EXPECT_EQ(keys[0], keys[1]);

    // A refused upload keeps the report for a later launch, which sends it.
    VarnelUncaughtExceptionHandler::SetCrashURL((service.BaseUrl() + "crash").c_str());
    service.SetFault("/crash", standin::HttpService::Fault::Status500, 1);
    const std::string pending = VarnelUncaughtExceptionHandler::ReportPath() + ".send";
    EXPECT_TRUE(VarnelUncaughtExceptionHandler::UploadPendingReport());
    VarnelUncaughtExceptionHandler::WaitUpload();
    EXPECT_TRUE(std::ifstream(pending).good());
    EXPECT_TRUE(service.CrashUploads().empty());
    EXPECT_TRUE(VarnelUncaughtExceptionHandler::UploadPendingReport());
    VarnelUncaughtExceptionHandler::WaitUpload();
    ASSERT_EQ(service.CrashUploads().size(), 1u);
    EXPECT_NE(service.CrashUploads()[0].body.find(keys[1]), std::string::npos);
    EXPECT_FALSE(std::ifstream(pending).good());
    EXPECT_FALSE(VarnelUncaughtExceptionHandler::UploadPendingReport());
}

TEST_F(CrashReportTest, BrokenPipeIsNoCrash) {
    const int status = RunChild(&BrokenPipes);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(VarnelUncaughtExceptionHandler::ReportPath()), "");
}
