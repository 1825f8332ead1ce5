// What the steps ask of the system besides the disk: the player's console
// (the input, the key press, the screen it prints on) and the facts that
// differ between systems and locales. Passed in, as the disk is, so that a
// whole dialogue runs in-process over a fake that plays any code page
// (tests/fake_console.h); RealConsole (platform.h) is the system's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "logic/ascii_case.h"
#include "logic/language.h"

class Screen;

// The system's facts, all a step deep in the edit or undo needs.
class SystemFacts {
 public:
  virtual ~SystemFacts() = default;
  // Bytes in Windows code page `code_page` (936 is GBK) as UTF-8, by the
  // system's converter; nothing when they are not valid there.
  virtual std::optional<std::string> decode_code_page(std::string_view bytes,
                                                      unsigned code_page) const = 0;
  // The system's legacy (ANSI) code page.
  virtual unsigned ansi_code_page() const = 0;
  // Whether the system writes its own text in UTF-8.
  virtual bool system_text_is_utf8() const = 0;
  // This process's number, which makes temporary names unique between runs.
  virtual unsigned long process_id() const = 0;
  // The line end the platform's text files use.
  virtual std::string_view native_eol() const = 0;
  // Whether the system's file names ignore ASCII letter case.
  virtual bool names_ignore_case() const = 0;
  // How the system compares file names, every letter where it ignores case.
  virtual NameCase name_case() const = 0;
  // Whether the paths the game opens lose the dots and spaces that end a
  // folder's name, so that no file below such a folder is reached (Windows).
  virtual bool trims_folder_names() const = 0;
};

class Console : public SystemFacts {
 public:
  // Where the run's lines go.
  virtual Screen& screen() = 0;
  // The language the player's system speaks, where --lang does not choose.
  virtual Language user_language() = 0;
  // Whether standard input is the player at a terminal or console.
  virtual bool input_is_console() = 0;
  // One line the player typed or piped in, without its line end. `utf8`
  // says it came as UTF-8 (a console's own text); otherwise it is the bytes
  // as they stood. False when the input has ended.
  virtual bool read_line(std::string* line, bool* utf8) = 0;
  // The code page redirected input is most likely in.
  virtual unsigned input_code_page() = 0;
  // Shows the prompt (written by `show_prompt`, without a line end) and
  // waits for one key press.
  virtual void pause(const std::function<void()>& show_prompt) = 0;
};
