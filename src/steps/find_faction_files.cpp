#include "steps/find_faction_files.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "console/words/search.h"
#include "logic/name_filters.h"
#include "steps/read_ahead.h"

namespace {

// What the walk needs of a folder before it walks it: what it is, and its
// entries in byte order of their names. `why` says why either is missing.
struct Listing {
  bool found = false;
  FileInfo info;
  bool listed = false;
  std::vector<FolderEntry> entries;
  DiskError why;
};

// The backup folder, `skip`, is never listed.
Listing listing_of(Disk& disk, const Path& path, const std::optional<FileId>& skip) {
  Listing listing;
  listing.found = disk.stat(path, &listing.info, &listing.why);
  if (!listing.found || (skip && listing.info.id == *skip)) return listing;
  listing.listed = disk.list_folder(path, &listing.entries, &listing.why);
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return listing;
}

// A folder's path as a chain of names, each folder sharing its parent's:
// what the walk holds of the paths ahead grows with the depth, not its square.
struct Place {
  std::shared_ptr<const Place> parent;
  Path::string_type name;  // the whole root path, at the top
};

Path path_of(const Place& place) {
  std::vector<const Place*> chain;
  for (const Place* p = &place; p; p = p->parent.get()) chain.push_back(p);
  Path path = chain.back()->name;
  for (auto p = chain.rbegin() + 1; p != chain.rend(); ++p) path /= (*p)->name;
  return path;
}

// Whether the folder an entry names is listed ahead. Links are left to the
// walk, which first decides whether to follow them.
bool is_listed_ahead(const FolderEntry& entry) {
  return entry.is_folder && !entry.is_link && !is_hidden_name(platform::utf8(entry.name));
}

// A link leads either into the tree, whose folders the walk reaches as
// themselves, or elsewhere; only what is reached through links has to be
// remembered, so memory stays small however big the game is.
//
// The walk itself goes depth first on one thread, saying what it finds as it
// goes; the folders it will enter are listed ahead on `threads` threads, the
// next ones needed first.
class Walk {
 public:
  Walk(Disk& disk, const BackupFolder& backup, const std::vector<std::string>& ban_list,
       PictureCatalog* pictures, Printer& text, std::size_t threads)
      : disk_(disk),
        root_(backup.root()),
        ban_list_(ban_list),
        pictures_(pictures),
        text_(text),
        ban_line_used_(ban_list.size(), false),
        ban_line_in_other_case_(ban_list.size()),
        ahead_(threads, 2 * threads) {
    if (!disk_.final_path(root_, &root_real_, nullptr)) root_real_ = root_;
    FileInfo info;
    // A backup folder that is a link into the game is refused by the editing
    // stage; its target stays a folder of the game.
    if (disk_.exists(backup.path()) && disk_.stat(backup.path(), &info, nullptr) &&
        info.is_folder && !backup.is_link_into_game(disk_))
      backup_ = info.id;
  }

  // Depth first on an explicit stack, so that no depth of folders can
  // overflow the call stack.
  void walk(const Path& root) {
    open_folder(root, false, false, listing_of(disk_, root, std::nullopt), true);
    while (!folders_.empty()) {
      Folder& folder = folders_.back();
      if (folder.next == folder.entries.size()) {
        close_folder();
        continue;
      }
      const FolderEntry entry = std::move(folder.entries[folder.next++]);
      walk_entry(entry);
    }
  }
  void report_unused_ban_lines();
  FactionFiles result;

 private:
  // A folder being walked: its entries and the next one to walk.
  struct Folder {
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
    bool through_link = false;
    bool may_hold_pictures = false;
    std::string below_root;  // where it lies below the game folder, when it may hold pictures
    std::shared_ptr<const Place> place;
  };

  bool follow(const Path& link);
  void open_folder(const Path& path, bool through_link, bool faction_folder, Listing listing,
                   bool is_root = false);
  void close_folder();
  bool enter(const Path& path, bool through_link, const Listing& listing, bool is_root);
  void list_ahead(const std::shared_ptr<const Place>& place,
                  const std::vector<FolderEntry>& entries);
  void walk_entry(const FolderEntry& entry);
  void faction_file(const Path& path, const FolderEntry& entry, const std::string& name,
                    bool through_link);
  bool names_itself(const Path& path, std::optional<Resolved>* resolved);
  LeftAlone left_alone(const std::string& name, const Path& path);
  void unreachable(const Path& path, Unreached::Why why, const DiskError& error = {},
                   bool file = false, const Path& other = {}) {
    const Unreached u{path, why, error, file, other};
    text_.say(search_words::unreachable(u));
    result.unreached.push_back(u);
  }

