// The pictures in every graphics/portraits folder below the game folder, as
// the walk sees them, held compactly for the answers that take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logic/pictures/number_ranges.h"

// One picture: its name, the folder below graphics/portraits it lies in, and
// the places (the game itself or a mod) that hold it. The same path in two
// mods is one picture; each name is held once.
struct CatalogPicture {
  std::string name;             // "p_01.png"
  std::uint32_t subfolder = 0;  // "" or "mine"
  std::uint32_t place = 0;      // the first place seen
  std::uint32_t more_places = 0;  // into the list of further places; 0: none
};

class PictureCatalog {
 public:
  // `ignore_case`: names compared without ASCII letter case, as on Windows.
  explicit PictureCatalog(bool ignore_case);

  // Whether files right in `folder` (below the game folder, "/" or "\"
  // between names) may be pictures: it is graphics/portraits or below it.
  bool holds_pictures(std::string_view folder) const;
  // A file the walk saw in such a folder; anything but a ".png" is left out.
  void add(std::string_view folder, std::string_view name);

  bool ignore_case() const { return ignore_case_; }
  const std::vector<CatalogPicture>& pictures() const { return pictures_; }
  // "mine/p_01.png": the path below graphics/portraits.
  std::string path(const CatalogPicture& p) const;
  const std::string& subfolder(const CatalogPicture& p) const { return subfolders_[p.subfolder]; }
  // Every place holding the picture: "" for the game itself, "mods/<name>".
  std::vector<std::uint32_t> places(const CatalogPicture& p) const;
  const std::string& place_name(std::uint32_t place) const { return places_[place]; }

 private:
  struct Folder {
    bool portraits = false;
    std::uint32_t subfolder = 0, place = 0;
  };
  Folder look_up(std::string_view folder);
  std::uint32_t intern(std::vector<std::string>* names,
                       std::unordered_map<std::string, std::uint32_t>* ids, std::string name);
  std::string folded(std::string_view s) const;
  std::size_t key(std::uint32_t subfolder, std::string_view name) const;
  void add_place(std::size_t picture, std::uint32_t place);

  bool ignore_case_;
  std::vector<CatalogPicture> pictures_;
  std::unordered_multimap<std::size_t, std::uint32_t> by_key_;  // hash of the path -> picture
  std::vector<std::string> subfolders_, places_;
  std::unordered_map<std::string, std::uint32_t> subfolder_ids_, place_ids_;  // by folded name
  // Further places: {place, next}; entry 0 stands for none.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> place_links_{{0, 0}};
  // The walk gives one folder's files in a row.
  bool have_last_ = false;
  std::string last_folder_;
  Folder last_;
};

// The parts of a picture's name: "rpp_01.png" is stem "rpp_" and 01; a name
// without final digits, or without anything before them, has no number.
struct PictureName {
  std::string_view base;  // the name without ".png"
  std::string_view stem;  // before the final digits (all of base when none)
  bool numbered = false;
  WrittenNumber number;
};
PictureName split_picture_name(std::string_view name);
