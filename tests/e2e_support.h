// Running the real program in a temporary game folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "line_ends.h"
#include "prerequisites.h"

namespace e2e {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;  // everything written to standard output
};

// A fresh folder below the system's temporary folder, removed afterwards.
class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const fs::path& root() const { return root_; }
  // Writes `bytes` at `relative`, making its folders.
  void put(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;
  static std::string read_file(const fs::path& path);
  bool has(const std::string& relative) const;
  // A copy of the sample game shipped with the program; without its pack of
  // portrait pictures where room is short.
  void copy_sample_game(bool with_pictures = true) const;
  // Hands the folder to the unprivileged user the permission tests run as
  // (kAsNobody), since root's writes and reads are stopped by no permission.
  void give_to_nobody() const;
  // A copy of `file` that the unprivileged user may read and run, since it
  // may not enter the checkout the tests were built in.
  fs::path for_nobody(const fs::path& file) const;

  // Runs the program here (or in the subfolder `folder`) with `input` on
  // standard input. `prefix` goes before the command (for example to drop
  // privileges). Output is compared line for line, so CRLF becomes LF.
  RunResult run(const std::string& input, const std::string& prefix = "",
                const std::string& folder = "") const;
  // The same with arguments (each one word for the shell, quoted by the caller).
  RunResult run_with(const std::string& arguments, const std::string& input = "",
                     const std::string& prefix = "") const;
  // The same with this platform's own build rather than the program under test.
  RunResult run_native(const std::string& input) const;
  // The program under test run as the unprivileged user, from a copy of it,
  // with `environment` (NAME=value ...) set.
  RunResult run_as_nobody(const std::string& input, const std::string& environment = "") const;

 private:
  fs::path root_;
};

// Every file below `root` (relative path -> bytes; links as "-> target"),
// to compare a folder before and after a run.
std::map<std::string, std::string> snapshot(const fs::path& root);

// The program under test: $FP_PROGRAM, or the native build.
std::string program();

// `s` as one word for the shell.
std::string shell_quote(const std::string& s);

// The program under test is a Windows .exe (run under Wine): its paths use
// backslashes below Z:, and its console text ends lines with CRLF.
bool windows_program();
// The command line that runs `name`, a test helper built beside the Windows
// program (tests/windows/), the way the program is run; empty where there is
// none. `exe`, when given, gets the program's own path.
std::string windows_helper(const std::string& name, std::string* exe = nullptr);

// An absolute path, free of links, as the program under test shows it.
std::string shown(const fs::path& absolute);
// A path below the game folder as the program under test shows it.
std::string shown(const GameFolder& g, const std::string& relative = "");

// A faction file in the usual layout with the given portraits.
std::string usual_faction(const std::string& id, int males, int females);

// The usual layout's list holding the series first..last of `stem`.
std::string series(const std::string& stem, int first, int last);

int count(const std::string& haystack, const std::string& needle);

// The English half of the verdict line after "Processing:" and `path`.
std::string verdict_after(const std::string& out, const std::string& path);

// UTF-8 text in GBK (code page 936), by the system's converter.
std::string gbk(const std::string& utf8);

// The environment and the bytes for text that is not ASCII: a Chinese
// player's setting (zh_CN.UTF-8, which makes code page 936; on Windows the
// console reads and writes GBK). Wine takes its code page from the locale,
// which must be installed: chinese_locale() is empty when it is not (a plain
// UTF-8 locale natively).
std::string chinese_locale();
std::string console_bytes(const std::string& utf8);

// The pause's prompt and the line end the key press leaves, in English or
// in Chinese: in UTF-8 where `unicode`, else in GBK.
std::string pause_prompt(bool unicode, bool chinese = false);

// Why the program cannot be run as the unprivileged user here.
prerequisites::CannotRun cannot_run_as_nobody();

// Declares `locale`, the Chinese player's setting, and ends the test where
// Wine cannot act as a Chinese player's Windows for want of that locale.
#define NEED_CHINESE_LOCALE()                                                      \
  const std::string locale = ::e2e::chinese_locale();                              \
  if (locale.empty())                                                              \
    SKIP_FOR_MISSING("the zh_CN.UTF-8 locale, which Wine needs for code page 936 " \
                     "(localedef -i zh_CN -f UTF-8 zh_CN.UTF-8)")

}  // namespace e2e
