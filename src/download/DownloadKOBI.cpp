/*
 * Runs a download through the library returned by InterfaceLibraries::b770() and turns its flat
 * integer array into dives and database rows. downloadProfiles wraps runTransfer, which starts the
 * unit, polls its progress, fetches the profile, free-profile and info buffers and counts the
 * records. A nullopt answer or an exception ends in one error box, after stopping a transfer still
 * marked started. decodeRecord walks one record from the position the previous call returned and
 * hands free-dive sessions to decodeSession. setColumns writes a decoded dive into a recordset.
 * The buffers are members filled by runTransfer, so decoding reads what the last transfer
 * delivered.
 */
#include "DownloadKOBI.h"

#include "DiveColumns.h"
#include "DownloadProgress.h"
#include "InterfaceLibraries.h"
#include "LibraryCodes.h"
#include "MainModule.h"
#include "Numeric.h"
#include "ProfileText.h"
#include "RecordFields.h"
#include "Recordset.h"
#include "RuntimeError.h"
#include "Seams.h"
#include "Settings.h"
#include "diveFreeInfo.h"

#include <algorithm>

namespace {
const QString decodeSource = QStringLiteral("DownloadKOBI.storeProfiles");

// Minutes and seconds of a session header as one 16-bit count of seconds, each step in 32 bits
// with its overflow check: damaged minutes fail their record, even where the seconds would bring
// a wider sum back into range.
qint16 seconds(qint32 minutes, qint32 secs) {
    // Each step goes through a checked 32-bit conversion first. 2 minutes and 30 seconds give 120,
    // then 150, which fits. 600 minutes give 36000, which passes both 32-bit checks but fails the
    // 16-bit one.
    const qint32 inSeconds = num::toInt32(double(minutes) * 60);
    return num::toInt16(double(num::toInt32(double(inSeconds) + secs)));
}
} // namespace

// Both buffers start with one zero so that data() has storage before the first transfer sizes
// them.
DownloadKOBI::DownloadKOBI() : recordBuffer(1, 0), freeProfileBuffer(1, 0) {}

bool DownloadKOBI::downloadProfiles(DownloadProgress& progressDownload) {
    // Progress runs from 1 to 101: the transfer loop shows the library's 0 to 100 plus one, and 1
    // is the value every failure path resets to.
    progressDownload.setMax(101);
    BusyGuard busy;
    B770Library* library = nullptr;
    bool started = false;
    try {
        // A value from runTransfer is the final answer, with any message already shown. nullopt,
        // meaning the port or unit could not be used, falls through to the general error box, as
        // does any exception.
        if (const std::optional<bool> answer = runTransfer(progressDownload, busy, library, started))
            return *answer;
    } catch (const std::exception&) {
        // The box below is the whole report of this driver.
    }
    // A transfer left running would hold the unit and refuse the next attempt.
    if (started && library) {
        // Errors from the stop itself are swallowed so that the error box below is still shown.
        try {
            library->stopDownload();
        } catch (const std::exception&) {
        }
    }
    Seams::message().show(QStringLiteral("Error accessing serial port or downloading. Retry the previous operation. If "
                                         "the problem persists reinstall the SONA program."),
                          Msg::OkOnly | Msg::Critical, getString(1005));
    progressDownload.setValue(1);
    return false;
}

