// Stage 2: editing every collected faction file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct StageCounts {
  int edited = 0;
  int up_to_date = 0;
  int skipped = 0;
  int failed = 0;
};

// Replaces the portrait lists of every file in `files` by `series`, keeping
// each changed file's original under `backup_root`, and reports a verdict per
// file. Backups (complete, under their names) and new contents are on the
// disk before any original is replaced, and the replacements before the
// counts are returned.
StageCounts edit_files(const std::vector<std::filesystem::path>& files,
                       const std::vector<std::string>& series, const std::filesystem::path& root,
                       const std::filesystem::path& backup_root);

// The line after the verdicts: what was done and where the originals are.
std::string summary_line(const StageCounts& counts, const std::filesystem::path& backup_root);
