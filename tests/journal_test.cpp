/*
 * Sends journals through a round trip: a Journal is formatted to text, the text is left alone,
 * damaged or saved again as an editor would, and then it is parsed back. What parses must return
 * the same run, answers, paths and hashes; what is refused must name its fault and leave no
 * entries behind. Bytes in another encoding pass through decode_journal_bytes first and reach the
 * parser as UTF-8. Further tests hold the pieces to their own rules: path escaping, the check that
 * paths stay inside, journal file names and the conversion from and to UTF-16.
 */
#include "logic/journal.h"

#include <gtest/gtest.h>

#include "console/words/unreadable.h"
#include "iconv_reference.h"
#include "line_ends.h"

namespace {

// Reads a journal as undo does; `error` is what the player would read, empty
// when it was read.
bool read_journal_text(std::string_view text, Journal* journal, std::string* error) {
  // Filled by the parser on failure, and put into words only then, so the tests below can search
  // the very sentence for a line number or a field name.
  JournalFault fault;
  const bool ok = parse_journal(text, journal, &fault);
  *error = ok ? std::string() : english(unreadable_words::journal_fault(fault));
  return ok;
}

// 64 lowercase hex digits are the shape of a SHA-256; the damaged cases below show that 63 digits
// or capital letters are refused. The two differ so that a reader that swapped the original's hash
// with the written one would be caught.
const std::string kSha1(64, 'a'), kSha2(64, '0');

TEST(Journal, ReadsBackWhatItWrote) {
  Journal j;
  j.run = 12;
  j.answers = "custom_portrait_ 0 100";
  // The second name holds a tab, a line break and a backslash, which would break a format of one
  // tabbed field per line if they were written raw. The third is an absolute path: parse_journal
  // accepts it, because staying inside the game folder is a separate check.
  j.entries = {{"data/world/factions/hegemony.faction", "backup/data/world/factions/hegemony.faction",
                kSha1, kSha2},
               {"mods/odd\tname\nwith\\ breaks.faction", "backup/mods/.odd.faction.2", kSha2, kSha1},
               {"/elsewhere/far.faction", "backup/mods/far/far.faction", kSha1, kSha1}};
  // Starts out empty, so whatever the comparisons find in it came from the text.
  Journal back;
  std::string error;
  ASSERT_TRUE(read_journal_text(format_journal(j), &back, &error)) << error;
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
  // The third case drops the last four characters, the closing "end" line with its line break. The
  // fourth cuts the entry before its written hash but puts the "end" line back, so the file looks
  // finished and the gap in the entry has to be noticed by itself.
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
    EXPECT_FALSE(read_journal_text(c.text, &back, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Journal, AnEditorsByteOrderMarkAndLineEndsDoNoHarm) {
  Journal j;
  j.run = 2;
  j.entries = {{"a.faction", "backup/a.faction", kSha1, kSha2}};
  std::string saved = "\xEF\xBB\xBF";
  // Turns each line feed into CR LF behind the UTF-8 mark, which must not become part of the title
  // line.
  for (char c : format_journal(j)) saved += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Journal back;
  std::string error;
  ASSERT_TRUE(read_journal_text(saved, &back, &error)) << error;
  EXPECT_EQ(back.run, 2);
  EXPECT_EQ(back.entries.at(0).original_copy, "backup/a.faction");
  // CR alone, and spaces an editor left at the ends of lines.
  j.entries = {{"mods/Alpha Fleet/a b.faction", "backup/mods/Alpha Fleet/a b.faction", kSha1, kSha2}};
  // With "\r" the text holds no line feed at all, and with the space cases even the blank lines
  // hold spaces. The spaces inside the path are safe from trimming since they are written as %20.
  // The same Journal is read into on each pass, so the size check also shows that a new parse
  // replaces the old entries and does not add to them.
  for (const char* end : {"\r", " \n", "  \r\n", "  \r", "\t\n"}) {
    std::string resaved;
    const std::string text = format_journal(j);
    // The first line feed ends the title; the tab case puts its tab there and leaves the other
    // lines as they are.
    const std::size_t title_end = text.find('\n');
    // A tab left after the title; in the fields it would stand for a value.
    if (std::string(end) == "\t\n")
      resaved = text.substr(0, title_end) + end + text.substr(title_end + 1);
    else
      for (char c : text) resaved += c == '\n' ? std::string(end) : std::string(1, c);
    ASSERT_TRUE(read_journal_text(resaved, &back, &error)) << error;
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].file, "mods/Alpha Fleet/a b.faction");
    EXPECT_EQ(back.entries[0].original_copy, "backup/mods/Alpha Fleet/a b.faction");
  }
}

TEST(Journal, OnlyEntriesARunCanHaveWrittenStayInside) {
  // Which path of the entry a case puts wrong; the other one stays inside.
  enum Wrong { neither, file, copy, both };
  // The two flags judge the entry as a whole, once by POSIX rules and once by Windows rules, and
  // "wrong" says which path is to blame when a flag is false.
  struct Case {
    const char* file;
    const char* copy;
    bool inside_posix, inside_windows;
    Wrong wrong;
  } cases[] = {
      {"data/world/factions/a.faction", "backup/data/world/factions/a.faction", true, true, neither},
      {"mods/m/data/world/factions/.a.faction.1", "backup/mods/m/.a.faction.1", true, true, neither},
      {"../../../../tmp/victim.faction", "backup/a.faction", false, false, file},
      {"/etc/passwd.faction", "backup/a.faction", false, false, file},
      {"data/../../x.faction", "backup/a.faction", false, false, file},
      {"data/./a.faction", "backup/a.faction", false, false, file},
      {"data/world/factions/notes.txt", "backup/a.faction", false, false, file},
      {"a.faction", "/tmp/payload", false, false, copy},
      {"a.faction", "backup/../../payload", false, false, copy},
      {"a.faction", "mods/a.faction", false, false, copy},
      {"a.faction", "backup", false, false, copy},
      {"", "backup/a.faction", false, false, file},
      // Names that POSIX allows and Windows reads as drives or as "..".
      {"C:/Windows/a.faction", "backup/a.faction", true, false, file},
      {"data\\..\\..\\a.faction", "backup/a.faction", true, false, file},
      {"data/... /a.faction", "backup/a.faction", true, false, file},
      {"a.faction", "backup/. ./a.faction", true, false, copy},
      {"mods/Legends: Rise/x.faction", "backup/mods/Legends: Rise/x.faction", true, true, neither},
      {"tab\\and\\back.faction", "backup/tab\\and\\back.faction", true, false, both},
      {"x.faction::$DATA", "backup/x.faction::$DATA", true, true, neither},
  };
  for (const Case& c : cases)
    for (bool windows : {false, true}) {
      // The path that is not to blame must still pass. For "a.faction" with "/tmp/payload" inside
      // is false and wrong is copy, so the file check expects true and the copy check false. With
      // both, neither exception applies, so on Windows the two checks must each refuse.
      const bool inside = windows ? c.inside_windows : c.inside_posix;
      EXPECT_EQ(file_stays_inside(c.file, "backup", windows), inside || c.wrong == copy)
          << c.file << " " << c.copy << (windows ? " (Windows)" : "");
      EXPECT_EQ(copy_stays_inside(c.copy, "backup", windows), inside || c.wrong == file)
          << c.file << " " << c.copy << (windows ? " (Windows)" : "");
    }
  // A NUL ends the path for the system: "ban.txt", which no run wrote.
  const std::string cut(std::string("ban.txt\0.faction", 17));
  for (bool windows : {false, true}) {
    EXPECT_FALSE(file_stays_inside(cut, "backup", windows));
    EXPECT_FALSE(copy_stays_inside("backup/" + cut, "backup", windows));
  }
}

// Every byte a name can hold comes back, and none that an editor or a
// re-encoding could change is written as it stands.
TEST(Journal, PathTextIsPlainAsciiAndReadsBackExactly) {
  // Starts at 1 because a NUL cannot stand in a file name on either system.
  std::string every_byte;
  for (int b = 1; b < 256; ++b) every_byte += static_cast<char>(b);
  // The last name holds the three bytes of a lone surrogate and the one before it a literal
  // percent sign and a tilde, so the escape sign itself has to survive as part of a name.
  const std::string names[] = {
      every_byte,
      "mods/Legends: Rise/data/world/factions/x.faction",
      "tab\\and\\back.faction",
      "a\tb\r\nc.faction",
      "\xFF\xFE not UTF-8 \xC3.faction",
      "\xE5\xAD\xA6\xE9\x99\xA2 100% ~.faction",
      "\xED\xA0\x80 lone surrogate.faction",
  };
  for (const std::string& name : names) {
    const std::string text = journal_path_text(name);
    // The lower bound also shuts out the space. Where char is signed, bytes from 0x80 up are
    // negative and fail that bound; where it is unsigned, they fail the upper one. The percent
    // sign is allowed, as it opens each escape.
    for (char c : text) {
      EXPECT_TRUE(c > 0x20 && c < 0x7F && c != '\\' && c != '~') << text;
    }
    std::string back;
    ASSERT_TRUE(journal_path_bytes(text, &back)) << text;
    EXPECT_EQ(back, name) << text;
  }
  // Space is 0x20, the tilde 0x7E and the percent sign 0x25, while slash and colon stand as they
  // are. If the percent sign were left raw, a file really named "%41.faction" would come back as
  // "A.faction".
  EXPECT_EQ(journal_path_text("mods/Legends: Rise/x~1%.faction"),
            "mods/Legends:%20Rise/x%7E1%25.faction");
  std::string ignored;
  // An escape needs two hex digits, and a byte that the writer would have escaped is refused when
  // it stands raw. Such a byte means that the text was altered after it was written, so guessing
  // at the path could name another file.
  for (const char* bad : {"%", "%4", "%GG", "a b", "a\tb", "a\\b", "\xC3\xA9", "a~b"})
    EXPECT_FALSE(journal_path_bytes(bad, &ignored)) << bad;
}

TEST(Journal, OddNamesReadBackThroughTheWholeJournal) {
  Journal j;
  j.run = 4;
  j.answers = "\xE5\xA4\xB4\xE5\x83\x8F_ 0 1";
  // The same kinds of names as above, now with the field and line splitting around them.
  // "%41.faction" must not turn into "A.faction", though 0x41 is the letter A.
  for (const char* name : {"mods/Legends: Rise/x.faction", "tab\\and\\back.faction",
                           "x.faction::$DATA", "bad\xFF\tname.faction", "%41.faction"})
    j.entries.push_back({name, std::string("backup/") + name, kSha1, kSha2});
  const std::string text = format_journal(j);
  Journal back;
  std::string error;
  ASSERT_TRUE(read_journal_text(text, &back, &error)) << error;
  EXPECT_EQ(back.answers, j.answers);
  ASSERT_EQ(back.entries.size(), j.entries.size());
  for (std::size_t i = 0; i < j.entries.size(); ++i) {
    EXPECT_EQ(back.entries[i].file, j.entries[i].file);
    EXPECT_EQ(back.entries[i].original_copy, j.entries[i].original_copy);
  }
}

// As 1.0.0 wrote them: no format line, paths as they stand with backslash
// escapes for the line breaks, the tab and the backslash.
TEST(Journal, JournalsOfVersionOneStayReadable) {
  // Without a format line the percent sign is a plain character, so "a%20b" keeps its five
  // characters. Backslash pairs are decoded instead: the text odd\tname\\x gives odd, a tab, name,
  // one backslash and x.
  const std::string v1 =
      "faction-portraits journal of run 3\n"
      "answers\tcustom_portrait_ 0 100\n"
      "\n"
      "The files this run changed, each with the copy that keeps its original (below\n"
      "the game folder) and the SHA-256 of the original and of what the run wrote.\n"
      "\"undo\" reads this to put the files back; it leaves alone any file that has\n"
      "changed since.\n"
      "\n"
      "file\tmods/\xE4\xB8\xAD\xE6\x96\x87 mod/a%20b.faction\n"
      "original\tbackup/mods/\xE4\xB8\xAD\xE6\x96\x87 mod/a%20b.faction\n"
      "original sha256\t" + kSha1 + "\n"
      "written sha256\t" + kSha2 + "\n"
      "\n"
      "file\todd\\tname\\\\x.faction\n"
      "original\tbackup/.odd.faction.2\n"
      "original sha256\t" + kSha2 + "\n"
      "written sha256\t" + kSha1 + "\n"
      "\n"
      "end\n";
  Journal back;
  std::string error;
  ASSERT_TRUE(read_journal_text(v1, &back, &error)) << error;
  EXPECT_EQ(back.run, 3);
  EXPECT_EQ(back.answers, "custom_portrait_ 0 100");
  // A format 1 text has no change line either, and its raw UTF-8 path with a space in it must
  // still be read.
  ASSERT_EQ(back.entries.size(), 2u);
  EXPECT_EQ(back.entries[0].file, "mods/\xE4\xB8\xAD\xE6\x96\x87 mod/a%20b.faction");
  EXPECT_EQ(back.entries[1].file, "odd\tname\\x.faction");
  EXPECT_EQ(back.entries[1].written_sha256, kSha1);
}

// As the builds before the change line wrote them: format 2, escaped paths,
// no change line. Their runs replaced the lists.
TEST(Journal, JournalsOfFormatTwoStayReadableAsReplaces) {
  // Here, unlike in format 1, "Alpha%20Fleet" is an escape and has to come back with a space.
  const std::string v2 =
      "faction-portraits journal of run 4\n"
      "format\t2\n"
      "answers\tp_ 0 1\n"
      "\n"
      "The files this run changed, each with the copy that keeps its original (below\n"
      "the game folder) and the SHA-256 of the original and of what the run wrote.\n"
      "Each byte of a path that is no plain ASCII letter or sign stands as %XX.\n"
      "\n"
      "\"undo\" reads this to put the files back; it leaves alone any file that has\n"
      "changed since.\n"
      "\n"
      "file\tmods/Alpha%20Fleet/a.faction\n"
      "original\tbackup/mods/Alpha%20Fleet/a.faction\n"
      "original sha256\t" + kSha1 + "\n"
      "written sha256\t" + kSha2 + "\n"
      "\n"
      "end\n";
  Journal back;
  std::string error;
  ASSERT_TRUE(read_journal_text(v2, &back, &error)) << error;
  EXPECT_EQ(back.run, 4);
  EXPECT_EQ(back.answers, "p_ 0 1");
  // With no change line to read, add has to come out false, which stands for a run that replaced
  // the lists.
  EXPECT_FALSE(back.add);
  ASSERT_EQ(back.entries.size(), 1u);
  EXPECT_EQ(back.entries[0].file, "mods/Alpha Fleet/a.faction");
  // A change line is no field of format 2.
  const std::size_t at = v2.find("\n\nThe files");
  // The blank line before the explanation marks the end of the header, so the new line lands right
  // after the answers, where format 3 keeps it. The refusal therefore comes from the format number
  // and not from a wrong place.
  const std::string with_change = v2.substr(0, at) + "\nchange\tadd" + v2.substr(at);
  EXPECT_FALSE(read_journal_text(with_change, &back, &error));
  EXPECT_NE(error.find("\"change\" is no field"), std::string::npos) << error;
}

// Format 3 says whether the run replaced the lists or added to them.
TEST(Journal, TheChangeIsKept) {
  for (bool add : {false, true}) {
    Journal j;
    j.run = 2;
    j.answers = "p_ 0 1";
    j.add = add;
    j.entries = {{"a.faction", "backup/a.faction", kSha1, kSha2}};
    const std::string text = format_journal(j);
    // A search backwards from position 0 can match only at the very start, so a result of 0 fixes
    // the order of the first four lines: title, format, answers, change.
    EXPECT_EQ(text.rfind("faction-portraits journal of run 2\nformat\t3\nanswers\tp_ 0 1\nchange\t" +
                             std::string(add ? "add" : "replace") + "\n", 0), 0u) << text;
    Journal back;
    std::string error;
    ASSERT_TRUE(read_journal_text(text, &back, &error)) << error;
    EXPECT_EQ(back.add, add);
  }
}

// Acts as an editor that expands tabs, with four spaces for each one wherever it stands in the
// line.
std::string spaces_for_tabs(std::string s) {
  std::string out;
  for (char c : s) out += c == '\t' ? std::string("    ") : std::string(1, c);
  return out;
}

// Changes the first match and no later one. When nothing matches, it returns a text that is no
// journal, so a case whose pattern has gone stale fails on the wrong message and does not pass for
// an undamaged journal.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  return at == std::string::npos ? "<" + from + " not found>" : s.replace(at, from.size(), to);
}

