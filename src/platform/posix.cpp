// POSIX side of the platform layer: system calls only.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#ifdef __linux__
#include <sched.h>
#endif
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "logic/ascii_case.h"
#include "logic/text_encoding.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

// The system's words for the error; strerror() may share one buffer between
// threads, the error category does not.
std::string describe_errno(int err) { return std::generic_category().message(err); }

DiskError::Kind kind_of(int err) {
  switch (err) {
    case ENOENT: return DiskError::not_found;
    case EACCES:
    case EPERM: return DiskError::access_denied;
    case EROFS: return DiskError::read_only;
    case EBUSY:
    case ETXTBSY: return DiskError::in_use;
    case EEXIST: return DiskError::name_taken;
    case ENOSPC:
    case EDQUOT: return DiskError::disk_full;
    case ENAMETOOLONG: return DiskError::name_too_long;
    case ENOTDIR: return DiskError::not_a_folder;
    case EISDIR: return DiskError::is_a_folder;
    case ENOMEM: return DiskError::out_of_memory;
    default: return DiskError::other;
  }
}

bool fail_with(DiskError* error, int err) {
  return disk_failed(error, kind_of(err), err, describe_errno(err));
}

bool fail_with(DiskError* error, const std::error_code& ec) {
  return disk_failed(error, kind_of(ec.value()), ec.value(), ec.message());
}

bool fail_with_errno(DiskError* error) { return fail_with(error, errno); }

FileInfo info_of(const struct stat& st) {
  FileInfo info;
  info.id.device = static_cast<std::uint64_t>(st.st_dev);
  info.id.object = static_cast<std::uint64_t>(st.st_ino);
  info.is_folder = S_ISDIR(st.st_mode);
  info.is_file = S_ISREG(st.st_mode);
  info.size = static_cast<std::uint64_t>(st.st_size);
#ifdef __APPLE__
  info.modified = static_cast<std::int64_t>(st.st_mtimespec.tv_sec) * 1000000000 +
                  st.st_mtimespec.tv_nsec;
#else
  info.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
  info.mode = static_cast<std::uint32_t>(st.st_mode & 07777);
  info.owner = static_cast<std::uint32_t>(st.st_uid);
  info.group = static_cast<std::uint32_t>(st.st_gid);
  return info;
}

bool write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes what `flush_one` flushes of each path, a few at once: the disk
// takes many flushes together nearly as fast as one. Says the first failure.
bool flush_each(const std::vector<std::string>& paths, int (*flush_one)(int), DiskError* error) {
  const unsigned long err = platform::each_a_few_at_once(paths.size(), [&](std::size_t i) {
    const int fd = ::open(paths[i].c_str(), O_RDONLY | O_CLOEXEC);
    int e = fd < 0 ? errno : 0;
    if (fd >= 0) {
      if (flush_one(fd) != 0) e = errno;
      ::close(fd);
    }
    return static_cast<unsigned long>(e);
  });
  return err == 0 || fail_with(error, static_cast<int>(err));
}

int flush_file_bytes(int fd) {
#if defined(__linux__)
  // The bytes and what reading them back needs, not the times.
  return fdatasync(fd);
#else
  return fsync(fd);
#endif
}

int flush_folder(int fd) { return fsync(fd); }

std::vector<std::string> files_of(const std::vector<Path>& files) {
  std::vector<std::string> paths;
  for (const Path& file : files) paths.push_back(file.native());
  return paths;
}

std::vector<std::string> folders_of(const std::vector<Path>& files) {
  std::set<std::string> folders;
  for (const Path& file : files) {
    const Path folder = file.parent_path();
    folders.insert(folder.empty() ? "." : folder.native());
  }
  return {folders.begin(), folders.end()};
}

