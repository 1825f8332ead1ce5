// Every message of the catalogue says its words in both languages, and every
// named place in them is filled: no "{file}" reaches the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/words/answers.h"
#include "console/words/confirm.h"
#include "console/words/edit.h"
#include "console/words/help.h"
#include "console/words/packs.h"
#include "console/words/pictures.h"
#include "console/words/search.h"
#include "console/words/summary.h"
#include "console/words/undo.h"
#include "console/words/unreadable.h"

namespace {

// Message or list of messages under a label. The label serves only the failure texts, where it
// tells which call in every_message() produced the words.
struct Said {
  std::string what;
  Lines lines;
};

// Wraps a single message in a list, so that the tests can walk through everything in one way.
void add(std::vector<Said>* all, std::string what, Message m) {
  all->push_back({std::move(what), {std::move(m)}});
}
void add(std::vector<Said>* all, std::string what, Lines l) {
  all->push_back({std::move(what), std::move(l)});
}

// Pictures are numbered from 0, so the last number is total - 1. The ones found are taken to be
// the first ones: with a total of 5 and 2 found, the missing range runs from 2 to 4. When all are
// found, no range is set.
SeriesPictures numbered(int total, int found, bool padded) {
  SeriesPictures s;
  s.answer.stem = "p_";
  s.answer.last = total - 1;
  s.check.total = total;
  s.check.found = found;
  if (found < total) s.check.missing = {{{found, 1}, {total - 1, 1}}};
  // Adds a second reading of the answer, with a leading zero in its number, that finds two
  // pictures; this brings out the wording that offers it.
  if (padded) {
    s.check.padded_answer = "p_ 01 10";
    s.check.padded_found = 2;
  }
  return s;
}

// Builds the result of a stem given without numbers. With `pictures` at 0 no path is selected,
// which suits the refusals, while the missing, refused and existing names are filled in all the
// same.
SeriesPictures lone(std::size_t pictures, SeriesBound bound) {
  SeriesPictures s;
  s.answer.kind = SeriesAnswer::stem_alone;
  s.answer.stem = "rpp_";
  for (std::size_t i = 0; i < pictures; ++i)
    s.selection.paths.push_back("rpp_" + std::to_string(i) + ".png");
  s.selection.missing = {{{3, 1}, {4, 1}}};
  // Two refused names with different reasons, so that the list of refusals has more than one
  // wording to give.
  s.selection.refused = {{"rpp_\"1.png", NameProblem::quote}, {"rpp_x.png", NameProblem::too_long}};
  s.selection.bound = bound;
  PictureGroup g{true, "rpp_", {{{0, 1}, {2, 1}}}, 3, {"", "mods/a", "mods/b", "mods/c"}};
  // The same group twice makes a list of two lines, and more_lines adds the note about those left
  // out.
  s.selection.what_exists.lines = {g, g};
  s.selection.what_exists.more_lines = 4;
  return s;
}

// Every message, by every branch that words it differently.
std::vector<Said> every_message() {
  // Both tests that walk through the catalogue start from this list, so a message or branch not
  // added here goes unchecked by them. Where a loop runs over an enumeration, the number goes into
  // the label, so that a failure names the case.
  std::vector<Said> all;
  // One refusal by the system, shared by the messages that report why the disk said no.
  const DiskError denied{DiskError::access_denied, 13, "Permission denied"};
  const Path file = "/g/data/world/factions/hegemony.faction", folder = "/g/backup";

  // No example, a short one and one too long for the question, each without packs and with four:
  // six questions in all.
  for (const char* example : {"", "ab_*", "a_name_far_too_long_to_stand_in_the_question_"}) {
    AnswerExamples ex;
    ex.lone = example;
    for (std::size_t packs : {0, 4}) add(&all, "question", ask_words::question(ex, packs));
  }
  for (bool echoed : {false, true}) add(&all, "prompt", ask_words::prompt(echoed));
  for (std::size_t n = 0; n < 3; ++n)
    add(&all, "still missing " + std::to_string(n), ask_words::still_missing(n));
  AnswerExamples examples;
  examples.lone = "ab_*";
  examples.two = "ab_* rpp_";
  add(&all, "question, the folder's examples", ask_words::question(examples, 2));
  add(&all, "still missing, the folder's examples", ask_words::still_missing(1, examples));
  for (bool refused : {false, true}) {
    add(&all, "no such picture", ask_words::no_such_picture("ab_", {"ab_*", "ab_dog_"}, refused));
    add(&all, "no such picture, none", ask_words::no_such_picture("ab_", {}, refused));
  }
  add(&all, "left unread", ask_words::left_unread("rpp_ 01"));
  add(&all, "path outside", ask_words::path_outside("/x/a.png", "/g"));
  add(&all, "path naming no pictures", ask_words::path_no_pictures("/g/data"));
  // Walks the enumeration by number, so it relies on the kinds having consecutive values from none
  // to language_value. A kind added after the last one is reached only when this bound is moved;
  // the same holds for the other loops over enumerations below.
  for (int kind = AnswerError::none; kind <= AnswerError::language_value; ++kind) {
    for (int series = -1; series <= 1; ++series) {
      AnswerError e;
      e.kind = static_cast<AnswerError::Kind>(kind);
      e.series = series;
      e.value = "p_";
      // Read from left to right: a stem_form error in series 0 has no detail, other errors in
      // series 1 get a pattern, and the rest get a plain stem.
      e.detail = kind == AnswerError::stem_form && series == 0 ? "" : series == 1 ? "pp_*" : "pp_";
      e.count = 7;
      e.which = series == 1;
      // The kind none stands for no error, so there is no refusal to word.
      if (kind != AnswerError::none)
        for (bool ends : {false, true})
          add(&all, "refusal " + std::to_string(kind) + "/" + std::to_string(series),
              ask_words::refusal(e, ends));
    }
  }
  // Each fault is worded twice, once for the typed answers and once for ban.txt, because the two
  // messages are separate functions.
  for (int kind = EncodingFault::bad_after_utf8_mark; kind <= EncodingFault::neither_utf8_nor;
       ++kind) {
    EncodingFault f;
    f.kind = static_cast<EncodingFault::Kind>(kind);
    f.encoding = "UTF-16LE";
    f.tried = {"UTF-8", "code page 1252"};
    add(&all, "answers unreadable " + std::to_string(kind), ask_words::unreadable(f));
    add(&all, "ban.txt unreadable " + std::to_string(kind),
        search_words::ban_list_unreadable({}, f));
  }
  // The other reason for an unreadable ban.txt: the disk refused it, so the encoding fault stays
  // empty. In the loop above it is the other way round.
  add(&all, "ban.txt not read", search_words::ban_list_unreadable(denied, {}));

  add(&all, "overview none", picture_words::overview({}));
  add(&all, "pictures out of reach",
      picture_words::unreachable({{"mods/Pack/graphics/portraits/mine.", 3}}));
  add(&all, "selection refused",
      picture_words::selection_refused(lone(0, SeriesBound::none), false));
  add(&all, "selection refused, more may follow",
      picture_words::selection_refused(lone(0, SeriesBound::none), true));
  add(&all, "selection too big",
      picture_words::selection_refused(lone(3, SeriesBound::entries), false));
  add(&all, "selection", picture_words::selection(lone(3, SeriesBound::none)));
  // A pattern that names a folder, unlike the lone stem, so nothing_matches gets both forms of
  // answer to word.
  SeriesPictures folder_pattern = lone(0, SeriesBound::none);
  folder_pattern.answer.kind = SeriesAnswer::pattern;
  folder_pattern.answer.stem = "mine/*";
  for (bool ends : {false, true}) {
    add(&all, "nothing matches", picture_words::nothing_matches(lone(0, SeriesBound::none), ends));
    add(&all, "no picture in the folder", picture_words::nothing_matches(folder_pattern, ends));
  }
  add(&all, "selection of one", picture_words::selection(lone(1, SeriesBound::none)));
  for (bool console : {false, true})
    for (bool numbers : {false, true})
      add(&all, "take them", picture_words::take_them(console, numbers));
  // Three values of `which`, before and after, each with all, none and some of five pictures
  // found: 18 results. The padded reading is offered only where pictures are missing.
  for (int which = -1; which <= 1; ++which) {
    for (bool after : {false, true}) {
      const std::string w = std::to_string(which) + (after ? " after" : " before");
      add(&all, "check all " + w, picture_words::check(numbered(5, 5, false), which, after));
      add(&all, "check none " + w, picture_words::check(numbered(5, 0, true), which, after));
      add(&all, "check some " + w, picture_words::check(numbered(5, 2, true), which, after));
    }
  }
  // Goes through all 2 * 2 * 2 * 2 * 3 = 48 combinations, since the question is put together from
  // parts that depend on each other. Zero, one and two mods bring out the missing part, the
  // singular and the plural.
  for (bool add_to : {false, true})
    for (bool apart : {false, true})
      for (std::int64_t missing : {0, 3})
        for (bool game_files : {false, true})
          for (std::size_t mods : {0, 1, 2}) {
            EditOutline o;
            o.named = "p_ 0 9";
            o.add = add_to;
            o.pictures = 10;
            o.apart = apart;
            o.male = o.female = 5;
            o.missing = missing;
            // One more file than there are mods, so the count is never zero and is singular when
            // there are no mods.
            o.files = mods + 1;
            o.mods = mods;
            o.game_files = game_files;
            add(&all, "confirm", confirm_words::question(o));
            // The reminder depends on whether pictures are missing, as the question itself does.
            add(&all, "yes or no", confirm_words::yes_or_no_expected(missing > 0));
          }
  add(&all, "not written", confirm_words::not_written());
  add(&all, "stopped", picture_words::stopped());

  add(&all, "game folder", search_words::game_folder("/g"));
  add(&all, "not a game folder", search_words::not_a_game_folder());
  add(&all, "backup folder", search_words::not_a_game_folder_but_backup(folder));
  add(&all, "mod folder", search_words::not_a_game_folder_but_mod("/g"));
  add(&all, "mod folder, game unknown", search_words::not_a_game_folder_but_mod({}));
  add(&all, "ban.txt.txt", search_words::ban_list_misnamed());
  add(&all, "ban.txt.txt beside", search_words::ban_list_twin_ignored());
  add(&all, "read as", search_words::ban_list_read_as("UTF-8 with byte order mark"));
  add(&all, "read as, names matched",
      search_words::ban_list_read_as("GBK", ReadingReason::names_matched, "UTF-8"));
  add(&all, "read as, mixed scripts",
      search_words::ban_list_read_as("GBK", ReadingReason::mixed_scripts, "UTF-8"));
  add(&all, "search banner", search_words::banner("/g"));
  add(&all, "faction folder", search_words::faction_folder_found("/g/data/world/factions"));
  add(&all, "faction file", search_words::faction_file_found(file));
  for (bool builtin : {false, true})
    for (bool link : {false, true})
      add(&all, "left alone", search_words::left_alone(file, "hege", builtin, link));
  add(&all, "left alone backup", search_words::left_alone_backup(folder));
  add(&all, "copied back by hand",
      search_words::copied_back_by_hand("/g/.lock", "/g/backup/.lock"));
  // Each reason is worded for a file and for a folder, both as it is met during the search and
  // again in the summary. The reason numbered 1 is given an empty disk error, the others the
  // shared refusal. The second path differs from the first only by the case of its last letter.
  for (int why = Unreached::system_said; why <= Unreached::taken_for; ++why) {
    for (bool is_file : {false, true}) {
      Unreached u{"/g/mods/x", static_cast<Unreached::Why>(why), why == 1 ? DiskError{} : denied,
                  is_file, "/g/mods/X"};
      add(&all, "unreachable " + std::to_string(why), search_words::unreachable(u));
      add(&all, "unread place " + std::to_string(why), summary_words::unread_places({u}));
    }
  }
  add(&all, "ban line unused", search_words::ban_line_unused("pirates", {}));
  // This line begins with a space, holds an invisible zero-width space (U+200B) and comes with a
  // path that matches it but for such details, so that all the hints have cause to appear.
  add(&all, "ban line unused, every hint",
      search_words::ban_line_unused(" pi\xE2\x80\x8Brates", "/g/Pirates"));
  add(&all, "no faction files", search_words::no_faction_files());
  add(&all, "every file left alone", search_words::every_file_left_alone(3));

  add(&all, "another run", edit_words::another_run_working());
  add(&all, "lock failed", edit_words::lock_failed("/g/backup/lock", denied));
  add(&all, "edit banner", edit_words::banner());
  add(&all, "leftovers", edit_words::leftovers_removed(2));
  // The same problem is worded for a failed edit and for a failed undo, with the one Problem
  // object passed to both. The walk includes none, so even a failure without a stated cause must
  // give complete words.
  for (int what = Problem::none; what <= Problem::leads_to_left_alone; ++what) {
    FileVerdict v{Verdict::failed, {static_cast<Problem::What>(what), "/g/backup/x", denied}};
    add(&all, "verdict failed " + std::to_string(what), edit_words::verdict(file, v));
    UndoVerdict u{UndoVerdict::failed, v.problem};
    add(&all, "undo failed " + std::to_string(what), undo_words::verdict(file, u));
  }
  for (Verdict v : {Verdict::edited, Verdict::up_to_date, Verdict::skipped,
                    Verdict::changed_by_another_program})
    add(&all, "verdict", edit_words::verdict(file, {v, {}}));
  add(&all, "flush warning", edit_words::flush_warning(denied));

  // Nothing edited or two files edited, with zero, one or two places not reached, for replacing
  // and for adding: twelve summaries.
  for (int edited : {0, 2})
    for (std::size_t unreached : {0, 1, 2})
      for (bool added : {false, true})
        add(&all, "summary", summary_words::summary({edited, 1, 1, 1, 0}, unreached, folder, added));
  add(&all, "failed files", summary_words::failed_files({file, file}));
  // Each cause with one file and with three, for the singular and the plural.
  for (Cause c : {Cause::read_only_file, Cause::no_permission, Cause::in_use, Cause::disk_full,
                  Cause::name_too_long})
    for (int files : {1, 3}) add(&all, "shared cause", summary_words::shared_causes({{c, files}}));
  add(&all, "unused ban lines", summary_words::unused_ban_lines({{"a", {}}, {"b", {}}}));

  add(&all, "nothing to undo", undo_words::nothing_to_undo("backup"));
  // The expression kind % 2 * 16 is worked out from left to right: even kinds get 0 and odd ones
  // 16, so messages are built both with a zero value and with another.
  for (int kind = JournalFault::not_a_journal; kind <= JournalFault::names_outside; ++kind) {
    UnreadableJournal why;
    why.content = {static_cast<JournalFault::Kind>(kind), static_cast<std::size_t>(kind % 2 * 16),
                   "file", "other"};
    add(&all, "journal unreadable " + std::to_string(kind),
        undo_words::journal_unreadable(folder, why));
  }
  // Here the disk error is set and the content fault left at its default, the opposite of the loop
  // above.
  UnreadableJournal not_read;
  not_read.disk = denied;
  add(&all, "journal not read", undo_words::journal_unreadable(folder, not_read));
  add(&all, "undo banner", undo_words::banner(2, "p_ 0 1"));
  add(&all, "undo banner of an add", undo_words::banner(2, "p_ 0 1", true));
  add(&all, "undo leftovers", undo_words::leftovers_removed(3));
  for (auto kind : {UndoVerdict::put_back, UndoVerdict::already, UndoVerdict::changed_since,
                    UndoVerdict::gone, UndoVerdict::original_lost})
    add(&all, "undo verdict",
        undo_words::verdict(file, {kind, {Problem::could_not_read, folder, denied}}));
  add(&all, "undo verdict by hand", undo_words::verdict(file, {UndoVerdict::back_by_hand, {}, 1}));
  add(&all, "marked undone by hand", undo_words::marked_undone_by_hand(1));
  for (UndoCounts c :
       {UndoCounts{2, 1, 0, 0, 0, 0}, UndoCounts{2, 0, 1, 0, 0, 1}, UndoCounts{0, 0, 1, 1, 1, 2}})
    for (bool all_done : {true, false}) add(&all, "undo summary", undo_words::summary(3, c, all_done));
  add(&all, "mend", undo_words::mend_and_undo_again());
  add(&all, "journal not marked", undo_words::journal_not_marked_undone(folder, denied));

  // Has no name, unlike the pack from a mod below, and stands first in the list.
  PicturePack game;
  game.number = 1;
  game.pictures = 3;
  using Ranges = std::vector<NumberRange>;
  game.groups = {{true, "cp_", std::make_shared<const Ranges>(Ranges{{{0, 1}, {2, 1}}}), 3, 3}};
  PicturePack anime;
  anime.name = "mods/Anime Pack";
  anime.number = 2;
  anime.pictures = 298;
  anime.split = true;
  anime.male = 150;
  anime.female = 140;
  // One group with ranges between two without. A group that is not numbered has a null pointer
  // instead of a list of ranges, so the words must not look for numbers there.
  anime.groups = {{false, "Male (*", nullptr, 12, 10},
                  {true, "rpp_", std::make_shared<const Ranges>(Ranges{{{1, 2}, {10, 2}}}), 11, 3},
                  {false, "ab_*", nullptr, 1, 1}};
  // Five groups: the three copied from `anime` and two more copies of its last one. With `split`
  // off, the male and female counts copied along belong to a pack that is not divided.
  PicturePack many = anime;
  many.split = false;
  many.groups.resize(5, anime.groups.back());
  // Eleven packs, of which the first two are then replaced by `game` and `anime`; nine copies of
  // `many` remain. The list is long enough to tell the short form from the full one that the
  // second argument asks for.
  std::vector<PicturePack> packs(11, many);
  packs[0] = game;
  packs[1] = anime;
  add(&all, "packs", pack_words::list(packs, false));
  add(&all, "every pack", pack_words::list(packs, true));
  add(&all, "packs holding", pack_words::list({anime}, true, "ab"));
  add(&all, "no pack holding", pack_words::list({}, true, "zzz"));
  add(&all, "no packs", pack_words::list({}, false));
  add(&all, "no such number", pack_words::no_such_number("12", 4));
  // Starts as a lone stem's result and is turned into a pack's. The calls below read the stem as
  // it is at that moment, so its change to the game's own folder has to stay between them.
  SeriesPictures male = lone(3, SeriesBound::none);
  male.answer.kind = SeriesAnswer::pack;
  male.answer.stem = "mods/Anime Pack";
  add(&all, "pack taken", pack_words::taken({male}));
  add(&all, "pack taken apart", pack_words::taken({male, male}));
  male.answer.stem = "graphics/portraits";
  add(&all, "the game's pack taken", pack_words::taken({male}));
  add(&all, "unloaded", pack_words::unloaded({{"mods/X/X/graphics/portraits", 40}}));

  add(&all, "notices", help_words::notices());
  add(&all, "usage", help_words::usage("backup"));
  add(&all, "version", help_words::version());
  add(&all, "pause", help_words::pause_prompt());
  add(&all, "out of memory", help_words::out_of_memory());
  add(&all, "unexpected", help_words::unexpected_failure("bad_alloc"));
  return all;
}

// The loop variable is unsigned on purpose: where plain char is signed, bytes from 0x80 up are
// negative and the comparison would never be true.
bool has_non_ascii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

bool has_place(const Message& m, const std::string& name) {
  for (const Place& p : m.places)
    if (p.name == name) return true;
  return false;
}

// Looks for unfilled places twice: in the words as written, against the list of values, and in the
// finished text. The first check names the missing place, the second sees what the player would
// see.
TEST(Catalogue, EveryMessageSaysBothLanguagesWithEveryPlaceFilled) {
  const std::vector<Said> all = every_message();
  for (const Said& said : all) {
    for (const Message& m : said.lines) {
      // Every place the words name has a value, in both languages.
      for (const std::string* words : {&m.en, &m.zh})
        for (const std::string& name : place_names(*words))
          EXPECT_TRUE(has_place(m, name)) << said.what << ": {" << name << "} in " << *words;
      // The values hold no braces, so any left in the text are places left unfilled.
      EXPECT_TRUE(place_names(english(m)).empty()) << said.what << ": " << english(m);
      EXPECT_TRUE(place_names(chinese(m)).empty()) << said.what << ": " << chinese(m);
      // Fixed messages are not held to the rule of two languages. The checks on places stand above
      // this line and apply to them too.
      if (m.fixed) continue;
      // Both languages: English words of ASCII, Chinese words in Chinese.
      EXPECT_FALSE(english(m).empty()) << said.what;
      EXPECT_FALSE(has_non_ascii(english(m))) << said.what << ": " << english(m);
      // One byte beyond ASCII is enough to pass, so this finds Chinese words that are empty or
      // still in English, not ones translated in part.
      EXPECT_TRUE(has_non_ascii(chinese(m))) << said.what << ": " << chinese(m);
    }
  }
}

// A place left without a value stays in the words as written, where the test
// above finds it.
TEST(Catalogue, APlaceWithoutAValueStaysVisible) {
  // The value given is for "other", which the words never mention, so "file" stays without one.
  const Message m = message({"Put back: {file}", "已恢复：{file}"}, {value_place("other", "x")});
  EXPECT_EQ(english(m), "Put back: {file}");
  EXPECT_EQ(place_names(english(m)), std::vector<std::string>{"file"});
  // The value of b looks like a place itself. Filling goes over the words once and leaves values
  // as they are; a second pass would turn the result into "1 and 1".
  EXPECT_EQ(english(message({"{a} and {b}", ""}, {value_place("a", "1"), value_place("b", "{a}")})),
            "1 and {a}");  // a value is not filled again
  // A place needs a name in small letters between two braces: empty braces, a capital letter and a
  // brace left open do not count.
  EXPECT_TRUE(place_names("a {} b {X} {c").empty());
}

// Pins the words the program accepts as input. The lists are compared in order, so moving a word
// fails here as much as dropping one.
TEST(Catalogue, TheWordsReadBack) {
  EXPECT_EQ(read_words().undo, "undo");
  EXPECT_EQ(read_words().yes, (std::vector<std::string_view>{"y", "yes", "是"}));
  EXPECT_EQ(list_words().list, (std::vector<std::string_view>{"list", "列表"}));
  EXPECT_EQ(read_words().no, (std::vector<std::string_view>{"n", "no", "否"}));
}

}  // namespace