// Read whole or not at all: a damaged journal is refused with its line.
TEST(Journal, ADamagedJournalIsRefusedNeverReadInPart) {
  Journal j;
  j.run = 5;
  j.answers = "p_ 0 1";
  // The second entry has the two hashes the other way round. That makes "original sha256" with
  // kSha2 and "written sha256" with kSha1 unique to it, so replaced(), which takes the first
  // match, damages the second entry and leaves the first one whole.
  j.entries = {{"a.faction", "backup/a.faction", kSha1, kSha2},
               {"b.faction", "backup/b.faction", kSha2, kSha1}};
  const std::string whole = format_journal(j);
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {spaces_for_tabs(whole), "line 2: its tab was turned into spaces"},
      {replaced(whole, "file\tb.faction", "file    b.faction"), "line 17: its tab was turned into spaces"},
      {whole.substr(0, whole.find("\nfile")) + "\n\nend\n", "it holds no entry"},
      {replaced(whole, "original\tbackup/b.faction\n", ""), "line 18: \"original\" was expected here"},
      {replaced(whole, "written sha256\t" + kSha1 + "\n", ""), "line 20: the entry above is incomplete"},
      {replaced(whole, "original sha256\t" + kSha2, "original sha256\t" + kSha2.substr(1)),
       "line 19: the original sha256 is no SHA-256"},
      {replaced(whole, "original sha256\t" + kSha2, "original sha256\t" + std::string(64, 'A')),
       "is no SHA-256"},
      {replaced(whole, "file\tb.faction", "file\tb faction"), "line 17: the path is not written"},
      {replaced(whole, "file\tb.faction", "file\t%zz.faction"), "line 17: the path is not written"},
      {replaced(whole, "file\tb.faction", "file\t"), "line 17: the path is empty"},
      {replaced(whole, "file\tb.faction", "flie\tb.faction"), "line 17: \"flie\" is no field"},
      {replaced(whole, "file\tb.faction", "note to self\nfile\tb.faction"), "line 17: it is no field"},
      {whole + "file\tc.faction\n", "more after the \"end\" line"},
      {replaced(whole, "format\t3", "format\t4"), "line 2: it is written in format 4"},
      {replaced(whole, "format\t3\n", ""), "its format line is missing"},
      {replaced(whole, "change\treplace\n", ""), "it has no change line"},
      {replaced(whole, "change\treplace", "change\tmerge"), "line 4: its change line names \"merge\""},
      {replaced(whole, "change\treplace\n", "change\treplace\nchange\tadd\n"), "line 5: the change line stands out of place"},
      {replaced(whole, "file\tb.faction", "change\tadd\nfile\tb.faction"), "line 17: the change line stands out of place"},
      {replaced(whole, "file\tb.faction", "file\ta.faction"), "line 17: the file a.faction is named twice"},
      {replaced(whole, "file\tb.faction", "file\t%61.faction"), "line 17: the file a.faction is named twice"},
      {replaced(whole, "answers\tp_ 0 1\n", ""), "it has no answers line"},
      {replaced(whole, "run 5", "run 5x"), "no journal of this tool"},
      {whole.substr(0, whole.size() - 4), "cut short"},
  };
  for (const Case& c : cases) {
    Journal back;
    std::string error;
    EXPECT_FALSE(read_journal_text(c.text, &back, &error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.says << " / " << error;
    // In most cases the first entry is intact and comes before the damage, so a parser that filled
    // the result as it went along would be caught here.
    EXPECT_TRUE(back.entries.empty()) << c.says;
  }
}

// Without its format line a journal of format 2 or 3 would pass for one of
// 1.0.0, whose paths stand as they are: "Alpha%20Fleet" would name no folder.
// Its explanation says its paths are escaped, so it is refused whole.
TEST(Journal, AFormatTwoJournalThatLostItsFormatLineIsRefused) {
  Journal j;
  j.run = 7;
  j.answers = "p_ 0 1";
  j.entries = {{"mods/Alpha Fleet/data/world/factions/a.faction",
                "backup/mods/Alpha Fleet/data/world/factions/a.faction", kSha1, kSha2}};
  // The change line goes too, since it belongs to format 3 and would give the text away. What is
  // left has the fields of format 1, and only the explanation tells the two apart.
  const std::string lost =
      replaced(replaced(format_journal(j), "format\t3\n", ""), "change\treplace\n", "");
  // Makes sure that no other line mentions a format, so that the sentence about %XX is what the
  // refusal rests on.
  ASSERT_EQ(lost.find("format"), std::string::npos);
  const std::string saved[] = {
      lost,
      crlf(lost),
      cr(lost),
      "\xEF\xBB\xBF" + crlf(lost),
      replaced(lost, "stands as %XX.\n", "stands as %XX.   \n"),  // spaces an editor left
  };
  // Each saved form changes the line ends, the mark or the spacing around that sentence, and it
  // has to be recognised in all five.
  for (const std::string& text : saved) {
    Journal back;
    JournalFault fault;
    EXPECT_FALSE(parse_journal(text, &back, &fault)) << text;
    EXPECT_EQ(fault.kind, JournalFault::format_missing) << text;
    EXPECT_EQ(english(unreadable_words::journal_fault(fault)), "its format line is missing") << text;
    EXPECT_TRUE(back.entries.empty());
  }
  // With its format line it reads as ever.
  Journal back;
  std::string error;
  ASSERT_TRUE(read_journal_text(format_journal(j), &back, &error)) << error;
  EXPECT_EQ(back.entries.at(0).file, j.entries[0].file);
}

// No run names a file twice: undo would put it back for the first entry and
// find it changed for the second. Only the same bytes are the same file.
TEST(Journal, AFileInTwoEntriesIsRefusedWhole) {
  const std::string v1_entry = "\nfile\tmods/x y/a.faction\noriginal\tbackup/mods/x y/a.faction\n"
                               "original sha256\t" + kSha1 + "\nwritten sha256\t" + kSha2 + "\n";
  const std::string v1 = "faction-portraits journal of run 3\nanswers\tp_ 0 1\n" + v1_entry +
                         replaced(v1_entry, "backup/mods/x y/a.faction", "backup/mods/x y/.a.faction.1") +
                         "\nend\n";
  Journal back;
  JournalFault fault;
  EXPECT_FALSE(parse_journal(v1, &back, &fault));
  EXPECT_EQ(fault.kind, JournalFault::file_named_twice);
  EXPECT_EQ(english(unreadable_words::journal_fault(fault)), "line 9: the file mods/x%20y/a.faction is named twice");
  EXPECT_TRUE(back.entries.empty());
  Journal j;
  j.run = 4;
  j.answers = "p_ 0 1";
  // The first two names differ only in the case of one letter, and the third has the same file
  // name in another folder. None of them counts as a repeat.
  j.entries = {{"data/world/factions/a.faction", "backup/data/world/factions/a.faction", kSha1, kSha2},
               {"data/world/factions/A.faction", "backup/data/world/factions/A.faction", kSha1, kSha2},
               {"mods/m/data/world/factions/a.faction", "backup/mods/m/a.faction", kSha1, kSha2}};
  std::string error;
  ASSERT_TRUE(read_journal_text(format_journal(j), &back, &error)) << error;
  EXPECT_EQ(back.entries.size(), 3u);
}

// The encoding names that state a byte order make iconv write no mark, so the callers put one in
// front where they want it. A failed conversion yields a text that cannot pass for a journal.
std::string utf16(const std::string& utf8, const char* order) {
  return iconv_convert(utf8, "UTF-8", order).value_or("<no UTF-16>");
}

// 936 is the Windows number for GBK; any other number is passed on by name, so 1252 becomes
// "CP1252". The pointer from c_str() stays good because the temporary string lives until the call
// has returned; kept in a variable first, it would dangle. Bytes that are not valid in the code
// page give no value.
std::optional<std::string> system_decode(std::string_view bytes, unsigned code_page) {
  return iconv_convert(bytes, code_page == 936 ? "GBK" : ("CP" + std::to_string(code_page)).c_str(),
                       "UTF-8");
}

// An editor's saving again changes no path: as UTF-16 with or without its
// mark, in the ANSI code page, with CRLF line ends.
TEST(Journal, AJournalSavedAgainIsReadTheSame) {
  Journal j;
  j.run = 6;
  j.answers = "\xE5\xA4\xB4\xE5\x83\x8F_ 0 1";  // 头像_
  j.entries = {{"mods/\xE5\xAD\xA6\xE9\x99\xA2/a.faction", "backup/mods/x.faction", kSha1, kSha2}};
  const std::string text = format_journal(j);
  // This variable hides the crlf() function for the rest of the test, so the line ends are changed
  // by hand.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Two of the UTF-16 forms carry no mark, so their byte order has to be found from the bytes
  // themselves. The path is plain ASCII in the text, which is why no encoding here can change it.
  const std::string saved[] = {
      text,
      crlf,
      "\xEF\xBB\xBF" + crlf,
      "\xFF\xFE" + utf16(crlf, "UTF-16LE"),
      "\xFE\xFF" + utf16(text, "UTF-16BE"),
      utf16(crlf, "UTF-16LE"),
      utf16(text, "UTF-16BE"),
      iconv_convert(crlf, "UTF-8", "GBK").value_or("<no GBK>"),
  };
  for (const std::string& bytes : saved) {
    // Decoding comes before parsing: the parser is given UTF-8, whatever the editor saved.
    DecodedText decoded = decode_journal_bytes(bytes, 936, system_decode);
    ASSERT_TRUE(decoded.ok) << english(unreadable_words::encoding_fault(decoded.fault));
    Journal back;
    std::string error;
    ASSERT_TRUE(read_journal_text(decoded.utf8, &back, &error)) << error;
    EXPECT_EQ(back.answers, j.answers) << decoded.encoding;
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].file, j.entries[0].file) << decoded.encoding;
  }
  // A 1.0.0 journal on Windows wrote its paths in UTF-8; saved again in GBK
  // they are read back in the ANSI code page.
  const std::string v1_path = "mods/\xE4\xB8\xAD\xE6\x96\x87\xE5\x90\x8D/a.faction";  // 中文名
  const std::string v1 = "faction-portraits journal of run 1\r\nanswers\tp_ 0 1\r\n\r\nfile\t" +
                         v1_path + "\r\noriginal\tbackup/a.faction\r\noriginal sha256\t" + kSha1 +
                         "\r\nwritten sha256\t" + kSha2 + "\r\n\r\nend\r\n";
  const std::string in_gbk = iconv_convert(v1, "UTF-8", "GBK").value_or("");
  // The test needs bytes that cannot be taken for UTF-8. The first character is D6 D0 in GBK, and
  // D0 is no continuation byte after D6, so the code page has to be used.
  ASSERT_FALSE(is_valid_utf8(in_gbk));
  DecodedText decoded = decode_journal_bytes(in_gbk, 936, system_decode);
  Journal back;
  std::string error;
  ASSERT_TRUE(read_journal_text(decoded.utf8, &back, &error)) << error;
  EXPECT_EQ(back.entries.at(0).file, v1_path);
  // Where names are bytes, bytes that are no UTF-8 stay as they are.
  EXPECT_EQ(decode_journal_bytes(in_gbk, kNoCodePage, system_decode).utf8, in_gbk);
  // 学院 in GBK is valid UTF-8 too; on a Chinese system it is GBK.
  const std::string academy = "mods/\xE5\xAD\xA6\xE9\x99\xA2/a.faction";
  // The two characters are D1 A7 and D4 BA in GBK, and each pair is also a well-formed two-byte
  // UTF-8 sequence. Being valid UTF-8 therefore does not settle the encoding.
  const std::string academy_gbk = iconv_convert(academy, "UTF-8", "GBK").value_or("");
  ASSERT_TRUE(is_valid_utf8(academy_gbk));
  // These two checks pull against each other: taking valid UTF-8 at its word would fail the first,
  // and reading everything as GBK would fail the second.
  EXPECT_EQ(decode_journal_bytes(academy_gbk, 936, system_decode).utf8, academy);
  EXPECT_EQ(decode_journal_bytes(academy, 936, system_decode).utf8, academy);
}

