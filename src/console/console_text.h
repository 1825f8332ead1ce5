// Every line the player sees, in one place: the notices, the banners, the
// lines of the search and the verdicts, the summary and the refusals. The
// steps of the run say what happened; this module says it to the player.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "logic/verdicts.h"

class ConsoleText {
 public:
  explicit ConsoleText(Screen& screen) : screen_(screen) {}

  // The four notices shown before the questions.
  void notices();
  // One line saying why the run stops without changing anything.
  void refusal(std::string_view why);
  void ban_list_unreadable(std::string_view why);

  // Stage 1: the search.
  void search_banner(const Path& root);
  void faction_folder_found(const Path& folder);
  void faction_file_found(const Path& file);

  // Stage 2: the edit.
  void edit_banner();
  void leftovers_removed(int count);
  void verdict(const Path& file, const FileVerdict& verdict);
  void flush_warning(std::string_view why);
  void summary(const Counts& counts, const Path& backup_folder);

 private:
  void line(std::string_view text);
  Screen& screen_;
};
