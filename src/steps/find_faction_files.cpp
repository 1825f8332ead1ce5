#include "steps/find_faction_files.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <variant>

#include "console/words/search.h"
#include "logic/journal.h"
#include "logic/name_filters.h"
#include "logic/text_encoding.h"
#include "platform/platform.h"
#include "steps/tree_ahead.h"

namespace {

// What the walk needs of a folder before it walks it: what it is, and its
// entries in byte order of their names. The backup folder, `skip`, is never
// listed.
using Listing = FolderLook;

Listing listing_of(Disk& disk, const Path& path, const std::optional<FileId>& skip) {
  Listing listing = disk.look_into(path, skip);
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
  // Joined as text and made a path once: a path splits itself at every append.
  Path::string_type path = chain.back()->name;
  for (auto p = chain.rbegin() + 1; p != chain.rend(); ++p) {
    if (!path.empty() && path.back() != Path::preferred_separator) path += Path::preferred_separator;
    path += (*p)->name;
  }
  return path;
}

// Whether the folder an entry names is listed ahead. Links are left to the
// walk, which first decides whether to follow them.
bool is_listed_ahead(const FolderEntry& entry) {
  return entry.is_folder && !entry.is_link && !is_hidden_name(platform::utf8(entry.name));
}

using PlaceKey = std::shared_ptr<const Place>;

// The places of the folders listed ahead below the folder at `place`, in
// the walk's order.
std::vector<PlaceKey> listed_ahead(const PlaceKey& place, const Listing& listing) {
  std::vector<PlaceKey> children;
  for (const FolderEntry& entry : listing.entries)
    if (is_listed_ahead(entry))
      children.push_back(std::make_shared<const Place>(Place{place, entry.name}));
  return children;
}

// Folders listed and not yet walked: a few hundred listings at most, and
// no more entries than a few MiB hold, however big the folders.
constexpr std::size_t kFoldersAhead = 256;
constexpr std::size_t kEntriesAhead = 1 << 16;

std::size_t entries_in(const Listing& listing) { return listing.entries.size(); }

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
       const std::vector<std::string>* other_ban_list, PictureCatalog* pictures, Printer& text,
       std::size_t threads)
      : disk_(disk),
        backup_folder_(backup),
        root_(backup.root()),
        pictures_(pictures),
        text_(text),
        ahead_([this](const PlaceKey& p) { return listing_of(disk_, path_of(*p), backup_); },
               listed_ahead, threads, kFoldersAhead,
               std::min(threads, listing_threads_at_once(platform::processors())), entries_in,
               kEntriesAhead) {
    readings_.push_back(BanReading(ban_list));
    if (other_ban_list) readings_.push_back(BanReading(*other_ban_list));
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
    open_folder(root, false, false, listing_of(disk_, root, std::nullopt), nullptr, {}, true);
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
  void settle_ban_list();
  const std::vector<std::string>& ban_list() const { return *readings_.front().lines; }
  FactionFiles result;

 private:
  using Ahead = TreeAhead<PlaceKey, Listing>;
  // A folder being walked: its entries and the next one to walk.
  struct Folder {
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
    bool through_link = false;
    bool may_hold_pictures = false;
    std::string below_root;  // where it lies below the game folder ("." for the game folder)
    std::shared_ptr<const Place> place;
    Path path;
    std::vector<Ahead::Handle> listed;  // its folders listed ahead, in order
    std::size_t next_listed = 0;
  };

  // The lines of one reading of ban.txt, and what the walk met of each.
  struct BanReading {
    explicit BanReading(const std::vector<std::string>& ban_list)
        : lines(&ban_list), used(ban_list.size(), false), in_other_case(ban_list.size()) {}
    const std::vector<std::string>* lines;
    std::vector<bool> used;
    std::vector<Path> in_other_case;  // the first file holding it in another case
  };
  // A faction file as each reading of ban.txt would have it.
  struct Undecided {
    Path path;
    bool is_link = false;
    LeftAlone why[2];
    bool by_target[2] = {false, false};
    std::optional<Resolved> resolved;
  };

  bool follow(const Path& link);
  void open_folder(const Path& path, bool through_link, bool faction_folder, Listing listing,
                   const Ahead::Handle& node, std::vector<Ahead::Handle> below = {},
                   bool is_root = false);
  void close_folder();
  bool enter(const Path& path, bool through_link, const Listing& listing, bool is_root);
  void walk_entry(const FolderEntry& entry);
  void faction_file(const Path& path, const FolderEntry& entry, const std::string& name,
                    bool through_link);
  bool names_itself(const Path& path, std::optional<Resolved>* resolved);
  bool copied_back(const FolderEntry& entry, const std::string& name);
  LeftAlone left_alone(BanReading& reading, const std::string& name, const Path& path);
  void decide(const Undecided& file, std::size_t reading);
  bool matched_otherwise(std::size_t reading) const;
  void report_unused_ban_lines();
  void unreachable(const Path& path, Unreached::Why why, const DiskError& error = {},
                   bool file = false, const Path& other = {}) {
    const Unreached u{path, why, error, file, other};
    say(search_words::unreachable(u));
    result.unreached.push_back(u);
  }
  // Said at once, or kept in order while two readings of ban.txt are open.
  void say(const Message& message) {
    if (readings_.size() > 1) said_.emplace_back(message);
    else text_.say(message);
  }

  Disk& disk_;
  const BackupFolder& backup_folder_;
  const Path root_;
  PictureCatalog* pictures_;
  Printer& text_;
  Path root_real_;
  std::optional<FileId> backup_;
  std::vector<Folder> folders_;    // the folders being walked, outermost first
  std::vector<FileId> ancestors_;  // the folders being walked, outermost first
  std::set<FileId> linked_;        // folders walked through a link
  std::set<FileId> walked_;        // folders walked as themselves
  // One reading of ban.txt, or two where its bytes read both as UTF-8 and
  // as GBK: which is meant shows only once the walk has met every name, so
  // until then what it says waits, each faction file undecided.
  std::vector<BanReading> readings_;
  std::vector<std::variant<Message, Undecided>> said_;
  // The folders below the ones being walked, listed ahead in the order the
  // walk will enter them. Last: its threads stop before the rest goes.
  Ahead ahead_;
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
                       const Ahead::Handle& node, std::vector<Ahead::Handle> below,
                       bool is_root) {
  // What was listed below a folder not walked is never needed.
  auto pass_over = [&] {
    for (const Ahead::Handle& n : below) ahead_.drop(n);
  };
  if (!enter(path, through_link, listing, is_root)) return pass_over();
  if (faction_folder) say(search_words::faction_folder_found(path));
  if (!listing.listed) {
    pass_over();
    return unreachable(path, Unreached::system_said, listing.why);
  }
  // A folder a run's backup folder was copied back over by hand still holds
  // that backup folder: it is the mod, not a backup.
  if (!is_root && BackupFolder::holds_a_run(listing.entries) &&
      !BackupFolder(path).holds_journals(disk_)) {
    pass_over();
    return say(search_words::left_alone_backup(path));
  }
  Folder folder;
  folder.through_link = through_link;
  // Where it lies below the game folder, from where its parent lies: a path
  // made relative splits both paths into their names.
  const std::string name = platform::utf8(node ? ahead_.key(node)->name : path.filename().native());
  if (folders_.empty()) folder.below_root = platform::utf8(path.lexically_relative(root_));
  else if (folders_.back().below_root == ".") folder.below_root = name;
  else folder.below_root = folders_.back().below_root + char(Path::preferred_separator) + name;
  if (pictures_) {
    folder.may_hold_pictures = pictures_->holds_pictures(folder.below_root);
    // A folder right in the game folder holding data/ is a core folder.
    if (!is_root && folders_.size() == 1)
      for (const FolderEntry& e : listing.entries)
        if (e.is_folder && pictures_->names().same(platform::utf8(e.name), "data"))
          pictures_->add_core_folder(platform::utf8(path.filename()));
  }
  if (node) {
    folder.place = ahead_.key(node);
    folder.listed = std::move(below);
  } else {
    folder.place = std::make_shared<const Place>(
        Place{folders_.empty() ? nullptr : folders_.back().place,
              is_root ? path.native() : path.filename().native()});
    folder.listed = ahead_.add(listed_ahead(folder.place, listing));
  }
  folder.entries = std::move(listing.entries);
  ancestors_.push_back(listing.info.id);
  folder.path = path;
  folders_.push_back(std::move(folder));
}

