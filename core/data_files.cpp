#include "core/data_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "core/text.h"
#include "core/utf8.h"

namespace xh {

namespace {

FileResult Failure(FileProblem p, std::string reason) { return {p, std::move(reason)}; }

FileProblem ProblemOfErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return FileProblem::NotFound;  // a loop of links names no file
    case EISDIR: return FileProblem::NotRegularFile;
    case EACCES:
    case EPERM:
    case EROFS: return FileProblem::NoPermission;
    case EFBIG: return FileProblem::TooLarge;
    default: return FileProblem::SystemError;
  }
}

FileResult ErrnoFailure(int err) { return Failure(ProblemOfErrno(err), SystemErrorText(err)); }

std::string KindText(mode_t mode) {
  if (S_ISDIR(mode)) return XhTr("xh::Files", "這是一個目錄，不是一般檔案");
  if (S_ISFIFO(mode)) return XhTr("xh::Files", "這是具名管道 (FIFO)，不是一般檔案");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return XhTr("xh::Files", "這是裝置，不是一般檔案");
  if (S_ISSOCK(mode)) return XhTr("xh::Files", "這是 socket，不是一般檔案");
  return XhTr("xh::Files", "不是一般檔案");
}

std::string TooLargeText(std::size_t maxBytes) {
  return FillArgs(XhTr("xh::Files", "檔案太大 (超過 %1 位元組)"), {std::to_string(maxBytes)});
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The file a path names after following symbolic links (up to the system's
// limit); the path itself when it does not exist yet. A dangling link
// gives its target, so the save creates the linked file.
std::filesystem::path LinkTarget(const std::filesystem::path& path, int& err) {
  namespace fs = std::filesystem;
  err = 0;
  fs::path p = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || !fs::is_symlink(st)) return p;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      err = ec.value();
      return p;
    }
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  err = ELOOP;
  return p;
}

// A temporary name beside the target, within the folder's name limit: the
// file name shortened (at a UTF-8 character boundary) so that the suffix
// fits.
std::string TemporaryName(const std::filesystem::path& target, std::mt19937_64& rng) {
  const std::string dir = target.has_parent_path() ? target.parent_path().string() + "/" : "";
  std::string name = target.filename().string();
  long nameMax = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = NAME_MAX;
  constexpr std::size_t kSuffix = 12;  // "." + 6 letters + ".tmp" + "."
  const std::size_t room = static_cast<std::size_t>(nameMax) > kSuffix + 1
                               ? static_cast<std::size_t>(nameMax) - kSuffix
                               : 1;
  Utf8CutToBytes(name, room);
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kLetters[rng() % (sizeof kLetters - 1)];
  return dir + "." + name + "." + suffix + ".tmp";
}

// Writes to a FIFO or a character device (/dev/stdout, /dev/null) as it is:
// there is no old file to keep. A FIFO without a reader is refused at once
// instead of waiting for one.
FileResult WriteStream(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENXIO)
      return Failure(FileProblem::SystemError, XhTr("xh::Files", "具名管道沒有讀取的一方"));
    return ErrnoFailure(errno);
  }
  // Blocking writes from here on: a reader that is slow is waited for.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int err = 0;
  if (!WriteAll(fd, bytes)) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err == 0 ? FileResult{} : ErrnoFailure(err);
}

}  // namespace

std::vector<std::filesystem::path> DataFilePlaces(std::string_view name) {
  namespace fs = std::filesystem;
  std::vector<fs::path> places{fs::path(name)};
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) {
    const fs::path dir = exe.parent_path();
    places.push_back(dir / name);
    places.push_back(dir / ".." / "share" / "xingheng" / name);
    places.push_back(dir / ".." / "data" / name);
  }
  return places;
}

