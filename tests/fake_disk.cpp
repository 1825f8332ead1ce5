/*
 * Keeps a file system in memory as a map from node id to folder, file or link, each folder holding
 * its children by name. The calls under test take the lock in enter, pass through check, which
 * records the call and plays any fault set for it, then resolve the path with find and change the
 * nodes. Changes made by those calls are also noted as not yet durable until a flush or a
 * written-through rename settles them. The put_ methods and set_mode prepare a world directly,
 * with no record, fault or note. Node 0 means "nothing there", so a Found can describe a missing
 * name whose folder exists.
 */
#include "fake_disk.h"

#include <cerrno>
#include <sstream>
#include <thread>

#include "logic/ascii_case.h"

namespace fake {

namespace {

// Empty parts and "." are dropped, so "/a//./b/" gives a and b. ".." is kept, because what it
// means depends on the links crossed before it, which only find knows.
std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream s(path);
  std::string part;
  while (std::getline(s, part, '/'))
    if (!part.empty() && part != ".") parts.push_back(part);
  return parts;
}

std::string join(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& n : names) path += "/" + n;
  return path.empty() ? "/" : path;
}

// Fails as the system would with these words: the kind read from them.
bool failed(DiskError* error, const std::string& text) {
  // The whole text must match. The entries with code 0 are the disk's own refusals, which have no
  // errno value here.
  static const struct {
    const char* text;
    DiskError::Kind kind;
    int code;
  } kKnown[] = {
      {"No such file or directory", DiskError::not_found, ENOENT},
      {"Permission denied", DiskError::access_denied, EACCES},
      {"File exists", DiskError::name_taken, EEXIST},
      {"Is a directory", DiskError::is_a_folder, EISDIR},
      {"it is a folder", DiskError::is_a_folder, EISDIR},
      {"Not a directory", DiskError::not_a_folder, ENOTDIR},
      {"a file stands in its place", DiskError::not_a_folder, ENOTDIR},
      {"No space left on device", DiskError::disk_full, ENOSPC},
      {"the file is read-only", DiskError::read_only, 0},
      {"it is not a regular file", DiskError::not_a_file, 0},
  };
  for (const auto& k : kKnown)
    if (text == k.text) return disk_failed(error, k.kind, k.code, text);
  // Words not in the table still fail, as kind other with code 0, so a test may give fail any
  // text.
  return disk_failed(error, DiskError::other, 0, text);
}

// "/a/b" gives "/a"; both "/a" and a bare "a" give "/".
std::string parent_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

FakeDisk::FakeDisk() { add(Node()); }  // the root folder, node 1

void FakeDisk::delay_calls(std::uint64_t seed, std::chrono::microseconds longest) {
  delay_seed_ = seed;
  longest_delay_ = longest;
}

// Only reading calls wait, and they wait before taking the lock, so calls on several threads can
// overlap and arrive in another order. The mutex is recursive because an action set with before
// runs while the lock is held and may call the disk again.
std::unique_lock<std::recursive_mutex> FakeDisk::enter(bool reading) {
  if (reading && longest_delay_.count() > 0) {
    // splitmix64 of the seed and the call's number: a fresh wait for each call.
    std::uint64_t z = delay_seed_ + 0x9e3779b97f4a7c15ull * ++delays_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    const auto longest = static_cast<std::uint64_t>(longest_delay_.count());
    // The remainder by longest + 1 gives a wait from 0 up to and including the longest.
    std::this_thread::sleep_for(std::chrono::microseconds(z % (longest + 1)));
  }
  return std::unique_lock<std::recursive_mutex>(mutex_);
}

// Gives the node the next id and a fresh tick of the clock, so a node added later has a later
// modified time. The caller must still enter the id in a folder's children.
std::uint64_t FakeDisk::add(Node node) {
  node.modified = ++clock_;
  nodes_[next_id_] = std::move(node);
  return next_id_++;
}