TEST(Wtf8, EveryUtf16StringComesBack) {
  const std::u16string cases[] = {
      u"", u"plain.faction", u"\u5B66\u9662.faction", u"\U0001F600",
      std::u16string(1, char16_t(0xD800)) + u".faction",          // a lone high surrogate
      u"a" + std::u16string(1, char16_t(0xDC00)),                  // a lone low one
      std::u16string{char16_t(0xDC00), char16_t(0xD800)},          // in the wrong order
      std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
  };
  for (const std::u16string& s : cases) {
    const std::string bytes = wtf8_from_utf16(s);
    std::u16string back;
    ASSERT_TRUE(utf16_from_wtf8(bytes, &back));
    EXPECT_EQ(back, s);
  }
  EXPECT_EQ(wtf8_from_utf16(u"\U0001F600"), "\xF0\x9F\x98\x80");  // a pair is plain UTF-8
  // D800 is 1101 100000 000000 in bits, which the three-byte pattern turns into ED, A0 and 80.
  // Strict UTF-8 forbids this form, but without it such a name could not be kept.
  EXPECT_EQ(wtf8_from_utf16(std::u16string(1, char16_t(0xD800))), "\xED\xA0\x80");
  std::u16string ignored;
  // In order: a byte that begins no character, a lead byte with nothing after it, a three-byte
  // character cut after two, and an overlong form of NUL.
  for (const char* bad : {"\xFF", "\xC3", "\xE5\xAD", "\xC0\x80"})
    EXPECT_FALSE(utf16_from_wtf8(bad, &ignored)) << bad;
}

