// The pause on a real terminal: one key without Enter, terminal restored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "e2e_support.h"

namespace e2e {
namespace {

class Terminal {
 public:
  // `prelude` runs in the shell first; `run` replaces the program's command line;
  // `columns` is the terminal's width (0: the system's own).
  explicit Terminal(const fs::path& dir, const std::string& environment = "",
                    const std::string& prelude = "", const std::string& run = "",
                    unsigned short columns = 0) {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = columns;
    pid_ = forkpty(&master_, nullptr, nullptr, columns ? &size : nullptr);
    if (pid_ == 0) {
      std::string command = "cd '" + dir.string() + "' && " + prelude + environment + " exec " +
                            (run.empty() ? program() : run);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~Terminal() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(slave_);
    close(master_);
  }

  // Reads what the program shows until `text` appears (`times` times) or the
  // time is up.
  bool wait_for(const std::string& text, int ms = 5000, int times = 1) {
    // Wine's console answers slowly on a busy machine; a short drain stays short.
    if (windows_program() && ms >= 1000) ms *= 3;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (count(screen_, text) < times) {
      int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      end - std::chrono::steady_clock::now())
                                      .count());
      if (left <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char buf[4096];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return count(screen_, text) >= times;
      screen_.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  void type(const std::string& keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

  // The exit status within `ms`, or nothing.
  bool exited_within(int ms, int* status) {
    for (int waited = 0; waited <= ms; waited += 20) {
      wait_for("\x01", 20);  // keep draining the screen
      if (waitpid(pid_, status, WNOHANG) == pid_) {
        exited_ = true;
        return true;
      }
    }
    return false;
  }
  // Waits for the program to take the terminal out of line mode.
  bool raw_within(int ms) {
    for (int waited = 0; waited <= ms; waited += 10) {
      if (!canonical_echo()) return true;
      usleep(10000);
    }
    return false;
  }
  bool canonical_echo() const {
    termios t;
    return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
  }
  const std::string& screen() const { return screen_; }

 private:
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string screen_;
};

// The pictures the answers typed here name, so that no run stops to ask
// whether to write a series without pictures.
void put_p_pictures(GameFolder& g) {
  for (const char* name : {"p_0", "p_1", "p_2", "p_5", "p_01", "p_02"})
    g.put(std::string("mods/Pack/graphics/portraits/") + name + ".png", "");
}

// The answers are typed once the notices are shown, as a player would; a
// Windows console takes the terminal over by then.
void answer_after_notices(Terminal& t, const std::string& answers) {
  ASSERT_TRUE(t.wait_for("independentmkt", 10000)) << t.screen();
  usleep(300000);
  t.type(answers);
}

// The answers, then Enter at the question before writing, as the yes.
void answer_and_confirm(Terminal& t, const std::string& answers) {
  answer_after_notices(t, answers);
  ASSERT_TRUE(t.wait_for("[Y/n]", 10000)) << t.screen();
  t.type("\r");
}

TEST(Console, PauseTakesOneKeyWithoutEnterAndRestoresTheTerminal) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  Terminal t(g.root());
  answer_and_confirm(t, "p_ 0 1\r");
  ASSERT_TRUE(t.wait_for("Press any key to continue . . .")) << t.screen();
  int status = 0;
  // The Enter that ended the answers must not count as the key.
  EXPECT_FALSE(t.exited_within(300, &status));
  EXPECT_TRUE(t.raw_within(1000));
  t.type("x");
  ASSERT_TRUE(t.exited_within(3000, &status)) << t.screen();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(t.canonical_echo());
  EXPECT_NE(g.read("data/world/factions/a.faction").find(series("p_", 0, 1)), std::string::npos);
}

TEST(Console, NoticesAreReadableOnAUtf8Terminal) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  Terminal t(g.root(), "LC_ALL=zh_CN.UTF-8");
  // Notice 2 as a player sees it: UTF-8 text on the terminal.
  ASSERT_TRUE(t.wait_for("\xE4\xBB\xA5\xE7\x94\x9F\xE6\x88\x90")) << t.screen();  // 以生成
  answer_after_notices(t, "p_ 0 1\r");
  // The question before writing, in Chinese too; Enter is the yes.
  ASSERT_TRUE(t.wait_for("\xE5\x90\x97\xEF\xBC\x9F[Y/n]", 10000)) << t.screen();  // 吗？
  t.type("\r");
  // The pause in Chinese, as a Chinese system's own pause says it.
  ASSERT_TRUE(t.wait_for("请按任意键继续. . .")) << t.screen();
  t.type("x");
  int status = 0;
  EXPECT_TRUE(t.exited_within(3000, &status));
}

// The lines after the notices, as the terminal got them.
std::vector<std::string> lines_after_notices(const std::string& screen) {
  std::vector<std::string> lines;
  std::size_t start = screen.find('\n', screen.find("independentmkt"));
  if (start == std::string::npos) return lines;
  for (++start; start < screen.size();) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    std::string line = screen.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A line of the terminal without its control sequences (ESC [ ... letter).
std::string without_escapes(const std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\x1b' || i + 1 >= line.size() || line[i + 1] != '[') {
      out += line[i];
      continue;
    }
    for (i += 2; i < line.size() && !(line[i] >= '@' && line[i] <= '~'); ++i) {
    }
  }
  return out;
}

// At a terminal of known width, a line longer than it is wrapped by the
// tool, the rest indented; redirected, the same line stays whole.
TEST(Console, LinesLongerThanTheTerminalAreWrapped) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  const std::string overview = "Portrait packs, the largest first; under each, a group's answer";
  Terminal t(g.root(), "LC_ALL=C.UTF-8", "", "", 60);
  answer_and_confirm(t, "p_ 0 1\r");
  ASSERT_TRUE(t.wait_for("Press any key to continue . . .")) << t.screen();
  t.type("x");
  int status = 0;
  ASSERT_TRUE(t.exited_within(3000, &status)) << t.screen();
  bool continued = false;
  for (std::string line : lines_after_notices(t.screen())) {
    // Wine's console shows and hides the cursor around each write and draws
    // a tab as spaces.
    line = without_escapes(line);
    const std::string text = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
    // The program's fixed lines of the search and the edit stay as they were.
    bool fixed = false;
    for (const char* start : {"Root folder:", "Faction folder found:", "Humankind faction file found:",
                              "-------", "Processing:"})
      fixed = fixed || text.rfind(start, 0) == 0;
    if (fixed) continue;
    // ASCII all: a byte a column.
    EXPECT_LE(line.size(), 60u) << line << "\n" << t.screen();
    continued = continued || line.rfind("  ", 0) == 0;
  }
  EXPECT_TRUE(continued) << t.screen();
  const RunResult piped = g.run("q_ 0 1\n", "LC_ALL=C.UTF-8");
  bool long_line = false;
  for (const std::string& line : lines_after_notices(piped.out))
    long_line = long_line || (line.rfind(overview, 0) == 0 && line.size() > 60);
  EXPECT_TRUE(long_line) << piped.out;
}

TEST(Console, CtrlCDuringThePauseRestoresTheTerminal) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  Terminal t(g.root());
  answer_and_confirm(t, "p_ 0 1\r");
  ASSERT_TRUE(t.wait_for("Press any key to continue . . .")) << t.screen();
  EXPECT_TRUE(t.raw_within(1000));
  t.type("\x03");
  int status = 0;
  ASSERT_TRUE(t.exited_within(3000, &status)) << t.screen();
  // A Windows console program leaves the console's modes alone, and Wine
  // passes Ctrl+C to the pause as a key; a POSIX one dies of the signal.
  if (!windows_program()) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  }
  EXPECT_TRUE(t.canonical_echo());
}

// Another program may leave the terminal raw (no line editing, no echo,
// Enter sent as CR): Enter still ends the answers, and the terminal is left
// as it was found.
TEST(Console, AnswersAreReadOnATerminalLeftRaw) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  std::string exe;
  const std::string raw = windows_helper("fp-raw-console.exe", &exe);
  if (windows_program() && raw.empty())
    SKIP_FOR_MISSING("fp-raw-console.exe beside the Windows program (FP_TEST_HELPERS=ON)");
  Terminal t(g.root(), "", windows_program() ? "" : "stty raw -echo; ",
             windows_program() ? raw + " " + exe : "");
  answer_and_confirm(t, "p_ 0 1\r");
  ASSERT_TRUE(t.wait_for("Press any key to continue . . .", 10000)) << t.screen();
  t.type("x");
  int status = 0;
  ASSERT_TRUE(t.exited_within(5000, &status)) << t.screen();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << t.screen();
  EXPECT_NE(g.read("data/world/factions/a.faction").find(series("p_", 0, 1)), std::string::npos);
  if (!windows_program()) {
    EXPECT_FALSE(t.canonical_echo());
  }
}