void Walk::close_folder() {
  Folder& folder = folders_.back();
  for (std::size_t i = folder.next_listed; i < folder.listed.size(); ++i)
    ahead_.drop(folder.listed[i]);
  folders_.pop_back();
  ancestors_.pop_back();
}

// One entry of the innermost folder: a folder to go into, or a file.
void Walk::walk_entry(const FolderEntry& entry) {
  const Folder& folder = folders_.back();
  const bool through_link = folder.through_link;
  const std::string name = platform::utf8(entry.name);
  if (entry.is_file && !entry.is_link && copied_back(entry, name)) return;
  if (is_hidden_name(name)) return;
  if (folder.may_hold_pictures && entry.is_file) pictures_->add(folder.below_root, name);
  // Most entries are files of no interest: their paths are never made.
  if (!entry.is_folder && !is_faction_name(name)) return;
  const Path child = folder.path / entry.name;
  const bool faction_folder =
      entry.is_folder && is_faction_folder(platform::utf8(folder.path), name);
  if (is_listed_ahead(entry)) {
    Folder& folder = folders_.back();
    Ahead::Handle node;
    if (folder.next_listed < folder.listed.size()) node = folder.listed[folder.next_listed++];
    std::vector<Ahead::Handle> below;
    Listing listing = node ? ahead_.take(node, &below) : listing_of(disk_, child, backup_);
    open_folder(child, through_link, faction_folder, std::move(listing), node, std::move(below));
  } else if (entry.is_folder) {
    if (follow(child))
      open_folder(child, true, faction_folder, listing_of(disk_, child, backup_), nullptr);
  } else {
    faction_file(child, entry, name, through_link);
  }
}