  Disk& disk_;
  const Path root_;
  const std::vector<std::string>& ban_list_;
  PictureCatalog* pictures_;
  Printer& text_;
  Path root_real_;
  std::optional<FileId> backup_;
  std::vector<Folder> folders_;    // the folders being walked, outermost first
  Path path_;                      // the innermost one's
  std::vector<FileId> ancestors_;  // the folders being walked, outermost first
  std::set<FileId> linked_;        // folders walked through a link
  std::set<FileId> walked_;        // folders walked as themselves
  std::vector<bool> ban_line_used_;
  std::vector<Path> ban_line_in_other_case_;  // the first file holding it in another case
  // One listing for every folder below the ones being walked that the walk
  // will enter, in the order it will: the next one in front.
  ReadAhead<Listing> ahead_;
};

// Whether the folder a link names must be walked through it: not when the
// walk meets that folder as itself, nor when it lies in the backup folder.
bool Walk::follow(const Path& link) {
  Path target;
  DiskError why;
  if (!disk_.final_path(link, &target, &why)) {
    unreachable(link, Unreached::link_leads_nowhere, why);
    return false;
  }
  if (backup_ && lies_within(disk_, target, *backup_)) return false;
  // A link to a folder holding the game folder is a way back up, however far.
  FileInfo info;
  if (disk_.stat(target, &info, nullptr) && lies_within(disk_, root_real_, info.id)) return false;
  Path relative = target.lexically_relative(root_real_);
  if (relative.empty() || *relative.begin() == "..") return true;  // outside the tree
  if (relative == ".") return false;
  for (const Path& part : relative)
    if (is_hidden_name(platform::utf8(part))) return true;  // the walk skips it otherwise
  return false;
}

// Whether the walk goes into the folder `listing` tells of, saying so when
// it cannot.
bool Walk::enter(const Path& path, bool through_link, const Listing& listing, bool is_root) {
  if (!listing.found) {
    unreachable(path, Unreached::system_said, listing.why);
    return false;
  }
  const FileId id = listing.info.id;
  // Earlier runs' originals; a backup folder that is the root itself is
  // refused by the editing stage instead.
  if (backup_ && id == *backup_ && !is_root) return false;
  for (const FileId& a : ancestors_)
    if (a == id) return false;  // a way back up: the walk would never end
  if (through_link && !linked_.insert(id).second) return false;
  // A name the system takes for another folder's (a trailing dot or space on
  // Windows): its files would be that folder's, each edited twice.
  if (!through_link && !walked_.insert(id).second) {
    unreachable(path, Unreached::another_folders_name);
    return false;
  }
  return true;
}

// Makes the folder at `path` the one being walked, when the walk goes into it.
void Walk::open_folder(const Path& path, bool through_link, bool faction_folder, Listing listing,
                       bool is_root) {
  if (!enter(path, through_link, listing, is_root)) return;
  if (faction_folder) text_.say(search_words::faction_folder_found(path));
  if (!listing.listed) return unreachable(path, Unreached::system_said, listing.why);
  if (!is_root && BackupFolder::holds_a_run(listing.entries)) return text_.say(search_words::left_alone_backup(path));
  Folder folder;
  folder.through_link = through_link;
  if (pictures_) {
    folder.below_root = platform::utf8(path.lexically_relative(root_));
    folder.may_hold_pictures = pictures_->holds_pictures(folder.below_root);
    if (!folder.may_hold_pictures) folder.below_root.clear();
  }
  folder.place = std::make_shared<const Place>(
      Place{folders_.empty() ? nullptr : folders_.back().place,
            is_root ? path.native() : path.filename().native()});
  list_ahead(folder.place, listing.entries);
  folder.entries = std::move(listing.entries);
  ancestors_.push_back(listing.info.id);
  folders_.push_back(std::move(folder));
  path_ = path;
}

void Walk::close_folder() {
  folders_.pop_back();
  ancestors_.pop_back();
  path_ = path_.parent_path();
}

// Asks for the listings of the folders `entries` leads to, the first one in
// front, so that they are at hand when the walk comes to them.
void Walk::list_ahead(const std::shared_ptr<const Place>& place,
                      const std::vector<FolderEntry>& entries) {
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (!is_listed_ahead(*entry)) continue;
    auto child = std::make_shared<const Place>(Place{place, entry->name});
    ahead_.push_front([this, child] { return listing_of(disk_, path_of(*child), backup_); });
  }
}

