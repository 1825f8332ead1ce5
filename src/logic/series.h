// The portrait series that replaces every portrait list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "\t\t\t\"graphics/portraits/<stem><n>.png\"," without a line end.
std::string portrait_line(const std::string& stem, std::int32_t n);

// One line per number from first to last inclusive; empty when first > last.
std::vector<std::string> portrait_lines(const std::string& stem, std::int32_t first,
                                        std::int32_t last);
