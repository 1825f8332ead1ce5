/*
 * Gives end-to-end tests a throwaway game folder, runs the program in it through the shell, and
 * hands back its output and exit status. FP_PROGRAM chooses the command, with a built-in default.
 * A command that contains .exe counts as a Windows program under Wine, which changes the expected
 * paths, line ends and encoding. The folder's run methods all end in run_command, which keeps the
 * input and output files beside the game folder, so they don't show up in a snapshot of it.
 */
#include "e2e_support.h"

#include "iconv_reference.h"

#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

// The ids match those give_to_nobody hands the files to. Clearing the groups matters as well:
// root's supplementary groups would otherwise still open files to the program.
const char kAsNobody[] = "setpriv --reuid=65534 --regid=65534 --clear-groups";

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program under test as one file, when it is one (a native build).
fs::path program_file() {
  const char* p = std::getenv("FP_PROGRAM");
  if (!p || !*p) return FP_DEFAULT_PROGRAM;
  std::error_code ec;
  // FP_PROGRAM may be a command of several words, which is no regular file. The empty path then
  // makes cannot_run_as_nobody give its reason.
  return fs::is_regular_file(p, ec) ? fs::path(p) : fs::path();
}

}  // namespace

// Nothing is expanded inside single quotes. A quote in the text closes the string, stands escaped,
// and opens it again: it's becomes 'it'\''s'.
std::string shell_quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

namespace {

// Runs `command_line` in `where`, its input and output kept in `scratch`.
RunResult run_command(const fs::path& scratch, const fs::path& where,
                      const std::string& command_line, const std::string& input,
                      const std::string& prefix, bool windows);

}  // namespace

std::string program() {
  const char* p = std::getenv("FP_PROGRAM");
  // FP_PROGRAM goes out unquoted, as the shell must split a wrapper from its program; the default
  // is one path, so it is quoted.
  return p && *p ? p : shell_quote(FP_DEFAULT_PROGRAM);
}

bool windows_program() {
  const std::string p = program();
  return p.find(".exe") != std::string::npos;
}

// Swaps the program's file name for another in the same folder and keeps the words around it: with
// "wine /b/faction-portraits.exe" and "x.exe" the result is "wine /b/x.exe", and exe receives
// "/b/faction-portraits.exe". Empty means there is no such helper to run.
std::string windows_helper(const std::string& name, std::string* exe) {
  if (!windows_program()) return "";
  const std::string command = program();
  const std::string own = "faction-portraits.exe";
  const std::size_t at = command.rfind(own);
  if (at == std::string::npos) return "";
  const std::size_t start = command.rfind(' ', at) + 1;  // npos + 1 is 0
  const std::string helper = command.substr(start, at - start) + name;
  if (!fs::exists(helper)) return "";
  if (exe) *exe = command.substr(start, at + own.size() - start);
  return command.substr(0, start) + helper + command.substr(at + own.size());
}

std::string shown(const fs::path& absolute) {
  std::string s = absolute.string();
  if (!windows_program()) return s;
  for (char& c : s)
    if (c == '/') c = '\\';
  // Wine shows the root of the file system as drive Z:, so /tmp/game becomes Z:\tmp\game.
  return "Z:" + s;
}

std::string shown(const GameFolder& g, const std::string& relative) {
  // The root as the system reports the working folder; the rest as walked.
  const fs::path root = fs::canonical(g.root());
  // Joining an empty path would leave a slash at the end of the root.
  return shown(relative.empty() ? root : root / relative);
}

