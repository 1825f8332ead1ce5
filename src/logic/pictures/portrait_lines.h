// The portrait series that replaces every portrait list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// n with at least `width` digits: series_number(7, 2) is "07".
std::string series_number(std::int32_t n, int width);

// "\t\t\t\"graphics/portraits/<stem><n>.png\"," without a line end, n written
// with at least `width` digits (leading zeros), as a pack names its pictures.
std::string portrait_line(const std::string& stem, std::int32_t n, int width = 0);

// One line per number from first to last inclusive; empty when first > last.
std::vector<std::string> portrait_lines(const std::string& stem, std::int32_t first,
                                        std::int32_t last, int width = 0);

// One line per picture, each a path below the game's folders such as
// "graphics/portraits/ab_akane.png", in the order given.
std::vector<std::string> picture_lines(const std::vector<std::string>& pictures);
