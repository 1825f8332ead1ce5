// The packs with the real program: --list makes nothing and asks nothing,
// and a pack named as the one argument gives the male lists its male
// pictures and the female lists its female ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "portrait_lists.h"

namespace e2e {
namespace {

const char kCore[] = "data/world/factions/hegemony.faction";
const char kMod[] = "mods/Alpha Fleet/data/world/factions/hegemony.faction";

// Real packs' names: _m_ and _f_, "Male (1).png" beside "Male1.png", men/
// and women/ folders, names with spaces, the same names in two mods, and
// one unpacked a folder too deep.
void put_packs(const GameFolder& g) {
  g.put(kCore, usual_faction("hegemony", 2, 2));
  g.put(kMod, crlf(usual_faction("hegemony", 1, 3)));
  const std::string anime = "mods/Anime Pack/graphics/portraits/";
  for (const char* name : {"ab_m_akane", "ab_m_rei", "ab_f_yuki", "xx_real_f_02", "Male (1)",
                           "Male1", "hero 7"})
    g.put(anime + name + ".png", "png");
  g.put(anime + "fp/men/a.png", "png");
  g.put(anime + "fp/women/c.png", "png");
  g.put("mods/Anime Again/graphics/portraits/ab_m_akane.png", "png");
  g.put("mods/Deep/Deep/graphics/portraits/deep_1.png", "png");
}

TEST(Packs, ListingMakesNothingAndAsksNothing) {
  GameFolder g;
  put_packs(g);
  const auto before = snapshot(g.root());
  const RunResult r = g.run_with("--list", "1\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(snapshot(g.root()), before);
  EXPECT_FALSE(g.has("backup"));
  const std::string out = r.out;
  EXPECT_NE(out.find("  1. mods/Anime Pack   9 pictures (5 male, 3 female, 1 for both)\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\t\"hero *\": 1 picture\n"), std::string::npos) << out;
  // Male pictures alone: not split.
  EXPECT_NE(out.find("  2. mods/Anime Again   1 picture\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Not offered, 1 picture in mods/Deep/Deep/graphics/portraits"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Type a stem"), std::string::npos) << out;
  EXPECT_EQ(out.find("Press any key"), std::string::npos) << out;
}

TEST(Packs, APackAsTheArgumentWritesItsMaleAndFemaleLists) {
  GameFolder g;
  put_packs(g);
  const auto before = snapshot(g.root());
  const RunResult r = g.run_with("\"mods/Anime Pack\"");
  ASSERT_EQ(r.status, 0) << r.out;
  // In natural order, letters as the system compares names.
  std::vector<std::string> male{"Male (1).png", "Male1.png", "ab_m_akane.png", "ab_m_rei.png",
                                "fp/men/a.png", "hero 7.png"};
  if (windows_program()) std::rotate(male.begin(), male.begin() + 2, male.end());
  const std::vector<std::string> female{"ab_f_yuki.png", "fp/women/c.png", "hero 7.png",
                                        "xx_real_f_02.png"};
  for (const char* file : {kCore, kMod}) {
    EXPECT_EQ(list_after(g.read(file), "standard_male"), male) << file;
    EXPECT_EQ(list_after(g.read(file), "standard_female"), female) << file;
  }
  EXPECT_NE(g.read(kMod).find("\"graphics/portraits/hero 7.png\",\r\n"), std::string::npos);
  const auto written = snapshot(g.root());
  EXPECT_EQ(g.run_with("\"mods/Anime Pack\"").status, 0);
  EXPECT_EQ(snapshot(g.root()), written);
  EXPECT_EQ(g.run_with("undo").status, 0);
  auto after = snapshot(g.root());
  for (auto it = after.begin(); it != after.end();)
    it = it->first.rfind("backup", 0) == 0 ? after.erase(it) : ++it;
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace e2e