// The exact spelling wins even when case is ignored; only then are the names scanned. The iterator
// carries the stored spelling, which find puts in its path.
std::map<std::string, std::uint64_t>::const_iterator FakeDisk::child(const Node& folder,
                                                                     const std::string& name) const {
  auto it = folder.children.find(name);
  if (it != folder.children.end() || !ignore_case_) return it;
  for (it = folder.children.begin(); it != folder.children.end(); ++it)
    if (equal_ignoring_ascii_case(it->first, name)) return it;
  return it;
}

// Walks the path from the root one name at a time, splicing in the target of each link it follows.
// If just the last name is missing, node is 0 but parent, name and path say where it would stand,
// which the creating calls rely on. If anything earlier is missing or is no folder, the whole
// result is empty, parent included. With follow_last false, a link at the end is itself the
// result.
FakeDisk::Found FakeDisk::find(const std::string& path, bool follow_last) const {
  std::vector<std::string> todo = split(path[0] == '/' ? path : cwd_ + "/" + path);
  std::vector<std::pair<std::uint64_t, std::string>> at;  // the folders from the root down
  Found f;
  int hops = 0;
  std::uint64_t here = 1;
  for (std::size_t i = 0; i < todo.size(); ++i) {
    const std::string& name = todo[i];
    const bool last = i + 1 == todo.size();
    if (name == "..") {
      // At the root ".." stays at the root. A path that ends in ".." gets a node but no parent or
      // name.
      if (!at.empty()) at.pop_back();
      here = at.empty() ? 1 : at.back().first;
      if (last) f.node = here;
      continue;
    }
    const Node& folder = nodes_.at(here);
    auto found = folder.kind == Kind::folder ? child(folder, name) : folder.children.end();
    if (found == folder.children.end()) {
      // Callers tell the two failures apart by parent: 0 means that not even the folder was found.
      if (!last || folder.kind != Kind::folder) return Found();
      f.parent = here;
      f.name = name;
      std::vector<std::string> names;
      for (const auto& a : at) names.push_back(a.second);
      names.push_back(name);
      f.path = join(names);
      return f;
    }
    const Node& node = nodes_.at(found->second);
    if (node.kind == Kind::link && (!last || follow_last)) {
      // The count ends a loop of links, which would otherwise splice forever; the 41st link
      // followed gives an empty result.
      if (++hops > 40) return Found();
      // The names not yet walked go behind the link's target. With /a/l/x and l pointing to
      // "../b", the list becomes a, l, .., b, x and the walk goes on at "..". The link was never
      // put in `at`, so ".." leaves a, the folder holding the link, and the result is /b/x.
      std::vector<std::string> rest(todo.begin() + static_cast<long>(i) + 1, todo.end());
      std::vector<std::string> spliced = split(node.target);
      if (node.target[0] == '/') {
        at.clear();
        here = 1;
      }
      spliced.insert(spliced.end(), rest.begin(), rest.end());
      todo.assign(todo.begin(), todo.begin() + static_cast<long>(i) + 1);
      todo.insert(todo.end(), spliced.begin(), spliced.end());
      // A last link whose target has no names, such as "/", leaves nothing more to walk, so the
      // node is settled here.
      if (spliced.empty() && last) f.node = here;
      continue;
    }
    at.emplace_back(found->second, found->first);
    here = found->second;
    if (last) {
      f.node = found->second;
      f.parent = at.size() >= 2 ? at[at.size() - 2].first : 1;
      f.name = found->first;
    }
  }
  // "/" has no names, so the loop never ran and the root is the answer.
  if (todo.empty()) f.node = 1;
  std::vector<std::string> names;
  for (const auto& a : at) names.push_back(a.second);
  f.path = join(names);
  return f;
}

// Goes first in a call, before the tree is touched, so a stop or failure leaves the tree as it
// was. The first fault that matches decides, and the paths are compared as text, so a fault must
// spell the path as the caller does.
bool FakeDisk::check(const std::string& op, const std::string& path, DiskError* error) {
  // Recorded before the faults are tried, so calls() also holds the call that was stopped or
  // failed.
  calls_.push_back(op + " " + path);
  for (Fault& fault : faults_) {
    if (fault.op != op) continue;
    // A fault path ending in "/" stands for whatever lies directly in that folder: "/g/" matches
    // "/g/a" but not "/g/s/a".
    bool in_folder = !fault.path.empty() && fault.path.back() == '/' &&
                     parent_of(path) + "/" == fault.path;
    if (fault.path != path && !in_folder) continue;
    if (fault.stop) throw Stopped();
    if (fault.action) {
      // The action is moved out and the fault's op emptied before it runs, so the same call made
      // inside the action does not set it off again. Afterwards the call goes on as if no fault
      // had been set.
      auto action = std::move(fault.action);
      fault.op.clear();  // once
      action();
      return true;
    }
    return failed(error, fault.why);
  }
  return true;
}

