#include "steps/edit_faction_files.h"

#include <map>
#include <set>

#include "logic/portrait_edit.h"
#include "platform/platform.h"
#include "steps/backup_places.h"
#include "steps/write_protocol.h"

namespace {

// What one faction file came to. Kept small: there is one per faction file.
struct Job {
  FileVerdict verdict;
  int same_as = -1;  // another job reached the same file
  int change = -1;   // its change in the write protocol
};

// The texts of one file, reused from file to file so that memory stays flat.
struct Texts {
  std::string original;
  EditResult edited;
};

FileVerdict failed(const std::string& why) { return {Verdict::failed, why}; }

// Reads and edits one file and, when its text changes, stages the change.
// Nothing the player sees changes yet.
FileVerdict prepare(Disk& disk, const Path& path, const std::vector<std::string>& series,
                    const BackupFolder& backup, Texts* texts, WriteProtocol* protocol,
                    int* change) {
  std::string why;
  FileInfo info;
  if (!disk.read_file(path, &texts->original, &info, &why))
    return failed("could not read the file (" + why + ")");

  edit_portraits(texts->original, series, platform::native_eol(), &texts->edited);
  if (!texts->edited.found) return {Verdict::skipped, ""};
  if (texts->edited.text == texts->original) return {Verdict::up_to_date, ""};

  Path target;
  if (!disk.final_path(path, &target, &why)) return failed("could not follow the link (" + why + ")");
  if (!disk.may_write(target, info, &why)) return failed(why);

  WriteProtocol::Change c{target, texts->edited.text, info, Path(), texts->original};
  if (!choose_copy_place(disk, backup_place(backup.root, backup.folder, path), texts->original,
                         &c.copy_place, &why))
    return failed(why);
  *change = protocol->stage(c, &why);
  if (*change < 0) return failed(why);
  return {Verdict::edited, ""};
}

// The folders this run writes into, where a stopped run may have left
// temporary files. Fewer than the files.
std::vector<Path> folders_written(const std::vector<Path>& files, const BackupFolder& backup) {
  std::set<Path> folders;
  for (const Path& f : files) {
    folders.insert(f.parent_path());
    folders.insert(backup_place(backup.root, backup.folder, f).parent_path());
  }
  return {folders.begin(), folders.end()};
}

// One job per file; a file reached twice (through links) is edited once.
std::vector<Job> prepare_all(Disk& disk, const std::vector<Path>& files,
                             const std::vector<std::string>& series, const BackupFolder& backup,
                             WriteProtocol* protocol) {
  std::vector<Job> jobs(files.size());
  std::map<FileId, int> first_job_for_file;
  Texts texts;
  for (std::size_t i = 0; i < files.size(); ++i) {
    FileInfo info;
    std::string ignored;
    if (disk.stat(files[i], &info, &ignored)) {
      auto [it, inserted] = first_job_for_file.emplace(info.id, static_cast<int>(i));
      if (!inserted) {
        jobs[i].same_as = it->second;
        continue;
      }
    }
    jobs[i].verdict = prepare(disk, files[i], series, backup, &texts, protocol, &jobs[i].change);
  }
  return jobs;
}

// The verdict of a file once the protocol has run. A file reached a second
// time shares the first one's verdict, counted once as edited.
FileVerdict final_verdict(const std::vector<Job>& jobs, const Job& job,
                          const WriteProtocol& protocol) {
  if (job.same_as >= 0) {
    FileVerdict first = final_verdict(jobs, jobs[job.same_as], protocol);
    if (first.verdict == Verdict::edited) first.verdict = Verdict::up_to_date;
    return first;
  }
  if (job.change >= 0 && !protocol.done(job.change)) return failed(protocol.error(job.change));
  return job.verdict;
}

}  // namespace

Counts edit_faction_files(Disk& disk, const std::vector<Path>& files,
                          const std::vector<std::string>& series, const BackupFolder& backup,
                          ConsoleText& text) {
  text.edit_banner();
  WriteProtocol protocol(disk);
  if (int n = protocol.remove_leftovers(folders_written(files, backup))) text.leftovers_removed(n);

  std::vector<Job> jobs = prepare_all(disk, files, series, backup, &protocol);
  protocol.commit();

  Counts counts;
  for (std::size_t i = 0; i < files.size(); ++i) {
    FileVerdict v = final_verdict(jobs, jobs[i], protocol);
    text.verdict(files[i], v);
    counts.add(v.verdict);
  }
  if (!protocol.warning().empty()) text.flush_warning(protocol.warning());
  return counts;
}
