#include "CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "IOSHelper.h"
#include "PlatformHelper.h"
#include "net/md5.h"
#include "res/AssetsManager.h"
#include "res/FileInterFace.h"

namespace {

const char* const kReportFile = "VarnelCrash.txt";
const char* const kKeyTextMark = "StackKeyText:";
const int kSignals[] = {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGTRAP};

std::mutex g_urlLock;
std::string g_crashUrl;
// Never destroyed: a running upload must not end the process at exit.
std::thread* g_upload = nullptr;

// Everything the handlers use is prepared at installation.
int g_fd = -1;
char g_header[1024];
size_t g_headerLen = 0;
char g_exeName[256] = "none";
uintptr_t g_exeBase = 0;
// The loaded images, listed at installation, so a handler can name a frame's image and offset.
struct Image {
    uintptr_t base, end;
    char name[64];
};
Image g_images[128];
int g_imageCount = 0;
std::atomic<int> g_exceptionCount{0};
std::atomic<bool> g_handling{false};

void Put(const char* text, size_t len) {
    while (len > 0 && g_fd >= 0) {
        const ssize_t n = write(g_fd, text, len);
        if (n <= 0) return;
        text += n;
        len -= (size_t)n;
    }
}
void Put(const char* text) { Put(text, strlen(text)); }

// Decimal or hexadecimal digits into buf, without the C library's formatting.
void PutNumber(unsigned long long value, unsigned base, int minDigits = 1) {
    char buf[32];
    int i = 0;
    do {
        const unsigned digit = (unsigned)(value % base);
        buf[i++] = (char)(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value > 0 && i < 31);
    while (i < minDigits && i < 31) buf[i++] = '0';
    char out[32];
    for (int k = 0; k < i; ++k) out[k] = buf[i - 1 - k];
    Put(out, (size_t)i);
}

// "YYYY-MM-dd HH:mm:ss" in UTC: local time needs the time-zone files, which a handler must not read.
void PutDate() {
    const long long now = (long long)time(nullptr);
    long long days = now / 86400;
    long long secs = now % 86400;
    // Civil date from days since 1970-01-01.
    days += 719468;
    const long long era = days / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long year = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2) ++year;
    PutNumber((unsigned long long)year, 10, 4);
    Put("-");
    PutNumber((unsigned long long)month, 10, 2);
    Put("-");
    PutNumber((unsigned long long)day, 10, 2);
    Put(" ");
    PutNumber((unsigned long long)(secs / 3600), 10, 2);
    Put(":");
    PutNumber((unsigned long long)(secs / 60 % 60), 10, 2);
    Put(":");
    PutNumber((unsigned long long)(secs % 60), 10, 2);
}

const Image* ImageOf(uintptr_t address) {
    for (int i = 0; i < g_imageCount; ++i)
        if (address >= g_images[i].base && address < g_images[i].end) return &g_images[i];
    return nullptr;
}

void RestoreDefaults() {
    for (int s : kSignals) signal(s, SIG_DFL);
    std::set_terminate(nullptr);
}

// The report of one crash; number is the signal or the exception's running count.
void WriteReport(int number) {
    if (g_fd < 0) return;
    Put(g_header, g_headerLen);
    Put("Date/Time:\t");
    PutDate();
    Put("\n");
    Put(g_header + g_headerLen + 1);  // the OS line, stored after the header's end
    Put("Report Version:\t104\nException Type:\t");
    PutNumber((unsigned long long)number, 10);
    Put("\nThread 0 Crashed:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    // One line per frame after the handler's own: number, image, address, load address, offset.
    for (int i = 1; i < count; ++i) {
        const uintptr_t address = (uintptr_t)frames[i];
        const Image* image = ImageOf(address);
        Put("\n");
        PutNumber((unsigned long long)(i - 1), 10);
        Put(i - 1 < 10 ? "  " : " ");
        Put(image ? image->name : "??");
        Put(" 0x");
        PutNumber(address, 16);
        Put(" 0x");
        PutNumber(image ? image->base : 0, 16);
        Put(" + ");
        PutNumber(image ? address - image->base : address, 10);
    }
    // Equal crash sites give equal keys whatever the load addresses; the digest is made at upload.
    Put("\n\n\n");
    Put(kKeyTextMark);
    for (int i = 1; i < count; ++i) {
        const uintptr_t address = (uintptr_t)frames[i];
        const Image* image = ImageOf(address);
        Put("|");
        PutNumber(image ? address - image->base : address, 10);
    }
    Put("\nBinary Images:\n0x");
    PutNumber(g_exeBase, 16);
    Put(" - 0xffffffff\t");
    Put(g_exeName);
    Put(" x86_64\n");
    fsync(g_fd);
}

int ListImage(struct dl_phdr_info* info, size_t, void*) {
    if (g_imageCount >= (int)(sizeof(g_images) / sizeof(g_images[0]))) return 1;
    uintptr_t low = UINTPTR_MAX, high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        low = std::min<uintptr_t>(low, info->dlpi_addr + ph.p_vaddr);
        high = std::max<uintptr_t>(high, info->dlpi_addr + ph.p_vaddr + ph.p_memsz);
    }
    if (high == 0) return 0;
    Image& image = g_images[g_imageCount++];
    image.base = info->dlpi_addr;
    image.end = high;
    // The program itself comes first, without a file name.
    const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : g_exeName;
    const char* slash = strrchr(name, '/');
    // Long names are cut to the field.
    const char* base = slash ? slash + 1 : name;
    const size_t len = std::min(strlen(base), sizeof(image.name) - 1);
    memcpy(image.name, base, len);
    image.name[len] = 0;
    if (g_imageCount == 1) g_exeBase = image.base;
    (void)low;
    return 0;
}

std::string ProgramName() {
    char path[512];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "none";
    path[n] = 0;
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void PrepareHeader() {
    const std::string exe = ProgramName();
    snprintf(g_exeName, sizeof(g_exeName), "%s", exe.c_str());
    struct utsname name;
    std::string machine = "unknown", system = "Linux", release = "";
    if (uname(&name) == 0) {
        machine = name.machine;
        system = name.sysname;
        release = name.release;
    }
    const std::string version = CPlatformHelper::sharedHelper()->GetVersion();
    std::string header = "Identifier:\t" + exe + "\nAppIdentifier:\t" + exe + "\nVersion:\t" + version +
                         "\n\nDeviceName:\t" + machine + "\n";
    const std::string os = "OS Version:\t" + system + " " + release + "\n";
    // The header, a zero byte, then the OS line, all bounded by the buffer.
    if (header.size() + 1 + os.size() + 1 > sizeof(g_header)) header.resize(sizeof(g_header) / 2);
    memcpy(g_header, header.data(), header.size());
    g_headerLen = header.size();
    g_header[g_headerLen] = 0;
    const size_t osLen = std::min(os.size(), sizeof(g_header) - g_headerLen - 2);
    memcpy(g_header + g_headerLen + 1, os.data(), osLen);
    g_header[g_headerLen + 1 + osLen] = 0;
    g_exeBase = 0;
    g_imageCount = 0;
    dl_iterate_phdr(&ListImage, nullptr);
}

}  // namespace

void VarnelSignalHandler(int signal) {
    // One report per process: a second fault while writing just ends it.
    if (!g_handling.exchange(true)) WriteReport(signal);
    RestoreDefaults();
    // Raised again with the default action, now and not after the handler returns: the return
    // path cannot be trusted to deliver it.
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void VarnelHandleException() {
    const int n = ++g_exceptionCount;
    if (n <= 10 && !g_handling.exchange(true)) WriteReport(n);
    RestoreDefaults();
    abort();
}

void VarnelUncaughtExceptionHandler::SetCrashURL(const char* url) {
    if (!url) return;
    std::lock_guard<std::mutex> lock(g_urlLock);
    g_crashUrl = url;
}

std::string VarnelUncaughtExceptionHandler::CrashURL() {
    std::lock_guard<std::mutex> lock(g_urlLock);
    return g_crashUrl;
}

std::string VarnelUncaughtExceptionHandler::ReportPath() {
    return cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + kReportFile;
}

std::string VarnelUncaughtExceptionHandler::UploadURL() {
    return CrashURL() + "?" + ProgramName() + "&" + CPlatformHelper::sharedHelper()->GetVersion();
}

std::string VarnelUncaughtExceptionHandler::FinishReport(const std::string& raw) {
    const size_t at = raw.find(kKeyTextMark);
    if (at == std::string::npos) return raw;
    size_t end = raw.find('\n', at);
    if (end == std::string::npos) end = raw.size();
    const size_t keyStart = at + strlen(kKeyTextMark);
    const std::string key = md5(raw.substr(keyStart, end - keyStart));
    return raw.substr(0, at) + "StackKey:" + key + raw.substr(end);
}

bool VarnelUncaughtExceptionHandler::UploadPendingReport() {
    // The report moves aside first, so that this run's file can be opened afresh; it stays there
    // until the service has taken it.
    const std::string path = ReportPath();
    const std::string pending = path + ".send";
    std::string raw;
    for (int pass = 0; pass < 2 && raw.empty(); ++pass) {
        std::ifstream in(pending, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            raw = text.str();
        }
        if (raw.empty() && pass == 0) {
            struct stat st;
            if (stat(path.c_str(), &st) != 0 || st.st_size == 0 || rename(path.c_str(), pending.c_str()) != 0) break;
        }
    }
    if (raw.empty()) return false;
    if (CrashURL().empty()) {
        cocos2d::CCLog("日志发送失败: no crash address; the report waits");
        return false;
    }
    WaitUpload();
    const std::string url = UploadURL();
    const std::string report = FinishReport(raw);
    // The report text itself is never logged.
    cocos2d::CCLog("准备向崩溃日志服务器:%s，发送日志 (%u bytes)", url.c_str(), (unsigned)report.size());
    g_upload = new std::thread([url, report, pending] {
        std::string reply;
        if (getAssetsManager()->requestPost(url, report, &AssetsManager::getUrlData, reply, false)) {
            cocos2d::CCLog("日志发送成功");
            remove(pending.c_str());
        } else {
            cocos2d::CCLog("日志发送失败");
        }
    });
    return true;
}

void VarnelUncaughtExceptionHandler::WaitUpload() {
    if (g_upload && g_upload->joinable()) g_upload->join();
    delete g_upload;
    g_upload = nullptr;
}

void VarnelInstallUncaughtExceptionHandler() {
    cocos2d::CCLog("异常初始化");
    const std::string url = CFileInterFace::GetXMLNodeValue("config_varnel.xml", "CrashURL", "");
    if (url.empty()) AlterViewMsg("异常地址初始化错误，请检查配置文件");
    VarnelUncaughtExceptionHandler::SetCrashURL(url.c_str());
    // A report of an earlier run goes first; the new file is made once that one is read.
    VarnelUncaughtExceptionHandler::UploadPendingReport();
    PrepareHeader();
    // The file is opened now: opening it inside a handler is not safe.
    if (g_fd >= 0) close(g_fd);
    const std::string report = VarnelUncaughtExceptionHandler::ReportPath();
    g_fd = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (g_fd < 0) cocos2d::CCLog("crash capture: %s cannot be opened", report.c_str());
    // The first backtrace loads the unwinder, which allocates; later ones in a handler must not.
    void* warm[2];
    backtrace(warm, 2);
    std::set_terminate(&VarnelHandleException);
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_handler = &VarnelSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int s : kSignals) sigaction(s, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}