namespace {

// The line before writing, word for word in both languages.
TEST(ConfirmWords, TheQuestionSaysWhatWillBeWritten) {
  // The numbers 0 to 100 make 101 pictures. Both lists get the same ones, and with `apart` unset
  // the question gives one total without splitting it into male and female.
  EditOutline o;
  o.named = "custom_portrait_ 0 100";
  o.pictures = o.male = o.female = 101;
  o.files = 289;
  o.mods = 38;
  const Message replace = confirm_words::question(o);
  EXPECT_EQ(english(replace),
            "Replace the portrait lists of 289 faction files in 38 mods with custom_portrait_ 0 100 "
            "(101 pictures)? [Y/n]");
  EXPECT_EQ(chinese(replace),
            "要把 38 个模组中 289 个势力文件的头像列表替换为 custom_portrait_ 0 100（101 张图片）吗？[Y/n]");
  // The same outline goes on with the fields that matter changed. 0 to 50 makes 51 and 0 to 40
  // makes 41, together 92. One file and one mod call for the singular, and with 11 pictures
  // missing the capital letter in the brackets stands at N instead of Y.
  o.named = "m_ 0 50 f_ 0 40";
  o.add = true;
  o.apart = true;
  o.pictures = 92;
  o.male = 51;
  o.female = 41;
  o.missing = 11;
  o.files = 1;
  o.mods = 1;
  o.game_files = true;
  const Message add = confirm_words::question(o);
  EXPECT_EQ(english(add),
            "Add m_ 0 50 f_ 0 40 (92 pictures: 51 male, 41 female, 11 of them missing) to the "
            "portrait lists of 1 faction file in the game's own folders and 1 mod? [y/N]");
  EXPECT_EQ(chinese(add),
            "要把 m_ 0 50 f_ 0 40（92 张图片：男性 51 张，女性 41 张，其中 11 张缺失）添加到游戏本体和 1 "
            "个模组中 1 个势力文件的头像列表吗？[y/N]");
}

}  // namespace

namespace {

// With one language a line, the Chinese names every file, folder and ban
// line the English names: no half stands for the other any more.
TEST(Catalogue, TheChineseNamesWhatTheEnglishNames) {
  for (const Said& said : every_message()) {
    for (const Message& m : said.lines) {
      if (m.fixed) continue;
      // The Chinese pieces are made once for each message, then searched for every name the
      // English has.
      const Pieces zh = filled(m.zh, m.places, true);
      for (const Piece& p : filled(m.en, m.places, false)) {
        // Only pieces marked whole are compared; the words around them differ between the
        // languages by nature.
        if (!p.whole) continue;
        bool named = false;
        // The order does not matter, since a Chinese sentence may put its names elsewhere. The
        // matching piece must be marked whole too, so a name that merely turns up inside other
        // words does not count.
        for (const Piece& z : zh) named = named || (z.whole && z.text == p.text);
        EXPECT_TRUE(named) << said.what << ": " << english(m) << "\n" << chinese(m);
      }
    }
  }
}

}  // namespace
