/*
 * Gathers the pictures found below graphics/portraits into one table, with a single entry for a
 * picture that several mods or the game hold. add sends each file's folder through look_up, which
 * either gives it a subfolder and a place or has its files merely counted as unloaded or
 * unreachable. Pictures of the first kind are found again through `index_`, a hash table of
 * positions in `pictures_`, while their names lie end to end in `names_text_`. Core folders must
 * be added before the pictures, since what look_up has once decided is not revised.
 */
#include "logic/pictures/catalog.h"

#include <algorithm>
#include <functional>
#include <set>

#include "logic/pictures/name_pattern.h"
#include "logic/pictures/portrait_lines.h"

namespace {

// The names of a folder path, "\" taken as "/", empty names and "." dropped.
std::vector<std::string_view> folder_names(std::string_view folder, std::string* slashed) {
  // The names returned are views into `*slashed`, so the caller must keep that string alive and
  // unchanged. "mods\x//graphics/." gives "mods", "x", "graphics"; ".." is kept as a name.
  slashed->assign(folder);
  std::replace(slashed->begin(), slashed->end(), '\\', '/');
  std::vector<std::string_view> names;
  std::string_view rest(*slashed);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    if (!name.empty() && name != ".") names.push_back(name);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return names;
}

std::string joined(const std::vector<std::string_view>& names, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += (s.empty() ? "" : "/") + std::string(names[i]);
  return s;
}

// The two names of the portrait folder: "graphics", "portraits".
constexpr std::string_view kPortraitParent = kPortraitFolder.substr(0, kPortraitFolder.find('/'));
constexpr std::string_view kPortraitName = kPortraitFolder.substr(kPortraitFolder.find('/') + 1);

// Where the portrait folder starts among the names, or names.size().
std::size_t portraits_at(const std::vector<std::string_view>& names, const NameCase& names_case) {
  for (std::size_t i = 0; i + 1 < names.size(); ++i)
    if (names_case.same(names[i], kPortraitParent) && names_case.same(names[i + 1], kPortraitName))
      return i;
  return names.size();
}

// The graphics/portraits folders the game loads: its own, its core folder's
// (`core`: names[0] is one) and each mod's own, mods/<name>/graphics/portraits.
bool loaded_at(const std::vector<std::string_view>& names, std::size_t at, bool core,
               const NameCase& names_case) {
  if (at == 0) return true;
  // "mods/graphics/portraits" is refused even if "mods" was added as a core folder.
  if (at == 1) return core && !names_case.same(names[0], "mods");
  return at == 2 && names_case.same(names[0], "mods");
}

// `name` must not be empty, which folder_names sees to.
bool ends_trimmed(std::string_view name) { return name.back() == '.' || name.back() == ' '; }

}  // namespace

PictureCatalog::PictureCatalog(NameCase names, bool trims_folder_names)
    : names_(std::move(names)), trims_folder_names_(trims_folder_names) {}

bool PictureCatalog::holds_pictures(std::string_view folder) const {
  std::string slashed;
  const std::vector<std::string_view> names = folder_names(folder, &slashed);
  return portraits_at(names, names_) < names.size();
}

std::uint32_t PictureCatalog::intern(std::vector<std::string>* names,
                                     std::unordered_map<std::string, std::uint32_t>* ids,
                                     std::string name) {
  // The number is the position the name is about to take. A name whose key is known gets the
  // number of the earlier one, and the first spelling stays the one kept.
  auto found = ids->emplace(names_.key(name), static_cast<std::uint32_t>(names->size()));
  if (found.second) names->push_back(std::move(name));
  return found.first->second;
}

// The place is the mod ("mods/<name>") or the game itself (""), whatever
// folders lie between it and graphics/portraits.
PictureCatalog::Folder PictureCatalog::look_up(std::string_view folder) {
  // Files of one folder usually follow each other, so the last answer is kept. It also keeps their
  // count together: each fresh look-up of an unreachable folder adds a new entry to
  // `unreachable_`.
  if (have_last_ && folder == last_folder_) return last_;
  std::string slashed;
  const std::vector<std::string_view> names = folder_names(folder, &slashed);
  const std::size_t at = portraits_at(names, names_);
  Folder f;
  if (at < names.size() && !loaded_at(names, at, at == 1 && is_core(names[0]), names_)) {
    // Cut after "portraits", so that pictures in its subfolders count towards the same unloaded
    // folder.
    const std::string where = joined(names, 0, at + 2);
    auto known = std::find_if(unloaded_.begin(), unloaded_.end(),
                              [&](const UnloadedFolder& u) { return names_.same(u.folder, where); });
    if (known == unloaded_.end()) known = unloaded_.insert(unloaded_.end(), {where, 0});
    // Position plus one, here and in `unreachable`, because 0 means that the folder is not of that
    // kind.
    f.unloaded = static_cast<std::size_t>(known - unloaded_.begin()) + 1;
  } else if (at < names.size()) {
    f.portraits = true;
    f.subfolder = intern(&subfolders_, &subfolder_ids_, joined(names, at + 2, names.size()));
    const bool mod = at >= 2 && names_.same(names[0], "mods");
    f.place = intern(&places_, &place_ids_, mod ? joined(names, 0, 2) : std::string());
    if (trims_folder_names_ && std::any_of(names.begin(), names.end(), ends_trimmed)) {
      unreachable_.push_back({joined(names, 0, names.size()), 0});
      f.unreachable = unreachable_.size();
    }
  }
  have_last_ = true;
  last_folder_.assign(folder);
  last_ = f;
  return f;
}

