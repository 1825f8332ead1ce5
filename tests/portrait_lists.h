// What a faction file's portrait list names, for tests that check which
// pictures went where.
#pragma once

#include <string>
#include <vector>

// The pictures of the list after `key`, one a path below graphics/portraits/.
inline std::vector<std::string> list_after(const std::string& file, const std::string& key) {
  std::vector<std::string> paths;
  const std::size_t at = file.find("\"" + key + "\":[");
  if (at == std::string::npos) return {"<no " + key + ">"};
  const std::size_t end = file.find("]", at);
  const std::string prefix = "\"graphics/portraits/";
  for (std::size_t p = file.find(prefix, at); p < end; p = file.find(prefix, p + 1)) {
    const std::size_t from = p + prefix.size();
    paths.push_back(file.substr(from, file.find('"', from) - from));
  }
  return paths;
}
