// The stand-in programs serve until SIGINT, SIGTERM or SIGHUP. The signals are blocked before
// any server thread starts, so that only the main thread's wait receives them.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace standin {

class StopSignals {
public:
    StopSignals() {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGINT);
        sigaddset(&m_set, SIGTERM);
        sigaddset(&m_set, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
    }
    // Blocks until one of the signals arrives.
    void Wait() {
        int sig = 0;
        sigwait(&m_set, &sig);
    }

private:
    sigset_t m_set;
};

}  // namespace standin
