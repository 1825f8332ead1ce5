#include "steps/edit_faction_files.h"

#include <map>
#include <new>
#include <set>

#include "logic/portrait_edit.h"
#include "platform/platform.h"
#include "steps/backup_places.h"
#include "steps/journals.h"
#include "steps/read_ahead.h"
#include "steps/write_protocol.h"

namespace {

// What one faction file came to. Kept small: there is one per faction file.
struct Job {
  FileVerdict verdict;
  int same_as = -1;  // another job reached the same file through links
  int change = -1;   // its change in the write protocol
};

// How many files are read ahead of the one being edited: enough to keep the
// threads busy, few enough that memory stays flat.
std::size_t files_ahead(std::size_t threads) { return 2 * threads; }

// Bigger files are read when their turn comes: a window full of them would
// be held at once, and could fail for want of memory where one alone fits.
constexpr std::uint64_t kReadAheadBytes = 1 << 20;

// A file as read ahead of its edit.
struct Original {
  bool later = false;  // too big to read ahead: not read yet
  bool read = false;
  std::string bytes;
  FileInfo info;
  std::string why;  // why it could not be read
};

Original read_original(Disk& disk, const Path& target) {
  Original original;
  original.read = disk.read_file(target, &original.bytes, &original.info, &original.why);
  return original;
}

// The edited text, reused from file to file so that memory stays flat.
struct Texts {
  EditResult edited;
};

FileVerdict failed(Reason why) { return {Verdict::failed, std::move(why)}; }

FileVerdict failed(const char* what_en, const char* what_zh, const std::string& why) {
  return failed({std::string(what_en) + " (" + why + ")", std::string(what_zh) + "（" + why + "）"});
}

bool is_link_into_the_game(Disk& disk, const BackupFolder& backup) {
  FileInfo root;
  std::string ignored;
  return disk.is_link(backup.folder) && disk.stat(backup.root, &root, &ignored) &&
         lies_within(disk, backup.folder, root.id);
}

// Where the originals go, and whether copies there can be trusted.
class BackupGuard {
 public:
  BackupGuard(Disk& disk, const BackupFolder& backup) : disk_(disk), backup_(backup) {
    FileInfo info;
    std::string why;
    const std::string where = platform::utf8(backup.folder);
    if (!disk.make_folders(backup.folder, &why) || !disk.stat(backup.folder, &info, &why)) {
      problem_ = {"could not make the backup folder " + where + " (" + why + ")",
                  "无法创建备份文件夹（" + why + "）"};
    } else if (lies_within(disk, backup.root, info.id)) {
      problem_ = {"the backup folder " + where +
                      " is the game folder or holds it, so no original could be kept apart",
                  "备份文件夹就是游戏文件夹或包含它，无法单独保留原文件"};
    } else if (is_link_into_the_game(disk, backup)) {
      problem_ = {"the backup folder " + where +
                      " is a link into the game folder, so copies would land among its files",
                  "备份文件夹是指向游戏文件夹内部的链接，副本会混进游戏文件中"};
    }
    id_ = info.id;
  }

  // The place of `file`'s copy, or an error when none can be trusted.
  bool place_for(const Path& file, Path* place, Reason* why) {
    if (!problem_.en.empty()) {
      *why = problem_;
      return false;
    }
    *place = backup_place(backup_.root, backup_.folder, file);
    const Path folder = place->parent_path();
    auto known = checked_.find(folder.native());
    if (known == checked_.end()) known = checked_.emplace(folder.native(), check(folder)).first;
    *why = known->second;
    return why->en.empty();
  }