// At a Windows console, lines are written a few at a time: the lines written
// are on the screen soon all the same while the program goes on silent, and
// none is lost when Ctrl+C ends it.
TEST(Console, LinesAreShownWhileTheProgramGoesOnSilent) {
  if (!windows_program()) GTEST_SKIP() << "the POSIX program writes each line to the terminal";
  const std::string helper = windows_helper("fp-console-lines.exe");
  if (helper.empty())
    SKIP_FOR_MISSING("fp-console-lines.exe beside the Windows program (FP_TEST_HELPERS=ON)");
  GameFolder g;
  Terminal t(g.root(), "", "", helper);
  ASSERT_TRUE(t.wait_for("the second line", 10000)) << t.screen();
  EXPECT_EQ(t.screen().find("the last line"), std::string::npos) << t.screen();
  EXPECT_LT(t.screen().find("the first line"), t.screen().find("the second line"));
  ASSERT_TRUE(t.wait_for("the last line", 10000)) << t.screen();
  int status = 0;
  ASSERT_TRUE(t.exited_within(5000, &status)) << t.screen();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << t.screen();

  Terminal stopped(g.root(), "", "", helper + " stop");
  ASSERT_TRUE(stopped.exited_within(10000, &status)) << stopped.screen();
  EXPECT_NE(stopped.screen().find("the first line"), std::string::npos) << stopped.screen();
  EXPECT_NE(stopped.screen().find("the second line"), std::string::npos) << stopped.screen();
  EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 2 || WEXITSTATUS(status) == 3))
      << "Ctrl+C did not end the program: " << stopped.screen();
}

