// The pictures as players think of them: by the pack (the mod, or the game
// itself) that holds them, split into male and female where their names or
// folders say so, with the groups inside each and the answers that take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logic/pictures/catalog.h"
#include "logic/pictures/number_ranges.h"
#include "logic/pictures/series.h"

// Whether a picture is male or female by a word of its name between
// separators ("_", "-", space, "(", digits, its start or end) or by a folder
// of its path: m/f, male/female, man/woman, men/women, boy/girl, 男/女, any
// letter case. The name decides before the folders, the innermost first.
enum class PictureSex : std::uint8_t { neither, male, female };
PictureSex picture_sex(std::string_view path);

// A group inside a pack: a numbered series ("rpp_") or names that start
// alike ("ab_*"). `count` is every picture the answer takes, in any pack;
// `in_pack` those of this pack.
struct PackGroup {
  bool numbered = false;
  std::string answer;
  // A series' numbers, all it takes; shared by every pack that lists it.
  std::shared_ptr<const std::vector<NumberRange>> ranges;
  std::size_t count = 0;
  std::size_t in_pack = 0;
};

// The pictures one place holds. A picture at the same path in two mods is
// one picture to the game, and counts in each pack that holds it.
struct PicturePack {
  std::string name;  // "mods/<name>"; "" for the game's own
  std::size_t number = 0;    // in the list of every pack, from 1
  std::size_t pictures = 0;  // what the pack's answer takes
  bool split = false;        // both male and female pictures were found
  std::size_t male = 0, female = 0;  // when split; the others go to both lists
  std::vector<PackGroup> groups;     // the largest first
};

// Every place that holds a picture an answer may name, the largest first.
std::vector<PicturePack> picture_packs(const PictureCatalog& catalog);

// The answer that takes the pack: "mods/Anime Pack", "graphics/portraits"
// for the game's own.
std::string pack_answer(const PicturePack& pack);

// The pack a typed value names: "mods/NAME" (a final "/" allowed) or
// "graphics/portraits" for the game's own, as the system compares names;
// null when none of `packs` is it.
const PicturePack* pack_named(const std::vector<PicturePack>& packs, std::string_view typed,
                              const NameCase& names);

// What a pack's answer takes, in natural order: the male lists its male
// pictures and the female lists its female ones when it is split, those that
// are neither in both; else one series of every picture. Each series has
// the pack's answer, and is refused as an empty or too long selection is.
std::vector<SeriesPictures> pack_series(const PictureCatalog& catalog, const PicturePack& pack);

// The packs and groups whose names hold `text`, ASCII case ignored: a pack
// whose name holds it keeps all its groups. Empty `text` keeps all.
std::vector<PicturePack> packs_holding(const std::vector<PicturePack>& packs,
                                       std::string_view text);

// An answer as the list offers it: quoted where it holds a space, since a
// space would split it.
std::string offered_answer(const std::string& answer);
