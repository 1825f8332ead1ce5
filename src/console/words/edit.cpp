/*
 * Supplies the lines shown while faction files are edited: a lock that cannot be had, the banner,
 * the outcome for each file and the closing warning. For a failed file, words_for picks a template
 * by the kind of problem, problem_words fills in path and cause, and verdict sets the phrase into
 * its error line. The banner and the plain progress lines go through fixed_row with English words
 * only; errors and warnings have both languages.
 */
#include "console/words/edit.h"

#include "console/shown_name.h"
#include "console/words/disk_errors.h"

namespace edit_words {

namespace {

// These are parts of a sentence, so they begin small and have no full stop: verdict puts "Error: "
// before and "; the file was left unchanged." after. A template may name only {path} and {why},
// the two places problem_words fills in.
Words words_for(Problem::What what) {
  switch (what) {
    case Problem::could_not_read:
      return {"could not read the file ({why})", "无法读取该文件（{why}）"};
    case Problem::could_not_open:
      return {"could not open the file ({why})", "无法打开该文件（{why}）"};
    case Problem::could_not_follow_link:
      return {"could not follow the link to the file ({why})", "无法跟随链接找到该文件（{why}）"};
    case Problem::may_not_write:
      return {"{why}", "{why}"};
    case Problem::out_of_memory_editing:
      return {"not enough memory to edit the file", "内存不足，无法修改该文件"};
    // The 64 MiB stand in the text as words, so they must be kept equal to the limit the edit
    // applies.
    case Problem::series_too_big_for_file:
      return {
          "the file holds so many portrait lists that the series would make it more than "
          "64 MiB larger",
          "该文件的头像列表太多，写入这组头像会使它增大超过 64 MiB"};
    case Problem::list_string_unclosed:
      return {
          "a portrait list in it holds a string whose line ends before its closing quote, so "
          "where the list ends is unclear (add the missing \")",
          "其中某个头像列表含有一个到行尾仍未闭合的字符串，无法确定列表在哪里结束（请补上缺少的 \"）"};
    case Problem::out_of_memory_putting_back:
      return {"not enough memory to put the file back", "内存不足，无法恢复该文件"};
    case Problem::could_not_make_backup_folder:
      return {"could not make the backup folder {path} ({why})", "无法创建备份文件夹 {path}（{why}）"};
    case Problem::could_not_write_backup:
      return {"could not write the backup {path} ({why})", "无法写入备份 {path}（{why}）"};
    case Problem::could_not_write_new_content:
      return {"could not write the new content ({why})", "无法写入新内容（{why}）"};
    case Problem::could_not_write_journal:
      return {"could not write the run's journal {path} ({why})",
              "无法写入本次运行的记录 {path}（{why}）"};
    case Problem::could_not_flush:
      return {"could not flush to disk ({why})", "无法确认已写入磁盘（{why}）"};
    case Problem::could_not_replace:
      return {"could not replace the file ({why})", "无法替换该文件（{why}）"};
    // "Its" means the file being edited, which the template does not name; in verdict the
    // Processing line just above does. {path} is the other file or folder involved, here the
    // backup.
    case Problem::could_not_read_copy:
      return {"could not read its backup {path} ({why})", "无法读取它的备份 {path}（{why}）"};
    // This case and the next two tell apart how backups would fail to stay separate: the folder
    // contains the game, it links into the game, or a place inside it leads elsewhere.
    case Problem::backup_holds_the_game:
      return {
          "the backup folder {path} is the game folder or holds it, so no backup could be "
          "kept apart",
          "备份文件夹 {path} 就是游戏文件夹或包含它，无法单独保留备份"};
    case Problem::backup_is_link_into_game:
      return {
          "the backup folder {path} is a link into the game folder, so backups would land among "
          "its files",
          "备份文件夹 {path} 是指向游戏文件夹内部的链接，备份会混进游戏文件中"};
    case Problem::backup_leads_out:
      return {
          "the backup folder {path} leads out of the backup folder through a link, so no "
          "backup could be kept there",
          "备份位置 {path} 通过链接指向备份文件夹之外，无法在那里保留备份"};
    case Problem::backup_place_is_a_run_file:
      return {
          "its backup place {path} is a faction file of this run itself, so no backup could "
          "be kept",
          "它的备份位置 {path} 正是本次要修改的势力文件，无法保留备份"};
    case Problem::copy_not_in_backup:
      return {"{path} is not in the backup folder", "备份 {path} 不在备份文件夹中"};
    case Problem::copy_holds_other_bytes:
      return {"the backup {path} has changed", "备份 {path} 已被改动"};
    case Problem::file_in_backup:
      return {"{path} leads into the backup folder, where no run writes a faction file",
              "{path} 指向备份文件夹内部，任何运行都不会在那里修改势力文件"};
    case Problem::not_as_found:
      return {"it is no longer the file the search found (replaced meanwhile, for example by a link)",
              "它已不是搜索时找到的文件（在此期间被替换，例如换成了链接）"};
    case Problem::leads_to_left_alone:
      return {"it now leads to {path}, a file left alone",
              "它现在指向 {path}，一个已排除的文件"};
    default:
      return {"{why}", "{why}"};  // the disk's words alone
  }
}

// Fixes the name {why}, by which the templates here refer to the disk's cause.
Place why(const DiskError& e) { return disk_error_place("why", e); }

}  // namespace

Message problem_words(const Problem& p) {
  // Both places are passed whatever the kind. Where the template has no {why}, as for a missing
  // quote, p.error is not shown.
  return message(words_for(p.what), {name_place("path", shown_name(p.path)), why(p.error)});
}

Message another_run_working() {
  // Says that nothing was changed, so it is true only if shown before the first file is written.
  // The same holds for lock_failed.
  return message(
      {"Another run of this tool is working in this folder; wait for it to end. Nothing "
       "was changed.",
       "本工具的另一个窗口正在处理此文件夹，请等它结束后再运行。未做任何改动。"});
}

Message lock_failed(const Path& lock, const DiskError& e) {
  return message(
      {"The lock {lock} could not be taken ({why}), so the tool cannot make sure that no "
       "other run works in this folder. Nothing was changed.",
       "无法取得锁文件 {lock}（{why}），因此无法确保没有另一次运行在此文件夹中工作。未做任何改动。"},
      {name_place("lock", shown_name(lock)), why(e)});
}

Message banner() {
  return fixed_row(
      "\n\n\n--------------------------------------------------------------------------\n\n\nStage 2: Editing portrait file paths");
}

Message leftovers_removed(int count) {
  return message({"Removed {count} unfinished temporary files of an interrupted run.",
                  "已删除上次中断运行留下的 {count} 个未完成的临时文件。"},
                 {value_place("count", std::to_string(count))});
}

Lines verdict(const Path& file, const FileVerdict& v) {
  Lines lines{fixed_row("Processing:{file}", "", {name_place("file", shown_name(file))})};
  // There is no default: a verdict without a case would leave the Processing line without an
  // outcome.
  switch (v.verdict) {
    // A file that already has the wanted lists counts as done, so the player sees no difference
    // between the two.
    case Verdict::edited:
    case Verdict::up_to_date:
      lines.push_back(fixed_row("OK!"));
      break;
    case Verdict::skipped:
      lines.push_back(fixed_row("Skipped: The file doesn't add portraits to the faction"));
      break;
    case Verdict::failed:
      // With out_of_memory_editing this reads "Error: not enough memory to edit the file; the file
      // was left unchanged." The ending is a promise, so failed must not be given to a file that
      // was altered.
      lines.push_back(message(
          {"Error: {problem}; the file was left unchanged.", "错误：{problem}，未作改动。"},
          {words_place("problem", problem_words(v.problem))}));
      break;
    // Kept apart from failed because the file did change, though not by this run; "left unchanged"
    // would be wrong here.
    case Verdict::changed_by_another_program:
      lines.push_back(
          message({"Error: another program changed the file during the run; it was left "
                   "as that program saved it.",
                   "错误：运行期间另一个程序修改了该文件，已保留那个程序保存的内容。"}));
      break;
  }
  return lines;
}

// A warning, not an error: the edits were made, and only whether they would outlast a power cut is
// unknown.
Message flush_warning(const DiskError& e) {
  return message({"Warning: the system could not confirm that the edits reached the disk ({why}).",
                  "警告：系统无法确认修改已写入磁盘（{why}）。"},
                 {why(e)});
}

}  // namespace edit_words