// Makes the missing folders above the path and returns the last one's id. Names are looked up
// exactly as written and links are not followed, so a test gives the real path.
std::uint64_t FakeDisk::make_parents(const std::string& path) {
  std::uint64_t here = 1;
  for (const std::string& name : split(parent_of(path))) {
    auto it = nodes_[here].children.find(name);
    if (it == nodes_[here].children.end()) {
      std::uint64_t id = add(Node());
      nodes_[here].children[name] = id;
      here = id;
    } else {
      here = it->second;
    }
  }
  return here;
}

// A name already there gets a new node, so the file's id changes as well as its bytes.
void FakeDisk::put_file(const std::string& path, const std::string& bytes, std::uint32_t mode) {
  Node n;
  n.kind = Kind::file;
  n.bytes = bytes;
  n.mode = mode;
  std::uint64_t parent = make_parents(path);
  nodes_[parent].children[split(path).back()] = add(std::move(n));
}

void FakeDisk::put_folder(const std::string& path, std::uint32_t mode) {
  Node n;
  n.mode = mode;
  std::uint64_t parent = make_parents(path);
  nodes_[parent].children[split(path).back()] = add(std::move(n));
}

void FakeDisk::put_link(const std::string& path, const std::string& target) {
  Node n;
  n.kind = Kind::link;
  n.target = target;
  std::uint64_t parent = make_parents(path);
  nodes_[parent].children[split(path).back()] = add(std::move(n));
}

// Both names end up holding one node id, so they share bytes and mode, and stat gives the same id
// for both. The existing path is not followed if it is a link.
void FakeDisk::put_hard_link(const std::string& path, const std::string& existing) {
  Found f = find(existing, false);
  if (!f.node) throw std::logic_error("no " + existing);
  ++nodes_[f.node].links;
  std::uint64_t parent = make_parents(path);
  nodes_[parent].children[split(path).back()] = f.node;
}

void FakeDisk::set_mode(const std::string& path, std::uint32_t mode) {
  Found f = find(path, true);
  if (!f.node) throw std::logic_error("no " + path);
  nodes_[f.node].mode = mode;
}

// The fault stays after it fires, so each later matching call fails too until the faults are
// cleared. For the two renames the path to give is the target's, as that is what they pass to
// check.
void FakeDisk::fail(const std::string& op, const std::string& path, const std::string& why) {
  faults_.push_back({op, path, why, false, nullptr});
}

void FakeDisk::stop_at(const std::string& op, const std::string& path) {
  faults_.push_back({op, path, "", true, nullptr});
}

void FakeDisk::before(const std::string& op, const std::string& path, std::function<void()> action) {
  faults_.push_back({op, path, "", false, std::move(action)});
}

// Leaves id, size, mode and modified time alone, so the FileInfo from stat is the same before and
// after and only reading the bytes shows the change. A different length is refused because the
// size would give it away.
void FakeDisk::overwrite_in_place(const std::string& path, const std::string& bytes) {
  Found f = find(path, true);
  if (!f.node || nodes_[f.node].bytes.size() != bytes.size()) throw std::logic_error("no " + path);
  nodes_[f.node].bytes = bytes;
}

FileInfo FakeDisk::info_of(std::uint64_t id) const {
  const Node& n = nodes_.at(id);
  FileInfo info;
  // The first half is the same for all nodes, so two ids are equal exactly when the nodes are.
  info.id = {1, id};
  info.is_folder = n.kind == Kind::folder;
  info.is_file = n.kind == Kind::file;
  info.size = n.bytes.size();
  info.modified = n.modified;
  info.mode = n.mode;
  return info;
}

