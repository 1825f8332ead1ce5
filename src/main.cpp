// faction-portraits: gives every faction of the game the same portrait series,
// and undoes its runs. Started in the game's root folder; see README.md.
#include <exception>
#include <new>

#include "console/printer.h"
#include "console/words/answers.h"
#include "console/words/help.h"
#include "logic/command_line.h"
#include "platform/platform.h"
#include "steps/run_program.h"

namespace {

// The line that ends a run stopped where no step expected it (out of memory
// when `what` is null); should saying it fail as well, the status still tells.
void say_stopped(Printer& text, const char* what) noexcept {
  try {
    if (what) text.say(help_words::unexpected_failure(what));
    else text.say(help_words::out_of_memory());
  } catch (...) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  RealConsole console;
  Printer text(console.screen(), console.user_language(), console.screen().columns());
  // Until the arguments are read: a failure that early still pauses when
  // there are none, as after a double click.
  CommandLine command;
  command.kind = argc > 1 ? CommandLine::wrong : CommandLine::ask;
  RunEnd end = RunEnd::not_all_done;
  // Every step gives up cleanly on its own; what escapes them ends here as
  // one line and a status, never as the system's abort.
  try {
    command = read_command_line(platform::arguments(argc, argv), read_words().undo,
                                read_words().range);
    lay_out_for(text, console, command);
    RealDisk disk;
    end = run_program(disk, console, command, text);
  } catch (const std::bad_alloc&) {
    say_stopped(text, nullptr);
  } catch (const std::exception& e) {
    say_stopped(text, e.what());
  } catch (...) {
    say_stopped(text, "");
  }
  pause_at_end(console, command, text);
  return exit_status(end);
}
