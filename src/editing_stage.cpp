/*
 * Edits portrait paths in a list of files in passes over one vector of jobs, so that no original
 * is touched until all new data is on disk. The first pass reads each file, edits it in memory and
 * writes a backup and a temporary file; then come one flush, the renames over the targets and a
 * report in input order. A non-empty new_content carries a job from the first pass to the renames.
 * An error fails its own job, but a failed first flush fails every job still waiting.
 */
#include "editing_stage.h"

#include <map>
#include <system_error>

#include "backup.h"
#include "platform.h"
#include "portrait_edit.h"

namespace fs = std::filesystem;

namespace {

// A job with new content stays pending until its rename settles it as edited or failed. A second
// path to the same file also stays pending, and is reported with the first one's verdict.
enum class Verdict { pending, edited, up_to_date, skipped, failed };

struct Job {
  fs::path path;        // as collected: reported, and names the backup
  fs::path target;      // the file rewritten (a link's target)
  Verdict verdict = Verdict::pending;
  std::string error;
  fs::path new_content;  // waiting to be renamed over target
  // Index into the jobs, or -1. It points to an earlier job that has -1 itself, so one lookup is
  // enough.
  int same_as = -1;      // another job reached the same file
};

void fail(Job* job, const std::string& why) {
  job->verdict = Verdict::failed;
  job->error = why;
}

// Reads, edits and, when the text changes, writes the backup and the new
// content beside the file. Nothing the player sees changes yet.
void prepare(Job* job, const std::vector<std::string>& series, const fs::path& root,
             const fs::path& backup_root, std::vector<fs::path>* written) {
  std::string original, why;
  platform::FileInfo info;
  if (!platform::read_file(job->path, &original, &info, &why))
    return fail(job, "could not read the file (" + why + ")");

  EditResult edited = edit_portraits(original, series, platform::native_eol());
  if (!edited.found) {
    job->verdict = Verdict::skipped;
    return;
  }
  // Returning here means an unchanged file gets neither a backup nor a temporary file.
  if (edited.text == original) {
    job->verdict = Verdict::up_to_date;
    return;
  }

  // Renaming over the link itself would replace the link and leave the file behind it unedited.
  if (!platform::final_path(job->path, &job->target, &why))
    return fail(job, "could not follow the link (" + why + ")");
  if (!platform::may_write(job->target, info, &why)) return fail(job, why);

  // The backup comes before the new content: if it fails, the job ends with nothing to rename.
  if (!keep_original(backup_place(root, backup_root, job->path), original, info, written, &why))
    return fail(job, why);

  std::error_code ec;
  fs::path temp;
  // The temporary file shares the target's folder, so the rename stays within one file system.
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  do {
    temp = job->target.parent_path() / platform::temp_name();
  } while (fs::exists(fs::symlink_status(temp, ec)));
  if (!platform::write_new_file(temp, edited.text, info, &why))
    return fail(job, "could not write the new content (" + why + ")");
  job->new_content = temp;
  written->push_back(temp);
}

// Clearing new_content makes the rename loop pass over this job. The backup stays.
void abandon(Job* job, const std::string& why) {
  std::error_code ec;
  fs::remove(job->new_content, ec);
  job->new_content.clear();
  fail(job, why);
}

}  // namespace

StageCounts edit_files(const std::vector<fs::path>& files, const std::vector<std::string>& series,
                       const fs::path& root, const fs::path& backup_root) {
  platform::write(
      "\n\n\n--------------------------------------------------------------------------\n\n\n"
      "Stage 2: Editing portrait file paths\n");

  std::vector<Job> jobs(files.size());
  std::map<platform::FileKey, int> first_job_for_file;
  std::vector<fs::path> written;
  for (std::size_t i = 0; i < files.size(); ++i) {
    Job& job = jobs[i];
    job.path = files[i];
    platform::FileKey key;
    if (platform::file_key(job.path, &key)) {
      // emplace keeps an existing entry: for a, b and a link to a, the third job gets same_as 0.
      auto [it, inserted] = first_job_for_file.emplace(key, static_cast<int>(i));
      // Two links to one file: edit it once and give both the same verdict.
      if (!inserted) {
        job.same_as = it->second;
        continue;
      }
    }
    prepare(&job, series, root, backup_root, &written);
  }

  // Every backup and new content reaches the disk before any original is replaced.
  std::string why;
  // After a failure here no job has new content left, so the loop below replaces nothing.
  if (!written.empty() && !platform::flush_to_disk(written, &why)) {
    for (Job& job : jobs)
      if (!job.new_content.empty()) abandon(&job, "could not flush to disk (" + why + ")");
  }
  std::vector<fs::path> replaced;
  for (Job& job : jobs) {
    if (job.new_content.empty()) continue;
    if (!platform::replace_file(job.new_content, job.target, &why)) {
      abandon(&job, "could not replace the file (" + why + ")");
      continue;
    }
    job.verdict = Verdict::edited;
    replaced.push_back(job.target);
  }
  std::string flush_warning;
  // The renames are already done, so a failure here only adds a warning and the verdicts stay
  // edited.
  if (!replaced.empty() && !platform::flush_to_disk(replaced, &why))
    flush_warning = "Warning: the system could not confirm that the edits reached the disk (" +
                    why + ").\n";

  StageCounts counts;
  for (Job& job : jobs) {
    const Job& decided = job.same_as >= 0 ? jobs[job.same_as] : job;
    platform::write("Processing:" + platform::display(job.path) + "\n");
    switch (decided.verdict) {
      case Verdict::edited:
      case Verdict::up_to_date:
        platform::write("OK!\n");
        break;
      case Verdict::skipped:
        platform::write("Skipped: The file doesn't add portraits to the faction\n");
        break;
      case Verdict::failed:
      case Verdict::pending:
        platform::write("Error: " + decided.error + "; the file was left unchanged.\n");
        break;
    }
    if (job.same_as >= 0 && decided.verdict == Verdict::edited) {
      ++counts.up_to_date;  // counted once, as edited, under its first path
      continue;
    }
    // Each path adds to exactly one count, so the four add up to the number of files: a file and a
    // link to it give one edited and one up to date.
    switch (decided.verdict) {
      case Verdict::edited: ++counts.edited; break;
      case Verdict::up_to_date: ++counts.up_to_date; break;
      case Verdict::skipped: ++counts.skipped; break;
      default: ++counts.failed; break;
    }
  }
  platform::write(flush_warning);
  return counts;
}

std::string summary_line(const StageCounts& c, const fs::path& backup_root) {
  return "Done: " + std::to_string(c.edited) + " edited, " + std::to_string(c.up_to_date) +
         " already up to date, " + std::to_string(c.skipped) + " skipped, " +
         std::to_string(c.failed) + " left unchanged by an error. Originals of edited files are in " +
         platform::display(backup_root) + "\n";
}