// Folders get a trailing "/" and an empty value, files their bytes, links an arrow and their
// target: a folder a holding b with "x" gives "a/" and "a/b". Links are not entered, so a loop of
// links cannot make this recurse forever.
void FakeDisk::list_tree(std::uint64_t id, const std::string& prefix,
                         std::map<std::string, std::string>* out) const {
  for (const auto& [name, child] : nodes_.at(id).children) {
    const Node& n = nodes_.at(child);
    const std::string rel = prefix + name;
    if (n.kind == Kind::link) (*out)[rel] = "-> " + n.target;
    else if (n.kind == Kind::file) (*out)[rel] = n.bytes;
    else {
      (*out)[rel + "/"] = "";
      list_tree(child, rel + "/", out);
    }
  }
}

std::map<std::string, std::string> FakeDisk::tree(const std::string& folder) const {
  std::map<std::string, std::string> out;
  Found f = find(folder, true);
  if (f.node) list_tree(f.node, "", &out);
  return out;
}

// A missing file gives a marker text instead of an error, so a comparison in a test fails with the
// path in view.
std::string FakeDisk::read(const std::string& path) const {
  Found f = find(path, true);
  if (!f.node || nodes_.at(f.node).kind != Kind::file) return "<no file " + path + ">";
  return nodes_.at(f.node).bytes;
}

bool FakeDisk::current_folder(Path* folder, DiskError* error) {
  const auto one_call = enter(true);
  if (!check("current_folder", cwd_, error)) return false;
  *folder = cwd_;
  return true;
}

bool FakeDisk::list_folder(const Path& folder, std::vector<FolderEntry>* entries,
                           DiskError* error) {
  const auto one_call = enter(true);
  // Emptied before the check, so a failed listing does not leave old entries behind.
  entries->clear();
  const std::string p = folder.generic_string();
  if (!check("list", p, error)) return false;
  Found f = find(p, true);
  if (!f.node || nodes_[f.node].kind != Kind::folder) {
    return failed(error, f.node ? "Not a directory" : "No such file or directory");
  }
  if ((nodes_[f.node].mode & 0444) == 0) {
    return failed(error, "Permission denied");
  }
  for (const auto& [name, child] : nodes_[f.node].children) {
    FolderEntry e;
    e.name = name;
    const Node& n = nodes_[child];
    e.is_link = n.kind == Kind::link;
    Found target = find(p + "/" + name, true);
    // The kind is the target's, while is_link tells of the entry itself. A link that leads nowhere
    // counts as a link here and so is neither folder nor file.
    const Kind kind = target.node ? nodes_[target.node].kind : Kind::link;
    e.is_folder = kind == Kind::folder;
    e.is_file = kind == Kind::file;
    entries->push_back(std::move(e));
  }
  return true;
}

bool FakeDisk::stat(const Path& path, FileInfo* info, DiskError* error) {
  const auto one_call = enter(true);
  const std::string p = path.generic_string();
  if (!check("stat", p, error)) return false;
  Found f = find(p, true);
  if (!f.node) {
    return failed(error, "No such file or directory");
  }
  *info = info_of(f.node);
  return true;
}

bool FakeDisk::exists(const Path& path) {
  const auto one_call = enter(true);
  const std::string p = path.generic_string();
  // The result is not used: a failure set for this call does not change the answer, but a stop or
  // an action still takes effect. The same holds in is_link.
  check("exists", p, nullptr);
  // The last link is not followed, so a link with a missing target exists here although stat fails
  // on it.
  return find(p, false).node != 0;
}

bool FakeDisk::is_link(const Path& path) {
  const auto one_call = enter(true);
  const std::string p = path.generic_string();
  check("is_link", p, nullptr);
  Found f = find(p, false);
  return f.node && nodes_[f.node].kind == Kind::link;
}

// Gives the path with its links resolved and each name in its stored spelling.
bool FakeDisk::final_path(const Path& path, Path* real, DiskError* error) {
  const auto one_call = enter(true);
  const std::string p = path.generic_string();
  if (!check("final_path", p, error)) return false;
  Found f = find(p, true);
  if (!f.node) {
    return failed(error, "No such file or directory");
  }
  *real = f.path;
  return true;
}

