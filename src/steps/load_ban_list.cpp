/*
 * Reads ban.txt and keeps three outcomes apart: no file (ok, not present), a file that could not
 * be read or decoded (present, not ok), and one that was read. Where a second reading exists, its
 * fragments are kept beside the first's, and after the walk as_walk_chose settles by the walk's
 * matches which one stands.
 */
#include "steps/load_ban_list.h"

#include <utility>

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
    // A read can fail with the kind still none; this keeps the failure visible in disk_error.
    if (result.disk_error.kind == DiskError::none) result.disk_error.kind = DiskError::other;
    return result;
  }
  BanTextReadings readings = read_ban_text(
      bytes, system.ansi_code_page(),
      [&system](std::string_view b, unsigned code_page) {
        return system.decode_code_page(b, code_page);
      },
      system.system_text_is_utf8());
  if (!readings.text.ok) {
    result.encoding_fault = readings.text.fault;
    return result;
  }
  result.encoding = readings.text.encoding;
  result.fragments = parse_ban_list(readings.text.utf8);
  if (readings.other) {
    result.other_encoding = readings.other->encoding;
    result.other_fragments = parse_ban_list(readings.other->utf8);
    result.reason = readings.reason;
  }
  result.ok = true;
  return result;
}

bool reads_two_ways(const LoadedBanList& ban_list) {
  return ban_list.ok && !ban_list.other_encoding.empty();
}

LoadedBanList as_walk_chose(LoadedBanList ban_list, bool matched, bool other_matched) {
  if (!reads_two_ways(ban_list)) return ban_list;
  const ReadingTaken taken = reading_after_walk(ban_list.reason, matched, other_matched);
  if (taken.other) {
    // Name and lines swap together so each encoding stays with its own fragments. The reading not
    // taken remains in the other fields, so reads_two_ways still holds afterwards.
    std::swap(ban_list.encoding, ban_list.other_encoding);
    std::swap(ban_list.fragments, ban_list.other_fragments);
  }
  ban_list.reason = taken.reason;
  return ban_list;
}
