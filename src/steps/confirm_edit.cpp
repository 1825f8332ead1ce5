/*
 * Sums up the files to be edited, then asks about that outline until a typed line settles it. The
 * outline's count of missing pictures decides what Enter means, and input that ends is told apart
 * from a no.
 */
#include "steps/confirm_edit.h"

#include <string>
#include <vector>

#include "console/words/answers.h"
#include "console/words/confirm.h"
#include "logic/answers.h"
#include "logic/ascii_case.h"
#include "platform/platform.h"
#include "steps/ask_answers.h"

namespace {

bool one_of(const std::string& word, const std::vector<std::string_view>& words) {
  for (std::string_view w : words)
    if (word == w) return true;
  return false;
}

}  // namespace

Confirmed confirm_edit(Console& console, const EditOutline& outline, Printer& text) {
  const ReadWords& words = read_words();
  const bool missing = outline.missing > 0;
  for (;;) {
    text.say(confirm_words::question(outline));
    std::string line;
    EncodingFault why;
    if (!read_answer_line(console, &line, &why)) return Confirmed::input_ended;
    // A line with an encoding fault becomes the one word "?", so that it is not empty and cannot
    // pass for Enter.
    const std::vector<std::string> typed =
        why.kind == EncodingFault::none ? answer_words(line) : std::vector<std::string>{"?"};
    if (typed.empty()) return missing ? Confirmed::no : Confirmed::yes;
    // Several words, such as "yes no", settle nothing, even if each alone would: the question
    // comes again.
    if (typed.size() == 1) {
      const std::string word = ascii_lower(typed[0]);
      if (one_of(word, words.yes)) return Confirmed::yes;
      if (one_of(word, words.no)) return Confirmed::no;
    }
    text.say(confirm_words::yes_or_no_expected(missing));
  }
}

EditOutline outline_of(const std::vector<Path>& files, const Path& root,
                       const RequestPictures& pictures, const SystemFacts& system) {
  std::vector<std::string> below;
  below.reserve(files.size());
  for (const Path& f : files) below.push_back(platform::path_bytes(f.lexically_relative(root)));
  return outline_edit(below, pictures, system.name_case());
}
