#include "logic/shared_causes.h"

#include <optional>

namespace {

// Whether the tool was writing: access denied on a read is no folder the
// player has to make writable.
bool writes(Problem::What what) {
  switch (what) {
    case Problem::may_not_write:
    case Problem::could_not_make_backup_folder:
    case Problem::could_not_write_backup:
    case Problem::could_not_write_new_content:
    case Problem::could_not_write_journal:
    case Problem::could_not_flush:
    case Problem::could_not_replace:
      return true;
    default:
      return false;
  }
}

std::optional<Cause> cause_of(const Problem& p) {
  switch (p.error.kind) {
    case DiskError::read_only:
      // A read-only disk or share is a place that cannot be written, not a file's mark.
      if (p.what == Problem::may_not_write) return Cause::read_only_file;
      return writes(p.what) ? std::optional<Cause>(Cause::no_permission) : std::nullopt;
    case DiskError::access_denied:
      return writes(p.what) ? std::optional<Cause>(Cause::no_permission) : std::nullopt;
    case DiskError::in_use: return Cause::in_use;
    case DiskError::disk_full: return Cause::disk_full;
    case DiskError::name_too_long: return Cause::name_too_long;
    default: return std::nullopt;
  }
}

}  // namespace

std::vector<SharedCause> shared_causes(const std::vector<Problem>& problems) {
  constexpr int kCauses = static_cast<int>(Cause::name_too_long) + 1;
  int files[kCauses] = {};
  for (const Problem& p : problems)
    if (std::optional<Cause> cause = cause_of(p)) ++files[static_cast<int>(*cause)];
  std::vector<SharedCause> met;
  for (int c = 0; c < kCauses; ++c)
    if (files[c] > 0) met.push_back({static_cast<Cause>(c), files[c]});
  return met;
}
