#include "EndSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {
// Read by the handler: set before the handlers are installed, cleared after they are taken away.
volatile std::sig_atomic_t g_write = -1;
volatile std::sig_atomic_t g_owner = 0;

extern "C" void wake(int signalNumber) {
    const int saved = errno;
    if (::getpid() != g_owner) {
        // A child between its fork and its exec still runs this handler: the signal ends it as it would have.
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
    } else {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a wake-up.
        [[maybe_unused]] const ssize_t written = ::write(g_write, &byte, 1);
    }
    errno = saved;
}
} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
    if (g_write >= 0)
        throw std::logic_error("EndSignals: already installed");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("EndSignals: no pipe");
    m_read = fds[0];
    g_write = fds[1];
    g_owner = ::getpid();
    m_notifier = new QSocketNotifier(m_read, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::drain);

    // A handler, not the signal ignored: a program started from here gets the default back at its exec.
    struct sigaction action {};
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    // The program's own reads and writes go on through a signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(CAUGHT); ++i) {
        ::sigaction(CAUGHT[i], nullptr, &m_before[i]);
        // One ignored from the start stays so: the user asked for it (nohup, a background job).
        if (m_before[i].sa_handler != SIG_IGN)
            ::sigaction(CAUGHT[i], &action, nullptr);
    }
}

EndSignals::~EndSignals() {
    for (std::size_t i = 0; i < std::size(CAUGHT); ++i)
        ::sigaction(CAUGHT[i], &m_before[i], nullptr);
    const int write = g_write;
    g_write = -1;
    ::close(write);
    ::close(m_read);
}

void EndSignals::drain() {
    unsigned char bytes[16];
    ssize_t count = 0;
    int last = 0;
    while ((count = ::read(m_read, bytes, sizeof bytes)) > 0)
        last = bytes[count - 1];
    if (last != 0)
        emit arrived(last);
}
