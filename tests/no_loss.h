// The promise that no file is lost, as a check over two snapshots of a game
// folder (relative path -> bytes; folders as "name/"), shared by the
// in-process tests over the fake disk and the tests that kill the program.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace no_loss {

using Tree = std::map<std::string, std::string>;

inline bool is_folder_entry(const std::string& rel) { return !rel.empty() && rel.back() == '/'; }

inline std::string base_name(const std::string& rel) { return rel.substr(rel.rfind('/') + 1); }

// Written apart from the program's own test of its names, on purpose.
inline bool leftover_temp(const std::string& rel) {
  const std::string name = base_name(rel);
  return name.rfind(".fp-", 0) == 0 && name.size() > 8 &&
         name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// The tool's own files in backup/: the lock of the run.
inline bool tool_file(const std::string& rel) { return rel == "backup/.lock"; }

// The file whose copy below backup/ `rel` is: without "backup/" and any ".N".
inline std::string original_of_backup(const std::string& rel) {
  std::string o = rel.substr(7);
  std::size_t dot = o.rfind('.');
  if (dot != std::string::npos && dot + 1 < o.size() &&
      o.find_first_not_of("0123456789", dot + 1) == std::string::npos)
    o.erase(dot);
  return o;
}

// What must hold after any run, finished or not: every file is its original or
// its finished result, every changed file's original is kept whole in backup/,
// every file in backup/ is a whole original, nothing is lost, and nothing new
// stands outside backup/ but the tool's own temporary files.
inline void expect_safe(const Tree& original, const Tree& finished, const Tree& after,
                        const std::string& when) {
  for (const auto& [rel, bytes] : after) {
    if (is_folder_entry(rel)) continue;
    if (rel.rfind("backup/", 0) == 0) {
      if (leftover_temp(rel) || tool_file(rel)) continue;
      auto o = original.find(original_of_backup(rel));
      ASSERT_NE(o, original.end()) << when << ": backup of nothing: " << rel;
      EXPECT_EQ(bytes, o->second) << when << ": backup is not the whole original: " << rel;
      continue;
    }
    auto o = original.find(rel);
    if (o == original.end()) {
      EXPECT_TRUE(leftover_temp(rel)) << when << ": left behind: " << rel;
      continue;
    }
    if (bytes == o->second) continue;
    auto f = finished.find(rel);
    EXPECT_TRUE(f != finished.end() && bytes == f->second)
        << when << ": neither original nor finished: " << rel;
    auto b = after.find("backup/" + rel);
    EXPECT_TRUE(b != after.end() && b->second == o->second)
        << when << ": changed without its original in backup/: " << rel;
  }
  for (const auto& [rel, bytes] : original)
    EXPECT_TRUE(after.count(rel)) << when << ": lost: " << rel;
}

}  // namespace no_loss
