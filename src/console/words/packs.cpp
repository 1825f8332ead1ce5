/*
 * Turns portrait packs and their groups into lines of text in English and Chinese. Each line is a
 * pair of templates with places in braces, and small helpers make those places from a PicturePack
 * or a PackGroup. list puts the lines in order and asks first_screen_shows_groups whether the
 * groups fit; the two share the limits below and must count lines alike. Names go through
 * shown_name before they enter a place, while counts go in as plain digits.
 */
#include "console/words/packs.h"

#include "console/shown_name.h"
#include "console/words/pictures.h"
#include "logic/pictures/number_ranges.h"
#include "logic/pictures/portrait_lines.h"

const ListWords& list_words() {
  // Built on the first call and kept until the program ends, so the returned reference stays good.
  static const ListWords words{{"list", "列表"}};
  return words;
}

namespace pack_words {

namespace {

// Packs past this number are only counted, in the line that ends the list.
constexpr std::size_t kFirstPacks = 10;
// A pack with more groups than this gets a single line telling how to list them: 4 groups take 4
// lines, 5 groups take 1.
constexpr std::size_t kFirstGroups = 4;
// The lines of packs and groups the first screen holds, so that the notices,
// the packs and the question fit one screen of 30 rows at 80 columns.
constexpr std::size_t kFirstLines = 12;

Place number(std::string name, std::size_t n) {
  return value_place(std::move(name), std::to_string(n));
}

Place name(std::string place, const std::string& text) {
  return name_place(std::move(place), shown_name(text));
}

// "1 picture", "3 pictures"; the Chinese "3 张".
Place pictures(std::size_t n) {
  return value_place("pictures", std::to_string(n) + (n == 1 ? " picture" : " pictures"),
                     std::to_string(n) + " 张");
}

Place pack_place(const PicturePack& p) {
  // An empty name stands for the game itself. It has wording of its own in each language, so the
  // place is built by hand instead of through name().
  if (p.name.empty())
    return {"pack", {{"the game's own (graphics/portraits)", false}}, {{"游戏本体（graphics/portraits）", false}}};
  return name("pack", p.name);
}

// " (150 male, 148 female)", and those in both lists where there are any.
Place split_place(const PicturePack& p) {
  // The template of pack_line names {split} for both kinds of pack, so a pack without a split
  // still supplies the place, empty.
  if (!p.split) return value_place("split", "", "");
  // With 300 pictures, 150 male and 148 female, 2 are for both. The two counts together must not
  // exceed the total, as the difference is unsigned and would wrap.
  const std::size_t both = p.pictures - p.male - p.female;
  std::string en = " (" + std::to_string(p.male) + " male, " + std::to_string(p.female) + " female";
  std::string zh = "（男 " + std::to_string(p.male) + "，女 " + std::to_string(p.female);
  if (both > 0) {
    en += ", " + std::to_string(both) + " for both";
    zh += "，两类都用 " + std::to_string(both);
  }
  return value_place("split", en + ")", zh + "）");
}

Message pack_line(const PicturePack& p) {
  return message({"  {n}. {pack}   {pictures}{split}", "  {n}. {pack}   {pictures}{split}"},
                 {number("n", p.number), pack_place(p), pictures(p.pictures), split_place(p)});
}

// Two independent facts choose among four templates: whether the group has numbers to show, and
// whether part of it lies outside this pack. The places are built once for all four, and a
// template uses those it names.
Message group_line(const PackGroup& g) {
  std::vector<Place> v{name("answer", offered_answer(g.answer)), pictures(g.count),
                       number("in", g.in_pack),
                       picture_words::ranges_place("ranges", g.ranges ? *g.ranges
                                                                      : std::vector<NumberRange>{})};
  // The count covers the whole group. With a count of 120 and 50 in this pack, the line says "120
  // pictures, 50 of them in this pack".
  const bool elsewhere = g.in_pack != g.count;
  Message m;
  if (g.numbered && elsewhere)
    m = message({"{answer}: {ranges} ({pictures}, {in} of them in this pack)",
                 "{answer}：{ranges}（{pictures}，其中 {in} 张在这个包里）"},
                v);
  else if (g.numbered)
    m = message({"{answer}: {ranges} ({pictures})", "{answer}：{ranges}（{pictures}）"}, v);
  else if (elsewhere)
    m = message({"{answer}: {pictures}, {in} of them in this pack",
                 "{answer}：{pictures}，其中 {in} 张在这个包里"},
                v);
  else
    m = message({"{answer}: {pictures}", "{answer}：{pictures}"}, v);
  m.indent = 1;
  return m;
}

}  // namespace

bool first_screen_shows_groups(const std::vector<PicturePack>& packs) {
  // Where the groups would not fit the first screen, the packs stand alone;
  // list shows them with their groups.
  std::size_t needed = 0;
  // Counts one line a pack plus its groups, or plus one line where list would only point to them.
  // Packs with 3, 4 and 9 groups need 4 + 5 + 2 = 11 lines and fit; a fourth pack with one group
  // makes 13, and the groups go. A change to what list prints must be made here too.
  for (std::size_t i = 0; i < std::min(packs.size(), kFirstPacks); ++i)
    needed += 1 + (packs[i].groups.size() <= kFirstGroups ? packs[i].groups.size() : 1);
  return needed <= kFirstLines;
}

Lines list(const std::vector<PicturePack>& packs, bool whole, std::string_view holding) {
  // An empty result of a search by text gets its own answer, since there may be packs that do not
  // hold the text.
  if (packs.empty() && !holding.empty())
    return {message({"No pack or group below the game folder holds {text}.",
                     "游戏文件夹下没有名字含 {text} 的头像包或图片组。"},
                    {name("text", std::string(holding))})};
  if (packs.empty())
    return {message({"Pictures below the game folder (in any graphics/portraits folder): none.",
                     "游戏文件夹下（任一 graphics/portraits 文件夹中）的头像图片：没有。"})};
  // The packs are taken in the order given, which the headings call largest first; nothing here
  // sorts them.
  const std::size_t shown = whole ? packs.size() : std::min(packs.size(), kFirstPacks);
  const bool groups = whole || first_screen_shows_groups(packs);
  Lines lines{groups ? message({"Portrait packs, the largest first; under each, a group's answer and "
                                "its count:",
                                "头像包（从大到小）；每个包下面是各组图片的输入及其张数："})
                     : message({"Portrait packs, the largest first (list NAME shows a pack's groups):",
                                "头像包（从大到小；输入 list 名称 查看包中的各组图片）："})};
  for (std::size_t i = 0; i < shown; ++i) {
    const PicturePack& p = packs[i];
    lines.push_back(pack_line(p));
    if (!groups) continue;
    // With `whole` the limit of four is lifted, so the line that says to type list cannot appear
    // in the answer to list itself.
    if (whole || p.groups.size() <= kFirstGroups) {
      for (const PackGroup& g : p.groups) lines.push_back(group_line(g));
    } else {
      // pack_answer supplies the text to type after list, which need not be the name shown in the
      // pack's line.
      Message more = message({"{count} groups: type list {pack} to see them",
                              "{count} 组图片：输入 list {pack} 查看"},
                             {number("count", p.groups.size()), name("pack", pack_answer(p))});
      more.indent = 1;
      lines.push_back(more);
    }
  }
  // Of 13 packs 10 are shown and this says "and 3 more packs". With `whole` nothing is left over
  // and the line is not added.
  if (shown < packs.size())
    lines.push_back(message({"and {count} more {packs}: type list", "另有 {count} 个头像包：输入 list 查看"},
                            {number("count", packs.size() - shown),
                             value_place("packs", packs.size() - shown == 1 ? "pack" : "packs", "")}));
  return lines;
}

// `packs` is the size of the full list, not of the part the first screen shows, so numbers of
// packs not shown there count as valid.
Message no_such_number(const std::string& typed, std::size_t packs) {
  return message({"No pack is numbered {typed}: the list numbers them 1 to {count}.",
                  "没有编号为 {typed} 的头像包：列表中的编号是 1 到 {count}。"},
                 {name("typed", typed), number("count", packs)});
}

Lines taken(const std::vector<SeriesPictures>& series) {
  // There must be at least one series. A single one serves all lists; otherwise the first is the
  // male and the last the female one.
  const SeriesPictures& first = series.front();
  const std::size_t male = first.selection.paths.size();
  // A pack made only to reuse the wording of pack_place: its name stays empty, meaning the game's
  // own, when the stem is the portrait folder.
  PicturePack shown;
  if (first.answer.stem != kPortraitFolder) shown.name = first.answer.stem;
  std::vector<Place> v{pack_place(shown), pictures(male), number("count", male)};
  if (series.size() == 1) {
    const std::vector<std::string>& paths = first.selection.paths;
    // front and back may not be called on an empty vector, so a selection without paths gives
    // empty names.
    v.push_back(name("first", paths.empty() ? "" : paths.front()));
    v.push_back(name("last", paths.empty() ? "" : paths.back()));
    return {message({"{pack} takes {pictures}: {first} ... {last}, into every list.",
                     "{pack} 使用 {count} 张图片：{first} ... {last}，写入每个列表。"},
                    v)};
  }
  v.push_back(number("female", series.back().selection.paths.size()));
  return {message({"{pack} gives the male lists {count} pictures and the female lists {female} "
                   "(those neither male nor female go into both).",
                   "{pack}：男性头像列表使用 {count} 张图片，女性头像列表使用 {female} 张（不分男女的两类都用）。"},
                  v)};
}

Lines unloaded(const std::vector<UnloadedFolder>& folders) {
  Lines lines;
  for (const UnloadedFolder& f : folders)
    lines.push_back(message(
        {"Not offered, {pictures} in {folder}: the game loads portraits only from graphics/portraits "
         "in the game folder, in its core folder or right in a mod's folder "
         "(mods/NAME/graphics/portraits).",
         "未列出 {folder} 中的 {pictures}：游戏只从游戏文件夹、其核心文件夹或模组文件夹本身"
         "（mods/名称/graphics/portraits）中的 graphics/portraits 读取头像。"},
        {pictures(f.pictures), name("folder", f.folder)}));
  return lines;
}

}  // namespace pack_words
