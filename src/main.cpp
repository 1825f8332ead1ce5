// faction-portraits: gives every faction of the game the same portrait series.
// Started in the game's root folder; see README.md.
#include <cstdio>
#include <string_view>

#include "console/console_text.h"
#include "logic/series.h"
#include "platform/platform.h"
#include "steps/ask_answers.h"
#include "steps/edit_faction_files.h"
#include "steps/find_faction_files.h"
#include "steps/load_ban_list.h"
#include "fp_version.h"

namespace {

// The run ends before anything was changed.
int stop_unchanged() {
  platform::pause();
  return 2;
}

Path root_folder(Disk& disk) {
  Path root;
  std::string ignored;
  return disk.current_folder(&root, &ignored) ? root : Path(".");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::fputs("faction-portraits " FP_VERSION "\n", stdout);
    return 0;
  }
  RealDisk disk;
  ConsoleText text(platform::console());
  const Path root = root_folder(disk);

  const LoadedBanList ban_list = load_ban_list(disk, root);
  if (!ban_list.ok) {
    text.ban_list_unreadable(ban_list.error);
    return stop_unchanged();
  }

  text.notices();
  const ParsedAnswers answers = ask_answers();
  if (!answers.ok) {
    text.refusal(answers.error);
    return stop_unchanged();
  }
  const std::vector<std::string> series =
      portrait_lines(answers.answers.stem, answers.answers.first, answers.answers.last);

  const BackupFolder backup{root, root / "backup"};
  std::string ignored;
  // Failures show in the verdict of each file that needs a backup.
  disk.make_folders(backup.folder, &ignored);

  text.search_banner(root);
  const std::vector<Path> faction_files = find_faction_files(disk, root, ban_list.fragments, text);
  const Counts counts = edit_faction_files(disk, faction_files, series, backup, text);
  text.summary(counts, backup.folder);

  platform::pause();
  return counts.failed > 0 ? 1 : 0;
}
