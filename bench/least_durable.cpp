// The least work that does the tool's first run durably, as a yardstick: one
// walk; each faction file read, edited, its copy and its new text written
// aside; their bytes flushed; the copies named; their folders flushed; the
// files replaced; their folders flushed. No journal, no checks, no words:
// what is left is what no careful program can skip. The flushes go a few at
// once, as the tool's do.
//
//   fp-least-durable GAME STEM FIRST LAST
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "logic/name_filters.h"
#include "logic/portrait_edit.h"
#include "logic/pictures/portrait_lines.h"

namespace {

// perror takes its reason from errno, so call this straight after the call that failed. Files
// already written stay where they are.
void die(const std::string& what) {
  std::perror(what.c_str());
  std::exit(1);
}

void walk(const std::string& folder, std::vector<std::string>* files) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) die(folder);
  while (const dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    // Skipping dot names leaves out "." and "..", without which the recursion would not end, and
    // the temporary files made below. Only the top folder "." has no slash, so "./backup" is
    // skipped but "./mods/backup" is walked.
    if (name[0] == '.' || (folder.find('/') == std::string::npos && name == "backup")) continue;
    const std::string path = folder + "/" + name;
    if (d->d_type == DT_DIR) walk(path, files);
    else if (d->d_type == DT_REG && is_collected_file(name, {})) files->push_back(path);
  }
  closedir(dir);
}

std::string read_all(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) die(path);
  struct stat st;
  fstat(fd, &st);
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  // One read must bring the whole size fstat gave; a shorter one ends the run.
  if (read(fd, &bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size())) die(path);
  close(fd);
  return bytes;
}

void write_new(const std::string& path, const std::string& bytes) {
  // O_EXCL makes a name that is already taken an error, so a leftover temporary file stops the run
  // instead of being overwritten.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    die(path);
  close(fd);
}

void make_folders(const std::string& folder) {
  // Makes each parent before its child: "backup/mods/a" gives "backup", "backup/mods", then the
  // whole path once no slash is left. A folder that exists is fine.
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) die(part);
    if (at == std::string::npos) return;
  }
}

std::string folder_of(const std::string& path) { return path.substr(0, path.rfind('/')); }

// `flush_one` on each path, eight at once.
void flush_each(const std::vector<std::string>& paths, int (*flush_one)(int)) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter hands each index to one thread; a thread stops when its index is past the
    // end, at once for an empty list.
    for (std::size_t i; (i = next++) < paths.size();) {
      // Folders can be opened for reading only, and that is enough to flush files and folders
      // alike.
      const int fd = open(paths[i].c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || flush_one(fd) != 0) die(paths[i]);
      close(fd);
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back(work);
  // Returning only after all threads are done makes each call a barrier: the renames that follow
  // rely on it.
  for (std::thread& t : threads) t.join();
}

std::vector<std::string> folders_of(const std::vector<std::string>& paths) {
  // The set leaves one flush a folder, however many files changed in it.
  std::set<std::string> folders;
  for (const std::string& p : paths) folders.insert(folder_of(p));
  return {folders.begin(), folders.end()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s GAME STEM FIRST LAST\n", argv[0]);
    return 2;
  }
  if (chdir(argv[1]) != 0) die(argv[1]);
  const std::vector<std::string> lines = portrait_lines(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  std::vector<std::string> files;
  // The list is complete before anything is written, so the walk cannot meet this run's own files.
  walk(".", &files);

  struct Change {
    std::string file, text_temp, copy, copy_temp;
  };
  std::vector<Change> changes;
  std::vector<std::string> written;
  EditResult edited;
  for (const std::string& file : files) {
    const std::string original = read_all(file);
    edit_portraits(original, lines, "\n", &edited);
    if (!edited.found || edited.text == original) continue;
    const std::string n = std::to_string(changes.size());
    // For change 3 of "./data/a.faction": "./data/.new-3.tmp" and "backup/data/a.faction", the
    // "./" cut off. Each temporary file lies in its target's folder, so the rename stays within
    // one folder.
    Change c{file, folder_of(file) + "/.new-" + n + ".tmp", "backup/" + file.substr(2), ""};
    c.copy_temp = folder_of(c.copy) + "/.copy-" + n + ".tmp";
    make_folders(folder_of(c.copy));
    write_new(c.copy_temp, original);
    write_new(c.text_temp, edited.text);
    written.push_back(c.copy_temp);
    written.push_back(c.text_temp);
    changes.push_back(std::move(c));
  }
  // The bytes must be on disk before a rename gives them their final name, or a crash could leave
  // that name on an incomplete file.
  flush_each(written, fdatasync);
  std::vector<std::string> copies, replaced;
  for (const Change& c : changes) {
    if (rename(c.copy_temp.c_str(), c.copy.c_str()) != 0) die(c.copy);
    copies.push_back(c.copy);
  }
  // The copies' names must last before any original is replaced; otherwise a crash could keep the
  // new text and lose the copy.
  flush_each(folders_of(copies), fsync);
  for (const Change& c : changes) {
    if (rename(c.text_temp.c_str(), c.file.c_str()) != 0) die(c.file);
    replaced.push_back(c.file);
  }
  flush_each(folders_of(replaced), fsync);
  std::printf("%zu files edited\n", changes.size());
  return 0;
}
