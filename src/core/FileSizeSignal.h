#pragma once

// A file-size limit (`ulimit -f`) ends a process that writes past it, by a signal, halfway through
// whatever it was writing: some settings stored and others not, a logbook with a hot journal, a
// temporary file left beside the one chosen. Caught, the signal does nothing and the write fails
// instead (EFBIG), as on a full disk: the file is kept as it was and the user is told.
//
//     int main(int argc, char** argv) {
//         FileSizeSignal::failWritesInstead();
//         QApplication app(argc, argv);
namespace FileSizeSignal {

// Call once at start-up, before anything is written. A program this one starts gets the system's
// default again.
void failWritesInstead();

} // namespace FileSizeSignal
