#include "logic/command_line.h"

#include <algorithm>

#include "logic/ascii_case.h"
#include "logic/text_encoding.h"

namespace {

CommandLine wrong(AnswerError error) {
  CommandLine c;
  c.kind = CommandLine::wrong;
  c.error = std::move(error);
  return c;
}

AnswerError error(AnswerError::Kind kind) {
  AnswerError e;
  e.kind = kind;
  return e;
}

bool is_option(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

// What the options before the answers ask for.
struct Options {
  bool list = false;
  bool add = false;
};

// One option before the answers into `o`; false for one this tool does not know.
bool read_option(const std::string& arg, Options* o) {
  if (arg == "--list") o->list = true;
  else if (arg == "--add") o->add = true;
  else return false;
  return true;
}

// One argument naming a mod's folder, or the game's graphics/portraits: a
// pack, if the walk finds one there.
bool may_name_pack(const std::string& arg) {
  std::string slashed = arg;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  while (!slashed.empty() && slashed.back() == '/') slashed.pop_back();
  if (equal_ignoring_ascii_case(slashed, "graphics/portraits")) return true;
  return starts_with_ignoring_ascii_case(slashed, "mods/") && slashed.size() > 5 &&
         slashed.find('/', 5) == std::string::npos;
}

}  // namespace

CommandLine read_answers(std::vector<std::string> args, bool add, const RangeWords& range_words) {
  // On Windows the arguments arrive as UTF-16 and are always valid here.
  for (const std::string& arg : args)
    if (!is_valid_utf8(arg)) return wrong(error(AnswerError::not_utf8));
  if (take_add_mark(&args)) add = true;
  if (args.empty()) return wrong(error(AnswerError::arguments));
  const ParsedRequest parsed = parse_request(split_ranges(args, range_words));
  switch (parsed.status) {
    case ParsedRequest::refused: return wrong(parsed.error);
    case ParsedRequest::waiting: return wrong(error(AnswerError::arguments));
    default: break;
  }
  CommandLine c;
  c.kind = CommandLine::edit;
  c.request = parsed.request;
  c.request.add = add;
  c.add = add;
  return c;
}

CommandLine read_command_line(const std::vector<std::string>& all, std::string_view undo_word,
                              const RangeWords& range_words) {
  CommandLine c;
  if (all.size() == 1) {
    const std::string& only = all[0];
    if (only == "--help" || only == "-h" || only == "/?") {
      c.kind = CommandLine::help;
      return c;
    }
    if (only == "--version") {
      c.kind = CommandLine::version;
      return c;
    }
    if (only == undo_word) {
      c.kind = CommandLine::undo;
      return c;
    }
  }
  // Options go in any order before the answers.
  Options options;
  std::size_t at = 0;
  for (; at < all.size() && is_option(all[at]); ++at)
    if (!read_option(all[at], &options)) return wrong(error(AnswerError::arguments));
  const std::vector<std::string> args(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
  if (options.list) {
    c.kind = CommandLine::list;
    for (const std::string& a : args) c.holding += (c.holding.empty() ? "" : " ") + a;
    if (!is_valid_utf8(c.holding)) c = wrong(error(AnswerError::not_utf8));
    return c;
  }
  c.add = options.add;
  if (args.empty()) return c;  // options alone: the player is asked
  const std::string& first = args[0];
  // Undo takes no option; an unknown option alone is no answer.
  if (args.size() == 1 && (first == undo_word || (!first.empty() && first[0] == '-')))
    return wrong(error(AnswerError::arguments));
  std::vector<std::string> answers = args;
  const bool add = take_add_mark(&answers) || options.add;
  if (answers.size() == 1 && is_valid_utf8(answers[0]) && may_name_pack(answers[0])) {
    c.kind = CommandLine::edit;
    c.add = add;
    c.request.add = add;
    c.request.male.kind = SeriesAnswer::pack;
    c.request.male.stem = answers[0];
    return c;
  }
  return read_answers(args, options.add, range_words);
}