// What a folder entry is. The listing's own file type answers without a
// stat, except for links, which are followed to learn what they name.
void type_of(int dir, unsigned char type, const char* name, FolderEntry* e) {
  struct stat st;
  if (type == DT_UNKNOWN && ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) type = DT_LNK;
    else if (S_ISDIR(st.st_mode)) type = DT_DIR;
    else if (S_ISREG(st.st_mode)) type = DT_REG;
  }
  e->is_link = type == DT_LNK;
  if (e->is_link && ::fstatat(dir, name, &st, 0) == 0) {
    e->is_folder = S_ISDIR(st.st_mode);
    e->is_file = S_ISREG(st.st_mode);
  } else if (!e->is_link) {
    e->is_folder = type == DT_DIR;
    e->is_file = type == DT_REG;
  }
}

class TerminalScreen : public Screen {
 public:
  void write(std::string_view text) override { fwrite(text.data(), 1, text.size(), stdout); }
  void write_gbk(std::string_view bytes) override { write(bytes); }
  bool shows_unicode() override {
    static const bool utf8 = [] {
      const char* previous = setlocale(LC_CTYPE, nullptr);
      std::string saved = previous ? previous : "C";
      bool result = false;
      if (setlocale(LC_CTYPE, "")) {
        std::string codeset = nl_langinfo(CODESET);
        result = equal_ignoring_ascii_case(codeset, "utf-8") ||
                 equal_ignoring_ascii_case(codeset, "utf8");
      }
      setlocale(LC_CTYPE, saved.c_str());
      return result;
    }();
    return utf8;
  }
  int columns() override {
    winsize size{};
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
  }
};

// The terminal as it was before the pause, for the signal handler.
struct termios saved_terminal;
volatile sig_atomic_t terminal_changed = 0;

void restore_terminal_and_die(int sig) {
  if (terminal_changed) tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

namespace {

bool is_dot_or_dot_dot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The entries of an open folder, its own "." and ".." left out.
bool read_entries(DIR* dir, std::vector<FolderEntry>* entries, DiskError* error) {
  entries->clear();
  for (;;) {
    errno = 0;  // how readdir() tells the end from an error
    const struct dirent* d = ::readdir(dir);
    if (!d) break;
    if (is_dot_or_dot_dot(d->d_name)) continue;
    FolderEntry e;
    e.name = d->d_name;
    type_of(dirfd(dir), d->d_type, d->d_name, &e);
    entries->push_back(std::move(e));
  }
  const int err = errno;
  return err == 0 || fail_with(error, err);
}

#ifdef __linux__
// The same from a folder's descriptor, read straight into a buffer on the
// stack: a walk lists every folder once, and opendir() would look at the
// folder again and allocate its own buffer each time.
bool read_entries(int dir, std::vector<FolderEntry>* entries, DiskError* error) {
  entries->clear();
  alignas(struct dirent64) char buffer[32 * 1024];
  for (;;) {
    const ssize_t n = ::getdents64(dir, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) return fail_with_errno(error);
    for (ssize_t at = 0; at < n;) {
      const struct dirent64* d = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += d->d_reclen;
      if (is_dot_or_dot_dot(d->d_name)) continue;
      FolderEntry e;
      e.name = d->d_name;
      type_of(dir, d->d_type, d->d_name, &e);
      entries->push_back(std::move(e));
    }
  }
}
#endif

}  // namespace

bool RealDisk::list_folder(const Path& folder, std::vector<FolderEntry>* entries,
                           DiskError* error) {
  entries->clear();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return fail_with_errno(error);
  const bool ok = read_entries(dir, entries, error);
  ::closedir(dir);
  return ok;
}

FolderLook RealDisk::look_into(const Path& folder, const std::optional<FileId>& skip) {
  // The open folder tells what it is: one lookup of its path, not two.
#ifdef __linux__
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    return Disk::look_into(folder, skip);  // which of the two fails, and why
  }
  FolderLook look;
  look.found = true;
  look.info = info_of(st);
  if (!skip || look.info.id != *skip) look.listed = read_entries(fd, &look.entries, &look.why);
  ::close(fd);
  return look;
#else
  DIR* dir = ::opendir(folder.c_str());
  struct stat st;
  if (!dir || fstat(dirfd(dir), &st) != 0) {
    if (dir) ::closedir(dir);
    return Disk::look_into(folder, skip);  // which of the two fails, and why
  }
  FolderLook look;
  look.found = true;
  look.info = info_of(st);
  if (!skip || look.info.id != *skip) look.listed = read_entries(dir, &look.entries, &look.why);
  ::closedir(dir);
  return look;
#endif
}

