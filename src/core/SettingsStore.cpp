#include "SettingsStore.h"

#include "FileReplacement.h"
#include "FileStamp.h"
#include "RuntimeError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <memory>

// The file is read and written here line by line, not through QSettings: QSettings decodes a value
// written as "@Variant(...)" into whatever type its bytes name, building objects from untrusted
// bytes (and aborting a process without a display for a GUI type), also when it only rewrites the
// file to store another key. Every value is decimal text to us; anything else reads as missing.

namespace {
const QString applicationTitle = QStringLiteral("S.O.N.A 2");
const QString section = QStringLiteral("[Settings]");
QString g_folder;

QString storeFile() {
    QString folder = g_folder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + u'/' + applicationTitle + u'/' + applicationTitle + QStringLiteral(".ini");
}

// The store as last read or written. The file may be shared with other programs and hold hundreds
// of thousands of their keys, and a dozen of ours are read before the main window shows: it is read
// again only when it changed on the disk (another copy of the program saved, or a hand edited it),
// which a look at its stamp tells for each key read.
struct Snapshot {
    QString path;
    FileStamp stamp;
    QStringList lines;            // until the keys are taken from them
    QHash<QString, QString> keys; // the section's, each with the text after its first '='
    bool indexed = false;
};
Snapshot g_snapshot;

void remember(const QString& path, const FileStamp& stamp, const QStringList& lines) {
    g_snapshot = Snapshot{path, stamp, lines, {}, false};
}

QStringList readLines() {
    const QString path = storeFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        remember(path, FileStamp::of(path), {});
        return {};
    }
    // Taken before the bytes: a change while they are read shows at the next look.
    const FileStamp stamp = FileStamp::of(file.handle());
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    remember(path, stamp, lines);
    return lines;
}

bool isSectionLine(const QString& line) {
    return line.trimmed().startsWith(u'[');
}

// The line range [first, end) of the section's keys; first == -1 when there is no section.
std::pair<qsizetype, qsizetype> sectionRange(const QStringList& lines) {
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (first < 0) {
            if (lines[i].trimmed().compare(section, Qt::CaseInsensitive) == 0)
                first = i + 1;
        } else if (isSectionLine(lines[i])) {
            return {first, i};
        }
    }
    return {first, lines.size()};
}

// The keys of the store as it now stands, read again when it has moved or changed since.
const QHash<QString, QString>& storedKeys() {
    const QString path = storeFile();
    if (g_snapshot.path.isEmpty() || g_snapshot.path != path || FileStamp::of(path) != g_snapshot.stamp)
        readLines();
    if (!g_snapshot.indexed) {
        // Last line first: the first of a key's lines is the one that counts, as for a save.
        const auto [first, end] = sectionRange(g_snapshot.lines);
        for (qsizetype i = end - 1; first >= 0 && i >= first; --i) {
            const QString& line = g_snapshot.lines[i];
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0)
                g_snapshot.keys.insert(line.left(equals).trimmed(), line.mid(equals + 1));
        }
        g_snapshot.lines.clear();
        g_snapshot.indexed = true;
    }
    return g_snapshot.keys;
}

// The line of the key inside the section, -1 when it has none.
qsizetype keyLine(const QStringList& lines, const QString& key) {
    const auto [first, end] = sectionRange(lines);
    if (first < 0)
        return -1;
    for (qsizetype i = first; i < end; ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        if (equals > 0 && lines[i].left(equals).trimmed() == key)
            return i;
    }
    return -1;
}

void putLine(QStringList& lines, const QString& key, const QString& value) {
    const QString line = key + u'=' + value;
    const qsizetype at = keyLine(lines, key);
    if (at >= 0) {
        lines[at] = line;
        return;
    }
    auto [first, end] = sectionRange(lines);
    if (first < 0) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(section);
        lines.append(line);
        return;
    }
    while (end > first && lines[end - 1].trimmed().isEmpty())
        --end;
    lines.insert(end, line);
}

