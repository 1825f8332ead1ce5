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
CommandLine edit(const std::vector<std::string>& args, const RangeWords& range_words) {
  // On Windows the arguments arrive as UTF-16 and are always valid here.
  for (const std::string& arg : args)
    if (!is_valid_utf8(arg)) return wrong(error(AnswerError::not_utf8));
  const ParsedRequest parsed = parse_request(split_ranges(args, range_words));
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

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args, std::string_view undo_word,
                              const RangeWords& range_words) {
  CommandLine c;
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
  } else {
    c = edit(args, range_words);
  }
  return c;
}