 private:
  // Why copies cannot go into `folder`; empty when they can. The folders are
  // made first, so that a link among them shows where it leads.
  Reason check(const Path& folder) {
    std::string error;
    const std::string where = platform::utf8(folder);
    if (!disk_.make_folders(folder, &error))
      return {"could not make the backup folder " + where + " (" + error + ")",
              "无法创建备份文件夹（" + error + "）"};
    if (!lies_within(disk_, folder, id_))
      return {"the backup folder " + where +
                  " leads out of the backup folder through a link, so no original could be kept "
                  "there",
              "备份位置通过链接指向备份文件夹之外，无法在那里保留原文件"};
    return {};
  }
  Disk& disk_;
  const BackupFolder& backup_;
  FileId id_;
  Reason problem_;
  std::map<Path::string_type, Reason> checked_;  // folder -> why not, or nothing
};

// Edits one file and, when its text changes, stages the change. Nothing
// the player sees changes yet.
FileVerdict prepare(Disk& disk, const Path& path, const Path& target, const Original& original,
                    const std::vector<std::string>& series, BackupGuard* backup, Texts* texts,
                    WriteProtocol* protocol, int* change) {
  if (!original.read) return failed("could not read the file", "无法读取该文件", original.why);

  std::string why;
  edit_portraits(original.bytes, series, platform::native_eol(), &texts->edited);
  if (!texts->edited.found) return {Verdict::skipped, {}};
  if (texts->edited.text == original.bytes) return {Verdict::up_to_date, {}};
  if (!disk.may_write(target, original.info, &why))
    return failed({why, "该文件不可写入（" + why + "）"});

  WriteProtocol::Change c{path, target, texts->edited.text, original.bytes, original.info, Path()};
  Reason reason;
  if (!backup->place_for(path, &c.copy_place, &reason)) return failed(reason);
  *change = protocol->stage(c, &reason);
  if (*change < 0) return failed(reason);
  return {Verdict::edited, {}};
}

// The folders this run writes into, where a stopped run may have left
// temporary files. Fewer than the files.
std::vector<Path> folders_written(const std::vector<Path>& targets, const std::vector<Path>& files,
                                  const BackupFolder& backup) {
  std::set<Path> folders = {backup.folder};  // the journal's
  for (const Path& t : targets) folders.insert(t.parent_path());
  for (const Path& f : files) folders.insert(backup_place(backup.root, backup.folder, f).parent_path());
  return {folders.begin(), folders.end()};
}

// What a path to a faction file finally names.
struct Target {
  Path path;        // through every link; empty when a link cannot be followed
  std::string why;  // why it cannot
  bool known = false;
  FileInfo info;    // what the path names, when known
};

Target target_of(Disk& disk, const Path& file) {
  Target target;
  if (!disk.final_path(file, &target.path, &target.why)) target.path.clear();
  std::string ignored;
  target.known = disk.stat(file, &target.info, &ignored);
  return target;
}

// Where each file's job begins: the files it names, and why one cannot be
// followed through its links.
struct Targets {
  std::vector<Path> paths;       // empty where a link cannot be followed
  std::vector<bool> read_ahead;  // small enough to be read ahead
  std::map<std::size_t, std::string> unfollowed;
  std::set<FileId> ids;
};

// The file each path finally names, through links.
Targets targets_of(Disk& disk, const std::vector<Path>& files, std::size_t threads) {
  ReadInOrder<Target> ahead(
      files.size(), [&](std::size_t i) { return target_of(disk, files[i]); }, threads,
      files_ahead(threads));
  Targets targets;
  for (std::size_t i = 0; i < files.size(); ++i) {
    Target target = ahead.next();
    if (target.path.empty()) targets.unfollowed[i] = target.why;
    if (target.known) targets.ids.insert(target.info.id);
    targets.read_ahead.push_back(target.known && target.info.size <= kReadAheadBytes);
    targets.paths.push_back(std::move(target.path));
  }
  return targets;
}

// What a stopped run left in `folders`, the folders listed ahead.
int sweep_leftovers(Disk& disk, const std::vector<Path>& folders, WriteProtocol* protocol,
                    std::size_t threads) {
  struct Listed {
    bool listed = false;
    std::vector<FolderEntry> entries;
  };
  ReadInOrder<Listed> ahead(
      folders.size(),
      [&](std::size_t i) {
        Listed l;
        std::string ignored;
        l.listed = disk.list_folder(folders[i], &l.entries, &ignored);
        return l;
      },
      threads, files_ahead(threads));
  int removed = 0;
  for (const Path& folder : folders) {
    const Listed l = ahead.next();
    if (l.listed) removed += protocol->remove_leftovers(folder, l.entries);
  }
  return removed;
}

// The verdict of a file once the protocol has run. A file reached a second
// time through links shares the first one's verdict, counted once as edited.
FileVerdict final_verdict(const std::vector<Job>& jobs, const Job& job,
                          const WriteProtocol& protocol) {
  if (job.same_as >= 0) {
    FileVerdict first = final_verdict(jobs, jobs[job.same_as], protocol);
    if (first.verdict == Verdict::edited) first.verdict = Verdict::up_to_date;
    return first;
  }
  if (job.change < 0) return job.verdict;
  switch (protocol.outcome(job.change)) {
    case WriteProtocol::Outcome::done: return job.verdict;
    case WriteProtocol::Outcome::changed_meanwhile: return {Verdict::changed, {}};
    default: return failed(protocol.error(job.change));
  }
}

std::vector<FileVerdict> report_verdicts(const std::vector<Path>& files,
                                         const std::vector<Job>& jobs,
                                         const WriteProtocol& protocol, ConsoleText& text) {
  std::vector<FileVerdict> verdicts;
  for (std::size_t i = 0; i < files.size(); ++i) {
    verdicts.push_back(final_verdict(jobs, jobs[i], protocol));
    text.verdict(files[i], verdicts.back());
  }
  if (!protocol.warning().empty()) text.flush_warning(protocol.warning());
  return verdicts;
}

// The jobs that read their file: the first path to each one. A file reached
// twice through links is edited once. Two names of one file (hard links) are
// edited each, since a rename parts them.
std::vector<std::size_t> plan_reads(Disk& disk, const std::vector<Path>& files,
                                    const Targets& targets, std::vector<Job>* jobs) {
  std::vector<std::size_t> reads;
  std::map<Path::string_type, int> first_job_for_file;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const Path& target = targets.paths[i];
    if (target.empty()) {
      const std::string& why = targets.unfollowed.at(i);
      (*jobs)[i].verdict = disk.is_link(files[i])
                               ? failed("could not follow the link to the file", "无法跟随链接找到该文件", why)
                               : failed("could not open the file", "无法打开该文件", why);
      continue;
    }
    auto [it, first] = first_job_for_file.emplace(target.native(), static_cast<int>(i));
    if (first) reads.push_back(i);
    else (*jobs)[i].same_as = it->second;
  }
  return reads;
}

