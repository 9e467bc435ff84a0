/*
 * Free functions turn the kind of the selected tree node (the root, a logbook or a dive) into the
 * commands to enable, the title text and the tab to show. They also load the chosen dive and
 * format stored dates. Each function returns defaults for `Kind::None`.
 */
#include "NodeSelection.h"

#include "DbError.h"
#include "Dive.h"
#include "DiveDateText.h"
#include "DiveModule.h"
#include "DiveTabs.h"
#include "MainModule.h"
#include "RuntimeError.h"
#include "SqlDates.h"

namespace NodeSelection {

using TreeNodeKey::Kind;

// `Kind::None` returns `Commands` as default-constructed. A dive enables the profile commands only
// when it has sample data, and the simulator only when it is not a free dive.
Commands commandsFor(Kind kind, bool freeDive, qsizetype sampleLength) {
    Commands c;
    switch (kind) {
    case Kind::Root:
        c.profile = c.preview = false;
        c.lbDelete = c.lbRename = c.currentLogbook = false;
        break;
    case Kind::Logbook:
        c.profile = c.preview = false;
        c.lbDelete = c.lbRename = c.currentLogbook = true;
        break;
    case Kind::Dive: {
        c.simulator = !freeDive;
        const bool hasProfile = sampleLength > 0;
        c.profile = c.preview = c.profileTab = hasProfile;
        c.lbDelete = c.currentLogbook = true;
        c.lbRename = false;
        break;
    }
    case Kind::None:
        break;
    }
    return c;
}

QString title(Kind kind, const QString& text, qint16 modelInUse) {
    switch (kind) {
    case Kind::Root:
        // The root's title names the dive computer model in use, while a logbook or dive shows its
        // node text.
        return u' ' + getString(3008) + QStringLiteral(": ") + getDiveComputerName(modelInUse);
    case Kind::Logbook:
        return u' ' + getString(3009) + QStringLiteral(": ") + text;
    case Kind::Dive:
        return u' ' + getString(1000) + QStringLiteral(": ") + text;
    case Kind::None:
        break;
    }
    return QString();
}

qint16 tabAfter(Kind kind, Kind previous, qint16 currentTab) {
    switch (kind) {
    case Kind::Root:
    case Kind::Logbook:
        return DiveTabs::TAB_LIST;
    case Kind::Dive:
        // A dive chosen after the root or a logbook opens the general tab; one chosen after
        // another dive, or after nothing, keeps the current tab.
        return previous != Kind::None && previous != Kind::Dive ? DiveTabs::TAB_GENERAL : currentTab;
    case Kind::None:
        break;
    }
    return currentTab;
}

std::shared_ptr<Dive> loadDive(qint32 diveID) {
    try {
        return DiveModule::loadDive(diveID, false);
    } catch (const RuntimeError& error) {
        // A logbook that cannot be read now says nothing of the dive: the choice fails with its cause.
        switch (error.number()) {
        case DbError::Locked:
        case DbError::FileNotFound:
        case DbError::CannotOpenFile:
        case DbError::NotADatabase:
            throw;
        default:
            // Any other error means the dive itself could not be loaded, and the caller gets null.
            return nullptr;
        }
    }
}

QString dateTimeText(const QVariant& stored) {
    const QDateTime dateTime = SqlDates::fromStored(stored);
    // A stored value that does not give a valid date and time yields an empty string.
    return dateTime.isValid() ? DiveDateText().text(dateTime.date(), dateTime.time()) : QString();
}

} // namespace NodeSelection
