#include "steps/load_ban_list.h"

#include "logic/ban_list.h"
#include "logic/text_encoding.h"

LoadedBanList load_ban_list(Disk& disk, const SystemFacts& system, const Path& root) {
  LoadedBanList result;
  const Path file = root / "ban.txt";
  result.misnamed = disk.exists(root / "ban.txt.txt");
  if (!disk.exists(file)) {
    result.ok = true;
    return result;
  }
  result.present = true;
  std::string bytes;
  if (!disk.read_file(file, &bytes, nullptr, &result.disk_error)) {
    if (result.disk_error.kind == DiskError::none) result.disk_error.kind = DiskError::other;
    return result;
  }
  DecodedText text = decode_ban_text(
      bytes, system.ansi_code_page(),
      [&system](std::string_view b, unsigned code_page) {
        return system.decode_code_page(b, code_page);
      },
      system.system_text_is_utf8());
  if (!text.ok) {
    result.encoding_fault = text.fault;
    return result;
  }
  result.encoding = text.encoding;
  result.fragments = parse_ban_list(text.utf8);
  result.ok = true;
  return result;
}