// Whether the file is a copy of one of the backup folder's own, come with
// its contents copied back by hand: named, saying it can go, and never edited.
// Only names the backup folder gives its own files are read to tell.
bool Walk::copied_back(const FolderEntry& entry, const std::string& name) {
  const bool in_root = folders_.size() == 1;
  bool undone = false;
  if (!is_hidden_name(name) && !(in_root && journal_run(name, &undone) > 0)) return false;
  const Path path = folders_.back().path / entry.name;
  const Path kept = backup_ ? backup_folder_.copied_back_from(disk_, path) : Path();
  if (kept.empty()) return false;
  say(search_words::copied_back_by_hand(path, kept));
  return true;
}

// What leaves a file alone, noting each ban line that matches it, and the
// first file that holds a line only in another letter case.
LeftAlone Walk::left_alone(BanReading& reading, const std::string& name, const Path& path) {
  const std::vector<std::string>& lines = *reading.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (contains(name, lines[i])) reading.used[i] = true;
    else if (reading.in_other_case[i].empty() && contains_ignoring_case(name, lines[i]))
      reading.in_other_case[i] = path;
  }
  return left_alone_by(name, lines);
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
  Undecided file;
  file.path = path;
  file.is_link = entry.is_link;
  file.resolved = std::move(resolved);
  auto edited_by_some = [&] {
    for (std::size_t r = 0; r < readings_.size(); ++r)
      if (!file.why[r].any()) return true;
    return false;
  };
  for (std::size_t r = 0; r < readings_.size(); ++r)
    file.why[r] = left_alone(readings_[r], name, path);
  Path target;
  if (entry.is_link && backup_ && disk_.final_path(path, &target, nullptr) &&
      lies_within(disk_, target.parent_path(), *backup_))
    return say(search_words::left_alone_backup(path));
  if (edited_by_some() && entry.is_link && disk_.final_path(path, &target, nullptr)) {
    for (std::size_t r = 0; r < readings_.size(); ++r) {
      if (file.why[r].any()) continue;
      file.why[r] = left_alone(readings_[r], platform::utf8(target.filename()), path);
      file.by_target[r] = file.why[r].any();
    }
  }
  if (readings_.size() > 1) {
    said_.emplace_back(std::move(file));
    return;
  }
  decide(file, 0);
}

