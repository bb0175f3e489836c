/*
 * Reads, writes and locks files through POSIX descriptors, reporting failure by return value and
 * an optional reason text. A replacing write runs writeTemp, then renameInto, and noteWrite
 * records the outcome, so the target name never points at half-written bytes. The set of failing
 * paths is shared by all writers and guarded by a mutex; the fault switch and the temporary-name
 * counter are atomics.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace eng::files {

namespace {

// The errno that writeAll should pretend to hit; 0 lets writes through.
std::atomic<int> gWriteFault{0};
std::mutex gFailingMutex;
// Holds paths, not attempts: two failed writes to one path count once, and a later good write to
// it removes the entry.
std::set<std::string> gFailing;

// Hands `ok` back unchanged so that callers can record and return in one statement.
bool noteWrite(const std::string& path, bool ok) {
    std::lock_guard<std::mutex> lock(gFailingMutex);
    if (ok)
        gFailing.erase(path);
    else
        gFailing.insert(path);
    return ok;
}
std::atomic<unsigned> gTempCounter{0};

void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

std::string errnoText(int e) {
    return std::strerror(e);
}

// A name beside `path` that no other process and no other write of ours uses.
std::string tempNameFor(const std::string& path) {
    // The process id separates running copies and the counter separates writes within one, giving
    // names like "save.tmp-41-0".
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter.fetch_add(1));
}

std::string folderOf(const std::string& path) {
    fs::path p(path);
    // A bare file name has no parent part, so "." stands in and the folder can still be opened for
    // flushing.
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// Makes a rename in `folder` durable. File systems that cannot flush a folder (EINVAL) are
// taken as they are.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    // Checked before the loop, so a simulated fault fails an empty write too. Setting errno lets
    // callers report it like a real one.
    if (int fault = gWriteFault.load()) {
        errno = fault;
        return false;
    }
    while (size > 0) {
        // write may take fewer bytes than asked: with 10 to write and 4 taken, the next round
        // starts 4 further on with 6 left. EINTR means a signal came before anything was written,
        // so the same call is repeated.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes `bytes` to a fresh temporary file beside `path` and flushes it; returns its name, or
// an empty text (with nothing left behind) on failure.
std::string writeTemp(const std::string& path, const Bytes& bytes, std::string* why) {
    if (fs::path(path).has_parent_path()) ensureDirectory(folderOf(path));
    std::string tmp = tempNameFor(path);
    // O_EXCL makes the open fail if the name already exists, so another file is never overwritten.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        setWhy(why, errnoText(errno));
        return {};
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved now because the close below can change errno.
    int err = errno;
    // close can report a late write error. It counts only if nothing failed earlier, so `why`
    // keeps the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        setWhy(why, errnoText(err));
        return {};
    }
    return tmp;
}

bool renameInto(const std::string& tmp, const std::string& path, std::string* why) {
    // The temporary file lies in the target's folder, so the rename stays on one file system and
    // replaces the old name in a single step.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        setWhy(why, errnoText(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

}  // namespace

std::string defaultPersistentDataPath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* d = std::getenv("SIDESTREET_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return join(x, "sidestreet");
    if (const char* h = std::getenv("HOME"); h && *h) return join(join(h, ".local/share"), "sidestreet");
    return "sidestreet-data";
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Checks type and size on the open descriptor, not on the path, so the file examined is the file
// read even if the name is changed meanwhile. Each exit closes the descriptor.
std::optional<Bytes> readFile(const std::string& path, size_t maxBytes, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<Bytes> {
        setWhy(why, reason);
        Log::warning("Cannot read " + path + ": " + reason);
        return std::nullopt;
    };
    // Non-blocking open: a pipe with no writer must not hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is an ordinary answer, so it sets the reason but skips the warning that
        // refuse logs.
        if (errno == ENOENT || errno == ENOTDIR) {
            setWhy(why, "no such file");
            return std::nullopt;
        }
        return refuse(errnoText(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        return refuse(errnoText(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    Bytes data(static_cast<size_t>(st.st_size));
    size_t have = 0;
    // The file may grow while it is read: read until the end, never past the limit.
    for (;;) {
        // A full buffer does not prove the end was reached, so it grows and reads again. A
        // 100-byte file fills its 100 bytes, grows to 4096, gets 0 from read and is cut back to
        // 100 below.
        if (have == data.size()) {
            if (data.size() >= maxBytes + 1) break;
            // The buffer may hold one byte more than the limit: with a limit of 10 it stops at 11,
            // and an 11th byte proves the file is too large.
            data.resize(std::min(maxBytes + 1, std::max<size_t>(4096, data.size() * 2)));
        }
        ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return refuse(errnoText(e));
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    if (have > maxBytes) return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    data.resize(have);
    return data;
}

std::optional<std::string> readText(const std::string& path, size_t maxBytes, std::string* why) {
    auto b = readFile(path, maxBytes, why);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

bool writeFileAtomic(const std::string& path, const Bytes& bytes, std::string* why) {
    std::string tmp = writeTemp(path, bytes, why);
    // An empty name means writeTemp failed and has set `why` already, so the rename is skipped.
    return noteWrite(path, !tmp.empty() && renameInto(tmp, path, why));
}

bool writeTextAtomic(const std::string& path, const std::string& text, std::string* why) {
    return writeFileAtomic(path, Bytes(text.begin(), text.end()), why);
}

// The new bytes are on disk before the old file is touched, then the backup is made, and the
// rename comes last. A failure at any step leaves `path` naming the old file.
bool replaceKeepingBackup(const std::string& path, const std::string& backupPath, const Bytes& bytes,
                          bool keepOld, std::string* why) {
    std::string tmp = writeTemp(path, bytes, why);
    if (tmp.empty()) return noteWrite(path, false);
    if (keepOld && exists(path)) {
        // A second name for the old file costs no copy; where links are not supported the
        // old bytes are copied instead.
        std::string link = tempNameFor(backupPath);
        // link cannot replace an existing name, so the link gets a temporary name first and is
        // then renamed over the previous backup.
        bool kept = ::link(path.c_str(), link.c_str()) == 0;
        if (kept) {
            kept = std::rename(link.c_str(), backupPath.c_str()) == 0;
            if (!kept) ::unlink(link.c_str());
        } else {
            // The copy goes through writeFileAtomic, so its result is also recorded under
            // backupPath, and the default read limit applies.
            kept = copyFile(path, backupPath);
        }
        if (!kept) {
            // Without its backup the old file must stay: it may be the last good copy.
            setWhy(why, "could not keep the previous copy: " + errnoText(errno));
            ::unlink(tmp.c_str());
            return noteWrite(path, false);
        }
    }
    return noteWrite(path, renameInto(tmp, path, why));
}

// Appends in place without a temporary file, and its failures are not counted by
// failingWriteCount.
bool appendLine(const std::string& path, const std::string& line) {
    fs::path target(path);
    if (target.has_parent_path()) ensureDirectory(target.parent_path().string());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string l = line + "\n";
    bool ok = writeAll(fd, reinterpret_cast<const uint8_t*>(l.data()), l.size()) && ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    // Also false when there was nothing to remove.
    return fs::remove(path, ec);
}

// Takes the first free number: if ".corrupt-1" exists, the file becomes ".corrupt-2". The result
// is empty when the rename fails or all 999 names are taken.
std::string setAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so a link with no target still counts as a used
        // name.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        return ec ? std::string() : aside;
    }
    return {};
}

bool copyFile(const std::string& from, const std::string& to) {
    auto b = readFile(from);
    return b && writeFileAtomic(to, *b);
}

bool ensureDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code alone.
    return !ec;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// ---------------------------------------------------------------- folder lock

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// The lock belongs to the open descriptor, not to the file's existence, so a lock file left on
// disk blocks nobody. Acquiring a file this object already holds fails, because flock treats the
// second open as a separate holder.
bool FolderLock::acquire(const std::string& folder, const std::string& name, std::string* why) {
    ensureDirectory(folder);
    const std::string path = join(folder, name);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        setWhy(why, path + ": " + errnoText(errno));
        return false;
    }
    // LOCK_NB returns at once with EWOULDBLOCK instead of waiting for the holder to finish.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        setWhy(why,
               e == EWOULDBLOCK ? "another copy of the game is using " + folder : path + ": " + errnoText(e));
        return false;
    }
    // An earlier lock is given up only once the new one is held, so a failed acquire leaves it in
    // place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}

size_t failingWriteCount() {
    std::lock_guard<std::mutex> lock(gFailingMutex);
    return gFailing.size();
}

void forgetWriteFailures() {
    std::lock_guard<std::mutex> lock(gFailingMutex);
    gFailing.clear();
}

void simulateWriteFailure(int errorNumber) {
    gWriteFault.store(errorNumber);
}

}  // namespace eng::files
