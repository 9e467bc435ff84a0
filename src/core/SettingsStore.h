#pragma once

#include "RuntimeError.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <utility>

// The per-user settings store: INI file under the application title, section "Settings",
// every value decimal text.
class SettingsStore {
public:
    // The error a store that cannot be written raises ("Path/File access error").
    static constexpr qint32 WRITE_FAILED = RuntimeError::PathFileAccess;

    // The key's text; the default when it is missing or is not plain text.
    static QString value(const QString& key, const QString& defaultValue);
    // Keys and their texts, stored together.
    using Values = QList<std::pair<QString, QString>>;

    // RuntimeError WRITE_FAILED, naming the file, when the file cannot be written or another copy of
    // the program keeps it locked for seconds; the file then holds what it held before.
    static void setValue(const QString& key, const QString& value);
    // In one write onto the file as it now stands: every value or, when the file cannot be written,
    // none of them. A fill-in is written only where the file holds no such key, so that a value this
    // copy shows but did not change keeps what another copy or a hand wrote there.
    static void setValues(const Values& values, const Values& fillIns = {});
    static void remove(const QString& key);
    // Points the store at another folder (tests); an empty folder restores the user's own.
    static void setLocation(const QString& folder);
    static QString fileName();
    // Held by a save from its read to its rename, so that two copies' saves do not overlap; beside the
    // file, hidden and marked as the program's, and gone when the save ends.
    static QString lockFileName();
};
