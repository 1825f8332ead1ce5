// The words of each problem, as the player reads them: the tool's own words,
// the path where they name one, and the system's words in brackets.
#include <gtest/gtest.h>

#include "console/console_text.h"

namespace {

TEST(ProblemWords, EnglishAndChinese) {
  const DiskError denied{DiskError::access_denied, 13, "Permission denied"};
  struct Case {
    Problem problem;
    const char* en;
    const char* zh;
  } cases[] = {
      {{Problem::could_not_read, "/g/a.faction", denied}, "could not read the file (Permission denied)",
       "无法读取该文件（Permission denied）"},
      {{Problem::could_not_make_backup_folder, "/g/backup/data", denied},
       "could not make the backup folder /g/backup/data (Permission denied)",
       "无法创建备份文件夹（Permission denied）"},
      {{Problem::could_not_write_backup, "/g/backup/a.faction", denied},
       "could not write the backup /g/backup/a.faction (Permission denied)",
       "无法写入备份（Permission denied）"},
      {{Problem::may_not_write, "/g/a.faction", {DiskError::read_only, 0, "the file is read-only"}},
       "the file is read-only", "该文件不可写入（the file is read-only）"},
      {{Problem::out_of_memory_editing, "/g/a.faction", {}}, "not enough memory to edit the file",
       "内存不足，无法修改该文件"},
      {{Problem::backup_leads_out, "/g/backup/mods", {}},
       "the backup folder /g/backup/mods leads out of the backup folder through a link, so no "
       "original could be kept there",
       "备份位置通过链接指向备份文件夹之外，无法在那里保留原文件"},
      {{Problem::copy_holds_other_bytes, "/g/backup/a.faction", {}},
       "/g/backup/a.faction holds other bytes", "/g/backup/a.faction holds other bytes"},
      {{Problem::system_said, "/g/a.faction", {DiskError::not_found, 2, "No such file or directory"}},
       "No such file or directory", "No such file or directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(in_english(c.problem), c.en);
    EXPECT_EQ(in_chinese(c.problem), c.zh);
  }
}

}  // namespace
