#include "EndSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {
// Made once and open until the process exits, read end included: a handler that runs on another thread while
// an object goes never writes into a descriptor closed or given to a file meanwhile, nor into a pipe without a
// reader (SIGPIPE).
volatile std::sig_atomic_t g_write = -1;
volatile std::sig_atomic_t g_owner = 0;
int g_read = -1;
bool g_listening = false;

extern "C" void wake(int signalNumber) {
    const int saved = errno;
    if (::getpid() != g_owner) {
        // A child between its fork and its exec still runs this handler: the signal ends it as it would have.
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
    } else {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a wake-up; with no object listening, the byte is the signal noted.
        [[maybe_unused]] const ssize_t written = ::write(g_write, &byte, 1);
    }
    errno = saved;
}

// The signals noted since the last call: the last one's number, 0 for none.
int takeNoted() {
    unsigned char bytes[16];
    ssize_t count = 0;
    int last = 0;
    while ((count = ::read(g_read, bytes, sizeof bytes)) > 0)
        last = bytes[count - 1];
    return last;
}
} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
    if (g_listening)
        throw std::logic_error("EndSignals: already installed");
    if (g_write < 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("EndSignals: no pipe");
        g_read = fds[0];
        g_write = fds[1];
        g_owner = ::getpid();
    }
    // Signals noted while no one listened were meant for an end that is over.
    takeNoted();
    g_listening = true;
    m_notifier = new QSocketNotifier(g_read, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::drain);

    // A handler, not the signal ignored: a program started from here gets the default back at its exec.
    struct sigaction action {};
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    // The program's own reads and writes go on through a signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : CAUGHT) {
        struct sigaction before {};
        ::sigaction(signalNumber, nullptr, &before);
        // One ignored from the start stays so: the user asked for it (nohup, a background job).
        if (before.sa_handler != SIG_IGN)
            ::sigaction(signalNumber, &action, nullptr);
    }
}

EndSignals::~EndSignals() {
    g_listening = false;
}

void EndSignals::drain() {
    if (const int last = takeNoted())
        emit arrived(last);
}
