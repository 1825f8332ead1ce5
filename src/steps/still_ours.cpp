/*
 * Reads and hashes a file as it stands now, then names the first difference from an earlier
 * record.
 */
#include "steps/still_ours.h"

#include "logic/sha256.h"

Sameness compare(const Recorded& then, const OnDisk& now) {
  if (!now.read) return now.gone ? Sameness::gone : Sameness::unreadable;
  if (then.read) {
    if (now.info.id != then.read->id) return Sameness::replaced;
    if (now.info.size != then.read->size) return Sameness::resized;
    if (now.info.modified != then.read->modified) return Sameness::touched;
  }
  // With a hash-only record, another file holding equal bytes is still same.
  return now.sha256 == then.sha256 ? Sameness::same : Sameness::other_bytes;
}

OnDisk look_at(Disk& disk, const Path& file, std::string* bytes) {
  OnDisk now;
  now.read = disk.read_file(file, bytes, &now.info, &now.why);
  // After a failed read the hash stays empty, so compare tests read first.
  if (now.read) now.sha256 = sha256_hex(*bytes);
  else now.gone = !disk.exists(file);
  return now;
}
