#include "e2e_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

const char* const kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::string program() {
  const char* p = std::getenv("FP_PROGRAM");
  return p && *p ? p : quote(FP_DEFAULT_PROGRAM);
}

GameFolder::GameFolder() {
  static std::atomic<int> counter{0};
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

bool GameFolder::has(const std::string& relative) const {
  std::error_code ec;
  return fs::exists(fs::symlink_status(root_ / relative, ec));
}

void GameFolder::copy_sample_game() const {
  fs::copy(FP_SAMPLE_GAME, root_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

RunResult GameFolder::run(const std::string& input, const std::string& prefix) const {
  const fs::path in = root_.parent_path() / "stdin.txt";
  const fs::path out = root_.parent_path() / "stdout.txt";
  {
    std::ofstream f(in, std::ios::binary);
    f << input;
  }
  std::string command = "cd " + quote(root_.string()) + " && " + prefix + " " + program() + " < " +
                        quote(in.string()) + " > " + quote(out.string());
  int rc = std::system(command.c_str());
  RunResult r;
  r.out = slurp(out);
  if (rc != -1 && WIFEXITED(rc)) r.status = WEXITSTATUS(rc);
  return r;
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string rel = fs::relative(it->path(), root).generic_string();
    if (it->is_symlink())
      files[rel] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_directory())
      files[rel + "/"] = "";
    else
      files[rel] = slurp(it->path());
  }
  return files;
}

std::string crlf(const std::string& lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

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

std::string series(const std::string& stem, int first, int last) {
  std::string s;
  for (int n = first; n <= last; ++n)
    s += "\t\t\t\"graphics/portraits/" + stem + std::to_string(n) + ".png\",\n";
  return s;
}

int count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (std::size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1))
    ++n;
  return n;
}

}  // namespace e2e
