// The pictures in every graphics/portraits folder below the game folder, as
// the walk sees them, held compactly for the answers that take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "logic/pictures/number_ranges.h"

#include "logic/ascii_case.h"

// One picture: its name, the folder below graphics/portraits it lies in, and
// the places (the game itself or a mod) that hold it. The same path in two
// mods is one picture; each name is held once, in the catalogue's one text
// of names (a million pictures are a million names).
struct CatalogPicture {
  std::uint32_t name_at = 0;  // where its name ("p_01.png") starts in the names
  std::uint32_t name_size = 0;
  std::uint32_t subfolder = 0;  // "" or "mine"
  std::uint32_t place = 0;      // the first place seen
  std::uint32_t more_places = 0;  // into the list of further places; 0: none
  std::uint32_t hash = 0;         // of its path's key, for the index
};

// Pictures in a folder whose name ends in a dot or a space, where Windows
// cannot reach them: the paths the game opens lose that dot or space.
struct UnreachableFolder {
  std::string folder;  // below the game folder, "/" between names
  std::size_t pictures = 0;
};

// A graphics/portraits the game does not load: deeper in a mod than its own
// folder (an archive unpacked one folder too deep), or in a folder of the
// game folder that is no core folder.
struct UnloadedFolder {
  std::string folder;  // below the game folder, up to graphics/portraits
  std::size_t pictures = 0;
};

class PictureCatalog {
 public:
  // `names`: how the system compares names. `trims_folder_names`: paths lose
  // the dots and spaces that end a folder's name, as on Windows.
  explicit PictureCatalog(NameCase names, bool trims_folder_names = false);

  // Whether files right in `folder` (below the game folder, "/" or "\"
  // between names) may be pictures: it is graphics/portraits or below it.
  bool holds_pictures(std::string_view folder) const;
  // A file the walk saw in such a folder; anything but a ".png" is left out.
  void add(std::string_view folder, std::string_view name);
  // A folder right in the game folder that holds the game's own data/: its
  // graphics/portraits is the game's own. Told before the walk goes below it.
  void add_core_folder(std::string_view name);

  const NameCase& names() const { return names_; }
  bool ignore_case() const { return names_.ignores_case(); }
  const std::vector<CatalogPicture>& pictures() const { return pictures_; }
  std::string_view name(const CatalogPicture& p) const {
    return std::string_view(names_text_).substr(p.name_at, p.name_size);
  }
  // The pictures left out as no path the game opens reaches them.
  const std::vector<UnreachableFolder>& unreachable() const { return unreachable_; }
  // The pictures left out as the game loads none from where they lie.
  const std::vector<UnloadedFolder>& unloaded() const { return unloaded_; }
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
    std::size_t unreachable = 0;  // into unreachable_, plus one; 0: reachable
    std::size_t unloaded = 0;     // into unloaded_, plus one; 0: loaded
  };
  Folder look_up(std::string_view folder);
  bool is_core(std::string_view name) const;
  std::uint32_t intern(std::vector<std::string>* names,
                       std::unordered_map<std::string, std::uint32_t>* ids, std::string name);
  std::uint32_t hash(std::uint32_t subfolder, std::string_view name) const;
  void add_place(std::size_t picture, std::uint32_t place);
  void grow_index();

  NameCase names_;
  bool trims_folder_names_;
  std::vector<CatalogPicture> pictures_;
  std::string names_text_;
  // Open addressing by hash: a picture's number plus one; 0 is a free slot.
  std::vector<std::uint32_t> index_;
  std::vector<UnreachableFolder> unreachable_;
  std::vector<UnloadedFolder> unloaded_;
  std::vector<std::string> core_folders_;  // by folded name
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
