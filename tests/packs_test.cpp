// The pictures by pack: which place holds them, male and female found, the
// groups inside each and the answers that take them, counted as those
// answers take them.
#include "logic/pictures/packs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "logic/answers.h"
#include "logic/pictures/resolved_series.h"
#include "portrait_packs.h"

namespace {

// A game folder's pictures as real packs lay them out: a core folder, free
// names, zero-padded numbers, "Male (1).png" beside "Male1.png", _m_ and _f_,
// men/ and women/ folders, names with spaces, the same names in two mods,
// and a pack unpacked one folder too deep.
std::vector<FolderFile> real_packs() {
  // Each entry is a folder and a file name. The tests below rest on these counts, so a picture
  // added here changes their expected numbers.
  std::vector<FolderFile> files;
  auto add = [&](std::vector<FolderFile> more) {
    files.insert(files.end(), more.begin(), more.end());
  };
  // The last argument is the least number of digits: 1 gives cp_0, while 2 gives names such as
  // pp_m_01. From 0 to 5 makes six pictures.
  add(numbered("core/graphics/portraits", "cp_", 0, 5, 1));
  const std::string anime = "mods/Anime Pack/graphics/portraits";
  // Thumbs.db is no picture and must not be counted: these five and the 13 dogs below make the 18
  // of this pack.
  add({{anime, "ab_m_akane.png"}, {anime, "ab_m_rei.png"}, {anime, "ab_f_yuki.png"},
       {anime, "ab_f_mio.png"}, {anime, "hero7.png"}, {anime, "Thumbs.db"}});
  add(numbered(anime, "ab_dog_", 1, 13, 1));
  const std::string mf = "mods/Male Female/graphics/portraits";
  // Twelve numbers in brackets here and three right after the word below make 15 male pictures in
  // two separate groups, beside 5 female ones.
  for (int n = 1; n <= 12; ++n) files.push_back({mf, "Male (" + std::to_string(n) + ").png"});
  for (int n = 1; n <= 5; ++n) files.push_back({mf, "Female (" + std::to_string(n) + ").png"});
  add(numbered(mf, "Male", 1, 3, 1));
  add(numbered("mods/PP/graphics/portraits", "pp_m_", 1, 4, 2));
  add(numbered("mods/PP/graphics/portraits", "pp_f_", 1, 6, 2));
  // The file names say nothing, so only the folders men and women can decide.
  add({{"mods/Folders/graphics/portraits/fp/men", "a.png"},
       {"mods/Folders/graphics/portraits/fp/men", "b.png"},
       {"mods/Folders/graphics/portraits/fp/women", "c.png"}});
  add(numbered("mods/RPP/graphics/portraits", "rpp_", 1, 10, 2));
  // Its three names are also in RPP, which tests that a picture path held by two mods is counted
  // once.
  add(numbered("mods/RPP Again/graphics/portraits", "rpp_", 1, 3, 2));
  // Added in the order 10, 2, 1, so a pack that comes out sorted was sorted by the code under test
  // and not by this list.
  add({{"mods/Nat/graphics/portraits", "g_10.png"}, {"mods/Nat/graphics/portraits", "g_2.png"},
       {"mods/Nat/graphics/portraits", "g_1.png"}});
  add({{"mods/Han/graphics/portraits", "男_01.png"}, {"mods/Han/graphics/portraits", "女_01.png"},
       {"mods/Han/graphics/portraits", "女_02.png"}});
  add(numbered("mods/Deep/Deep/graphics/portraits", "deep_", 1, 5, 1));
  return files;
}

// The core folder is declared so that its portraits count as the game's own, the pack whose name
// is empty. ignore_case picks how the catalogue compares names.
PictureCatalog real_catalog(bool ignore_case) {
  PictureCatalog catalog(ignore_case);
  catalog.add_core_folder("core");
  for (const FolderFile& f : real_packs()) catalog.add(f.first, f.second);
  return catalog;
}

// What an answer takes, typed as the list offers it, through the answers'
// own reading and the catalogue's own selection.
std::vector<std::string> taken_by(const PictureCatalog& catalog, const std::string& offered) {
  const ParsedRequest parsed = parse_request(answer_words(offered));
  // The offered text must parse as one answer standing alone, or a line copied from the list would
  // not work when typed.
  EXPECT_EQ(parsed.status, ParsedRequest::alone) << offered;
  const RequestPictures pictures = resolve_request(catalog, parsed.request);
  return pictures.series.front().selection.paths;
}

// The check cannot stop a function that returns a value, so a missing name is reported and the
// first pack stands in for it, rather than reading past the end. This needs at least one pack, and
// packs must outlive the reference.
const PicturePack& pack(const std::vector<PicturePack>& packs, const std::string& name) {
  const auto found = std::find_if(packs.begin(), packs.end(),
                                  [&](const PicturePack& p) { return p.name == name; });
  EXPECT_NE(found, packs.end()) << name;
  return found == packs.end() ? packs.front() : *found;
}

// A word ends at a digit, underscore, bracket or space, so Male1 is male while malenko is nothing.
// The name is asked before the folder, which makes women/m_1.png male, and a name with both words,
// as Female Male, counts as neither.
TEST(Packs, MaleAndFemaleByAWordOfTheNameOrAFolder) {
  const struct {
    const char* path;
    PictureSex sex;
  } cases[] = {
      {"pp_m_1.png", PictureSex::male},
      {"Male(3).png", PictureSex::male},
      {"Male (3).png", PictureSex::male},
      {"Male1.png", PictureSex::male},
      {"xx_real_f_02.png", PictureSex::female},
      {"fp/women/c.png", PictureSex::female},
      {"fp/MEN/c.png", PictureSex::male},
      {"Boy/x.png", PictureSex::male},
      {"Boys/x.png", PictureSex::neither},
      {"girl-7.png", PictureSex::female},
      {"WOMAN.png", PictureSex::female},
      {"男_01.png", PictureSex::male},
      {"女02.png", PictureSex::female},
      {"women/m_1.png", PictureSex::male},  // the name before its folder
      {"female.png", PictureSex::female},
      {"malenko_1.png", PictureSex::neither},  // a word, not its start
      {"Female Male.png", PictureSex::neither},
      {"ab_mio.png", PictureSex::neither},
      {"f.o.png", PictureSex::neither},
      {"om_f.png", PictureSex::female},
      {"mf/x.png", PictureSex::neither},
  };
  for (const auto& c : cases) EXPECT_EQ(picture_sex(c.path), c.sex) << c.path;
}

// Packs of equal size follow in order of name, as PP before RPP with 10 each.
TEST(Packs, OnePackAPlaceTheLargestFirstSplitWhereBothSidesAreFound) {
  const PictureCatalog catalog = real_catalog(false);
  const std::vector<PicturePack> packs = picture_packs(catalog);
  // In a split pack male and female need not add up to pictures: Anime Pack has 2 and 2 of 18, so
  // 14 are neither. A pack that is not split has 0 for both.
  const struct {
    const char* name;
    std::size_t pictures;
    bool split;
    std::size_t male, female;
  } cases[] = {
      {"mods/Male Female", 20, true, 15, 5},
      {"mods/Anime Pack", 18, true, 2, 2},
      {"mods/PP", 10, true, 4, 6},
      {"mods/RPP", 10, false, 0, 0},
      {"", 6, false, 0, 0},
      {"mods/Folders", 3, true, 2, 1},
      {"mods/Han", 3, true, 1, 2},
      {"mods/Nat", 3, false, 0, 0},
      {"mods/RPP Again", 3, false, 0, 0},
  };
  // Must stop the test on a difference, since the loop below uses one index for both.
  ASSERT_EQ(packs.size(), std::size(cases));
  for (std::size_t i = 0; i < packs.size(); ++i) {
    EXPECT_EQ(packs[i].name, cases[i].name);
    EXPECT_EQ(packs[i].pictures, cases[i].pictures) << cases[i].name;
    EXPECT_EQ(packs[i].split, cases[i].split) << cases[i].name;
    EXPECT_EQ(packs[i].male, cases[i].male) << cases[i].name;
    EXPECT_EQ(packs[i].female, cases[i].female) << cases[i].name;
  }
  // One folder too deep is no pack, but counted where it lies.
  ASSERT_EQ(catalog.unloaded().size(), 1u);
  EXPECT_EQ(catalog.unloaded()[0].folder, "mods/Deep/Deep/graphics/portraits");
  EXPECT_EQ(catalog.unloaded()[0].pictures, 5u);
}

// Every count the list shows is what its answer takes.
TEST(Packs, EveryCountIsWhatItsAnswerTakes) {
  // Run under both letter-case rules, since counting and selecting must agree in each.
  for (bool ignore_case : {false, true}) {
    const PictureCatalog catalog = real_catalog(ignore_case);
    const std::vector<PicturePack> packs = picture_packs(catalog);
    std::size_t groups = 0;
    for (const PicturePack& p : packs) {
      Request request;
      // Only the male answer is filled in; for a split pack this alone must bring a second series
      // with the female pictures.
      request.male.kind = SeriesAnswer::pack;
      request.male.stem = pack_answer(p);
      const RequestPictures taken = resolve_request(catalog, request);
      // A copy, because the female pictures are added to it below to get the whole pack.
      std::vector<std::string> all = taken.series.front().selection.paths;
      if (p.split) {
        ASSERT_EQ(taken.series.size(), 2u) << p.name;
        const std::vector<std::string>& female = taken.series.back().selection.paths;
        // A picture that is neither stands in both lists and is counted twice. For Anime Pack that
        // is 16 + 16 = 32, which equals 18 + (18 - 2 - 2).
        EXPECT_EQ(all.size() + female.size(), p.pictures + (p.pictures - p.male - p.female))
            << p.name;
        EXPECT_EQ(female.size(), p.pictures - p.male) << p.name;
        // Adds just the paths not there yet, so the neutral pictures stay single and the total can
        // equal the size of the pack.
        for (const std::string& f : female)
          if (std::find(all.begin(), all.end(), f) == all.end()) all.push_back(f);
      }
      EXPECT_EQ(all.size(), p.pictures) << p.name;
      for (const PackGroup& g : p.groups) {
        ++groups;
        // Goes through the offered form with its quotes, so an answer with a space is tested as a
        // user would type it.
        const std::vector<std::string> paths = taken_by(catalog, offered_answer(g.answer));
        // The count covers all packs, not this one alone: rpp_ listed under RPP Again takes 10
        // pictures.
        EXPECT_EQ(paths.size(), g.count) << p.name << ": " << g.answer;
        std::size_t in_pack = 0;
        // The comparison adds 0 or 1 for each path, so this counts taken paths that are also in
        // the pack, 3 for RPP Again.
        for (const std::string& path : paths)
          in_pack += std::count(all.begin(), all.end(), path) > 0;
        EXPECT_EQ(in_pack, g.in_pack) << p.name << ": " << g.answer;
      }
    }
    // Guards against an empty list of groups, with which the loops above would pass without
    // checking anything.
    EXPECT_GT(groups, 10u);
  }
}

TEST(Packs, TheGroupsOfAPackAndTheAnswersOffered) {
  const PictureCatalog catalog = real_catalog(false);
  const std::vector<PicturePack> packs = picture_packs(catalog);
  // Writes each group as answer, count and count in the pack. The star of Anime Pack reads 70/18:
  // 6 core, 18, 20, 10 of PP, 10 of RPP, 3 of Nat and 3 of Han. RPP Again adds no new path, and
  // the pictures in fp/men and fp/women are left out because a star does not reach into
  // subfolders.
  auto lines = [&](const std::string& name) {
    std::vector<std::string> out;
    for (const PackGroup& g : pack(packs, name).groups)
      out.push_back(offered_answer(g.answer) + " " + std::to_string(g.count) + "/" +
                    std::to_string(g.in_pack));
    return out;
  };
  // ab_* takes the numbered ones too, and says so.
  EXPECT_EQ(lines("mods/Anime Pack"),
            (std::vector<std::string>{"* 70/18", "ab_* 17/17", "ab_dog_ 13/13"}));
  // Male * needs its space, so it takes the 12 names with brackets and leaves Male1 to Male3 to
  // the group Male. Quotes appear just where an answer holds a space.
  EXPECT_EQ(lines("mods/Male Female"),
            (std::vector<std::string>{"\"Male *\" 12/12", "\"Female *\" 5/5", "Male 3/3"}));
  // The same names in two mods: the answer takes both mods' pictures.
  EXPECT_EQ(lines("mods/RPP Again"), std::vector<std::string>{"rpp_ 10/3"});
  EXPECT_EQ(lines("mods/Folders"),
            (std::vector<std::string>{"fp/men/* 2/2", "fp/women/* 1/1"}));
}

TEST(Packs, APackChosenGoesInNaturalOrderMaleAndFemaleApart) {
  const PictureCatalog catalog = real_catalog(false);
  const std::vector<PicturePack> packs = picture_packs(catalog);
  // With no male or female names the pack gives one series.
  const std::vector<SeriesPictures> nat = pack_series(catalog, pack(packs, "mods/Nat"));
  ASSERT_EQ(nat.size(), 1u);
  EXPECT_EQ(nat[0].selection.paths,
            (std::vector<std::string>{"g_1.png", "g_2.png", "g_10.png"}));
  EXPECT_EQ(nat[0].lines.size(), 3u);
  const std::vector<SeriesPictures> pp = pack_series(catalog, pack(packs, "mods/PP"));
  // The male series comes first and the female one second; the checks below rely on that order.
  ASSERT_EQ(pp.size(), 2u);
  EXPECT_EQ(pp[0].selection.paths,
            (std::vector<std::string>{"pp_m_01.png", "pp_m_02.png", "pp_m_03.png", "pp_m_04.png"}));
  EXPECT_EQ(pp[1].selection.paths.size(), 6u);
  EXPECT_EQ(pp[1].selection.paths.front(), "pp_f_01.png");
  // Neither male nor female: in both lists.
  const std::vector<SeriesPictures> anime = pack_series(catalog, pack(packs, "mods/Anime Pack"));
  ASSERT_EQ(anime.size(), 2u);
  // The 2 male and the 14 neutral pictures; the female series reaches 16 in the same way.
  EXPECT_EQ(anime[0].selection.paths.size(), 16u);
  EXPECT_EQ(anime[1].selection.paths.size(), 16u);
  // The neutral pictures are sorted in among the male ones and not put after them, so ab_dog_1
  // comes before ab_m_akane.
  EXPECT_EQ(anime[0].selection.paths.front(), "ab_dog_1.png");
  // The series keeps the name of its pack as the answer, not a stem of its pictures.
  EXPECT_EQ(anime[0].answer.stem, "mods/Anime Pack");
  EXPECT_EQ(anime[0].answer.kind, SeriesAnswer::pack);
}

TEST(Packs, APackByItsName) {
  const PictureCatalog catalog = real_catalog(false);
  const std::vector<PicturePack> packs = picture_packs(catalog);
  // An empty string is the name of the game's own pack, so null has to mark the cases where
  // nothing is found.
  const struct {
    const char* typed;
    bool ignore_case;
    const char* pack;  // null: none
  } cases[] = {
      {"mods/Anime Pack", false, "mods/Anime Pack"},
      {"mods/Anime Pack/", false, "mods/Anime Pack"},
      {"mods\\Anime Pack\\", false, "mods/Anime Pack"},
      {"mods/anime pack", false, nullptr},
      {"MODS/anime pack", true, "mods/Anime Pack"},
      {"graphics/portraits", false, ""},
      {"mods/Deep", false, nullptr},
      {"mods/Nope", false, nullptr},
      {"mods/", false, nullptr},
  };
  for (const auto& c : cases) {
    // The letter case is given with the call, so one list of packs serves both rules.
    const PicturePack* p = pack_named(packs, c.typed, NameCase(c.ignore_case));
    if (!c.pack) {
      EXPECT_EQ(p, nullptr) << c.typed;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.typed;
    EXPECT_EQ(p->name, c.pack) << c.typed;
  }
}

TEST(Packs, OnlyThePacksAndGroupsHoldingAText) {
  // The catalogue is gone after this line, so the packs must hold their own names and groups.
  const std::vector<PicturePack> packs = picture_packs(real_catalog(false));
  std::vector<std::string> kept;
  for (const PicturePack& p : packs_holding(packs, "rpp"))
    kept.push_back(p.name + ":" + std::to_string(p.groups.size()));
  EXPECT_EQ(kept, (std::vector<std::string>{"mods/RPP:1", "mods/RPP Again:1"}));
  // The typed capitals match ab_dog_. The pack's name does not hold the text, so it keeps just the
  // matching group out of its three.
  const std::vector<PicturePack> dog = packs_holding(packs, "DOG");
  ASSERT_EQ(dog.size(), 1u);
  EXPECT_EQ(dog[0].name, "mods/Anime Pack");
  ASSERT_EQ(dog[0].groups.size(), 1u);
  EXPECT_EQ(dog[0].groups[0].answer, "ab_dog_");
  // An empty text is held by every name, so no pack is dropped.
  EXPECT_EQ(packs_holding(packs, "").size(), packs.size());
  EXPECT_TRUE(packs_holding(packs, "zzz").empty());
}

}  // namespace
