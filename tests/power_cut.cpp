// The in-memory disk's power cut, in the way of SQLite's crash-test file
// system: what no flush made durable may be lost. The model is the weakest
// that a journaling file system (ext4, XFS, NTFS, APFS) still gives:
//
// - Names and contents are apart. A file's bytes are durable once the file
//   was flushed; until then a cut leaves them whole, empty or cut short,
//   whatever its name says (data is not journaled).
// - Each change of names (a file made, a rename, a rename over a file, a
//   removal, a folder made) is journaled: it persists whole or not at all,
//   the two names of a rename together.
// - The changes in one folder persist in the order they were made; changes
//   in different folders persist independently of each other, except that
//   nothing made in a new folder outlives the folder's own making.
// - flush(files) makes each file's bytes durable and the entry naming it, so
//   every change made before in that folder (fsync of a folder, or NTFS's
//   log flushed up to the change, gives at least that); the folders above
//   follow by the rule before. Nothing else is promised: not other files of
//   that folder, not other folders. flush_bytes(files) makes only the bytes
//   durable (fdatasync of each file), flush_names(files) only the entries
//   (fsync of each folder): a commit that names a file before its bytes are
//   durable, or replaces one before the name of its copy is, can lose it.
//
// A cut keeps some of what is not durable and drops the rest: per folder a
// first part of its changes in order, each file's bytes in one of the three
// states.
#include "fake_disk.h"

namespace fake {

namespace {

// splitmix64: a fixed series from the seed, the same on every system.
struct Draw {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
};

}  // namespace

std::set<std::uint64_t> FakeDisk::folders_of(const NameChange& change) {
  std::set<std::uint64_t> folders;
  for (const EntryChange& e : change.entries) folders.insert(e.folder);
  return folders;
}

void FakeDisk::note_entry(std::uint64_t folder, const std::string& name, std::uint64_t before,
                          bool made_folder) {
  auto it = nodes_[folder].children.find(name);
  const std::uint64_t after = it == nodes_[folder].children.end() ? 0 : it->second;
  NameChange change;
  change.entries.push_back({folder, name, before, after});
  if (made_folder) change.made_folder = after;
  not_durable_.push_back(std::move(change));
}

void FakeDisk::note_rename(std::uint64_t from_folder, const std::string& from_name,
                           std::uint64_t to_folder, const std::string& to_name,
                           std::uint64_t replaced) {
  const std::uint64_t moved = nodes_[to_folder].children[to_name];
  NameChange change;
  change.entries.push_back({from_folder, from_name, moved, 0});
  change.entries.push_back({to_folder, to_name, replaced, moved});
  not_durable_.push_back(std::move(change));
}

// The change durable, with every change it cannot persist without.
void FakeDisk::make_durable(std::size_t change) {
  if (not_durable_[change].durable) return;
  not_durable_[change].durable = true;
  const std::vector<EntryChange> entries = not_durable_[change].entries;
  for (const EntryChange& e : entries)
    for (std::size_t i = 0; i < not_durable_.size(); ++i) {
      if (not_durable_[i].made_folder == e.folder) make_durable(i);
      if (i >= change) continue;
      for (const EntryChange& earlier : not_durable_[i].entries)
        if (earlier.folder == e.folder) make_durable(i);
    }
}

void FakeDisk::note_flushed(const std::string& path, Made made) {
  Found f = find(path, true);
  if (!f.node) return;
  if (made != Made::names) unflushed_bytes_.erase(f.node);
  if (made == Made::bytes) return;
  for (std::size_t i = not_durable_.size(); i-- > 0;)
    for (const EntryChange& e : not_durable_[i].entries)
      if (e.folder == f.parent) make_durable(i);
  std::vector<NameChange> left;
  for (NameChange& c : not_durable_)
    if (!c.durable) left.push_back(std::move(c));
  not_durable_ = std::move(left);
}

// Hard links counted again over what the cut left reachable.
void FakeDisk::count_links() {
  std::map<std::uint64_t, std::uint32_t> names;
  std::vector<std::uint64_t> folders = {1};
  while (!folders.empty()) {
    const std::uint64_t folder = folders.back();
    folders.pop_back();
    for (const auto& entry : nodes_[folder].children) {
      ++names[entry.second];
      if (nodes_[entry.second].kind == Kind::folder) folders.push_back(entry.second);
    }
  }
  for (const auto& [id, n] : names)
    if (nodes_[id].kind == Kind::file) nodes_[id].links = n;
}

// Which changes not yet durable a cut keeps: per folder a first part, drawn
// evenly so that long runs of kept changes are as likely as short ones.
std::vector<bool> FakeDisk::kept_at_cut(Lost lost, std::uint64_t seed) const {
  std::vector<bool> kept(not_durable_.size(), lost == Lost::nothing);
  if (lost != Lost::some) return kept;
  Draw draw{seed};
  std::map<std::uint64_t, std::uint64_t> changes, keep;
  for (const NameChange& c : not_durable_)
    for (std::uint64_t folder : folders_of(c)) ++changes[folder];
  for (const auto& [folder, n] : changes) keep[folder] = draw.next() % (n + 1);
  // Folders whose later changes are lost: one of their changes was.
  std::set<std::uint64_t> closed;
  for (std::size_t i = 0; i < not_durable_.size(); ++i) {
    const std::set<std::uint64_t> folders = folders_of(not_durable_[i]);
    bool open = true;
    for (std::uint64_t folder : folders) open = open && !closed.count(folder) && keep[folder] > 0;
    kept[i] = open;
    if (open) {
      for (std::uint64_t folder : folders) --keep[folder];
      continue;
    }
    closed.insert(folders.begin(), folders.end());
    if (not_durable_[i].made_folder) closed.insert(not_durable_[i].made_folder);
  }
  return kept;
}

void FakeDisk::cut_power(Lost lost, std::uint64_t seed) {
  const auto one_call = enter(false);
  const std::vector<bool> kept = kept_at_cut(lost, seed);
  for (std::size_t i = not_durable_.size(); i-- > 0;) {
    if (kept[i]) continue;
    const std::vector<EntryChange>& entries = not_durable_[i].entries;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      if (e->before) nodes_[e->folder].children[e->name] = e->before;
      else nodes_[e->folder].children.erase(e->name);
    }
  }
  Draw draw{~seed};
  for (std::uint64_t id : unflushed_bytes_) {
    std::string& bytes = nodes_[id].bytes;
    const std::uint64_t state = lost == Lost::some ? draw.next() % 3 : lost == Lost::nothing ? 0 : 1;
    if (state == 1) bytes.clear();
    if (state == 2) bytes.resize(bytes.size() / 2);
  }
  count_links();
  not_durable_.clear();
  unflushed_bytes_.clear();
}

}  // namespace fake