bool FakeDisk::read_file(const Path& path, std::string* bytes, FileInfo* info,
                         DiskError* error) {
  const auto one_call = enter(true);
  const std::string p = path.generic_string();
  if (!check("read", p, error)) return false;
  Found f = find(p, true);
  if (!f.node) {
    return failed(error, "No such file or directory");
  }
  const Node& n = nodes_[f.node];
  if (n.kind != Kind::file) {
    return failed(error, "it is a folder");
  }
  if ((n.mode & 0444) == 0) {
    return failed(error, "Permission denied");
  }
  *bytes = n.bytes;
  if (info) *info = info_of(f.node);
  return true;
}

// Judges by the mode in the info the caller passes, not by the node, so a mode changed since that
// info was taken goes unnoticed.
bool FakeDisk::may_write(const Path& path, const FileInfo& info, DiskError* error) {
  const auto one_call = enter(false);
  if (!check("may_write", path.generic_string(), error)) return false;
  if ((info.mode & 0222) == 0) {
    return failed(error, "the file is read-only");
  }
  return true;
}

bool FakeDisk::write_new_file(const Path& path, std::string_view bytes, const FileInfo& like,
                              DiskError* error) {
  const auto one_call = enter(false);
  const std::string p = path.generic_string();
  if (!check("write", p, error)) return false;
  // Not following the last link means that even a dangling link counts as a name already taken,
  // rather than having its target created.
  Found f = find(p, false);
  if (f.node) {
    return failed(error, "File exists");
  }
  if (!f.parent || nodes_[f.parent].kind != Kind::folder ||
      (nodes_[f.parent].mode & 0222) == 0) {
    return failed(error, f.parent ? "Permission denied" : "No such file or directory");
  }
  Node n;
  n.kind = Kind::file;
  n.bytes.assign(bytes);
  n.mode = like.mode;
  nodes_[f.parent].children[f.name] = add(std::move(n));
  // The 0 says that no node stood under this name before. The new name and the new bytes are noted
  // separately, as a flush can cover either one alone.
  note_entry(f.parent, f.name, 0);
  unflushed_bytes_.insert(nodes_[f.parent].children[f.name]);
  return true;
}

// Puts the source node itself under the target name, so its id, bytes and modified time move
// along. Neither end is followed if it is a link: a link at the target is replaced, not what it
// points to.
bool FakeDisk::replace_file(const Path& from, const Path& to, DiskError* error) {
  const auto one_call = enter(false);
  const std::string a = from.generic_string(), b = to.generic_string();
  if (!check("replace", b, error)) return false;
  Found source = find(a, false), target = find(b, false);
  if (!source.node || !target.parent) {
    return failed(error, "No such file or directory");
  }
  if (target.node && nodes_[target.node].kind == Kind::folder) {
    return failed(error, "Is a directory");
  }
  nodes_[source.parent].children.erase(source.name);
  if (target.node) --nodes_[target.node].links;
  nodes_[target.parent].children[target.name] = source.node;
  // The displaced node is handed on too; it remains in nodes_, only without this name.
  note_rename(source.parent, source.name, target.parent, target.name, target.node);
  note_written_through();
  return true;
}

bool FakeDisk::rename_new(const Path& from, const Path& to, DiskError* error) {
  const auto one_call = enter(false);
  const std::string a = from.generic_string(), b = to.generic_string();
  if (!check("rename_new", b, error)) return false;
  Found source = find(a, false), target = find(b, false);
  // Tested before the source, so a taken target is reported even if the source is missing as well.
  if (target.node) return failed(error, "File exists");
  if (!source.node || !target.parent) {
    return failed(error, "No such file or directory");
  }
  nodes_[source.parent].children.erase(source.name);
  nodes_[target.parent].children[target.name] = source.node;
  note_rename(source.parent, source.name, target.parent, target.name, target.node);
  note_written_through();
  return true;
}

