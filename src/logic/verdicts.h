// What became of each faction file, and the counts the summary gives.
#pragma once

#include <string>

enum class Verdict { edited, up_to_date, skipped, failed };

struct FileVerdict {
  Verdict verdict = Verdict::failed;
  std::string error;  // why, when failed
};

struct Counts {
  int edited = 0;
  int up_to_date = 0;
  int skipped = 0;
  int failed = 0;

  void add(Verdict v) {
    switch (v) {
      case Verdict::edited: ++edited; break;
      case Verdict::up_to_date: ++up_to_date; break;
      case Verdict::skipped: ++skipped; break;
      case Verdict::failed: ++failed; break;
    }
  }
};
