#include "platform/io/DataFolder.h"

#include "platform/core/WriteAll.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace deepshaft
{
namespace
{
namespace fs = std::filesystem;

std::string systemError(int code)
{
    return std::strerror(code);
}

// "a/b/" and "a/b" name the same folder; path comparisons below work on the form without the slash.
fs::path withoutTrailingSlash(fs::path p)
{
    while (!p.has_filename() && p.has_relative_path())
        p = p.parent_path();
    return p;
}

// The absolute form with links and "." / ".." resolved as far as the path exists.
bool resolve(const fs::path& p, fs::path& resolved)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(p, ec);
    if (ec)
        return false;
    resolved = withoutTrailingSlash(fs::weakly_canonical(absolute, ec));
    return !ec;
}

// True when `folder` is `other` or one of the folders that hold it.
bool isSameOrAncestor(const fs::path& folder, const fs::path& other)
{
    auto f = folder.begin();
    auto o = other.begin();
    for (; f != folder.end(); ++f, ++o)
        if (o == other.end() || *f != *o)
            return false;
    return true;
}

// A relative path made only of "." and ".." names the working folder or one above it.
bool onlyDotComponents(const fs::path& p)
{
    return std::all_of(p.begin(), p.end(),
                       [](const fs::path& part) { return part.empty() || part == "." || part == ".."; });
}

// Makes the rename itself durable. A folder that cannot be synced (some file systems) is not a failure:
// the file's own content is already on the disk.
void syncFolderOf(const fs::path& file)
{
    fs::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

DataFolder::DataFolder(std::string path) : path_(std::move(path)), writer_(std::make_unique<FileWriter>()) {}

DataFolder::~DataFolder() = default;

void DataFolder::queueJob(FileWriter::Job job) const
{
    writer_->queue(std::move(job));
}

void DataFolder::queueWrite(std::string fullPath, std::vector<std::uint8_t> bytes,
                            std::function<void(const Result<void>&)> done) const
{
    queueJob(
        [this, fullPath = std::move(fullPath), bytes = std::move(bytes), done = std::move(done)]() -> FileWriter::Done
        {
            Result<void> written = writeWholeAtomic(fullPath, bytes);
            if (!done)
                return {};
            return [done, written = std::move(written)] { done(written); };
        });
}

void DataFolder::finishWrites() const
{
    writer_->finish();
}

void DataFolder::collectWrites() const
{
    writer_->collect();
}

std::size_t DataFolder::writesWaiting() const
{
    return writer_->waiting();
}

bool DataFolder::isNewFailure(const std::string& fullPath, const std::string& failure, const std::string& reason) const
{
    Failure& told = failures_[fullPath];
    told.reason = reason.empty() ? failure : reason;
    if (told.told == failure)
        return false;
    told.told = failure;
    return true;
}

std::string DataFolder::problem() const
{
    if (!usable_)
        return unusableReason_;
    for (const auto& [path, failure] : failures_)
        if (!failure.told.empty())
            return failure.reason;
    return {};
}

bool DataFolder::isNewNote(const std::string& fullPath, const std::string& note) const
{
    std::string& told = notes_[fullPath];
    if (told == note)
        return false;
    told = note;
    return true;
}

std::string DataFolder::failure(const std::string& fullPath) const
{
    const auto it = failures_.find(fullPath);
    return it == failures_.end() ? std::string() : it->second.told;
}

Result<void> DataFolder::ensureExists() const
{
    if (path_.empty())
        return Error{"data folder path is empty"};
    std::error_code ec;
    fs::create_directories(path_, ec);
    if (ec)
        return Error{"cannot create data folder " + path_ + ": " + ec.message()};
    if (!fs::is_directory(path_, ec))
        return Error{"data folder path " + path_ + " is not a folder"};
    // Saves create files in it; a read-only folder or file system is found now, not at the first save.
    if (::access(path_.c_str(), W_OK | X_OK) != 0)
        return Error{"data folder " + path_ + " is not writable: " + systemError(errno)};
    return {};
}

bool DataFolder::fileExists(const std::string& fullPath) const
{
    if (fullPath.empty())
        return false;
    std::error_code ec;
    const fs::file_status status = fs::status(fullPath, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

FileKind DataFolder::fileKind(const std::string& fullPath) const
{
    struct stat info
    {
    };
    if (fullPath.empty())
        return FileKind::Missing;
    if (::stat(fullPath.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}

namespace
{
// Reads a regular file up to maxBytes: the bytes and the file's size, or an error. `refuseLonger` makes a
// longer file an error instead of a prefix.
Result<FilePrefix> readUpTo(const std::string& fullPath, std::size_t maxBytes, bool refuseLonger)
{
    // Non-blocking, so a named pipe put in the file's place cannot hold the game up; the kind is checked
    // on the open file itself, so nothing swapped in after a check is read either.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Error{"cannot open " + fullPath + ": " + systemError(errno)};
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        return Error{fullPath + " is not a regular file"};
    }

    // Grow the buffer only as bytes actually arrive, so a huge or endless file stops at maxBytes.
    FilePrefix prefix;
    prefix.fileSize = static_cast<std::uint64_t>(info.st_size);
    std::vector<std::uint8_t>& bytes = prefix.bytes;
    std::uint8_t chunk[4096];
    for (;;)
    {
        const std::size_t room = maxBytes - bytes.size();
        const ssize_t got = ::read(fd, chunk, refuseLonger ? sizeof chunk : std::min(sizeof chunk, room));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            const int code = errno;
            ::close(fd);
            return Error{"cannot read " + fullPath + ": " + systemError(code)};
        }
        if (got == 0)
            break;
        if (static_cast<std::size_t>(got) > room)
        {
            ::close(fd);
            return Error{fullPath + " is longer than " + std::to_string(maxBytes) + " bytes"};
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (!refuseLonger && bytes.size() == maxBytes)
            break;
    }
    ::close(fd);
    prefix.fileSize = std::max<std::uint64_t>(prefix.fileSize, bytes.size());
    return prefix;
}
} // namespace

Result<std::vector<std::uint8_t>> DataFolder::readWhole(const std::string& fullPath, std::size_t maxBytes) const
{
    Result<FilePrefix> read = readUpTo(fullPath, maxBytes, true);
    if (!read)
        return Error{read.error()};
    return std::move(read.value().bytes);
}

Result<FilePrefix> DataFolder::readPrefix(const std::string& fullPath, std::size_t maxBytes) const
{
    return readUpTo(fullPath, maxBytes, false);
}

Result<void> DataFolder::writeWholeAtomic(const std::string& fullPath, std::span<const std::uint8_t> bytes) const
{
    const Result<bool> written = writeWholeAtomicIf(fullPath, bytes, [] { return true; });
    if (!written)
        return Error{written.error()};
    return {};
}

Result<bool> DataFolder::writeWholeAtomicIf(const std::string& fullPath, std::span<const std::uint8_t> bytes,
                                            const std::function<bool()>& stillWanted) const
{
    if (fullPath.empty())
        return Error{"save path is empty"};

    // 1. A temporary file in the same folder, so the final rename never crosses file systems.
    static std::atomic<unsigned long> counter{0}; // the writer's thread and the game's may both write
    const std::string tempPath =
        fullPath + ".tmp-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(++counter);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Error{"cannot create a temporary file beside " + fullPath + ": " + systemError(errno)};

    // 2. Write everything and push it to the disk before the old content goes away. Messages name the
    // target, not the temporary (which is gone), so the same failure reads the same every time.
    const auto fail = [&](const std::string& what, int code) -> Result<bool>
    {
        ::unlink(tempPath.c_str());
        return Error{what + " the new content of " + fullPath + ": " + systemError(code)};
    };
    if (const int code = writeAll(fd, bytes); code != 0)
    {
        ::close(fd);
        return fail("cannot write", code);
    }
    if (::fsync(fd) != 0)
    {
        const int code = errno;
        ::close(fd);
        return fail("cannot flush", code);
    }
    if (::close(fd) != 0)
        return fail("cannot close", errno);

    // 3. Swap it in: the target holds either the old or the new bytes, never a mix.
    if (!stillWanted())
    {
        ::unlink(tempPath.c_str());
        return false;
    }
    if (::rename(tempPath.c_str(), fullPath.c_str()) != 0)
        return fail("cannot put in place", errno);
    syncFolderOf(fullPath);
    notifyChanged();
    return true;
}

Result<void> DataFolder::removeAndRecreate() const
{
    // 1. Refuse every path that could name more than the game's own folder.
    if (path_.empty())
        return Error{"refusing to remove the data folder: the path is empty"};
    const fs::path folder = withoutTrailingSlash(fs::path(path_).lexically_normal());
    if (folder.empty() || (folder.is_relative() && onlyDotComponents(folder)))
        return Error{"refusing to remove the data folder " + path_ + ": it names the working folder or one above it"};

    fs::path resolved;
    if (!resolve(path_, resolved))
        return Error{"refusing to remove the data folder " + path_ + ": the path cannot be resolved"};
    if (resolved == resolved.root_path() || !resolved.has_relative_path())
        return Error{"refusing to remove the data folder " + path_ + ": it is the file-system root"};

    const char* home = std::getenv("HOME");
    fs::path resolvedHome;
    if (home != nullptr && home[0] != '\0' && resolve(home, resolvedHome) && isSameOrAncestor(resolved, resolvedHome))
        return Error{"refusing to remove the data folder " + path_ + ": it is or holds the home folder"};

    std::error_code ec;
    const fs::path working = fs::current_path(ec);
    fs::path resolvedWorking;
    if (!ec && resolve(working, resolvedWorking) && isSameOrAncestor(resolved, resolvedWorking))
        return Error{"refusing to remove the data folder " + path_ + ": it is or holds the working folder"};

    // 2. Delete it with everything in it. A link at the path is removed itself; its target is left alone.
    fs::remove_all(path_, ec);
    if (ec)
        return Error{"cannot remove the data folder " + path_ + ": " + ec.message()};
    notifyChanged();

    // 3. Create it again, empty.
    fs::create_directories(path_, ec);
    if (ec)
        return Error{"cannot create the data folder " + path_ + ": " + ec.message()};
    return {};
}

std::vector<std::string> DataFolder::entryNames() const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

Result<void> DataFolder::moveToFreeName(const std::string& fromPath, const std::string& toPath) const
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // One step that refuses a taken name; file systems without it fall back to the check below.
    if (::renameat2(AT_FDCWD, fromPath.c_str(), AT_FDCWD, toPath.c_str(), RENAME_NOREPLACE) == 0)
    {
        notifyChanged();
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS)
        return Error{"cannot rename " + fromPath + " to " + toPath + ": " + systemError(errno)};
#endif
    struct stat info
    {
    };
    if (::lstat(toPath.c_str(), &info) == 0)
        return Error{"cannot rename " + fromPath + " to " + toPath + ": the name is taken"};
    if (::rename(fromPath.c_str(), toPath.c_str()) != 0)
        return Error{"cannot rename " + fromPath + " to " + toPath + ": " + systemError(errno)};
    notifyChanged();
    return {};
}

Result<void> DataFolder::removeFile(const std::string& fullPath) const
{
    struct stat info
    {
    };
    if (::lstat(fullPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return Error{"cannot remove " + fullPath + ": not a regular file"};
    if (::unlink(fullPath.c_str()) != 0)
        return Error{"cannot remove " + fullPath + ": " + systemError(errno)};
    notifyChanged();
    return {};
}

namespace
{
// The process id in a temporary name "<file>.tmp-<pid>-<count>", or 0 when the name is not one; `target`
// gets "<file>".
long temporaryOwner(const std::string& name, std::string& target)
{
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0)
        return 0;
    long pid = 0;
    unsigned long count = 0;
    int used = 0;
    if (std::sscanf(name.c_str() + mark, ".tmp-%ld-%lu%n", &pid, &count, &used) != 2 ||
        mark + static_cast<std::size_t>(used) != name.size() || pid <= 0)
        return 0;
    target = name.substr(0, mark);
    return pid;
}

bool processRunning(long pid)
{
    if (pid == static_cast<long>(::getpid()))
        return false; // this game has no save under way while it opens its folder
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
} // namespace

std::size_t DataFolder::removeStaleTemporaries(const std::function<bool(const std::string& fileName)>& isOwn) const
{
    std::size_t removed = 0;
    for (const std::string& name : entryNames())
    {
        std::string target;
        const long owner = temporaryOwner(name, target);
        if (owner != 0 && isOwn(target) && !processRunning(owner) && removeFile(path_ + "/" + name))
            ++removed;
    }
    return removed;
}
} // namespace deepshaft