std::uint32_t PictureCatalog::hash(std::uint32_t subfolder, std::string_view name) const {
  // Hashed by key rather than spelling, so that names differing only in ways names_ ignores start
  // at the same slot.
  const std::size_t h = std::hash<std::string>()(names_.key(name)) * 31 + subfolder;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Twice as many slots, kept at most three quarters full.
void PictureCatalog::grow_index() {
  // The size starts at 1024 and only doubles, so it stays a power of two and `& mask` can stand
  // for the remainder.
  std::vector<std::uint32_t> slots(index_.empty() ? 1024 : index_.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  for (std::uint32_t slot : index_) {
    if (slot == 0) continue;
    std::size_t at = pictures_[slot - 1].hash & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    // No names are compared here: the entries are already distinct, and each needs just a free
    // slot.
    slots[at] = slot;
  }
  index_ = std::move(slots);
}

void PictureCatalog::add_place(std::size_t picture, std::uint32_t place) {
  CatalogPicture& p = pictures_[picture];
  for (std::uint32_t known : places(p))
    if (known == place) return;
  // The new link goes to the front of the picture's chain. Link 0 ends a chain, so position 0 of
  // `place_links_` can hold no real place.
  place_links_.push_back({place, p.more_places});
  p.more_places = static_cast<std::uint32_t>(place_links_.size() - 1);
}

void PictureCatalog::add_core_folder(std::string_view name) {
  const std::string key = names_.key(name);
  if (std::find(core_folders_.begin(), core_folders_.end(), key) == core_folders_.end())
    core_folders_.push_back(key);
}

bool PictureCatalog::is_core(std::string_view name) const {
  return std::find(core_folders_.begin(), core_folders_.end(), names_.key(name)) !=
         core_folders_.end();
}

void PictureCatalog::add(std::string_view folder, std::string_view name) {
  if (!names_.ends_with(name, ".png") || name.size() == 4) return;
  const Folder f = look_up(folder);
  if (f.unloaded != 0) {
    ++unloaded_[f.unloaded - 1].pictures;
    return;
  }
  if (!f.portraits) return;
  if (f.unreachable != 0) {
    ++unreachable_[f.unreachable - 1].pictures;
    return;
  }
  // Must come before the mask is taken: it makes the first 1024 slots, and the free ones it leaves
  // are what ends the search below. With 768 pictures held, 769 * 4 exceeds 3072 and the table
  // grows to 2048.
  if ((pictures_.size() + 1) * 4 > index_.size() * 3) grow_index();
  const std::uint32_t h = hash(f.subfolder, name);
  const std::size_t mask = index_.size() - 1;
  std::size_t at = h & mask;
  for (; index_[at] != 0; at = (at + 1) & mask) {
    const CatalogPicture& p = pictures_[index_[at] - 1];
    // The stored hash rules out most others cheaply; subfolder and name then decide. A match is
    // the same picture in another place, so only the place is added.
    if (p.hash == h && p.subfolder == f.subfolder && names_.same(this->name(p), name))
      return add_place(index_[at] - 1, f.place);
  }
  // Slots hold the position plus one, since 0 marks a free slot.
  index_[at] = static_cast<std::uint32_t>(pictures_.size() + 1);
  CatalogPicture p;
  // An offset, not a pointer, because appending may move the text.
  p.name_at = static_cast<std::uint32_t>(names_text_.size());
  p.name_size = static_cast<std::uint32_t>(name.size());
  p.subfolder = f.subfolder;
  p.place = f.place;
  p.hash = h;
  names_text_.append(name);
  pictures_.push_back(p);
}

std::string PictureCatalog::path(const CatalogPicture& p) const {
  const std::string& sub = subfolders_[p.subfolder];
  std::string path = sub;
  if (!path.empty()) path += '/';
  path.append(name(p));
  return path;
}

std::vector<std::uint32_t> PictureCatalog::places(const CatalogPicture& p) const {
  std::vector<std::uint32_t> all{p.place};
  for (std::uint32_t link = p.more_places; link != 0; link = place_links_[link].second)
    all.push_back(place_links_[link].first);
  return all;
}

PictureName split_picture_name(std::string_view name) {
  PictureName n;
  n.base = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
  // Only the digits at the end count: "p_007.png" gives stem "p_", value 7 and width 3, while
  // "p_-5.png" keeps the minus in its stem. A base of digits alone, such as "007", is not
  // numbered.
  std::size_t digits = n.base.size();
  while (digits > 0 && n.base[digits - 1] >= '0' && n.base[digits - 1] <= '9') --digits;
  n.stem = n.base.substr(0, digits);
  const std::size_t count = n.base.size() - digits;
  // More digits than a number of 64 bits holds name no number an answer takes.
  if (digits == 0 || count == 0 || count > 18) {
    n.stem = n.base;
    return n;
  }
  n.numbered = true;
  n.number.width = static_cast<int>(count);
  for (char c : n.base.substr(digits)) n.number.value = n.number.value * 10 + (c - '0');
  return n;
}
