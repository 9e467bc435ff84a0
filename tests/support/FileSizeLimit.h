#pragma once

#include "FileSizeSignal.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <exception>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// A disk that fills up after `bytes`, without root and without a real disk: `work` runs in a child
// process in which no file can grow past that size, so that a write beyond it fails (EFBIG) as it
// would on a full disk, the signal such a write raises caught as the program catches it. What `work`
// answers comes back as text; the test compares it in the parent, where its files can be read as
// they were left.
//
//     const QString told = FileSizeLimit::run(100, [] { ...; return what_happened; });
namespace FileSizeLimit {

inline QString run(rlim_t bytes, const std::function<QString()>& work) {
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child");
    if (child == 0) {
        ::close(channel[0]);
        FileSizeSignal::failWritesInstead();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        QByteArray answer;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            answer = "no file size limit";
        } else {
            try {
                answer = work().toUtf8();
            } catch (const std::exception& e) {
                answer = QByteArray("escaped: ") + e.what();
            }
        }
        for (qsizetype at = 0; at < answer.size();) {
            const ssize_t n = ::write(channel[1], answer.constData() + at, size_t(answer.size() - at));
            if (n <= 0)
                break;
            at += n;
        }
        // No exit handlers: they belong to the parent's test run.
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray answer;
    char block[4096];
    for (ssize_t n; (n = ::read(channel[0], block, sizeof block)) != 0;) {
        if (n > 0)
            answer.append(block, n);
        else if (errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child ended abnormally (%1): %2").arg(status).arg(QString::fromUtf8(answer));
    return QString::fromUtf8(answer);
}

} // namespace FileSizeLimit