// What `reading` of ban.txt makes of a file: left alone, or to be edited.
void Walk::decide(const Undecided& file, std::size_t reading) {
  const LeftAlone& why = file.why[reading];
  if (why.any()) {
    ++result.left_alone;
    return text_.say(
        search_words::left_alone(file.path, why.fragment, why.builtin, file.by_target[reading]));
  }
  text_.say(search_words::faction_file_found(file.path));
  result.files.push_back(file.path);
  std::optional<FileId> leads_to;
  FileInfo info;
  if (file.is_link) leads_to = disk_.stat(file.path, &info, nullptr) ? info.id : FileId{};
  result.leads_to.push_back(leads_to);
  result.resolved.push_back(file.resolved);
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

// Whether a line of `reading` that the other reading writes otherwise
// matched a faction file: the lines both write alike tell them not apart.
bool Walk::matched_otherwise(std::size_t reading) const {
  const BanReading& mine = readings_[reading];
  const std::vector<std::string>& other = *readings_[1 - reading].lines;
  for (std::size_t i = 0; i < mine.used.size(); ++i)
    if (mine.used[i] && (other.size() != mine.used.size() || other[i] != (*mine.lines)[i]))
      return true;
  return false;
}

// The reading of ban.txt taken, what waited for it said, and its lines that
// matched no file.
void Walk::settle_ban_list() {
  if (readings_.size() > 1) {
    result.ban_lines_matched = matched_otherwise(0);
    result.other_ban_lines_matched = matched_otherwise(1);
    const std::size_t taken =
        reading_after_walk(ReadingReason::order, result.ban_lines_matched,
                           result.other_ban_lines_matched).other ? 1 : 0;
    result.took_other_ban_list = taken == 1;
    readings_.erase(readings_.begin() + static_cast<std::ptrdiff_t>(1 - taken));
    for (const auto& said : said_) {
      if (const Message* message = std::get_if<Message>(&said)) text_.say(*message);
      else decide(std::get<Undecided>(said), taken);
    }
    said_.clear();
  }
  report_unused_ban_lines();
}

void Walk::report_unused_ban_lines() {
  const BanReading& reading = readings_.front();
  const std::vector<std::string>& lines = *reading.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (reading.used[i] || lines[i].empty()) continue;
    text_.say(search_words::ban_line_unused(lines[i], reading.in_other_case[i]));
    result.unused_ban_lines.push_back({lines[i], reading.in_other_case[i]});
  }
}

}  // namespace

FactionFiles find_faction_files(Disk& disk, const BackupFolder& backup,
                                const std::vector<std::string>& ban_list, PictureCatalog* pictures,
                                Printer& text, std::size_t threads,
                                const std::vector<std::string>* other_ban_list) {
  Walk walk(disk, backup, ban_list, other_ban_list, pictures, text, threads);
  walk.walk(backup.root());
  walk.settle_ban_list();
  walk.result.ban_list = walk.ban_list();
  return std::move(walk.result);
}
