#include "steps/edit_faction_files.h"

#include <map>
#include <new>
#include <set>

#include "console/words/edit.h"
#include "console/words/summary.h"
#include "logic/name_filters.h"
#include "logic/portrait_edit.h"
#include "platform/platform.h"
#include "steps/file_run.h"
#include "steps/read_ahead.h"

namespace {

// What one faction file came to. Kept small: there is one per faction file.
struct Job {
  FileVerdict verdict;
  int first_path = -1;  // the job that edits this file, reached first by another path
  int change = -1;      // its change in the write protocol
};

// Bigger files are read when their turn comes: a window full of them would
// be held at once, and could fail for want of memory where one alone fits.
constexpr std::uint64_t kReadAheadBytes = 1 << 20;

// A file as read ahead of its edit.
struct Original {
  bool not_read_yet = false;  // too big to read ahead
  ReadFile file;
};

FileVerdict failed(Problem why) { return {Verdict::failed, std::move(why)}; }

// What a path to a faction file finally names.
struct Target {
  Path path;        // through every link; empty when a link cannot be followed
  DiskError why;  // why it cannot
  bool known = false;
  FileInfo info;    // what the path names, when known
  bool link = false;
  bool walked = false;  // path and info as the walk learnt them
};

// What the walk learnt of a file met as itself is asked no more while it is
// still no link; one that became a link is followed again.
Target target_of(Disk& disk, const Path& file, const std::optional<Resolved>* resolved) {
  Target target;
  target.link = disk.is_link(file);
  if (resolved && *resolved && !target.link) {
    target.path = (*resolved)->path;
    target.info = (*resolved)->info;
    target.known = true;
    target.walked = true;
  } else if (!disk.final_path_and_info(file, &target.path, &target.why, &target.info,
                                       &target.known)) {
    target.path.clear();
  }
  return target;
}

// Where each file's job begins: the files it names, and why one cannot be
// followed through its links.
struct Targets {
  std::vector<Path> paths;       // empty where a link cannot be followed
  std::vector<bool> read_ahead;  // small enough to be read ahead
  std::map<std::size_t, DiskError> unfollowed;
  std::set<FileId> ids;
  std::vector<bool> links;       // a link now
  std::vector<bool> known;       // what each names was found
  std::vector<FileId> now;       // and is, when known
  std::vector<bool> walked;      // as the walk learnt it, not looked at since
};

// The file each path finally names, through links.
Targets targets_of(Disk& disk, const std::vector<Path>& files, const FactionFiles* chosen,
                   std::size_t threads) {
  const auto resolved = [&](std::size_t i) {
    return chosen && i < chosen->resolved.size() ? &chosen->resolved[i] : nullptr;
  };
  ReadInOrder<Target> ahead(
      files.size(), [&](std::size_t i) { return target_of(disk, files[i], resolved(i)); },
      threads, files_ahead(threads));
  Targets targets;
  for (std::size_t i = 0; i < files.size(); ++i) {
    Target target = ahead.next();
    if (target.path.empty()) targets.unfollowed[i] = target.why;
    if (target.known) targets.ids.insert(target.info.id);
    targets.read_ahead.push_back(target.known && target.info.size <= kReadAheadBytes);
    targets.links.push_back(target.link);
    targets.known.push_back(target.known);
    targets.walked.push_back(target.walked);
    targets.now.push_back(target.info.id);
    targets.paths.push_back(std::move(target.path));
  }
  return targets;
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
    if ((*jobs)[i].verdict.problem.what != Problem::none) continue;  // refused already
    if (target.empty()) {
      const Problem::What what =
          disk.is_link(files[i]) ? Problem::could_not_follow_link : Problem::could_not_open;
      (*jobs)[i].verdict = failed({what, files[i], targets.unfollowed.at(i)});
      continue;
    }
    auto [it, first] = first_job_for_file.emplace(target.native(), static_cast<int>(i));
    if (first) reads.push_back(i);
    else (*jobs)[i].first_path = it->second;
  }
  return reads;
}

// The edit of every file the search found, as one run over the protocol.
class EditRun {
 public:
  EditRun(FileRun& run, const RequestPictures& series, const FactionFiles* chosen)
      : run_(run), series_(series), chosen_(chosen), places_(run.disk, run.backup) {}

