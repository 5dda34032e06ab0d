#pragma once
// The raw printer port: bytes (label-printer commands) sent as they are to a
// destination that is a setting:
//   "file:PATH"    appended to a file (the default: a file beside the
//                  database, so nothing is lost on a machine without a label
//                  printer);
//   "device:PATH"  written to a device such as /dev/usb/lp0;
//   "lp:QUEUE"     handed to CUPS in raw mode (`lp -o raw -d QUEUE`), the
//                  program started with an argument vector, never a shell;
//                  "lp:" alone names the system's default queue (`lp -o raw`),
//                  which fails when the system has none.
// A bare path counts as "file:".
#include <stdexcept>
#include <string>
#include <string_view>

namespace print {

class PortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RawPort {
public:
    enum class Kind { File, Device, Queue };

    explicit RawPort(std::string destination);

    // The destination used when none is configured: the file
    // "Etiquetas.prn" in the database folder.
    static std::string defaultDestination(const std::string& databaseFolder);

    Kind kind() const { return kind_; }
    const std::string& target() const { return target_; }

    // Sends the bytes; throws PortError with the system's reason when the
    // destination refuses them.
    void write(std::string_view bytes) const;

private:
    void writeFile(std::string_view bytes, bool append) const;
    void writeQueue(std::string_view bytes) const;

    Kind kind_ = Kind::File;
    std::string target_;
};

} // namespace print
