// faction-portraits: gives every faction of the game the same portrait series.
// Started in the game's root folder; see README.md.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "logic/answers.h"
#include "logic/ban_list.h"
#include "steps/edit_faction_files.h"
#include "console/notices.h"
#include "platform/platform.h"
#include "logic/series.h"
#include "run_lists.h"
#include "steps/find_faction_files.h"

namespace fs = std::filesystem;

namespace {

int refuse(const std::string& line) {
  platform::write(line + "\n");
  platform::pause();
  return 2;
}

}  // namespace

int main() {
  // A ban.txt that exists but cannot be read must not mean "ban nothing".
  std::string ban_text, why;
  std::error_code ec;
  if (fs::exists(fs::symlink_status("ban.txt", ec)) &&
      !platform::read_file("ban.txt", &ban_text, nullptr, &why))
    return refuse("ban.txt could not be read (" + why + "); fix or remove it. Nothing was changed.");
  avoid = parse_ban_list(platform::text_as_utf8(ban_text));

  for (const Notice& notice : kNotices) platform::write_notice(notice);

  std::vector<std::string> words;
  std::string word;
  while (words.size() < 3 && platform::read_word(&word)) words.push_back(word);
  ParsedAnswers parsed = parse_answers(words);
  if (!parsed.ok) return refuse(parsed.error);
  const Answers& a = parsed.answers;
  addon = portrait_lines(a.stem, a.first, a.last);

  const fs::path root = directory();
  const fs::path backup_root = root / "backup";
  // Failures show in the verdict of each file that needs a backup.
  fs::create_directory(backup_root, ec);

  platform::write("Stage 1: Searching faction files\nRoot folder:" + platform::display(root) +
                  "\n");
  listfiles(root);

  StageCounts counts = edit_files(v, addon, root, backup_root);
  platform::write(summary_line(counts, backup_root));

  platform::pause();
  return counts.failed > 0 ? 1 : 0;
}