  // One job per file, its change staged, the files read ahead on the run's threads.
  std::vector<Job> prepare_all(const std::vector<Path>& files, const Targets& targets);
  // Each file's verdict once the protocol has run, said in order.
  std::vector<FileVerdict> report(const std::vector<Path>& files, const std::vector<Job>& jobs);

 private:
  FileVerdict prepare(const Path& path, const Path& target, const ReadFile& original, int* change);
  FileVerdict final_verdict(const std::vector<Job>& jobs, const Job& job) const;
  bool as_chosen(std::size_t i, const Path& path, const Targets& targets, const FileId* now,
                 Problem* why) const;
  bool saved_anew(std::size_t i, const Path& path, const Targets& targets, const FileId& now) const;

  FileRun& run_;
  const RequestPictures& series_;
  const FactionFiles* chosen_;
  CopyPlaces places_;
  EditResult edited_;  // reused from file to file so that memory stays flat
};

// Edits one file and, when its text changes, stages the change. Nothing
// the player sees changes yet.
FileVerdict EditRun::prepare(const Path& path, const Path& target, const ReadFile& original,
                             int* change) {
  if (!original.read) return failed({Problem::could_not_read, target, original.why});
  DiskError why;
  if (series_.add)
    add_portraits(original.bytes, series_.male_lines(), series_.female_lines(),
                  run_.system.native_eol(), &edited_);
  else
    edit_portraits(original.bytes, series_.male_lines(), series_.female_lines(),
                   run_.system.native_eol(), &edited_);
  if (edited_.too_big) return failed({Problem::series_too_big_for_file, target, {}});
  if (edited_.unclosed_string) return failed({Problem::list_string_unclosed, target, {}});
  if (!edited_.found) return {Verdict::skipped, {}};
  if (edited_.text == original.bytes) return {Verdict::up_to_date, {}};
  if (!original.writable && !run_.disk.may_write(target, original.info, &why))
    return failed({Problem::may_not_write, target, why});

  WriteProtocol::Change c{path, target, edited_.text, original.bytes, original.info, Path()};
  Problem reason;
  if (!places_.place_for(path, &c.copy_place, &reason)) return failed(reason);
  *change = run_.protocol.stage(c, &reason);
  if (*change < 0) return failed(reason);
  return {Verdict::edited, {}};
}

// Whether file `i`, as it is `now`, is still what the walk chose: the same
// file, or what the same link led to, and one the filters leave to be edited.
bool EditRun::as_chosen(std::size_t i, const Path& path, const Targets& targets, const FileId* now,
                        Problem* why) const {
  const Path& target = targets.paths[i];
  const std::vector<std::string> none;
  if (!target.empty() &&
      left_alone_by(platform::utf8(target.filename()), chosen_ ? chosen_->ban_list : none).any()) {
    *why = {Problem::leads_to_left_alone, target, {}};
    return false;
  }
  if (!chosen_ || !now) return true;  // what cannot be followed or read says why itself
  const std::optional<FileId>& was = chosen_->leads_to[i];
  // A file itself stays no link, and the one read is the one found there.
  const bool same = was ? *was == *now
                        : !targets.links[i] && (!targets.known[i] || targets.now[i] == *now ||
                                                saved_anew(i, path, targets, *now));
  if (same) return true;
  *why = {Problem::not_as_found, path, {}};
  return false;
}

// Another file under the name since the walk met it: what the path is now
// decides, as had the edit followed it when it began. An editor's save (a
// rename over it) is edited as it stands; a link planted is not.
bool EditRun::saved_anew(std::size_t i, const Path& path, const Targets& targets,
                         const FileId& now) const {
  if (!targets.walked[i]) return false;
  const Target fresh = target_of(run_.disk, path, nullptr);
  return !fresh.link && fresh.known && fresh.info.id == now && fresh.path == targets.paths[i];
}

