#pragma once

#include <QLockFile>
#include <QString>
#include <sys/wait.h>
#include <unistd.h>

// Leaves at `path` a lock as a run of the program that was killed holding it leaves it: its process
// has ended. False when no such lock could be made.
inline bool leaveStaleLock(const QString& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(path);
        // No exit handlers: they belong to the test run.
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
