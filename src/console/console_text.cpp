#include "console/console_text.h"

#include "console/notices.h"

void ConsoleText::line(std::string_view text) {
  screen_.write(text);
  screen_.write("\n");
}

void ConsoleText::notices() {
  for (const Notice& notice : kNotices) {
    if (screen_.shows_unicode()) screen_.write(notice.utf8);
    else screen_.write_gbk(notice.gbk);
  }
}

void ConsoleText::refusal(std::string_view why) { line(why); }

void ConsoleText::ban_list_unreadable(std::string_view why) {
  line("ban.txt could not be read (" + std::string(why) + "); fix or remove it. Nothing was changed.");
}

void ConsoleText::search_banner(const Path& root) {
  line("Stage 1: Searching faction files\nRoot folder:" + platform::utf8(root));
}

void ConsoleText::faction_folder_found(const Path& folder) {
  line("Faction folder found:" + platform::utf8(folder));
}

void ConsoleText::faction_file_found(const Path& file) {
  line("\tHumankind faction file found:" + platform::utf8(file));
}

void ConsoleText::edit_banner() {
  screen_.write(
      "\n\n\n--------------------------------------------------------------------------\n\n\n"
      "Stage 2: Editing portrait file paths\n");
}

void ConsoleText::leftovers_removed(int count) {
  line("Removed " + std::to_string(count) + " unfinished temporary files of an interrupted run.");
}

void ConsoleText::verdict(const Path& file, const FileVerdict& v) {
  line("Processing:" + platform::utf8(file));
  switch (v.verdict) {
    case Verdict::edited:
    case Verdict::up_to_date:
      return line("OK!");
    case Verdict::skipped:
      return line("Skipped: The file doesn't add portraits to the faction");
    case Verdict::failed:
      return line("Error: " + v.error + "; the file was left unchanged.");
  }
}

void ConsoleText::flush_warning(std::string_view why) {
  line("Warning: the system could not confirm that the edits reached the disk (" +
       std::string(why) + ").");
}

void ConsoleText::summary(const Counts& c, const Path& backup_folder) {
  line("Done: " + std::to_string(c.edited) + " edited, " + std::to_string(c.up_to_date) +
       " already up to date, " + std::to_string(c.skipped) + " skipped, " +
       std::to_string(c.failed) + " left unchanged by an error. Originals of edited files are in " +
       platform::utf8(backup_folder));
}