std::optional<bool> DownloadKOBI::runTransfer(DownloadProgress& progressDownload, BusyGuard& busy,
                                              B770Library*& library, bool& started) {
    // library is set through the reference before any call, so downloadProfiles can stop the
    // transfer even when a later step throws.
    library = &InterfaceLibraries::b770();
    library->getVersion();
    // A transfer already running holds the unit.
    if (library->getDownloadStatus() == LibraryCodes::Transferring)
        return std::nullopt;

    // A user who does not confirm ends the attempt with false and no error box.
    if (!confirmDeviceReady())
        return false;
    busy.renew();

    const qint32 port = Settings::instance().comPort();
    // A failed port check or start gives nullopt and so the caller's error box; started is still
    // false here, so no stop is attempted.
    if (library->EsisteSeriale(port) != LibraryCodes::Done)
        return std::nullopt;
    if (library->startDownload(port) != LibraryCodes::Done)
        return std::nullopt;
    // From here on a failure must stop the unit; downloadProfiles reads this flag after an
    // exception.
    started = true;

    showMessage(3045, Msg::Information, 1004);
    // bAbortDownload is set true for this transfer; the loop cancels once it reads false or once
    // stopAsked() returns true.
    bAbortDownload = true;

    while (library->getDownloadStatus() == LibraryCodes::Transferring) {
        // The library's percentage is clamped to 0 to 100 and moved up by one onto the range set
        // in downloadProfiles: -5 shows as 1, 130 as 101.
        progressDownload.setValue(std::clamp(library->getProgress(), 0, 100) + 1);
        if (!bAbortDownload || stopAsked()) {
            // A cancel stops the unit and returns false, which skips the general error box.
            library->stopDownload();
            progressDownload.setValue(1);
            return false;
        }
        // Events are processed between polls so the window stays responsive and a cancel can
        // arrive.
        Seams::events().processEvents();
    }

    const qint32 n = library->DimensioneProfili();
    const qint32 m = library->DimensioneFree();
    // A size of zero or below still gives a one-element buffer, so the pointers handed to the
    // library never come from an empty vector.
    recordBuffer.assign(size_t(std::max(n, 1)), 0);
    freeProfileBuffer.assign(size_t(std::max(m, 1)), 0);
    // With no profile data the library is not asked at all, and the transfer counts as delivered
    // with no records.
    qint32 fetch = LibraryCodes::Delivered;
    if (n > 0)
        fetch = library->downloadProfile(infoBuffer.data(), qint32(infoBuffer.size()), recordBuffer.data(), n,
                                         freeProfileBuffer.data(), m);
    // started is cleared before the stop, so a throwing stopDownload does not make
    // downloadProfiles stop a second time.
    started = false;
    library->stopDownload();

    // Only Delivered gives true. The three known error codes show their own message, and any other
    // code returns false silently; neither case reaches the general box.
    bool result = false;
    if (fetch == LibraryCodes::TimeOut) {
        showMessage(3035, Msg::Critical, 1005);
    } else if (fetch == LibraryCodes::PortError) {
        showMessage(3034, Msg::Critical, 1005);
    } else if (fetch == LibraryCodes::SyncError) {
        showMessage(3044, Msg::Critical, 1005);
    } else if (fetch == LibraryCodes::Delivered) {
        // An empty device holds no records at all.
        recordCount = n > 0 ? countRecords(recordBuffer) : 0;
        result = true;
        if (recordCount == 0)
            showNoDives();
    }
    return result;
}

qint64 DownloadKOBI::recordValues(qint32 mode, qint32 count) {
    // A free-dive record is SESSION_HEADER values plus five per dive of the session, and a scuba
    // record is SCUBA_HEADER values plus four per sample. A count of 10 gives SESSION_HEADER + 50
    // or SCUBA_HEADER + 40. The 64-bit product keeps a damaged count from overflowing before the
    // position check.
    return mode == Dive::FREE_DIVE_MODE ? SESSION_HEADER + 5 * qint64(count) : SCUBA_HEADER + 4 * qint64(count);
}

qint16 DownloadKOBI::countRecords(const std::vector<qint32>& recordBuffer) {
    static const QString source = QStringLiteral("DownloadKOBI.countRecords");
    const qint64 size = qint64(recordBuffer.size());
    // The library pads the array with zeros: what lies after the last value that is not 0 is no dive.
    const auto lastValue = std::find_if(recordBuffer.rbegin(), recordBuffer.rend(), [](qint32 v) { return v != 0; });
    // end is one past the last nonzero value: for [7, 3, 0, 0] it is 2, and an all-zero buffer
    // gives 0 and no records.
    const qint64 end = qint64(recordBuffer.rend() - lastValue);
    qint16 count = 0;
    qint64 p = 0;
    do {
        if (p >= end)
            break;
        // Each record holds its mode at offset 0 and its count at offset 6, and the mode decides
        // how long the record is.
        const qint32 mode = RecordFields::at(recordBuffer, p, source);
        const qint32 c = RecordFields::at(recordBuffer, RecordFields::toPosition(p + 6, source), source);
        if (c < 0)
            throw RuntimeError(RuntimeError::SubscriptOutOfRange, source,
                               QStringLiteral("Count below 0: the records are damaged"));
        // The step goes through RecordFields::toPosition, the same conversion decodeRecord
        // applies, so counting and decoding agree on where each record starts.
        const qint64 next = RecordFields::toPosition(p + recordValues(mode, c), source);
        // A record cut off by the end of the array is a transfer that did not fit.
        if (next > size)
            throw RuntimeError::subscript(source);
        count = RecordFields::toPosition(qint64(count) + 1, source);
        p = next;
    } while (p < size - 1);
    return count;
}

