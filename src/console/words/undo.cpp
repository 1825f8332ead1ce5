/*
 * Words what undo tells the player, from the banner through a verdict for a file to the closing
 * summary, and the reasons why undo could not start or finish. Each function builds one Message
 * from its arguments and keeps no state. Reasons come in as nested messages: a journal's fault
 * from unreadable_words, a file's problem from edit_words, a failed rename from the disk error
 * words. The outer sentences are written around such clauses, so a change to one side must still
 * read well with the other.
 */
#include "console/words/undo.h"

#include <string>

#include "console/shown_name.h"
#include "console/words/disk_errors.h"
#include "console/words/edit.h"
#include "console/words/unreadable.h"

namespace undo_words {

namespace {

// Paths go through shown_name before they enter a sentence, so use this helper rather than the raw
// path.
Place path(std::string name, const Path& p) { return name_place(std::move(name), shown_name(p)); }
Place number(std::string name, long long n) {
  return value_place(std::move(name), std::to_string(n));
}

// One error is one, in English; Chinese counts without a plural.
}  // namespace

Message mend_and_undo_again() {
  return message({"Mend what the errors name and undo again: this run stays the next one to undo.",
                  "请先处理上面列出的错误再撤销一次：下一次撤销仍是这次运行。"});
}

// The explicit std::string is needed because a string_view does not turn into one by itself.
Message nothing_to_undo(std::string_view backup_name) {
  return message(
      {"Nothing to undo: the {folder} folder records no run that is not already undone. "
       "Nothing was changed.",
       "没有可撤销的运行：{folder} 文件夹中没有尚未撤销的运行记录。未做任何改动。"},
      {name_place("folder", std::string(backup_name))});
}

Message leftovers_removed(int count) {
  return message({"Removed {count} unfinished temporary files that a stopped run left.",
                  "已删除中断的运行留下的 {count} 个未完成的临时文件。"},
                 {value_place("count", std::to_string(count))});
}

Message journal_unreadable(const Path& journal, const UnreadableJournal& why) {
  return message(
      {"The journal {journal} could not be read ({why}), so that run cannot be undone. "
       "Nothing was changed. To undo it, mend the line named, or copy the backups back by "
       "hand from the backup folder (the names without a leading dot are the files from "
       "before the first run; not the journals, the lock or the numbered .name.N copies).",
       "无法读取运行记录 {journal}（{why}），无法撤销那次运行。未做任何改动。如需撤销，请修正"
       "上面指出的那一行，或从备份文件夹手动复制备份（不以句点开头的是第一次运行之前的文件；"
       "运行记录、锁文件和带编号的 .文件名.N 除外）。"},
      {path("journal", journal), words_place("why", unreadable_words::journal(why))});
}

// Run 4 with answers 2 reads "Undoing run 4 (answers 2):", and an added series is told inside the
// same brackets. The answers are treated like a file name and go through shown_name, since they
// are text read back from the journal.
Message banner(long long run, std::string_view answers, bool added) {
  if (added)
    return message({"Undoing run {run} (answers {answers}, added to the portrait lists):",
                    "正在撤销第 {run} 次运行（输入为 {answers}，添加到头像列表）："},
                   {number("run", run), name_place("answers", shown_name(answers))});
  return message(
      {"Undoing run {run} (answers {answers}):", "正在撤销第 {run} 次运行（输入为 {answers}）："},
      {number("run", run), name_place("answers", shown_name(answers))});
}

// Picks the sentence by the verdict's kind. Apart from put_back, already and back_by_hand, the
// sentences say that the file was not put back or was left as it is. A kind without a case yields
// an empty message.
Message verdict(const Path& file, const UndoVerdict& v) {
  // All the places are filled before the kind is looked at, so problem_words and the problem's
  // path are used even for a file put back without trouble. {original} is named only for
  // changed_since and {run} only for back_by_hand.
  const std::vector<Place> p{path("file", file), path("original", v.problem.path),
                             words_place("problem", edit_words::problem_words(v.problem)),
                             number("run", v.before_run)};
  switch (v.kind) {
    case UndoVerdict::put_back:
      return message({"Put back: {file}", "已恢复：{file}"}, p);
    case UndoVerdict::already:
      return message({"Already as before the run: {file}", "已是运行之前的内容：{file}"}, p);
    case UndoVerdict::back_by_hand:
      return message({"Back as before run {run} (put back by hand): {file}",
                      "已是第 {run} 次运行之前的内容（已手动恢复）：{file}"},
                     p);
    case UndoVerdict::changed_since:
      return message({"Changed since the run, so left as it is: {file}; its backup is "
                      "{original}",
                      "运行之后已被改动，因此保持原样：{file}；它的备份在 {original}"},
                     p);
    case UndoVerdict::gone:
      return message({"Gone ({problem}), not put back: {file}",
                      "已不存在（{problem}），未恢复：{file}"},
                     p);
    case UndoVerdict::original_lost:
      return message(
          {"Its backup is missing or damaged ({problem}), so it was left as it is: {file}",
           "备份缺失或已损坏（{problem}），因此保持原样：{file}"},
          p);
    case UndoVerdict::failed:
      return message(
          {"Error: {problem}; left as it is: {file}", "错误：{problem}；保持原样：{file}"}, p);
  }
  return {};
}

// The counts go into one list, and all_done alone picks between "done" and "done in part"; the
// counts are not used to check it.
Message summary(long long run, const UndoCounts& c, bool all_done) {
  // The counts that are not zero, in this order.
  const std::vector<Count> counts = {
      {c.put_back, {"{n} put back", "恢复 {n} 个"}},
      {c.already, {"{n} already as before", "已是原样 {n} 个"}},
      {c.left_as_they_are(),
       {"{n} changed since or without a backup, left as they are",
        "因之后被改动或备份缺失而未恢复 {n} 个"}},
      {c.failed, {c.failed == 1 ? "{n} error" : "{n} errors", "出错 {n} 个"}},
  };
  Place list = counts_place("counts", counts);
  // Files found already as before count as success here, so the words "no file put back" appear
  // only when both counts are zero.
  if (c.put_back + c.already == 0) {
    // First, before the counts there are.
    if (!list.en.empty()) {
      // Both inserts go to the front, so the comma must go in first and the words after it. With 2
      // errors and nothing else, "2 errors" becomes ", 2 errors" and then "no file put back, 2
      // errors". With no counts the comma is skipped and the words stand alone.
      list.en.insert(list.en.begin(), {", ", false});
      list.zh.insert(list.zh.begin(), {"，", false});
    }
    list.en.insert(list.en.begin(), {"no file put back", false});
    list.zh.insert(list.zh.begin(), {"没有恢复任何文件", false});
  }
  const std::vector<Place> v{number("run", run), list};
  if (all_done)
    return message({"Undo of run {run} done: {counts}.", "第 {run} 次运行已撤销：{counts}。"}, v);
  return message({"Undo of run {run} done in part: {counts}.", "第 {run} 次运行部分撤销：{counts}。"},
                 v);
}

// A run counts as undone by its journal's name, so a failed rename leaves it next in line whatever
// became of its files.
Message journal_not_marked_undone(const Path& journal, const DiskError& why) {
  return message(
      {"Error: could not rename the journal {journal} to its undone name ({why}); the next "
       "undo will take this run again.",
       "错误：无法将运行记录 {journal} 改名为已撤销的名称（{why}）；下一次撤销仍会处理这次运行。"},
      {path("journal", journal), disk_error_place("why", why)});
}

// The number is that of the earlier run, not of the one being undone.
Message marked_undone_by_hand(long long run) {
  return message({"Run {run} marked undone too: every file it changed is back as before it "
                  "(put back by hand).",
                  "第 {run} 次运行也已标记为已撤销：它改动的每个文件都已是那次运行之前的内容"
                  "（已手动恢复）。"},
                 {number("run", run)});
}

}  // namespace undo_words