bool RealDisk::stat(const Path& path, FileInfo* info, DiskError* error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return fail_with_errno(error);
  *info = info_of(st);
  return true;
}

bool RealDisk::exists(const Path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool RealDisk::make_folders(const Path& folder, DiskError* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail_with(error, ec);
  if (!fs::is_directory(folder, ec))
    return disk_failed(error, DiskError::not_a_folder, ENOTDIR, "a file stands in its place");
  return true;
}

bool RealDisk::remove_file(const Path& path, DiskError* error) {
  std::error_code ec;
  if (!fs::remove(path, ec) && !ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
  return !ec || fail_with(error, ec);
}

bool RealDisk::is_link(const Path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool RealDisk::final_path(const Path& path, Path* real, DiskError* error) {
  return resolve_links(path, real, error);
}

bool RealDisk::resolve_links(const Path& path, Path* real, DiskError* error) {
#ifdef __linux__
  // The system names the file it opened in one call, where canonical() asks
  // every folder on the way whether it is a link.
  const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return fail_with_errno(error);
  std::string name(PATH_MAX + 1, '\0');
  const std::string open_file = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(open_file.c_str(), &name[0], name.size());
  ::close(fd);
  name.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  // Without /proc, too long, or removed meanwhile: asked folder by folder.
  static const std::string removed = " (deleted)";
  const bool gone = name.size() >= removed.size() &&
                    name.compare(name.size() - removed.size(), removed.size(), removed) == 0;
  if (n > 0 && name.size() <= PATH_MAX && name[0] == '/' && !gone) {
    *real = std::move(name);
    return true;
  }
#endif
  std::error_code ec;
  *real = fs::canonical(path, ec);
  return !ec || fail_with(error, ec);
}

bool RealDisk::read_file(const Path& path, std::string* bytes, FileInfo* info,
                         DiskError* error) {
  // O_NONBLOCK: a FIFO put where a file was must not hang the run.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail_with_errno(error);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    fail_with_errno(error);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode)) return disk_failed(error, DiskError::is_a_folder, EISDIR, "it is a folder");
    return disk_failed(error, DiskError::not_a_file, 0, "it is not a regular file");
  }
  int err = 0;
  bool ok = platform::read_until_end(static_cast<std::size_t>(st.st_size), bytes,
                                     [&](char* p, std::size_t n) -> long long {
                                       ssize_t got;
                                       while ((got = ::read(fd, p, n)) < 0 && errno == EINTR) {
                                       }
                                       if (got < 0) err = errno;
                                       return got;
                                     });
  ::close(fd);
  if (!ok) return fail_with(error, err);
  if (info) *info = info_of(st);
  return true;
}

bool RealDisk::may_write(const Path& path, const FileInfo& info, DiskError* error) {
  // Root passes access(), but a file with no write bit was protected on purpose.
  if ((info.mode & 0222) == 0)
    return disk_failed(error, DiskError::read_only, 0, "the file is read-only");
  if (::access(path.c_str(), W_OK) != 0) {
    const int err = errno;
    return disk_failed(error, kind_of(err), err,
                       "you may not write the file: " + describe_errno(err));
  }
  return true;
}

bool RealDisk::write_new_file(const Path& path, std::string_view bytes, const FileInfo& like,
                              DiskError* error) {
  // Over a file size limit, a write must fail with EFBIG and a verdict, not
  // stop the run on SIGXFSZ.
  static const bool size_limit_is_an_error = signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)size_limit_is_an_error;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail_with_errno(error);
  bool ok = write_all(fd, bytes);
  int err = errno;
  if (ok && geteuid() == 0) {
    // Only root can give the file back to its owner; others already own it.
    if (fchown(fd, static_cast<uid_t>(like.owner), static_cast<gid_t>(like.group)) != 0) {
      ok = false;
      err = errno;
    }
  }
  // After the owner, which clears the set-user and set-group bits.
  if (ok && fchmod(fd, static_cast<mode_t>(like.mode & 07777)) != 0) {
    ok = false;
    err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    fail_with(error, err);
    ::unlink(path.c_str());
  }
  return ok;
}

bool RealDisk::replace_file(const Path& from, const Path& to, DiskError* error) {
  if (::rename(from.c_str(), to.c_str()) != 0) return fail_with_errno(error);
  return true;
}

bool RealDisk::rename_new(const Path& from, const Path& to, DiskError* error) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return fail_with_errno(error);
#elif defined(__APPLE__)
  if (::renamex_np(from.c_str(), to.c_str(), RENAME_EXCL) == 0) return true;
  if (errno != ENOTSUP) return fail_with_errno(error);
#endif
  // A file system without an exclusive rename: a second name, then the
  // first one goes; link() never replaces anything either.
  if (::link(from.c_str(), to.c_str()) != 0) return fail_with_errno(error);
  ::unlink(from.c_str());
  return true;
}

