/*
 * Keeps one process-wide set of installed services and implements the Seams getters and install
 * functions over it, most of them generated by one macro. A getter throws std::logic_error naming
 * the service when none is installed. The disk is the exception: its getter falls back to
 * SystemDisk, built on fdatasync. reset() replaces the whole set at once, and the file also holds
 * the default DiskService calls and HelpService's page naming.
 */
#include "Seams.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {
struct Installed {
    std::unique_ptr<MessageService> message;
    std::unique_ptr<InputService> input;
    std::unique_ptr<FileDialogService> fileDialogs;
    std::unique_ptr<BusyPointer> busyPointer;
    std::unique_ptr<EventPump> events;
    std::unique_ptr<ClipboardService> clipboard;
    std::unique_ptr<PrinterService> printers;
    std::unique_ptr<SpreadsheetService> spreadsheet;
    std::unique_ptr<HelpService> help;
    std::unique_ptr<SystemInfoService> systemInfo;
    std::unique_ptr<ClockService> clock;
    std::unique_ptr<DiskService> disk;
};

class SystemDisk : public DiskService {
public:
    int sync(int descriptor) override {
        // A sync interrupted by a signal is retried; any other failure returns its errno and a
        // success returns 0.
        while (::fdatasync(descriptor) != 0) {
            if (errno != EINTR)
                return errno;
        }
        return 0;
    }
};

// Being a function-local static, the set is built at first use, whatever order other statics are
// built in.
Installed& installed() {
    static Installed services;
    return services;
}

// The service's name goes into the message, so a missing installation names itself.
template <typename T> T& get(const std::unique_ptr<T>& service, const char* name) {
    if (!service)
        throw std::logic_error(std::string("service not installed: ") + name);
    return *service;
}
} // namespace

// #member turns the member name into the text the getter's error shows.
#define SONA_SEAM(Type, member)                                                                                        \
    Type& Seams::member() {                                                                                            \
        return get(installed().member, #member);                                                                       \
    }                                                                                                                  \
    void Seams::install(std::unique_ptr<Type> s) {                                                                     \
        installed().member = std::move(s);                                                                             \
    }

SONA_SEAM(MessageService, message)
SONA_SEAM(InputService, input)
SONA_SEAM(FileDialogService, fileDialogs)
SONA_SEAM(BusyPointer, busyPointer)
SONA_SEAM(EventPump, events)
SONA_SEAM(ClipboardService, clipboard)
SONA_SEAM(PrinterService, printers)
SONA_SEAM(SpreadsheetService, spreadsheet)
SONA_SEAM(HelpService, help)
SONA_SEAM(SystemInfoService, systemInfo)
SONA_SEAM(ClockService, clock)

#undef SONA_SEAM

DiskService& Seams::disk() {
    static SystemDisk system;
    // With no fake installed, or a null one, the system's own disk is used.
    return installed().disk ? *installed().disk : system;
}

void Seams::install(std::unique_ptr<DiskService> s) {
    installed().disk = std::move(s);
}

int DiskService::openUnnamed(const QByteArray& folder, unsigned mode) {
    // O_TMPFILE makes a file with no name in the folder. Failure comes back as minus errno, so a
    // caller tells it apart from any valid descriptor.
    const int descriptor = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(mode));
    return descriptor >= 0 ? descriptor : -errno;
}

int DiskService::close(int descriptor) {
    return ::close(descriptor) == 0 ? 0 : errno;
}

void Seams::reset() {
    // Destroys every installed service, a disk fake included, so disk() goes back to the system's
    // own.
    installed() = Installed{};
}

QString HelpService::page(const QString& helpFile, int command) {
    QString page = helpFile;
    // Every ".html" in the path is replaced: "help/SONA2_e.html" becomes
    // "help/SONA2_e_index.html". Any command other than 2 returns the file unchanged.
    if (command == 2)
        page.replace(QLatin1String(".html"), QLatin1String("_index.html"));
    return page;
}
