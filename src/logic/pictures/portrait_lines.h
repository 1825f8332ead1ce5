// The portrait line, the one form every series writes into a portrait list:
// "\t\t\t\"graphics/portraits/<picture>\"," without a line end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The folder below the game and below each mod that holds the portraits: the
// one place its name is written.
constexpr std::string_view kPortraitFolder = "graphics/portraits";

// The line of a numbered picture: "<stem><n>.png" below kPortraitFolder, n
// written with at least `width` digits (leading zeros), as a pack names its
// pictures.
std::string portrait_line(const std::string& stem, std::int32_t n, int width = 0);

// One line per number from first to last inclusive; empty when first > last.
std::vector<std::string> portrait_lines(const std::string& stem, std::int32_t first,
                                        std::int32_t last, int width = 0);

// One line per picture, each a path below the game's folders such as
// "graphics/portraits/ab_akane.png", in the order given.
std::vector<std::string> picture_lines(const std::vector<std::string>& pictures);

// One line per picture, each a path below kPortraitFolder ("mine/p_01.png").
std::vector<std::string> selection_lines(const std::vector<std::string>& paths);

// The bytes the lines take in one list, each with a CRLF line end, the
// longest a file may give them: what the series' bounds are measured in.
std::int64_t portrait_lines_bytes(std::string_view stem, std::int32_t first, std::int32_t last,
                                  int width = 0);
std::int64_t selection_lines_bytes(const std::vector<std::string>& paths);

// A path as a portrait line writes it, read back to the part below the
// portrait folder: "data/graphics/portraits/mine/p_0.png" (a mod's own path
// before it) is "mine/p_0.png", letter case aside as a player may type it.
// A path without the folder stays as it is; `*folder_only` is set when it
// names the portrait folder itself.
std::string_view below_portrait_folder(std::string_view path, bool* folder_only);
