// The player's console in memory, for the in-process tests of the dialogue:
// the input is the bytes a test types or pipes in, the screen keeps what the
// run said, and the system's facts are this system's until a test sets them
// (a Windows code page played on Linux, say).
#pragma once

#include <string>
#include <string_view>

#include "platform/console_io.h"
#include "platform/platform.h"
#include "windows_names.h"

namespace fake {

class FakeScreen : public Screen {
 public:
  void write(std::string_view text) override { text_.append(text); }
  void write_gbk(std::string_view bytes) override { text_.append(bytes); }
  bool shows_unicode() override { return unicode; }
  int columns() override { return width; }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

  bool unicode = true;
  int width = 0;  // a redirected screen

 private:
  std::string text_;
};

class FakeConsole : public Console {
 public:
  // `input`: what stands on standard input, line ends and all.
  explicit FakeConsole(std::string input = "") : input_(std::move(input)) {}

  std::optional<std::string> decode_code_page(std::string_view bytes,
                                              unsigned code_page) const override {
    return platform::decode_code_page(bytes, code_page);
  }
  unsigned ansi_code_page() const override { return ansi_page; }
  bool system_text_is_utf8() const override { return text_is_utf8; }
  unsigned long process_id() const override { return process; }
  std::string_view native_eol() const override { return eol; }
  bool names_ignore_case() const override { return ignore_case; }
  NameCase name_case() const override { return names; }
  bool trims_folder_names() const override { return trims_folders; }

  Screen& screen() override { return screen_; }
  Language user_language() override { return language; }
  bool input_is_console() override { return at_console; }
  // Lines as the system's reader gives them: up to "\n", a "\r" before it
  // dropped; the last one without a line end too.
  bool read_line(std::string* line, bool* utf8) override {
    *utf8 = lines_are_utf8;
    line->clear();
    if (read_ == input_.size()) return false;
    const std::size_t end = input_.find('\n', read_);
    *line = input_.substr(read_, end == std::string::npos ? std::string::npos : end - read_);
    read_ = end == std::string::npos ? input_.size() : end + 1;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
  }
  unsigned input_code_page() override { return input_page; }
  // As redirected input: the prompt, one byte taken when there is one, and
  // the line ended.
  void pause(const std::function<void()>& show_prompt) override {
    show_prompt();
    if (read_ < input_.size()) ++read_;
    screen_.write("\n");
    ++pauses;
  }

  const std::string& said() const { return screen_.text(); }
  FakeScreen& fake_screen() { return screen_; }
  // What is still unread.
  std::string unread() const { return input_.substr(read_); }

  // The facts, this system's unless set.
  unsigned ansi_page = platform::ansi_code_page();
  unsigned input_page = platform::input_code_page();
  bool text_is_utf8 = platform::system_text_is_utf8();
  unsigned long process = platform::process_id();
  std::string eol = std::string(platform::native_eol());
  bool ignore_case = platform::names_ignore_case();
  NameCase names = platform::name_case();
  bool trims_folders = platform::trims_folder_names();
  bool at_console = false;
  Language language = Language::english;
  bool lines_are_utf8 = false;
  int pauses = 0;

 private:
  std::string input_;
  std::size_t read_ = 0;
  FakeScreen screen_;
};

// This system's facts, for the tests of a step that reads nothing else.
inline const SystemFacts& this_system() {
  static const FakeConsole facts;
  return facts;
}

}  // namespace fake