std::vector<Job> EditRun::prepare_all(const std::vector<Path>& files, const Targets& targets) {
  std::vector<Job> jobs(files.size());
  Problem why;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!as_chosen(i, files[i], targets, targets.known[i] ? &targets.now[i] : nullptr, &why))
      jobs[i].verdict = failed(why);
  const std::vector<std::size_t> reads = plan_reads(run_.disk, files, targets, &jobs);
  ReadInOrder<Original> originals(
      reads.size(),
      [&](std::size_t k) {
        Original original;
        const std::size_t i = reads[k];
        if (targets.read_ahead[i]) original.file = read_to_edit(run_.disk, targets.paths[i]);
        else original.not_read_yet = true;
        return original;
      },
      run_.threads, files_ahead(run_.threads));
  for (std::size_t i : reads) {
    try {
      Original original = originals.next();
      if (original.not_read_yet) original.file = read_to_edit(run_.disk, targets.paths[i]);
      const FileId* now = original.file.read ? &original.file.info.id : nullptr;
      if (!as_chosen(i, files[i], targets, now, &why)) jobs[i].verdict = failed(why);
      else jobs[i].verdict = prepare(files[i], targets.paths[i], original.file, &jobs[i].change);
    } catch (const std::bad_alloc&) {
      edited_ = EditResult();
      jobs[i].verdict = failed({Problem::out_of_memory_editing, files[i], {}});
    }
  }
  return jobs;
}

// A file reached a second time through links shares the first one's
// verdict, counted once as edited.
FileVerdict EditRun::final_verdict(const std::vector<Job>& jobs, const Job& job) const {
  if (job.first_path >= 0) {
    FileVerdict first = final_verdict(jobs, jobs[job.first_path]);
    if (first.verdict == Verdict::edited) first.verdict = Verdict::up_to_date;
    return first;
  }
  Problem problem;
  switch (run_.ending(job.change, &problem)) {
    case FileRun::Ending::as_planned: return job.verdict;
    case FileRun::Ending::changed_meanwhile: return {Verdict::changed_by_another_program, {}};
    default: return failed(problem);
  }
}

std::vector<FileVerdict> EditRun::report(const std::vector<Path>& files,
                                         const std::vector<Job>& jobs) {
  std::vector<FileVerdict> verdicts;
  for (std::size_t i = 0; i < files.size(); ++i) {
    verdicts.push_back(final_verdict(jobs, jobs[i]));
    run_.text.say(edit_words::verdict(files[i], verdicts.back()));
  }
  if (run_.protocol.warning().kind != DiskError::none) run_.text.say(edit_words::flush_warning(run_.protocol.warning()));
  return verdicts;
}

}  // namespace

std::vector<FileVerdict> edit_faction_files(Disk& disk, const SystemFacts& system,
                                            const std::vector<Path>& files,
                                            const RequestPictures& series, const BackupFolder& backup,
                                            const BackupLock* lock, Printer& text,
                                            std::size_t threads, const FactionFiles* chosen) {
  text.say(edit_words::banner());
  const Targets targets = targets_of(disk, files, chosen, threads);
  FileRun run(disk, system, backup, lock, text, threads, targets.ids);
  run.protocol.keep_journal(backup, {backup.next_run(disk), series.answers, {}, series.add});
  if (const int removed = run.sweep_leftovers(folders_written(targets.paths, files, backup)))
    text.say(edit_words::leftovers_removed(removed));
  EditRun edit(run, series, chosen);
  const std::vector<Job> jobs = edit.prepare_all(files, targets);
  run.protocol.commit();
  return edit.report(files, jobs);
}

Counts summarize_edit(const std::vector<FileVerdict>& verdicts, const FactionFiles& found,
                      Printer& text) {
  Counts counts;
  std::vector<Path> failed;
  std::vector<Problem> problems;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    counts.add(verdicts[i].verdict);
    const Verdict v = verdicts[i].verdict;
    if (v == Verdict::failed || v == Verdict::changed_by_another_program)
      failed.push_back(found.files[i]);
    if (v == Verdict::failed) problems.push_back(verdicts[i].problem);
  }
  text.say(summary_words::failed_files(failed));
  text.say(summary_words::shared_causes(shared_causes(problems)));
  text.say(summary_words::unused_ban_lines(found.unused_ban_lines));
  return counts;
}
