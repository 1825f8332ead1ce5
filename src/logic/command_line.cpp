#include "logic/command_line.h"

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

// The answers as arguments, read as the same answers typed in.
CommandLine edit(std::vector<std::string> args, CommandLine c) {
  // On Windows the arguments arrive as UTF-16 and are always valid here.
  for (const std::string& arg : args)
    if (!is_valid_utf8(arg)) return wrong(error(AnswerError::not_utf8));
  const bool add = take_add_mark(&args);
  if (args.empty()) return wrong(error(AnswerError::arguments));
  const ParsedRequest parsed = parse_request(split_ranges(args));
  switch (parsed.status) {
    case ParsedRequest::refused: return wrong(parsed.error);
    case ParsedRequest::waiting: return wrong(error(AnswerError::arguments));
    default: break;
  }
  c.kind = CommandLine::edit;
  c.request = parsed.request;
  c.request.add = c.add || add;
  return c;
}

bool is_option(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

// One option before the answers into `c`; false for one this tool does not know.
bool read_option(const std::string& arg, CommandLine* c) {
  if (arg == "--add") {
    c->add = true;
    return true;
  }
  return false;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args, std::string_view undo_word) {
  CommandLine c;
  if (args.empty()) return c;
  const std::string& first = args[0];
  if (args.size() == 1 && (first == "--help" || first == "-h" || first == "/?")) {
    c.kind = CommandLine::help;
    return c;
  }
  if (args.size() == 1 && first == "--version") {
    c.kind = CommandLine::version;
    return c;
  }
  if (args.size() == 1 && first == undo_word) {
    c.kind = CommandLine::undo;
    return c;
  }
  // Options go in any order before the answers.
  std::size_t i = 0;
  for (; i < args.size() && is_option(args[i]); ++i)
    if (!read_option(args[i], &c)) return wrong(error(AnswerError::arguments));
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (rest.empty()) return c;  // options alone: the player is asked
  if (rest.size() == 1 && (rest[0] == undo_word || (!rest[0].empty() && rest[0][0] == '-')))
    return wrong(error(AnswerError::arguments));  // undo takes no option; an unknown one
  return edit(rest, c);
}