TEST(Journal, FileNames) {
  // Numbers are padded to four digits and grow wider when they need to.
  EXPECT_EQ(journal_name(3), "journal-0003.txt");
  EXPECT_EQ(journal_name(12345, true), "journal-12345.undone.txt");
  // Set to true beforehand, so that the false expected below proves that the call wrote it.
  bool undone = true;
  EXPECT_EQ(journal_run("journal-0003.txt", &undone), 3);
  EXPECT_FALSE(undone);
  EXPECT_EQ(journal_run("journal-0007.undone.txt", &undone), 7);
  EXPECT_TRUE(undone);
  // A name counts only in the form journal_name gives it, so one run cannot go by two names: 1 is
  // "0001" and neither "01" nor "1", and 12 is not "00012". The number 9223372036854775808 is one
  // more than a signed 64-bit integer can hold and must be refused without wrapping round. Zero is
  // the answer for "no journal", so it cannot be a run.
  for (const char* other : {"journal-.txt", "journal-0000.txt", "journal-1.txt.bak", "notes.txt",
                            "journal-12a.txt", "hegemony.faction", "journal-01.txt",
                            "journal-00012.txt", "journal-9223372036854775808.txt",
                            "journal-99999999999999999999.txt"})
    EXPECT_EQ(journal_run(other, &undone), 0) << other;
}