GameFolder::GameFolder() {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter the folders within
  // one of them. What an earlier process with the same id left behind is removed first.
  root_ = fs::temp_directory_path() /
          ("fp-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter)) / "game";
  fs::remove_all(root_.parent_path());
  fs::create_directories(root_);
}

GameFolder::~GameFolder() {
  std::error_code ec;
  // Tests may leave folders without permissions behind.
  for (auto it = fs::recursive_directory_iterator(root_.parent_path(), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The rights are added before the iterator moves on, so a closed folder can be entered at the
    // next step. Links are passed over because the change would reach their target, perhaps
    // outside this tree.
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(root_.parent_path(), ec);
}

void GameFolder::put(const std::string& relative, const std::string& bytes) const {
  fs::path p = root_ / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string GameFolder::read(const std::string& relative) const { return slurp(root_ / relative); }

std::string GameFolder::read_file(const fs::path& path) { return slurp(path); }

bool GameFolder::has(const std::string& relative) const {
  std::error_code ec;
  // The link itself is looked at, not its target, so a dangling link counts as present.
  return fs::exists(fs::symlink_status(root_ / relative, ec));
}

// Changes the owner of what exists now; files put afterwards belong to the caller again.
void GameFolder::give_to_nobody() const {
  fs::permissions(root_.parent_path(), fs::perms::all, fs::perm_options::add);
  const std::string chown = "chown -R 65534:65534 " + shell_quote(root_.parent_path().string());
  if (std::system(chown.c_str()) != 0) throw std::runtime_error("cannot " + chown);
}

prerequisites::CannotRun cannot_run_as_nobody() {
  if (windows_program()) return {"Wine runs as the owner of its prefix only"};
  if (program_file().empty()) return {"FP_PROGRAM is no single program file to copy"};
  if (geteuid() != 0) return {"root, to run the program as another user", true};
  if (std::system("command -v setpriv > /dev/null") != 0)
    return {"setpriv (util-linux), to run the program as another user", true};
  return {};
}

fs::path GameFolder::for_nobody(const fs::path& file) const {
  const fs::path bin = root_.parent_path() / "for-nobody";
  fs::create_directories(bin);
  // Rights are set outright here and on the copy, since a new folder obeys the umask and a copied
  // file keeps its source's mode.
  fs::permissions(bin, fs::perms(0755));
  const fs::path copy = bin / file.filename();
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms(0755));
  return copy;
}

RunResult GameFolder::run_as_nobody(const std::string& input,
                                    const std::string& environment) const {
  const fs::path copy = for_nobody(program_file());
  // The variables stand before setpriv, where the shell still reads them as assignments; setpriv
  // passes them on to the program.
  return run_command(root_.parent_path(), root_, shell_quote(copy.string()), input,
                     environment + " " + kAsNobody, false);
}

void GameFolder::copy_sample_game(bool with_pictures) const {
  for (const auto& e : fs::directory_iterator(FP_SAMPLE_GAME)) {
    // Files already in the folder under the same names are replaced, so a test's own versions go
    // in after this call.
    const fs::copy_options how = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    if (e.path().filename() != "mods" || with_pictures) {
      fs::copy(e.path(), root_ / e.path().filename(), how);
      continue;
    }
    fs::create_directories(root_ / "mods");
    for (const auto& mod : fs::directory_iterator(e.path()))
      if (mod.path().filename() != "Portrait Pack")
        fs::copy(mod.path(), root_ / "mods" / mod.path().filename(), how);
  }
}

RunResult GameFolder::run(const std::string& input, const std::string& prefix,
                          const std::string& folder) const {
  return run_command(root_.parent_path(), root_ / folder, program(), input, prefix,
                     windows_program());
}

RunResult GameFolder::run_with(const std::string& arguments, const std::string& input,
                               const std::string& prefix) const {
  // The arguments reach the shell as they are; one with blanks must come already quoted.
  return run_command(root_.parent_path(), root_, program() + " " + arguments, input, prefix,
                     windows_program());
}

RunResult GameFolder::run_native(const std::string& input) const {
  return run_command(root_.parent_path(), root_, shell_quote(FP_DEFAULT_PROGRAM), input, "", false);
}

namespace {

RunResult run_command(const fs::path& scratch, const fs::path& where,
                      const std::string& command_line, const std::string& input,
                      const std::string& prefix, bool windows) {
  const fs::path in = scratch / "stdin.txt";
  const fs::path out = scratch / "stdout.txt";
  {
    // The block closes the file, so all the input is written out before the shell opens it.
    std::ofstream f(in, std::ios::binary);
    f << input;
  }
  // The shell opens both redirections before the prefix takes effect, so a program run as another
  // user needs no rights to these files.
  std::string command = "cd " + shell_quote(where.string()) + " && " + prefix + " " + command_line + " < " +
                        shell_quote(in.string()) + " > " + shell_quote(out.string());
  int rc = std::system(command.c_str());
  RunResult r;
  r.out = slurp(out);
  // Wine now and then fails to start a program while many start at once: it
  // fails having printed nothing, which the tool never does. Such a start is
  // tried again; the tool itself has not run.
  for (int again = 0; windows && again < 2 && r.out.empty() && rc != 0; ++again) {
    rc = std::system(command.c_str());
    r.out = slurp(out);
  }
  if (windows) {
    // Console text in Windows text mode: compare it line for line.
    std::string lf;
    // Only a carriage return right before a line feed is dropped: "a\r\nb\rc" becomes "a\nb\rc".
    for (std::size_t i = 0; i < r.out.size(); ++i)
      if (!(r.out[i] == '\r' && i + 1 < r.out.size() && r.out[i + 1] == '\n')) lf += r.out[i];
    r.out = lf;
  }
  // If the shell could not be started or was ended by a signal, status keeps its initial value.
  if (rc != -1 && WIFEXITED(rc)) r.status = WEXITSTATUS(rc);
  return r;
}

}  // namespace

std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string rel = fs::relative(it->path(), root).generic_string();
    // Links are asked about first, as is_directory would follow them and record a linked folder as
    // a real one.
    if (it->is_symlink())
      files[rel] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_directory())
      files[rel + "/"] = "";
    else
      files[rel] = slurp(it->path());
  }
  return files;
}


