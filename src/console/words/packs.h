// The packs: the list before the question, by the mod (or the game) that
// holds the pictures, what a pack chosen takes, and the words that ask for
// the list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/message.h"
#include "logic/pictures/catalog.h"
#include "logic/pictures/packs.h"
#include "logic/pictures/series.h"

// The word that asks for the list at the question, in each language:
// alone, or followed by the text the packs and groups shown must hold.
struct ListWords {
  std::vector<std::string_view> list;
};
const ListWords& list_words();

namespace pack_words {

// Before the question: at most ten packs (then how many more), each with
// its groups where it has at most four (else how to see them all).
// `whole`: every pack and every group, as `list` shows them. `holding`: the
// text they were chosen by, when they were.
Lines list(const std::vector<PicturePack>& packs, bool whole, std::string_view holding = {});
// Whether the first screen's list shows the groups under the packs: where
// they do not fit, it shows the packs alone.
bool first_screen_shows_groups(const std::vector<PicturePack>& packs);

// A number typed alone that numbers no pack of the list.
Message no_such_number(const std::string& typed, std::size_t packs);

// What a pack chosen takes: its pictures, male and female when split.
Lines taken(const std::vector<SeriesPictures>& series);

// A graphics/portraits the game does not load: where, how many, why.
Lines unloaded(const std::vector<UnloadedFolder>& folders);

}  // namespace pack_words
