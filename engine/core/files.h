#pragma once
// File access. Every file the game writes goes through writeFileAtomic: the bytes go to a
// temporary file beside the target, are flushed to disk, replace the target by rename, and the
// folder is flushed too, so a crash, a power cut or a full disk mid-write never leaves a torn
// file or loses the new name.
//
// Every file the game reads goes through readFile: only regular files are read, and only up
// to a size limit, so a directory, a device, a pipe or a runaway file where data belongs gives
// a clear error instead of an exception or an endless read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::files {

using Bytes = std::vector<uint8_t>;

// Default read limit: far above any asset or stored file the game has.
inline constexpr size_t kMaxReadBytes = size_t{64} << 20;
// Limit for the small files the game stores itself (save record, preferences, progress).
inline constexpr size_t kMaxStoredFileBytes = size_t{8} << 20;

// The persistent data folder: the --data flag, else $SIDESTREET_DATA_DIR, else
// $XDG_DATA_HOME/sidestreet, else ~/.local/share/sidestreet.
std::string defaultPersistentDataPath();

// True for a regular file (a directory or device of that name is not a file).
bool exists(const std::string& path);
// nullopt when the path is missing, not a regular file, larger than maxBytes or unreadable.
// Every case but a missing file logs a warning naming the reason; `why` gets the reason in
// all cases.
std::optional<Bytes> readFile(const std::string& path, size_t maxBytes = kMaxReadBytes,
                              std::string* why = nullptr);
std::optional<std::string> readText(const std::string& path, size_t maxBytes = kMaxReadBytes,
                                    std::string* why = nullptr);
// False when the bytes could not be made durable; the previous file is then untouched and
// `why` says what failed ("No space left on device"). Nothing is logged: the caller knows
// what the file means to the player.
bool writeFileAtomic(const std::string& path, const Bytes& bytes, std::string* why = nullptr);
bool writeTextAtomic(const std::string& path, const std::string& text, std::string* why = nullptr);
// Like writeFileAtomic, and the file being replaced is kept as `backupPath` (when
// `keepOld` is set, i.e. the caller knows it to be good). The target name always names a
// complete file: the old one is linked to the backup name before the new one is renamed in.
bool replaceKeepingBackup(const std::string& path, const std::string& backupPath, const Bytes& bytes,
                          bool keepOld, std::string* why = nullptr);
// Appends one line and flushes it; used for event logs where a torn last line is tolerable.
bool appendLine(const std::string& path, const std::string& line);
bool removeFile(const std::string& path);
// Keeps a damaged file for inspection: renames it to "<path>.corrupt-<n>"; returns the new name.
std::string setAside(const std::string& path);
bool copyFile(const std::string& from, const std::string& to);
bool ensureDirectory(const std::string& path);
std::string join(const std::string& folder, const std::string& name);

// Holds an advisory lock on a file for as long as it lives (flock, released at exit or
// crash by the system). Used to keep a second running copy off one data folder.
class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Locks "<folder>/<name>"; false (and `why`) when another process holds it.
    bool acquire(const std::string& folder, const std::string& name, std::string* why = nullptr);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Files whose last durable write failed and has not been followed by a good one: what the
// player has not got on disk right now. A new World starts with none.
size_t failingWriteCount();
void forgetWriteFailures();

// Simulated storage faults for tests: while set, every durable write fails with this errno
// (ENOSPC for a full disk); 0 switches it off.
void simulateWriteFailure(int errorNumber);

}  // namespace eng::files
