/*
 * Turns the argument list into one CommandLine whose kind tells the caller what to do. Leading
 * options are gathered first, and only then is the meaning of the remaining arguments decided,
 * since an option may suit one form and be refused with another. Answers go through read_answers,
 * which splits ranges and hands the values to parse_request. A failure found on the way comes back
 * as a CommandLine of kind wrong that carries an AnswerError.
 */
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

// "--" alone is too short to be an option, so it ends the options and counts as an argument.
bool is_option(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

// What the options before the answers ask for.
struct Options {
  bool list = false;
  bool add = false;
  bool help = false;
  bool version = false;
};

CommandLine unknown(const std::string& arg) {
  AnswerError e = error(AnswerError::unknown_option);
  e.value = arg;
  return wrong(e);
}

// One argument naming a mod's folder, or the game's graphics/portraits: a
// pack, if the walk finds one there.
bool may_name_pack(const std::string& arg) {
  // The tests run on a copy with "/" between names and none at the end, so "mods\Anime Pack\" is
  // tested as "mods/Anime Pack"; "mods/a/b" fails because another "/" follows the mod's name.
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
    // Both whole and alone are complete here: nothing more can follow the last argument, so a lone
    // stem is the request.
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
  // Options go in any order before the answers.
  Options options;
  std::size_t at = 0;
  for (; at < all.size() && is_option(all[at]); ++at) {
    const std::string& option = all[at];
    if (option == "--help") {
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else if (option == "--list") {
      options.list = true;
    } else if (option == "--add") {
      options.add = true;
    } else if (option == "--lang") {
      const std::string value = at + 1 < all.size() ? all[at + 1] : "";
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
  // Kept aside because the branches below may replace c as a whole, which would drop the language.
  const std::optional<Language> language = c.language;
  const std::vector<std::string> args(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
  if (options.help || options.version) {
    if (!args.empty() || options.list || options.add) c = wrong(error(AnswerError::arguments));
    else c.kind = options.help ? CommandLine::help : CommandLine::version;
  } else if (options.list) {
    c.kind = CommandLine::list;
    // The words are joined by one space, so Anime Pack without quotes gives the same text as with
    // them.
    for (const std::string& a : args) c.holding += (c.holding.empty() ? "" : " ") + a;
    if (!is_valid_utf8(c.holding)) c = wrong(error(AnswerError::not_utf8));
  } else if (args.empty()) {
    c.kind = CommandLine::ask;  // options alone: the player is asked
    c.add = options.add;
  } else if (args.size() == 1 && (args[0] == "-h" || args[0] == "/?") && !options.add) {
    c.kind = CommandLine::help;
  } else if (args.size() == 1 && args[0] == undo_word && !options.add) {
    c.kind = CommandLine::undo;
  } else if (args.size() == 1 && args[0] == undo_word) {
    c = wrong(error(AnswerError::arguments));  // undo takes no --add
  } else if (args.size() == 1 && !args[0].empty() && args[0][0] == '-') {
    // "-h" after --add also ends here, as the help branch above takes no --add.
    c = unknown(args[0]);  // an option this tool does not know
  } else {
    // The mark is taken off a copy: read_answers below gets args with the "+" still on, which is
    // how it learns to add.
    std::vector<std::string> answers = args;
    const bool add = take_add_mark(&answers) || options.add;
    if (answers.size() == 1 && is_valid_utf8(answers[0]) && may_name_pack(answers[0])) {
      c.kind = CommandLine::edit;
      c.add = add;
      c.request.add = add;
      c.request.male.kind = SeriesAnswer::pack;
      // The stem is the argument as given, less any "+", not the slashed form that may_name_pack
      // tested.
      c.request.male.stem = answers[0];
    } else {
      c = read_answers(args, options.add, range_words);
    }
  }
  c.language = language;
  return c;
}
