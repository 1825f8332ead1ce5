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

// A run's journal in backup/: "journal-0001.txt", "journal-0001.undone.txt".
inline bool journal_file(const std::string& rel) {
  const std::string p = "backup/journal-";
  return rel.rfind(p, 0) == 0 && rel.find('/', p.size()) == std::string::npos &&
         rel.size() > p.size() + 4 && rel.compare(rel.size() - 4, 4, ".txt") == 0;
}

// The tool's own files in backup/: the lock of the run and the journals.
inline bool tool_file(const std::string& rel) {
  return rel == "backup/.lock" || journal_file(rel);
}

// The file whose copy below backup/ `rel` is: without "backup/", and for a
// later copy ".<name>.N" the name alone.
inline std::string original_of_backup(const std::string& rel) {
  std::string o = rel.substr(7);
  std::size_t slash = o.rfind('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = o.rfind('.');
  if (o.compare(start, 1, ".") == 0 && dot != std::string::npos && dot > start && dot + 1 < o.size() &&
      o.find_first_not_of("0123456789", dot + 1) == std::string::npos) {
    o.erase(dot);
    o.erase(start, 1);
  }
  return o;
}

// A tree without the journals, whose number and split depend on how often
// the runs were stopped.
inline Tree without_journals(Tree tree) {
  for (auto it = tree.begin(); it != tree.end();) it = journal_file(it->first) ? tree.erase(it) : ++it;
  return tree;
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
      if (journal_file(rel)) {
        // A journal stands under its name only once it is whole.
        EXPECT_TRUE(bytes.size() > 5 && bytes.compare(bytes.size() - 5, 5, "\nend\n") == 0)
            << when << ": a journal cut short: " << rel;
        continue;
      }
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

// Every changed file is named with its copy in a whole journal, so that undo
// can put it back.
inline void expect_journaled(const Tree& original, const Tree& after, const std::string& when) {
  for (const auto& [rel, bytes] : after) {
    auto o = original.find(rel);
    if (is_folder_entry(rel) || o == original.end() || bytes == o->second) continue;
    const std::string entry = "\nfile\t" + rel + "\noriginal\tbackup/" + rel + "\n";
    bool named = false;
    for (const auto& [journal, text] : after)
      named = named || (journal_file(journal) && text.find(entry) != std::string::npos &&
                        text.size() > 5 && text.compare(text.size() - 5, 5, "\nend\n") == 0);
    EXPECT_TRUE(named) << when << ": changed, and named in no whole journal: " << rel;
  }
}

}  // namespace no_loss
