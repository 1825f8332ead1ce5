#include "logic/command_line.h"

CommandLine read_command_line(const std::vector<std::string>& args) {
  CommandLine c;
  if (args.empty()) return c;
  const std::string& first = args[0];
  if (args.size() == 1 && (first == "--help" || first == "-h" || first == "/?")) {
    c.kind = CommandLine::help;
  } else if (args.size() == 1 && first == "--version") {
    c.kind = CommandLine::version;
  } else if (args.size() == 1 && first == "undo") {
    c.kind = CommandLine::undo;
  } else if (args.size() == 3) {
    ParsedAnswers parsed = parse_answers(args);
    c.kind = parsed.ok ? CommandLine::edit : CommandLine::wrong;
    c.answers = parsed.answers;
    c.error = parsed.error;
  } else {
    c.kind = CommandLine::wrong;
    c.error = {"Expected no arguments, \"undo\", or a file name stem and two whole numbers, "
               "such as: custom_portrait_ 0 100. Nothing was changed.",
               "参数应为：无参数、“undo”，或文件名不变部分和两个整数，例如：custom_portrait_ 0 100。"
               "未做任何改动。"};
  }
  return c;
}