TEST(Journal, RunNumbersOfEveryWidthReadBack) {
  // 9999 and 10000 lie on either side of the padding width, 2147483648 is one past the largest
  // signed 32-bit number, and kLastRun is the top of the range.
  for (RunNumber run : {1LL, 9999LL, 10000LL, 999999999LL, 1000000000LL, 2147483648LL,
                        999999999999999999LL, kLastRun})
    for (bool undone : {false, true}) {
      // Starts as the opposite of the right answer, so a call that left it alone would fail.
      bool back = !undone;
      EXPECT_EQ(journal_run(journal_name(run, undone), &back), run) << journal_name(run, undone);
      EXPECT_EQ(back, undone);
    }
  EXPECT_EQ(journal_name(1000000000), "journal-1000000000.txt");
}

}  // namespace

TEST(Journal, BytesThatAreNoUtf16NameNoWindowsFile) {
  // Generalized UTF-8 keeps a lone surrogate (ED A0 80); a byte of no
  // character at all comes from no Windows name.
  for (const std::string& name :
       {std::string("mods/\xFF\xFE.faction"), std::string("mods/\xC3.faction")}) {
    // On POSIX a name is a row of bytes and need not be text, so the same paths are accepted
    // there.
    EXPECT_TRUE(file_stays_inside(name, "backup", false)) << name;
    EXPECT_FALSE(file_stays_inside(name, "backup", true)) << name;
    EXPECT_FALSE(copy_stays_inside("backup/" + name, "backup", true)) << name;
  }
  // The counterpart: a lone surrogate and ordinary Chinese characters both have a UTF-16 form, so
  // Windows can have files with such names.
  EXPECT_TRUE(file_stays_inside("mods/\xED\xA0\x80.faction", "backup", true));
  EXPECT_TRUE(file_stays_inside("mods/\xE5\xAD\xA6\xE9\x99\xA2.faction", "backup", true));
}