bool RealDisk::lock(const Path& file, DiskError* error) {
  // O_NOFOLLOW: a link put in its place must not make a file elsewhere.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return fail_with_errno(error);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK) return fail_with(error, err);
    return disk_failed(error, DiskError::held_elsewhere, err, describe_errno(err));
  }
  if (lock_ >= 0) ::close(static_cast<int>(lock_));
  lock_ = fd;
  return true;
}

void RealDisk::unlock() {
  if (lock_ >= 0) ::close(static_cast<int>(lock_));
  lock_ = -1;
}

std::string RealDisk::name_key(const Path& path) {
#ifdef __APPLE__
  // Its usual file systems ignore letter case.
  return ascii_lower(path.native());
#else
  return path.native();
#endif
}

// Each file, then each folder that names one: only what this run wrote, not
// every program's writes on the file system, as syncfs() would.
bool RealDisk::flush(const std::vector<Path>& files, DiskError* error) {
  return flush_bytes(files, error) && flush_names(files, error);
}

bool RealDisk::flush_bytes(const std::vector<Path>& files, DiskError* error) {
  return flush_each(files_of(files), flush_file_bytes, error);
}

bool RealDisk::flush_names(const std::vector<Path>& files, DiskError* error) {
  return flush_each(folders_of(files), flush_folder, error);
}

namespace platform {

Screen& console() {
  static TerminalScreen screen;
  return screen;
}

void show_written() { fflush(stdout); }

std::vector<std::string> arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

Language user_language() {
  return language_of_locale(getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANG"));
}

bool input_is_console() { return isatty(STDIN_FILENO) != 0; }

bool read_line(std::string* line, bool* utf8) {
  fflush(stdout);
  *utf8 = false;
  // A terminal another program left raw (no line editing, no echo, Enter
  // sent as CR) would never end the line: it is cooked while the tool reads.
  struct termios now;
  const tcflag_t cooked_l = ICANON | ECHO | ECHOE, cooked_i = ICRNL;
  bool cooked = false;
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &now) == 0 &&
      ((now.c_lflag & cooked_l) != cooked_l || (now.c_iflag & cooked_i) != cooked_i)) {
    saved_terminal = now;
    now.c_lflag |= cooked_l;
    now.c_iflag |= cooked_i;
    now.c_iflag &= ~static_cast<tcflag_t>(IGNCR | INLCR);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    for (int sig : signals) signal(sig, restore_terminal_and_die);
    terminal_changed = 1;
    cooked = tcsetattr(STDIN_FILENO, TCSANOW, &now) == 0;
  }
  // A terminal delivers whole lines, so the same reader serves it too.
  const bool read = read_redirected_line(line);
  if (terminal_changed) {
    if (cooked) tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
    terminal_changed = 0;
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    for (int sig : signals) signal(sig, SIG_DFL);
  }
  return read;
}