// One job per file, its change staged, the files read ahead on `threads`.
std::vector<Job> prepare_all(Disk& disk, const std::vector<Path>& files, const Targets& targets,
                             const Series& series, BackupGuard* guard, WriteProtocol* protocol,
                             std::size_t threads) {
  std::vector<Job> jobs(files.size());
  const std::vector<std::size_t> reads = plan_reads(disk, files, targets, &jobs);
  ReadInOrder<Original> originals(
      reads.size(),
      [&](std::size_t k) {
        Original later;
        later.later = true;
        const std::size_t i = reads[k];
        return targets.read_ahead[i] ? read_original(disk, targets.paths[i]) : later;
      },
      threads, files_ahead(threads));
  Texts texts;
  for (std::size_t i : reads) {
    try {
      Original original = originals.next();
      if (original.later) original = read_original(disk, targets.paths[i]);
      jobs[i].verdict = prepare(disk, files[i], targets.paths[i], original, series.lines, guard,
                                &texts, protocol, &jobs[i].change);
    } catch (const std::bad_alloc&) {
      texts = Texts();
      jobs[i].verdict = failed({"not enough memory to edit the file", "内存不足，无法修改该文件"});
    }
  }
  return jobs;
}

}  // namespace

std::vector<FileVerdict> edit_faction_files(Disk& disk, const std::vector<Path>& files,
                                            const Series& series, const BackupFolder& backup,
                                            ConsoleText& text, std::size_t threads) {
  text.edit_banner();
  const Targets targets = targets_of(disk, files, threads);
  WriteProtocol protocol(disk, targets.ids);
  const RunNumber run = next_run(disk, backup.folder);
  protocol.keep_journal(backup.folder / journal_name(run), {run, series.answers, {}}, backup.root);
  // Only under the lock: without it they may be another run's, still being written.
  if (backup.locked) {
    if (int n = sweep_leftovers(disk, folders_written(targets.paths, files, backup), &protocol,
                                threads))
      text.leftovers_removed(n);
  }
  BackupGuard guard(disk, backup);
  const std::vector<Job> jobs =
      prepare_all(disk, files, targets, series, &guard, &protocol, threads);
  protocol.commit();
  return report_verdicts(files, jobs, protocol, text);
}
