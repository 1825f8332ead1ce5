#include "steps/edit_faction_files.h"

#include <map>
#include <new>
#include <set>

#include "logic/portrait_edit.h"
#include "platform/platform.h"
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
  DiskError why;  // why it could not be read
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

FileVerdict failed(Problem why) { return {Verdict::failed, std::move(why)}; }

FileVerdict failed(Problem::What what, const Path& file, const DiskError& error) {
  return failed({what, file, error});
}

// Edits one file and, when its text changes, stages the change. Nothing
// the player sees changes yet.
FileVerdict prepare(Disk& disk, const Path& path, const Path& target, const Original& original,
                    const std::vector<std::string>& series, CopyPlaces* backup, Texts* texts,
                    WriteProtocol* protocol, int* change) {
  if (!original.read) return failed(Problem::could_not_read, target, original.why);

  DiskError why;
  edit_portraits(original.bytes, series, platform::native_eol(), &texts->edited);
  if (!texts->edited.found) return {Verdict::skipped, {}};
  if (texts->edited.text == original.bytes) return {Verdict::up_to_date, {}};
  if (!disk.may_write(target, original.info, &why))
    return failed(Problem::may_not_write, target, why);

  WriteProtocol::Change c{path, target, texts->edited.text, original.bytes, original.info, Path()};
  Problem reason;
  if (!backup->place_for(path, &c.copy_place, &reason)) return failed(reason);
  *change = protocol->stage(c, &reason);
  if (*change < 0) return failed(reason);
  return {Verdict::edited, {}};
}

// The folders this run writes into, where a stopped run may have left
// temporary files. Fewer than the files.
std::vector<Path> folders_written(const std::vector<Path>& targets, const std::vector<Path>& files,
                                  const BackupFolder& backup) {
  std::set<Path> folders = {backup.path()};  // the journal's
  for (const Path& t : targets) folders.insert(t.parent_path());
  for (const Path& f : files) folders.insert(backup.copy_place(f).parent_path());
  return {folders.begin(), folders.end()};
}

// What a path to a faction file finally names.
struct Target {
  Path path;        // through every link; empty when a link cannot be followed
  DiskError why;  // why it cannot
  bool known = false;
  FileInfo info;    // what the path names, when known
};

Target target_of(Disk& disk, const Path& file) {
  Target target;
  if (!disk.final_path(file, &target.path, &target.why)) target.path.clear();
  target.known = disk.stat(file, &target.info, nullptr);
  return target;
}

// Where each file's job begins: the files it names, and why one cannot be
// followed through its links.
struct Targets {
  std::vector<Path> paths;       // empty where a link cannot be followed
  std::vector<bool> read_ahead;  // small enough to be read ahead
  std::map<std::size_t, DiskError> unfollowed;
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
        l.listed = disk.list_folder(folders[i], &l.entries, nullptr);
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
    case WriteProtocol::Outcome::changed_meanwhile: return {Verdict::changed_by_another_program, {}};
    default: return failed(protocol.problem(job.change));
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
      const Problem::What what =
          disk.is_link(files[i]) ? Problem::could_not_follow_link : Problem::could_not_open;
      (*jobs)[i].verdict = failed(what, files[i], targets.unfollowed.at(i));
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
                             const Series& series, CopyPlaces* places, WriteProtocol* protocol,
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
      jobs[i].verdict = prepare(disk, files[i], targets.paths[i], original, series.lines, places,
                                &texts, protocol, &jobs[i].change);
    } catch (const std::bad_alloc&) {
      texts = Texts();
      jobs[i].verdict = failed({Problem::out_of_memory_editing, files[i], {}});
    }
  }
  return jobs;
}

}  // namespace

std::vector<FileVerdict> edit_faction_files(Disk& disk, const std::vector<Path>& files,
                                            const Series& series, const BackupFolder& backup,
                                            const BackupLock* lock, ConsoleText& text,
                                            std::size_t threads) {
  text.edit_banner();
  const Targets targets = targets_of(disk, files, threads);
  WriteProtocol protocol(disk, targets.ids);
  protocol.keep_journal(backup, {backup.next_run(disk), series.answers, {}});
  if (lock) {
    if (int n = sweep_leftovers(disk, folders_written(targets.paths, files, backup), &protocol,
                                threads))
      text.leftovers_removed(n);
  }
  CopyPlaces places(disk, backup);
  const std::vector<Job> jobs =
      prepare_all(disk, files, targets, series, &places, &protocol, threads);
  protocol.commit();
  return report_verdicts(files, jobs, protocol, text);
}
