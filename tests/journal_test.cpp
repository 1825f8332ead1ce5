#include "logic/journal.h"

#include <gtest/gtest.h>

namespace {

const std::string kSha1(64, 'a'), kSha2(64, '0');

TEST(Journal, ReadsBackWhatItWrote) {
  Journal j;
  j.run = 12;
  j.answers = "custom_portrait_ 0 100";
  j.entries = {{"data/world/factions/hegemony.faction", "backup/data/world/factions/hegemony.faction",
                kSha1, kSha2},
               {"mods/odd\tname\nwith\\ breaks.faction", "backup/mods/.odd.faction.2", kSha2, kSha1},
               {"/elsewhere/far.faction", "backup/mods/far/far.faction", kSha1, kSha1}};
  Journal back;
  std::string error;
  ASSERT_TRUE(parse_journal(format_journal(j), &back, &error)) << error;
  EXPECT_EQ(back.run, 12);
  EXPECT_EQ(back.answers, j.answers);
  ASSERT_EQ(back.entries.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.entries[i].file, j.entries[i].file);
    EXPECT_EQ(back.entries[i].original_copy, j.entries[i].original_copy);
    EXPECT_EQ(back.entries[i].original_sha256, j.entries[i].original_sha256);
    EXPECT_EQ(back.entries[i].written_sha256, j.entries[i].written_sha256);
  }
  // One field per line, readable as it stands.
  EXPECT_NE(format_journal(j).find("\nfile\tdata/world/factions/hegemony.faction\n"),
            std::string::npos);
}

TEST(Journal, RefusesWhatIsNoWholeJournal) {
  Journal j;
  j.run = 1;
  j.entries = {{"a.faction", "backup/a.faction", kSha1, kSha2}};
  const std::string whole = format_journal(j);
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "no journal"},
      {"my notes\n", "no journal"},
      {whole.substr(0, whole.size() - 4), "cut short"},
      {whole.substr(0, whole.find("written")) + "end\n", "incomplete"},
  };
  for (const Case& c : cases) {
    Journal back;
    std::string error;
    EXPECT_FALSE(parse_journal(c.text, &back, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Journal, AnEditorsByteOrderMarkAndLineEndsDoNoHarm) {
  Journal j;
  j.run = 2;
  j.entries = {{"a.faction", "backup/a.faction", kSha1, kSha2}};
  std::string saved = "\xEF\xBB\xBF";
  for (char c : format_journal(j)) saved += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Journal back;
  std::string error;
  ASSERT_TRUE(parse_journal(saved, &back, &error)) << error;
  EXPECT_EQ(back.run, 2);
  EXPECT_EQ(back.entries.at(0).original_copy, "backup/a.faction");
}

TEST(Journal, OnlyEntriesARunCanHaveWrittenStayInside) {
  struct Case {
    const char* file;
    const char* copy;
    bool inside;
  } cases[] = {
      {"data/world/factions/a.faction", "backup/data/world/factions/a.faction", true},
      {"mods/m/data/world/factions/.a.faction.1", "backup/mods/m/.a.faction.1", true},
      {"../../../../tmp/victim.faction", "backup/a.faction", false},
      {"/etc/passwd.faction", "backup/a.faction", false},
      {"data/../../x.faction", "backup/a.faction", false},
      {"data/./a.faction", "backup/a.faction", false},
      {"C:/Windows/a.faction", "backup/a.faction", false},
      {"data\\..\\..\\a.faction", "backup/a.faction", false},
      {"data/world/factions/notes.txt", "backup/a.faction", false},
      {"a.faction", "/tmp/payload", false},
      {"a.faction", "backup/../../payload", false},
      {"a.faction", "mods/a.faction", false},
      {"a.faction", "backup", false},
      {"", "backup/a.faction", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(entry_stays_inside({c.file, c.copy, kSha1, kSha2}), c.inside) << c.file << " " << c.copy;
}

TEST(Journal, FileNames) {
  EXPECT_EQ(journal_name(3), "journal-0003.txt");
  EXPECT_EQ(journal_name(12345, true), "journal-12345.undone.txt");
  bool undone = true;
  EXPECT_EQ(journal_run("journal-0003.txt", &undone), 3);
  EXPECT_FALSE(undone);
  EXPECT_EQ(journal_run("journal-0007.undone.txt", &undone), 7);
  EXPECT_TRUE(undone);
  for (const char* other : {"journal-.txt", "journal-0000.txt", "journal-1.txt.bak", "notes.txt",
                            "journal-12a.txt", "hegemony.faction", "journal-01.txt",
                            "journal-00012.txt", "journal-9223372036854775808.txt",
                            "journal-99999999999999999999.txt"})
    EXPECT_EQ(journal_run(other, &undone), 0) << other;
}

TEST(Journal, RunNumbersOfEveryWidthReadBack) {
  for (RunNumber run : {1LL, 9999LL, 10000LL, 999999999LL, 1000000000LL, 2147483648LL,
                        999999999999999999LL, kLastRun})
    for (bool undone : {false, true}) {
      bool back = !undone;
      EXPECT_EQ(journal_run(journal_name(run, undone), &back), run) << journal_name(run, undone);
      EXPECT_EQ(back, undone);
    }
  EXPECT_EQ(journal_name(1000000000), "journal-1000000000.txt");
}

}  // namespace