namespace {

// The player's locale, by its name as the C library would take it, whether
// or not the system has that locale installed.
std::string locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

unsigned input_code_page() { return input_code_page_of_locale(locale_name()); }

bool wait_for_console_key(const std::function<void()>& show_prompt) {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_terminal) != 0) return false;
  struct termios raw = saved_terminal;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  for (int sig : signals) signal(sig, restore_terminal_and_die);
  terminal_changed = 1;
  // TCSAFLUSH drops what was typed ahead, such as the Enter after the
  // answers; the prompt comes after it so no key pressed on seeing it is lost.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  show_prompt();
  fflush(stdout);
  char key;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  terminal_changed = 0;
  for (int sig : signals) signal(sig, SIG_DFL);
  return true;
}

std::string utf8(const Path& path) { return path.native(); }
std::string utf8(const Path::string_type& name) { return name; }

std::string path_bytes(const Path& path) { return path.native(); }

bool path_from_bytes(std::string_view bytes, Path* path) {
  *path = Path(std::string(bytes));
  return true;
}

std::string_view native_eol() { return "\n"; }

bool names_ignore_case() {
#ifdef __APPLE__
  return true;
#else
  return false;
#endif
}

NameCase name_case() { return NameCase(names_ignore_case()); }

bool trims_folder_names() { return false; }

namespace {

std::optional<std::string> convert_with(iconv_t cd, std::string_view bytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh start after a failure
  std::string in(bytes), out(bytes.size() * 4 + 16, '\0');
  char* inp = in.data();
  char* outp = out.data();
  size_t inleft = in.size(), outleft = out.size();
  size_t rc = iconv(cd, &inp, &inleft, &outp, &outleft);
  if (rc == static_cast<size_t>(-1) || inleft != 0) return std::nullopt;
  out.resize(out.size() - outleft);
  return out;
}

std::optional<std::string> convert(std::string_view bytes, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::optional<std::string> out = convert_with(cd, bytes);
  iconv_close(cd);
  return out;
}

}  // namespace

std::optional<std::string> decode_code_page(std::string_view bytes, unsigned code_page) {
  // glibc knows the Windows code pages by their numbers: CP950 (Big5), CP932,
  // CP949, CP1251, CP1253...; GBK is 936's own.
  const std::string name = code_page == 936 ? "GBK" : "CP" + std::to_string(code_page);
  return convert(bytes, name.c_str(), "UTF-8");
}

// A character GBK lacks is shown as the Windows program shows it; bytes that
// are no UTF-8 are a name's own, in the system's encoding, and stay as they are.
std::string gbk_from_utf8(std::string_view utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::optional<std::string> gbk = convert_with(cd, utf8);
  std::string out;
  for (std::size_t pos = 0; !gbk && pos < utf8.size();) {
    const std::size_t start = pos;
    char32_t code_point;
    if (!next_code_point(utf8, &pos, &code_point)) {
      out += utf8[pos++];
      continue;
    }
    std::optional<std::string> one = convert_with(cd, utf8.substr(start, pos - start));
    out += one ? *one : unicode_label(code_point);
  }
  iconv_close(cd);
  return gbk ? *gbk : out;
}

unsigned ansi_code_page() { return code_page_of_locale(locale_name()); }

bool system_text_is_utf8() { return locale_is_utf8(locale_name()); }

unsigned long process_id() { return static_cast<unsigned long>(getpid()); }

std::optional<std::chrono::nanoseconds> thread_processor_time() {
  struct timespec t;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return std::nullopt;
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

unsigned processors() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace platform