// Must come straight after note_rename, since it settles the last change in the list and needs the
// list not to be empty. Without writes_through_ the rename stays in the list like any other
// change.
void FakeDisk::note_written_through() {
  if (!writes_through_) return;
  make_durable(not_durable_.size() - 1);
  // Whatever make_durable marked is dropped, not just the last entry, and the rest keep their
  // order.
  std::vector<NameChange> left;
  for (NameChange& c : not_durable_)
    if (!c.durable) left.push_back(std::move(c));
  not_durable_ = std::move(left);
}

bool FakeDisk::lock(const Path& file, DiskError* error) {
  const auto one_call = enter(false);
  if (!check("lock", file.generic_string(), error)) return false;
  if (held_elsewhere_)
    return disk_failed(error, DiskError::held_elsewhere, EAGAIN, "Resource temporarily unavailable");
  // A link is refused rather than followed; its text is not in the known list, so the error kind
  // is other.
  Found f = find(file.generic_string(), false);
  if (f.node && nodes_[f.node].kind != Kind::file) {
    return failed(error, nodes_[f.node].kind == Kind::folder ? "Is a directory" : "Too many levels of symbolic links");
  }
  // A missing lock file is created empty, and its name is noted like that of any new file.
  if (!f.node) {
    if (!f.parent) {
      return failed(error, "No such file or directory");
    }
    Node n;
    n.kind = Kind::file;
    nodes_[f.parent].children[f.name] = add(std::move(n));
    note_entry(f.parent, f.name, 0);
  }
  return true;
}

std::string FakeDisk::name_key(const Path& path) {
  const auto one_call = enter(false);
  // With keys_ignore_case_ alone the keys fold case while child still tells "A" from "a".
  return ignore_case_ || keys_ignore_case_ ? ascii_lower(path.generic_string()) : path.generic_string();
}

bool FakeDisk::remove_file(const Path& path, DiskError* error) {
  const auto one_call = enter(false);
  const std::string p = path.generic_string();
  if (!check("remove", p, error)) return false;
  // A link is removed itself and its target stays. A folder is reported as if no such file
  // existed.
  Found f = find(p, false);
  if (!f.node || nodes_[f.node].kind == Kind::folder) {
    return failed(error, "No such file or directory");
  }
  nodes_[f.parent].children.erase(f.name);
  note_entry(f.parent, f.name, f.node);
  return true;
}

bool FakeDisk::make_folders(const Path& folder, DiskError* error) {
  const auto one_call = enter(false);
  const std::string p = folder.generic_string();
  if (!check("make_folders", p, error)) return false;
  std::string so_far;
  // Goes down one name at a time, following links, and passes over folders already there, so a
  // repeat succeeds without change. The call is recorded once for the whole path, and folders made
  // before a failure remain.
  for (const std::string& name : split(p)) {
    so_far += "/" + name;
    Found f = find(so_far, true);
    if (f.node) {
      if (nodes_[f.node].kind != Kind::folder) {
        return failed(error, "a file stands in its place");
      }
      continue;
    }
    if (!f.parent) {
      return failed(error, "No such file or directory");
    }
    nodes_[f.parent].children[f.name] = add(Node());
    note_entry(f.parent, f.name, 0, true);
  }
  return true;
}

bool FakeDisk::flush(const std::vector<Path>& files, DiskError* error) {
  return flush_as(files, Made::both, error);
}

bool FakeDisk::flush_bytes(const std::vector<Path>& files, DiskError* error) {
  return flush_as(files, Made::bytes, error);
}

bool FakeDisk::flush_names(const std::vector<Path>& files, DiskError* error) {
  return flush_as(files, Made::names, error);
}

// The set is recorded whole, then each file is checked, and only then is any noted as flushed. A
// fault at the second of two files therefore leaves the first unflushed as well.
bool FakeDisk::flush_as(const std::vector<Path>& files, Made made, DiskError* error) {
  const auto one_call = enter(false);
  std::vector<std::string> set;
  for (const Path& f : files) set.push_back(f.generic_string());
  flushes_.push_back(set);
  for (const std::string& p : set)
    if (!check("flush", p, error)) return false;
  for (const std::string& p : set) note_flushed(p, made);
  return true;
}

}  // namespace fake
