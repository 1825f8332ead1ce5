// The editing stage on real folders: verdicts, backups, line ends, rights.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "e2e_support.h"

namespace e2e {
namespace {

// Ends in a slash so that a file name can follow directly. It is a plain array, so it must be
// wrapped in std::string before a literal is added to it.
const char kFactions[] = "data/world/factions/";


// Cuts out what the editing stage printed, from the line after its heading up to the closing
// prompt. Without the heading it returns the whole output in a marked text, so a failed comparison
// shows what was printed. Without the prompt the length is larger than the rest, and substr stops
// at the end.
std::string verdicts(const std::string& out) {
  std::size_t from = out.find("Stage 2: Editing portrait file paths\n");
  if (from == std::string::npos) return "<no stage 2 in:\n" + out + ">";
  from = out.find('\n', from) + 1;
  std::size_t to = out.find("Press any key to continue . . .");
  return out.substr(from, to - from);
}

// The two lines expected for one file. The path goes through shown() because the tool prints it in
// its own form, not relative to the game folder as rel is.
std::string processing(const GameFolder& g, const std::string& rel, const std::string& verdict) {
  return "Processing:" + shown(g, rel) + "\n" + verdict + "\n";
}

const char kOk[] = "OK!";
const char kSkipped[] = "Skipped: The file doesn't add portraits to the faction";

// Uses lstat, so a link is described itself and not the file it names. The struct starts zeroed:
// if the call fails, the caller gets zeros and no error.
struct stat stat_of(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st;
}

// Builds the expected file independently of the tool: it takes the usual layout with both lists
// empty and puts the series before each closing bracket. The two search texts differ in what
// follows the bracket, so the first insertion can't mislead the second search. If usual_faction
// changes its layout, a search fails and insert throws std::out_of_range.
std::string usual_edited(const std::string& id, const std::string& stem, int first, int last) {
  std::string s = usual_faction(id, 0, 0);
  const std::string list = series(stem, first, last);
  s.insert(s.find("\t\t],\n\t\t\"standard_female\""), list);
  s.insert(s.find("\t\t],\n\t},\n\t\"music\""), list);
  return s;
}

// Runs the whole job on the sample game and checks everything it may touch: the printed verdicts,
// the edited files, their backups, the untouched files and the line ends.
TEST(Editing, SampleGameWholeJob) {
  GameFolder g;
  g.copy_sample_game();
  auto before = snapshot(g.root());
  // Taken before the run, since only the inode and the modification time can show a rewrite that
  // leaves the bytes the same.
  struct stat neutral_before = stat_of(g.root() / "data/world/factions/neutral.faction");
  RunResult r = g.run("custom_portrait_ 0 2\n");
  ASSERT_EQ(r.status, 0) << r.out;

  const std::string core = "data/world/factions/";
  const std::string alpha = "mods/Alpha Fleet/data/world/factions/";
  const std::string beta = "mods/beta_sector/data/world/factions/";
  // The whole stage is compared as one text, so the order matters too: the game's own files first,
  // then mod by mod, by name within each folder. Eight files are processed, and neutral.faction
  // without a list makes it 7 edited and 1 skipped.
  EXPECT_EQ(verdicts(r.out),
            processing(g, core + "hegemony.faction", kOk) +
                processing(g, core + "independent.faction", kOk) +
                processing(g, core + "neutral.faction", kSkipped) +
                processing(g, core + "pirates.faction", kOk) +
                processing(g, core + "player.faction", kOk) +
                processing(g, alpha + "alpha_league.faction", kOk) +
                processing(g, alpha + "hegemony.faction", kOk) +
                processing(g, beta + "independent.faction", kOk) +
                "Pictures: all 3 pictures of the series were found below the game folder.\n"
                "Done: 7 edited, 1 skipped (no portrait list). The backups of the edited files "
                "are in " + shown(g, "backup") + "\n" +
                "To undo this, run the tool again and type undo.\n");

  // Each edited file's original, at its own place below backup/.
  for (const std::string& rel :
       {core + "hegemony.faction", core + "independent.faction", core + "pirates.faction",
        core + "player.faction", alpha + "alpha_league.faction", alpha + "hegemony.faction",
        beta + "independent.faction"}) {
    EXPECT_EQ(g.read("backup/" + rel), before.at(rel)) << rel;
    EXPECT_NE(g.read(rel), before.at(rel)) << rel;
    // Picture 2 is the last of the series 0 to 2, so finding it shows that the range includes its
    // end.
    EXPECT_NE(g.read(rel).find("\"graphics/portraits/custom_portrait_2.png\","), std::string::npos);
  }
  // Excluded, banned and list-free files are untouched; nothing else is left behind.
  for (const std::string& rel : {core + "remnants.faction", core + "neutral.faction",
                                 beta + "beta_syndicate.faction", std::string("ban.txt")})
    EXPECT_EQ(g.read(rel), before.at(rel)) << rel;
  // A file replaced by a new one would have another inode, and one written in place another time.
  // Both must match for a skipped file.
  struct stat neutral_after = stat_of(g.root() / "data/world/factions/neutral.faction");
  EXPECT_EQ(neutral_after.st_ino, neutral_before.st_ino);
  EXPECT_EQ(neutral_after.st_mtim.tv_nsec, neutral_before.st_mtim.tv_nsec);
  auto after = snapshot(g.root());
  // Whatever exists now must have existed before, except below backup/. The search for temporary
  // names covers backup/ as well.
  for (const auto& [rel, bytes] : after) {
    if (rel.rfind("backup/", 0) != 0) {
      EXPECT_TRUE(before.count(rel)) << "left behind: " << rel;
    }
    EXPECT_EQ(rel.find("/.fp-"), std::string::npos) << "temporary file left: " << rel;
  }

  // The CRLF file stays CRLF, blank lines between its entries are gone with them.
  const std::string pirates = g.read(core + "pirates.faction");
  // Equal counts mean that each LF has a CR before it, so the new lines took the file's own line
  // end.
  EXPECT_EQ(count(pirates, "\r\n"), count(pirates, "\n"));
  // The search text runs from the opening to the closing bracket, so it matches only if the list
  // holds the three new entries and nothing else between them.
  EXPECT_NE(pirates.find(crlf("\t\t\"standard_male\":[\n" + series("custom_portrait_", 0, 2) +
                              "\t\t],\n")),
            std::string::npos);
  EXPECT_EQ(pirates.find("portrait_pir_"), std::string::npos);
  EXPECT_EQ(count(g.read(beta + "independent.faction"), "\r\n"),
            count(g.read(beta + "independent.faction"), "\n"));
  // The opposite case: an LF file must not gain a single CR.
  EXPECT_EQ(count(g.read(core + "hegemony.faction"), "\r"), 0);
}

// Compares whole files, so a change anywhere outside the lists fails too. The old lists have
// different lengths, 3 and 2 or 20 and 4 entries, yet each ends with the same 101 pictures, 0 to
// 100, because the old entries are replaced.
TEST(Editing, UsualLayoutByteForByte) {
  GameFolder g;
  g.put(std::string(kFactions) + "hegemony.faction", usual_faction("hegemony", 3, 2));
  g.put(std::string(kFactions) + "pirates.faction", crlf(usual_faction("pirates", 20, 4)));
  // A mod saved with the old Mac's line ends, CR alone.
  const std::string old_mac = "mods/old_mac/data/world/factions/pirates.faction";
  g.put(old_mac, cr(usual_faction("pirates", 3, 3)));
  RunResult r = g.run("custom_portrait_ 0 100\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(g.read(std::string(kFactions) + "hegemony.faction"),
            usual_edited("hegemony", "custom_portrait_", 0, 100));
  EXPECT_EQ(g.read(std::string(kFactions) + "pirates.faction"),
            crlf(usual_edited("pirates", "custom_portrait_", 0, 100)));
  EXPECT_EQ(g.read(old_mac), cr(usual_edited("pirates", "custom_portrait_", 0, 100)));
}

// Both files have the same name and different content. The backup keeps the full path below the
// game folder; with the name alone, one original would overwrite the other.
TEST(Editing, SameNamesInTwoModsKeepTheirOwnBackups) {
  GameFolder g;
  const std::string a = usual_faction("hegemony", 2, 1), b = crlf(usual_faction("hegemony", 5, 5));
  g.put("mods/a/data/world/factions/hegemony.faction", a);
  g.put("mods/b/data/world/factions/hegemony.faction", b);
  RunResult r = g.run("p_ 1 3\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(g.read("backup/mods/a/data/world/factions/hegemony.faction"), a);
  EXPECT_EQ(g.read("backup/mods/b/data/world/factions/hegemony.faction"), b);
}

// Running the same answers again must be harmless: a file whose lists already match is neither
// written nor backed up again.
TEST(Editing, SecondIdenticalRunChangesNothing) {
  GameFolder g;
  g.copy_sample_game();
  ASSERT_EQ(g.run("custom_portrait_ 0 100\n").status, 0);
  auto first = snapshot(g.root());
  struct stat st = stat_of(g.root() / "data/world/factions/hegemony.faction");
  RunResult r = g.run("custom_portrait_ 0 100\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // The snapshot includes backup/, so this also shows that the second run added no backup and no
  // journal.
  EXPECT_EQ(snapshot(g.root()), first);
  struct stat st2 = stat_of(g.root() / "data/world/factions/hegemony.faction");
  EXPECT_EQ(st2.st_ino, st.st_ino);
  EXPECT_EQ(st2.st_mtim.tv_nsec, st.st_mtim.tv_nsec);
  EXPECT_NE(r.out.find("Done: 7 already had this series, 1 skipped (no portrait list).\n"),
            std::string::npos)
      << r.out;
  // A file that already had the series still gets OK! as its verdict; only the summary line tells
  // it from an edited one.
  EXPECT_EQ(count(verdicts(r.out), "\nOK!\n"), 7);
}

// Follows one file through the contents original, a, b, a and b again. Each content that an edit
// replaces is kept once, and the first backup is never overwritten.
TEST(Editing, SecondRunWithAnotherSeriesKeepsTheFirstBackups) {
  GameFolder g;
  const std::string original = usual_faction("hegemony", 2, 2);
  const std::string rel = std::string(kFactions) + "hegemony.faction";
  g.put(rel, original);
  ASSERT_EQ(g.run("a_ 0 1\n").status, 0);
  const std::string after_a = g.read(rel);
  ASSERT_EQ(g.run("b_ 0 1\n").status, 0);
  const std::string after_b = g.read(rel);
  ASSERT_EQ(g.run("a_ 0 1\n").status, 0);
  // The lists are replaced and not added to, so going back to the first series gives the very
  // bytes of the first run.
  EXPECT_EQ(g.read(rel), after_a);
  // Later originals hide behind a full stop beside the first one.
  const std::string later = "backup/" + std::string(kFactions) + ".hegemony.faction";
  // The first run saved the original under the plain name, the second saved after_a as .1, and the
  // third saved after_b as .2. Three edits therefore make three backups and no .3.
  EXPECT_EQ(g.read("backup/" + rel), original);
  EXPECT_EQ(g.read(later + ".1"), after_a);
  EXPECT_EQ(g.read(later + ".2"), after_b);
  EXPECT_FALSE(g.has(later + ".3"));
  ASSERT_EQ(g.run("b_ 0 1\n").status, 0);  // its original is kept as .1 already
  EXPECT_FALSE(g.has(later + ".3"));
}

// Four files, of which three fail for different reasons: a read-only mark, no right to read, and a
// folder that takes no new file. Each gets its own error, the fourth is still edited, and the exit
// status is 1. The tool runs as another user because root passes over permission bits.
TEST(Editing, ProtectedFilesAreLeftAsTheyAreAndReported) {
  SKIP_IF_CANNOT_RUN(cannot_run_as_nobody());
  GameFolder g;
  const std::string f = usual_faction("x", 2, 2);
  g.put(std::string(kFactions) + "a_readonly.faction", f);
  g.put(std::string(kFactions) + "b_unreadable.faction", f);
  g.put(std::string(kFactions) + "c_fine.faction", f);
  g.put("mods/m/data/world/factions/d_locked_folder.faction", f);
  g.give_to_nobody();
  // The rights are cut only after all files are written and handed over, so that preparing the
  // folder is not itself hindered by them.
  fs::permissions(g.root() / kFactions / "a_readonly.faction", fs::perms(0444));
  fs::permissions(g.root() / kFactions / "b_unreadable.faction", fs::perms::none);
  // The file in this folder stays writable; only the folder is closed. The edit fails all the
  // same, which shows that the tool needs to create something beside the file.
  fs::permissions(g.root() / "mods/m/data/world/factions", fs::perms(0555));

  RunResult r = g.run_as_nobody("p_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out;
  const std::string v = verdicts(r.out);
  EXPECT_NE(v.find("a_readonly.faction\nError: the file is read-only; the file was left unchanged.\n"),
            std::string::npos)
      << v;
  EXPECT_NE(v.find("b_unreadable.faction\nError: could not read the file (Permission denied, "
                   "system error 13); the file was left unchanged.\n"),
            std::string::npos)
      << v;
  EXPECT_NE(v.find("c_fine.faction\nOK!\n"), std::string::npos) << v;
  EXPECT_NE(v.find("d_locked_folder.faction\nError: could not write the new content (Permission "
                   "denied, system error 13); the file was left unchanged.\n"),
            std::string::npos)
      << v;
  // The counts include the unreadable file, so there are three errors here but only two pieces of
  // advice below.
  EXPECT_NE(v.find("Done: 1 edited, 3 left unchanged by an error."),
            std::string::npos)
      << v;
  // What to do about each, said once; the unreadable file is no place to make writable.
  EXPECT_NE(v.find("\n1 file was left unchanged because the file is marked read-only: clear the mark"),
            std::string::npos)
      << v;
  EXPECT_NE(v.find("\n1 file was left unchanged because the tool may not write in the game folder "
                   "(access denied). A game under Program Files"),
            std::string::npos)
      << v;
  // Guards against a third piece of advice: the unreadable file has its error line and nothing
  // more.
  EXPECT_EQ(count(v, " left unchanged because "), 2) << v;
  // Gives the right to read back before the content is compared. The checks that follow show that
  // the three failed files kept every byte.
  fs::permissions(g.root() / kFactions / "b_unreadable.faction", fs::perms(0644));
  EXPECT_EQ(g.read(std::string(kFactions) + "a_readonly.faction"), f);
  EXPECT_EQ(g.read(std::string(kFactions) + "b_unreadable.faction"), f);
  EXPECT_EQ(g.read("mods/m/data/world/factions/d_locked_folder.faction"), f);
  EXPECT_EQ(g.read(std::string(kFactions) + "c_fine.faction"), usual_edited("x", "p_", 0, 1));
  // The mask 07777 drops the file type from st_mode and leaves the permission bits, which must
  // still be the read-only ones.
  EXPECT_EQ(stat_of(g.root() / kFactions / "a_readonly.faction").st_mode & 07777, 0444u);
}

// Root could write to this file despite mode 0444, so the refusal can't come from the system. The
// tool has to look at the mark itself.
TEST(Editing, ReadOnlyFileIsRespectedEvenByRoot) {
  GameFolder g;
  const std::string f = usual_faction("x", 2, 2);
  g.put(std::string(kFactions) + "x.faction", f);
  fs::permissions(g.root() / kFactions / "x.faction", fs::perms(0444));
  // This run leaves the file as it was, so the Chinese run below meets the same read-only file and
  // must report the same error in its own words.
  RunResult r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(g.read(std::string(kFactions) + "x.faction"), f);
  EXPECT_NE(verdicts(r.out).find("Error: the file is read-only"), std::string::npos);
  // In Chinese, in the tool's own words, the mend too.
  r = g.run_with("--lang zh", "p_ 0 1\n");
  EXPECT_NE(r.out.find("\n" + console_bytes("错误：文件是只读的，未作改动。") + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n" + console_bytes("有 1 个文件因标记为只读而未修改：请取消只读标记")),
            std::string::npos)
      << r.out;
}

// A game folder the player's user may not change (as one under Program Files):
// every file fails alike, and one line says why and what to do.
TEST(Editing, AGameFolderThatCannotBeWrittenIsSaidOnce) {
  SKIP_IF_CANNOT_RUN(cannot_run_as_nobody());
  GameFolder g;
  g.copy_sample_game(false);
  // The folder goes to the other user first, and then its content goes back to root. lchown
  // changes a link itself and not what it names. The iterator doesn't yield the root folder, which
  // therefore needs the chown of its own below.
  g.give_to_nobody();
  // The game's own files and folders stay root's: readable, not writable.
  for (const auto& e : fs::recursive_directory_iterator(g.root()))
    ASSERT_EQ(::lchown(e.path().c_str(), 0, 0), 0) << e.path();
  ASSERT_EQ(::chown(g.root().c_str(), 0, 0), 0);
  const auto before = snapshot(g.root());
  RunResult r = g.run_as_nobody("p_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out;
  // Equal snapshots also mean that the failed run left no backup folder and no temporary file.
  EXPECT_EQ(snapshot(g.root()), before);
  const std::string out = r.out;
  // Seven files, not eight: neutral.faction has no portrait list, so it is skipped and never needs
  // to be written.
  EXPECT_NE(out.find("\n7 files were left unchanged because the tool may not write in the game "
                     "folder (access denied). A game under Program Files, or in any folder your "
                     "user may not change, cannot be edited in place: copy the game folder to a "
                     "folder of your own (such as D:\\Games) and start the tool there, or give "
                     "your user the right to change the game folder.\n"),
            std::string::npos)
      << out;
  // Seven failures with one cause must give one piece of advice, not seven.
  EXPECT_EQ(count(out, " left unchanged because "), 1) << out;
}

// A file named backup stands where the folder should go. The original must be saved before a
// faction file is changed, so all seven edits fail and nothing is written, the notes in that file
// included.
TEST(Editing, BackupPathThatIsAFileChangesNoFactionFile) {
  GameFolder g;
  g.copy_sample_game();
  g.put("backup", "my notes\n");
  auto before = snapshot(g.root());
  RunResult r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(snapshot(g.root()), before);
  EXPECT_EQ(count(verdicts(r.out), "Error: could not make the backup folder"), 7) << r.out;
  EXPECT_NE(r.out.find("Done: 1 skipped (no portrait list), 7 left unchanged by an error."),
            std::string::npos);
}

// One file is reached by two paths, through a link in a mod and directly. The edit must go into
// the file the link names; replacing the link by a plain file would part the two.
TEST(Editing, LinkedFactionFileIsEditedAndTheLinkStays) {
  if (windows_program()) GTEST_SKIP() << "Wine shows Unix links to files as plain files";
  GameFolder g;
  const std::string f = usual_faction("shared", 1, 1);
  // The link is met first (mods < zz_common), the file it names afterwards.
  g.put("zz_common/shared.faction", f);
  // The link's folder lies five levels below the game folder, mods/m/data/world/factions, hence
  // the five steps up in the link's target.
  fs::create_directories(g.root() / "mods/m/data/world/factions");
  fs::create_symlink("../../../../../zz_common/shared.faction",
                     g.root() / "mods/m/data/world/factions/shared.faction");
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::is_symlink(g.root() / "mods/m/data/world/factions/shared.faction"));
  EXPECT_EQ(g.read("zz_common/shared.faction"), usual_edited("shared", "p_", 0, 1));
  // The backup lies at the path by which the file was first met, that of the link. By its second
  // path the file already has the series, so no backup is made for zz_common.
  EXPECT_EQ(g.read("backup/mods/m/data/world/factions/shared.faction"), f);
  EXPECT_FALSE(g.has("backup/zz_common"));
  // The same file reached twice: edited once, both paths say OK!.
  EXPECT_EQ(count(verdicts(r.out), "\nOK!\n"), 2) << r.out;
  // The summary tells the two visits apart although both verdicts are OK!: the first one edited
  // the file, the second found nothing left to do.
  EXPECT_NE(r.out.find("Done: 1 edited, 1 already had this series."), std::string::npos) << r.out;
  EXPECT_EQ(snapshot(g.root() / "zz_common").size(), 1u);  // no temporary file left there
}

// Both an edit and an undo must leave a file with the mode it had. Mode 0640 differs from the
// usual default, so a file merely created anew would show.
TEST(Editing, PermissionBitsAreKept) {
  if (windows_program()) GTEST_SKIP() << "Windows files have attributes, not permission bits";
  GameFolder g;
  g.put(std::string(kFactions) + "x.faction", usual_faction("x", 1, 1));
  g.put(std::string(kFactions) + "y.faction", usual_faction("y", 1, 1));
  fs::permissions(g.root() / kFactions / "x.faction", fs::perms(0640));
  // Set-user and set-group bits too, which giving a file its owner clears.
  ASSERT_EQ(chmod((g.root() / kFactions / "y.faction").c_str(), 06750), 0);
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  // Compared under the mask 07777, which includes the set-user and set-group bits; 0777 would hide
  // their loss.
  EXPECT_EQ(stat_of(g.root() / kFactions / "x.faction").st_mode & 07777, 0640u);
  EXPECT_EQ(stat_of(g.root() / kFactions / "y.faction").st_mode & 07777, 06750u);
  ASSERT_EQ(g.run("undo\n").status, 0);
  EXPECT_EQ(stat_of(g.root() / kFactions / "y.faction").st_mode & 07777, 06750u);
}

// The text mixes LF and CRLF and has no final line end, so reading it and writing it back in one
// style would change its bytes. It must stay untouched, time included.
TEST(Editing, FileWithoutPortraitListsIsNotRewritten) {
  GameFolder g;
  const std::string text = "{\n\t\"id\":\"neutral\",\r\n\t\"x\":1}";  // mixed ends, no final one
  g.put(std::string(kFactions) + "neutral.faction", text);
  struct stat st = stat_of(g.root() / kFactions / "neutral.faction");
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(g.read(std::string(kFactions) + "neutral.faction"), text);
  EXPECT_EQ(stat_of(g.root() / kFactions / "neutral.faction").st_mtim.tv_nsec, st.st_mtim.tv_nsec);
  // A skipped file gets no backup, so the folder for it is not even made.
  EXPECT_FALSE(g.has("backup/data"));
}

// Status 2 stands here for a run that found nothing to edit, unlike the 1 of a run in which files
// failed.
TEST(Editing, NoFactionFilesAtAll) {
  GameFolder g;
  g.put("data/config/settings.json", "{}\n");
  const auto before = snapshot(g.root());
  RunResult r = g.run("p_ 0 1\n");
  // The wrong folder, most likely: said, with where to start the tool, and no backup/ left.
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("No faction file was found below this folder. Start the tool in "
                                "the game's root folder"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(snapshot(g.root()), before);
}

// Ten files are found but none may be edited: the eight the sample game normally processes, and
// the two that are excluded anyway. The message must blame the exclusion lists.
TEST(Editing, EveryFileBannedSaysTheListsLeftThemAlone) {
  GameFolder g;
  g.copy_sample_game();
  // Replaces the sample game's own ban.txt with a single line that matches each faction file by
  // its ending.
  g.put("ban.txt", ".faction\n");
  const auto before = snapshot(g.root());
  RunResult r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 2) << r.out;
  const std::string out = r.out;
  // The sample game holds ten faction files: nine met ban.txt, one the built-in list.
  EXPECT_NE(out.find("All 10 faction files found were excluded by the lines of ban.txt and the "
                     "built-in list (see the Excluded lines above), so there is nothing to edit; "
                     "a ban.txt line such as \".faction\" matches every file. Nothing was changed.\n"),
            std::string::npos)
      << r.out;
  // Not the advice for a wrong folder: this one is the game's.
  EXPECT_EQ(out.find("Start the tool in the game's root folder"), std::string::npos) << r.out;
  EXPECT_EQ(snapshot(g.root()), before);
}

// Names outside ASCII in both the folder and the file must survive the search, the edit and the
// backup. On disk the names are UTF-8, while the printed line is compared in the console's own
// bytes.
TEST(Editing, NonAsciiNamesAreFoundEditedAndBackedUp) {
  NEED_CHINESE_LOCALE();
  GameFolder g;
  const std::string folder = "mods/\xE4\xB8\xAD\xE6\x96\x87 mod/data/world/factions/";  // 中文 mod
  const std::string name = "\xE4\xBA\xBA\xE7\xB1\xBB.faction";  // 人类.faction
  const std::string f = crlf(usual_faction("humans", 2, 2));
  g.put(folder + name, f);
  RunResult r = g.run("p_ 0 1\n", locale);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(g.read(folder + name), crlf(usual_edited("humans", "p_", 0, 1)));
  EXPECT_EQ(g.read("backup/" + folder + name), f);
  EXPECT_NE(r.out.find(console_bytes("Processing:" + shown(g, folder + name) + "\nOK!\n")),
            std::string::npos)
      << r.out;
}

// The stem is typed in the console's encoding, but the faction file must hold it in UTF-8. It also
// contains a slash, so the pictures lie in a folder of their own.
TEST(Editing, ChineseStemReachesTheFilesAsUtf8) {
  NEED_CHINESE_LOCALE();
  GameFolder g;
  g.put(std::string(kFactions) + "x.faction", usual_faction("x", 1, 1));
  const std::string stem = "\xE5\xA4\xB4\xE5\x83\x8F/\xE5\xA5\xB3_";  // 头像/女_
  RunResult r = g.run(console_bytes(stem) + " 1 2\n", locale);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(g.read(std::string(kFactions) + "x.faction"), usual_edited("x", stem, 1, 2));
}

// 女头_ and 图_ in GBK are valid UTF-8 too: piped in at a GBK console they
// are GBK, at a UTF-8 one UTF-8.
TEST(Editing, PipedAnswersAreReadInTheConsolesCodePage) {
  if (windows_program()) GTEST_SKIP() << "Wine takes its code page from installed locales only";
  // One row per console: the locale, the bytes typed, and the stem expected in the file as UTF-8.
  // The bytes CD BC occur under two locales with two results, so the answer can't be decided from
  // the bytes alone.
  struct Case {
    const char* locale;
    std::string typed;
    std::string stem;
  } cases[] = {
      {"LC_ALL=zh_CN.GBK", "\xC5\xAE\xCD\xB7_", "\xE5\xA5\xB3\xE5\xA4\xB4_"},
      {"LC_ALL=zh_CN.GBK", "\xCD\xBC_", "\xE5\x9B\xBE_"},
      {"LC_ALL=zh_CN.UTF-8", "\xE5\x9B\xBE_", "\xE5\x9B\xBE_"},
      {"LC_ALL=C.UTF-8", "\xCD\xBC_", "\xCD\xBC_"},  // U+037C, as UTF-8
  };
  for (const Case& c : cases) {
    // A new folder for each row, so no row finds the lists already edited by the one before.
    GameFolder g;
    g.put(std::string(kFactions) + "x.faction", usual_faction("x", 1, 1));
    RunResult r = g.run(c.typed + " 1 2\n", c.locale);
    ASSERT_EQ(r.status, 0) << c.locale << "\n" << r.out;
    EXPECT_EQ(g.read(std::string(kFactions) + "x.faction"), usual_edited("x", c.stem, 1, 2))
        << c.locale;
  }
}

// Runs both builds on equal folders and compares everything they leave. The known differences are
// checked on their own and then removed from both snapshots, so any other difference fails the
// test.
TEST(Editing, WindowsBuildLeavesTheSameFilesAsTheNativeOne) {
  if (!windows_program()) GTEST_SKIP() << "compares a Windows build with this platform's";
  GameFolder windows, native;
  for (const GameFolder* g : {&windows, &native}) {
    g->copy_sample_game();
    // This file has no line end to copy, so each build must choose one: CRLF for the Windows
    // build, LF for the native one.
    g->put("mods/extra/one_line.faction", "{\"standard_male\":[\"graphics/portraits/a.png\"]}");
  }
  ASSERT_EQ(windows.run("custom_portrait_ 0 100\n").status, 0);
  ASSERT_EQ(native.run_native("custom_portrait_ 0 100\n").status, 0);
  auto a = snapshot(windows.root()), b = snapshot(native.root());
  // A file without any line end takes the platform's: the one expected difference.
  EXPECT_GT(count(a["mods/extra/one_line.faction"], "\r\n"), 0);
  EXPECT_EQ(count(b["mods/extra/one_line.faction"], "\r"), 0);
  a.erase("mods/extra/one_line.faction");
  b.erase("mods/extra/one_line.faction");
  // The journals name the same files; what was written differs in that one file.
  auto files_of = [](const std::string& journal) {
    std::string names;
    for (std::size_t p = journal.find("\nfile\t"); p != std::string::npos;
         p = journal.find("\nfile\t", p + 1))
      names += journal.substr(p, journal.find('\n', p + 1) - p);
    return names;
  };
  EXPECT_EQ(files_of(a["backup/journal-0001.txt"]), files_of(b["backup/journal-0001.txt"]));
  // Two empty strings would be equal as well, so this makes sure that the journals did name files.
  EXPECT_NE(files_of(a["backup/journal-0001.txt"]), "");
  a.erase("backup/journal-0001.txt");
  b.erase("backup/journal-0001.txt");
  EXPECT_EQ(a, b);
  // Equal snapshots could both lack the backups; this makes sure that at least one was there to be
  // compared.
  EXPECT_EQ(a.count("backup/mods/Alpha Fleet/data/world/factions/hegemony.faction"), 1u);
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// A file of a hundred portrait lists given the longest series would grow by
// gigabytes: it is left whole with a line saying why, the others are edited.
TEST(Editing, AFileThatTheSeriesWouldGrowWithoutEndIsLeftWhole) {
  GameFolder g;
  // A hundred lists times 100000 pictures would be ten million new lines, far beyond the limit of
  // 64 MiB. The usual file has two lists and so gets 200000 lines, which stay below it.
  std::string many = "{\n";
  for (int i = 0; i < 100; ++i)
    many += "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n\t],\n";
  many += "}\n";
  const std::string lists = "data/world/factions/lists.faction";
  const std::string usual = "data/world/factions/usual.faction";
  g.put(lists, many);
  g.put(usual, usual_faction("usual", 1, 1));
  RunResult r = g.run("p_ 0 99999\n");
  // The status is 1 although the other file was edited. Only the first 2000 characters of the
  // output are shown on failure, to keep the message readable.
  EXPECT_EQ(r.status, 1) << r.out.substr(0, 2000);
  EXPECT_EQ(g.read(lists), many);
  EXPECT_EQ(verdict_after(r.out, shown(g, lists)),
            "Error: the file holds so many portrait lists that the series would make it more "
            "than 64 MiB larger; the file was left unchanged.");
  // The refusal concerns one file only: the other one has the series up to its last picture.
  EXPECT_NE(g.read(usual).find("graphics/portraits/p_99999.png"), std::string::npos);
}

// A CR an editor left alone inside a file of CRLF or in a one-line file ends
// a comment or a string there, as the game reads it: no bracket after it is
// taken into a list, and a file with a list whose string it cuts is left
// whole, with an error that says what to mend.
TEST(Editing, ALoneCarriageReturnNeverMakesTheEditSwallowABracket) {
  GameFolder g;
  const std::string commented = "mods/old/data/world/factions/hegemony.faction";
  const std::string one_line = "mods/minified/data/world/factions/hegemony.faction";
  // The bracket after "# old" stands behind a lone CR. If the comment ran on to the next CRLF,
  // that bracket would belong to it and the list would reach into standard_female.
  g.put(commented,
        "{\r\n\t\"portraits\":{\r\n\t\t\"standard_male\":[\r\n\t\t\t\"graphics/portraits/a.png\", # old\r"
        "\t\t],\r\n\t\t\"standard_female\":[\r\n\t\t\t\"graphics/portraits/f.png\",\r\n\t\t],\r\n\t},\r\n}\r\n");
  const std::string cut = "{\"portraits\":{\"standard_male\":[\"graphics/portraits/a\rb.png\"],"
                          "\"standard_female\":[\"graphics/portraits/c.png\"]},\"music\":{\"theme\":\"x\"}}";
  g.put(one_line, cut);
  RunResult r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out;
  const std::string lines = crlf(series("p_", 0, 1));
  // The comment and its lone CR go away with the old entries. Everything outside the two lists
  // stays as it was.
  EXPECT_EQ(g.read(commented), "{\r\n\t\"portraits\":{\r\n\t\t\"standard_male\":[\r\n" + lines +
                                   "\t\t],\r\n\t\t\"standard_female\":[\r\n" + lines +
                                   "\t\t],\r\n\t},\r\n}\r\n");
  EXPECT_EQ(verdict_after(r.out, shown(g, commented)), "OK!");
  EXPECT_EQ(g.read(one_line), cut);
  EXPECT_EQ(verdict_after(r.out, shown(g, one_line)),
            "Error: a portrait list in it holds a string whose line ends before its closing quote, "
            "so where the list ends is unclear (add the missing \"); the file was left unchanged.");
  // Another list of the file, whole, is no reason to edit it in part.
  const std::string half = "data/world/factions/pirates.faction";
  // Here the male list could be edited and only the female one has a cut string. The file must be
  // refused as a whole, so no half-edited file is left.
  g.put(half, "{\n\t\"standard_male\":[\"graphics/portraits/a.png\"],\n\t\"standard_female\":[\"b\r.png\"]\n}\n");
  const std::string before = g.read(half);
  r = g.run("p_ 0 1\n");
  // The one-line file is still there and fails again, so the status alone proves nothing about
  // this file; the two checks below do.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(g.read(half), before);
  EXPECT_NE(verdict_after(r.out, shown(g, half)).find("Error: a portrait list in it holds a string"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Whether every line of `before`, its line end too, stands in `after` in the
// same order.
bool lines_kept_in_order(const std::string& before, const std::string& after) {
  std::size_t at = 0;
  for (std::size_t start = 0; start < before.size();) {
    // Without a final line end, find gives npos. The smaller value is then the last index, and
    // adding 1 makes end the size, so the last piece is compared without a line end and the loop
    // stops.
    const std::size_t end = std::min(before.find('\n', start), before.size() - 1) + 1;
    at = after.find(before.substr(start, end - start), at);
    if (at == std::string::npos) return false;
    at += end - start;
    start = end;
  }
  return true;
}

// Removes the entries whose path begins with "backup", the folder and what lies in it. The map is
// taken by value, so the caller's snapshot stays whole, and erase returns the next entry, which
// keeps the loop valid.
std::map<std::string, std::string> without_backup(std::map<std::string, std::string> tree) {
  for (auto it = tree.begin(); it != tree.end();)
    it = it->first.rfind("backup", 0) == 0 ? tree.erase(it) : std::next(it);
  return tree;
}

// An add as arguments keeps every line of every file, CRLF and LF alike, and
// puts the series in each list; typed again it changes nothing; undo gives
// back every byte.
TEST(Editing, AnAddKeepsEveryLineAgainChangesNothingAndUndoGivesEveryByteBack) {
  GameFolder g;
  g.copy_sample_game();
  const auto original = snapshot(g.root());
  // Here the add is asked for by an argument; further down the same request is typed as an answer
  // with a plus sign. Both must mean the same, or the second run would add the series again.
  RunResult r = g.run_with("--add custom_portrait_ 0 100");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Done: 7 edited (the series added to their portrait lists), 1 skipped "
                       "(no portrait list)."),
            std::string::npos)
      << r.out;
  const auto added = snapshot(g.root());
  int with_series = 0, crlf_with_series = 0;
  for (const auto& [path, bytes] : original) {
    if (path.find(".faction") == std::string::npos || path.back() == '/') continue;
    EXPECT_TRUE(lines_kept_in_order(bytes, added.at(path))) << path;
    const bool crlf = bytes.find("\r\n") != std::string::npos;
    // The last entry is searched for together with its line end, so a CRLF file that got LF lines
    // fails here.
    const std::string last = std::string("custom_portrait_100.png\",") + (crlf ? "\r\n" : "\n");
    if (added.at(path) != bytes) {
      ++with_series;
      crlf_with_series += crlf;
      EXPECT_NE(added.at(path).find(last), std::string::npos) << path;
    }
  }
  // The counts guard the loop: exactly seven files must have changed, and at least one of them
  // must be CRLF, or the check of the line ends would have tested only LF.
  EXPECT_EQ(with_series, 7);
  EXPECT_GT(crlf_with_series, 0);

  r = g.run("+custom_portrait_ 0 100\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Done: 7 already had this series, 1 skipped (no portrait list)."),
            std::string::npos)
      << r.out;
  EXPECT_EQ(snapshot(g.root()), added);

  // The second add changed nothing, so the undo has to go back past it to the first run, whose
  // answers it names.
  r = g.run("undo\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("(answers custom_portrait_ 0 100, added to the portrait lists):"),
            std::string::npos)
      << r.out;
  // Only the files outside backup/ are compared, since the tool keeps its own records in that
  // folder.
  EXPECT_EQ(without_backup(snapshot(g.root())), without_backup(original));
}

}  // namespace
}  // namespace e2e
