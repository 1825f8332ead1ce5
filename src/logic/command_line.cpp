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

// What the options before the answers ask for; `at` is left at the first
// argument that is none.
struct Options {
  bool list = false;
};

Options read_options(const std::vector<std::string>& args, std::size_t* at) {
  Options o;
  for (; *at < args.size(); ++*at) {
    if (args[*at] == "--list") o.list = true;
    else break;
  }
  return o;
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

// The answers as arguments, read as the same answers typed in.
CommandLine read_answers(const std::vector<std::string>& args) {
  // On Windows the arguments arrive as UTF-16 and are always valid here.
  for (const std::string& arg : args)
    if (!is_valid_utf8(arg)) return wrong(error(AnswerError::not_utf8));
  const ParsedRequest parsed = parse_request(split_ranges(args));
  switch (parsed.status) {
    case ParsedRequest::refused: return wrong(parsed.error);
    case ParsedRequest::waiting: return wrong(error(AnswerError::arguments));
    default: break;
  }
  CommandLine c;
  c.kind = CommandLine::edit;
  c.request = parsed.request;
  return c;
}

CommandLine read_command_line(const std::vector<std::string>& all, std::string_view undo_word) {
  CommandLine c;
  std::size_t at = 0;
  const Options options = read_options(all, &at);
  const std::vector<std::string> args(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
  if (options.list) {
    c.kind = CommandLine::list;
    for (const std::string& a : args) c.holding += (c.holding.empty() ? "" : " ") + a;
    if (!is_valid_utf8(c.holding)) c = wrong(error(AnswerError::not_utf8));
    return c;
  }
  if (args.empty()) return c;
  const std::string& first = args[0];
  if (args.size() == 1 && (first == "--help" || first == "-h" || first == "/?")) {
    c.kind = CommandLine::help;
  } else if (args.size() == 1 && first == "--version") {
    c.kind = CommandLine::version;
  } else if (args.size() == 1 && first == undo_word) {
    c.kind = CommandLine::undo;
  } else if (args.size() == 1 && !first.empty() && first[0] == '-') {
    c = wrong(error(AnswerError::arguments));  // an option this tool does not know
  } else if (args.size() == 1 && is_valid_utf8(first) && may_name_pack(first)) {
    c.kind = CommandLine::edit;
    c.request.male.kind = SeriesAnswer::pack;
    c.request.male.stem = first;
  } else {
    c = read_answers(args);
  }
  return c;
}