// How long a save waits for another copy's save to end, how often it looks, and how long a lock may
// be held before it is taken for one a hung copy left: longer than any save.
constexpr int LOCK_WAIT_MS = 5000;
constexpr int LOCK_STALE_MS = 30000;
constexpr int LOCK_LOOK_MS = 2;

RuntimeError saveFailed(const QString& cause) {
    return RuntimeError(SettingsStore::WRITE_FAILED, QStringLiteral("Settings.save"),
                        QStringLiteral("The settings could not be saved to '%1': %2").arg(storeFile(), cause));
}

// A save reads the file and writes it whole: two copies of the program saving at once would each
// take away what the other just wrote, so one holds the other off from its read to its rename. A
// killed copy's lock is taken over at once. Null where the folder takes no lock: it takes no save
// either, and the write tells why.
std::unique_ptr<QLockFile> lockStore() {
    QDir().mkpath(QFileInfo(storeFile()).absolutePath());
    auto lock = std::make_unique<QLockFile>(SettingsStore::lockFileName());
    lock->setStaleLockTime(LOCK_STALE_MS);
    // Looked at often rather than at QLockFile's widening intervals, which another copy saving key
    // after key would each time fill with a save of its own.
    const QDeadlineTimer deadline(LOCK_WAIT_MS);
    while (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            return nullptr;
        if (deadline.hasExpired()) {
            qint64 holder = 0;
            lock->getLockInfo(&holder, nullptr, nullptr);
            throw saveFailed(QStringLiteral("another copy of the program (process %1) has kept them for more than %2 "
                                            "seconds. Close it, or wait until it is done, and try again.")
                                 .arg(holder)
                                 .arg(LOCK_WAIT_MS / 1000));
        }
        QThread::msleep(LOCK_LOOK_MS);
    }
    return lock;
}

// The stamp of the file written, so that the next look does not read back what was just written.
FileStamp writeLines(const QStringList& lines) {
    // Written beside the store and put in its place whole: on a full disk the store keeps every key. Its
    // folder was made with the lock every write holds.
    FileReplacement file(storeFile());
    const QByteArray bytes = (lines.join(u'\n') + u'\n').toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw saveFailed(file.errorString());
    return file.written();
}
} // namespace

QString SettingsStore::value(const QString& key, const QString& defaultValue) {
    const QHash<QString, QString>& keys = storedKeys();
    const auto at = keys.constFind(key);
    if (at == keys.constEnd())
        return defaultValue;
    QString text = at->trimmed();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    // A serialized value ("@Variant(...)", "@ByteArray(...)") is no text of ours.
    if (text.startsWith(u'@'))
        return defaultValue;
    return text;
}

void SettingsStore::setValue(const QString& key, const QString& value) {
    setValues({{key, value}});
}

void SettingsStore::setValues(const Values& values, const Values& fillIns) {
    // Onto the file as it now stands: the keys of another copy's save or a hand's edit stay.
    const std::unique_ptr<QLockFile> held = lockStore();
    QStringList lines = readLines();
    for (const auto& [key, value] : values)
        putLine(lines, key, value);
    for (const auto& [key, value] : fillIns) {
        if (keyLine(lines, key) < 0)
            putLine(lines, key, value);
    }
    const FileStamp stamp = writeLines(lines);
    remember(storeFile(), stamp, lines);
}

void SettingsStore::remove(const QString& key) {
    const std::unique_ptr<QLockFile> held = lockStore();
    QStringList lines = readLines();
    const qsizetype at = keyLine(lines, key);
    if (at < 0)
        return;
    lines.removeAt(at);
    const FileStamp stamp = writeLines(lines);
    remember(storeFile(), stamp, lines);
}

void SettingsStore::setLocation(const QString& folder) {
    g_folder = folder;
    g_snapshot = Snapshot();
}

QString SettingsStore::fileName() {
    return storeFile();
}

QString SettingsStore::lockFileName() {
    const QFileInfo store(storeFile());
    return store.path() + QStringLiteral("/.") + store.fileName() + QStringLiteral(".sona-lock");
}
