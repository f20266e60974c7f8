/*
 * Creates folders and files that only their owner can open, narrows existing ones, and replaces a
 * file's content in one step. The functions that report failure return an error text, or nullopt
 * on success. Both creating functions share one walk that makes missing folders; the atomic write
 * makes none, so its folder must exist beforehand. No state is kept between calls.
 */
#include "engine/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// mkdir per missing component, so no folder made here is ever more open than 0700; folders
// that existed are left as they are.
std::optional<std::string> MakeMissingFolders(const std::string& dir) {
    if (dir.empty()) return "empty path";
    // Searching from 1 skips a leading slash: "/a/b" gives "/a", then "/a/b" when find returns
    // npos and substr takes the whole string.
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string prefix = dir.substr(0, slash);
        // A doubled or trailing slash gives a prefix ending in '/', already handled without it.
        if (!prefix.empty() && !prefix.ends_with('/')) {
            if (::mkdir(prefix.c_str(), 0700) == 0)
                ::chmod(prefix.c_str(), 0700);  // the umask may have narrowed it further
            else if (errno != EEXIST)
                return prefix + ": " + ErrnoText(errno);
        }
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    // EEXIST also comes back for a plain file, so the end result is checked here; stat accepts a
    // link to a folder.
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dir + ": not a directory";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MakePrivateFolder(const std::string& dir) {
    if (auto error = MakeMissingFolders(dir)) return error;
    struct stat st {};
    // An older or hand-made folder may be wider than 0700.
    if (::stat(dir.c_str(), &st) == 0 && (st.st_mode & 07777) != 0700 &&
        ::chmod(dir.c_str(), 0700) != 0)
        return dir + ": " + ErrnoText(errno);
    return std::nullopt;
}

std::optional<std::string> MakePrivateFile(const std::string& path) {
    if (path.empty()) return "empty path";
    // The folder it goes in may be shared (a log in /tmp): only folders made here are narrowed.
    if (const size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0)
        if (auto error = MakeMissingFolders(path.substr(0, slash))) return error;
    // Existing content stays, as nothing truncates. O_NONBLOCK keeps a FIFO without a reader from
    // hanging the open.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return path + ": " + ErrnoText(errno);
    struct stat st {};
    std::optional<std::string> error;
    // Checking the descriptor, not the path, ensures the file examined is the one narrowed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        error = path + ": not a regular file";
    else if ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0)
        error = path + ": " + ErrnoText(errno);
    ::close(fd);
    return error;
}

void NarrowToOwner(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    // 0 marks links and other kinds, which are left alone.
    const mode_t wanted = S_ISDIR(st.st_mode) ? 0700 : S_ISREG(st.st_mode) ? 0600 : 0;
    if (wanted && (st.st_mode & 07777) != wanted) ::chmod(path.c_str(), wanted);
}

std::optional<std::string> WritePrivateFile(const std::string& dir, const std::string& name,
                                            std::string_view bytes) {
    // The temp file shares the target's folder because rename cannot cross file systems.
    std::string temp = dir + "/" + std::string(kPrivateTempPrefix) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return ErrnoText(errno);
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t done = 0;
    // A write may take only part of the bytes, so the loop continues from done.
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += size_t(n);
    }
    // Data is flushed before the rename gives it the final name.
    ok = ok && ::fsync(fd) == 0;
    // Saved now, since close and unlink may overwrite errno.
    int saved = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temp.c_str(), (dir + "/" + name).c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (ok) return std::nullopt;
    ::unlink(temp.c_str());
    // A write returning 0 need not set errno, hence the EIO fallback.
    return ErrnoText(saved ? saved : EIO);
}

}  // namespace engine
