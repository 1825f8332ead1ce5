#include "steps/edit_faction_files.h"

#include <map>
#include <set>
#include <system_error>

#include "steps/backup_places.h"
#include "logic/name_filters.h"
#include "platform/platform.h"
#include "logic/portrait_edit.h"

namespace fs = std::filesystem;

namespace {

enum class Verdict { pending, edited, up_to_date, skipped, failed };

// What one collected file came to. Kept small: there is one per faction file.
struct Job {
  Verdict verdict = Verdict::pending;
  int same_as = -1;  // another job reached the same file
  std::string error;
  // Held as plain strings: a path object keeps every component apart.
  fs::path::string_type target;       // the file that is rewritten, when a link leads to it
  fs::path::string_type new_content;  // waiting to be renamed over the file
  fs::path::string_type backup_temp;  // its original, waiting to be named backup_place
  fs::path::string_type backup_place;
};

// The texts of one file, reused from file to file so that memory stays flat.
struct Texts {
  std::string original;
  EditResult edited;
};

void fail(Job* job, const std::string& why) {
  job->verdict = Verdict::failed;
  job->error = why;
}

// Reads, edits and, when the text changes, writes the backup and the new
// content beside the file. Nothing the player sees changes yet.
void prepare(const fs::path& path, Job* job, Texts* texts, const std::vector<std::string>& series,
             const fs::path& root, const fs::path& backup_root, platform::DiskFlush* flush) {
  std::string why;
  platform::FileInfo info;
  if (!platform::read_file(path, &texts->original, &info, &why))
    return fail(job, "could not read the file (" + why + ")");

  edit_portraits(texts->original, series, platform::native_eol(), &texts->edited);
  if (!texts->edited.found) {
    job->verdict = Verdict::skipped;
    return;
  }
  if (texts->edited.text == texts->original) {
    job->verdict = Verdict::up_to_date;
    return;
  }

  fs::path target;
  if (!platform::final_path(path, &target, &why))
    return fail(job, "could not follow the link (" + why + ")");
  if (!platform::may_write(target, info, &why)) return fail(job, why);

  PendingCopy copy;
  if (!keep_original(backup_place(root, backup_root, path), texts->original, info, flush, &copy,
                     &why))
    return fail(job, why);
  job->backup_temp = copy.temp.native();
  job->backup_place = copy.place.native();

  std::error_code ec;
  fs::path temp;
  do {
    temp = target.parent_path() / platform::temp_name();
  } while (fs::exists(fs::symlink_status(temp, ec)));
  if (!platform::write_new_file(temp, texts->edited.text, info, &why)) {
    std::error_code ignored;
    fs::remove(copy.temp, ignored);
    job->backup_temp.clear();
    return fail(job, "could not write the new content (" + why + ")");
  }
  flush->add(temp);
  job->new_content = temp.native();
  if (target != path) job->target = target.native();
}

// Temporary files that a stopped run left in the folders this run writes to.
int remove_leftovers(const std::vector<fs::path>& files, const fs::path& root,
                     const fs::path& backup_root) {
  std::set<fs::path> folders;  // fewer than the files, and gone once swept
  for (const fs::path& f : files) {
    folders.insert(f.parent_path());
    folders.insert(backup_place(root, backup_root, f).parent_path());
  }
  int removed = 0;
  std::vector<platform::FolderEntry> entries;
  for (const fs::path& folder : folders) {
    if (!platform::list_folder(folder, &entries)) continue;
    for (const platform::FolderEntry& e : entries) {
      std::error_code ec;
      if (e.is_file && !e.is_link && is_leftover_temp_name(platform::utf8(e.name)) &&
          fs::remove(folder / e.name, ec))
        ++removed;
    }
  }
  return removed;
}

// Gives up a prepared edit: its temporary files go, the file stays as it was.
void abandon(Job* job, const std::string& why) {
  std::error_code ec;
  fs::remove(fs::path(job->new_content), ec);
  if (!job->backup_temp.empty()) fs::remove(fs::path(job->backup_temp), ec);
  job->new_content.clear();
  job->backup_temp.clear();
  fail(job, why);
}

}  // namespace

StageCounts edit_files(const std::vector<fs::path>& files, const std::vector<std::string>& series,
                       const fs::path& root, const fs::path& backup_root) {
  platform::write(
      "\n\n\n--------------------------------------------------------------------------\n\n\n"
      "Stage 2: Editing portrait file paths\n");

  if (int n = remove_leftovers(files, root, backup_root))
    platform::write("Removed " + std::to_string(n) +
                    " unfinished temporary files of an interrupted run.\n");

  std::vector<Job> jobs(files.size());
  std::map<platform::FileKey, int> first_job_for_file;
  Texts texts;
  platform::DiskFlush flush;
  for (std::size_t i = 0; i < files.size(); ++i) {
    platform::FileKey key;
    if (platform::file_key(files[i], &key)) {
      auto [it, inserted] = first_job_for_file.emplace(key, static_cast<int>(i));
      // Two links to one file: edit it once and give both the same verdict.
      if (!inserted) {
        jobs[i].same_as = it->second;
        continue;
      }
    }
    prepare(files[i], &jobs[i], &texts, series, root, backup_root, &flush);
  }

  // The copies and the new contents reach the disk under temporary names;
  // then the copies get their names, and those reach the disk too; only then
  // is any original replaced. No name ever holds a partial file.
  std::string why;
  auto abandon_all = [&](const std::string& reason) {
    for (Job& job : jobs)
      if (!job.new_content.empty()) abandon(&job, reason);
  };
  if (!flush.empty() && !flush.flush(&why)) abandon_all("could not flush to disk (" + why + ")");
  for (Job& job : jobs) {
    if (job.new_content.empty()) continue;
    if (!place_copy({job.backup_temp, job.backup_place}, &flush, &why)) {
      abandon(&job, why);
      continue;
    }
    job.backup_temp.clear();
  }
  if (!flush.empty() && !flush.flush(&why)) abandon_all("could not flush to disk (" + why + ")");
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    Job& job = jobs[i];
    if (job.new_content.empty()) continue;
    const fs::path target = job.target.empty() ? files[i] : fs::path(job.target);
    if (!platform::replace_file(job.new_content, target, &why)) {
      abandon(&job, "could not replace the file (" + why + ")");
      continue;
    }
    job.verdict = Verdict::edited;
    job.new_content.clear();
    flush.add(target);
  }
  std::string flush_warning;
  if (!flush.empty() && !flush.flush(&why))
    flush_warning = "Warning: the system could not confirm that the edits reached the disk (" +
                    why + ").\n";

  StageCounts counts;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const Job& job = jobs[i];
    const Job& decided = job.same_as >= 0 ? jobs[job.same_as] : job;
    platform::write("Processing:" + platform::display(files[i]) + "\n");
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