qint16 DownloadKOBI::decodeRecord(Dive& dive, qint16 p, qint32 recordNumber) {
    // v reads the value at an offset from the record start p, with the position checked by
    // toPosition and the index by at.
    auto v = [&](qint64 offset) {
        return RecordFields::at(recordBuffer, RecordFields::toPosition(p + offset, decodeSource), decodeSource);
    };
    const qint32 mode = v(0);
    dive.setDiveMode(mode);
    dive.setDateTime(RecordFields::dateTime(v(1), v(2), v(3), v(4), v(5), decodeSource));
    const qint32 c = v(6);
    if (c < 0)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, decodeSource,
                           QStringLiteral("Count below 0: the records are damaged"));
    // The count goes into the dive time first. For a free dive it stays there as the number of
    // dives, which decodeSession reads back; a scuba dive overwrites it with minutes below.
    dive.setDiveTime(c);
    // Depth arrives in tenths: 235 becomes 23.5.
    dive.setMaxDepth(float(v(7) / 10.0));
    dive.setMinTemperature(RecordFields::signedByte(v(8)));
    dive.setAutozero(v(9));
    dive.setWater(v(10));

    if (mode == Dive::FREE_DIVE_MODE) {
        try {
            decodeSession(dive, p, recordNumber);
        } catch (const RuntimeError& e) {
            // A time or alarm value too large for its field is the session's own damage: its count
            // still says where the next record starts.
            if (e.number() != RuntimeError::Overflow)
                throw;
            // DamagedRecord carries the original error and the start of the next record, computed
            // from the count that was already read.
            throw DamagedRecord(e, RecordFields::toPosition(p + recordValues(mode, c), decodeSource));
        }
    } else {
        dive.setVRis(v(11));
        dive.setAltitude(v(12));
        dive.setPersonalFactor(v(13));
        dive.setAscentMode(v(14));
        dive.setBuzzer(v(15));
        dive.setStop(v(16));
        dive.setAscent(v(17));
        dive.setDecoStop(v(18));
        dive.setViolationStop(v(19));
        dive.setDeco(v(20));
        dive.setNitroxMixture(v(21));
        dive.setPPO2(float(v(22) / 10.0));
        dive.setStartCNS(float(v(23)));
        dive.setMaxCNS(float(v(24)));
        dive.setDepthMeanPrec(float(v(25)));
        dive.setDepthMean(float(v(26)));
        dive.setDiveDays(v(27));
        // Both deep stops in one value: the first in the low four bits, the second above them.
        const qint32 packed = v(28);
        const qint32 low = packed & 15;
        dive.setDeepStop1(float(low));
        // Example: for a packed value of 83, the low bits give 3 and (83 - 3) / 16 gives 5.
        dive.setDeepStop2(float((packed - low) / 16));

        QVariantList tissues;
        // Ten tissue values follow at offsets 29 to 38, each divided by TISSUE_DIVISOR.
        for (qint32 j = 0; j <= 9; ++j)
            tissues.append(v(29 + j) / TISSUE_DIVISOR);
        dive.setStartTissue(tissues);

        for (qint32 k = 0; k < c; ++k) {
            // Sample k starts SCUBA_HEADER + 4k values into the record, which matches the length
            // recordValues gives.
            const qint64 s = SCUBA_HEADER + 4 * qint64(k);
            dive.addSample(float(v(s)), v(s + 1), v(s + 2), v(s + 3));
        }
        // The sample count is turned into minutes with Dive::SAMPLES_PER_MINUTE, replacing the
        // count set above.
        dive.setDiveTime(c / double(Dive::SAMPLES_PER_MINUTE));
    }
    // The returned position is the next record's start, the same one countRecords stepped to.
    return RecordFields::toPosition(p + recordValues(mode, c), decodeSource);
}

void DownloadKOBI::decodeSession(Dive& dive, qint16 p, qint32 recordNumber) {
    auto v = [&](qint64 offset) {
        return RecordFields::at(recordBuffer, RecordFields::toPosition(p + offset, decodeSource), decodeSource);
    };
    // The session is built apart and attached only at the end, so a value that fails leaves the
    // dive without a half-filled session; setColumns then refuses that dive.
    auto session = std::make_shared<diveFreeInfo>();
    // The session time and the two time-alarm values come as minute and second pairs, which
    // seconds() folds into seconds.
    session->setSessionTime(seconds(v(11), v(12)));
    session->setSurfTimeAlarm(num::toInt16(v(13)));
    session->setSurfTimeAlarmValue(seconds(v(14), v(15)));
    session->setMaxDepthAlarm(num::toInt16(v(16)));
    session->setMaxDepthAlarmValue(float(v(17)));
    session->setDiveTimeAlarm(num::toInt16(v(18)));
    session->setDiveTimeAlarmValue(seconds(v(19), v(20)));
    session->setAlDepthAlarm(num::toInt16(v(21)));
    session->setAlDepthValue(float(v(22)));

    // The number of dives in the session is the count decodeRecord stored as the dive time.
    const qint16 n = dive.getDiveTime();
    for (qint32 m = 0; m < n; ++m) {
        // Dive m of the session takes five values starting at SESSION_HEADER + 5m.
        const qint64 e = SESSION_HEADER + 5 * qint64(m);
        session->addFreeDive(float(v(e)), num::toInt16(v(e + 1)), num::toInt16(v(e + 2)), num::toInt16(v(e + 3)),
                             num::toInt16(v(e + 4)));
    }
    // Only the record whose number equals infoBuffer[12] receives a copy of the whole free-profile
    // buffer.
    if (recordNumber == infoBuffer[12])
        session->addProfileFree(QList<qint32>(freeProfileBuffer.begin(), freeProfileBuffer.end()));
    dive.setDiveFreeInfo(std::move(session));
}

