// What the question before writing counts: the pictures each list gets, the
// missing ones, and the faction files by the mod they lie in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/edit_outline.h"
#include "logic/pictures/portrait_lines.h"

namespace {

// Builds a series as the answers stem, 0 and last would give it. Counting starts at 0, so last 100
// means 101 pictures. The found count is simply passed in, with no disk behind it; 100 and 1 make
// 100 missing.
SeriesPictures numbered(const std::string& stem, int last, int found) {
  SeriesPictures s;
  s.answer.stem = stem;
  s.answer.last = last;
  s.lines = portrait_lines(stem, 0, last);
  s.check.total = last + 1;
  s.check.found = found;
  return s;
}

// Builds a series picked by a pattern. The lines are made from the paths before the paths are
// moved away, so this order must stay. The check keeps its defaults, and the cases below expect
// nothing missing.
SeriesPictures selected(std::vector<std::string> paths) {
  SeriesPictures s;
  s.answer.kind = SeriesAnswer::pattern;
  s.answer.stem = "pp_*";
  s.lines = selection_lines(paths);
  s.selection.paths = std::move(paths);
  return s;
}

// One series serves both lists, so male and female repeat its count. With two, the first is male
// and the second female: 51 and 41 pictures make 92, and 41 - 30 = 11 are missing. Pictures named
// in both series count once, so a, b and b, c make 3.
TEST(EditOutline, CountsThePicturesEachListGetsAndTheMissingOnes) {
  const struct {
    const char* what;
    std::vector<SeriesPictures> series;
    std::int64_t pictures, male, female, missing;
  } cases[] = {
      {"one numbered series", {numbered("p_", 100, 1)}, 101, 101, 101, 100},
      {"all found", {numbered("p_", 9, 10)}, 10, 10, 10, 0},
      {"a pattern", {selected({"a.png", "b.png", "c.png"})}, 3, 3, 3, 0},
      {"male and female", {numbered("m_", 50, 51), numbered("f_", 40, 30)}, 92, 51, 41, 11},
      {"the same pictures for both are counted once",
       {selected({"a.png", "b.png"}), selected({"b.png", "c.png"})}, 3, 2, 2, 0},
  };
  for (const auto& c : cases) {
    RequestPictures pictures(c.series, "answers");
    const EditOutline o = outline_edit({"data/world/factions/a.faction"}, pictures, NameCase());
    EXPECT_EQ(o.named, "answers") << c.what;
    EXPECT_EQ(o.pictures, c.pictures) << c.what;
    EXPECT_EQ(o.apart, c.series.size() == 2) << c.what;
    EXPECT_EQ(o.male, c.male) << c.what;
    EXPECT_EQ(o.female, c.female) << c.what;
    EXPECT_EQ(o.missing, c.missing) << c.what;
  }
}

TEST(EditOutline, CountsTheFilesByTheModTheyLieIn) {
  RequestPictures pictures({numbered("p_", 1, 2)}, "p_ 0 1");
  pictures.add = true;
  const std::vector<std::string> files = {
      "data/world/factions/a.faction",
      "mods/Anime Pack/data/world/factions/a.faction",
      "mods/Anime Pack/data/world/factions/b.faction",
      "mods/anime pack/data/world/factions/c.faction",
      "Mods/Other/data/world/factions/d.faction",
      "mods/e.faction",  // in no mod's folder
  };
  // The default NameCase tells capitals from small letters, so "Anime Pack" and "anime pack" are
  // two mods. The file directly in mods/ counts among the files but adds no mod.
  EditOutline o = outline_edit(files, pictures, NameCase());
  EXPECT_TRUE(o.add);
  EXPECT_EQ(o.files, 6u);
  EXPECT_EQ(o.mods, 2u);  // "Mods" is no mods folder here, and two names are two mods
  EXPECT_TRUE(o.game_files);
  o = outline_edit(files, pictures, NameCase(true));  // names without letter case
  EXPECT_EQ(o.mods, 2u);  // Anime Pack once, and Other
  // Without the first file nothing lies in the game's own data folder, so game_files turns false.
  o = outline_edit({files[1], files[4]}, pictures, NameCase(true));
  EXPECT_EQ(o.files, 2u);
  EXPECT_EQ(o.mods, 2u);
  EXPECT_FALSE(o.game_files);
}

}  // namespace