// One entry of the innermost folder: a folder to go into, or a file.
void Walk::walk_entry(const FolderEntry& entry) {
  const Folder& folder = folders_.back();
  const bool through_link = folder.through_link;
  const std::string name = platform::utf8(entry.name);
  if (is_hidden_name(name)) return;
  if (folder.may_hold_pictures && entry.is_file) pictures_->add(folder.below_root, name);
  const Path child = path_ / entry.name;
  const bool faction_folder = entry.is_folder && is_faction_folder(platform::utf8(path_), name);
  if (is_listed_ahead(entry)) {
    open_folder(child, through_link, faction_folder, ahead_.take_front());
  } else if (entry.is_folder) {
    if (follow(child))
      open_folder(child, true, faction_folder, listing_of(disk_, child, backup_));
  } else if (is_faction_name(name)) {
    faction_file(child, entry, name, through_link);
  }
}

// What leaves a file alone, noting each ban line that matches it, and the
// first file that holds a line only in another letter case.
LeftAlone Walk::left_alone(const std::string& name, const Path& path) {
  for (std::size_t i = 0; i < ban_list_.size(); ++i) {
    if (ban_list_[i].empty()) continue;
    if (contains(name, ban_list_[i])) ban_line_used_[i] = true;
    else if (ban_line_in_other_case_[i].empty() && contains_ignoring_case(name, ban_list_[i]))
      ban_line_in_other_case_[i] = path;
  }
  return left_alone_by(name, ban_list_);
}

void Walk::faction_file(const Path& path, const FolderEntry& entry, const std::string& name,
                        bool through_link) {
  if (!entry.is_file) {
    FileInfo info;
    if (!entry.is_link) return unreachable(path, Unreached::not_a_regular_file, {}, true);
    if (disk_.stat(path, &info, nullptr))
      return unreachable(path, Unreached::link_to_no_file, {}, true);
    return unreachable(path, Unreached::link_leads_nowhere, {}, true);
  }
  std::optional<Resolved> resolved;
  if (!through_link && !entry.is_link && !names_itself(path, &resolved)) return;
  LeftAlone why = left_alone(name, path);
  Path target;
  bool by_target = false;
  if (entry.is_link && backup_ && disk_.final_path(path, &target, nullptr) &&
      lies_within(disk_, target.parent_path(), *backup_))
    return text_.say(search_words::left_alone_backup(path));
  if (!why.any() && entry.is_link && disk_.final_path(path, &target, nullptr)) {
    why = left_alone(platform::utf8(target.filename()), path);
    by_target = why.any();
  }
  if (why.any()) {
    ++result.left_alone;
    return text_.say(search_words::left_alone(path, why.fragment, why.builtin, by_target));
  }
  text_.say(search_words::faction_file_found(path));
  result.files.push_back(path);
  std::optional<FileId> leads_to;
  FileInfo info;
  if (entry.is_link) leads_to = disk_.stat(path, &info, nullptr) ? info.id : FileId{};
  result.leads_to.push_back(leads_to);
  result.resolved.push_back(std::move(resolved));
}

// Whether a path without links names its own file, not one the system takes
// it for (a name ending in a dot or a space, on Windows). What the one look
// learnt goes to the edit in `resolved`.
bool Walk::names_itself(const Path& path, std::optional<Resolved>* resolved) {
  Path real;
  FileInfo info;
  bool known = false;
  if (!disk_.final_path_and_info(path, &real, nullptr, &info, &known))
    return true;  // the read will say why
  if (disk_.name_key(real) == disk_.name_key(root_real_ / path.lexically_relative(root_))) {
    if (known) *resolved = Resolved{std::move(real), info};
    return true;
  }
  unreachable(path, Unreached::taken_for, {}, true, real);
  return false;
}

void Walk::report_unused_ban_lines() {
  for (std::size_t i = 0; i < ban_list_.size(); ++i) {
    if (ban_line_used_[i] || ban_list_[i].empty()) continue;
    text_.say(search_words::ban_line_unused(ban_list_[i], ban_line_in_other_case_[i]));
    result.unused_ban_lines.push_back({ban_list_[i], ban_line_in_other_case_[i]});
  }
}

}  // namespace

FactionFiles find_faction_files(Disk& disk, const BackupFolder& backup,
                                const std::vector<std::string>& ban_list, PictureCatalog* pictures,
                                Printer& text, std::size_t threads) {
  Walk walk(disk, backup, ban_list, pictures, text, threads);
  walk.result.ban_list = ban_list;
  walk.walk(backup.root());
  walk.report_unused_ban_lines();
  return std::move(walk.result);
}
