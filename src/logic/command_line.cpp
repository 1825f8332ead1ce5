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
CommandLine edit(const std::vector<std::string>& args) {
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

bool is_option(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

CommandLine unknown(const std::string& arg) {
  AnswerError e = error(AnswerError::unknown_option);
  e.value = arg;
  return wrong(e);
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args, std::string_view undo_word) {
  CommandLine c;
  bool help = false, version = false;
  std::size_t at = 0;
  for (; at < args.size() && is_option(args[at]); ++at) {
    const std::string& option = args[at];
    if (option == "--help") {
      help = true;
    } else if (option == "--version") {
      version = true;
    } else if (option == "--lang") {
      const std::string value = at + 1 < args.size() ? args[at + 1] : "";
      c.language = language_named(value);
      if (!c.language) {
        AnswerError e = error(AnswerError::language_value);
        e.value = value;
        return wrong(e);
      }
      ++at;
    } else {
      CommandLine w = unknown(option);
      w.language = c.language;
      return w;
    }
  }
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(at), args.end());
  const std::optional<Language> language = c.language;
  if (help || version) {
    if (!rest.empty()) c = wrong(error(AnswerError::arguments));
    else c.kind = help ? CommandLine::help : CommandLine::version;
  } else if (rest.empty()) {
    c.kind = CommandLine::ask;
  } else if (rest.size() == 1 && (rest[0] == "-h" || rest[0] == "/?")) {
    c.kind = CommandLine::help;
  } else if (rest.size() == 1 && rest[0] == undo_word) {
    c.kind = CommandLine::undo;
  } else if (rest.size() == 1 && !rest[0].empty() && rest[0][0] == '-') {
    c = unknown(rest[0]);  // an option this tool does not know
  } else {
    c = edit(rest);
  }
  c.language = language;
  return c;
}