// Pictures count from 0: 2 males and 1 female for "x" give x_m0, x_m1 and x_f0. The lists and
// objects end in trailing commas, which strict JSON does not allow.
std::string usual_faction(const std::string& id, int males, int females) {
  std::string s = "{\n\t\"id\":\"" + id + "\",\n\t\"displayName\":\"" + id +
                  "\",\n\t\"crest\":\"graphics/factions/crest_" + id + ".png\",\n\t\"portraits\":{\n";
  s += "\t\t\"standard_male\":[\n";
  for (int i = 0; i < males; ++i)
    s += "\t\t\t\"graphics/portraits/" + id + "_m" + std::to_string(i) + ".png\",\n";
  s += "\t\t],\n\t\t\"standard_female\":[\n";
  for (int i = 0; i < females; ++i)
    s += "\t\t\t\"graphics/portraits/" + id + "_f" + std::to_string(i) + ".png\",\n";
  s += "\t\t],\n\t},\n\t\"music\":{\n\t\t\"theme\":\"music_" + id + "\",\n\t},\n}\n";
  return s;
}

// Both ends are included: 3 to 5 gives three lines, and a last below first gives none.
std::string series(const std::string& stem, int first, int last) {
  std::string s;
  for (int n = first; n <= last; ++n)
    s += "\t\t\t\"graphics/portraits/" + stem + std::to_string(n) + ".png\",\n";
  return s;
}

int count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
  for (std::size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1))
    ++n;
  return n;
}

std::string verdict_after(const std::string& out, const std::string& path) {
  // The line end is part of the search, so a longer path that merely begins with this one does not
  // match.
  const std::string processing = "Processing:" + path + "\n";
  std::size_t p = out.find(processing);
  if (p == std::string::npos) return "<no verdict for " + path + ">";
  p += processing.size();
  return out.substr(p, out.find('\n', p) - p);
}

std::string gbk(const std::string& utf8) {
  std::optional<std::string> bytes = iconv_convert(utf8, "UTF-8", "GBK");
  if (!bytes) throw std::runtime_error("not convertible to GBK");
  return *bytes;
}

std::string chinese_locale() {
  // Creating a locale object tests whether the system has this locale without changing the one the
  // tests run in.
  locale_t zh = newlocale(LC_ALL_MASK, "zh_CN.UTF-8", static_cast<locale_t>(0));
  if (!zh) return windows_program() ? "" : "LC_ALL=C.UTF-8";
  freelocale(zh);
  return "LC_ALL=zh_CN.UTF-8";
}

std::string pause_prompt(bool unicode, bool chinese) {
  const std::string zh = "请按任意键继续. . .";
  // The English prompt is plain ASCII, the same bytes in either encoding, so unicode matters for
  // Chinese alone.
  if (!chinese) return "Press any key to continue . . . \n";
  return (unicode ? zh : gbk(zh)) + "\n";
}

std::string console_bytes(const std::string& utf8) {
  return windows_program() ? gbk(utf8) : utf8;
}

}  // namespace e2e
