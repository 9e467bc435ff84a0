/*
 * Builds and shows the diagnostics of failed commands and of dive entries the database refused to
 * store. text and report add "frmMain." before the origin and go through textAt; every box goes
 * through Seams::message(), with a title taken from getString. The refused-entry functions share
 * refused() and cause(), where a RuntimeError numbered FieldTooSmall is replaced by string 3031.
 */
#include "CommandFailure.h"

#include "MainModule.h"
#include "RuntimeError.h"
#include "Seams.h"

#include <QDebug>

namespace CommandFailure {

QString text(const QString& origin, const QString& what, const std::exception& error) {
    // Example: origin "Timer1" gives the place "frmMain.Timer1".
    return textAt(QStringLiteral("frmMain.") + origin, what, error);
}

QString textAt(const QString& place, const QString& what, const std::exception& error) {
    const ErrorDescription failure = describe(error);
    QString text = QStringLiteral("[%1] %2\n").arg(place, what);
    // Example: with number 7 the text is "[place] what", a line break, "[7] " and then the
    // description; with no number that bracket is left out.
    if (failure.number)
        text += QStringLiteral("[%1] ").arg(*failure.number);
    return text + failure.description;
}

void report(const QString& origin, const QString& what, const std::exception& error) {
    reportAt(QStringLiteral("frmMain.") + origin, what, error);
}

void reportAt(const QString& place, const QString& what, const std::exception& error) {
    show(textAt(place, what, error));
}

void show(const QString& diagnostic) {
    Seams::message().show(diagnostic, Msg::OkOnly | Msg::Critical, getString(1005));
}

bool retryRefresh(const QString& origin, const QString& what, const std::exception& error) {
    // Only the Retry answer gives true; any other answer gives false.
    return Seams::message().show(text(origin, what, error), Msg::RetryCancel | Msg::Exclamation, getString(1005)) ==
           Msg::Retry;
}

namespace {
bool tooLong(const std::exception& error) {
    const auto* runtime = dynamic_cast<const RuntimeError*>(&error);
    // Only a RuntimeError numbered FieldTooSmall counts; any other exception type is never too
    // long.
    return runtime && runtime->number() == RuntimeError::FieldTooSmall;
}

QString cause(const std::exception& error) {
    if (tooLong(error))
        return getString(3031);
    const ErrorDescription failure = describe(error);
    // Same bracketing as textAt, but on one line with no place before it.
    return failure.number ? QStringLiteral("[%1] %2").arg(*failure.number).arg(failure.description)
                          : failure.description;
}

QString refused(const std::exception& error) {
    return QStringLiteral("[frmMain.dbData] The entries could not be saved.\n") + cause(error);
}
} // namespace

void reportRefusedEdit(const std::exception& error) {
    // A text too long for its column gets an information box under title 1004 and no error number,
    // since the diver can shorten it.
    if (tooLong(error))
        Seams::message().show(getString(3031), Msg::Information, getString(1004));
    else
        Seams::message().show(refused(error), Msg::OkOnly | Msg::Critical, getString(1005));
}

bool discardRefusedEdit(const std::exception& error) {
    const QString text = refused(error) + QStringLiteral("\nClose without them?");
    // Only Yes drops the entries.
    return Seams::message().show(text, Msg::YesNo | Msg::Question, getString(1002)) == Msg::Yes;
}

void logDroppedEdit(const std::exception& error) {
    // Goes to the warning log, not a box, because no one may be there to answer it.
    qWarning().noquote() << refused(error) + QStringLiteral("\nThe program ended without them.");
}

} // namespace CommandFailure
