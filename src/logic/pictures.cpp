/*
 * Finds out which pictures of a numbered series exist while files are shown to it one by one. The
 * constructor splits the stem into a folder and the start of a name; looks_in tests folders
 * against the first, saw tests names against the second and marks the number in `seen_`, which
 * first_missing reads. saw is not told the folder, so looks_in must have accepted it before.
 */
#include "logic/pictures.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string with_slashes(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

// The number a name's middle stands for, written as the series writes it.
bool series_number(std::string_view digits, std::int64_t* n) {
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  // Ten digits hold any 32-bit number and cannot overflow `v`. "07" is refused, and "-0" below, as
  // std::to_string writes neither.
  if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && digits.size() > 1)) return false;
  if (negative && digits == "0") return false;
  std::int64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *n = negative ? -v : v;
  return true;
}

}  // namespace

PictureCheck::PictureCheck(std::string_view stem, std::int32_t first, std::int32_t last,
                           bool ignore_case)
    : stem_(stem), first_(first), ignore_case_(ignore_case) {
  std::size_t slash = stem_.rfind('/');
  folder_ = "graphics/portraits";
  if (slash != std::string::npos) folder_ += "/" + stem_.substr(0, slash);
  base_ = slash == std::string::npos ? stem_ : stem_.substr(slash + 1);
  repeats_ = same(std::string_view(stem_).substr(0, 19), "graphics/portraits/");
  // Widened before subtracting, since the difference can exceed 32 bits; 0 to 100 gives 101 slots,
  // a reversed range none.
  if (first <= last) seen_.assign(static_cast<std::size_t>(std::int64_t(last) - first + 1), false);
}

bool PictureCheck::same(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && !(ignore_case_ && lower(a[i]) == lower(b[i]))) return false;
  return true;
}

bool PictureCheck::looks_in(std::string_view folder) const {
  const std::string f = with_slashes(folder);
  if (f.size() < folder_.size()) return false;
  const std::size_t at = f.size() - folder_.size();
  // The "/" test keeps "mygraphics/portraits" from passing as "graphics/portraits".
  return same(std::string_view(f).substr(at), folder_) && (at == 0 || f[at - 1] == '/');
}

void PictureCheck::saw(std::string_view name) {
  // The length test comes first: it keeps the base and ".png" from overlapping and the
  // subtractions from wrapping.
  if (name.size() < base_.size() + 4 || !same(name.substr(0, base_.size()), base_) ||
      !same(name.substr(name.size() - 4), ".png"))
    return;
  std::int64_t n = 0;
  if (!series_number(name.substr(base_.size(), name.size() - base_.size() - 4), &n)) return;
  const std::int64_t index = n - first_;
  // A number seen in a second folder counts once, so `found_` never exceeds total().
  if (index < 0 || index >= total() || seen_[static_cast<std::size_t>(index)]) return;
  seen_[static_cast<std::size_t>(index)] = true;
  ++found_;
}

std::vector<std::string> PictureCheck::first_missing(std::size_t n) const {
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < seen_.size() && missing.size() < n; ++i)
    if (!seen_[i])
      missing.push_back("graphics/portraits/" + stem_ +
                        std::to_string(first_ + static_cast<std::int64_t>(i)) + ".png");
  return missing;
}
