// An in-memory disk for in-process tests of the walk and the commit: folders,
// files, symlinks and hard links, with every call recorded, and faults on
// cue: an operation on a named path fails, or the run stops there as if the
// program had been killed; and the power can be cut, losing what no flush
// made durable (power_cut.cpp). Its calls may come from several threads, and
// may be made to take their time, so that they finish in another order.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/platform.h"

namespace fake {

// Thrown by an operation the test stops the run at.
struct Stopped : std::runtime_error {
  Stopped() : std::runtime_error("stopped") {}
};

// The console, as a string.
class StringScreen : public Screen {
 public:
  void write(std::string_view text) override { text_.append(text); }
  void write_gbk(std::string_view bytes) override { text_.append(bytes); }
  bool shows_unicode() override { return true; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class FakeDisk : public Disk {
 public:
  FakeDisk();

  // Making the tree. Paths are absolute, with "/" between names; the
  // folders above are made as needed.
  void put_file(const std::string& path, const std::string& bytes, std::uint32_t mode = 0644);
  void put_folder(const std::string& path, std::uint32_t mode = 0755);
  void put_link(const std::string& path, const std::string& target);
  void put_hard_link(const std::string& path, const std::string& existing);
  void set_current_folder(const std::string& path) { cwd_ = path; }
  // A folder that cannot be listed, or a file that cannot be read, say.
  void set_mode(const std::string& path, std::uint32_t mode);

  // The operations, by the names the calls log: "list", "stat", "exists",
  // "is_link", "final_path", "read", "may_write", "write", "replace",
  // "rename_new", "remove", "make_folders", "flush", "lock". `path` is the one the call names;
  // for "write" it may also be a folder ending in "/", for any new file in
  // it; for "replace" it is the name replaced; for "flush" any path in the
  // set flushed.
  void fail(const std::string& op, const std::string& path, const std::string& why = "injected");
  void stop_at(const std::string& op, const std::string& path);
  // Runs `action` once, just before the operation, as another program would.
  void before(const std::string& op, const std::string& path, std::function<void()> action);
  void clear_faults() { faults_.clear(); }
  // Another program writes the file in place, its size and time kept.
  void overwrite_in_place(const std::string& path, const std::string& bytes);
  // Every call that only reads first waits between none and `longest`, the
  // times drawn from `seed`, outside the lock, so that calls from several
  // threads overtake one another differently with each seed.
  void delay_calls(std::uint64_t seed, std::chrono::microseconds longest);
  // Names compared without letter case in name_key() only, as Windows compares
  // names in a folder made to keep letter case apart.
  void keys_ignore_case() { keys_ignore_case_ = true; }

  // Every file below `folder` by path relative to it (links as "-> target",
  // folders as "name/" with no bytes).
  std::map<std::string, std::string> tree(const std::string& folder = "/") const;
  std::string read(const std::string& path) const;
  // "op path" for every call made, in order.
  const std::vector<std::string>& calls() const { return calls_; }
  // The sets of paths flushed, in order, by any of the three flushes.
  const std::vector<std::vector<std::string>>& flushes() const { return flushes_; }

  bool current_folder(Path* folder, DiskError* error) override;
  bool list_folder(const Path& folder, std::vector<FolderEntry>* entries,
                   DiskError* error) override;
  bool stat(const Path& path, FileInfo* info, DiskError* error) override;
  bool exists(const Path& path) override;
  bool is_link(const Path& path) override;
  bool final_path(const Path& path, Path* real, DiskError* error) override;
  bool read_file(const Path& path, std::string* bytes, FileInfo* info,
                 DiskError* error) override;
  bool may_write(const Path& path, const FileInfo& info, DiskError* error) override;
  bool write_new_file(const Path& path, std::string_view bytes, const FileInfo& like,
                      DiskError* error) override;
  bool replace_file(const Path& from, const Path& to, DiskError* error) override;
  bool remove_file(const Path& path, DiskError* error) override;
  bool make_folders(const Path& folder, DiskError* error) override;
  bool flush(const std::vector<Path>& files, DiskError* error) override;
  bool flush_bytes(const std::vector<Path>& files, DiskError* error) override;
  bool flush_names(const std::vector<Path>& files, DiskError* error) override;
  bool rename_new(const Path& from, const Path& to, DiskError* error) override;
  bool lock(const Path& file, DiskError* error) override;
  void unlock() override {}
  std::string name_key(const Path& path) override;

  // Names that differ only in letter case are one name, as on Windows.
  void ignore_case() { ignore_case_ = true; }
  // Another run holds the lock.
  void hold_lock_elsewhere() { held_elsewhere_ = true; }
  // Renames are durable once made, as Windows promises for MOVEFILE_WRITE_THROUGH
  // (and writes_through() says so); a file's bytes still only after its flush.
  void write_through_renames() { writes_through_ = true; }
  bool writes_through() override { return writes_through_; }

  // The power is cut, after a run was stopped or finished: of what no flush
  // made durable, what a journaling file system may lose is lost (the model
  // is in power_cut.cpp). With `some`, `seed` draws which part. The tree as
  // put_file() and the like made it is durable, as a disk long in use.
  enum class Lost { nothing, everything, some };
  void cut_power(Lost lost, std::uint64_t seed = 0);
  // How many changes of names and of contents no flush has made durable.
  std::size_t not_durable() const { return not_durable_.size() + unflushed_bytes_.size(); }

 private:
  enum class Kind { folder, file, link };
  struct Node {
    Kind kind = Kind::folder;
    std::string bytes;                         // a file's
    std::string target;                        // a link's
    std::map<std::string, std::uint64_t> children;  // a folder's
    std::uint32_t mode = 0755;
    std::uint32_t links = 1;
    std::int64_t modified = 0;
  };
  // Where a path leads: the node, its folder and its last name.
  struct Found {
    std::uint64_t node = 0;    // 0: nothing has that name
    std::uint64_t parent = 0;  // 0: the folder above is missing
    std::string name;
    std::string path;  // the path itself, every link on the way resolved
  };

  // Waits when told to, then holds the disk for one call.
  std::unique_lock<std::recursive_mutex> enter(bool reading);
  Found find(const std::string& path, bool follow_last) const;
  // The child of a folder by that name, letter case ignored when asked.
  std::map<std::string, std::uint64_t>::const_iterator child(const Node& folder,
                                                             const std::string& name) const;
  bool check(const std::string& op, const std::string& path, DiskError* error);
  std::uint64_t add(Node node);
  std::uint64_t make_parents(const std::string& path);
  FileInfo info_of(std::uint64_t id) const;
  void list_tree(std::uint64_t id, const std::string& prefix,
                 std::map<std::string, std::string>* out) const;

  // What no flush has made durable yet (power_cut.cpp).
  struct EntryChange {
    std::uint64_t folder = 0;
    std::string name;
    std::uint64_t before = 0, after = 0;  // the node named, 0 for none
  };
  struct NameChange {
    std::vector<EntryChange> entries;  // one, or the two of a rename, kept or lost together
    std::uint64_t made_folder = 0;     // the folder it made, if any
    bool durable = false;
  };
  // Called just after the live tree changed.
  void note_entry(std::uint64_t folder, const std::string& name, std::uint64_t before,
                  bool made_folder = false);
  void note_rename(std::uint64_t from_folder, const std::string& from_name, std::uint64_t to_folder,
                   const std::string& to_name, std::uint64_t replaced);
  // What flush() makes durable of a path: its bytes, the names in its folder.
  enum class Made { bytes, names, both };
  bool flush_as(const std::vector<Path>& files, Made made, DiskError* error);
  void note_flushed(const std::string& path, Made made);
  // The rename just noted is durable at once on a disk that writes through.
  void note_written_through();
  void make_durable(std::size_t change);
  static std::set<std::uint64_t> folders_of(const NameChange& change);
  std::vector<bool> kept_at_cut(Lost lost, std::uint64_t seed) const;
  void count_links();

  struct Fault {
    std::string op, path, why;
    bool stop = false;
    std::function<void()> action;
  };
  std::map<std::uint64_t, Node> nodes_;
  std::uint64_t next_id_ = 1;
  std::int64_t clock_ = 1;
  std::string cwd_ = "/";
  std::vector<Fault> faults_;
  std::vector<std::string> calls_;
  std::vector<std::vector<std::string>> flushes_;
  bool ignore_case_ = false;
  bool keys_ignore_case_ = false;
  bool held_elsewhere_ = false;
  bool writes_through_ = false;
  std::recursive_mutex mutex_;  // recursive: a `before` action may call the disk
  std::uint64_t delay_seed_ = 0;
  std::chrono::microseconds longest_delay_{0};
  std::atomic<std::uint64_t> delays_{0};
  std::vector<NameChange> not_durable_;       // in the order they were made
  std::set<std::uint64_t> unflushed_bytes_;  // files written since their last flush
};

}  // namespace fake