std::filesystem::path FindDataFile(std::string_view name) {
  for (const std::filesystem::path& p : DataFilePlaces(name)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::filesystem::path(name);
}

std::string SystemErrorText(int err) {
  const char* zh = nullptr;
  switch (err) {
    case ENOENT: zh = XhTr("xh::Files", "找不到這個檔案或目錄"); break;
    case ENOTDIR: zh = XhTr("xh::Files", "路徑中有一項不是目錄"); break;
    case EISDIR: zh = XhTr("xh::Files", "這是一個目錄，不是一般檔案"); break;
    case EACCES:
    case EPERM: zh = XhTr("xh::Files", "沒有權限"); break;
    case EROFS: zh = XhTr("xh::Files", "唯讀的檔案系統"); break;
    case ENOSPC: zh = XhTr("xh::Files", "磁碟已滿"); break;
    case EDQUOT: zh = XhTr("xh::Files", "超過磁碟配額"); break;
    case EFBIG: zh = XhTr("xh::Files", "檔案超過允許的大小"); break;
    case ENAMETOOLONG: zh = XhTr("xh::Files", "檔名太長"); break;
    case ELOOP: zh = XhTr("xh::Files", "符號連結太多層"); break;
    case EIO: zh = XhTr("xh::Files", "磁碟讀寫錯誤"); break;
    default: break;
  }
  const std::string sys = std::strerror(err);
  return zh ? std::string(zh) + " (" + sys + ")" : sys;
}

FileResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO for reading returns at once instead of
  // waiting for a writer; the kind is checked before anything is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return Failure(FileProblem::NotFound, XhTr("xh::Files", "找不到這個檔案"));
    if (err == EACCES || err == EPERM)
      return Failure(FileProblem::NoPermission, XhTr("xh::Files", "沒有讀取權限"));
    return ErrnoFailure(err);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return ErrnoFailure(err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failure(FileProblem::NotRegularFile, KindText(st.st_mode));
  }
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return Failure(FileProblem::TooLarge, TooLargeText(maxBytes));
  }
  // Read to the cap and one byte past it: a file that grew is still caught.
  std::string out(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      if (out.size() > maxBytes) break;
      out.resize(std::min(maxBytes + 1, out.size() * 2 + 4096));
    }
    const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return ErrnoFailure(err);
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (have > maxBytes) return Failure(FileProblem::TooLarge, TooLargeText(maxBytes));
  out.resize(have);
  bytes = std::move(out);
  return {};
}

FileResult WriteFileSafely(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty()) return Failure(FileProblem::NotFound, XhTr("xh::Files", "未輸入檔案名稱"));
  // A FIFO or character device, also behind a link (/dev/stdout is a link
  // to /proc/self/fd/1, and that one to the pipe or terminal).
  if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)))
    return WriteStream(path, bytes);
  int err = 0;
  const std::filesystem::path target = LinkTarget(path, err);
  if (err != 0) return ErrnoFailure(err);

  // Keep the permissions of the file replaced; a new file gets the usual.
  mode_t mode;
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing) {
    if (!S_ISREG(old.st_mode)) return Failure(FileProblem::NotRegularFile, KindText(old.st_mode));
    // No write permission for anyone is read-only even to the superuser.
    if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
      return Failure(FileProblem::NoPermission, XhTr("xh::Files", "檔案是唯讀的，不能覆寫"));
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    return ErrnoFailure(errno);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  std::random_device seed;
  std::mt19937_64 rng((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^
                      static_cast<std::uint64_t>(::getpid()));
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = TemporaryName(target, rng);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return ErrnoFailure(errno);
  }
  if (fd < 0) return ErrnoFailure(EEXIST);
  err = 0;
  // The owner of a replaced file stays its owner where the system lets us
  // (the superuser saving a user's file); elsewhere it is ours already.
  if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
    (void)!::fchown(fd, old.st_uid, old.st_gid);
  if (!WriteAll(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return ErrnoFailure(err);
  }
  // The rename itself on the disk.
  const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

}  // namespace xh