// Redirected from a console, the Windows program writes one encoding for the
// whole stream: UTF-8 where the console's output code page is UTF-8, GBK under
// every other; what the stream cannot hold shows as \u{XXXX} in both halves.
TEST(Console, RedirectedOutputIsOneEncodingWhateverTheCodePage) {
  if (!windows_program()) GTEST_SKIP() << "the POSIX program follows the locale";
  std::string exe;
  const std::string helper = windows_helper("fp-code-page.exe", &exe);
  if (helper.empty())
    SKIP_FOR_MISSING("fp-code-page.exe beside the Windows program (FP_TEST_HELPERS=ON)");
  const std::string odd = "Gr\xC3\xB6\xC3\x9F" "e \xC5\x91";  // ö ß ő: not in GBK
  const std::string zh_folder = "当前文件夹：", notice = "请在首先游戏根目录创建ban.txt";
  for (const char* code_page : {"65001", "950", "932", "936"}) {
    const bool utf8 = std::string(code_page) == "65001";
    GameFolder g;
    g.put(odd + "/data/world/factions/a.faction", usual_faction("a", 1, 1));
    // The pictures of the answers, so that the run does not stop to ask.
    for (const char* name : {"p_0", "p_1"})
      g.put(odd + "/mods/Pack/graphics/portraits/" + name + ".png", "");
    const fs::path out = g.root().parent_path() / "out.txt";
    // A Chinese Windows: its lines in Chinese, in the console's code page.
    Terminal t(g.root() / odd, "LANG=zh_CN.UTF-8", "",
               helper + " " + code_page + " " + exe + " > " + shell_quote(out.string()));
    const std::string pause = pause_prompt(utf8, true);
    for (int i = 0; i < 300 && GameFolder::read_file(out).find("graphics/portraits") == std::string::npos; ++i)
      usleep(20000);
    usleep(300000);
    t.type("p_ 0 1\r");
    // The input is the console's: the run asks before writing, Enter is the yes.
    for (int i = 0; i < 300 && GameFolder::read_file(out).find("[Y/n]") == std::string::npos; ++i)
      usleep(20000);
    ASSERT_NE(GameFolder::read_file(out).find("[Y/n]"), std::string::npos)
        << code_page << "\n" << GameFolder::read_file(out);
    t.type("\r");
    for (int i = 0; i < 300 && GameFolder::read_file(out).find(pause.substr(0, 6)) == std::string::npos; ++i)
      usleep(20000);
    t.type("x");
    int status = 0;
    ASSERT_TRUE(t.exited_within(5000, &status)) << code_page;
    std::string text;
    for (char c : GameFolder::read_file(out))
      if (c != '\r') text += c;
    std::string folder = shown(g.root() / odd);
    if (!utf8) folder = folder.substr(0, folder.size() - odd.size()) + "Gr\\u{F6}\\u{DF}e \\u{151}";
    const std::string zh = utf8 ? zh_folder : gbk(zh_folder);
    EXPECT_EQ(text.rfind(utf8 ? notice : gbk(notice), 0), 0u) << code_page << "\n" << text;
    EXPECT_NE(text.find("\n" + zh + folder + "\n"), std::string::npos) << code_page << "\n" << text;
    EXPECT_NE(text.find(pause), std::string::npos) << code_page << "\n" << text;
    EXPECT_NE(g.read(odd + "/data/world/factions/a.faction").find(series("p_", 0, 1)),
              std::string::npos)
        << code_page;
  }
}
}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// At the pause: a key, and the program ends with status 0.
void press_a_key_at_the_end(Terminal& t) {
  ASSERT_TRUE(t.wait_for("Press any key to continue . . .")) << t.screen();
  t.type("x");
  int status = 0;
  ASSERT_TRUE(t.exited_within(5000, &status)) << t.screen();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << t.screen();
}