TEST(Journal, ARunsJournalIsReadOnlyForThatRunAndOnlyWhereItStaysInside) {
  const JournalEntry good{"data/world/factions/a.faction", "backup/data/world/factions/a.faction",
                          kSha1, kSha2};
  // For another run, detail holds the run the text records and other the one its file name says.
  // For a path outside, detail holds that path in its escaped form. When both paths are outside,
  // detail is the file and other the copy, as in the last case, whose file lies in the backup
  // folder and whose copy is absolute.
  const struct {
    RunNumber run, named;  // the run it records, and the run its file name says
    JournalEntry second;
    JournalFault::Kind kind;
    const char* detail;
    const char* other;
  } cases[] = {
      {3, 3, {"mods/m/a.faction", "backup/mods/m/a.faction", kSha1, kSha2}, JournalFault::none, "", ""},
      {3, 4, {"mods/m/a.faction", "backup/mods/m/a.faction", kSha1, kSha2}, JournalFault::other_run,
       "3", "4"},
      // The run is checked before the places.
      {3, 4, {"../x.faction", "backup/x.faction", kSha1, kSha2}, JournalFault::other_run, "3", "4"},
      {3, 3, {"../a b.faction", "backup/x.faction", kSha1, kSha2}, JournalFault::file_outside,
       "../a%20b.faction", ""},
      {3, 3, {"mods/x.faction", "mods/x.faction", kSha1, kSha2}, JournalFault::copy_outside,
       "mods/x.faction", ""},
      {3, 3, {"backup/x.faction", "/x.faction", kSha1, kSha2}, JournalFault::names_outside,
       "backup/x.faction", "/x.faction"},
  };
  for (const auto& c : cases) {
    // The braces fill run, answers and entries, and leave add at its default. The sound entry
    // comes first, so a reader that kept what it had read before the bad one would return one
    // entry where none is expected.
    const std::string text = format_journal({c.run, "x 0 1", {good, c.second}});
    Journal back;
    JournalFault fault;
    EXPECT_EQ(parse_run_journal(text, c.named, "backup", false, &back, &fault),
              c.kind == JournalFault::none)
        << c.second.file;
    EXPECT_EQ(fault.kind, c.kind) << c.second.file;
    EXPECT_EQ(fault.detail, c.detail) << c.second.file;
    EXPECT_EQ(fault.other, c.other) << c.second.file;
    // Never read in part.
    EXPECT_EQ(back.entries.size(), c.kind == JournalFault::none ? 2u : 0u) << c.second.file;
  }
}

TEST(Journal, AnEntryNamingAFileInTheBackupFolderIsNoRunsFile) {
  // Undo writes to the file an entry names, so one that lies in the backup folder would overwrite
  // a kept original. The folder has to match as a whole name, since "backups" merely begins with
  // "backup", and on Windows it has to match without regard to case.
  const struct {
    const char* file;
    bool windows;
    bool inside;
  } cases[] = {
      {"data/world/factions/a.faction", false, true},
      {"backup/data/world/factions/a.faction", false, false},
      {"Backup/data/world/factions/a.faction", true, false},
      {"Backup/data/world/factions/a.faction", false, true},  // another folder where case counts
      {"backups/a.faction", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(file_stays_inside(c.file, "backup", c.windows), c.inside) << c.file;
}
