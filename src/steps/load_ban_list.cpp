#include "steps/load_ban_list.h"

#include "logic/ban_list.h"
#include "platform/platform.h"

LoadedBanList load_ban_list(Disk& disk, const Path& root) {
  LoadedBanList result;
  const Path file = root / "ban.txt";
  std::string bytes;
  if (disk.exists(file) && !disk.read_file(file, &bytes, nullptr, &result.error)) return result;
  result.fragments = parse_ban_list(platform::text_as_utf8(bytes));
  result.ok = true;
  return result;
}