void DownloadKOBI::setColumns(Recordset& rs, const Dive& dive, qint32 newFileID) {
    rs.setValue(DiveColumns::FILE_ID, newFileID);
    rs.setValue(QStringLiteral("DIVE_MODE"), dive.getDiveMode());
    rs.setValue(DiveColumns::DATETIME, dive.getDateTime());
    rs.setValue(QStringLiteral("DIVE_TIME"), dive.getDiveTime());
    rs.setValue(QStringLiteral("MAX_DEPTH"), single(dive.getMaxDepth()));
    rs.setValue(QStringLiteral("MIN_TEMP"), dive.getMinTemperature());
    rs.setValue(QStringLiteral("WATER_MODE"), dive.getWater());
    rs.setValue(QStringLiteral("AUTOZERO"), dive.getAutozero());

    const std::shared_ptr<diveFreeInfo> session = dive.diveFreeInfo();
    if (dive.getDiveMode() == Dive::FREE_DIVE_MODE) {
        // A free dive without a session is rejected with ObjectNotSet instead of being written
        // with empty columns.
        if (!session)
            throw RuntimeError(RuntimeError::ObjectNotSet, QStringLiteral("DownloadKOBI.storeProfiles"),
                               QStringLiteral("Object variable or With block variable not set"));
        // The session's values go into the columns the scuba layout uses for air and tank data,
        // and the scuba-only columns below are set to 0.
        rs.setValue(QStringLiteral("AIRTIME_FLAG"), session->sessionTime());
        rs.setValue(QStringLiteral("VOLUME_MEASURE"), session->surfTimeAlarm());
        rs.setValue(QStringLiteral("RESERVE100_FLAG"), session->surfTimeAlarmValue());
        rs.setValue(QStringLiteral("TANK_VOLUME"), session->maxDepthAlarm());
        rs.setValue(QStringLiteral("TANK_PRESSURE"), single(session->maxDepthAlarmValue()));
        rs.setValue(QStringLiteral("START_TANK_PRESSURE"), session->diveTimeAlarm());
        rs.setValue(QStringLiteral("STOP_TANK_PRESSURE"), session->diveTimeAlarmValue());
        rs.setValue(QStringLiteral("RESERVE50"), session->alDepthAlarm());
        rs.setValue(QStringLiteral("RESERVE100"), single(session->alDepthValue()));
        for (const char* column :
             {"DEPTH_M_PREC", "DEPTH_M", "DIVE_DAYS", "DEEP_STOP_1", "DEEP_STOP_2", "TANK_USE", "TSR"})
            rs.setValue(QLatin1String(column), 0);
        // The sample text is built from the session, not from the dive's scuba samples.
        rs.setValue(QStringLiteral("SAMPLE"), ProfileText::writeFreeDive(*session));
        return;
    }

    // On the scuba path come the header columns, then the ten tissues stored times 100, then the
    // RGBM columns, each converted by DiveColumns::stored.
    for (const DiveColumns::Number& column : DiveColumns::header())
        rs.setValue(QLatin1String(column.name), DiveColumns::stored(column, dive));
    for (qint16 n = 1; n <= 10; ++n)
        rs.setValue(DiveColumns::tissue(n), single(dive.getStartTissue(n) * 100));
    for (const DiveColumns::Number& column : DiveColumns::rgbm())
        rs.setValue(QLatin1String(column.name), DiveColumns::stored(column, dive));
    // The Kobi's personal factor lives in the column the other models use for TSR; it has no tank.
    rs.setValue(DiveColumns::TSR, dive.getPersonalFactor());
    for (const char* column : {"AIRTIME_FLAG", "VOLUME_MEASURE", "RESERVE100_FLAG", "TANK_VOLUME", "TANK_PRESSURE",
                               "START_TANK_PRESSURE", "STOP_TANK_PRESSURE", "RESERVE50", "RESERVE100", "TANK_USE"})
        rs.setValue(QLatin1String(column), 0);
    rs.setValue(QStringLiteral("SAMPLE"), ProfileText::write(dive, ProfileText::Layout::Scuba));
}
