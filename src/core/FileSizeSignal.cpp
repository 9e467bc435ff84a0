#include "FileSizeSignal.h"

#include <csignal>

namespace FileSizeSignal {

namespace {
void noEffect(int) {}
} // namespace

void failWritesInstead() {
    // A handler, not the signal ignored: an ignored signal stays ignored in a program started from
    // here, a handler does not.
    struct sigaction action {};
    action.sa_handler = noEffect;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace FileSizeSignal