TEST(Console, TwoValuesAreAnsweredAtOnceAndTheThirdIsAwaited) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  Terminal t(g.root());
  answer_after_notices(t, "p_ 0\r");
  // Said at once, before anything more is typed.
  ASSERT_TRUE(t.wait_for("Still missing: the last number")) << t.screen();
  t.type("1\r");
  ASSERT_TRUE(t.wait_for("[Y/n]")) << t.screen();
  t.type("\r");
  press_a_key_at_the_end(t);
  EXPECT_NE(g.read("data/world/factions/a.faction").find(series("p_", 0, 1)), std::string::npos);
}

// The question stands right before the cursor, the folder line above it.
// (Wine's console wraps lines at 80 columns: the pieces looked for fit in one.)
TEST(Console, TheQuestionIsTheLastLineBeforeTheCursor) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  Terminal t(g.root());
  const std::string second = "Or a pack's number (1) or a name listed above, such as: p_";
  ASSERT_TRUE(t.wait_for(windows_program() ? second : second + "\r\n> ")) << t.screen();
  usleep(300000);
  const std::string screen = t.screen();
  const std::size_t folder = screen.find("Folder: ");
  const std::size_t question =
      screen.find("Type a stem and its first and last number (p_ 0 2), or undo");
  const std::size_t last = screen.rfind(second);
  ASSERT_NE(folder, std::string::npos) << screen;
  ASSERT_NE(question, std::string::npos) << screen;
  ASSERT_NE(last, std::string::npos) << screen;
  EXPECT_LT(folder, question);
  EXPECT_LT(question, last);
  EXPECT_EQ(screen.find("Still missing", last), std::string::npos) << screen;
  if (!windows_program()) {
    // The question's second line, then the prompt mark where the cursor waits.
    EXPECT_EQ(screen.substr(last + second.size()), "\r\n> ") << screen;
  }
  t.type("p_ 0 1\r");
  ASSERT_TRUE(t.wait_for("[Y/n]")) << t.screen();
  t.type("\r");
  press_a_key_at_the_end(t);
}

// The screen without its line breaks: Wine's console wraps lines at 80 columns.
std::string unwrapped(const std::string& screen) {
  std::string out;
  for (char c : screen)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

// Before anything is written the run says what it will write and waits:
// Enter under missing pictures is no, n is no, each asks the question
// again; y writes.
TEST(Console, TheQuestionBeforeWritingTakesNoAndAsksAgainThenYes) {
  GameFolder g;
  const std::string original = usual_faction("a", 1, 1);
  g.put("data/world/factions/a.faction", original);
  put_p_pictures(g);
  Terminal t(g.root());
  answer_after_notices(t, "p_ 0 3\r");
  ASSERT_TRUE(t.wait_for("[y/N]", 10000)) << t.screen();
  EXPECT_NE(unwrapped(t.screen()).find("p_ 0 3 (4 pictures, 1 of them missing)? [y/N]"),
            std::string::npos)
      << t.screen();
  t.type("\r");
  // The question of the answers again, right after.
  const std::string question = "Type a stem and its first and last number (p_ 0 2), or undo";
  ASSERT_TRUE(t.wait_for("Nothing was written.")) << t.screen();
  ASSERT_TRUE(t.wait_for(question, 5000, 2)) << t.screen();
  EXPECT_EQ(g.read("data/world/factions/a.faction"), original);
  EXPECT_FALSE(fs::exists(g.root() / "backup"));
  t.type("p_ 01 02\r");
  ASSERT_TRUE(t.wait_for("[Y/n]")) << t.screen();
  EXPECT_NE(unwrapped(t.screen()).find("p_ 01 02 (2 pictures)? [Y/n]"), std::string::npos)
      << t.screen();
  t.type("n\r");
  ASSERT_TRUE(t.wait_for("Nothing was written.", 5000, 2)) << t.screen();
  ASSERT_TRUE(t.wait_for(question, 5000, 3)) << t.screen();
  EXPECT_EQ(g.read("data/world/factions/a.faction"), original);
  t.type("p_ 0 1\r");
  // The second question of the run that defaults to yes.
  ASSERT_TRUE(t.wait_for("[Y/n]", 5000, 2)) << t.screen();
  EXPECT_NE(unwrapped(t.screen()).find("p_ 0 1 (2 pictures)? [Y/n]"), std::string::npos)
      << t.screen();
  t.type("y\r");
  press_a_key_at_the_end(t);
  const std::string file = g.read("data/world/factions/a.faction");
  EXPECT_NE(file.find("\"standard_male\":[\n" + series("p_", 0, 1) + "\t\t]"), std::string::npos)
      << file;
  EXPECT_EQ(count(t.screen(), "Done: 1 edited"), 1) << t.screen();
}

}  // namespace
}  // namespace e2e
